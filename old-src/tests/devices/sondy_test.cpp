/*
 * Checks the tank probe code from the stored data up to the order for a reading. An order puts a
 * command into the database, the simulated server takes it whenever the office waits, and the
 * probe runner hands it to a scripted driver, stores what the driver put in its lists and reports
 * through handshake values in the registry, which the order then reads. The first fixture covers
 * the database module alone, the second adds server, runner and order. Both run on a manual clock,
 * so time moves through waits and explicit advances and durations can be checked to the second.
 */
#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "db/sql/sqlquery.h"
#include "devices/forecourt/dmdispstru.h"
#include "devices/forecourt/tanks/dmsondy.h"
#include "devices/forecourt/tanks/obslugasond.h"
#include "devices/forecourt/tanks/sondyorder.h"
#include "forecourtfixture.h"
#include "probesim.h"
#include "support/dservsim/dservsim.h"

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::forecourt;

namespace {

// Registry section where the runner leaves its handshake values and the order looks for them.
const QString kHs = QStringLiteral("Server_Dystrybutorow");

// Tanks "AB-03" (probe row connected), "X3" (no probe row in the way of the
// first), "Z-7" (probe switched off), the DSERV user's settings, a probe
// runner and the simulated server on the test's session and manual clock.
class SondyTest : public test::ForecourtTest
{
protected:
    void SetUp() override
    {
        ForecourtTest::SetUp();
        if (HasFatalFailure())
            return;
        exec(QStringLiteral("insert into rejestr (id, parentkeyid, keytype, name, datatype) "
                            "select 0, id, 'K', 'DSERV', 'N' from rejestr where name = 'USERS' and parentkeyid = 0"));
        // "AB-03" and "X3" both reduce to probe number 3, which gives the lookup two candidates;
        // "Z-7" gives 7.
        exec(QStringLiteral("insert into magazyny (id, nazwa, nr, symbol, typ) values "
                            "(11, 'ON', 'AB-03', 'Z1', 1), (12, 'PB', 'X3', 'Z2', 1), (13, 'LPG', 'Z-7', 'Z3', 1)"));
        exec(QStringLiteral("insert into zbiornik (id, magazynid, aktywny, poztowid) values (21, 11, 1, 501), "
                            "(22, 12, 1, 502), (23, 13, 1, 503)"));
        exec(QStringLiteral("insert into sonda (id, aktywny, zbiornikid, sondanr, param4) values (0, 1, 21, 3, 1), "
                            "(0, 1, 22, 3, 0), (0, 0, 23, 7, 1)"));
        dm = std::make_unique<TdmSondy>(db(), clock);
    }
    // Makes a new accessor on the same session at each call; tests write through one and read
    // through another, so the values have to travel by way of the database.
    std::unique_ptr<TRegAccess> dserv()
    {
        auto r = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        r->SetDefaultPath(QStringLiteral("\\USERS\\DSERV"), false);
        return r;
    }
    std::unique_ptr<TdmSondy> dm;
};

TEST_F(SondyTest, ProbeNumbersAreTheDigitsOfTheWarehouseNumber)
{
    qint32 poztow, zb, mag;
    bool aktywny, podlaczona;
    ASSERT_TRUE(dm->GetZbiornikInfo(3, poztow, zb, mag, aktywny, podlaczona));
    EXPECT_EQ(std::tuple(poztow, zb, mag, aktywny, podlaczona), std::tuple(501, 21, 11, true, true));
    // When two tanks share a number, the first row wins. Moving warehouse 12 to id 9 puts "X3"
    // ahead of "AB-03" with id 11, so the same question about probe 3 changes from tank 21 to 22.
    exec(QStringLiteral("update magazyny set id = 9 where id = 12"));
    exec(QStringLiteral("update zbiornik set magazynid = 9 where id = 22"));
    ASSERT_TRUE(dm->GetZbiornikInfo(3, poztow, zb, mag, aktywny, podlaczona));
    EXPECT_EQ(std::tuple(zb, aktywny), std::tuple(22, false)); // "X3": the first row, not active
    EXPECT_FALSE(dm->GetZbiornikInfo(4, poztow, zb, mag, aktywny, podlaczona));
    EXPECT_EQ(std::tuple(poztow, zb, mag, aktywny, podlaczona), std::tuple(0, 0, 0, false, false));
    EXPECT_EQ(dm->IleSondJestPodlaczonych(), 2);
}

// Tank 0 is passed in, and the stored 23 and 503 are found from probe number 7, even though that
// probe is switched off. The repeated call also returns true: a known delivery counts as handled,
// not as an error.
TEST_F(SondyTest, ADeliveryReportedTwiceIsStoredOnce)
{
    const QDateTime s(QDate(2024, 3, 5), QTime(10, 0)), e(QDate(2024, 3, 5), QTime(10, 40));
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(dm->ZapiszDostawe(7, 0, s, e, 100, 99, 0, 1500, 900000, 899000, 0, 1400, 1000, 20000));
    EXPECT_EQ(rows("select sondanr, zbid, prodid, startvolume, endheight from sondadelivery"), "7 23 503 100 20000");
}

// The second reading replaces the first, so one row remains for the tank. Tank 24 has no row in
// sonda at all and is refused, while the switched off probe of tank 23 is accepted.
TEST_F(SondyTest, AManualReadingNeedsAProbeRowAndStaysLiveForADay)
{
    ASSERT_TRUE(dm->AktualizujOdczytZSondy(23, 500000, 498000, 1250, 30, 12345));
    ASSERT_TRUE(dm->AktualizujOdczytZSondy(23, 400000, 398000, 1250, 30, 12000));
    EXPECT_EQ(rows("select sondanr, zbid, magid, prodid, zbstate, volume, tcvolume, height, watervol, temperature, "
                   "sensorwoda from sondainventory"),
              "7 23 13 503 0 400000 398000 12000 30 1250 -1");
    exec(QStringLiteral("insert into magazyny (id, nazwa, nr, symbol, typ) values (14, 'B', '8', 'Z4', 1)"));
    exec(QStringLiteral("insert into zbiornik (id, magazynid, aktywny, poztowid) values (24, 14, 1, 504)"));
    EXPECT_FALSE(dm->AktualizujOdczytZSondy(24, 1, 1, 1, 1, 1));
    EXPECT_EQ(rows("select count(*) from sondainventory where zbid = 24"), "0");

    EXPECT_TRUE(dm->SondaFizycznieJestPodlaczona(21, false));
    EXPECT_FALSE(dm->SondaFizycznieJestPodlaczona(23, false));
    // At 23 hours the manual reading still makes the tank count as connected when the flag allows
    // it, yet the tank is already on the list of outdated readings; two more hours take it past
    // the day.
    clock.advanceMs(23LL * 3600 * 1000);
    EXPECT_TRUE(dm->SondaFizycznieJestPodlaczona(23, true));
    QString lista;
    EXPECT_TRUE(dm->ListaZbiornikowBezSondNieaktualneOdczyty(lista));
    EXPECT_EQ(lista, QStringLiteral("Z-7  LPG\r\n"));
    clock.advanceMs(2LL * 3600 * 1000);
    EXPECT_FALSE(dm->SondaFizycznieJestPodlaczona(23, true));
}

// Values out of range are clamped on reading: 250 becomes 100, while 0 and -4 become 1.
TEST_F(SondyTest, TheMultiplierIsKeptWithinOneToAHundred)
{
    EXPECT_EQ(MnoznikZbiornika(3), 1); // no settings of a host
    auto host = dserv();
    SetMnoznikRegAccess(host.get());
    struct Case
    {
        int stored;
        int expected;
    } cases[] = {{0, 1}, {250, 100}, {-4, 1}, {7, 7}};
    for (const Case &c : cases) {
        host->WriteInteger(QStringLiteral("SONDY/Mnoznik"), QStringLiteral("ZbNr_3"), c.stored);
        EXPECT_EQ(MnoznikZbiornika(3), c.expected) << c.stored;
    }
    EXPECT_EQ(MnoznikZbiornika(9), 1);
    // Reading an unset tank also writes its value, so a query has a side effect in the settings.
    EXPECT_TRUE(host->ValueExists(QStringLiteral("SONDY/Mnoznik"), QStringLiteral("ZbNr_9")));
    // The accessor was lent as a bare pointer, so it is taken back before host is destroyed.
    SetMnoznikRegAccess(nullptr);
}

// The ordering end against the simulated server and the runner.
class ZlecOdczytSondTest : public SondyTest
{
protected:
    void SetUp() override
    {
        SondyTest::SetUp();
        if (HasFatalFailure())
            return;
        disp = std::make_unique<TdmDispStru>(db(), db::ConnectionParams{}, clock);
        sim = std::make_unique<test::dserv::DispenserServerSim>(db(), clock);
        runner = std::make_unique<TObslugaSond>(db(), [this] { return dserv(); }, clock);
        runner->Driver = &driver;
        runner->TypSterownika = 1;
        sim->setProbeRunner(test::ProbeRunnerOf(*runner, [this] { return clock.monotonicMs() >= serverFrom; }));
        // The server works whenever the office waits.
        clock.onWait = [this](int) { sim->step(); };
        global = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        global->SetDefaultPath(QStringLiteral("\\GLOBAL"), false);
        TSondyOrderEnv &env = SondyOrderEnv();
        // The environment is shared by the process and its callbacks capture this fixture, so the
        // old one is kept and TearDown puts it back before the fixture's objects go.
        saved = env;
        env.clock = &clock;
        env.dispStru = [this] { return disp.get(); };
        env.global = [this] { return global.get(); };
        env.dserv = [this] { return dserv(); };
        env.informacja = [this](bool on) { shown << on; };
        env.bladLog = [this](const QString &l) { errors << l; };
        ResetOstatniKodSond();
        // The runner idle after an earlier command.
        dserv()->WriteBool(kHs, QStringLiteral("SondyRunning"), false);
        // Stands for the driver's reading: command 201 fills the entry of probe 3, other codes
        // change nothing. Minute 60 is out of range and has to come out as 59.
        driver.onRun = [this](int kod) {
            if (kod != 201)
                return;
            PSInventory *inv = runner->DajInwentarz(3);
            ASSERT_NE(inv, nullptr);
            inv->Data = clock.now().date();
            inv->Czas = {clock.now().time().hour(), 60, 0};
            inv->Volume = 123400;
        };
    }
    void TearDown() override
    {
        SondyOrderEnv() = saved;
        ResetOstatniKodSond();
        SondyTest::TearDown();
    }
    // Orders and answers how long it took, in clock seconds.
    std::pair<bool, qint64> order(int kod)
    {
        const qint64 t0 = clock.monotonicMs();
        const bool ok = ZlecOdczytSond(kod, true, nullptr);
        return {ok, (clock.monotonicMs() - t0) / 1000};
    }

