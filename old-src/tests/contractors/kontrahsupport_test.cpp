/*
 * Runs the contractor helper against a test database: the tests write contractors, discount rules
 * and settings as plain rows and read the outcome through TKontrahSupport. SetUp plants one item
 * and one contractor with known numbers, rule() adds lines to the rabaty table, and the price and
 * discount calls are then checked for which line wins and how the result is rounded. The rules are
 * looked up at the time of the call, so a line added after the helper was built still counts. The
 * settings are reached through reg, which works on the same database.
 */
#include "contractors/kontrahsupport.h"

#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "support/builders.h"
#include "support/testdatabase.h"
#include "support/testvalues.h"

#include <gtest/gtest.h>

namespace vask::contractors {
using vask::test::C;

namespace {

// Contractor 1 of customer group 50; item 10 (base net price 4.123, VAT 23 %,
// goods group 7, an article).
class KontrahSupportTest : public vask::test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        // Values are stored as whole numbers: 2300 stands for 23.00 percent, and the 4123 of the
        // item below for a price of 4.123.
        exec(QStringLiteral("insert into vat (id, wartosc) values (23, 2300)"));
        test::addGoods(db(), {.ID = 10, .Nazwa = "olej", .VATID = 23, .TypPozTow = 2, .Obrot = 4123, .GrupaId = 7});
        test::addContractor(db(), {.ID = 1, .Nazwa = "A", .NIP = "5270103391", .GK_ID = 50});
        reg = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        // Keys are given relative to this path, so the tests and the helper meet at the same
        // settings.
        reg->SetDefaultPath(QStringLiteral("\\GLOBAL"), false);
    }
    // The pair kontrahTyp and kontrahId names the owner: 1 with a contractor's id, or 101 with a
    // customer group's id. wartosc is in hundredths, so "10" is an amount of 0.10 and "1000" is 10
    // percent.
    void rule(int kontrahId, int kontrahTyp, int typ, int pozTowId, int procentowy, const char *wartosc)
    {
        exec(QStringLiteral("insert into rabaty (kontrahid, kontrahtyp, typ, poztowid, rabatprocentowy, rabatwartosc) "
                            "values (%1, %2, %3, %4, %5, %6)")
                 .arg(kontrahId).arg(kontrahTyp).arg(typ).arg(pozTowId).arg(procentowy).arg(QString::fromLatin1(wartosc)));
    }
    std::unique_ptr<TRegAccess> reg;
};

TEST_F(KontrahSupportTest, TheNextLogoFollowsTheLargestNumericLogoOrTheSetting)
{
    // '0042' counts as 42 and is the largest number, while 'ABC' is passed over, so the next logo
    // is 43.
    exec(QStringLiteral("insert into kontrahent (id, nazwa, logo) values (2, 'B', '17'), (3, 'C', '0042'), (4, 'D', 'ABC')"));
    TKontrahSupport s(db());
    QString logo;
    s.GenerujLogo(logo);
    EXPECT_EQ(logo, QStringLiteral("43"));
    EXPECT_EQ(reg->ReadInteger(QStringLiteral("Kontrahenci"), QStringLiteral("LastLogo"), 0), 43);
    // No contractor was saved with logo 43, yet the next call gives 44: the number handed out is
    // remembered in LastLogo and not taken from the table alone.
    s.GenerujLogo(logo);
    EXPECT_EQ(logo, QStringLiteral("44"));

    // The larger of the two sources wins: 120 from the setting against 42 from the table gives
    // 121.
    reg->WriteInteger(QStringLiteral("Kontrahenci"), QStringLiteral("LastLogo"), 120);
    s.GenerujLogo(logo);
    EXPECT_EQ(logo, QStringLiteral("121"));

    // A logo in the numeric range that is no number makes the search give 0.
    reg->WriteInteger(QStringLiteral("Kontrahenci"), QStringLiteral("LastLogo"), 0);
    // '12A' spoils the search of the table, so 42 is no longer found; with the setting at 0 the
    // result is 0 + 1.
    exec(QStringLiteral("insert into kontrahent (id, nazwa, logo) values (5, 'E', '12A')"));
    s.GenerujLogo(logo);
    EXPECT_EQ(logo, QStringLiteral("1"));
}

