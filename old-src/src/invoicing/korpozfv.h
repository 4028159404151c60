#pragma once

// The price and discount editor of one position of a collective invoice in
// preparation, without its window. The position's money is held in
// hundredths; the editor shows and edits it in złoty (and the discount in
// percent or złoty per unit), computes the price after discount and the
// value to four decimals, and hands the edit back in hundredths.

#include "core/util/currency.h"
#include "invoicing/dmfakturwz.h"

#include <QString>

#include <functional>
#include <optional>

namespace vask::invoicing {

struct TKorPozFVDane
{
    QString Nazwa;
    Currency Ilosc;                // as stored: hundredths of a litre for fuel
    bool Paliwo = false;           // goods kind 1
    int DecNum = 0;                // decimals of the quantity
    Currency CenaJednPrzedRabatem; // hundredths
    qint32 VatWartProc = 0;        // hundredths of a percent
    bool RabatProc = false;
    Currency RabatWartosc; // hundredths (of a percent or of a złoty)
};

class TKorPozFV
{
public:
    // The write of the edit: EdytujPozFak's arguments, money in hundredths.
    using TZapis = std::function<void(Currency CenaJed, Currency CenaJednPrzedRabatem, const TWalutaFV &waluta,
                                      Currency RabatWartosc, Currency RabatProc)>;

    explicit TKorPozFV(const TKorPozFVDane &dane);
    static TKorPozFVDane ZPozycji(const TFakPozWiersz &p, bool Paliwo);

    const QString &Nazwa() const { return m_d.Nazwa; }
    // The quantity in units (litres for fuel) and as shown.
    Currency Ilosc() const;
    QString IloscTekst() const;
    // The VAT rate in percent.
    Currency VatProc() const;
    bool RabatProcentowy() const { return m_d.RabatProc; }
    // "%" or "zł/jm".
    QString RabatJednostka() const;

    // In złoty; the discount in percent or złoty per unit.
    Currency CenaPrzedRabatem() const { return m_cenaPrzed; }
    Currency Rabat() const { return m_rabat; }
    void SetCenaPrzedRabatem(Currency zl) { m_cenaPrzed = zl; }
    void SetRabat(Currency wartosc) { m_rabat = wartosc; }

    // Both in złoty, rounded to four decimals.
    Currency CenaPoRabacie() const;
    Currency Wartosc() const;

    // Hands the edit to 'zapis' in hundredths, with no foreign currency.
    void Zatwierdz(const TZapis &zapis) const;

    // Text of a złoty amount with a decimal comma and 'decimals' places.
    static QString Tekst(Currency c, int decimals);
    // A number typed with a comma or a point; nullopt when it is none.
    static std::optional<Currency> Czytaj(const QString &text);

private:
    TKorPozFVDane m_d;
    Currency m_cenaPrzed;
    Currency m_rabat;
};

} // namespace vask::invoicing
