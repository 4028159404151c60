/*
 * Pins down, by tables of inputs and results, how each rounding function treats halves, signs and
 * the ends of its range. RoundHalfUp and RoundDec take floating values and lift positive ones
 * slightly before rounding; the functions on Currency work with a 64-bit count of ten-thousandths;
 * the Ratio functions take an integer numerator and denominator. Results that do not fit raise an
 * exception instead of wrapping. The functions differ mainly for negative values and just below a
 * half, so the rows cluster there. C builds a Currency from decimal text, which keeps binary
 * fractions out of the inputs.
 */
#include "core/util/rounding.h"
#include "support/testvalues.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

using namespace vask;
using vask::test::C;

namespace {

std::string show(long double v)
{
    char buf[64];
    // 21 significant digits tell neighbouring 80-bit long doubles apart, so a failing row shows
    // the value that was really used.
    std::snprintf(buf, sizeof buf, "%.21Lg", v);
    return buf;
}

} // namespace

TEST(Rounding, RoundHalfUpLiftsPositiveHalvesAndRoundsNegativesAwayFromZero)
{
    // A positive value slightly below the half is lifted over it: 2.49995 gives 3, but 2.4998
    // gives 2. Negative values get no such help: -2.49995 gives -2, and only -2.5 itself moves on
    // to -3.
    const struct { long double x; qint64 result; } rows[] = {
        {2.5L, 3}, {2.49995L, 3}, {2.4998L, 2}, {-2.5L, -3}, {-2.49995L, -2}, {0.0L, 0},
        {0.5L, 1}, {-0.5L, -1}, {0.49995L, 1}, {0.4998L, 0}, {-0.4999L, 0}, {7.0L, 7},
        {-7.0L, -7}, {1e18L, 1000000000000000000LL},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(show(r.x));
        EXPECT_EQ(RoundHalfUp(r.x), r.result);
    }
    EXPECT_THROW(RoundHalfUp(std::numeric_limits<long double>::quiet_NaN()), std::range_error);
    // The largest qint64 is about 9.22e18, so 1e19 has no result on either side of zero.
    EXPECT_THROW(RoundHalfUp(1e19L), std::range_error);
    EXPECT_THROW(RoundHalfUp(-1e19L), std::range_error);
}

TEST(Rounding, CurrRawToIntRoundsHalfAwayFromZeroWithoutBias)
{
    // No lift here: 2.4999 gives 2, where RoundHalfUpRatio gives 3 for the same value. The last
    // two rows are the ends of the Currency range, whose whole units fit easily into the result.
    const struct { const char *c; qint64 result; } rows[] = {
        {"2.5", 3}, {"2.4999", 2}, {"-2.5", -3}, {"-2.4999", -2}, {"0", 0}, {"0.5", 1},
        {"-0.5", -1}, {"0.4999", 0}, {"12", 12},
        {"922337203685477.5807", 922337203685478}, {"-922337203685477.5808", -922337203685478},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.c);
        EXPECT_EQ(CurrRawToInt(C(r.c)), r.result);
    }
}

TEST(Rounding, CurrToIntHalfEvenSendsAHalfToTheEvenNeighbour)
{
    // Only an exact half looks at the neighbours: 2.5 goes down to 2 and 3.5 up to 4. One
    // ten-thousandth more decides by distance again, so 2.5001 gives 3.
    const struct { const char *c; qint64 result; } rows[] = {
        {"2.5", 2}, {"3.5", 4}, {"2.5001", 3}, {"2.4999", 2}, {"-2.5", -2}, {"-3.5", -4},
        {"-2.5001", -3}, {"0.5", 0}, {"-0.5", 0}, {"1.5", 2}, {"0", 0}, {"7", 7},
        {"922337203685477.5807", 922337203685478}, {"-922337203685477.5808", -922337203685478},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.c);
        EXPECT_EQ(CurrToIntHalfEven(C(r.c)), r.result);
    }
}

// The lift applies to the scaled value, so its size follows the number of places. With 2 places
// 1.0049995 becomes 100.49995 and is lifted to 101, giving 1.01; with -1 place 14.9999 becomes
// 1.49999 and ends as 20. A negative number of places rounds to tens, hundreds and so on.
TEST(Rounding, RoundDecCarriesThePositiveBias)
{
    // Inputs as the callers hold them: doubles. 2.675 lies slightly below
    // 2.675 in binary; the bias lifts the positive one over the half.
    const struct { int n; double x; long double result; } rows[] = {
        {2, 2.675, 2.68L}, {2, -2.675, -2.67L}, {2, 1.0049995, 1.01L}, {-1, 14.9999, 20.0L},
        {0, 2.5, 3.0L}, {0, -2.5, -3.0L}, {3, 1234.56789, 1234.568L}, {2, 0.0, 0.0L},
        {4, 1.23455, 1.2346L}, {-2, 149.0, 100.0L}, {-2, 150.0, 200.0L},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(std::to_string(r.n) + " " + show(r.x));
        const long double got = RoundDec(qint8(r.n), r.x);
        // Scaling back by a power of ten is not exact in binary, hence the small tolerance.
        EXPECT_NEAR(double(got), double(r.result), 1e-12) << show(got);
    }
    EXPECT_EQ(RoundDec(3, 1234.56789L), 1234.568L);
}

