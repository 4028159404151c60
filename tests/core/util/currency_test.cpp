/*
 * Checks Currency, a 64-bit count of ten-thousandths, from parsing and printing through arithmetic
 * to conversions. The same rules return in each group: a result is rounded once, halves go away
 * from zero, and a value outside the range raises instead of wrapping. Tables hold decimal text or
 * raw counts, so expected values do not pass through a double except where floating input is
 * itself under test.
 */
#include "core/util/currency.h"
#include "support/testvalues.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

using vask::Currency;

TEST(Currency, ParsesDatabaseDecimalText)
{
    // 12.3456 is the raw count 123456. A fifth decimal is rounded, so -0.00005 becomes -1 and
    // 0.00004 becomes 0. The last values are the two ends of the range.
    const struct { const char *text; qint64 raw; } rows[] = {
        {"0", 0}, {"12.3456", 123456}, {"-12.3456", -123456}, {"7", 70000}, {"0.5", 5000},
        {"1,25", 12500}, {"-0.00005", -1}, {"0.00004", 0}, {"922337203685477.5807", INT64_MAX},
        {"-922337203685477.5808", INT64_MIN}, {".5", 5000},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.text);
        const auto c = Currency::fromDecimalString(QString::fromLatin1(r.text));
        ASSERT_TRUE(c.has_value());
        EXPECT_EQ(c->raw(), r.raw);
    }
    // The final text is the size of the smallest value but positive, one step past the largest, so
    // it must be refused and not wrapped.
    for (const char *bad : {"", "-", "1.2.3", "abc", "1e5", "922337203685477.5808"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(Currency::fromDecimalString(QString::fromLatin1(bad)).has_value());
    }
}

TEST(Currency, FormatsWithRoundingHalfAwayFromZero)
{
    EXPECT_EQ(Currency::fromRaw(123456).toDecimalString(), "12.3456");
    // Raw 123450 is 12.345, a half at two places. Raw -40 is -0.004, which prints as zero without
    // a minus.
    EXPECT_EQ(Currency::fromRaw(123450).toDecimalString(2), "12.35");
    EXPECT_EQ(Currency::fromRaw(-123450).toDecimalString(2), "-12.35");
    EXPECT_EQ(Currency::fromRaw(-40).toDecimalString(2), "0.00");
    EXPECT_EQ(Currency::fromRaw(5000).toDecimalString(0), "1");
    // The smallest value has no positive counterpart in 64 bits, so printing it cannot rest on a
    // plain negation.
    EXPECT_EQ(Currency::fromRaw(INT64_MIN).toDecimalString(), "-922337203685477.5808");
}

using vask::test::C;

namespace {

} // namespace

