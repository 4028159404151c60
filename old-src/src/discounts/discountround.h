#pragma once

// Rounding of discounts and contractor prices to two decimals by the rule of
// RoundDec, worked out exactly (RoundDecRatio), so that no money passes
// through a float.

#include "core/util/currency.h"
#include "core/util/rounding.h"

namespace vask::discounts {

// RoundDec(2, c).
inline Currency RoundDec2(Currency c) { return RoundDecRatio(2, c.raw(), Currency::kScale); }

// RoundDec(2, price x percent / 100): the amount of a percentage discount.
inline Currency PercentOf2(Currency price, Currency percent)
{
    return RoundDecRatio(2, __int128(price.raw()) * percent.raw(), __int128(Currency::kScale) * Currency::kScale * 100);
}

// The amounts RABATY keeps in hundredths (RabatWartosc, RabatWartoscMax): 250
// stands for 2.50 %, 2.50 zł/jm or a price of 2.50. The column is numeric and
// may hold parts of a hundredth, so the value keeps all four decimals.
inline Currency WartoscRabatu(Currency zapisana) { return zapisana.hundredthsToValue(); }
// What such a column stores for a value typed by the user: whole hundredths.
inline Currency ZapisRabatu(Currency wartosc) { return Currency::fromInt(wartosc.toHundredths()); }

} // namespace vask::discounts