TEST(Rounding, RoundCurrDecIsExactAndSymmetric)
{
    // Both signs round alike, so -2.675 gives -2.68 where RoundDec gives -2.67. From 4 places on
    // nothing changes, because a Currency has no further digits. At -30 the unit is larger than
    // any Currency, so the nearest multiple is 0.
    const struct { int n; const char *c; const char *result; } rows[] = {
        {2, "2.675", "2.68"}, {2, "-2.675", "-2.68"}, {0, "0.5", "1"}, {0, "-0.5", "-1"},
        {0, "0.4999", "0"}, {4, "1.2345", "1.2345"}, {4, "-0.0001", "-0.0001"},
        {6, "3.1415", "3.1415"}, {3, "1.2345", "1.235"}, {3, "-1.2345", "-1.235"},
        {1, "9.95", "10"}, {-1, "15", "20"}, {-1, "14.9999", "10"}, {-1, "-15", "-20"},
        {-2, "149.99", "100"}, {-4, "15000", "20000"}, {-6, "12345678", "12000000"},
        {-30, "922337203685477.5807", "0"},
        {2, "922337203685477.5807", "922337203685477.58"},
        {0, "-922337203685477.4999", "-922337203685477"},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(std::to_string(r.n) + " " + r.c);
        EXPECT_EQ(RoundCurrDec(qint8(r.n), C(r.c)).toDecimalString(), C(r.result).toDecimalString());
    }
    // The largest value ends in .5807 and would round up to 922337203685478, which is past the top
    // of the range.
    EXPECT_THROW(RoundCurrDec(0, Currency::fromRaw(std::numeric_limits<qint64>::max())),
                 std::overflow_error);
}

TEST(Rounding, RoundCurrDecWithNegativePlacesRoundsOnceNotTwice)
{
    // Scaling first and rounding the scaled value to ten-thousandths would
    // turn 0.49995 of the unit into 0.5 and round it up.
    const struct { int n; const char *c; const char *result; } rows[] = {
        {-4, "4999.5", "0"}, {-4, "-4999.5", "0"}, {-3, "499.95", "0"}, {-1, "4.9999", "0"},
        {-1, "5", "10"},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(std::to_string(r.n) + " " + r.c);
        EXPECT_EQ(RoundCurrDec(qint8(r.n), C(r.c)).toDecimalString(), C(r.result).toDecimalString());
    }
}

TEST(Rounding, TruncCurrDecCutsTowardsMinusInfinity)
{
    // A floor and not a cut: -2.671 gives -2.68, and -0.01 in tens gives -10. Values that already
    // have few enough places stay, such as -2.67.
    const struct { int n; const char *c; const char *result; } rows[] = {
        {2, "2.679", "2.67"}, {2, "-2.671", "-2.68"}, {0, "-0.0001", "-1"}, {3, "1.2345", "1.234"},
        {0, "0.9999", "0"}, {0, "-1", "-1"}, {2, "-2.67", "-2.67"}, {4, "-1.2345", "-1.2345"},
        {5, "1.2345", "1.2345"}, {-1, "19.99", "10"}, {-1, "-0.01", "-10"}, {-30, "5", "0"},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(std::to_string(r.n) + " " + r.c);
        EXPECT_EQ(TruncCurrDec(qint8(r.n), C(r.c)).toDecimalString(), C(r.result).toDecimalString());
    }
}

TEST(Rounding, TruncCurrDecWorksOnTheFull64BitRange)
{
    const struct { int n; const char *c; const char *result; } rows[] = {
        // Scaled values past 2^31.
        {2, "30000000.129", "30000000.12"}, {2, "-30000000.121", "-30000000.13"},
        {4, "922337203685477.5807", "922337203685477.5807"},
        {0, "922337203685477.5807", "922337203685477"},
        {3, "-922337203685477.5797", "-922337203685477.580"},
        {4, "-922337203685477.5808", "-922337203685477.5808"},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(std::to_string(r.n) + " " + r.c);
        EXPECT_EQ(TruncCurrDec(qint8(r.n), C(r.c)).toDecimalString(), C(r.result).toDecimalString());
    }
    // The floor of the smallest value lies outside the range: refused, not wrapped.
    EXPECT_THROW(TruncCurrDec(0, Currency::fromRaw(std::numeric_limits<qint64>::min())),
                 std::overflow_error);
    // Three places are enough to leave the range: the value ends in .5808 and its floor would end
    // in .5810, two ten-thousandths below the smallest Currency.
    EXPECT_THROW(TruncCurrDec(3, Currency::fromRaw(std::numeric_limits<qint64>::min())),
                 std::overflow_error);
    // Rounded down to a multiple of 10 to the 30th, any negative value becomes minus that unit. A
    // positive 5 gives 0 in the table above.
    EXPECT_THROW(TruncCurrDec(-30, C("-5")), std::overflow_error);
}

