// Timed promotional prices: due rows and priorities, prices, margins and
// markdown documents, set components, the statuses and the clean-up.

#include "discounts/promotions/promocjeceny.h"

#include "core/log/debugut.h"
#include "core/util/uzytkownikdesc.h"
#include "db/sql/dberror.h"
#include "db/storage/doknrgen.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::discounts;

namespace {

const QDateTime kNow(QDate(2026, 3, 5), QTime(10, 0));

class PromocjeCenyTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        // A fatal failure in the base set-up only leaves that function, so this check keeps the
        // rest from running against a database that may not be there.
        if (HasFatalFailure())
            return;
        m_log = std::make_unique<ScopedLogState>(&clock);
        db::ResetDokNrSettings();
        TRecUzytkownikDesc u;
        u.ID = 4;
        SetUzytkownikDesc(u);
        // Item 1 has two batches at different prices, 1000 and 900, so a test can see whether both
        // are repriced. Batch 204 is linked to a purchase row with a cost, for the margin test.
        // Set 4 lists item 1 twice, which makes three component rows out of two distinct items.
        exec(QStringLiteral(
            "insert into vat (id, aktywna, wartosc, symbol) values (11, 1, 2300, 1), (12, 1, 0, 16);"
            "insert into poztow (id, aktywny, nazwa, typpoztow, cenasprzedazy, vatid, grupaid, dzialid, marza) values "
            "(1, 1, 'Kawa', 2, 1000, 11, 5, 8, 0), (2, 1, 'ON', 1, 600, 11, 5, 9, 0), (3, 1, 'Woda', 2, 300, 12, 6, 8, 0),"
            "(4, 1, 'Zestaw', 16, 300, 11, 7, 9, 0);"
            "insert into pozdokprzych (id, poztowid, zakupnetto, iloscpoksprz, cenajed) values (103, 3, 80, 10, 0);"
            "insert into pozmag (id, poztowid, pozdokprzychid, ilosc, cenasprzedazy, jedsprzedid, datapowstania) values "
            "(201, 1, null, 2, 1000, 7, '2026-01-01'), (202, 1, null, 1, 900, 7, '2026-01-02'),"
            "(204, 3, 103, 4, 300, 8, '2026-01-01');"
            "insert into defpoztow (id, poztowid, komponentid, ilosc, cenasprz) values "
            "(1, 4, 1, 1, 1), (2, 4, 3, 1, 1), (3, 4, 1, 1, 1)"));
    }
    void TearDown() override
    {
        ClearUzytkownikDesc();
        db::ResetDokNrSettings();
        m_log.reset();
    }
    // A promotion: target kind (2 item, 3 group, 4 department), target, price kind, values, dates.
    void promocja(int id, int typPozTow, int cel, int typCena, const char *cena, const char *cenaPo, const char *od,
                  const char *doo, int status = 0, int priorytet = 0, int przecena = 0)
    {
        // QString::arg fills the lowest-numbered marker left, so the order of the calls must
        // follow %1 to %11. cena and cenapo go in without quotes, as SQL numbers, and must
        // therefore be valid numeric literals; the dates are quoted here.
        exec(QStringLiteral("insert into promocjeceny (id, typpoztow, poztowid, typcena, cena, cenapo, dataod, datado, "
                            "status, priorytet, przecena) values (%1, %2, %3, %4, %5, %6, '%7', '%8', %9, %10, %11)")
                 .arg(id).arg(typPozTow).arg(cel).arg(typCena).arg(QString::fromLatin1(cena), QString::fromLatin1(cenaPo),
                                                                    QString::fromLatin1(od), QString::fromLatin1(doo))
                 .arg(status).arg(priorytet).arg(przecena));
    }

    test::ManualClock clock{kNow};

private:
    std::unique_ptr<ScopedLogState> m_log;
};

