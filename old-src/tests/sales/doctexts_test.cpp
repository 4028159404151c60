/*
 * Pins the Polish texts of sales documents: amounts in words, document titles and abbreviations,
 * and names of transaction and goods kinds. The tests compare single calls or tables of inputs
 * with the expected strings and need no database. An amount can enter as whole grosze, as Currency
 * or inside a QVariant, and the same amount must give the same words by each way.
 */
#include "sales/doctexts.h"
#include "contractors/sellerblocks.h"

#include "core/settings/sharedvalues.h"

#include <gtest/gtest.h>

#include <limits>

namespace vask::sales {
namespace {

// The amount is split into whole units and hundredths, and the units into groups of three digits,
// each followed by its scale word. 100100199 gives 1001001 and 99, read as 1 mln, 1 tys. and 1. A
// group of zeros is left out together with its scale word: 100000000100 goes from mld straight to
// the units.
TEST(DocTexts, AmountInWords)
{
    struct Row
    {
        qint64 grosze;
        const char *code;
        const char *words;
    };
    // The code decides the unit words: EUR gives EUR and c, while an empty code drops both the
    // unit and the hundredths but keeps the trailing space, so 45 becomes "zero ". A negative
    // amount puts "minus" in front. The lowest 64-bit value is the hard case there, because its
    // absolute value, 9223372036854775808, does not fit in qint64.
    const Row rows[] = {
        {0, "PLN", "zero zł zero gr"},
        {5, "PLN", "zero zł pięć gr"},
        {11, "PLN", "zero zł jedenaście gr"},
        {100, "PLN", "jeden zł zero gr"},
        {12345, "PLN", "sto dwadzieścia trzy zł czterdzieści pięć gr"},
        {100000, "PLN", "jeden tys. zł zero gr"},
        {1000000, "PLN", "dziesięć tys. zł zero gr"},
        {100000000, "PLN", "jeden mln zł zero gr"},
        {100100199, "PLN", "jeden mln jeden tys. jeden zł dziewięćdziesiąt dziewięć gr"},
        {2147483647, "PLN", "dwadzieścia jeden mln czterysta siedemdziesiąt cztery tys. osiemset trzydzieści sześć zł "
                            "czterdzieści siedem gr"},
        {91317, "PLN", "dziewięćset trzynaście zł siedemnaście gr"},
        {12345, "USD", "sto dwadzieścia trzy zł czterdzieści pięć gr"},
        {12345, "EUR", "sto dwadzieścia trzy EUR czterdzieści pięć c"},
        {12300, "EUR", "sto dwadzieścia trzy EUR zero c"},
        {12345, "", "sto dwadzieścia trzy "},
        {45, "", "zero "},
        {-12345, "PLN", "minus sto dwadzieścia trzy zł czterdzieści pięć gr"},
        {-2147483647 - 1, "", "minus dwadzieścia jeden mln czterysta siedemdziesiąt cztery tys. osiemset trzydzieści "
                              "sześć "},
        // Past 32 bits: the words stay those of the amount, and "mld" is reached.
        {2147483648LL, "PLN", "dwadzieścia jeden mln czterysta siedemdziesiąt cztery tys. osiemset trzydzieści sześć zł "
                              "czterdzieści osiem gr"},
        {4294967296LL, "PLN", "czterdzieści dwa mln dziewięćset czterdzieści dziewięć tys. sześćset siedemdziesiąt dwa zł "
                              "dziewięćdziesiąt sześć gr"},
        {100000000000LL, "PLN", "jeden mld zł zero gr"},
        {100000000100LL, "PLN", "jeden mld jeden zł zero gr"},
        {100200000005LL, "PLN", "jeden mld dwa mln zł pięć gr"},
        {1234567890123LL, "PLN", "dwanaście mld trzysta czterdzieści pięć mln sześćset siedemdziesiąt osiem tys. "
                                 "dziewięćset jeden zł dwadzieścia trzy gr"},
        {11000000000000LL, "EUR", "sto dziesięć mld EUR zero c"},
        {99999999999999LL, "PLN", "dziewięćset dziewięćdziesiąt dziewięć mld dziewięćset dziewięćdziesiąt dziewięć mln "
                                  "dziewięćset dziewięćdziesiąt dziewięć tys. dziewięćset dziewięćdziesiąt dziewięć zł "
                                  "dziewięćdziesiąt dziewięć gr"},
        {-99999999999999LL, "", "minus dziewięćset dziewięćdziesiąt dziewięć mld dziewięćset dziewięćdziesiąt "
                                "dziewięć mln dziewięćset dziewięćdziesiąt dziewięć tys. dziewięćset dziewięćdziesiąt "
                                "dziewięć "},
        {100000000000000LL, "PLN", "jeden bln zł zero gr"},
        // The ends of the 64-bit range.
        {std::numeric_limits<qint64>::max(), "PLN",
         "dziewięćdziesiąt dwa bld dwieście trzydzieści trzy bln siedemset dwadzieścia mld trzysta sześćdziesiąt osiem "
         "mln pięćset czterdzieści siedem tys. siedemset pięćdziesiąt osiem zł siedem gr"},
        {std::numeric_limits<qint64>::min(), "PLN",
         "minus dziewięćdziesiąt dwa bld dwieście trzydzieści trzy bln siedemset dwadzieścia mld trzysta "
         "sześćdziesiąt osiem mln pięćset czterdzieści siedem tys. siedemset pięćdziesiąt osiem zł osiem gr"},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.grosze);
        EXPECT_EQ(KwotaSlownie(r.grosze, QString::fromUtf8(r.code)).toStdString(), std::string(r.words));
    }
}

// A raw Currency unit is a ten-thousandth, so 12345 is 1.2345 and two digits are rounded off
// before the words are made. A tie goes to the even grosz: 12350 is 123.5 grosze and becomes 124,
// 12250 is 122.5 and becomes 122.
TEST(DocTexts, AmountInWordsFromMoneyRoundsHalfToEvenGrosz)
{
    EXPECT_EQ(KwotaSlowniePLN(Currency::fromRaw(12345)), QStringLiteral("jeden zł dwadzieścia trzy gr")); // 1.2345
    EXPECT_EQ(KwotaSlowniePLN(Currency::fromRaw(12350)), QStringLiteral("jeden zł dwadzieścia cztery gr"));
    EXPECT_EQ(KwotaSlowniePLN(Currency::fromRaw(12250)), QStringLiteral("jeden zł dwadzieścia dwa gr"));
    // A QVariant may carry text with a decimal point: 12.5 is twelve and fifty hundredths, not
    // twelve and five.
    EXPECT_EQ(KwotaSlownieVariant(QStringLiteral("12.5"), QStringLiteral("PLN")),
              QStringLiteral("dwanaście zł pięćdziesiąt gr"));
    EXPECT_EQ(KwotaSlownieVariant(QVariant::fromValue(Currency::fromInt(3)), QStringLiteral("EUR")),
              QStringLiteral("trzy EUR zero c"));
    // Text that is not a number is treated as zero and still yields words, not an error.
    EXPECT_EQ(KwotaSlownieVariant(QStringLiteral("abc"), QStringLiteral("PLN")), QStringLiteral("zero zł zero gr"));
}

TEST(DocTexts, AmountInWordsFromMoneyPast32BitGroszeKeepsTheAmount)
{
    struct Row
    {
        const char *value;
        const char *words;
    };
    // The first rows straddle 2147483647 grosze, the largest 32-bit value, so a narrowing cast on
    // the way would change the words. The last value is the largest that Currency can hold, its
    // raw form being the 64-bit maximum; .5807 is 58.07 grosze and rounds to 58.
    const Row rows[] = {
        {"21474836.47", "dwadzieścia jeden mln czterysta siedemdziesiąt cztery tys. osiemset trzydzieści sześć zł "
                        "czterdzieści siedem gr"},
        {"21474836.48", "dwadzieścia jeden mln czterysta siedemdziesiąt cztery tys. osiemset trzydzieści sześć zł "
                        "czterdzieści osiem gr"},
        {"-21474836.49", "minus dwadzieścia jeden mln czterysta siedemdziesiąt cztery tys. osiemset trzydzieści "
                         "sześć zł czterdzieści dziewięć gr"},
        {"5000000000", "pięć mld zł zero gr"},
        {"999999999999.995", "jeden bln zł zero gr"},   // a half to the even grosz: up
        {"999999999999.985", "dziewięćset dziewięćdziesiąt dziewięć mld dziewięćset dziewięćdziesiąt dziewięć mln "
                             "dziewięćset dziewięćdziesiąt dziewięć tys. dziewięćset dziewięćdziesiąt dziewięć zł "
                             "dziewięćdziesiąt osiem gr"},   // and down
        {"922337203685477.5807", "dziewięćset dwadzieścia dwa bln trzysta trzydzieści siedem mld dwieście trzy mln "
                                 "sześćset osiemdziesiąt pięć tys. czterysta siedemdziesiąt siedem zł "
                                 "pięćdziesiąt osiem gr"},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.value);
        const auto value = Currency::fromDecimalString(QString::fromUtf8(r.value));
        // An empty optional must end the test here, because the next lines dereference it.
        ASSERT_TRUE(value.has_value());
        EXPECT_EQ(KwotaSlowniePLN(*value).toStdString(), std::string(r.words));
        // Text in a variant and a Currency in a variant have to match the direct call, so the
        // conversion must not pass through a type that loses digits.
        EXPECT_EQ(KwotaSlownieVariant(QString::fromUtf8(r.value), QStringLiteral("PLN")).toStdString(),
                  std::string(r.words));
        EXPECT_EQ(KwotaSlownieVariant(QVariant::fromValue(*value), QStringLiteral("PLN")).toStdString(),
                  std::string(r.words));
    }
}

