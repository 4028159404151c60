#include "core/util/currency.h"
#include "core/util/currencytext.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace vask {

namespace {

using Wide = __int128;

Wide magnitude(Wide v)
{
    return v < 0 ? -v : v;
}

} // namespace

Currency Currency::fromRatio(Wide num, Wide den, int decimals)
{
    if (den == 0)
        throw std::domain_error("currency division by zero");
    if (den < 0) {
        num = -num;
        den = -den;
    }
    // The value rounds to a whole multiple of 'step' ten-thousandths. Past
    // 10^38 no 128-bit ratio reaches half a step.
    const int digits = 4 - qMin(decimals, 4);
    if (digits > 38)
        return Currency();
    Wide step = 1;
    for (int k = 0; k < digits; ++k)
        step *= 10;
    // num / den = q1 + r1 / den, and q1 = q2 * step + r2: the part below the
    // step is r2 + r1 / den, all with the sign of num. Working in two stages
    // keeps every product inside 128 bits.
    const Wide q1 = num / den;
    const Wide r1 = num % den;
    const Wide q2 = q1 / step;
    const Wide r2 = q1 % step;
    // Away from zero when twice that part reaches the step; compared without
    // doubling, which could leave the 128 bits.
    const Wide m2 = magnitude(r2);
    const Wide m1 = magnitude(r1);
    const Wide rest = step - m2;
    const bool awayFromZero = m2 >= rest || (rest == m2 + 1 && m1 >= den - m1);
    const Wide units = q2 + (awayFromZero ? (num < 0 ? -1 : 1) : 0);
    Wide raw = 0;
    if (__builtin_mul_overflow(units, step, &raw) || raw > std::numeric_limits<qint64>::max()
        || raw < std::numeric_limits<qint64>::min())
        throw std::overflow_error("currency value out of range");
    return fromRaw(qint64(raw));
}

Currency Currency::fromExtended(long double x)
{
    if (std::isnan(x))
        throw std::domain_error("not a number");
    const long double r = std::roundl(x * kScale);
    constexpr long double limit = 9223372036854775808.0L; // 2^63
    if (!(r >= -limit && r < limit))
        throw std::overflow_error("currency value out of range");
    return fromRaw(qint64(r));
}

long double Currency::toExtended() const
{
    return static_cast<long double>(m_raw) / kScale;
}

Currency Currency::multipliedBy(Currency factor, int decimals) const
{
    return fromRatio(Wide(m_raw) * factor.m_raw, kScale, decimals);
}

Currency Currency::dividedBy(Currency divisor, int decimals) const
{
    return fromRatio(Wide(m_raw) * kScale, divisor.m_raw, decimals);
}

Currency Currency::mulDiv(Currency factor, Currency divisor, int decimals) const
{
    return fromRatio(Wide(m_raw) * factor.m_raw, divisor.m_raw, decimals);
}

Currency Currency::percent(Currency rate, int decimals) const
{
    return fromRatio(Wide(m_raw) * rate.m_raw, Wide(100) * kScale, decimals);
}

Currency Currency::percentIncluded(Currency rate, int decimals) const
{
    return fromRatio(Wide(m_raw) * rate.m_raw, Wide(100) * kScale + rate.m_raw, decimals);
}

void Currency::throwOverflow()
{
    throw std::overflow_error("Currency: a sum, difference or whole value outside the 64-bit range");
}

qint64 Currency::toHundredths() const
{
    // Most amounts are whole grosze already: nothing to round.
    if (m_raw % (kScale / 100) == 0)
        return m_raw / (kScale / 100);
    return fromRatio(m_raw, 1, 2).m_raw / (kScale / 100);
}

Currency Currency::fromHundredths(qint64 hundredths)
{
    qint64 raw = 0;
    if (__builtin_mul_overflow(hundredths, kScale / 100, &raw))
        throw std::overflow_error("Currency::fromHundredths: out of range");
    return fromRaw(raw);
}

Currency Currency::hundredthsToValue(int decimals) const
{
    return fromRatio(m_raw, 100, decimals);
}

std::optional<Currency> Currency::fromDecimalString(const QString &text)
{
    const QString t = text.trimmed();
    int i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) {
        negative = t[i] == QLatin1Char('-');
        ++i;
    }
    unsigned __int128 whole = 0;
    int digits = 0;
    for (; i < t.size() && t[i].isDigit(); ++i, ++digits) {
        whole = whole * 10 + static_cast<unsigned>(t[i].digitValue());
        if (whole > std::numeric_limits<qint64>::max())
            return std::nullopt;
    }
    qint64 frac = 0;
    int fracDigits = 0;
    bool roundUp = false;
    if (i < t.size() && (t[i] == QLatin1Char('.') || t[i] == QLatin1Char(','))) {
        ++i;
        for (; i < t.size() && t[i].isDigit(); ++i) {
            if (fracDigits < 4)
                frac = frac * 10 + t[i].digitValue();
            else if (fracDigits == 4)
                roundUp = t[i].digitValue() >= 5;
            ++fracDigits;
            ++digits;
        }
    }
    if (digits == 0 || i != t.size())
        return std::nullopt;
    for (int k = fracDigits; k < 4; ++k)
        frac *= 10;
    unsigned __int128 raw = whole * kScale + static_cast<unsigned>(frac) + (roundUp ? 1 : 0);
    if (raw > static_cast<unsigned __int128>(std::numeric_limits<qint64>::max()) + (negative ? 1 : 0))
        return std::nullopt;
    const qint64 value = negative ? static_cast<qint64>(-static_cast<__int128>(raw))
                                  : static_cast<qint64>(raw);
    return fromRaw(value);
}

char *writeCurrencyText(char *out, Currency value, int decimals)
{
    decimals = qBound(0, decimals, 4);
    qint64 div = 1;
    for (int k = decimals; k < 4; ++k)
        div *= 10;
    // Work on the magnitude in 128 bits so the minimum value does not overflow.
    const qint64 raw = value.raw();
    __int128 mag = raw < 0 ? -static_cast<__int128>(raw) : raw;
    mag = (mag + div / 2) / div;
    const __int128 scale = Currency::kScale / div;
    const unsigned long long whole = static_cast<unsigned long long>(mag / scale);
    unsigned long long frac = static_cast<unsigned long long>(mag % scale);
    if (raw < 0 && mag != 0)
        *out++ = '-';
    out = std::to_chars(out, out + 20, whole).ptr;
    if (decimals > 0) {
        *out = '.';
        for (int k = decimals; k > 0; --k) {
            out[k] = char('0' + frac % 10);
            frac /= 10;
        }
        out += decimals + 1;
    }
    return out;
}

QString Currency::toDecimalString(int decimals) const
{
    char text[kCurrencyTextMax];
    return QString::fromLatin1(text, writeCurrencyText(text, *this, decimals) - text);
}

} // namespace vask
