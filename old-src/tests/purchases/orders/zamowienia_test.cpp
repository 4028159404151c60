/*
 * Exercises the day's demand, the order browser, the lines of an order and its cancelling on the
 * station test database. The functions that write get their pool, session, clock and number
 * generator through env, which SetUp fills; the listing functions need the session alone. Tests
 * steer the demand by moving the manual clock and by inserting daily reports, then read the
 * resulting rows back with SQL.
 */
#include "purchases/orders/zamowienia.h"

#include "core/log/debugut.h"
#include "core/util/uzytkownikdesc.h"
#include "db/session/odacdbmanager.h"
#include "db/storage/doknrgen.h"
#include "db/storage/managerstorageaccess.h"
#include "support/builders.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"
#include "support/testvalues.h"

#include <gtest/gtest.h>

using vask::test::C;

namespace vask::purchases {
namespace {

// Supplier 5 "HURT"; goods 1 with 5 on order; a manual clock on 2024-03-05.
class ZamowieniaTest : public test::StationDatabaseTest
{
protected:
    // The order matters: the manager must be attached before the pool is built on it, and the
    // clock is set before the number generator is created with it.
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        // The log takes its time from the test clock as well.
        logState = std::make_unique<ScopedLogState>(&clock);
        // These settings live outside the fixture, so they are reset before and after each test;
        // otherwise one test's numbering could reach the next.
        db::ResetDokNrSettings();
        ASSERT_TRUE(manager.Attach(db()));
        pool = std::make_unique<db::TManagerStorageAccess>(&manager);
        clock.setNow(QDate(2024, 3, 5), QTime(8, 0));
        gen = db::TDokNrGen::CreateSession(db(), &clock);
        test::addContractor(db(), {.ID = 5, .Nazwa = "Hurtownia", .NazwaSkr = "HURT", .Rodzaj = 1});
        // The 5 on order is the starting figure that later checks compare with: unchanged after a
        // demand is closed, 2 after an order for 3 is cancelled.
        test::addGoods(db(), {.ID = 1, .Nazwa = "Woda", .JednZakupuID = 1, .JednSprzedID = 1, .TypPozTow = 2,
                              .IloscZamowiona = C("5")});
        // env holds plain pointers into the fixture and owns nothing, so it may be used only until
        // TearDown releases the objects.
        env.Pool = pool.get();
        env.Sesja = db();
        env.Zegar = &clock;
        env.NrGen = gen.get();
    }
    void TearDown() override
    {
        // Release runs against the order of SetUp: the generator and the pool go before the
        // manager they depend on is done, the log state last.
        gen.reset();
        pool.reset();
        manager.Done();
        db::ResetDokNrSettings();
        logState.reset();
    }
    // Inserts a daily report of kind 1 ending at the given time. The text goes into the statement
    // as it stands, so it must be a valid timestamp.
    void raportD5(const char *koniec)
    {
        exec(QStringLiteral("insert into naglrapd5 (typrap, datado) values (1, '%1')").arg(QLatin1String(koniec)));
    }
    // One entry per order with its state and issue time to the minute, by ID, so an older demand
    // comes before a newer one.
    std::string zamowienia() { return rows("select id, stan, to_char(datawystawienia, 'YYYY-MM-DD HH24:MI') from naglzam order by id"); }