TEST_F(KontrahSupportTest, FixedPricesAndDeviationsFromTheBaseNetPrice)
{
    struct Case
    {
        const char *name;
        int opcje;
        int procentowy;
        const char *wartosc;
        const char *price;
    } cases[] = {
        {"amount 0.10", 0, 0, "10", "4.95"},           // 4.023 x 1.23 = 4.94829
        {"amount 0.10, twice rounded", 0x100000, 0, "10", "4.94"}, // 4.02 + 0.92
        {"10 percent", 0, 1, "1000", "4.56"},          // 3.7107 x 1.23 = 4.564161
        {"negative raises", 0, 0, "-100", "6.30"},     // 5.123 x 1.23 = 6.30129
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case's rule has to go first, or two rules for the same item would compete.
        // Bit 0x100000 of opcje switches to rounding the net price and the VAT separately: 4.023
        // becomes 4.02, its VAT 0.9246 becomes 0.92, together 4.94.
        exec(QStringLiteral("delete from rabaty; update kontrahent set opcje = %1 where id = 1").arg(c.opcje));
        rule(1, 1, 106, 10, c.procentowy, c.wartosc);
        TKontrahSupport s(db());
        Currency w, base, dev;
        bool proc = false;
        ASSERT_TRUE(s.DajStalaCenaDlaPozTow(10, 1, w, base, dev, proc));
        EXPECT_EQ(w, C(c.price)) << w.toDecimalString().toStdString();
        EXPECT_EQ(base, C("4.123"));
        // The deviation comes back with its sign, divided by 100: "-100" gives -1.00, which raises
        // the net price from 4.123 to 5.123.
        EXPECT_EQ(dev, Currency::fromRatio(C(c.wartosc).raw(), 100));
        EXPECT_EQ(proc, c.procentowy == 1);
    }

    // The contractor's own fixed price beats his group's deviation.
    exec(QStringLiteral("delete from rabaty"));
    rule(50, 101, 106, 10, 0, "10");
    // Type 1 holds a finished price: 525 is returned as 5.25 with no VAT added. Base and deviation
    // are then zero and proc is set to false, although it went in as true.
    rule(1, 1, 1, 10, 0, "525");
    TKontrahSupport s(db());
    Currency w, base, dev;
    bool proc = true;
    ASSERT_TRUE(s.DajStalaCenaDlaPozTow(10, 1, w, base, dev, proc));
    EXPECT_EQ(w, C("5.25"));
    EXPECT_EQ(base, Currency());
    EXPECT_EQ(dev, Currency());
    EXPECT_FALSE(proc);
    EXPECT_FALSE(s.DajStalaCenaDlaPozTow(10, 2, w, base, dev, proc)); // no such contractor
    // Rules of types 1 and 106 do not serve the dispenser price, which looks for type 108.
    EXPECT_FALSE(s.DajOdchylenieCenDystrDlaPozTow(10, 1, C("6"), w));
}

TEST_F(KontrahSupportTest, DispenserPriceDeviations)
{
    // 5 percent off the given price: 6 x 0.95 = 5.70.
    rule(50, 101, 108, 10, 1, "500");
    TKontrahSupport s(db());
    Currency w;
    ASSERT_TRUE(s.DajOdchylenieCenDystrDlaPozTow(10, 1, C("6"), w));
    EXPECT_EQ(w, C("5.70"));
    // The contractor's own amount now comes before the group's percentage: 6.019 - 0.15 = 5.869,
    // where the group's 5 percent would have given 5.72.
    rule(1, 1, 108, 10, 0, "15");
    ASSERT_TRUE(s.DajOdchylenieCenDystrDlaPozTow(10, 1, C("6.019"), w));
    EXPECT_EQ(w, C("5.87")); // 5.869
}

