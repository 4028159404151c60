#include "core/util/currency.h"

#include <gtest/gtest.h>

using vask::Currency;

TEST(Currency, ParsesDatabaseDecimalText)
{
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
    for (const char *bad : {"", "-", "1.2.3", "abc", "1e5", "922337203685477.5808"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(Currency::fromDecimalString(QString::fromLatin1(bad)).has_value());
    }
}

TEST(Currency, FormatsWithRoundingHalfAwayFromZero)
{
    EXPECT_EQ(Currency::fromRaw(123456).toDecimalString(), "12.3456");
    EXPECT_EQ(Currency::fromRaw(123450).toDecimalString(2), "12.35");
    EXPECT_EQ(Currency::fromRaw(-123450).toDecimalString(2), "-12.35");
    EXPECT_EQ(Currency::fromRaw(-40).toDecimalString(2), "0.00");
    EXPECT_EQ(Currency::fromRaw(5000).toDecimalString(0), "1");
    EXPECT_EQ(Currency::fromRaw(INT64_MIN).toDecimalString(), "-922337203685477.5808");
}
