#include "invoicing/korpozfv.h"

#include <algorithm>

namespace vask::invoicing {

namespace {
// Grosze in a złoty, hundredths of a litre in a litre, and 100 %.
const Currency kSetka = Currency::fromInt(100);
}

TKorPozFV::TKorPozFV(const TKorPozFVDane &dane)
    : m_d(dane), m_cenaPrzed(dane.CenaJednPrzedRabatem.hundredthsToValue()),
      m_rabat(dane.RabatWartosc.hundredthsToValue())
{
}

TKorPozFVDane TKorPozFV::ZPozycji(const TFakPozWiersz &p, bool Paliwo)
{
    TKorPozFVDane d;
    d.Nazwa = p.PozTowNazwa;
    d.Ilosc = p.Ilosc;
    d.Paliwo = Paliwo;
    d.DecNum = p.DecNum;
    d.CenaJednPrzedRabatem = p.CenaJednPrzedRabatem;
    d.VatWartProc = p.VatWartProc;
    d.RabatProc = p.RabatProc == Currency::fromInt(1);
    d.RabatWartosc = p.RabatWartosc;
    return d;
}

Currency TKorPozFV::Ilosc() const
{
    return m_d.Paliwo ? m_d.Ilosc.hundredthsToValue(2) : m_d.Ilosc;
}

QString TKorPozFV::IloscTekst() const
{
    const int dec = m_d.Paliwo ? 2 : std::clamp(m_d.DecNum, 0, 4);
    return Tekst(Ilosc(), dec);
}

Currency TKorPozFV::VatProc() const
{
    return Currency::fromHundredths(m_d.VatWartProc);
}

QString TKorPozFV::RabatJednostka() const
{
    return m_d.RabatProc ? QStringLiteral("%") : QStringLiteral("zł/jm");
}

Currency TKorPozFV::CenaPoRabacie() const
{
    if (m_d.RabatProc)
        return m_cenaPrzed.mulDiv(kSetka - m_rabat, kSetka, 4);
    return m_cenaPrzed - m_rabat;
}

Currency TKorPozFV::Wartosc() const
{
    return CenaPoRabacie().multipliedBy(Ilosc(), 4);
}

void TKorPozFV::Zatwierdz(const TZapis &zapis) const
{
    if (!zapis)
        return;
    zapis(CenaPoRabacie().multipliedBy(kSetka, 4), m_cenaPrzed.multipliedBy(kSetka, 4), TWalutaFV{},
          m_rabat.multipliedBy(kSetka, 4), Currency::fromInt(m_d.RabatProc ? 1 : 0));
}

QString TKorPozFV::Tekst(Currency c, int decimals)
{
    return c.toDecimalString(decimals).replace(QLatin1Char('.'), QLatin1Char(','));
}

std::optional<Currency> TKorPozFV::Czytaj(const QString &text)
{
    QString t = text.trimmed();
    t.remove(QLatin1Char(' '));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return Currency::fromDecimalString(t);
}

} // namespace vask::invoicing