TEST_F(KontrahSupportTest, DiscountRulesOfTheContractorAndOfHisGroup)
{
    TKontrahSupport s(db());
    bool proc = false;
    Currency w;
    qint32 typ = 0;
    EXPECT_FALSE(s.DajRabatDlaPozTow(10, 1, proc, w, typ));
    EXPECT_EQ(typ, 2); // the goods kind comes from the item
    EXPECT_FALSE(s.DajRabatDlaPozTow(99, 1, proc, w, typ));

    // A rule of type 3 is keyed by the goods group, here 7, not by the item.
    rule(1, 1, 3, 7, 0, "150");
    ASSERT_TRUE(s.DajRabatDlaPozTow(10, 1, proc, w, typ));
    EXPECT_EQ(w, C("1.5"));
    EXPECT_FALSE(proc);
    exec(QStringLiteral("insert into rabaty (kontrahid, kontrahtyp, typ, poztowid, rabatprocentowy) values (1, 1, 2, 10, 1)"));
    ASSERT_TRUE(s.DajRabatDlaPozTow(10, 1, proc, w, typ)); // an item rule without a value does not count
    EXPECT_EQ(w, C("1.5"));
    rule(1, 1, 2, 10, 1, "325");
    // Clears the rule without a value, so that the item has a single rule of type 2; this one then
    // beats the goods group's 1.5.
    exec(QStringLiteral("delete from rabaty where rabatwartosc is null"));
    ASSERT_TRUE(s.DajRabatDlaPozTow(10, 1, proc, w, typ));
    EXPECT_EQ(w, C("3.25"));
    EXPECT_TRUE(proc);

    // Contractor 1 has rules by now, but the query for group 50 must not pick them up.
    EXPECT_FALSE(s.DajRabatGrupaKontrahDlaPozTow(10, 50, proc, w, typ));
    // The three group rules are added from the general to the particular: type 102 by goods kind
    // 2, type 3 by goods group 7, type 2 by item 10. Each addition must take over from the one
    // before.
    rule(50, 101, 102, 2, 1, "100");
    ASSERT_TRUE(s.DajRabatGrupaKontrahDlaPozTow(10, 50, proc, w, typ));
    EXPECT_EQ(w, C("1"));
    rule(50, 101, 3, 7, 1, "200");
    ASSERT_TRUE(s.DajRabatGrupaKontrahDlaPozTow(10, 50, proc, w, typ));
    EXPECT_EQ(w, C("2"));
    rule(50, 1, 2, 10, 1, "900"); // a contractor 50's own rule is not the group's
    rule(50, 101, 2, 10, 1, "300");
    ASSERT_TRUE(s.DajRabatGrupaKontrahDlaPozTow(10, 50, proc, w, typ));
    EXPECT_EQ(w, C("3"));
}

TEST_F(KontrahSupportTest, IdentifiersNipBarcodesAndTheSharedInstance)
{
    exec(QStringLiteral("insert into kodkreskowy (tableid, recid, kodkresk) values (2, 10, '5901234123457')"));
    TKontrahSupport s(db());
    EXPECT_TRUE(s.CzyKodKreskIstnieje(QStringLiteral("5901234123457")));
    // The same code without its last digit: a match on the beginning is not enough.
    EXPECT_FALSE(s.CzyKodKreskIstnieje(QStringLiteral("590123412345")));
    QString nip = QStringLiteral("x");
    s.GetNIP(1, nip);
    EXPECT_EQ(nip, QStringLiteral("5270103391"));
    // There is no contractor 2, and the NIP left from the previous call must be cleared.
    s.GetNIP(2, nip);
    EXPECT_EQ(nip, QString());
    const qint32 a = s.GetNewID();
    EXPECT_EQ(s.GetNewID(), a + 1);
    EXPECT_TRUE(s.OstrzegajNIPKodNieunikalny);
    reg->WriteBool(QStringLiteral("Sprzedaz"), QStringLiteral("OstrzegajNIPKodNieUnikalny"), false);
    // A new helper is built because the setting has changed since s was made. The key is spelt
    // with a capital U, unlike the member.
    EXPECT_FALSE(TKontrahSupport(db()).OstrzegajNIPKodNieunikalny);

    s.quMisc().prepare(QStringLiteral("select nazwa from kontrahent where id = :id"));
    // Prepare, bind, exec and next go through separate calls of quMisc, which works because it
    // hands back the same query each time.
    s.quMisc().bind(QStringLiteral(":id"), 1);
    ASSERT_TRUE(s.quMisc().exec());
    ASSERT_TRUE(s.quMisc().next());
    EXPECT_EQ(s.quMisc().text(0), QStringLiteral("A"));

    TKontrahSupport *shared = TKontrahSupport::Init();
    EXPECT_EQ(TKontrahSupport::Init(), shared);
    TKontrahSupport::FreeShared();
    TKontrahSupport *again = TKontrahSupport::Init();
    ASSERT_NE(again, nullptr);
    delete again; // destroying it clears the reference too
    TKontrahSupport *third = TKontrahSupport::Init();
    ASSERT_NE(third, nullptr);
    // Drops the last shared instance, so that none is left over when the test's database goes
    // away.
    TKontrahSupport::FreeShared();
}

} // namespace
} // namespace vask::contractors
