// The vocabulary of goods items: kinds and their texts, option bits, the
// converter units, fuel quantities and the relations of item components.

#include "goods/poztowslownik.h"
#include "support/testvalues.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace vask;
using namespace vask::goods;
using vask::test::s;

// Each kind is a single bit, and both text functions look up exactly one kind. A combination such
// as 3 (1 | 2), zero, or a value past the last kind such as 256 gives an empty text rather than an
// error. The list and chooser texts differ only for 32 and 128, so the two functions can't be
// swapped.
TEST(PozTowSlownik, KindsHaveTheirTextsAndTheChooserVariants)
{
    struct Row
    {
        int kind;
        const char *list;
        const char *chooser;
    };
    const Row rows[] = {
        {1, "Paliwo", "Paliwo"},       {2, "Artykuł", "Artykuł"},
        {4, "PPN", "PPN"},             {8, "Usługa", "Usługa"},
        {16, "Komplet", "Komplet"},    {32, "Opakowanie", "Opakowanie zwrotne"},
        {64, "Surowiec", "Surowiec"},  {128, "Towar Złożony", "Towar złożony"},
        {0, "", ""},                   {3, "", ""},
        {256, "", ""},
    };
    for (const Row &r : rows) {
        // EXPECT failures don't stop the loop, so the trace is what tells which row a failure
        // belongs to.
        SCOPED_TRACE(r.kind);
        EXPECT_EQ(s(TypPozTowTekst(r.kind)), r.list);
        EXPECT_EQ(s(TypPozTowTekstWyboru(r.kind)), r.chooser);
    }
    int all = 0;
    for (int k : TypyPozTow())
        all |= k;
    EXPECT_EQ(all, TypPozTow::Wszystkie);
    // The OR above shows that no bit is lacking or extra, but it would hide a kind listed twice;
    // the count rules that out.
    EXPECT_EQ(TypyPozTow().size(), 8);
}

// Whoever writes Opcje sets or clears only its own bits; every other bit
// keeps the value read.
TEST(PozTowSlownik, TheBitHelperKeepsBitsItDoesNotOwn)
{
    const qint32 owned = OpcjePozTow::Pelnoletnosc | OpcjePozTow::Ulubione | OpcjePozTow::WymuszonyWyborReczny
                         | OpcjePozTow::UzyjGrafike | OpcjePozTow::TowarKonwertowany
                         | OpcjePozTow::DoladowanieTelefonu | OpcjePozTow::LicznikiPrzyDostawie
                         | OpcjePozTow::OpakowanieJednorazowe | OpcjePozTow::OdwrotneObciazenie;
    // These bits must stay disjoint from the owned mask, otherwise the first row could not expect
    // them to survive being cleared.
    const qint32 foreign = 32 | 128 | 512 | 1024;
    struct Row
    {
        const char *name;
        qint32 read;
        qint32 values;
        qint32 expected;
    };
    const Row rows[] = {
        {"foreign bits survive clearing everything", foreign | owned, 0, foreign},
        {"foreign bits survive setting everything", foreign, owned, foreign | owned},
        {"foreign bits in the values are not written", 0, foreign | 1, 1},
        {"one owned bit set, one cleared", foreign | 2, 1, foreign | 1},
        {"bits above 4096 survive", 8192 | 4096, 0, 8192},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        // The expected value is the read value outside the mask joined with the new values inside
        // it. For 8192 | 4096 with values 0, bit 4096 is owned and goes, while 8192 stays.
        EXPECT_EQ(UstawBityOpcji(r.read, owned, r.values), r.expected);
    }
}

// For these values the remainder test amounts to asking for bit 2048, whatever the other bits are:
// 6144 mod 4096 is 2048, so true, while 9216 mod 4096 is 1024, so false.
TEST(PozTowSlownik, DisposablePackagingIsTheRemainderOf4096AtLeast2048)
{
    const std::pair<qint32, bool> rows[] = {
        {0, false}, {2047, false}, {2048, true}, {4095, true}, {4096, false},
        {4096 + 2048, true}, {8192 + 1024, false}, {2048 | 1 | 512, true},
    };
    for (const auto &[opcje, expected] : rows) {
        SCOPED_TRACE(opcje);
        EXPECT_EQ(JestOpakowanieJednorazowe(opcje), expected);
    }
    // The coalesce makes a null option field count as 0, hence as not disposable, instead of
    // yielding a null condition.
    EXPECT_EQ(s(WarunekOpakowaniaJednorazowego(QStringLiteral("k.opcje"))), "mod(coalesce(k.opcje, 0), 4096) >= 2048");
    // The column name becomes part of the SQL text, so anything that is not a plain column
    // reference has to be refused with an exception.
    EXPECT_THROW(WarunekOpakowaniaJednorazowego(QStringLiteral("opcje) or (1=1")), std::invalid_argument);
}