TEST(Currency, ArithmeticRoundsOnceHalfAwayFromZero)
{
    enum Op { Mul, Div, MulDiv, Percent, PercentIncluded };
    // c is read for MulDiv alone and is null in the other rows. A negative 'decimals' rounds to
    // the left of the point: 7.5 x 2 is 15, and -1 gives 20.
    const struct
    {
        const char *name;
        Op op;
        const char *a, *b, *c;
        int decimals;
        const char *result;
    } rows[] = {
        {"2.5 l x 5.89 (14.725)", Mul, "2.5", "5.89", nullptr, 2, "14.73"},
        {"-2.5 l x 5.89 (-14.725)", Mul, "-2.5", "5.89", nullptr, 2, "-14.73"},
        {"-14.725 to 2 places", Mul, "-14.725", "1", nullptr, 2, "-14.73"},
        {"2.5 l x 5.89 kept at 4 places", Mul, "2.5", "5.89", nullptr, 4, "14.725"},
        {"0.0001 x 0.0001 at 4 places", Mul, "0.0001", "0.0001", nullptr, 4, "0"},
        {"0.0001 x -0.0001 at 4 places", Mul, "0.0001", "-0.0001", nullptr, 4, "0"},
        {"0.00005 of a unit rounds up", Mul, "0.5", "0.0001", nullptr, 4, "0.0001"},
        {"value x exchange rate", Mul, "1234.56", "4.3215", nullptr, 2, "5335.15"},
        {"10 / 3", Div, "10", "3", nullptr, 4, "3.3333"},
        {"-10 / 3 at 2", Div, "-10", "3", nullptr, 2, "-3.33"},
        {"2 / 3 at 0", Div, "2", "3", nullptr, 0, "1"},
        {"-0.0001 / 2 (half) away from zero", Div, "-0.0001", "2", nullptr, 4, "-0.0001"},
        {"1 / -8 at 2 (-0.125)", Div, "1", "-8", nullptr, 2, "-0.13"},
        {"share of a value by quantities", MulDiv, "3", "100.01", "7", 4, "42.8614"},
        {"share rounded to 2", MulDiv, "1", "0.05", "2", 2, "0.03"},
        {"23 % VAT of 100.00 net", Percent, "100.00", "23", nullptr, 2, "23.00"},
        {"8 % VAT of 12.34 net (0.9872)", Percent, "12.34", "8", nullptr, 2, "0.99"},
        {"23 % VAT of -100.00 net", Percent, "-100.00", "23", nullptr, 2, "-23.00"},
        {"23 % VAT from 123.00 gross", PercentIncluded, "123.00", "23", nullptr, 2, "23.00"},
        {"23 % VAT from 10.00 gross (1.86991)", PercentIncluded, "10.00", "23", nullptr, 2, "1.87"},
        {"0 % VAT from 50 gross", PercentIncluded, "50", "0", nullptr, 2, "0.00"},
        {"to tens", Mul, "7.5", "2", nullptr, -1, "20"},
        {"largest value x 1", Mul, "922337203685477.5807", "1", nullptr, 4, "922337203685477.5807"},
        {"largest value / largest value", Div, "922337203685477.5807", "922337203685477.5807", nullptr, 4, "1"},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.name);
        const Currency a = C(r.a), b = C(r.b);
        Currency got;
        switch (r.op) {
        case Mul: got = a.multipliedBy(b, r.decimals); break;
        case Div: got = a.dividedBy(b, r.decimals); break;
        // Multiplies before dividing: 3 x 100.01 / 7 is 42.86142..., kept as 42.8614.
        case MulDiv: got = a.mulDiv(b, C(r.c), r.decimals); break;
        // Tax added to a net amount: 12.34 x 8 / 100 is 0.9872, so 0.99.
        case Percent: got = a.percent(b, r.decimals); break;
        // Tax contained in a gross amount: 10.00 x 23 / 123 is 1.86991, so 1.87.
        case PercentIncluded: got = a.percentIncluded(b, r.decimals); break;
        }
        // Both sides are printed at four places, so digits left beyond 'decimals' would show.
        EXPECT_EQ(got.toDecimalString(), C(r.result).toDecimalString());
    }
}

TEST(Currency, ArithmeticMultipliesInWideIntegersNotThroughDouble)
{
    // 123456789.1234 x 0.0003: the product is exact only past 53 bits.
    EXPECT_EQ(C("123456789.1234").multipliedBy(C("0.0003")).raw(), 370370367);
    // The raw factors 987654321098765 and 10001 multiply to about 9.88e18, more than a signed
    // 64-bit number holds, although the result fits easily.
    EXPECT_EQ(C("98765432109.8765").multipliedBy(C("1.0001")).toDecimalString(), "98775308653.0875");
    // One rounding: 0.0099 x 0.5 is 0.00495, below the half cent; rounding to 4
    // places first would make it 0.0050 and then 0.01.
    EXPECT_EQ(C("0.0099").multipliedBy(C("0.5"), 2).toDecimalString(), "0.0000");
    // The division follows the same rule: 0.0099 / 2 is 0.00495 and must not become 0.0050 on the
    // way.
    EXPECT_EQ(C("1").mulDiv(C("0.0099"), C("2"), 2).toDecimalString(), "0.0000");
}

