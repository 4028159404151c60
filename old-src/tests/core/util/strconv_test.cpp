/*
 * Runs the text and number conversions, the trimming and the padding helpers against tables of
 * input and expected result. Text that cannot be converted is answered with 0 and not with an
 * error, so the tables mix accepted and refused text. StrToLong and StrToInteger share one table
 * and must agree, while StrToWord follows a looser rule. The tests share no state.
 */
#include "core/util/strconv.h"

#include <gtest/gtest.h>

using namespace vask;

namespace {
QString L(const char *s) { return QString::fromLatin1(s); }
}

TEST(StrConv, TextToNumber)
{
    // Leading blanks are skipped, but any trailing character, even a blank, refuses the whole
    // text. Eight hex digits fill the 32 bits and are read as signed, so $FFFFFFFF is -1; a ninth
    // digit gives 0.
    const struct { const char *text; qint32 value; } rows[] = {
        {"0", 0}, {"12", 12}, {"-5", -5}, {"+7", 7}, {"  42", 42}, {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1}, {"$1F", 31}, {"0x10", 16}, {"x10", 16}, {"-$10", -16},
        {"$FFFFFFFF", -1},
        // Not an integer, or outside the 32-bit range: 0.
        {"12a", 0}, {"", 0}, {" ", 0}, {"-", 0}, {"12 ", 0}, {"1.5", 0}, {"2147483648", 0},
        {"$1FFFFFFFF", 0}, {"abc", 0},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.text);
        EXPECT_EQ(StrToLong(L(r.text)), r.value);
        EXPECT_EQ(StrToInteger(L(r.text)), r.value);
    }
}

TEST(StrConv, StrToWordKeepsWhatWasReadAndTakesSixteenBits)
{
    // Reading stops at the first character that does not fit, so "12a" is 12 here and 0 in
    // StrToLong. The result keeps the low sixteen bits: 70000 - 65536 = 4464.
    const struct { const char *text; quint16 value; } rows[] = {
        {"65535", 65535}, {"65536", 0}, {"65537", 1}, {"-1", 65535}, {"12a", 12},
        {" 0x1234zz", 0x1234}, {"", 0}, {"abc", 0}, {"70000", 4464},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.text);
        EXPECT_EQ(StrToWord(L(r.text)), r.value);
    }
}

TEST(StrConv, NumberToRightAlignedText)
{
    // The width is a minimum: 12345 in a width of 3 keeps its five digits.
    EXPECT_EQ(IntToStrW(-5, 4), L("  -5"));
    EXPECT_EQ(IntToStrW(12345, 3), L("12345"));
    EXPECT_EQ(LongToStrW(-2147483647 - 1, 0), L("-2147483648"));
    EXPECT_EQ(LongToStrW(7, 1), L("7"));
    EXPECT_EQ(WordToStrW(65535, 8), L("   65535"));
    EXPECT_EQ(ByteToStrW(255, 5), L("  255"));
    EXPECT_EQ(ByteToStrW(0, 255).size(), 255);
}

TEST(StrConv, HexDigits)
{
    EXPECT_EQ(WordToHex(0), L("0000"));
    EXPECT_EQ(WordToHex(48879), L("BEEF"));
    EXPECT_EQ(WordToHex(0x0A05), L("0A05"));
    EXPECT_EQ(HexDigit(9), QLatin1Char('9'));
    EXPECT_EQ(HexDigit(10), QLatin1Char('A'));
    // Only the low four bits count: 0x1F leaves 15, which is F.
    EXPECT_EQ(HexDigit(0x1F), QLatin1Char('F'));

    // No prefix is accepted. Digits beyond eight push the upper ones out, so "100000000" gives 0
    // through lost bits, not as a refusal.
    const struct { const char *text; qint32 value; } rows[] = {
        {"ff", 255}, {"FF", 255}, {"1g", 0}, {"", 0}, {"7FFFFFFF", 2147483647},
        {"FFFFFFFF", -1}, {"100000000", 0}, {"123456789", 0x23456789}, {"$10", 0}, {"0x10", 0},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.text);
        EXPECT_EQ(HexToInt(L(r.text)), r.value);
    }
}

TEST(StrConv, TrimsAChosenCharacter)
{
    EXPECT_EQ(TrimRightSpaces(L("     ")), QString());
    EXPECT_EQ(TrimLeftSpaces(L("     ")), QString());
    EXPECT_EQ(TrimLeftSpaces(L("  a b  ")), L("a b  "));
    EXPECT_EQ(TrimRightSpaces(L("  a b  ")), L("  a b"));
    EXPECT_EQ(TrimLeftChar(L("000120"), QLatin1Char('0')), L("120"));
    EXPECT_EQ(TrimRightChar(L("1.2000"), QLatin1Char('0')), L("1.2"));
    EXPECT_EQ(TrimRightChar(L("000"), QLatin1Char('0')), QString());
    EXPECT_EQ(TrimRightChar(QString(), QLatin1Char('0')), QString());

    const QString longText = QString(290, QLatin1Char('x')) + QString(10, QLatin1Char(' '));
    EXPECT_EQ(TrimRightSpaces(longText), QString(290, QLatin1Char('x')));
}

TEST(StrConv, PadsOrCutsToExactLength)
{
    const QString text300(300, QLatin1Char('a'));
    EXPECT_EQ(PadRightChar(text300 + L("b"), 50, QLatin1Char(' ')), text300.left(50));
    EXPECT_EQ(PadLeftChar(L("123"), 6, QLatin1Char('0')), L("000123"));
    // Padding on the left cuts on the left too, keeping "23"; PadRightChar keeps the beginning,
    // "12".
    EXPECT_EQ(PadLeftChar(L("123"), 2, QLatin1Char('0')), L("23"));
    EXPECT_EQ(PadRightChar(L("123"), 2, QLatin1Char('0')), L("12"));
    EXPECT_EQ(PadRightChar(L("ab"), 5, QLatin1Char('.')), L("ab..."));
    EXPECT_EQ(PadRightChar(L("abc"), 3, QLatin1Char('.')), L("abc"));
    EXPECT_EQ(PadLeftChar(QString(), 0, QLatin1Char('.')), QString());
}
