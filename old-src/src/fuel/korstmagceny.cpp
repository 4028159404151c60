/*
 * Keeps a purchase price and a purchase value in step for a quantity fixed when the dialog opens.
 * Otworz sets the starting figures, a figure typed later recalculates the other one, and Zatwierdz
 * decides whether the dialog may close. A refusal returns false and leaves its text and title for
 * the caller to show.
 */
#include "fuel/korstmagceny.h"

#include "core/util/rounding.h"

namespace vask::fuel {

const QString TKorStMagCenyLogika::kZaDuzaWartosc =
    QStringLiteral("Wartość zakupu nie może być większa niż 999999,99 ! ");

namespace {

Currency razy(Currency cena, Currency ilosc)
{
    return RoundDecRatio(4, __int128(cena.raw()) * ilosc.raw(), __int128(Currency::kScale) * Currency::kScale);
}

Currency przez(Currency wartosc, Currency ilosc)
{
    // With no quantity a typed value cannot yield a price, so the price becomes 0 instead of a
    // division by zero.
    if (ilosc == Currency())
        return Currency();
    return RoundDecRatio(2, wartosc.raw(), ilosc.raw());
}

} // namespace

void TKorStMagCenyLogika::Otworz(qint32 cena, Currency zakupNetto, Currency ilosc, qint32 wielkoscRelacji)
{
    m_ilosc = ilosc;
    m_cena = Currency();
    if (cena > 0) {
        m_cena = Currency::fromHundredths(cena);
        // The price given is for the whole relation: 1250 with a relation of 5 becomes 2,50 per
        // unit. A relation of 0 leaves it undivided.
        if (wielkoscRelacji >= 1)
            m_cena = RoundDecRatio(2, m_cena.raw(), __int128(wielkoscRelacji) * Currency::kScale);
    }
    m_wartosc = razy(m_cena, ilosc);
    m_wartosc = zakupNetto;
    if (ilosc < Currency())
        m_wartosc = Currency();
}

bool TKorStMagCenyLogika::WpiszCene(Currency cena)
{
    m_komunikat.clear();
    m_cena = RoundCurrDec(2, cena);
    if (m_ilosc < Currency())
        return true;
    m_wartosc = razy(m_cena, m_ilosc);
    if (m_wartosc.raw() > kMaxWartoscRaw) {
        m_komunikat = kZaDuzaWartosc;
        m_tytul.clear();
        m_cena = przez(m_wartosc, m_ilosc);
        return false;
    }
    return true;
}

bool TKorStMagCenyLogika::WpiszWartosc(Currency wartosc)
{
    m_komunikat.clear();
    m_wartosc = RoundCurrDec(4, wartosc);
    if (m_wartosc.raw() <= kMaxWartoscRaw) {
        m_cena = przez(m_wartosc, m_ilosc);
        return true;
    }
    m_komunikat = kZaDuzaWartosc;
    m_tytul.clear();
    // The price has not been changed by this attempt, so it gives back a value that matches it.
    m_wartosc = razy(m_cena, m_ilosc);
    return false;
}

bool TKorStMagCenyLogika::Zatwierdz()
{
    // Set ahead of the checks so that each refusal below carries it; success clears it again.
    m_tytul = QStringLiteral("Ostrzeżenie");
    if (!ZerowaCenaZakupu && m_cena == Currency()) {
        m_komunikat = QStringLiteral("Cena zakupu nie może być równa zero ! ");
        return false;
    }
    if (m_wartosc.raw() > kMaxWartoscRaw) {
        m_komunikat = kZaDuzaWartosc;
        return false;
    }
    if (WymusWpisanieCenySprz && !(m_cenaSprz > Currency())) {
        m_komunikat = QStringLiteral("Cena sprzedaży nie może być równa zero ! ");
        return false;
    }
    m_komunikat.clear();
    m_tytul.clear();
    return true;
}

} // namespace vask::fuel
