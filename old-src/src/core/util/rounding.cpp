#include "core/util/rounding.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace vask {

namespace {

using Wide = __int128;

// 10 to the power of the places that lie below n decimals, or 0 when the
// power passes any currency value (then every value is below half of it).
Wide scaleBelow(int n)
{
    const int digits = 4 - n;
    if (digits > 19)
        return 0;
    Wide p = 1;
    for (int k = 0; k < digits; ++k)
        p *= 10;
    return p;
}

Currency checked(Wide raw)
{
    if (raw > std::numeric_limits<qint64>::max() || raw < std::numeric_limits<qint64>::min())
        throw std::overflow_error("currency value out of range");
    return Currency::fromRaw(qint64(raw));
}

// Floor division for a positive divisor.
Wide floorDiv(Wide a, Wide b)
{
    Wide q = a / b;
    if (a % b != 0 && a < 0)
        --q;
    return q;
}

// The divisor made positive (the sign moved to the dividend); a zero one is refused.
void positiveDivisor(const char *what, Wide &num, Wide &den)
{
    if (den == 0)
        throw std::domain_error(std::string(what) + ": division by zero");
    if (den < 0) {
        num = -num;
        den = -den;
    }
}

qint64 within64(const char *what, Wide v)
{
    if (v > std::numeric_limits<qint64>::max() || v < std::numeric_limits<qint64>::min())
        throw std::overflow_error(std::string(what) + ": value outside 64 bits");
    return qint64(v);
}

} // namespace

qint64 RoundHalfUp(long double x)
{
    // "!(x <= 0)" keeps NaN on the positive side, where the cut then refuses it.
    const long double t = std::trunc(!(x <= 0) ? x + 0.5001L : x - 0.5L);
    constexpr long double limit = 9223372036854775808.0L; // 2^63
    if (!(t >= -limit && t < limit))
        throw std::range_error("value out of the 64-bit range");
    return qint64(t);
}

qint64 RoundHalfUpRatio(__int128 num, __int128 den)
{
    positiveDivisor("RoundHalfUp", num, den);
    // Whole part and remainder first; the remainder is compared with its
    // threshold (0.4999 or 0.5 of den), worked out without leaving 128 bits.
    const bool positive = num > 0;
    const Wide m = positive ? num : -num;
    const Wide q = m / den;
    const Wide r = m % den;
    const Wide threshold = positive ? den / 10000 * 4999 + (den % 10000 * 4999 + 9999) / 10000 : den - den / 2;
    const bool lift = r >= threshold;
    const Wide whole = q + (lift ? 1 : 0);
    if (whole > Wide(std::numeric_limits<qint64>::max()) + (positive ? 0 : 1))
        throw std::range_error("value out of the 64-bit range");
    return positive ? qint64(whole) : qint64(-whole);
}

qint64 CurrRawToInt(Currency c)
{
    const qint64 r = c.raw();
    qint64 q = r / Currency::kScale;
    const qint64 rem = r % Currency::kScale;
    if (r > 0 && rem >= Currency::kScale / 2)
        ++q;
    else if (r <= 0 && rem <= -Currency::kScale / 2)
        --q;
    return q;
}

qint64 CurrToIntHalfEven(Currency c)
{
    const qint64 r = c.raw();
    qint64 q = r / Currency::kScale;
    const qint64 rem = r % Currency::kScale;
    const qint64 half = Currency::kScale / 2;
    if (rem > half || (rem == half && (q % 2) != 0))
        ++q;
    else if (rem < -half || (rem == -half && (q % 2) != 0))
        --q;
    return q;
}

long double RoundDec(qint8 n, long double x)
{
    long double p = 1.0L;
    for (int k = 0; k < std::abs(int(n)); ++k)
        p *= 10.0L;
    if (n < 0)
        p = 1.0L / p;
    return RoundHalfUp(x * p) / p;
}

Currency RoundCurrDec(qint8 n, Currency c)
{
    if (n >= 4)
        return c;
    return Currency::fromRatio(c.raw(), 1, n);
}

Currency TruncCurrDec(qint8 n, Currency c)
{
    if (n >= 4)
        return c;
    const Wide scale = scaleBelow(n);
    if (scale == 0) {
        // Below zero the floor is minus one such power, far outside the range.
        if (c.raw() < 0)
            throw std::overflow_error("currency value out of range");
        return Currency();
    }
    return checked(floorDiv(c.raw(), scale) * scale);
}

qint64 ZaokrIntRatio(__int128 num, __int128 den)
{
    positiveDivisor("ZaokrInt", num, den);
    const Wide q = num / den; // toward zero
    return within64("ZaokrInt", (num >= 0 && 2 * (num % den) >= den) ? q + 1 : q);
}

qint64 TruncIntRatio(__int128 num, __int128 den)
{
    if (den == 0)
        throw std::domain_error("TruncIntRatio: division by zero");
    return within64("TruncIntRatio", num / den); // toward zero, whatever the signs
}

qint64 ZaokrInt(Currency x)
{
    return ZaokrIntRatio(x.raw(), Currency::kScale);
}

Currency RoundDecRatio(qint8 n, __int128 num, __int128 den)
{
    positiveDivisor("RoundDecRatio", num, den);
    if (n < 0 || n > 4)
        throw std::domain_error("RoundDecRatio: places outside 0 to 4");
    const Wide unit = scaleBelow(n); // ten-thousandths in one of the last place
    const Wide places = Currency::kScale / unit;
    // Scaled by 10,000 so that the bias 0.0001 of the last place is whole.
    const Wide scaled = num * places * 10000;
    const Wide d = den * 10000;
    const Wide units = num > 0 ? (scaled + 5001 * den) / d : -((-scaled + 5000 * den) / d);
    return checked(units * unit);
}

} // namespace vask