TEST_F(PromocjeCenyTest, PriceOfAnItemRunsThenTheAfterValueAndAMarkdownEachTime)
{
    promocja(1, 2, 1, 0, "9.5", "10.5", "2026-03-01", "2026-03-10");
    TPromocjeCeny p(db(), false, &clock);
    EXPECT_TRUE(p.CzekaNaZmianeCeny());
    EXPECT_FALSE(p.CzekaNaZmianeCenyPaliw());
    EXPECT_TRUE(p.ZmienCene(1));
    EXPECT_EQ(rows("select cenasprzedazy from poztow where id = 1"), "950");
    // Both batches move to 950: 201 comes down from 1000 and 202 goes up from 900, so the change
    // isn't limited to reductions.
    EXPECT_EQ(rows("select id, cenasprzedazy from pozmag where poztowid = 1 order by id"), "201 950 | 202 950");
    EXPECT_EQ(rows("select status from promocjeceny"), "1");
    EXPECT_EQ(rows("select count(*), min(typdok) from naglprzec"), "1 3");
    EXPECT_FALSE(p.CzekaNaZmianeCeny());
    EXPECT_FALSE(p.ZmienCene(1)); // running and not ended: not due

    // The day after datado. The same call that started the promotion now ends it, going by its
    // status and dates: status 1 becomes 2 and the price comes from cenapo, 10.5 giving 1050
    // hundredths.
    clock.setNow(QDateTime(QDate(2026, 3, 11), QTime(8, 0)));
    EXPECT_TRUE(p.ZmienCene(1));
    EXPECT_EQ(rows("select cenasprzedazy from poztow where id = 1"), "1050");
    EXPECT_EQ(rows("select status from promocjeceny"), "2");
    EXPECT_EQ(rows("select count(*) from naglprzec"), "2");
}

TEST_F(PromocjeCenyTest, ALowerPriorityThanARunningOneIsNotDue)
{
    // Inserted already as running, with status 1, so its 9.5 is never written and the item still
    // stands at 1000 when the refusal is checked.
    promocja(1, 2, 1, 0, "9.5", "10", "2026-03-01", "2026-03-10", 1, 5);
    promocja(2, 2, 1, 0, "8", "10", "2026-03-02", "2026-03-09", 0, 4);
    TPromocjeCeny p(db(), false, &clock);
    EXPECT_FALSE(p.CzekaNaZmianeCeny());
    // Naming the id doesn't bypass the priority check: 4 is below the running 5, so the call
    // returns false and leaves both price and status alone.
    EXPECT_FALSE(p.ZmienCene(2));
    EXPECT_EQ(rows("select cenasprzedazy from poztow where id = 1"), "1000");
    EXPECT_EQ(rows("select id, status from promocjeceny order by id"), "1 1 | 2 0");
    // The same priority is due.
    exec(QStringLiteral("update promocjeceny set priorytet = 5 where id = 2"));
    EXPECT_TRUE(p.ZmienCene(2));
    EXPECT_EQ(rows("select cenasprzedazy from poztow where id = 1"), "800");
}

TEST_F(PromocjeCenyTest, AFuelMovesThroughItsStatusesWithoutAPriceChange)
{
    promocja(1, 2, 2, 0, "5.49", "5.99", "2026-03-01", "2026-03-10");
    TPromocjeCeny p(db(), false, &clock);
    EXPECT_TRUE(p.CzekaNaZmianeCenyPaliw());
    EXPECT_TRUE(p.ZmienCene(1));
    EXPECT_EQ(rows("select status from promocjeceny"), "1");
    clock.setNow(QDateTime(QDate(2026, 3, 11), QTime(8, 0)));
    EXPECT_TRUE(p.ZmienCene(1));
    EXPECT_EQ(rows("select status from promocjeceny"), "2");
    EXPECT_EQ(rows("select cenasprzedazy from poztow where id = 2"), "600");
    EXPECT_EQ(rows("select count(*) from naglprzec"), "0");

    // With the automatic fuel price change: 0 -> 4, and an ended running one -> 5.
    promocja(2, 2, 2, 0, "5.49", "5.99", "2026-03-11", "2026-03-20");
    promocja(3, 2, 2, 0, "5.49", "5.99", "2026-03-01", "2026-03-10", 1);
    TPromocjeCeny a(db(), true, &clock);
    // The clock already stands at 11 March, so promotion 3 has ended. Calling it first lets its
    // own step to 5 be seen before the next call takes it on to 2.
    EXPECT_TRUE(a.ZmienCene(3));
    EXPECT_EQ(rows("select status from promocjeceny where id = 3"), "5");
    // Applying the newer one finishes the older ended one of the same target.
    EXPECT_TRUE(a.ZmienCene(2));
    EXPECT_EQ(rows("select id, status from promocjeceny where id > 1 order by id"), "2 4 | 3 2");
}

