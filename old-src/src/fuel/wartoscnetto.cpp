/*
 * Derives price from net value, or net value from price; zero litres leave the price unchanged.
 */
#include "fuel/wartoscnetto.h"

namespace vask::fuel {

void TWartoscNettoLogic::UstawNetto(Currency netto)
{
    m_netto = netto;
    if (m_litry != Currency())
        m_cena = netto.dividedBy(m_litry, 3);
}

void TWartoscNettoLogic::UstawCene(Currency cena)
{
    m_cena = cena;
    m_netto = cena.multipliedBy(m_litry);
}

} // namespace vask::fuel
