/*
 * Compares lookup and formatting helpers with texts written out by hand, so spaces and separators
 * count as much as digits. The tests share no state; most walk a table under a trace that names
 * the failing row. Where Currency holds grosze, fromInt takes whole grosze and fromRaw
 * ten-thousandths of one, which is how the last test reaches rounding below a grosz.
 */
#include "core/settings/sharedvalues.h"
#include "core/settings/stationvalues.h"

#include <gtest/gtest.h>

using namespace vask;

TEST(SharedValues, DocumentKindsAndDispenserTypes)
{
    struct Row { quint16 code; const char *symbol; const char *name; };
    // A symbol does not identify a kind: RK stands for 11, 30 and 33. Code 20 has a name although
    // its symbol is the ' . ' that the nameless 24 and 0 also get.
    const QList<Row> rows = {
        {1, "FV", "Faktura VAT"}, {7, "PD", ""}, {11, "RK", "Rachunek korygujący"}, {30, "RK", "Korekta RW"},
        {33, "RK", "Raport Kasowy"}, {24, " . ", ""}, {20, " . ", "Przesunięcie licznika sumujacego"},
        {32, "FV zb", "Faktura VAT ZB."}, {65, "AF", "Anulowanie faktury"}, {0, " . ", ""},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.code);
        EXPECT_EQ(DokTypSymbol(r.code), QString::fromUtf8(r.symbol));
        EXPECT_EQ(DokTypNazwa(r.code), QString::fromUtf8(r.name));
    }
    EXPECT_EQ(DispenserTypeName(37), QStringLiteral("HOC 485 ver.2 port 2"));
    EXPECT_EQ(DispenserTypeName(15), QStringLiteral("Benc RS485 port 1"));
    EXPECT_EQ(DispenserTypeName(49), QStringLiteral("Gilbarco (konwerter) port 2"));
    EXPECT_EQ(DispenserTypeName(18), QStringLiteral("Aspo S8  port1"));
    // A code without a name yields ' Typ : ' and the number, leading space included.
    EXPECT_EQ(DispenserTypeName(99), QStringLiteral(" Typ : 99"));
    EXPECT_EQ(DispenserTypeName(10), QStringLiteral(" Typ : 10"));
}

TEST(SharedValues, VatLettersAroundTheChangeDateOfRateZ)
{
    const QDateTime change = DefaultVatZChangeDate();
    EXPECT_EQ(VatZChangeDate(), change);
    struct Row { quint16 code; QDateTime date; const char *letter; };
    // Code 64 is Z up to and including the change moment and E from one second later; an empty
    // date counts as later. Code 3 combines two rate bits and so matches no letter.
    const QList<Row> rows = {
        {1, {}, "A"}, {2, {}, "B"}, {4, {}, "C"}, {8, {}, "D"}, {16, {}, "E"}, {32, {}, "F"},
        {64, {}, "E"}, {64, change, "Z"}, {64, change.addDays(-100), "Z"}, {64, change.addSecs(1), "E"},
        {128, {}, "NP"}, {256, {}, "G"}, {3, {}, "?"},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.code);
        EXPECT_EQ(VatRateLetter(r.code, r.date), QString::fromUtf8(r.letter));
    }
    // The third argument replaces the default change date: 2018 lies after 2017, so 64 gives E.
    EXPECT_EQ(VatRateLetter(64, QDateTime(QDate(2018, 1, 1), QTime(0, 0)), QDateTime(QDate(2017, 1, 1), QTime(0, 0))),
              QStringLiteral("E"));
}