TEST_F(PromocjeCenyTest, SetComponentsAddUpToThePromotedPrice)
{
    // 10 / 3 is cut to 3.33 for the first two shares and the last takes the rest, 10 - 6.66 =
    // 3.34, so the sum stays exactly 10. Raw values are ten-thousandths, which makes 33300 equal
    // 3.33.
    EXPECT_EQ(TPromocjeCeny::RozlozNaSkladniki(Currency::fromInt(10), 3),
              (std::vector<Currency>{Currency::fromRaw(33300), Currency::fromRaw(33300), Currency::fromRaw(33400)}));
    promocja(1, 2, 4, 0, "10", "3", "2026-03-01", "2026-03-10");
    TPromocjeCeny p(db(), false, &clock);
    EXPECT_TRUE(p.ZmienCene(1));
    // The split goes by component row and not by item, so item 1 gets 3.33 in row 1 and 3.34 in
    // row 3.
    EXPECT_EQ(rows("select id, cenasprz from defpoztow order by id"), "1 3.3300 | 2 3.3300 | 3 3.3400");
    EXPECT_EQ(rows("select cenasprzedazy from poztow where id = 4"), "1000");
}

TEST_F(PromocjeCenyTest, MarginGroupAndDepartment)
{
    // Group 6 holds Woda only: margin 25 % recorded, batches kept with PRZECENA 0.
    promocja(1, 3, 6, 1, "25", "0", "2026-03-01", "2026-03-10");
    TPromocjeCeny p(db(), false, &clock);
    EXPECT_TRUE(p.ZmienCene(1));
    EXPECT_EQ(rows("select marza from poztow where id = 3"), "2500");
    EXPECT_EQ(rows("select cenasprzedazy from pozmag where id = 204"), "300");
    // The markdown line still records the step from 300 to 1000, although the batch itself keeps
    // 300.
    EXPECT_EQ(rows("select pozmagid, cenaold, cenanew from pozprzec"), "204 300 1000");
    // Department 8 holds Kawa and Woda: both priced, one document per item with stock at another price.
    promocja(2, 4, 8, 0, "7", "0", "2026-03-02", "1899-12-30");
    EXPECT_TRUE(p.ZmienCene(2));
    EXPECT_EQ(rows("select id, cenasprzedazy from poztow where id in (1, 3) order by id"), "1 700 | 3 700");
    // One document is left from the margin promotion; the department adds one for Kawa, whose
    // batches stood at 1000 and 900, and one for Woda at 300, which makes three.
    EXPECT_EQ(rows("select count(*) from naglprzec"), "3");
    // No end: straight to finished.
    EXPECT_EQ(rows("select status from promocjeceny where id = 2"), "2");
    // A price kind above 1 changes no price; its status moves.
    promocja(3, 2, 1, 2, "1", "0", "2026-03-02", "2026-03-10");
    EXPECT_TRUE(p.ZmienCene(3));
    EXPECT_EQ(rows("select cenasprzedazy from poztow where id = 1"), "700");
    EXPECT_EQ(rows("select status from promocjeceny where id = 3"), "1");
}

TEST_F(PromocjeCenyTest, AFailedStatusWriteUndoesThePricesAndIsReported)
{
    promocja(1, 2, 1, 0, "9.5", "10.5", "2026-03-01", "2026-03-10");
    // The trigger refuses updates only, so promotions can still be inserted and it is the status
    // change that fails. Dollar quoting keeps the semicolon inside the body from ending the
    // statement.
    exec(QStringLiteral("create function odmowa() returns trigger language plpgsql as "
                        "$$ begin raise exception 'odmowa'; end $$;"
                        "create trigger odmowa before update on promocjeceny for each row execute function odmowa()"));
    TPromocjeCeny p(db(), false, &clock);
    EXPECT_THROW(p.ZmienCene(1), db::DbException);
    // PostgreSQL rejects queries in a failed transaction until it is rolled back, so this read
    // also shows that the call rolled back before the exception left it.
    EXPECT_EQ(rows("select cenasprzedazy from poztow where id = 1"), "1000");
    EXPECT_EQ(rows("select count(*) from naglprzec"), "0");
    EXPECT_EQ(rows("select status from promocjeceny"), "0");
}

