#pragma once

// "Utarg Kasjera": the module object of the cashier's takings (kind 58) on
// the statement frame. The dialog hands it the takings' record; both outputs
// fill printout 62. The preview printed on request stays in the temporary
// folder. A failed output is told in a box titled "Uwaga"; without a
// template printer nothing happens at all.

#include "printouts/rapkas.h"
#include "statements/modzestawienia.h"

namespace vask::reports {

inline constexpr quint16 ModUtargKas = 58;

class TModUtargKas : public statements::TModZestawienia
{
public:
    explicit TModUtargKas(TFabrykaUI fabrykaUI);

    static statements::TOpisModuluZestawienia OpisUtargKas();

    void DrukujNaEkran(printouts::TPSUtargKas p);
    void Drukuj(printouts::TPSUtargKas p);

protected:
    quint16 IdSzablonu(const void *opcje) const override;
    bool WlasnyKodWyniku(int wynik) override;

private:
    bool m_naDrukarke = false;
};

} // namespace vask::reports
