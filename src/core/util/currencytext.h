#pragma once

#include "core/util/currency.h"

namespace vask {

// Room enough for any amount's text: a sign, 15 digits, a point and four decimals.
inline constexpr int kCurrencyTextMax = 24;

// The text Currency::toDecimalString(decimals) gives, written as Latin-1 at
// 'out' (kCurrencyTextMax bytes of room); returns the end of it. For writers
// of many amounts into one buffer.
char *writeCurrencyText(char *out, Currency value, int decimals);

} // namespace vask
