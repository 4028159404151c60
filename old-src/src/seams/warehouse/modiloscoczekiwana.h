#pragma once

// The stocktaking's expected quantities as stock movements correct them. The
// warehouse module fills this seam; until then there is no open stocktaking
// and nothing is corrected.

#include "core/util/currency.h"

#include <functional>

namespace vask::warehouse {

// (stock batch ID, header ID, quantity; negative for a sale). Failures raise.
using TModIloscOczekiwanaRem = std::function<void(qint32 PozMagID, qint32 NaglDokID, Currency Ilosc)>;

namespace detail {
inline TModIloscOczekiwanaRem &modIloscOczekiwanaSlot()
{
    static TModIloscOczekiwanaRem slot;
    return slot;
}
} // namespace detail

// The program-wide hook, filled by the warehouse module at the start; the
// engines use it when their own environment names none. Answers the old one.
inline TModIloscOczekiwanaRem SetModIloscOczekiwanaRem(TModIloscOczekiwanaRem hook)
{
    TModIloscOczekiwanaRem old = std::move(detail::modIloscOczekiwanaSlot());
    detail::modIloscOczekiwanaSlot() = std::move(hook);
    return old;
}

// 'own' when given, else the program-wide hook (empty when there is none).
inline TModIloscOczekiwanaRem ModIloscOczekiwanaRem(const TModIloscOczekiwanaRem &own = {})
{
    return own ? own : detail::modIloscOczekiwanaSlot();
}

} // namespace vask::warehouse
