#pragma once

#include <QString>
#include <QMetaType>
#include <QtGlobal>

#include <optional>

namespace vask {

// The currency type: a signed 64-bit count of ten-thousandths (1.2345 is held
// as 12345). Money, prices and quantities are held in it and never in a double.
class Currency
{
public:
    static constexpr qint64 kScale = 10000;

    constexpr Currency() = default;
    static constexpr Currency fromRaw(qint64 raw) { Currency c; c.m_raw = raw; return c; }
    static constexpr Currency fromInt(qint64 units) { return fromRaw(units * kScale); }

    // Parses a decimal text as the database gives it ("-12.3456", "7", "0.5"):
    // an optional sign, digits, an optional point or comma and up to four decimals.
    // More decimals are rounded half away from zero; anything else gives nullopt.
    static std::optional<Currency> fromDecimalString(const QString &text);

    constexpr qint64 raw() const { return m_raw; }

    // Plain decimal text with a point and exactly 'decimals' places (0..4),
    // rounded half away from zero; this is what is bound to numeric columns.
    QString toDecimalString(int decimals = 4) const;

    friend constexpr bool operator==(Currency a, Currency b) { return a.m_raw == b.m_raw; }
    friend constexpr auto operator<=>(Currency a, Currency b) { return a.m_raw <=> b.m_raw; }
    constexpr Currency operator+(Currency o) const { return fromRaw(m_raw + o.m_raw); }
    constexpr Currency operator-(Currency o) const { return fromRaw(m_raw - o.m_raw); }
    constexpr Currency operator-() const { return fromRaw(-m_raw); }
    Currency &operator+=(Currency o) { m_raw += o.m_raw; return *this; }
    Currency &operator-=(Currency o) { m_raw -= o.m_raw; return *this; }

private:
    qint64 m_raw = 0;
};

} // namespace vask

Q_DECLARE_METATYPE(vask::Currency)
