#pragma once

#include "core/util/currency.h"

namespace vask::fuel {

// The coupling of the net value dialog: the price (zł, 3 decimals) and the
// net value (zł, 4 decimals) of a quantity in litres follow each other; the
// field being typed in leads.
class TWartoscNettoLogic
{
public:
    TWartoscNettoLogic(Currency cena, Currency netto, Currency litry) : m_cena(cena), m_netto(netto), m_litry(litry) {}

    // The net value typed: the price is the value per litre, half up to 3 decimals.
    void UstawNetto(Currency netto);
    // The price typed: the value is price x quantity.
    void UstawCene(Currency cena);

    Currency Cena() const { return m_cena; }
    Currency Netto() const { return m_netto; }
    Currency Litry() const { return m_litry; }

private:
    Currency m_cena, m_netto, m_litry;
};

} // namespace vask::fuel
