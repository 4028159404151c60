#pragma once

// Rounding of discounts and contractor prices to two decimals by the rule of
// RoundDec (a positive value gets 0.5001 added, any other 0.5 taken off, and
// is cut towards zero), worked out exactly on the ratio num / den of currency
// units, so that no money passes through a float.

#include "core/util/currency.h"

namespace vask::discounts {

// num / den currency units rounded as RoundDec(2, num / den).
inline Currency RoundDec2Ratio(__int128 num, __int128 den)
{
    if (den < 0) {
        num = -num;
        den = -den;
    }
    // Hundredths scaled by 10,000 so that the bias 0.0001 of a hundredth is whole.
    const __int128 scaled = num * 100 * 10000;
    const __int128 d = den * 10000;
    __int128 hundredths;
    if (num > 0)
        hundredths = (scaled + 5001 * den) / d;
    else
        hundredths = -((-scaled + 5000 * den) / d);
    return Currency::fromRaw(qint64(hundredths * 100));
}

// RoundDec(2, c).
inline Currency RoundDec2(Currency c) { return RoundDec2Ratio(c.raw(), Currency::kScale); }

// RoundDec(2, price x percent / 100): the amount of a percentage discount.
inline Currency PercentOf2(Currency price, Currency percent)
{
    return RoundDec2Ratio(__int128(price.raw()) * percent.raw(), __int128(Currency::kScale) * Currency::kScale * 100);
}

} // namespace vask::discounts