    // Declared first and so destroyed last, because the log state, the generator and env keep its
    // address.
    test::ManualClock clock;
    std::unique_ptr<ScopedLogState> logState;
    db::TOraDBManager manager;
    std::unique_ptr<db::TManagerStorageAccess> pool;
    std::unique_ptr<db::TDokNrGen> gen;
    TSrodowiskoZamowien env;
};

TEST_F(ZamowieniaTest, TheDemandContinuesUntilADailyReportEndsAfterItsIssue)
{
    // This report ended before the demand is issued at 08:00 next day, so it must not close it.
    raportD5("2024-03-04 22:00:00");
    auto pierwsze = ZapotrzebowanieDnia(env);
    ASSERT_NE(pierwsze, nullptr);
    // ID and number are kept apart from the object to be compared with what the later calls
    // return.
    const qint32 id = pierwsze->ID;
    const QString nr = pierwsze->Rec->NrDok.text();
    EXPECT_FALSE(nr.isEmpty());
    EXPECT_EQ(zamowienia(), std::to_string(id) + " 1 2024-03-05 08:00");

    // Before the next report: the same demand.
    clock.setNow(QDate(2024, 3, 5), QTime(12, 30));
    auto drugie = ZapotrzebowanieDnia(env);
    EXPECT_EQ(drugie->ID, id);
    EXPECT_EQ(drugie->Rec->NrDok.text(), nr);

    // A report ended after its issue: closed with the time of closing, a
    // new one numbered next.
    raportD5("2024-03-05 14:00:00");
    // The report ended at 14:00, later than the issue at 08:00, so the call at 15:00 has to close
    // the first demand.
    clock.setNow(QDate(2024, 3, 5), QTime(15, 0));
    auto trzecie = ZapotrzebowanieDnia(env);
    EXPECT_NE(trzecie->ID, id);
    EXPECT_NE(trzecie->Rec->NrDok.text(), nr);
    EXPECT_FALSE(trzecie->Rec->NrDok.isEmpty());
    // Closing sets state 4 and overwrites the issue time, 08:00 becoming 15:00; the new demand
    // starts in state 1 at that same time.
    EXPECT_EQ(zamowienia(), std::to_string(id) + " 4 2024-03-05 15:00 | " + std::to_string(trzecie->ID)
                                + " 1 2024-03-05 15:00");
    // A demand has no supplier and is stored with contractor 0.
    EXPECT_EQ(rows("select count(*) from naglzam where kontrahentid = 0"), "2");
    // The next of the order numbers.
    EXPECT_EQ(nr.toStdString() + " " + trzecie->Rec->NrDok.text().toStdString(), "1/0000/24 2/0000/24");
    // Both numbers come from one counter row; a second row would mean that the numbering had
    // started anew.
    EXPECT_EQ(rows("select count(*) from doknrgnr where doktyp = 23"), "1");
    // The demand had no lines, so closing it leaves the quantity on order as it was.
    EXPECT_EQ(rows("select ilosczamowiona from poztow"), "5.0000");
}

TEST_F(ZamowieniaTest, ADemandOfAnotherDayIsNotContinued)
{
    // No report is inserted here, so the change of day alone must bring a new demand.
    clock.setNow(QDate(2024, 3, 4), QTime(9, 0));
    const qint32 wczoraj = ZapotrzebowanieDnia(env)->ID;
    clock.setNow(QDate(2024, 3, 5), QTime(9, 0));
    EXPECT_NE(ZapotrzebowanieDnia(env)->ID, wczoraj);
}

TEST_F(ZamowieniaTest, TheBrowserShowsStateLettersRegionAndHidesCancelledOnRequest)
{
    // Values are stored in hundredths, 1250 being shown as 12.5000. Row 5, numbered plain "1",
    // appears in neither list.
    exec("insert into naglzam (id, kontrahentid, stan, datawystawienia, datarealizacji, wartosczam, nrdok) values"
         " (1, 5, 4, '2024-03-01 10:00', '2024-03-02', 1250, 'ZAM-1-2024'),"
         " (2, 5, 8, '2024-03-02 10:00', '2024-03-04', 300, 'ZAM-2-2024'),"
         " (3, 0, 1, '2024-03-03 10:00', null, 0, 'ZAM-3-2024'),"
         " (4, 5, 16, '2024-03-04 10:00', null, 0, 'ZAM-4-2024'),"
         " (5, 5, 1, '2024-03-05 10:00', null, 0, '1')");
    // Fields are joined by slashes, so a state without a letter or a missing realization date
    // leaves an empty place: "ZAM-3-2024//Region//0.0000" has neither.
    auto tekst = [&](bool wszystkie) {
        std::string s;
        for (const TWierszZamowienia &w : WierszeZamowien(db(), wszystkie))
            s += w.NrDok.toStdString() + "/" + w.StanTekst.toStdString() + "/" + w.Dostawca.toStdString() + "/"
                 + w.DataReal.toString(QStringLiteral("MM-dd")).toStdString() + "/" + w.Wartosc.toDecimalString().toStdString()
                 + " ";
        return s;
    };
    // Newest issue date first. State 8 shows Z, states 1 and 4 show nothing, and contractor 0
    // reads as Region instead of a supplier's short name.
    EXPECT_EQ(tekst(false), "ZAM-3-2024//Region//0.0000 ZAM-2-2024/Z/HURT/03-04/3.0000 ZAM-1-2024//HURT//12.5000 ");
    // With true the cancelled order in state 16 joins the list, under the letter A.
    EXPECT_EQ(tekst(true), "ZAM-4-2024/A/HURT//0.0000 ZAM-3-2024//Region//0.0000 ZAM-2-2024/Z/HURT/03-04/3.0000 "
                           "ZAM-1-2024//HURT//12.5000 ");
    // State 8 can no longer be cancelled, while the confirmed state 4 can.
    EXPECT_FALSE(MoznaAnulowac(8));
    EXPECT_TRUE(MoznaAnulowac(4));
}

TEST_F(ZamowieniaTest, CancellingAConfirmedOrderReleasesItsQuantitiesAndTheLinesShowTheSupplierCode)
{
    // Goods 1 has a code with two suppliers. The line must take that of the order's own supplier
    // 5; matching by goods alone would give a second line or the code INNY.
    exec("insert into miary (id, nazwaskr) values (1, 'SZT');"
         "insert into pt2dostawcy (poztowid, kontrahid, koddost) values (1, 5, 'W-1'), (1, 6, 'INNY');"
         "insert into naglzam (id, kontrahentid, stan, datawystawienia, wartosczam, nrdok) values"
         " (1, 5, 4, '2024-03-01 10:00', 600, 'ZAM-1-2024');"
         "insert into pozzam (id, zamowienieid, poztowid, lp, ilosc, cena, jedzakid) values (1, 1, 1, 1, 3, 200, 1)");
    const auto linie = PozycjeZamowienia(db(), 1);
    ASSERT_EQ(linie.size(), 1u);
    EXPECT_EQ(linie[0].KodDost, QStringLiteral("W-1"));
    EXPECT_EQ(linie[0].JedZak, QStringLiteral("SZT"));
    // The stored price of 200 hundredths comes back as 2.
    EXPECT_EQ(linie[0].Cena, C("2"));
    AnulujZamowienie(env, 1);
    EXPECT_EQ(rows("select stan from naglzam"), "16");
    // The 5 on order less the 3 of the cancelled line.
    EXPECT_EQ(rows("select ilosczamowiona from poztow"), "2.0000");
}

} // namespace
} // namespace vask::purchases