TEST(SharedValues, ProductNamesAndTextHelpers)
{
    EXPECT_EQ(ProductName(false, 2), QStringLiteral("Vask"));
    EXPECT_EQ(ProductName(true, 1), QStringLiteral("Vask POS"));
    EXPECT_EQ(ProductName(true, 2), QStringLiteral("Vask Office"));
    EXPECT_EQ(ProductName(true, 3), QStringLiteral("Vask DispServer"));
    EXPECT_EQ(ProductName(true, 5), QStringLiteral("Vask FiskSrv"));
    // A number without a product gives an empty string, with no fallback to the bare name.
    EXPECT_EQ(ProductName(true, 4), QString());

    struct Align { const char *s; quint8 len; quint8 mode; const char *expected; };
    // Mode 0 pads on the right, 1 on the left, 2 on both sides. Centring puts len/2 - size/2
    // spaces in front, each half cut to an integer: 'ab' in 5 gets 2 - 1 = 1, 'abc' in 6 gets 3 -
    // 1 = 2, though both have three to spare. Text longer than len loses its end in every mode.
    const QList<Align> aligns = {
        {"ab", 5, 0, "ab   "}, {"ab", 5, 1, "   ab"}, {"ab", 5, 2, " ab  "}, {"abc", 6, 2, "  abc "},
        {"abc", 1, 0, "a"}, {"abc", 1, 2, "a"}, {"abcdef", 3, 1, "abc"}, {"", 2, 2, "  "},
    };
    for (const Align &a : aligns) {
        SCOPED_TRACE(a.s);
        EXPECT_EQ(AlignText(QString::fromUtf8(a.s), a.len, a.mode), QString::fromUtf8(a.expected));
    }
    // The width counts the apostrophes: 1'234'567 takes 9 of 12 places, leaving 3 spaces. Width 0
    // means no padding.
    EXPECT_EQ(FormatAmountApostrophes(12, Currency::fromInt(1234567)), QStringLiteral("   1'234'567"));
    EXPECT_EQ(FormatAmountApostrophes(0, Currency::fromInt(123456)), QStringLiteral("123'456"));
    EXPECT_EQ(FormatAmountApostrophes(0, Currency::fromInt(-1234)), QStringLiteral("-1'234"));
    EXPECT_EQ(DecimalsMask(0), QStringLiteral(",0"));
    EXPECT_EQ(DecimalsMask(2), QStringLiteral(",0.00"));
    const QString nbsp(QChar(0x00A0));
    EXPECT_EQ(FormatGroszeAsZl(Currency::fromInt(123456)), QStringLiteral("1") + nbsp + QStringLiteral("234,56"));
    EXPECT_EQ(FormatGroszeAsZl(Currency::fromInt(5)), QStringLiteral("0,05"));
    EXPECT_EQ(FormatGroszeAsZl(Currency::fromInt(-150)), QStringLiteral("-1,50"));
    EXPECT_EQ(DigitsOnly(QStringLiteral("PL 123-45/6a")), QStringLiteral("123456"));
}

// Amounts in grosze as printouts show them: every magnitude, both signs, the
// rounding of a value finer than a grosz, each against the digits grouped by
// hand.
TEST(SharedValues, GroszeAsZlAtEveryMagnitude)
{
    const QString nbsp(QChar(0x00A0));
    struct Case
    {
        // Ten-thousandths of a grosz: 10000 is one grosz, 1000000 one zloty.
        qint64 raw;
        const char *text;   // '_' for the non-breaking space
    };
    // Half a grosz (5000) rounds away from zero and 4999 drops to nothing, taking the minus with
    // it. In the last row 92233720368547.758 grosze round up to end in 48.
    const Case cases[] = {
        {0, "0,00"},
        {10000, "0,01"},
        {-10000, "-0,01"},
        {4999, "0,00"},
        {5000, "0,01"},
        {-5000, "-0,01"},
        {-4999, "0,00"},
        {990000, "0,99"},
        {1000000, "1,00"},
        {99999990000, "99_999,99"},
        {999990000, "999,99"},
        {1000000000, "1_000,00"},
        {-123456789 * qint64(10000), "-1_234_567,89"},
        {123456789012 * qint64(10000), "1_234_567_890,12"},
        {100000000000000000, "100_000_000_000,00"},
        {-922337203685477580, "-922_337_203_685,48"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.raw);
        EXPECT_EQ(FormatGroszeAsZl(Currency::fromRaw(c.raw)), QString::fromUtf8(c.text).replace(QLatin1Char('_'), nbsp));
    }
    // The step of 997 shifts the last two digits by -3 modulo 100, so the run meets all hundred
    // grosz endings on both sides of zero.
    for (qint64 g = -1000007; g <= 1000007; g += 997) {
        const qint64 a = qAbs(g);
        QString whole = QString::number(a / 100);
        // Going from the right keeps the positions still to come valid after an insertion; i > 0
        // prevents a separator before the first digit.
        for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
            whole.insert(i, nbsp);
        // The sign comes from g, because the whole part of -5 grosze is 0 and would lose it.
        const QString expected = (g < 0 ? QStringLiteral("-") : QString()) + whole + QLatin1Char(',')
                                 + QString::number(a % 100).rightJustified(2, QLatin1Char('0'));
        // An assertion that stops here reports the first wrong amount instead of up to two
        // thousand.
        ASSERT_EQ(FormatGroszeAsZl(Currency::fromInt(g)), expected) << g;
    }
}