TEST(PozTowSlownik, ConverterUnitsAndFuelQuantities)
{
    // The index is the unit number; 0 and 8 lie just outside the named units and give an empty
    // text.
    const char *const texts[] = {"", "Litr", "Kilogram", "Szt. w opakowaniu", "Metr", "Metr2", "Metr3", "100gr", ""};
    for (int u = 0; u <= 8; ++u)
        EXPECT_EQ(s(PrzelCenyTypJednTekst(u)), texts[u]) << u;

    // 1 234,56 l stored in hundredths; the same number of an article as stored.
    EXPECT_EQ(IloscDoPokazania(Currency::fromInt(123456), TypPozTow::Paliwo), Currency::fromRaw(12345600));
    // Raw 12345 is 1.2345, and a hundredth of it is 123.45 raw units, of which the fraction is
    // lost. Truncation and rounding to nearest both give 123 here.
    EXPECT_EQ(IloscDoPokazania(Currency::fromRaw(12345), TypPozTow::Paliwo), Currency::fromRaw(123));
    EXPECT_EQ(IloscDoPokazania(Currency::fromInt(123456), TypPozTow::Artykul), Currency::fromInt(123456));
    // The cast comes before the division, since an integer column divided by 100 would lose the
    // hundredths.
    EXPECT_EQ(s(IloscDoPokazaniaSql(QStringLiteral("p.ilosc"), QStringLiteral("t.typpoztow"))),
              "case when t.typpoztow = 1 then p.ilosc::numeric / 100 else p.ilosc::numeric end");
}

// Currency holds four decimals and the stored integer three, so the last digit is rounded away.
// Ties move away from zero on both sides: 1.2345 becomes 1235 and -1.2345 becomes -1235, where
// adding a half and flooring would give -1234.
TEST(PozTowSlownik, TheBasePriceIsKeptInThousandthsRoundedHalfAwayFromZero)
{
    const struct
    {
        const char *cena;
        qint64 obrot;
        const char *odczyt; // what the stored value reads back as
    } rows[] = {
        {"12.345", 12345, "12.3450"}, {"1.2345", 1235, "1.2350"},   {"1.2344", 1234, "1.2340"},
        {"0.0005", 1, "0.0010"},      {"-1.2345", -1235, "-1.2350"}, {"-0.0004", 0, "0.0000"},
        {"0", 0, "0.0000"},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.cena);
        // The parse result is dereferenced unchecked, so every price in the table must be a valid
        // decimal text.
        const qint64 obrot = ObrotZCenyBazowej(*Currency::fromDecimalString(QString::fromLatin1(r.cena)));
        EXPECT_EQ(obrot, r.obrot);
        EXPECT_EQ(s(CenaBazowaZObrotu(obrot).toDecimalString()), r.odczyt);
    }
}

TEST(PozTowSlownik, ComponentRelationsAreToldByTheKindsOfBothItems)
{
    using R = RelacjaDefPozTow;
    struct Row
    {
        const char *name;
        // Both are plain ints, so swapping owner and component would compile unnoticed.
        int owner, component;
        qint32 opcje;
        R expected;
    };
    // The rows fix an order of precedence. A set as owner wins even over the disposable bit (16,
    // 32, 2048), and the disposable bit wins over the recipe (128, 64, 2048). Without that bit,
    // the kinds of both items decide, and a pair with no rule gives Brak.
    const Row rows[] = {
        {"set of articles", 16, 2, 0, R::SkladnikKompletu},
        {"set with a packaging component", 16, 32, 2048, R::SkladnikKompletu},
        {"recipe raw material", 128, 64, 0, R::Receptura},
        {"article's returnable packaging", 2, 32, 0, R::OpakowanieZwrotne},
        {"PPN's returnable packaging", 4, 32, 0, R::OpakowanieZwrotne},
        {"article's disposable packaging", 2, 2, 2048, R::OpakowanieJednorazowe},
        {"service's disposable packaging", 8, 2, 2048 | 4096, R::OpakowanieJednorazowe},
        {"composite item's disposable packaging is no raw material", 128, 64, 2048, R::OpakowanieJednorazowe},
        {"composite item's returnable packaging is nothing", 128, 32, 0, R::Brak},
        {"bit 4096 alone is no packaging", 2, 2, 4096, R::Brak},
        {"fuel with a component", 1, 2, 0, R::Brak},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(Relacja(r.owner, r.component, r.opcje), r.expected);
    }
}
