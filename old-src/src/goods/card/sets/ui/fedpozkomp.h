#pragma once

#include "goods/card/sets/edpozkomp.h"

#include <QDialog>
#include <QSqlDatabase>

class QCheckBox;
class QLabel;
class QPushButton;
class QToolButton;

namespace vask {
class TNumericEdit;
}

namespace vask::goods {

// "Edycja pozycji w komplecie": the quantity and the unit price of one set
// component, with the price in total and the set price. A price or a
// quantity of 0 or less keeps the dialog open.
class TfEdPozKomp : public QDialog
{
    Q_OBJECT

public:
    // 'session' gives the component's current sale price when the force flag
    // is turned off.
    explicit TfEdPozKomp(QSqlDatabase session, QWidget *parent = nullptr);

    void UstawWartosci(qint32 PozTowID, const QString &Nazwa, Currency CenaJednostkowa,
                       Currency CenaKompletuBezTegoProduktu, Currency Ilosc, bool WymusCene, qint32 DecNum);
    Currency GetIlosc() const { return m_logic.GetIlosc(); }
    // The unit price in ten-thousandths.
    qint64 GetCenaJednostkowa() const { return m_logic.GetCenaJednostkowa(); }
    bool GetWymusCene() const { return m_logic.GetWymusCene(); }

    const TEdPozKompLogic &Logika() const { return m_logic; }

    QLabel *laNazwa = nullptr;
    TNumericEdit *eIlosc = nullptr;
    TNumericEdit *eCenaJedn = nullptr;
    QToolButton *bGora = nullptr;
    QToolButton *bDol = nullptr;
    TNumericEdit *eCenaWSumie = nullptr;
    TNumericEdit *eCenaKompletu = nullptr;
    QCheckBox *cbWymusCene = nullptr;
    QPushButton *bZatwierdz = nullptr;
    QPushButton *bAnuluj = nullptr;

private:
    void pokaz(bool cena);
    void zatwierdz();

    TEdPozKompLogic m_logic;
    bool m_pokazuje = false;
};

} // namespace vask::goods
