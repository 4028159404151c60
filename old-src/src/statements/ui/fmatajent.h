#pragma once

// "Zestawienie materiałowe": the monthly agent statement's dialog, a month
// and a year with the screen and printer outputs. It keeps its own
// statement object, freed with the dialog.

#include "statements/matajent.h"

#include <QSqlDatabase>
#include <QWidget>

#include <memory>

class QComboBox;
class QPushButton;

namespace vask {
class ActionOpeners;
} // namespace vask

namespace vask::statements {

class TfMatAjent : public QWidget
{
    Q_OBJECT

public:
    explicit TfMatAjent(QSqlDatabase db, QWidget *parent = nullptr);
    ~TfMatAjent() override;

    TeMatAjent &Statement() { return *entMatAjent; }

    QComboBox *cbMonth = nullptr;
    QComboBox *cbYear = nullptr;
    QPushButton *bNaEkran = nullptr;
    QPushButton *bDrukuj = nullptr;
    QPushButton *bZamknij = nullptr;

private:
    void okres();

    std::unique_ptr<TeMatAjent> entMatAjent;
};

// The opener of "acMatMonth".
void ZarejestrujMatAjent(ActionOpeners &openers, const QSqlDatabase &db);

} // namespace vask::statements
