#include "db/sql/sqlquery.h"

#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace vask::db;

// A date or date-time travels as the text Qt's own formatting gives for the
// local wall time, whichever way it is written out.
TEST(BindableValue, DatesAndDateTimesTravelAsQtFormatsThem)
{
    const struct { int y, m, d, h, min, s, ms; } rows[] = {
        {2026, 1, 5, 10, 0, 0, 0},     {2026, 12, 31, 23, 59, 59, 999}, {2024, 2, 29, 0, 0, 0, 1},
        {1, 1, 1, 0, 0, 0, 0},         {999, 7, 4, 9, 8, 7, 60},        {9999, 12, 31, 23, 59, 59, 999},
        {1899, 12, 30, 12, 30, 45, 5}, {10000, 1, 1, 0, 0, 0, 0},       {-44, 3, 15, 12, 0, 0, 0},
    };
    for (const auto &r : rows) {
        const QDate d(r.y, r.m, r.d);
        const QDateTime dt(d, QTime(r.h, r.min, r.s, r.ms));
        SCOPED_TRACE(dt.toString(Qt::ISODateWithMs).toStdString());
        ASSERT_TRUE(dt.isValid());
        const auto sent = [](const QVariant &v) {
            const QVariant b = bindableValue(v);
            EXPECT_EQ(b.typeId(), QMetaType::QString);
            return b.toString().toStdString();
        };
        EXPECT_EQ(sent(QVariant(d)), d.toString(QStringLiteral("yyyy-MM-dd")).toStdString());
        EXPECT_EQ(sent(QVariant(dt)), dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toStdString());
        // Given in UTC it is this machine's wall time first.
        const QDateTime utc = dt.toUTC();
        EXPECT_EQ(sent(QVariant(utc)), utc.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toStdString());
    }
    EXPECT_TRUE(bindableValue(QVariant(QDateTime())).isNull());
    EXPECT_TRUE(bindableValue(QVariant(QDate())).isNull());
    EXPECT_EQ(bindableValue(QVariant(5)), QVariant(5));
}

// What a column reads as a whole number: the driver's integer types as they
// are, a null of any type 0, an exact numeric's integral text its integer.
TEST(IntegerValue, EachKindOfColumnValue)
{
    const struct
    {
        const char *what;
        QVariant value;
        qint64 expected;
    } cases[] = {
        {"int", QVariant(-2147483647 - 1), -2147483648LL},
        {"bigint", QVariant(qlonglong(9223372036854775807LL)), 9223372036854775807LL},
        {"null int", QVariant(QMetaType::fromType<int>()), 0},
        {"null bigint", QVariant(QMetaType::fromType<qlonglong>()), 0},
        {"null text", QVariant(QMetaType::fromType<QString>()), 0},
        {"invalid", QVariant(), 0},
        {"unsigned bigint", QVariant(qulonglong(42)), 42},
        {"numeric text", QVariant(QStringLiteral("-12.00")), -12},
        {"empty text", QVariant(QStringLiteral(" ")), 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(integerValue(c.value), c.expected);
    }
}
