#include "sales/dokrekord.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace vask::sales {
namespace {

// A column read as a whole number, whatever type the driver gave it: a whole
// number as it is, an exact numeric's text cut to its integer part, NULL as 0.
TEST(DokRekordInteger, EveryTypeOfColumn)
{
    struct Case
    {
        QVariant value;
        qint64 expected;
    };
    const std::vector<Case> cases = {
        {QVariant(), 0},
        {QVariant(QMetaType::fromType<int>()), 0},
        {QVariant(int(529)), 529},
        {QVariant(int(-7)), -7},
        {QVariant(uint(4000000000u)), 4000000000},
        {QVariant(qint64(3690)), 3690},
        {QVariant(qint64(-99999999999999)), -99999999999999},
        {QVariant(qint64(4294967296)), 4294967296},
        {QVariant(short(-3)), -3},
        {QVariant(QStringLiteral("12.00")), 12},
        {QVariant(QStringLiteral("12.75")), 12},
        {QVariant(QStringLiteral("-12.75")), -12},
        {QVariant(QStringLiteral("1230")), 1230},
        {QVariant(true), 1},
        {QVariant(double(7.9)), 7},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value.toString().toStdString() + " " + (c.value.isValid() ? c.value.typeName() : "invalid"));
        const TDokRekord r = TDokRekord::wiersz({QStringLiteral("Kolumna")}, {c.value});
        EXPECT_EQ(r.integer(QStringLiteral("kolumna")), c.expected);
    }
}

} // namespace
} // namespace vask::sales
