/*
 * Checks how numbers become text under a mask and how an edit field reacts to keys. The formatting
 * tests feed decimal text, doubles and Currency values and expect a decimal comma, non-breaking
 * spaces between thousands and halves rounded away from zero. The typing test needs no window: it
 * sets text, caret and selection directly, sends characters and reads the text back.
 */
#include "core/ui/numericeditlogic.h"

#include "qtprint.h"

#include <gtest/gtest.h>

using namespace vask;

TEST(NumericText, FormatsWithMasksRoundingHalfAwayFromZero)
{
    const QString nb = QString(QChar(0x00A0));
    // A leading comma in the mask turns on grouping. Input may use a point or a comma, and a value
    // rounded to zero loses its minus. An empty 'out' marks input that must be refused.
    const struct { const char *in; QString mask; QString out; } rows[] = {
        {"1234567.891", ",0.00", "1" + nb + "234" + nb + "567,89"},
        {"1234567.895", "0.00", "1234567,90"},
        {"-2.675", "0.00", "-2,68"},
        {"-0.001", "0.00", "0,00"},
        {"999.995", ",0.00", "1" + nb + "000,00"},
        {"0,5", ",0", "1"},
        {"12", "0.000", "12,000"},
        {"", "0.00", ""},
        {"1.2.3", "0.00", ""},
        {"12a", "0.00", ""},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.in);
        const auto got = numtext::formatDecimal(QString::fromLatin1(r.in), r.mask);
        if (r.out.isEmpty())
            EXPECT_FALSE(got.has_value());
        else
            EXPECT_EQ(got.value_or("<none>"), r.out);
    }
    // '#' prints a whole number and nothing for one that rounds to zero.
    const struct { const char *in; const char *out; } hashes[] = {{"12", "12"}, {"1234", "1234"}, {"-3", "-3"},
                                                                  {"0", ""}, {"0.4", ""}, {"-0.4", ""}, {"0.5", "1"}};
    // The empty texts here are real results, a value that prints as nothing, unlike refused input,
    // which gives no value.
    for (const auto &h : hashes)
        EXPECT_EQ(numtext::formatDecimal(QString::fromLatin1(h.in), "#"), std::optional<QString>(h.out)) << h.in;
    // A '#' after the point: a decimal shown only when it is not zero.
    const struct { const char *in, *mask, *out; } optional[] = {
        {"8.5", ",0.##", "8,5"},  {"8", ",0.##", "8"},     {"1234.567", ",0.##", "1\u00A0234,57"},
        {"0", ",0.##", "0"},      {"-0.004", ",0.##", "0"}, {"23", "##.##", "23"},
        {"0.5", "##.##", ",5"},   {"0", "##.##", ""},       {"7.25", "##.##", "7,25"},
        {"8.10", "0.0#", "8,1"},  {"8", "0.0#", "8,0"},
    };
    // With '##.##' 0.5 has no digit before the comma, while '0.0#' keeps its one fixed decimal, so
    // 8 becomes 8,0.
    for (const auto &o : optional)
        EXPECT_EQ(numtext::formatDecimal(QString::fromLatin1(o.in), QString::fromLatin1(o.mask)),
                  std::optional<QString>(QString::fromUtf8(o.out)))
            << o.in << " " << o.mask;
    // The double nearest to 2.675 lies slightly below it, so rounding its exact binary value would
    // give 2,67.
    EXPECT_EQ(numtext::formatDouble(2.675, "0.00"), "2,68");
    EXPECT_EQ(numtext::formatDouble(-1e12, ",0"), "-1" + nb + "000" + nb + "000" + nb + "000" + nb + "000");
    // The display mask groups thousands, the edit mask does not.
    EXPECT_EQ(numtext::displayMask(0), ",0");
    EXPECT_EQ(numtext::editMask(3), "0.000");
}

TEST(NumericText, AQuantityShowsTwoToFourDecimals)
{
    const QString nb = QString(QChar(0x00A0));
    // Two decimals are filled with zeros; the third and fourth appear when they carry a digit.
    const struct { const char *in; QString out; } rows[] = {
        {"120", "120,00"}, {"1250.5", "1" + nb + "250,50"}, {"0.125", "0,125"}, {"3.1416", "3,1416"}, {"-2.1", "-2,10"},
    };
    for (const auto &r : rows)
        EXPECT_EQ(numtext::formatQuantity(*Currency::fromDecimalString(QString::fromLatin1(r.in))), r.out) << r.in;
}

// The printouts' masks read once give what the text formatting gives.
TEST(NumericText, AMaskReadOnceFormatsAsTheMaskReadEachTime)
{
    const char *masks[] = {",0.00", ",0.000", ",0.0000", "0.00", ",0"};
    const char *values[] = {"0", "0.0001", "-0.0001", "0.005", "-0.005", "0.0049", "2.675", "-2.675", "999.995",
                            "1234567.8951", "-1234567.8951", "100", "0.5", "-0.5", "1000000"};
    for (const char *m : masks) {
        // One mask object serves all the values, so anything left over from one call would spoil
        // the next.
        const numtext::CurrencyMask mask{QString::fromLatin1(m)};
        for (const char *v : values) {
            const Currency c = *Currency::fromDecimalString(QString::fromLatin1(v));
            EXPECT_EQ(mask.text(c), numtext::formatCurrency(c, QString::fromLatin1(m))) << m << " " << v;
        }
    }
}

TEST(NumericEditLogic, TypingWithoutWindowFollowsTheSameRules)
{
    NumericEditLogic s;
    s.text = "0,00";
    s.typeText("567,8");
    // The typed digits take the place of the leading zero, and 8 fills the first decimal, leaving
    // the second at 0.
    EXPECT_EQ(s.text, "567,80");
    s.caret = 0;
    s.selLength = int(s.text.size());
    // A minus typed over a full selection resets the amount but stays, so the 4 that follows gives
    // -4,00.
    s.type('-');
    EXPECT_EQ(s.text, "-0,00");
    s.typeText("4");
    EXPECT_EQ(s.text, "-4,00");

    NumericEditLogic whole;
    whole.decimals = 0;
    whole.text = "0";
    whole.caret = 1;
    whole.typeText("12");
    whole.type(NumericEditLogic::kBackspace);
    whole.type(NumericEditLogic::kBackspace);
    // Deleting both digits brings back the zero; the field does not become empty.
    EXPECT_EQ(whole.text, "0");
}
