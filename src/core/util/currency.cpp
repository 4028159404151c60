#include "core/util/currency.h"

#include <limits>

namespace vask {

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

QString Currency::toDecimalString(int decimals) const
{
    decimals = qBound(0, decimals, 4);
    qint64 div = 1;
    for (int k = decimals; k < 4; ++k)
        div *= 10;
    // Work on the magnitude in 128 bits so the minimum value does not overflow.
    __int128 mag = m_raw < 0 ? -static_cast<__int128>(m_raw) : m_raw;
    mag = (mag + div / 2) / div;
    __int128 scale = kScale / div;
    const unsigned long long whole = static_cast<unsigned long long>(mag / scale);
    const unsigned long long frac = static_cast<unsigned long long>(mag % scale);
    QString s = (m_raw < 0 && mag != 0) ? QStringLiteral("-") : QString();
    s += QString::number(whole);
    if (decimals > 0)
        s += QLatin1Char('.') + QString::number(frac).rightJustified(decimals, QLatin1Char('0'));
    return s;
}

} // namespace vask
