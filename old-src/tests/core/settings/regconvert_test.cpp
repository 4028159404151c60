/*
 * Checks the settings conversions against tables of inputs and expected results: values moved
 * between the type letters D, F, I, L and S, paths split into elements and joined again, and the
 * texts made from names and security levels. The functions are called without an object, so no
 * test depends on another. Table rows run in a loop under SCOPED_TRACE, which puts the failing
 * row's name, path or level into the message.
 */
#include "core/settings/dmrejestry.h"
#include "core/settings/regaccess.h"

#include <gtest/gtest.h>

using namespace vask;

namespace {

struct ConvRow
{
    const char *name;
    char stored;
    QVariant value;
    char requested;
    std::optional<QVariant> expected; // nullopt: refused
};

} // namespace

TEST(RegConvert, FollowsTheTableOfStoredAndRequestedTypes)
{
    // Thousands are grouped with U+00A0. An ordinary space in the expected text would look the
    // same in a failure message and still not match.
    const QString nbsp(QChar(0x00A0));
    // S to L expects blanks and case not to matter. Besides the four words, the first character
    // decides: "1xyz" gives 1 and "2" is refused.
    const QList<ConvRow> rows = {
        {"D to S is the date part", 'D', QDateTime(QDate(2024, 3, 5), QTime(14, 7)), 'S', QVariant(QStringLiteral("2024-03-05"))},
        {"F whole to I", 'F', 3.0, 'I', QVariant(qint64(3))},
        {"F with a fraction to I refused", 'F', 3.5, 'I', std::nullopt},
        {"F to S with grouping and five decimals", 'F', 1234.5, 'S', QVariant(QStringLiteral("1") + nbsp + QStringLiteral("234,50000"))},
        {"F below one to S has no leading zero", 'F', 0.25, 'S', QVariant(QStringLiteral(",25000"))},
        {"F million to S", 'F', -1234567.0, 'S', QVariant(QStringLiteral("-1") + nbsp + "234" + nbsp + "567,00000")},
        {"I to F", 'I', qint64(7), 'F', QVariant(7.0)},
        {"I 1 to L", 'I', qint64(1), 'L', QVariant(1)},
        {"I 2 to L refused", 'I', qint64(2), 'L', std::nullopt},
        {"I to S", 'I', qint64(-42), 'S', QVariant(QStringLiteral("-42"))},
        {"L to F", 'L', 1, 'F', QVariant(1.0)},
        {"L to I", 'L', 0, 'I', QVariant(qint64(0))},
        {"L to S", 'L', 1, 'S', QVariant(QStringLiteral("1"))},
        {"S amount with comma to F", 'S', QStringLiteral("3,5"), 'F', QVariant(3.5)},
        {"S amount with point to F refused", 'S', QStringLiteral("3.5"), 'F', std::nullopt},
        {"S garbage to F refused", 'S', QStringLiteral("abc"), 'F', std::nullopt},
        {"S digits to I", 'S', QStringLiteral(" 123 "), 'I', QVariant(qint64(123))},
        {"S empty to I is 0", 'S', QString(), 'I', QVariant(qint64(0))},
        {"S with letter to I refused", 'S', QStringLiteral("12a"), 'I', std::nullopt},
        {"S with comma to I refused", 'S', QStringLiteral("1,0"), 'I', std::nullopt},
        {"S tak to L", 'S', QStringLiteral("tak"), 'L', QVariant(1)},
        {"S mixed-case Tak to L", 'S', QStringLiteral(" TaK "), 'L', QVariant(1)},
        {"S yes to L", 'S', QStringLiteral("yes"), 'L', QVariant(1)},
        {"S nie to L", 'S', QStringLiteral("Nie"), 'L', QVariant(0)},
        {"S no to L", 'S', QStringLiteral("NO"), 'L', QVariant(0)},
        {"S starting with 1 to L", 'S', QStringLiteral("1xyz"), 'L', QVariant(1)},
        {"S starting with 0 to L", 'S', QStringLiteral("0"), 'L', QVariant(0)},
        {"S empty to L is false", 'S', QString(), 'L', QVariant(0)},
        {"S starting with 2 to L refused", 'S', QStringLiteral("2"), 'L', std::nullopt},
        {"S to D refused", 'S', QStringLiteral("2024-01-01"), 'D', std::nullopt},
        {"D to I refused", 'D', QDateTime(QDate(2024, 1, 1), QTime(0, 0)), 'I', std::nullopt},
        {"same type kept", 'S', QStringLiteral("x"), 'S', QVariant(QStringLiteral("x"))},
    };
    for (const ConvRow &r : rows) {
        SCOPED_TRACE(r.name);
        const auto got = RegConvert(QLatin1Char(r.stored), r.value, QLatin1Char(r.requested));
        // This has to be an ASSERT: the comparison below reads r.expected whenever a value came
        // back, and that optional is empty in the refused rows.
        ASSERT_EQ(got.has_value(), r.expected.has_value());
        if (got) {
            // Comparing as text checks the value but not the variant's type: a double 3.0 and a
            // qint64 3 both read "3".
            EXPECT_EQ(got->toString().toStdString(), r.expected->toString().toStdString());
        }
    }
}

