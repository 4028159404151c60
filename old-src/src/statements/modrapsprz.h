#pragma once

// The sales report's module object on the statement frame: kind 43 is the
// statement of sales documents (options TPSZZDS; by payment form 143, with
// the purchase cost 141, else 66), kind 52 the detailed statement (options
// TPSSZDS; by payment form 144, else 51). A direct print of kind 43 is
// titled "SpWal", of kind 52 "RapSprz"; the preview file prints as
// "RapSprz" for both. A kind-52 screen output without sales (result 3) is
// told as such and leaves the flags as they were.

#include "printouts/szds.h"
#include "statements/modzestawienia.h"
#include "statements/zzds.h"
#include "statements/zzdsfpl.h"

namespace vask::statements {

inline constexpr quint16 kRapSprzRozchody = 43;
inline constexpr quint16 kRapSprzSzczegolowe = 52;

// The template of the options of each kind.
quint16 SzablonZZDS(const TPSZZDS &o);
quint16 SzablonSZDS(const printouts::TPSSZDS &o);

// The info of a kind-52 screen output that found no sales.
QString TekstBrakSprzedazy();

class TModRapSprz : public TModZestawienia
{
public:
    // 'rodzaj' is 43 or 52.
    TModRapSprz(quint16 rodzaj, TFabrykaUI fabrykaUI);

    static TOpisModuluZestawienia OpisRapSprz(quint16 rodzaj);

    // Kind 43's outputs.
    void NaEkran(TPSZZDS *o);
    void NaDrukarke(TPSZZDS *o);
    // Kind 52's outputs.
    void NaEkran(printouts::TPSSZDS *o);
    void NaDrukarke(printouts::TPSSZDS *o);

protected:
    quint16 IdSzablonu(const void *opcje) const override;
    bool WlasnyKodWyniku(int wynik) override;

private:
    bool m_naDrukarke = false;
    bool m_rekordSZDS = false;
};

} // namespace vask::statements