TEST_F(PromocjeCenyTest, OlderEndedOnesFinishAndTheCleanUp)
{
    promocja(1, 2, 1, 0, "9", "10", "2026-02-01", "2026-03-01", 1);
    promocja(2, 2, 1, 0, "9.5", "10", "2026-03-01", "2026-03-10");
    promocja(3, 2, 3, 0, "1", "2", "2026-03-20", "2026-03-30");  // waiting, ends later
    promocja(4, 2, 3, 0, "1", "2", "2026-02-20", "2026-02-28");  // waiting, already ended
    promocja(5, 2, 3, 0, "1", "2", "2026-02-20", "2026-02-28", 3);
    TPromocjeCeny p(db(), false, &clock);
    EXPECT_TRUE(p.ZmienCene(2));
    // Promotions 1 and 2 share item 1 as target. Number 1 was still at status 1 after its end on 1
    // March, and applying number 2 closes it in the same call.
    EXPECT_EQ(rows("select id, status from promocjeceny where id <= 2 order by id"), "1 2 | 2 1");
    p.DelPromocje();
    EXPECT_EQ(rows("select id from promocjeceny order by id"), "2 | 4");
}

TEST_F(PromocjeCenyTest, BasePricesDue)
{
    // typcena -1 marks a base price, kept in poztow.obrot in thousandths: 12.3456 becomes 12345.6
    // and rounds to 12346.
    promocja(1, 2, 1, -1, "12.3456", "0", "2026-03-01", "2026-03-10");
    promocja(2, 2, 3, -1, "2", "0", "2026-03-06", "2026-03-10");
    TPromocjeCeny p(db(), false, &clock);
    // With false the call only reports whether something is due and the rows stay, as the count
    // below confirms. With true it also writes the prices and deletes the rows it used.
    EXPECT_TRUE(p.CzyCenyBazoweDoZmiany(false));
    EXPECT_EQ(rows("select count(*) from promocjeceny"), "2");
    EXPECT_TRUE(p.CzyCenyBazoweDoZmiany(true));
    EXPECT_EQ(rows("select id, obrot from poztow where id in (1, 3) order by id"), "1 12346 | 3 null");
    EXPECT_EQ(rows("select id from promocjeceny"), "2");
    // Promotion 2 starts on 6 March, a day after the clock, so nothing is due any more.
    EXPECT_FALSE(p.CzyCenyBazoweDoZmiany(true));
}

TEST_F(PromocjeCenyTest, HalvesOfAHundredthOrThousandthRoundAwayFromZeroOnBothSides)
{
    // In hundredths the cases are 12.5, -12.5, -12.4 and -0.51. The first two are halves and must
    // move away from zero; the third shows that a smaller negative fraction isn't pushed outward,
    // and the last rounds to -1, not to 0.
    struct Row
    {
        const char *cena;
        const char *marza;
    } const cases[] = {{"0.125", "13"}, {"-0.125", "-13"}, {"-0.124", "-12"}, {"-0.0051", "-1"}};
    int id = 0;
    for (const Row &r : cases) {
        SCOPED_TRACE(r.cena);
        promocja(++id, 2, 3, 1, r.cena, "0", "2026-03-01", "2026-03-10");
        TPromocjeCeny p(db(), false, &clock);
        EXPECT_TRUE(p.ZmienCene(id));
        EXPECT_EQ(rows("select marza from poztow where id = 3"), r.marza);
    }
    // -1234.5 thousandths is a half as well, this time on the base price path, and becomes -1235.
    promocja(++id, 2, 1, -1, "-1.2345", "0", "2026-03-01", "2026-03-10");
    TPromocjeCeny p(db(), false, &clock);
    EXPECT_TRUE(p.CzyCenyBazoweDoZmiany(true));
    EXPECT_EQ(rows("select obrot from poztow where id = 1"), "-1235");
}

} // namespace
