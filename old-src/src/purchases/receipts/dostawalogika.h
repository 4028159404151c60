#pragma once

// What the goods receipt editor works out from its positions without a
// window: the margin cell of a position, the totals with their status panels,
// and the checks of the confirmation in their order.

#include "core/util/currency.h"
#include "sales/edostawa.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace vask::purchases {

// A number with up to 'miejsca' decimals, trailing zeros dropped, thousands
// grouped ("1 234,5").
QString LiczbaBezZer(Currency v, int miejsca = 4);

// The "Marża" cell: (sale - gross purchase per sale unit) / sale in whole
// per cent ("18 %"), "?" without a sale price.
QString MarzaPozycji(const sales::TePozDostawy &poz);

struct TSumyDostawy
{
    Currency Netto;             // NET
    Currency Brutto;            // GROSS
    Currency Sprzedaz;          // SALE
    Currency SprzedazZaokr;     // SALER
    Currency BruttoWgJednostek; // GBU
    // Some position's gross by units is above its own rounded sale value.
    bool ZakupWiekszyJedn = false;

    bool ZakupWiekszyNizSprz() const { return SprzedazZaokr < BruttoWgJednostek; }
    // The four status panels: net, VAT, gross and sale.
    QStringList Panele() const;
};

// wielkosc: the unit link size of a goods item (1 without one).
TSumyDostawy SumujDostawe(const std::vector<sales::TePozDostawy *> &pozycje,
                          const std::function<qint32(qint32 pozTowID)> &wielkosc);

// A goods item whose option value has bit 128 in its low byte is never
// taken into stock.
inline bool IsPrzyjecieZablokowane(qint32 opcje) { return (opcje & 0xFF & 128) != 0; }

struct TDaneZatwierdzenia
{
    qint32 KontrahID = 0;
    std::vector<sales::TePozDostawy *> Pozycje;
    TSumyDostawy Sumy;
    QString NrDokZak;                       // the supplier's document number
    bool PZSprCenaSprzWiekszaOdZakupu = false;
    bool PZCenaZakZerowa = true;
    // The goods item may not be received; its name for the warning.
    std::function<bool(qint32 pozTowID)> Zablokowany;
    std::function<QString(qint32 pozTowID)> Nazwa;
};

// The first refusal: its title and text. An empty text with Zatwierdzone
// false means the user said No to the question and nothing is shown.
struct TWynikZatwierdzenia
{
    bool Zatwierdzone = true;
    QString Tytul;
    QString Tekst;
};

// pytaj shows a Yes/No question ("Pytanie", No preselected), true on Yes.
TWynikZatwierdzenia SprawdzZatwierdzenie(const TDaneZatwierdzenia &d,
                                         const std::function<bool(const QString &pytanie)> &pytaj);

} // namespace vask::purchases