TEST(Rounding, ZaokrIntRoundsHalfUpAndTruncatesNegativesTowardZero)
{
    struct Row
    {
        const char *x;
        qint64 result;
    };
    // Positive halves go up, but a negative value just loses its fraction: -2.7 gives -2, where
    // CurrRawToInt would give -3.
    const Row rows[] = {
        {"0.5", 1},   {"1.4999", 1}, {"2.5", 3},   {"2.4999", 2}, {"0", 0},       {"0.4999", 0},
        {"-0.5", 0},  {"-1.5", -1},  {"-2.7", -2}, {"-2.5", -2},  {"-0.0001", 0}, {"922337203685477.5807", 922337203685478},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.x);
        EXPECT_EQ(ZaokrInt(C(r.x)), r.result);
    }
    EXPECT_EQ(ZaokrIntRatio(-3, -2), 2); // 1.5 after the signs cancel
    EXPECT_THROW(ZaokrIntRatio(1, 0), std::domain_error);
    // The arguments are 128 bits wide and the result is 64, so a quotient that is too large has to
    // be refused.
    EXPECT_THROW(ZaokrIntRatio(__int128(1) << 100, 1), std::overflow_error);
}

TEST(Rounding, TruncIntRatioCutsTowardZeroWhateverTheSigns)
{
    struct Row
    {
        qint64 num, den, result;
    };
    // 123499 / 100 is 1234.99 and gives 1234 with the sign that the two operands make together;
    // nothing is rounded up.
    const Row rows[] = {
        {123499, 100, 1234}, {-123499, 100, -1234}, {123499, -100, -1234}, {-123499, -100, 1234},
        {99, 100, 0},        {-99, 100, 0},         {1234, 1, 1234},       {0, 7, 0},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(std::to_string(r.num) + " / " + std::to_string(r.den));
        EXPECT_EQ(TruncIntRatio(r.num, r.den), r.result);
    }
    EXPECT_THROW(TruncIntRatio(1, 0), std::domain_error);
    EXPECT_THROW(TruncIntRatio(__int128(1) << 100, 1), std::overflow_error);
}

TEST(Rounding, RoundHalfUpRatioKeepsTheBiasWithoutFloatingError)
{
    struct Row
    {
        qint64 num, den;
        qint64 result;
    };
    // The lift of RoundHalfUp done in integers: 24999 / 10000 gives 3 and 24998 / 10000 gives 2,
    // so it is one ten-thousandth. It applies to positive quotients only, whichever operand
    // carries the sign: 7 / -2 gives -4 and -7 / -2 gives 4.
    const Row rows[] = {
        {25, 10, 3},        {24999, 10000, 3}, {24998, 10000, 2}, {4999, 10000, 1}, {0, 5, 0},
        {-25, 10, -3},      {-24999, 10000, -2}, {-5, 10, -1},    {-4999, 10000, 0}, {7, -2, -4},
        {-7, -2, 4},        {2, 3, 1},         {-2, 3, -1},       {1, 3, 0},         {4998, 10000, 0},
        {49999, 20000, 3},  {-49999, 20000, -2},
        // -0.265 in hundredths: the floating product -26.4999... once gave -26.
        {-2650, 100, -27},
        // One past what a long double holds exactly.
        {9007199254740993LL * 2 + 1, 2, 9007199254740994LL},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(std::to_string(r.num) + " / " + std::to_string(r.den));
        EXPECT_EQ(RoundHalfUpRatio(r.num, r.den), r.result);
    }
    // Where the floating value is exact both agree.
    for (const char *x : {"2.5", "2.4999", "2.4998", "-2.5", "-2.4999", "0.0001", "-0.0001"}) {
        SCOPED_TRACE(x);
        // The raw count over kScale is the same number as the long double, so the two functions
        // have to agree.
        EXPECT_EQ(RoundHalfUpRatio(C(x).raw(), Currency::kScale), RoundHalfUp(C(x).toExtended()));
    }
    // A denominator near the top of 128 bits leaves no room to scale the remainder.
    EXPECT_EQ(RoundHalfUpRatio(__int128(3) << 120, __int128(1) << 121), 2);
    // The smallest qint64 is still a valid result, while 2^63 below is one more than the largest.
    EXPECT_EQ(RoundHalfUpRatio(-(__int128(1) << 63), 1), std::numeric_limits<qint64>::min());
    EXPECT_THROW(RoundHalfUpRatio(1, 0), std::domain_error);
    EXPECT_THROW(RoundHalfUpRatio(__int128(1) << 63, 1), std::range_error);
    EXPECT_THROW(RoundHalfUpRatio(__int128(1) << 100, 3), std::range_error);
}