TEST(Currency, ArithmeticOutsideTheRangeRaises)
{
    const Currency max = Currency::fromRaw(INT64_MAX);
    const Currency min = Currency::fromRaw(INT64_MIN);
    EXPECT_THROW(max.multipliedBy(C("1.0001")), std::overflow_error);
    EXPECT_THROW(C("922337203685477").multipliedBy(C("10")), std::overflow_error);
    // The range reaches one step further below zero, so the smallest value has no negative.
    EXPECT_THROW(min.multipliedBy(C("-1")), std::overflow_error);
    EXPECT_THROW(max.dividedBy(C("0.5")), std::overflow_error);
    EXPECT_THROW(max.percent(C("101")), std::overflow_error);
    EXPECT_THROW(max.multipliedBy(C("1"), 0), std::overflow_error); // rounds up past the largest value
    // A zero divisor is a different error from a result that is too large. The last case gets
    // there indirectly, as 100 + (-100) is the divisor.
    EXPECT_THROW(C("1").dividedBy(Currency()), std::domain_error);
    EXPECT_THROW(C("1").mulDiv(C("1"), Currency()), std::domain_error);
    EXPECT_THROW(C("1").percentIncluded(C("-100")), std::domain_error);
    // Products of the full range still fit the 128-bit intermediate.
    EXPECT_EQ(min.mulDiv(min, min).raw(), INT64_MIN);
}

TEST(Currency, ExtendedValuesConvertInOnePlace)
{
    // 0.03125 is exact in binary, so 312.5 is a true half and goes to 313. The double 2.675 is
    // slightly too small but still lands on 26750, the nearest count.
    const struct { const char *name; long double x; qint64 raw; } rows[] = {
        {"14.725", 14.725L, 147250}, {"-14.725", -14.725L, -147250}, {"312.5 ten-thousandths", 0.03125L, 313},
        {"-312.5 ten-thousandths", -0.03125L, -313}, {"below the half", 0.000049L, 0}, {"zero", 0.0L, 0},
        {"2.675 as a double", 2.675, 26750}, {"large", 900000000000000.0L, 9000000000000000000LL},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(Currency::fromExtended(r.x).raw(), r.raw);
    }
    // 1e16 would need a raw count of 1e20, against a limit of about 9.2e18.
    EXPECT_THROW(Currency::fromExtended(1e16L), std::overflow_error);
    EXPECT_THROW(Currency::fromExtended(-1e16L), std::overflow_error);
    // NaN has no place in any order and counts as a domain error, while infinity is an overflow.
    EXPECT_THROW(Currency::fromExtended(std::numeric_limits<long double>::quiet_NaN()), std::domain_error);
    EXPECT_THROW(Currency::fromExtended(std::numeric_limits<long double>::infinity()), std::overflow_error);
    EXPECT_EQ(C("-12.3456").toExtended(), -12.3456L);
    // Going out to floating point and back must return the same count.
    EXPECT_EQ(Currency::fromExtended(C("123456789.1234").toExtended()), C("123456789.1234"));
}

