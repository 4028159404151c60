#pragma once

// The rules of the price dialog of stock corrections ("Edycja cen"): the
// purchase price and the purchase value follow each other through the
// quantity, the value is capped at 999999,99. The fuel corrections use it
// with the sale price hidden; the goods stock corrections set the options
// below.

#include "core/util/currency.h"

#include <QString>

namespace vask::fuel {

class TKorStMagCenyLogika
{
public:
    static constexpr qint64 kMaxWartoscRaw = 9999999900; // 999999,99

    // 'cena' in hundredths, 'ilosc' the quantity (negative: the value and
    // the quantity are hidden), 'wielkoscRelacji' the unit relation's size.
    void Otworz(qint32 cena, Currency zakupNetto, Currency ilosc, qint32 wielkoscRelacji = 0);

    // Options of the warehouse corrections.
    bool ZerowaCenaZakupu = true;
    int DecNum = 0;
    bool PokazCeneSprzedazy = false;
    bool EdycjaCenySprzedazy = false;
    bool WymusWpisanieCenySprz = false;
    bool PokazPierwszaDostawa = false;

    // The edits' values: price in złoty (two decimals), value four.
    Currency Cena() const { return m_cena; }
    Currency Wartosc() const { return m_wartosc; }
    Currency CenaSprzedazy() const { return m_cenaSprz; }
    Currency Ilosc() const { return m_ilosc; }
    bool WartoscWidoczna() const { return m_ilosc >= Currency(); }

    // Typing; false with Komunikat() set when the value went over the cap.
    bool WpiszCene(Currency cena);
    bool WpiszWartosc(Currency wartosc);
    void WpiszCeneSprzedazy(Currency cena) { m_cenaSprz = cena; }

    // OK: false with Komunikat() and KomunikatTytul() when the dialog stays.
    bool Zatwierdz();
    // After Zatwierdz: the price in hundredths, the rounded value.
    qint32 CenaWynik() const { return qint32(m_cena.toHundredths()); }
    qint32 CenaSprzedazyWynik() const { return qint32(m_cenaSprz.toHundredths()); }

    const QString &Komunikat() const { return m_komunikat; }
    const QString &KomunikatTytul() const { return m_tytul; }

    static const QString kZaDuzaWartosc;

private:
    Currency m_cena, m_wartosc, m_ilosc, m_cenaSprz;
    QString m_komunikat, m_tytul;
};

} // namespace vask::fuel
