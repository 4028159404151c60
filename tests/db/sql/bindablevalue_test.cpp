#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"

#include <QDateTime>
#include <QTimeZone>

#include <limits>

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

// An array of numbers travels as the literal of each value's own text: the
// integers as QString::number writes them, amounts with their four decimals
// as toDecimalString(4) does, at the types' limits too.
TEST(BindableValue, NumberArraysAreTheLiteralsOfEachValuesText)
{
    const QList<qint64> wide{0, 1, -1, 9, 10, -10, 123456789, std::numeric_limits<qint64>::max(),
                             std::numeric_limits<qint64>::min(), 1000000000000LL, -987654321012LL};
    const QList<qint32> narrow{0, 7, -7, 100, std::numeric_limits<qint32>::max(), std::numeric_limits<qint32>::min()};
    QList<vask::Currency> amounts;
    for (const qint64 raw : {qint64(0), qint64(1), qint64(-1), qint64(9), qint64(10), qint64(99), qint64(100),
                             qint64(9999), qint64(10000), qint64(-10000), qint64(-5), qint64(12345678), qint64(-12340000),
                             qint64(50000), std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::min() + 1,
                             std::numeric_limits<qint64>::min()})
        amounts << vask::Currency::fromRaw(raw);
    const auto literal = [](const auto &values, auto text) {
        QStringList parts;
        for (const auto &v : values)
            parts << text(v);
        return (QLatin1Char('{') + parts.join(QLatin1Char(',')) + QLatin1Char('}')).toStdString();
    };
    const auto number = [](auto v) { return QString::number(v); };
    const auto amount = [](vask::Currency v) { return v.toDecimalString(4); };
    // Every prefix, so that the empty array and each single value are there too.
    for (qsizetype n = 0; n <= wide.size(); ++n)
        EXPECT_EQ(arrayValue(wide.first(n)).toStdString(), literal(wide.first(n), number)) << n;
    for (qsizetype n = 0; n <= narrow.size(); ++n)
        EXPECT_EQ(arrayValue(narrow.first(n)).toStdString(), literal(narrow.first(n), number)) << n;
    for (qsizetype n = 0; n <= amounts.size(); ++n)
        EXPECT_EQ(arrayValue(amounts.first(n)).toStdString(), literal(amounts.first(n), amount)) << n;
    EXPECT_EQ(arrayValue(QList<vask::Currency>{vask::Currency::fromRaw(-12345), vask::Currency::fromRaw(7)}).toStdString(),
              "{-1.2345,0.0007}");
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
        {"int max", QVariant(std::numeric_limits<int>::max()), std::numeric_limits<int>::max()},
        {"bigint past int", QVariant(qlonglong(5000000000LL)), 5000000000LL},
        {"bigint min", QVariant(std::numeric_limits<qlonglong>::min()), std::numeric_limits<qlonglong>::min()},
        {"smallint", QVariant(short(12)), 12},
        {"unsigned int", QVariant(uint(4000000000U)), 4000000000LL},
        {"integral text", QVariant(QStringLiteral("42")), 42},
        {"negative numeric text", QVariant(QStringLiteral("-3.0")), -3},
        {"boolean", QVariant(true), 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(integerValue(c.value), c.expected);
    }
    EXPECT_THROW(integerValue(QVariant(QStringLiteral("12.5"))), vask::db::DbException);
}
