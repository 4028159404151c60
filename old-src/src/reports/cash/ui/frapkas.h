#pragma once

// "Utarg Kasjera": the dialog of the cashier's takings (one cashier or all,
// a period with its times; an MDI child that frees itself and its module
// object when closed) and the takings' UI object.

#include "reports/cash/modutargkas.h"
#include "reports/cash/ui/uizestawien.h"

#include <QSqlDatabase>
#include <QWidget>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QPushButton;
class QTimeEdit;

namespace vask {
class ActionOpeners;
} // namespace vask

namespace vask::reports {

class TFRapkas : public QWidget
{
    Q_OBJECT

public:
    // A null session is the program's main session.
    explicit TFRapkas(const QSqlDatabase &db = QSqlDatabase(), QWidget *parent = nullptr);

    void SetUtargKas();
    // The four pickers and the chosen cashier (0 all); always true.
    bool PobierzParametry(printouts::TPSUtargKas &p) const;
    // The period of the report-period chooser, with its dialog or without.
    void UstawOkres(bool zOknem);

    TModUtargKas *Control = nullptr;

    QGroupBox *gbOd = nullptr;
    QDateEdit *deOd = nullptr;
    QTimeEdit *teOd = nullptr;
    QGroupBox *gbDo = nullptr;
    QDateEdit *deDo = nullptr;
    QTimeEdit *teDo = nullptr;
    QComboBox *dbcKasjer = nullptr;
    QPushButton *bZamknij = nullptr;
    QPushButton *bDrukuj = nullptr;
    QPushButton *bNaEkran = nullptr;
    QPushButton *bAutodata = nullptr;

public slots:
    void DrukujClick();
    void NaEkranClick();
};

class TUIUtargKas : public TUIZestawieniaRaportu
{
public:
    // A null session is the program's main session.
    TUIUtargKas(statements::TModZestawienia &modul, const QSqlDatabase &db);
    void OtworzDialog() override;

    TFRapkas *Dialog() const { return m_dialog; }

private:
    TFRapkas *m_dialog = nullptr;
    QSqlDatabase m_db;
};

// The module object for the launcher: the takings with their dialog, whose
// user list is read on 'db' (null: the program's main session).
TModUtargKas *UtworzModUtargKas(const QSqlDatabase &db = QSqlDatabase());
// The opener of acUtargKasjera.
void RegisterUtargKasOpeners(ActionOpeners &openers, const QSqlDatabase &db = QSqlDatabase());

} // namespace vask::reports
