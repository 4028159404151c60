#include "sales/sumdokrozch.h"

#include "core/util/rounding.h"

namespace vask::sales {

Currency WartoscPozycjiZmiennoprzecinkowa(Currency cena, Currency ilosc)
{
    return Currency::fromExtended(RoundDec(2, cena.toExtended() * ilosc.toExtended()));
}

Currency VatZSumyBrutto(Currency brutto, Currency stawka)
{
    // In grosze: gross x rate / (100 + rate), the rate in ten-thousandths.
    const __int128 grosze = brutto.toHundredths();
    return Currency::fromHundredths(
        RoundHalfUpRatio(grosze * stawka.raw(), __int128(100) * Currency::kScale + stawka.raw()));
}

Currency VatCzesciBrutto(Currency vat, Currency kwota, Currency razem)
{
    // In grosze: vat x kwota / razem, all three in ten-thousandths.
    return Currency::fromHundredths(
        RoundHalfUpRatio(__int128(vat.raw()) * kwota.raw(), __int128(razem.raw()) * 100));
}

void TSumDokRozch::DodajPozycje(Currency aVat, Currency aWartosc)
{
    Kubelek *k = nullptr;
    for (Kubelek &b : m_list)
        if (b.Vat == aVat)
            k = &b;
    if (!k) {
        m_list.append(Kubelek{aVat, Currency(), Currency()});
        k = &m_list.last();
    }
    k->Wartosc += RoundCurrDec(2, aWartosc);
    m_policzone = false;
}

void TSumDokRozch::policz()
{
    FRazemWartosc = Currency();
    FRazemVAT = Currency();
    for (Kubelek &b : m_list) {
        FRazemWartosc += b.Wartosc;
        b.KwotaVat = VatZSumyBrutto(b.Wartosc, b.Vat);
        FRazemVAT += b.KwotaVat;
    }
    m_policzone = true;
    ++m_obliczenia;
}

Currency TSumDokRozch::RazemWartosc()
{
    if (!m_policzone)
        policz();
    return FRazemWartosc;
}

Currency TSumDokRozch::RazemVAT()
{
    if (!m_policzone)
        policz();
    return FRazemVAT;
}

void TSumDokRozch::Zeruj()
{
    m_list.clear();
    FRazemWartosc = Currency();
    FRazemVAT = Currency();
    FRazemRabat = Currency();
    m_policzone = true;
}

} // namespace vask::sales
