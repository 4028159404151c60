#pragma once

#include "core/util/currency.h"

#include <QtGlobal>

namespace vask {

// The program's one way of rounding money and quantities. Floating values are
// long double (the x87 extended type on this platform). Places n: the callers
// use 0 to 4; a negative n rounds to tens, hundreds and so on.

// A positive value (or NaN) gets 0.5001 added, any other 0.5 subtracted, and
// is cut towards zero: 2.5 gives 3, 2.4998 gives 2, -2.5 gives -3 and
// -2.49995 gives -2. The positive bias is part of every price the program
// prints. A value outside the 64-bit range or NaN raises std::range_error.
qint64 RoundHalfUp(long double x);

// RoundHalfUp of num / den worked out exactly, with the same bias: above 0
// the fraction from 0.4999 up lifts the value, at or below 0 a half rounds
// away from zero (-2.5 gives -3, -2.4999 gives -2). den 0 raises
// std::domain_error, a result outside 64 bits std::range_error.
qint64 RoundHalfUpRatio(__int128 num, __int128 den);

// Currency to a whole number, half away from zero without bias:
// 2.5 gives 3, 2.4999 gives 2, -2.5 gives -3.
qint64 CurrRawToInt(Currency c);

// Currency to a whole number, a half going to the even neighbour:
// 2.5 gives 2, 3.5 gives 4, 2.5001 gives 3, -2.5 gives -2.
qint64 CurrToIntHalfEven(Currency c);

// x rounded to n decimals through RoundHalfUp, so with its bias:
// RoundDec(2, 2.675) gives 2.68 and RoundDec(2, -2.675) gives -2.67.
long double RoundDec(qint8 n, long double x);

// The sales documents' rounding to a whole number (grosze of a value, VAT,
// discounts), worked out exactly: the integer part of x, plus 1 when the
// fraction is 0.5 or more. So half up for x >= 0 (2.5 gives 3, 2.4999 gives
// 2) and truncation toward zero below it (-2.7 and -2.5 give -2, -0.5 gives
// 0). ZaokrIntRatio applies it to num / den; den 0 raises std::domain_error,
// a result outside 64 bits std::overflow_error.
qint64 ZaokrInt(Currency x);
qint64 ZaokrIntRatio(__int128 num, __int128 den);

// num / den cut towards zero to a whole number, exactly: 1234.9 gives 1234,
// -1234.9 gives -1234 (the totals a collective invoice stores in
// hundredths). den 0 raises std::domain_error, a result outside 64 bits
// std::overflow_error.
qint64 TruncIntRatio(__int128 num, __int128 den);

// c rounded to n decimals half away from zero, exactly: 2.675 gives 2.68,
// -2.675 gives -2.68. n of 4 or more leaves c unchanged. A result outside
// the currency range raises std::overflow_error.
Currency RoundCurrDec(qint8 n, Currency c);

// c cut down (towards minus infinity) to n decimals: 2.679 gives 2.67,
// -2.671 gives -2.68. Works on the whole currency range; a result outside
// it raises std::overflow_error.
Currency TruncCurrDec(qint8 n, Currency c);

// num / den currency units rounded to n decimals (0 to 4) by RoundDec's rule,
// worked out exactly so that no money passes through a float: a positive
// value gets 0.5001 of the last place added, any other 0.5 taken off, and is
// cut towards zero. RoundDecRatio(2, 26745, 10000) (2.6745) gives 2.67,
// 2.674999 gives 2.68 (the bias), -2.675 gives -2.68. den 0 raises
// std::domain_error, a result outside the currency range std::overflow_error.
Currency RoundDecRatio(qint8 n, __int128 num, __int128 den);

} // namespace vask
