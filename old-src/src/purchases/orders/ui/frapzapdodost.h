#pragma once

// "Raport zrealizowanych zapotrzebowań": the period, grouping, realisation
// and goods kind of the realised-demand report, filled into template 78 and
// printed or shown.

#include "purchases/orders/rapzapdodost.h"

#include <QWidget>

#include <functional>

class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QTimeEdit;

namespace vask {
class Clock;
class TRegAccess;
class TTemplatePrinter;
} // namespace vask

namespace vask::purchases {

class TFRapZapDoDost : public QWidget
{
    Q_OBJECT
public:
    // uzytkownika: the user's settings scope (null: none, nothing stored);
    // drukarka: the template printer (null: the program's); zegar: "today"
    // when no period is chosen (null: the system's).
    TFRapZapDoDost(const QSqlDatabase &db, TRegAccess *uzytkownika, TTemplatePrinter *drukarka = nullptr,
                   const Clock *zegar = nullptr, QWidget *parent = nullptr);

    // The preview of a filled file; tests replace it.
    std::function<void(const QString &tytul, const QString &plik)> Podglad;

    // "Autoda&ta": the period asked again, taken when one is chosen.
    void Autodata();
    // The record as the fields stand.
    TRecRapZapDost Rekord() const;
    // "Dr&ukuj" / "Drukuj na &ekran"; the engine's code, 0 when printed.
    int Drukuj(bool naEkran);

    QDateEdit *dOd = nullptr;
    QTimeEdit *tOd = nullptr;
    QDateEdit *dDo = nullptr;
    QTimeEdit *tDo = nullptr;
    QComboBox *cbGrupowanie = nullptr;
    QComboBox *cbStan = nullptr;
    QComboBox *cbTyp = nullptr;
    QComboBox *cbDzial = nullptr;
    QComboBox *cbGrupa = nullptr;
    QComboBox *cbIndeks = nullptr;
    QLabel *lWybor = nullptr;
    QPushButton *bAutodata = nullptr;
    QPushButton *bDrukuj = nullptr;
    QPushButton *bEkran = nullptr;
    QPushButton *bZamknij = nullptr;

private:
    void pokazWybor();
    bool okres(bool pytaj);
    TRegAccess *m_uzytkownika;
    TTemplatePrinter *m_drukarka;
};

} // namespace vask::purchases