// -3.5 used to pass the "fraction not positive" test and read as -4 while 3.5
// gave the default.
TEST(RegConvert, NegativeFloatWithFractionIsRefusedAsInteger)
{
    EXPECT_FALSE(RegConvert(QLatin1Char('F'), -3.5, QLatin1Char('I')).has_value());
    // The whole number beside it shows that the fraction causes the refusal, not the sign.
    EXPECT_EQ(RegConvert(QLatin1Char('F'), -3.0, QLatin1Char('I'))->toLongLong(), -3);
}

TEST(DecodePath, SplitsEveryWrittenFormIntoTheSameElements)
{
    struct Row { const char *path; QStringList expected; };
    // Either slash works, and one or two leading separators, a trailing one and blanks around
    // elements make no difference. An empty element further in ends the path: "\Global\\Sprzedaz"
    // gives just GLOBAL, and three leading backslashes give nothing.
    const QList<Row> rows = {
        {"\\Global\\Sprzedaz", {"GLOBAL", "SPRZEDAZ"}},
        {"/Global/Sprzedaz/", {"GLOBAL", "SPRZEDAZ"}},
        {"\\\\Global\\Sprzedaz", {"GLOBAL", "SPRZEDAZ"}},
        {"  Global \\ Sprzedaz  ", {"GLOBAL", "SPRZEDAZ"}},
        {"\\Global\\\\Sprzedaz", {"GLOBAL"}},
        {"\\", {}},
        {"", {}},
        {"\\\\\\Global", {}},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.path);
        EXPECT_EQ(TdmAccRejestr::DecodePath(QString::fromUtf8(r.path), true), r.expected);
    }
    // The second argument asks for upper case; with false the elements keep the case they were
    // written in.
    EXPECT_EQ(TdmAccRejestr::DecodePath(QStringLiteral("\\Global\\Sprzedaz"), false),
              (QStringList{"Global", "Sprzedaz"}));
    // Joining trims each element and puts a backslash before it, the first included.
    EXPECT_EQ(TdmAccRejestr::CodePath({" A", "b "}), QStringLiteral("\\A\\b"));
}

TEST(RegStoreTexts, NamesAndSecurityLevels)
{
    // Outer blanks are dropped, then the quote and both slashes each become x, so a name cannot be
    // taken for a path of several elements.
    EXPECT_EQ(TdmAccRejestr::CheckCorrectChars(QStringLiteral(" a'b/c\\d ")), QStringLiteral("axbxcxd"));
    struct Row { int level; const char *shortForm; const char *full; };
    // Levels match exactly: 300 lies between two known levels and gets the placeholder texts, not
    // those of level 100. The blanks in the short forms are part of the expected text.
    const QList<Row> rows = {{1000, "a", "Administrator"}, {500, "s", "Serwis"}, {100, "u", "Użytkownik"},
                             {300, " .  ", "-"}, {1001, " -  ", "Tylko do odczytu"}};
    for (const Row &r : rows) {
        SCOPED_TRACE(r.level);
        EXPECT_EQ(TdmAccRejestr::GetSecurityLevelDesc(r.level, false), QString::fromUtf8(r.shortForm));
        EXPECT_EQ(TdmAccRejestr::GetSecurityLevelDesc(r.level, true), QString::fromUtf8(r.full));
    }
    QString path, ident;
    // The split is at the last separator of either kind, here the forward slash.
    EXPECT_TRUE(TdmAccRejestr::SeparatePathIdent(QStringLiteral("\\GLOBAL\\A/x"), path, ident));
    EXPECT_EQ(path, QStringLiteral("\\GLOBAL\\A"));
    EXPECT_EQ(ident, QStringLiteral("x"));
    // With a single leading separator nothing is left to be the path, so the call reports failure.
    EXPECT_FALSE(TdmAccRejestr::SeparatePathIdent(QStringLiteral("\\x"), path, ident));
}
