#pragma once

// "Raport zmiany form płatności": the period (the report-period chooser's
// at the start, "A&utodata" asks it again) and the print.

#include "print/ui/fmain.h"

#include <QDialog>
#include <QSqlDatabase>

class QDateEdit;
class QPushButton;
class QTimeEdit;

namespace vask::reports {

class TFRapZmianaFPL : public QDialog
{
    Q_OBJECT

public:
    // wybierz: the period chooser, none the program's.
    explicit TFRapZmianaFPL(QWidget *parent = nullptr, QSqlDatabase db = {}, TWybierzOkresRaportu wybierz = {});

    QDateTime OkresOd() const;
    QDateTime OkresDo() const;
    bool Drukuj();
    void Autodata();

    QDateEdit *deOd = nullptr;
    QTimeEdit *teOd = nullptr;
    QDateEdit *deDo = nullptr;
    QTimeEdit *teDo = nullptr;
    QPushButton *bAutodata = nullptr;
    QPushButton *bDrukuj = nullptr;
    QPushButton *bZamknij = nullptr;

private:
    void okres(bool pokaz);

    QSqlDatabase m_db;
    TWybierzOkresRaportu m_wybierz;
};

} // namespace vask::reports
