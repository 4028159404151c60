#pragma once

// The logic of the correction windows: which rows a correction changed, the
// removal of a row, and the position editor's figures, checks and goods
// choice. The windows only show it.

#include "corrections/korrozchtypes.h"
#include "invoicing/dmkorektarozch.h"

#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace vask::corrections {

using invoicing::TPozKorekty;

// True when a row differs in quantity, price, VAT, discount kind or discount
// value before and after.
bool CzyWprowadzonoKorekte(const QList<TPozKorekty> &pozycje);
// "Usuń pozycję": a stored row gets IloscPo 0, a row added in the window goes.
void UsunPozycjeKorekty(QList<TPozKorekty> &pozycje, int wiersz);

// The editor of one position ("Edycja pozycji korekty") over a copy of its
// row; Zatwierdz checks and, in the edit and new modes, writes the row back.
class TKorRozchEdPozLogika
{
public:
    TKorRozchEdPozLogika(TKorRozchEdPozMode mode, TKorRozchTypes editTypes, const TPozKorekty &wiersz);

    TKorRozchEdPozMode Mode() const { return m_mode; }
    bool IloscEdytowalna() const { return m_typy.contains(krtIlosc); }
    bool CenaEdytowalna() const { return m_typy.contains(krtCena); }
    bool RabatEdytowalny() const { return m_typy.contains(krtRabat); }
    bool WyborTowaru() const { return m_mode == krepmNew; }
    // Decimals of the quantity: 2 for fuel, the item's otherwise.
    int MiejscaIlosci() const;
    const TPozKorekty &Wiersz() const { return m_wiersz; }

    // What the fields hold; nullopt for a text that is no number.
    std::optional<Currency> Ilosc, CenaPrzedRabatem, VAT, Rabat;
    bool RabatProcentowy = false;

    // "Cena": the price after the discount, and "Wartość", to 0.0001; nullopt
    // while a field they need is no number.
    std::optional<Currency> CenaPoRabacie() const;
    std::optional<Currency> Wartosc() const;

    // The first failed check's message ("Nieprawidłowa ilość", "Nieprawidłowa
    // Cena", "Nieprawidłowy VAT", "Nieprawidłowy Rabat"), empty when all pass.
    QString Sprawdz() const;
    // After a successful check: the row with the fields' values (the view
    // mode changes nothing).
    TPozKorekty Zatwierdzony() const;

    // "Wybierz": the chosen item with its barcode, read with its VAT rate
    // and sale unit; false (nothing changed) when the item is not found.
    bool UstawTowar(const QSqlDatabase &db, qint32 pozTowId, const QString &ean);

private:
    void wczytaj();

    TKorRozchEdPozMode m_mode;
    TKorRozchTypes m_typy;
    TPozKorekty m_wiersz;
};

} // namespace vask::corrections