TEST(DocTexts, KindTitlesAbbreviationsAndFallbacks)
{
    // The title of kind 1 depends on the document's date: 23:59 on the last day of 2012 still
    // gives the VAT title, midnight of 1 January 2013 the shorter one.
    const QDateTime dec2012(QDate(2012, 12, 31), QTime(23, 59));
    const QDateTime jan2013(QDate(2013, 1, 1), QTime(0, 0));
    EXPECT_EQ(TytulDokumentu(1, dec2012), QStringLiteral("FAKTURA VAT"));
    EXPECT_EQ(TytulDokumentu(1, jan2013), QStringLiteral("FAKTURA"));
    struct Row
    {
        quint16 kind;
        const char *skrot;
        const char *tytul;
    };
    // Abbreviation and title fall back separately: kinds 2 and 16 have a title but the
    // abbreviation "**", and 53 has an abbreviation without a title. The default is therefore
    // chosen per text, not per kind.
    const Row rows[] = {
        {2, "**", "FAKTURA VAT /U"},       {12, "PA", "PARAGON"},
        {17, "ZWP", "ZWROT"},              {16, "**", "DOWÓD PRZYJĘCIA - DOSTAWY Z MAGAZYNU CPN"},
        {30, "RWK", "ROZCHÓD WEWNĘTRZNY KORYGUJĄCY"},
        {45, "KRS", "KOREKTA ROZCHODÓW - PPRZYCHÓD SUROWCÓW"},
        {53, "MM-", "NIE ZDEFINIOWANY"},  {60, "PMK", "PRZESUNIĘCIE MIĘDZYKASOWE"},
        {65, "AF", "ANULOWANIE FAKTURY SPRZEDAŻY"},
        {24, "**", "NIE ZDEFINIOWANY"},   {99, "**", "NIE ZDEFINIOWANY"},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.kind);
        EXPECT_EQ(SkrotTypuDokumentu(r.kind), QString::fromUtf8(r.skrot));
        EXPECT_EQ(TytulDokumentu(r.kind, jan2013), QString::fromUtf8(r.tytul));
    }
    // An unknown kind: every routine's fallback.
    EXPECT_EQ(DokTypSymbol(99), QStringLiteral(" . "));
    EXPECT_EQ(SkrotTypuDokumentu(99), QStringLiteral("**"));
    EXPECT_EQ(TytulDokumentu(99, jan2013), QStringLiteral("NIE ZDEFINIOWANY"));
    EXPECT_EQ(DokTypNazwa(99), QString());
    // One table: the symbol, abbreviation, title and name of a kind agree.
    EXPECT_EQ(DokTypSymbol(17), QStringLiteral("ZW"));
    EXPECT_EQ(DokTypNazwa(17), QStringLiteral("Zwrot paragonu"));
}

