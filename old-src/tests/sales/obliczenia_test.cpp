/*
 * Checks the money arithmetic of a sale and the reading of its texts, with expected values worked
 * out by hand. Amounts are whole hundredths held in integers, rates are hundredths of a percent,
 * and quantities are Currency values with four decimals, whose raw() counts ten-thousandths. The
 * first test is about where rounding happens, the second about which decimal separator is tried,
 * and the last two about finding a named value or list in a parameter text. No database or fixture
 * is needed, so the tests can run in any order.
 */
#include "sales/obliczenia.h"

#include "core/ui/numericeditlogic.h"
#include "support/testvalues.h"

#include <tuple>
#include <vector>

#include <gtest/gtest.h>

using vask::test::C;

namespace vask::sales {
namespace {

TEST(Obliczenia, VatPositionValueAndDiscount)
{
    // The gross amount contains the tax, so the share is rate / (10000 + rate): 12300 * 2300 /
    // 12300 = 2300. VatZNetto below divides by 10000 instead.
    EXPECT_EQ(VatZBrutto(12300, 2300), 2300);
    EXPECT_EQ(VatZBrutto(100, 2300), 19); // 18.699
    EXPECT_EQ(VatZBrutto(0, 2300), 0);
    EXPECT_EQ(VatZBrutto(10800, 800), 800);
    EXPECT_EQ(VatZNetto(10000, 2300), 2300);
    EXPECT_EQ(VatZNetto(5, 2300), 1); // 1.15
    EXPECT_EQ(VatZNetto(-5, 2300), -1);

    // A fuel quantity comes in hundredths of a litre: 1234 is 12.34 l, and 12.34 * 649 = 8008.66
    // rounds to 8009. For an article the same 1234 means 1234 pieces, hence 800866.
    EXPECT_EQ(WartoscPozycji(TypTowPaliwo, Currency::fromInt(1234), Currency::fromInt(649)), 8009); // 8008.66
    EXPECT_EQ(WartoscPozycji(TypTowArtykul, Currency::fromInt(1234), Currency::fromInt(649)), 800866);
    EXPECT_EQ(WartoscPozycji(TypTowArtykul, C("2.5"), C("3.3")), 8); // 8.25
    // A product beyond 64 bits in its intermediate still comes out exact.
    EXPECT_EQ(WartoscPozycji(TypTowArtykul, Currency::fromInt(3000000), Currency::fromInt(3000000)),
              qint64(9000000000000));

    const TRabat piec{true, 500};
    // 5 % of 10 is 0.5, rounded to 1 and then multiplied by 3. Rounding just once at the end would
    // turn 1.5 into 2.
    EXPECT_EQ(WartoscRabatu(10, piec, TypTowArtykul, Currency::fromInt(3)), 3); // the unit discount 0.5 rounds first
    // 5 % of 649 is 32.45, cut to 32 before the 10 litres are applied; unrounded it would come to
    // 324.5.
    EXPECT_EQ(WartoscRabatu(649, piec, TypTowPaliwo, Currency::fromInt(1000)), 320); // 32 gr/l x 10 l
    const TRabat kwota{false, 5};
    EXPECT_EQ(WartoscRabatu(649, kwota, TypTowPaliwo, Currency::fromInt(1234)), 62); // 61.7
    EXPECT_EQ(WartoscRabatu(649, kwota, TypTowArtykul, C("1.5")), 8);               // 7.5
}

TEST(Obliczenia, DecimalTextWithAChosenSeparator)
{
    EXPECT_EQ(StrToCurrSep(QStringLiteral("12,5"), QLatin1Char(',')).raw(), 125000);
    EXPECT_EQ(StrToCurrSep(QStringLiteral("12.5"), QLatin1Char('.')).raw(), 125000);
    EXPECT_EQ(StrToCurrSep(QStringLiteral(" -0.00005 "), QLatin1Char('.')).raw(), 0);  // a half to even
    // 1.5 ten-thousandths go to the even 2, while 0.51 in the next line is past the half and goes
    // up to 1.
    EXPECT_EQ(StrToCurrSep(QStringLiteral("0.00015"), QLatin1Char('.')).raw(), 2);
    EXPECT_EQ(StrToCurrSep(QStringLiteral("0.000051"), QLatin1Char('.')).raw(), 1);
    // Not read with the separator given: once more with the program's own.
    EXPECT_EQ(StrToCurrSep(QStringLiteral("12,5"), QLatin1Char('.')).raw(), 125000);
    // The second attempt uses the comma as well, so a text with a point has no reading left and
    // throws.
    EXPECT_THROW(StrToCurrSep(QStringLiteral("12.5"), QLatin1Char(',')), EConvertError);
    EXPECT_THROW(StrToCurrSep(QStringLiteral("1x"), QLatin1Char(',')), EConvertError);
    EXPECT_THROW(StrToCurrSep(QString(), QLatin1Char(',')), EConvertError);
    EXPECT_EQ(StrToCurrSep(QStringLiteral("3"), QLatin1Char(',')).raw(), 30000);

    EXPECT_EQ(FormatFloatSep(QStringLiteral("0.00"), QLatin1Char('.'), C("12.345")), QStringLiteral("12.35"));
    EXPECT_EQ(FormatFloatSep(QStringLiteral("0.0000"), QLatin1Char(','), C("-1.5")), QStringLiteral("-1,5000"));
    // The program's own separator is what it was.
    EXPECT_EQ(ProcessDecimalSeparator(), QLatin1Char(','));
}

TEST(Obliczenia, ParameterTexts)
{
    const QString p = QStringLiteral("PORT=COM2;Baud = 9600 #Lista=a,,b,c;X");
    EXPECT_EQ(WartoscParametru(p, QStringLiteral("port"), QStringLiteral("-")), QStringLiteral("COM2"));
    // The blank after the equals sign belongs to the value, the one before # does not. Both ; and
    // # end an entry.
    EXPECT_EQ(WartoscParametru(p, QStringLiteral("BAUD"), QStringLiteral("-")), QStringLiteral(" 9600"));
    // An entry without an equals sign yields its own text, in the case it was written in.
    EXPECT_EQ(WartoscParametru(p, QStringLiteral("x"), QStringLiteral("-")), QStringLiteral("X"));
    EXPECT_EQ(WartoscParametru(p, QStringLiteral("brak"), QStringLiteral("-")), QStringLiteral("-"));
    QStringList l;
    EXPECT_TRUE(ListaParametru(p, QStringLiteral("LISTA"), l));
    EXPECT_EQ(l, (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
    QStringList none;
    EXPECT_FALSE(ListaParametru(p, QStringLiteral("brak"), none));
}

// A dispenser's parameter text: names by substring, in any case.
TEST(Obliczenia, DispenserParameterTexts)
{
    const QString p = QStringLiteral("czyt=1,2;Total=N");
    // The name "anal" finds the entry "kanal", so a short name can hit a longer one.
    const std::vector<std::tuple<QString, QString, QString>> cases = {
        {p, QStringLiteral("czyt"), QStringLiteral("1,2")},
        {p, QStringLiteral("total"), QStringLiteral("N")},
        {p, QStringLiteral("kanal"), QStringLiteral("-")},
        {QStringLiteral("kanal=2;typ=M"), QStringLiteral("anal"), QStringLiteral("2")},
        {QStringLiteral("kanal=2;typ=M"), QStringLiteral("TYP"), QStringLiteral("M")},
    };
    for (const auto &[text, name, value] : cases)
        EXPECT_EQ(WartoscParametru(text, name, QStringLiteral("-")), value) << name.toStdString();
    QStringList l;
    // Empty elements are dropped wherever they stand, at the front as well as in the middle.
    EXPECT_TRUE(ListaParametru(QStringLiteral("czyt=,3,,4"), QStringLiteral("czyt"), l));
    EXPECT_EQ(l, (QStringList{QStringLiteral("3"), QStringLiteral("4")}));
}

} // namespace
} // namespace vask::sales
