#pragma once

#include <QString>
#include <QMetaType>
#include <QtGlobal>

#include <optional>

namespace vask {

// The currency type: a signed 64-bit count of ten-thousandths (1.2345 is held
// as 12345). Money, prices and quantities are held in it and never in a double.
//
// Products, quotients and percentages are exact: worked out in 128 bits and
// rounded once, half away from zero, to 'decimals' places (0 to 4; a negative
// count rounds to tens, hundreds, ...). A result outside the 64-bit range
// raises std::overflow_error, a zero divisor std::domain_error; nothing wraps.
//   quantity.multipliedBy(price, 2)   2.5 l x 5.89 = 14.725 -> 14.73
//   net.percent(vatRate, 2)           23 % of 100.00 = 23.00
//   gross.percentIncluded(vatRate, 2) the VAT inside 123.00 at 23 % = 23.00
class Currency
{
public:
    static constexpr qint64 kScale = 10000;

    constexpr Currency() = default;
    static constexpr Currency fromRaw(qint64 raw) { Currency c; c.m_raw = raw; return c; }
    // Whole units; beyond the type's range raises std::overflow_error, as the
    // operators do.
    static constexpr Currency fromInt(qint64 units)
    {
        qint64 r = 0;
        if (__builtin_mul_overflow(units, kScale, &r))
            throwOverflow();
        return fromRaw(r);
    }
    // Hundredths (grosze, hundredths of a litre), as the integer columns hold
    // money and fuel quantities, to and from a value: 1234 is 12.34. To
    // hundredths rounds half away from zero (12.345 gives 1235, -12.345 gives
    // -1235). Beyond the type's range raises std::overflow_error.
    static Currency fromHundredths(qint64 hundredths);
    qint64 toHundredths() const;
    // This value counted in hundredths (a numeric column or a record field that
    // holds hundredths of a litre or grosze, decimals and all: 1234.5 is
    // 12.345) as the value itself, rounded to 'decimals' places. An integer
    // column is read with fromHundredths instead.
    Currency hundredthsToValue(int decimals = 4) const;

    // Parses a decimal text as the database gives it ("-12.3456", "7", "0.5"):
    // an optional sign, digits, an optional point or comma and up to four decimals.
    // More decimals are rounded half away from zero; anything else gives nullopt.
    static std::optional<Currency> fromDecimalString(const QString &text);

    // num / den ten-thousandths, rounded as above. Every operation below rounds
    // here, and so does RoundCurrDec.
    static Currency fromRatio(__int128 num, __int128 den, int decimals = 4);

    // The one conversion from and to the floating ("Extended") values of the
    // rounding helpers and of floating columns: x is rounded half away from
    // zero to four decimals as it is held in binary (1.00005 as a double lies
    // below the half and gives 1.0000). NaN raises std::domain_error, a value
    // outside the range std::overflow_error.
    static Currency fromExtended(long double x);
    long double toExtended() const;

    constexpr qint64 raw() const { return m_raw; }

    // this x factor: quantity x price, value x exchange rate.
    Currency multipliedBy(Currency factor, int decimals = 4) const;
    // this / divisor: a unit price from a value and a quantity.
    Currency dividedBy(Currency divisor, int decimals = 4) const;
    // this x factor / divisor, rounded once (a share of a value by quantities).
    Currency mulDiv(Currency factor, Currency divisor, int decimals = 4) const;
    // 'rate' percent of this value: the VAT of a net value.
    Currency percent(Currency rate, int decimals = 4) const;
    // The part of this value that is 'rate' percent laid on a base, this x rate
    // / (100 + rate): the VAT inside a gross value. A rate of -100 raises
    // std::domain_error.
    Currency percentIncluded(Currency rate, int decimals = 4) const;

    // Plain decimal text with a point and exactly 'decimals' places (0..4),
    // rounded half away from zero; this is what is bound to numeric columns.
    QString toDecimalString(int decimals = 4) const;

    friend constexpr bool operator==(Currency a, Currency b) { return a.m_raw == b.m_raw; }
    friend constexpr auto operator<=>(Currency a, Currency b) { return a.m_raw <=> b.m_raw; }
    // Sums and differences raise std::overflow_error outside the 64-bit range.
    constexpr Currency operator+(Currency o) const
    {
        qint64 r = 0;
        if (__builtin_add_overflow(m_raw, o.m_raw, &r))
            throwOverflow();
        return fromRaw(r);
    }
    constexpr Currency operator-(Currency o) const
    {
        qint64 r = 0;
        if (__builtin_sub_overflow(m_raw, o.m_raw, &r))
            throwOverflow();
        return fromRaw(r);
    }
    constexpr Currency operator-() const { return Currency() - *this; }
    constexpr Currency &operator+=(Currency o) { return *this = *this + o; }
    constexpr Currency &operator-=(Currency o) { return *this = *this - o; }

private:
    [[noreturn]] static void throwOverflow();

    qint64 m_raw = 0;
};

} // namespace vask

Q_DECLARE_METATYPE(vask::Currency)
