/*
 * Checks the Polish texts of sales documents: amounts in words, document kinds, transaction and
 * goods kinds, and parts of an address. Most tests walk a table of inputs and expected texts, with
 * the row's key put in the failure trace. Inputs that match nothing are covered too, because the
 * fallback differs between routines: an empty string, a placeholder or the input itself.
 */
#include "sales/doctexts.h"
#include "contractors/sellerblocks.h"

#include "core/settings/sharedvalues.h"

#include <gtest/gtest.h>

namespace vask::sales {
namespace {

TEST(DocTexts, AmountInWords)
{
    struct Row
    {
        qint32 grosze;
        const char *code;
        const char *words;
    };
    // The last two digits are the grosze, the rest is split into millions, thousands and units:
    // 100100199 is 1 001 001 zł and 99 gr. A group of zero is left out, but a whole part of zero
    // is spoken. With an empty currency code the grosze are dropped and the trailing blank stays.
    // The lowest qint32 has no positive counterpart in that type, so its row guards the handling
    // of the sign; it is written as a subtraction because 2147483648 does not fit an int.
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
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.grosze);
        EXPECT_EQ(KwotaSlownie(r.grosze, QString::fromUtf8(r.code)).toStdString(), std::string(r.words));
    }
}

TEST(DocTexts, AmountInWordsFromMoneyRoundsHalfToEvenGrosz)
{
    // Raw money counts ten-thousandths: 12345 is 123.45 grosze and gives 123. The next two are
    // exact halves, 123.5 going up to 124 and 122.5 down to 122; plain half-up rounding would give
    // 123 for the last.
    EXPECT_EQ(KwotaSlowniePLN(Currency::fromRaw(12345)), QStringLiteral("jeden zł dwadzieścia trzy gr")); // 1.2345
    EXPECT_EQ(KwotaSlowniePLN(Currency::fromRaw(12350)), QStringLiteral("jeden zł dwadzieścia cztery gr"));
    EXPECT_EQ(KwotaSlowniePLN(Currency::fromRaw(12250)), QStringLiteral("jeden zł dwadzieścia dwa gr"));
    EXPECT_EQ(KwotaSlownieVariant(QStringLiteral("12.5"), QStringLiteral("PLN")),
              QStringLiteral("dwanaście zł pięćdziesiąt gr"));
    EXPECT_EQ(KwotaSlownieVariant(QVariant::fromValue(Currency::fromInt(3)), QStringLiteral("EUR")),
              QStringLiteral("trzy EUR zero c"));
    // Text that is no number reads as zero instead of raising.
    EXPECT_EQ(KwotaSlownieVariant(QStringLiteral("abc"), QStringLiteral("PLN")), QStringLiteral("zero zł zero gr"));
}

TEST(DocTexts, KindTitlesAbbreviationsAndFallbacks)
{
    // The last minute of 2012 and the first of 2013 pin the changeover of the kind 1 title from
    // both sides.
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
    // Abbreviation and title fall back separately: kind 2 has a title but no abbreviation, kind 53
    // the reverse. Kind 2 also keeps VAT in its title after the 2013 changeover.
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
    // A value without a name gives an empty string, not the value itself.
    EXPECT_EQ(NazwaTypuTowaru(3), QString());
    // The town is trimmed before it is wrapped, so blanks alone count as no town and leave no
    // stray label.
    EXPECT_EQ(contractors::TekstPoczty(QStringLiteral("  Kraków ")), QStringLiteral(" Poczta Kraków, "));
    EXPECT_EQ(contractors::TekstPoczty(QStringLiteral("   ")), QString());
    EXPECT_EQ(contractors::PrefiksUlicy(QStringLiteral("al. Jana")), QStringLiteral("ul. "));
}

} // namespace
} // namespace vask::sales
