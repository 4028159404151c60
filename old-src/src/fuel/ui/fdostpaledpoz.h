#pragma once

#include "fuel/dostawapaliwa.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace vask {
class TNumericEdit;
}

namespace vask::fuel {

// "Edycja pozycji dostawy": the quantity, price and fuel data delivered into
// one tank.
class TfDostPalEdPoz : public QDialog
{
public:
    // 'zerowaCenaZak' / 'zerowaCenaSprz': Dokumenty\PZCenaZakZerowa and
    // PZCenaSprzZerowa, whether a zero price is accepted.
    TfDostPalEdPoz(QWidget *parent, const QSqlDatabase &db, bool zerowaCenaZak = true, bool zerowaCenaSprz = true);

    void Ustaw(const TDanePozycjiDialogu &d, bool iloscEdytowalna = true);
    // The entered values (quantity in hundredths, price in its scale).
    TDanePozycjiDialogu Wynik() const;

    TNumericEdit *edIlosc;
    TNumericEdit *edCenaZak;
    TNumericEdit *edCenaSprz;
    TNumericEdit *edIloscEw;
    TNumericEdit *edWaga;
    TNumericEdit *edGestosc;
    QLineEdit *edAtest;
    QPushButton *btnZatwierdz;
    QPushButton *btnAnuluj;

    void accept() override;

private:
    QSqlDatabase m_db;
    bool m_zerowaCenaZak, m_zerowaCenaSprz;
    TDanePozycjiDialogu m_dane;
    QLabel *m_zbiornik;
    QLabel *m_jednostka;
    QLabel *m_jednostkaEw;
};

// "Edycja wartości zakupu": the net value or the price of a position, each
// following the other through TWartoscNettoLogic.
class TFEdWartoscNetto : public QDialog
{
public:
    TFEdWartoscNetto(QWidget *parent, const QString &paliwo, Currency cena, Currency netto, Currency litry);

    Currency Cena() const;
    Currency Netto() const;

    TNumericEdit *edCenaZak;
    TNumericEdit *edWartoscNetto;
    TNumericEdit *neIlosc;
    QPushButton *btnZatwierdz;

private:
    void nettoZmienione();
    void cenaZmieniona();
    bool m_ustawiam = false;
    Currency m_litry;
};

} // namespace vask::fuel
