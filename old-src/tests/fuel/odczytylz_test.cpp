/*
 * Runs the meter and tank readings of TdmOdczytyLicznikowZbiornikow against a test database and a
 * test forecourt server. The fixture builds the module from callbacks, and the tests set
 * totalizers, probe rows or the delivery store before they start a reading. A reading puts its
 * rows under a header, and the checks find them by that header's ID. Elapsed time is taken from
 * the clock given to the module.
 */
#include "fuel/odczytylz.h"

#include "db/sql/sqlquery.h"
#include "devices/odczytyfixture.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

namespace vask::test {

using fuel::TRezultatOdczytu;

namespace {

class StanDostawy : public fuel::IStanDostawyOdczytow
{
public:
    bool ZerowerLicznikiDozwolone() override { return zerowe; }
    bool DrukowacRaportSond() override { return drukuj; }
    // A number with no stored volume reads as 0 and adds no entry, which a bare ost[nr] would do.
    qint32 GetOstStabZB(qint32 nr) override { return ost.contains(nr) ? ost[nr] : 0; }
    void SetOstStanZB(qint32 nr, qint32 v) override { ost[nr] = v; }

    bool zerowe = false;
    bool drukuj = false;
    std::map<qint32, qint32> ost;
};

} // namespace

class OdczytyDostawTest : public OdczytyTest
{
protected:
    // The callbacks capture this, and the module gets pointers to clock, server and stan, so it
    // must not outlive the fixture. A test can still change stan, orderOk or the server's
    // totalizers after this call.
    std::unique_ptr<fuel::TdmOdczytyLicznikowZbiornikow> modulDostaw()
    {
        fuel::TOdczytyDostawEnv env;
        env.clock = &clock;
        env.forecourt = server.get();
        env.zlecOdczytSond = [this](int kod) {
            zlecenia << kod;
            return orderOk;
        };
        env.uzytkownikID = [] { return 7; };
        env.drukujRaportSond = [this] { ++wydruki; };
        auto m = std::make_unique<fuel::TdmOdczytyLicznikowZbiornikow>(db(), env);
        m->SetStanDostawy(&stan);
        return m;
    }
    // One "dispenser.hose=licznik/licznikewid " group per row. The order by keeps the string
    // comparable, as SQL promises no row order without it.
    std::string meterRows(qint32 naglowek)
    {
        db::SqlQuery q(db(), QStringLiteral("select dystrybutorid, wazid, licznik, licznikewid, paliwoid, cenajedn, "
                                            "dystrnruzytk from odczytyliczniki where odczytid = :o "
                                            "order by dystrybutorid, wazid"));
        q.bind(QStringLiteral(":o"), naglowek);
        q.run();
        std::string s;
        while (q.next())
            s += QStringLiteral("%1.%2=%3/%4 ").arg(q.integer(0)).arg(q.integer(1)).arg(q.integer(2)).arg(q.integer(3)).toStdString();
        return s;
    }
    qint64 count(const QString &sql)
    {
        return db::SqlQuery::scalar(db(), sql).value_or(QVariant()).toLongLong();
    }