TEST(DocTexts, TransactionAndGoodsKindNames)
{
    struct Row
    {
        const char *code;
        const char *sub;
        const char *name;
    };
    // The second code picks a variant within the first. With MN, "A" and "I" have names of their
    // own and an empty one gets the general name; with MP the unlisted "X" does the same. An
    // unknown first code comes back unchanged, which is also why "mn" gives "mn".
    const Row rows[] = {
        {"MN", "A", "MN - Korekta dostawy"},
        {"MN", "I", "MN - Inwentaryzacja -"},
        {"MN", "", "MN - Inne rozchody"},
        {"MP", "I", "MP - Inwentaryzacja +"},
        {"MP", "X", "MP - Inne przychody"},
        {"C", "PW", "C - Dostawa wewnętrzna"},
        {"CK", "", "CK - Korekta dostawy"},
        {"W", "WG", "W - Wydanie gotówkowe WZ"},
        {"WK", "", "WK - Korekta wydania kredytowego WZ"},
        {"KI", "", "KI - Wydanie towaru na talon KKI"},
        {"FFI", "", "FFI - Flota obca"},
        {"QQ", "A", "QQ"},
        {"mn", "A", "mn"}, // case-sensitive
        {"", "", ""},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.code);
        EXPECT_EQ(NazwaTypuTransakcji(QString::fromUtf8(r.code), QString::fromUtf8(r.sub)), QString::fromUtf8(r.name));
    }
    EXPECT_EQ(NazwaTypuTowaru(16), QStringLiteral("Komplet"));
    EXPECT_EQ(NazwaTypuTowaru(128), QStringLiteral("Złożony"));
    // A number outside the named kinds gives empty text, not a placeholder like the one for
    // document titles.
    EXPECT_EQ(NazwaTypuTowaru(3), QString());
    // The town is trimmed before it is wrapped, and a blank one gives nothing at all, so no label
    // is left without a town.
    EXPECT_EQ(contractors::TekstPoczty(QStringLiteral("  Kraków ")), QStringLiteral(" Poczta Kraków, "));
    EXPECT_EQ(contractors::TekstPoczty(QStringLiteral("   ")), QString());
    EXPECT_EQ(contractors::PrefiksUlicy(QStringLiteral("al. Jana")), QStringLiteral("ul. "));
}

} // namespace
} // namespace vask::sales
