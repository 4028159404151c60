/*
 * Keeps the values of one set component while they are edited and works out both totals on demand
 * from the unit price, the quantity and the price of the rest of the set. UstawWartosci loads a
 * component and clears both error marks, the setters change it, and Zatwierdz decides whether it
 * may be accepted.
 */
#include "goods/card/sets/edpozkomp.h"

namespace vask::goods {

namespace {
// The up-down's step: 0.01.
const Currency kKrokCeny = Currency::fromHundredths(1);
}

void TEdPozKompLogic::UstawWartosci(qint32 PozTowID, const QString &Nazwa, Currency CenaJednostkowa,
                                    Currency CenaKompletuBezTegoProduktu, Currency Ilosc, bool WymusCene, qint32 DecNum)
{
    m_pozTowId = PozTowID;
    m_nazwa = Nazwa;
    m_cena = CenaJednostkowa;
    m_bez = CenaKompletuBezTegoProduktu;
    m_ilosc = Ilosc;
    m_wymus = WymusCene;
    m_decNum = DecNum;
    m_tloCzerwone = false;
    m_iloscBledna = false;
}

Currency TEdPozKompLogic::CenaWSumie() const
{
    return m_cena.multipliedBy(m_ilosc);
}

Currency TEdPozKompLogic::CenaKompletu() const
{
    return m_bez + CenaWSumie();
}

void TEdPozKompLogic::UstawIlosc(Currency ilosc)
{
    m_ilosc = ilosc;
    m_tloCzerwone = false;
    m_iloscBledna = false;
}

void TEdPozKompLogic::UstawCene(Currency cena)
{
    m_cena = cena;
    m_tloCzerwone = false;
}

void TEdPozKompLogic::Gora()
{
    UstawCene(m_cena + kKrokCeny);
}

void TEdPozKompLogic::Dol()
{
    // The comparison is strict, so 0.02 steps down to 0.01 and 0.01 stays put: the step itself
    // never brings the price to 0.
    if (m_cena > kKrokCeny)
        UstawCene(m_cena - kKrokCeny);
}

void TEdPozKompLogic::UstawWymusCene(bool on)
{
    m_wymus = on;
    // Without a price callback the last price stays.
    if (!on && m_cenaBiezaca)
        UstawCene(m_cenaBiezaca(m_pozTowId));
}

bool TEdPozKompLogic::Zatwierdz()
{
    // The price is tested first, so when both values are bad only the price is marked.
    if (m_cena <= Currency()) {
        m_tloCzerwone = true;
        return false;
    }
    // The stock of a set divides by the quantity, so none is no component.
    if (m_ilosc <= Currency()) {
        m_iloscBledna = true;
        return false;
    }
    return true;
}

} // namespace vask::goods