    StanDostawy stan;
    QList<int> zlecenia;
    int wydruki = 0;
};

// Every case leaves 8 rows, 4 hoses on each of 2 dispensers, whatever the result: a zero or two
// equal meters change the returned value, but the reading is stored. The repeated reading does not
// double the rows.
TEST_F(OdczytyDostawTest, MeterReadingResults)
{
    struct Case
    {
        const char *name;
        std::vector<qint64> disp1;
        bool storeAllowsZero;
        bool withStore;
        TRezultatOdczytu expected;
        int requests;
    };
    // One pass over the two dispensers makes 2 requests; equal meters cause a second pass, hence
    // 4, while a zero does not. Without a store the zero is not reported, just as when the store
    // allows it.
    const std::vector<Case> cases = {
        {"plain", {110000, 120000, 130000, 140000}, false, true, TRezultatOdczytu::osOK, 2},
        {"one zero", {110000, 0, 130000, 140000}, false, true, TRezultatOdczytu::osOdczytanoZeroweLiczniki, 2},
        {"one zero allowed", {110000, 0, 130000, 140000}, true, true, TRezultatOdczytu::osOK, 2},
        {"one zero, no store", {110000, 0, 130000, 140000}, false, false, TRezultatOdczytu::osOK, 2},
        {"two equal, repeated once", {110000, 110000, 130000, 140000}, false, true,
         TRezultatOdczytu::osTakieSameliczniki, 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server->liczniki[1] = c.disp1;
        server->zapytania = 0;
        stan.zerowe = c.storeAllowsZero;
        auto m = modulDostaw();
        if (!c.withStore)
            m->SetStanDostawy(nullptr);
        EXPECT_EQ(m->OdczytLicznikow(), c.expected);
        EXPECT_EQ(server->zapytania, c.requests);
        ASSERT_GT(m->NaglOdczytyLicznikowID(), 0);
        EXPECT_EQ(count(QStringLiteral("select count(*) from odczytyliczniki where odczytid = %1")
                            .arg(m->NaglOdczytyLicznikowID())),
                  8);
    }
    // The header carries the user and the clock's time; rows copy the fuel and price.
    auto m = modulDostaw();
    // The last case left hoses 1 and 2 with equal meters, which would give osTakieSameliczniki
    // instead of osOK.
    server->liczniki[1] = {110000, 120000, 130000, 140000};
    ASSERT_EQ(m->OdczytLicznikow(), TRezultatOdczytu::osOK);
    db::SqlQuery q(db(), QStringLiteral("select uzytkownikid, wykonalid from naglodczyty where id = :id"));
    q.bind(QStringLiteral(":id"), m->NaglOdczytyLicznikowID());
    q.run();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.integer(0), 7);
    EXPECT_EQ(meterRows(m->NaglOdczytyLicznikowID()),
              "1.1=110000/110000 1.2=120000/120000 1.3=130000/130000 1.4=140000/140000 "
              "2.1=210000/210000 2.2=220000/220000 2.3=230000/230000 2.4=240000/240000 ");
    ASSERT_TRUE(m->OpenLiczniki());
    EXPECT_EQ(m->oqLiczniki().front().CenaJedn, 659);
    EXPECT_EQ(m->oqLiczniki().front().PaliwoID, 501);
    EXPECT_EQ(m->oqLiczniki().front().DystrNrUzytk, 2);
    EXPECT_EQ(fuel::OpisWynikuOdczytu(TRezultatOdczytu::osTakieSameliczniki),
              QStringLiteral("Niektore liczniki sa taki same"));
}

TEST_F(OdczytyDostawTest, DispensersWithoutTotalizersGetTheirStoredOnesAndTheFetchedRowsAreKept)
{
    exec(QStringLiteral("update dispdesc set parametry = ' Total = N ' where id = 2"));
    // lista counts from 0, so entry 1 is the second dispenser, while liczniki goes by the
    // dispenser's ID.
    server->lista[1].Parametry = QStringLiteral("Total=N");
    server->liczniki[1] = {110000, 0, 130000, 140000}; // a zero is not checked here
    auto m = modulDostaw();
    const qint64 t0 = clock.monotonicMs();
    EXPECT_EQ(m->OdczytLicznikow(), TRezultatOdczytu::osOK);
    EXPECT_GE(clock.monotonicMs() - t0, 2000);
    // The server's own value for hose 2.1 would be 210000, so 201000 shows that the stored
    // totalizer was taken.
    EXPECT_EQ(meterRows(m->NaglOdczytyLicznikowID()),
              "1.1=110000/110000 1.2=0/0 1.3=130000/130000 1.4=140000/140000 "
              "2.1=201000/201000 2.2=202000/202000 2.3=203000/203000 2.4=204000/204000 ");
}

TEST_F(OdczytyDostawTest, TotalizersThatStopComingEndInAnErrorAfterFifteenSeconds)
{
    server->liczniki[2] = {210000}; // 5 of the 8 come
    auto m = modulDostaw();
    const qint64 t0 = clock.monotonicMs();
    EXPECT_EQ(m->OdczytLicznikow(), TRezultatOdczytu::osBlad);
    const qint64 ms = clock.monotonicMs() - t0;
    // 0.9 s, the answers after 3 s, then 15 s without a new one.
    EXPECT_GE(ms, 3000 + 15000);
    // 0.9 + 3 + 15 is 18.9 s, inside the window of 18 to 19 s. Waiting 15 s for each missing
    // totalizer would overshoot it.
    EXPECT_LE(ms, 3000 + 15000 + 1000);
}

TEST_F(OdczytyDostawTest, AHeaderInsertOfNoRowRaises)
{
    // A before-insert trigger that returns null makes PostgreSQL skip the row without an error, so
    // the statement succeeds and yet no header exists.
    exec(QStringLiteral("create function tst_nic() returns trigger language plpgsql as $$ begin return null; end $$;"
                        "create trigger tst_nic before insert on naglodczyty for each row execute function tst_nic();"));
    auto m = modulDostaw();
    try {
        m->OdczytZbiornikow(0);
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error &e) {
        EXPECT_STREQ(e.what(), "Cannot insert oSqlNewNaglOdczyty");
    }
    // The meter reading turns the same failed insert into a result value; the tank reading above
    // lets the exception out.
    EXPECT_EQ(m->OdczytLicznikow(), TRezultatOdczytu::osBlad);
}

TEST_F(OdczytyDostawTest, TankReadingTakesProbesDeltasAndBookStock)
{
    // The last daily report's closing reading: tank 22 was 7.00 l short.
    test::addReadingHeader(db(), {.ID = 41, .Data = test::DT("2024-03-04 22:00")});
    // 1000 - 300 = 700 hundredths of a litre, so the book stock of 300000 becomes 299300 below.
    test::addTankReading(db(), {.OdczytID = 41, .ZbiornikID = 22, .StanEwidencyjny = 1000, .StanFaktyczny = 300});
    // nagodczytydoid = 41 makes that header the report's closing reading. Emptying sondainventory
    // leaves tank 21, added next, as the only tank with a probe row.
    exec(QStringLiteral(
        "insert into naglrapd5 (id, dataod, datado, typrap, nagodczytyodid, nagodczytydoid) values "
        "(2, '2024-03-03 22:00', '2024-03-04 22:00', 1, 40, 41);"
        "delete from sondainventory;"));
    test::addProbeInventory(db(), {.SondaNr = 1, .ZbID = 21, .MagID = 11, .ProdID = 501, .Data = test::DT("2024-03-05 14:00"),
                                   .Volume = 1000000, .TCVolume = 995000, .Ullage = 50000, .Height = 150000, .Water = 10,
                                   .Temperature = 1550, .WaterVol = 20});
    stan.drukuj = true;
    auto m = modulDostaw();
    EXPECT_TRUE(m->OdczytZbiornikow(0));
    EXPECT_EQ(zlecenia, QList<int>{201});
    EXPECT_EQ(wydruki, 1);
    const qint32 n = m->NaglOdczytyZbiornikowID();
    ASSERT_GT(n, 0);
    ASSERT_TRUE(m->OpenZbiorniki());
    std::string s;
    for (const db::TRecOdczytyZbiorniki &r : m->oqZbiorniki())
        s += QStringLiteral("%1:%2/%3/%4 ").arg(r.ZbiornikID).arg(r.StanEwidencyjny).arg(r.StanFaktyczny).arg(r.StanSlupaCieczy).toStdString();
    // 21 from the probe (height by the litre table), 22 book less the shortage,
    // 23 (no probe, not in the report) its book stock.
    EXPECT_EQ(s, "21:1234567/1000000/150000 22:300000/299300/0 23:0/0/0 ");
    EXPECT_EQ(count(QStringLiteral("select volume + tcvolume + temperature from odczytyzbiornikisondy where odczytid = %1").arg(n)),
              1000000 + 995000 + 1550);
    // The volume is kept under probe number 1, not tank ID 21, and is what
    // CzyBylWzrostPozPaliwaWZB later compares with.
    EXPECT_EQ(stan.ost[1], 1000000);

    // Into an existing header; a failed order still writes the rows.
    orderOk = false;
    auto m2 = modulDostaw();
    EXPECT_FALSE(m2->OdczytZbiornikow(n));
    EXPECT_EQ(m2->NaglOdczytyZbiornikowID(), n);
    // 3 rows from the first reading and 3 from this one: a reading into an existing header adds
    // rows and replaces none.
    EXPECT_EQ(count(QStringLiteral("select count(*) from odczytyzbiorniki where odczytid = %1").arg(n)), 6);
    EXPECT_EQ(wydruki, 1);
}

TEST_F(OdczytyDostawTest, ALevelRiseIsMoreThanTwoHundredths)
{
    struct Case
    {
        qint32 volume;
        bool rise;
    };
    exec(QStringLiteral("delete from sondainventory"));
    test::addProbeInventory(db(), {.SondaNr = 1, .ZbID = 21, .Volume = 1000});
    test::addProbeInventory(db(), {.SondaNr = 2, .ZbID = 22, .Volume = 500});
    // Both probes start level with their stored volumes, and probe 2 never moves, so a rise can
    // come from probe 1 alone.
    stan.ost = {{1, 1000}, {2, 500}};
    // The order matters, because each call stores the volume it saw: 1000 to 1002 is +2 and no
    // rise, 1002 to 1005 is +3 and a rise, 1005 to 1004 is a fall.
    for (const Case c : {Case{1002, false}, Case{1005, true}, Case{1004, false}}) {
        SCOPED_TRACE(c.volume);
        exec(QStringLiteral("update sondainventory set volume = %1 where sondanr = 1").arg(c.volume));
        EXPECT_EQ(modulDostaw()->CzyBylWzrostPozPaliwaWZB(), c.rise);
        EXPECT_EQ(stan.ost[1], c.volume);
    }
    orderOk = false;
    exec(QStringLiteral("update sondainventory set volume = 9000 where sondanr = 1"));
    // 1004 to 9000 would be a rise, but after a failed order the answer is false and the stored
    // volume stays.
    EXPECT_FALSE(modulDostaw()->CzyBylWzrostPozPaliwaWZB());
    EXPECT_EQ(stan.ost[1], 1004); // not looked at
}

TEST_F(OdczytyDostawTest, FuelSoldBetweenTwoMeterReadings)
{
    auto m = modulDostaw();
    ASSERT_EQ(m->OdczytLicznikow(), TRezultatOdczytu::osOK);
    const qint32 od = m->NaglOdczytyLicznikowID();
    // Hose 1.1 moves by 100 and hose 1.4 by 50; hose 2.2, set in the next line, moves by 200. Tank
    // 21 therefore gives 100 + 200 = 300 and tank 22 gives 50.
    server->liczniki[1] = {110100, 120000, 130000, 140050};
    server->liczniki[2] = {210000, 220200, 230000, 240000};
    ASSERT_EQ(m->OdczytLicznikow(), TRezultatOdczytu::osOK);
    ASSERT_TRUE(m->RaportWydanWgLicz(od, m->NaglOdczytyLicznikowID()));
    std::string s;
    for (const fuel::TWydanoWgLicz &w : m->oqRapWydanoWgLicz())
        s += QStringLiteral("%1/%2=%3 ").arg(w.ZbiornikID).arg(w.PaliwoID).arg(w.Wydano).toStdString();
    // Hoses 1-2 feed tank 21, 3-4 tank 22; the fuel is the tank's.
    EXPECT_EQ(s, "21/501=300 22/502=50 ");
}

} // namespace vask::test