    test::ScriptedProbeDriver driver;
    std::unique_ptr<TdmDispStru> disp;
    std::unique_ptr<test::dserv::DispenserServerSim> sim;
    std::unique_ptr<TObslugaSond> runner;
    std::unique_ptr<TRegAccess> global;
    TSondyOrderEnv saved;
    qint64 serverFrom = 0;
    QList<bool> shown;
    QStringList errors;
};

TEST_F(ZlecOdczytSondTest, AReadingIsOrderedWaitedForAndReusedWithinTenSeconds)
{
    const auto [ok, seconds] = order(201);
    EXPECT_TRUE(ok);
    EXPECT_GE(seconds, 13);
    EXPECT_LE(seconds, 15);
    ASSERT_EQ(sim->taken.size(), 1u);
    EXPECT_EQ(std::tuple(sim->taken[0].DispID, sim->taken[0].CommandCode, sim->taken[0].Param1), std::tuple(0, 201, 1));
    EXPECT_EQ(shown, (QList<bool>{true, false}));
    // Stored by the runner: the minute 60 as 59.
    EXPECT_EQ(rows("select sondanr, zbid, volume, to_char(data, 'MI') from sondainventory"), "3 21 123400 59");
    auto hs = dserv();
    // The defaults are the opposite of what is expected, so a value that was never written fails
    // the check too.
    EXPECT_FALSE(hs->ReadBool(kHs, QStringLiteral("SondyRunning"), true));
    EXPECT_FALSE(hs->ReadBool(kHs, QStringLiteral("SondyWaitingForData"), true));

    // The reading ended 3 s before the order did.
    clock.advanceMs(6000);
    // 3 s plus these 6 make the reading 9 s old, under the ten-second limit, so no command is
    // placed. Code 202 below is ordered at once all the same, since the reuse holds for the same
    // code.
    EXPECT_EQ(order(201), std::pair(true, qint64(0)));
    EXPECT_EQ(sim->taken.size(), 1u);

    EXPECT_TRUE(order(202).first);
    ASSERT_EQ(sim->taken.size(), 2u);
    EXPECT_EQ(sim->taken[1].CommandCode, 202);
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(ZlecOdczytSondTest, SondyServerOnSkipsTheOrder)
{
    global->WriteBool(QStringLiteral("DSERV"), QStringLiteral("SondyServerON"), true);
    EXPECT_EQ(order(201), std::pair(true, qint64(0)));
    EXPECT_EQ(rows("select count(*) from dispcommand"), "0");
    EXPECT_TRUE(sim->taken.empty());
}

TEST_F(ZlecOdczytSondTest, ARunnerThatNeverEndsIsGivenUpAfterItsTimeOut)
{
    // The runner stays "running": the order waits 40 s for it to be idle,
    // places its command anyway and gives up 120 s later.
    sim->setProbeRunner({});
    dserv()->WriteBool(kHs, QStringLiteral("SondyRunning"), true);
    const auto [ok, seconds] = order(201);
    EXPECT_FALSE(ok);
    // The least is 170 s and the most 175, so both time-outs have to run out one after the other.
    EXPECT_GE(seconds, 40 + 10 + 120);
    EXPECT_LE(seconds, 40 + 10 + 120 + 5);
    EXPECT_EQ(sim->taken.size(), 1u);
}

TEST_F(ZlecOdczytSondTest, ALateRunnerLeavesThePreviousCommandsAnswerAndAMissingReadingIsStale)
{
    // The runner is idle from before, so the order goes by the earlier command's result: it needs
    // both a success and a reading young enough. 50 s passes, 70 s does not, and after a failure
    // even 5 s does not help.
    struct Case
    {
        bool previousOk;
        int secondsAgo; // -1: no reading ever made
        bool expected;
    } cases[] = {{true, 50, true}, {true, 70, false}, {false, 5, false}, {true, -1, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.secondsAgo);
        ResetOstatniKodSond();
        auto hs = dserv();
        hs->WriteBool(kHs, QStringLiteral("SondyOrderOK"), c.previousOk);
        // The order takes 13 s before it judges the reading, so the time is set 13 s later for the
        // age to come out as named: for 50 it lies 37 s back now and 50 s back then.
        if (c.secondsAgo >= 0)
            hs->WriteDateTime(kHs, QStringLiteral("OstatniOdczyt"), clock.now().addSecs(-c.secondsAgo + 13));
        else
            hs->DelValue(kHs, QStringLiteral("OstatniOdczyt"));
        // The server takes the command 11 s late, after the order's first look.
        serverFrom = clock.monotonicMs() + 14000;
        const auto [ok, seconds] = order(201);
        EXPECT_EQ(ok, c.expected);
        EXPECT_EQ(seconds, 13);
        clock.advanceMs(1000);
        sim->step();
        clock.advanceMs(75000);
    }
}

TEST_F(ZlecOdczytSondTest, TheCallersWaiterTakesEveryWait)
{
    struct Waiter : ISondyCzekacz
    {
        test::ManualClock &clock;
        test::dserv::DispenserServerSim &sim;
        int seconds = 0;
        Waiter(test::ManualClock &c, test::dserv::DispenserServerSim &s) : clock(c), sim(s) {}
        void CzekajSekunde() override
        {
            ++seconds;
            clock.advanceMs(1000);
            sim.step();
        }
    } waiter(clock, *sim);
    // With the clock's hook gone the server moves on only inside the waiter; a wait that went past
    // it would leave the command untaken.
    clock.onWait = {};
    EXPECT_TRUE(ZlecOdczytSond(202, false, &waiter));
    EXPECT_EQ(waiter.seconds, 13);
    EXPECT_TRUE(shown.isEmpty());
}

TEST_F(ZlecOdczytSondTest, RunnerOutcomes)
{
    auto hs = dserv();
    // A failing driver.
    driver.answer = false;
    // A failure still clears SondyRunning, otherwise the next order would wait for a runner that
    // is idle.
    EXPECT_FALSE(runner->WykonajKomende(201));
    EXPECT_FALSE(hs->ReadBool(kHs, QStringLiteral("SondyOrderOK"), true));
    EXPECT_FALSE(hs->ReadBool(kHs, QStringLiteral("SondyRunning"), true));
    EXPECT_FALSE(hs->ValueExists(kHs, QStringLiteral("OstatniOdczyt")));
    EXPECT_EQ(runner->StanKomendy, 0);

    // No driver.
    runner->Driver = nullptr;
    EXPECT_FALSE(runner->WykonajKomende(201));
    EXPECT_TRUE(runner->Log().contains(QStringLiteral("DRV nie zainicjowany.")));
    runner->Driver = &driver;
    driver.answer = true;

    // Disabled: no handshake value is touched.
    exec(QStringLiteral("delete from rejestr where name in ('SondyRunning', 'SondyWaitingForData', 'SondyOrderOK')"));
    runner->Wylaczona = true;
    const int runs = driver.runs;
    EXPECT_FALSE(runner->WykonajKomende(201));
    EXPECT_EQ(driver.runs, runs);
    for (const char *v : {"SondyRunning", "SondyWaitingForData", "SondyOrderOK"})
        EXPECT_FALSE(hs->ValueExists(kHs, QString::fromLatin1(v))) << v;
    runner->Wylaczona = false;

    // Kind 5 whose data never comes: ends after about 10 s, still OK.
    runner->TypSterownika = 5;
    driver.onRun = {};
    qint64 t0 = clock.monotonicMs();
    // The missing data does not fail the command: it returns true and SondyWaitingForData stays
    // set, which is how this ending differs from a stored reading.
    EXPECT_TRUE(runner->WykonajKomende(201));
    EXPECT_GE(clock.monotonicMs() - t0, 11000);
    EXPECT_LE(clock.monotonicMs() - t0, 13000);
    EXPECT_TRUE(hs->ReadBool(kHs, QStringLiteral("SondyOrderOK"), false));
    EXPECT_TRUE(hs->ReadBool(kHs, QStringLiteral("SondyWaitingForData"), false));

    // Kind 2 storing its data on its own a little later.
    runner->TypSterownika = 2;
    // Plays the driver that stores by itself: once the runner waits and has its one entry, the
    // save clears the waiting flag and ends the wait early, within 4 s instead of about 11.
    clock.onSleep = [this](int) {
        if (runner->CzekaNaDane() && runner->Inwentarz.size() == 1)
            runner->dmSondy().SaveInventoryToDB(true);
    };
    ASSERT_NE(runner->DajInwentarz(3), nullptr);
    t0 = clock.monotonicMs();
    EXPECT_TRUE(runner->WykonajKomende(201));
    EXPECT_LE(clock.monotonicMs() - t0, 4000);
    EXPECT_FALSE(hs->ReadBool(kHs, QStringLiteral("SondyWaitingForData"), true));
    EXPECT_EQ(rows("select count(*) from sondainventory where zbid = 21"), "1");
    clock.onSleep = {};

    // Deliveries: one reported twice is stored once.
    runner->TypSterownika = 1;
    driver.onRun = [this](int) {
        PSDelivery d;
        d.ZBID = 21;
        d.ZBNr = 3;
        d.startData = d.stopData = QDate(2024, 3, 5);
        d.startCzas = {8, 0, 0};
        d.stopCzas = {8, 30, 0};
        d.EndVolume = 1000000;
        runner->Dostawy = {d, d};
    };
    // Two commands with two copies each make four reports of one delivery; the table keeps a
    // single row.
    EXPECT_TRUE(runner->WykonajKomende(202));
    EXPECT_TRUE(runner->WykonajKomende(202));
    EXPECT_EQ(rows("select sondanr, zbid, prodid, endvolume from sondadelivery"), "3 21 0 1000000");
}

TEST_F(ZlecOdczytSondTest, TheSchedulerRunsQueuedCommandsFirstThenThePeriodicReading)
{
    runner->OkresMonitorowania = 300;
    TSondyScheduler s(*runner, clock);
    s.WykonajKrok();
    EXPECT_EQ(driver.runs, 0); // the first reading is due after 60 s
    s.DodajRozkazDoKolejki(202);
    s.DodajRozkazDoKolejki(0);
    s.WykonajKrok();
    EXPECT_EQ(driver.lastCode, 202);
    clock.advanceMs(60000);
    s.WykonajKrok(); // the dropped 0, then the reading that is due
    EXPECT_EQ(std::pair(driver.runs, driver.lastCode), std::pair(2, 201));
    s.WykonajKrok();
    EXPECT_EQ(driver.runs, 2); // the next one 300 s later
    clock.advanceMs(300000);
    s.WykonajKrok();
    EXPECT_EQ(driver.runs, 3);
}

TEST_F(ZlecOdczytSondTest, AFailingInventoryStoreIsRolledBackAndLogged)
{
    test::addProbeInventory(db(), {.SondaNr = 3, .ZbID = 21, .Volume = 5});
    // The limit lets the old volume 5 stand and rejects 123400; the surviving 5 shows that the
    // whole replacement was undone.
    exec(QStringLiteral("alter table sondainventory add constraint inv_small check (volume < 100000)"));
    // 123400 breaks the check: the old row stays, the runner still says it stored.
    EXPECT_TRUE(runner->WykonajKomende(201));
    EXPECT_EQ(rows("select volume from sondainventory"), "5");
    EXPECT_TRUE(runner->Log().filter(QStringLiteral(" Błąd / Exception ")).size() == 1) << runner->Log().join('|').toStdString();
    // The waiting flag falls even though nothing was stored, so it does not tell whether the store
    // worked.
    EXPECT_FALSE(dserv()->ReadBool(kHs, QStringLiteral("SondyWaitingForData"), true));
}

TEST_F(ZlecOdczytSondTest, TheSchedulerLoopWaitsTwoSecondsBetweenSteps)
{
    TSondyScheduler s(*runner, clock);
    s.DodajRozkazDoKolejki(201);
    int rounds = 0;
    const qint64 t0 = clock.monotonicMs();
    // The end condition turns true at its third call, which bounds the loop without a thread.
    s.Execute([&] { return rounds++ >= 2; });
    EXPECT_EQ(driver.runs, 1);
    // The command's own 1 s, the step's 1 s after it, then 2 s before the
    // loop looks at its end again.
    EXPECT_EQ(clock.monotonicMs() - t0, 4000);
    runner->TypSterownika = 0; // no driver kind: steps are skipped
    s.DodajRozkazDoKolejki(201);
    rounds = 0;
    s.Execute([&] { return rounds++ >= 2; });
    EXPECT_EQ(driver.runs, 1);
}

} // namespace