TEST(Currency, HundredthsRoundTripAndSumsThatLeaveTheRangeRaise)
{
    struct Row
    {
        const char *value;
        qint64 hundredths;
    };
    // The rows on either side of 2147483647 would expose a hundredths count squeezed into 32 bits.
    const Row rows[] = {
        {"0.01", 1}, {"-0.01", -1}, {"21474836.47", 2147483647}, {"21474836.48", 2147483648LL},
        {"-21474836.49", -2147483649LL}, {"999999999999.99", 99999999999999LL}, {"0", 0},
    };
    // Both directions are checked, as these values are whole hundredths and lose nothing.
    for (const Row &r : rows) {
        SCOPED_TRACE(r.value);
        EXPECT_EQ(Currency::fromHundredths(r.hundredths), C(r.value));
        EXPECT_EQ(C(r.value).toHundredths(), r.hundredths);
    }
    // Between two grosze: half away from zero.
    EXPECT_EQ(C("12.345").toHundredths(), 1235);
    EXPECT_EQ(C("-12.345").toHundredths(), -1235);
    // 12.3449 is 1234.49 hundredths, below the half; rounding to three places first would lift it
    // to 1235.
    EXPECT_EQ(C("12.3449").toHundredths(), 1234);
    // Whole grosze and the rest, up to the ends of the range.
    const struct { qint64 raw, hundredths; } raws[] = {
        {100, 1}, {-100, -1}, {150, 2}, {-150, -2}, {149, 1}, {-149, -1}, {50, 1}, {-50, -1}, {49, 0}, {-49, 0},
        {INT64_MAX - 7, (INT64_MAX - 7) / 100}, {-(INT64_MAX - 7), -((INT64_MAX - 7) / 100)},
        {INT64_MAX, INT64_MAX / 100}, {INT64_MAX - 50, (INT64_MAX - 57) / 100 + 1}, {INT64_MIN, INT64_MIN / 100},
        {INT64_MIN + 8, INT64_MIN / 100},
    };
    // The largest count ends in 07, so dropping the rest is right; 50 less ends in 57 and goes up
    // by one. Adding 50 before the division would overflow there.
    for (const auto &r : raws)
        EXPECT_EQ(Currency::fromRaw(r.raw).toHundredths(), r.hundredths) << r.raw;
    // Each hundredth is 100 raw steps, so this amount is about twice what fits.
    EXPECT_THROW(Currency::fromHundredths(INT64_MAX / 50), std::overflow_error);

    const Currency top = Currency::fromRaw(INT64_MAX), bottom = Currency::fromRaw(INT64_MIN);
    EXPECT_THROW(top + Currency::fromRaw(1), std::overflow_error);
    EXPECT_THROW(bottom - Currency::fromRaw(1), std::overflow_error);
    // The negated value would be one step above the largest.
    EXPECT_THROW(-bottom, std::overflow_error);
    Currency sum = top;
    EXPECT_THROW(sum += Currency::fromRaw(1), std::overflow_error);
    EXPECT_EQ(sum, top); // unchanged by the refused sum
    Currency diff = bottom;
    // As with +=, the step past the end must raise.
    EXPECT_THROW(diff -= Currency::fromRaw(1), std::overflow_error);
    EXPECT_EQ(top - top, Currency());
    // The lower end is one step further from zero than the upper, hence -1.
    EXPECT_EQ(bottom + top, Currency::fromRaw(-1));
}

// Hundredths held in a value (fuel in hundredths of a litre, with decimals) and
// the value they stand for.
TEST(Currency, HundredthsHeldInAValueGiveTheValue)
{
    struct Row
    {
        // The number of hundredths, itself with up to four decimals.
        const char *held;
        int decimals;
        const char *value;
    };
    // 1234.5678 hundredths are 12.345678, which gives 12.3457 at four places and 12.35 at two. In
    // the last row the largest value loses its final two digits without leaving the range.
    const Row rows[] = {
        {"1234", 4, "12.34"},       {"1234.5678", 4, "12.3457"}, {"-1234.5678", 4, "-12.3457"},
        {"1234.5678", 2, "12.35"},  {"-0.5", 4, "-0.005"},       {"0", 4, "0"},
        {"922337203685477.5807", 4, "9223372036854.7758"},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(std::string(r.held) + " / " + std::to_string(r.decimals));
        EXPECT_EQ(C(r.held).hundredthsToValue(r.decimals), C(r.value));
    }
}

// Whole units wrapped silently before: 922337203685478 x 10000 came back negative.
TEST(Currency, WholeUnitsBeyondTheRangeRaise)
{
    // 922337203685477 whole units; one more times 10000 passes the 64-bit limit.
    const qint64 largest = INT64_MAX / Currency::kScale;
    EXPECT_EQ(Currency::fromInt(largest).raw(), largest * Currency::kScale);
    EXPECT_EQ(Currency::fromInt(-largest).raw(), -largest * Currency::kScale);
    EXPECT_THROW(Currency::fromInt(largest + 1), std::overflow_error);
    // The extra step below zero is a single raw count, far less than a unit, so the limit in whole
    // units is the same on both sides.
    EXPECT_THROW(Currency::fromInt(-largest - 1), std::overflow_error);
    // This input cannot be negated in 64 bits, so a range check through its absolute value would
    // itself overflow.
    EXPECT_THROW(Currency::fromInt(INT64_MIN), std::overflow_error);
    static_assert(Currency::fromInt(100).raw() == 1000000); // still a constant where it fits
}
