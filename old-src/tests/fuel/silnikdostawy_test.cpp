// The step engine as the automation host runs it: the simulated dispenser
// server answers totalizers, the dispensers switch modes as told, the clock
// moves by each tick's interval.
#include "fuel/rapdostawy.h"

#include "db/sql/sqlquery.h"
#include "devices/odczytyfixture.h"
#include "fuel/dostpalautoreg.h"
#include "fuel/odczytylz.h"

#include <gtest/gtest.h>

#include <functional>

namespace vask::test {

using namespace vask::fuel;
using O = TDostPalAuto_Operacja;
using S = TDostPalAuto_Status;

namespace {

// Dispensers that take the night and day steps at once.
class TrybyDystrybutorow : public FakeDispenserServer
{
public:
    using FakeDispenserServer::FakeDispenserServer;
    // Puts the dispenser in mode 0 at once; the engine's check of the modes then finds it done on
    // the next look.
    void PrzelaczNocnyWgNumeru(qint32 Nr) override { ustaw(Nr, 0, nocne); }
    void PrzelaczDziennyWgNumeru(qint32 Nr) override { ustaw(Nr, 1, dzienne); }
    int nocne = 0, dzienne = 0;
    // The order counters still rise while this is set.
    bool uparte = false; // ignore the steps

private:
    // Counts first and only then looks at uparte, so a test with stubborn dispensers can still
    // tell how many orders were sent. Each call adds one for one dispenser number: a round of
    // night orders to two dispensers raises nocne by 2.
    void ustaw(qint32 nr, qint32 tryb, int &licznik)
    {
        ++licznik;
        if (uparte)
            return;
        for (forecourt::TAppDisp &d : lista)
            if (d.UserDispID == nr)
                d.DefTrybPracy = tryb;
    }
};

// The real engine with a recorder in front. Each step is noted, then the optional hook runs, then
// the base class does the work; an exception from the hook therefore leaves the step undone, as a
// failure inside it would.
class Silnik : public TdmDostPalAutomat
{
public:
    using TdmDostPalAutomat::TdmDostPalAutomat;
    bool WykonajKrok(TDostPalAuto_Operacja k) override
    {
        // Noted before the hook, so a try that fails is in the list too.
        kroki.push_back(int(k));
        if (przedKrokiem)
            przedKrokiem(k);
        return TdmDostPalAutomat::WykonajKrok(k);
    }
    // Step numbers as they were passed in; a step that the base class swaps for another while
    // running it stays here under its first number.
    std::vector<int> kroki;
    std::function<void(TDostPalAuto_Operacja)> przedKrokiem; // a fault planted by a test
};

} // namespace

// Puts the engine together with its registry, the readings module and the simulated dispensers,
// all on one simulated clock, so hours of waiting cost no real time. The parts refer to one
// another by raw pointer: silnik uses reg, odczyty and tryby, and odczyty uses reg and tryby. The
// members are declared in the order they depend on each other, since C++ destroys them in reverse.
class SilnikDostawyTest : public OdczytyTest
{
protected:
    void SetUp() override
    {
        OdczytyTest::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function; without this check
        // the lines below would go on with objects that may not exist.
        if (HasFatalFailure())
            return;
        // Takes the place of the base fixture's server: the same dispensers and totalizers are
        // copied over, but this one also obeys the mode orders.
        tryby = std::make_unique<TrybyDystrybutorow>(db(), clock);
        tryby->lista = server->lista;
        tryby->liczniki = server->liczniki;
        tryby->opoznienieMs = 3000;
        // All dispensers begin in day mode, so the night step has something to change and the
        // tests can see day mode come back.
        for (forecourt::TAppDisp &d : tryby->lista)
            d.DefTrybPracy = 1;
        // Lets the server answer while the engine waits on the clock. Without this hook simulated
        // time would pass and no request would be served.
        clock.onWait = [this](int) { tryby->serve(); };
        TDostPalAutoRegEnv renv;
        renv.settings = std::make_shared<FixedSession>(db());
        renv.global = [this] { return global.get(); };
        renv.clock = &clock;
        renv.komputer = [] { return QStringLiteral("HOST"); };
        reg = std::make_unique<TdmDostPalAutomatReg>(db(), renv);
        reg->Uruchomiony_w_VaskDostawaPaliwaAutomat = true;
        TOdczytyDostawEnv oenv;
        oenv.clock = &clock;
        oenv.forecourt = tryby.get();
        // Code 202 succeeds whatever zbiornikiOk says, so clearing that flag fails only the other
        // tank readings. With monitorPada set, the same code first queries a table that does not
        // exist, which gives the monitor a genuine database error.
        oenv.zlecOdczytSond = [this](int kod) {
            if (kod == 202 && monitorPada) {
                db::SqlQuery q(db(), QStringLiteral("select * from brak_tabeli_monitora"));
                q.run();
            }
            return kod == 202 || zbiornikiOk;
        };
        oenv.uzytkownikID = [] { return 7; };
        odczyty = std::make_unique<TdmOdczytyLicznikowZbiornikow>(db(), oenv);
        odczyty->SetStanDostawy(reg.get());
        TRapDostawyEnv env;
        env.clock = &clock;
        env.forecourt = tryby.get();
        env.odczyty = odczyty.get();
        // The one terminal the engine asks about; its sales flag is looked up in the settings
        // under this name.
        env.stanowiskaTerminala = [] { return QStringList{QStringLiteral("TERM1")}; };
        env.regWS = [this] { return global.get(); }; // absolute paths
        // Comes last because it takes pointers to everything built above.
        silnik = std::make_unique<Silnik>(db(), reg.get(), env);
    }
    void TearDown() override
    {
        // The engine goes before the base fixture takes down what it still points to.
        silnik.reset();
        OdczytyTest::TearDown();
    }
    // One tick, then the clock moves by the interval; answers the interval.
    int tick()
    {
        // The engine says how long it wants to rest; moving the clock by exactly that much stands
        // in for the host's timer. The wait also fires onWait, so the dispensers are served
        // between ticks.
        const int ms = silnik->TiRunTimer();
        clock.waitMs(quint32(ms));
        return ms;
    }
    // Ticks until the run is over (or 'limit' ticks); 'przy6' runs at step 6.
    void run(int limit, const std::function<void(int n)> &przy6 = {})
    {
        // Counts the ticks that end in step 6, from 1, so a test can act at a chosen moment of the
        // unloading. What przy6 sets is seen by the engine at the next tick.
        int w6 = 0;
        for (int i = 0; i < limit; ++i) {
            tick();
            if (reg->Operacja() == O::dpaCzekamNaZakonczenieDost && przy6)
                przy6(++w6);
            // Status None counts as not yet started, and a final status is not enough while an
            // operation is still open. Reaching the limit gives no failure here, so the tests
            // check the status themselves.
            if (reg->Status() != S::dpasRunning && reg->Status() != S::dpasNone && reg->Operacja() == O::dpaNone)
                return;
        }
    }
    // Folds a row of 6s into one, since the length of the wait depends on the test. Other repeats
    // stay: 2, 6, 6, 6, 10 becomes 2, 6, 10, but 3, 3 stays 3, 3, so an unexpected retry breaks
    // the comparison.
    std::vector<int> path() const
    {
        std::vector<int> p;
        for (int k : silnik->kroki)
            if (p.empty() || p.back() != k || k != 6)
                p.push_back(k);
        return p;
    }

    std::unique_ptr<TrybyDystrybutorow> tryby;
    std::unique_ptr<TdmDostPalAutomatReg> reg;
    std::unique_ptr<TdmOdczytyLicznikowZbiornikow> odczyty;
    std::unique_ptr<Silnik> silnik;
    bool zbiornikiOk = true;
    bool monitorPada = false; // the monitor's order of probe readings fails on the server
};

TEST_F(SilnikDostawyTest, ANormalRunGoesThroughEveryStep)
{
    // Lower case on purpose: the computer answers HOST, and the run must still take the request as
    // its own.
    reg->SetWlascicielDostawy(QStringLiteral("host"));
    reg->SetZadanieRozpoczeciaDost(true);
    EXPECT_EQ(tick(), 1500);
    EXPECT_EQ(reg->Status(), S::dpasRunning);
    run(60, [this](int n) {
        // Asks for the end only after three ticks in step 6, so the wait is shown to last until it
        // is told to stop.
        if (n == 3)
            reg->SetZadanieZakonczeniaDost(true);
    });
    // The order is the engine's own, not that of the numbers. As path() keeps repeats, this also
    // proves that no step other than the wait ran twice in a row.
    EXPECT_EQ(path(), (std::vector<int>{1, 5, 3, 14, 4, 2, 6, 10, 9, 15, 8, 7, 12, 11}));
    EXPECT_EQ(reg->Status(), S::dpasFinishOK);
    EXPECT_EQ(reg->Operacja(), O::dpaNone);
    EXPECT_GT(reg->NaglOdczytyLicznikowID_OD(), 0);
    EXPECT_GT(reg->NaglOdczytyZbiornikowID_DO(), 0);
    EXPECT_TRUE(reg->DataZakonczenia().isValid());
    // Day mode was on at the start: restored at steps 2 and 11.
    EXPECT_GE(tryby->dzienne, 2 * 2);
    for (const forecourt::TAppDisp &d : tryby->lista)
        EXPECT_EQ(d.DefTrybPracy, 1);
    const QString log = logText(QStringLiteral("DostPalAuto"));
    EXPECT_TRUE(log.contains(QStringLiteral(" Status : Running [ Wlasciciel: HOST ]")));
    EXPECT_TRUE(log.contains(QStringLiteral(" Status : FinishOK")));
    EXPECT_TRUE(log.contains(QStringLiteral(" -- Finish --")));
    // The run record followed the run.
    db::SqlQuery q(db(), QStringLiteral("select status, naglodczytylicznikowid_do from autodostpal"));
    q.run();
    ASSERT_TRUE(q.next());
    // 2 is what the record holds for a run that finished well.
    EXPECT_EQ(q.integer(0), 2);
    EXPECT_EQ(q.integer(1), reg->NaglOdczytyLicznikowID_DO());
}

TEST_F(SilnikDostawyTest, WithoutTheBlockTheRunStartsAtTheWait)
{
    // With this setting the run skips step 1 and begins with 5.
    global->WriteBool(QStringLiteral("DostawaPaliwaAutomat"), QStringLiteral("BezBlokadyV2"), true);
    reg->SetZadanieRozpoczeciaDost(true);
    tick();
    tick();
    ASSERT_FALSE(silnik->kroki.empty());
    EXPECT_EQ(silnik->kroki.front(), 5);
}

TEST_F(SilnikDostawyTest, ZeroTotalizersAtTheStartEndTheRun)
{
    // A single zero among the four totalizers is enough to refuse the start.
    tryby->liczniki[1] = {110000, 0, 130000, 140000};
    reg->SetZadanieRozpoczeciaDost(true);
    tick();
    std::vector<int> pauzy;
    for (int i = 0; i < 20 && reg->Status() == S::dpasRunning; ++i) {
        // Read before the tick, because the tick itself moves the engine on to its next operation.
        const bool krok3 = reg->NextOperacja() == O::dpaPobieramLiczniki_Begin;
        const int ms = tick();
        // The try that ends the run is left out, so the list holds only the pauses between tries.
        if (krok3 && reg->Status() == S::dpasRunning)
            pauzy.push_back(ms / 1000);
    }
    // Each pause is a second longer than the last: 15, 16, 17 and 18 s after the first four tries,
    // and the fifth try fails the run.
    EXPECT_EQ(pauzy, (std::vector<int>{15, 16, 17, 18}));
    EXPECT_EQ(reg->Status(), S::dpasFinishFail);
    EXPECT_EQ(reg->Komunikat(), QStringLiteral("Odczytano zerowe liczniki sumujace. Dostawa nie może być rozpoczęta."));
}

TEST_F(SilnikDostawyTest, ZeroTotalizersAtTheEndAreAcceptedAfterTheEleventh)
{
    reg->SetZadanieRozpoczeciaDost(true);
    std::vector<int> pauzy;
    bool zero = false;
    // Before the first tick the request has not been taken and the status is not Running yet, so
    // the first pass needs its own condition.
    for (int i = 0; i < 80 && (reg->Status() == S::dpasRunning || i == 0); ++i) {
        if (reg->Operacja() == O::dpaCzekamNaZakonczenieDost && !zero) {
            zero = true;
            // Set only once the run waits in step 6: the starting totalizers were read whole, and
            // just the end reading meets the zero.
            tryby->liczniki[1] = {110000, 0, 130000, 140000};
            reg->SetZadanieZakonczeniaDost(true);
        }
        const bool krok7 = reg->NextOperacja() == O::dpaPobieramLiczniki_End;
        const int ms = tick();
        if (krok7)
            pauzy.push_back(ms / 1000);
        if (reg->Operacja() == O::dpaNone && reg->Status() != S::dpasRunning)
            break;
    }
    // Ten tries are put off, with pauses from 20 s to 29 s (20 + 9 at index 9), and the eleventh
    // takes the zero as it is. At the start of a run the same zero ends it; here the fuel is
    // already in the tanks, and the run closes with a warning.
    ASSERT_EQ(pauzy.size(), 11u);
    EXPECT_EQ(pauzy.front(), 20);
    EXPECT_EQ(pauzy[9], 29);
    EXPECT_EQ(reg->Komunikat(), QStringLiteral("Uwaga: odczytano zerowe liczniki sumujace"));
    // After the zero is accepted the closing steps still run: 12, then the last one.
    EXPECT_EQ(silnik->kroki[silnik->kroki.size() - 2], 12);
    EXPECT_EQ(reg->Status(), S::dpasFinishOK);
}

TEST_F(SilnikDostawyTest, AFailedEndTankReadingRepeatsEveryThirtySeconds)
{
    reg->SetZadanieRozpoczeciaDost(true);
    run(40, [this](int n) {
        if (n == 1) {
            reg->SetZadanieZakonczeniaDost(true);
            // Turned off only now, since the starting tank reading needed it on.
            zbiornikiOk = false;
        }
    });
    int ile8 = 0;
    // The call to run() above stopped at its limit, not at an end, and left the engine at the tank
    // reading. Here each tick tries it again after the same 30 s, and the run stays open.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(reg->NextOperacja(), O::dpaPobieramZbiorniki_End);
        EXPECT_EQ(tick(), 30000);
        ++ile8;
    }
    EXPECT_EQ(ile8, 5);
    EXPECT_EQ(reg->Status(), S::dpasRunning);
}

TEST_F(SilnikDostawyTest, ACancelDuringTheUnloadingRestoresDayModeAndAborts)
{
    reg->SetZadanieRozpoczeciaDost(true);
    run(40, [this](int n) {
        if (n == 2)
            reg->SetZadanieAnulowaniaDost(true);
    });
    EXPECT_EQ(silnik->kroki.back(), 6); // turned into step 11 inside
    EXPECT_EQ(reg->Status(), S::dpasAbort);
    EXPECT_TRUE(logText(QStringLiteral("DostPalAuto")).contains(QStringLiteral("TrybDzienny_Koniec")));
    // The request is used up by the cancelled run.
    EXPECT_FALSE(reg->ZadanieAnulowaniaDost());
}

TEST_F(SilnikDostawyTest, TheEndIsRequestedTwelveHoursAfterTheStart)
{
    reg->SetZadanieRozpoczeciaDost(true);
    bool przesuniety = false;
    run(40, [&](int n) {
        if (n == 1) {
            EXPECT_FALSE(reg->ZadanieZakonczeniaDost());
            // 720 minutes are 43,200,000 ms, which still fits an int. The test never asks for the
            // end itself, so a finished run means that the engine did.
            clock.waitMs(720 * 60 * 1000);
            przesuniety = true;
        }
    });
    EXPECT_TRUE(przesuniety);
    EXPECT_EQ(reg->Status(), S::dpasFinishOK);
}

TEST_F(SilnikDostawyTest, SalesByFuellingsNeedNoMeters)
{
    global->WriteBool(QStringLiteral("DostawaPaliwaAutomat"), QStringLiteral("DostObliczanaWgTankArch"), true);
    // Two facts are checked by one zero: the start is not refused and the end is not retried,
    // which the path below shows by having a single 3 and a single 7.
    tryby->liczniki[1] = {110000, 0, 130000, 140000}; // zero at both ends
    reg->SetZadanieRozpoczeciaDost(true);
    run(60, [this](int n) {
        if (n == 1)
            reg->SetZadanieZakonczeniaDost(true);
    });
    EXPECT_EQ(path(), (std::vector<int>{1, 5, 3, 14, 4, 2, 6, 10, 9, 15, 8, 7, 12, 11}));
    EXPECT_EQ(reg->Status(), S::dpasFinishOK);
    EXPECT_TRUE(logText(QStringLiteral("DostPalAuto"))
                    .contains(QStringLiteral("   Dostawa wg tank arch. - liczniki nie są wymagane -zerowe liczniki")));
    // Only the two tank headers decide.
    reg->SetNaglOdczytyLicznikowID_OD(0);
    EXPECT_TRUE(silnik->CzySaWymaganeOdczyty());
    reg->SetNaglOdczytyZbiornikowID_DO(0);
    EXPECT_FALSE(silnik->CzySaWymaganeOdczyty());
}

TEST_F(SilnikDostawyTest, AStartRequestWaitsWhileARunExists)
{
    // A finished run is still on record, so the request must stay pending: no step runs and the
    // status is left alone.
    reg->SetStatus(S::dpasFinishOK);
    reg->SetZadanieRozpoczeciaDost(true);
    tick();
    EXPECT_TRUE(silnik->kroki.empty());
    EXPECT_TRUE(reg->ZadanieRozpoczeciaDost());
    EXPECT_EQ(reg->Status(), S::dpasFinishOK);
}

TEST_F(SilnikDostawyTest, TheWaitForFuellingsResendsNightModeAndGivesUp)
{
    // State 2 on a dispenser keeps the engine waiting as if a fuelling were open.
    exec(QStringLiteral("insert into dispstate (dispid, state) values (7, 2) on conflict (dispid) do update set state = 2"));
    for (forecourt::TAppDisp &d : tryby->lista)
        d.DefTrybPracy = 0;
    const qint64 t0 = clock.monotonicMs();
    // The wait gives up after an hour of simulated time; the 3 s above 3600 leave room for the
    // length of its last pause.
    EXPECT_FALSE(silnik->CzekajNaKoniecTankowan());
    const qint64 s = (clock.monotonicMs() - t0) / 1000;
    EXPECT_GE(s, 3600);
    EXPECT_LE(s, 3603);

    // A terminal that is selling keeps the wait going too.
    exec(QStringLiteral("update dispstate set state = 1"));
    // The path starts with a backslash and so is absolute; it carries the terminal name that the
    // fixture gives in stanowiskaTerminala.
    global->WriteBool(QStringLiteral("\\WORKSTATIONS\\TERM1\\ViduvoriKonfig\\Inne"), QStringLiteral("JestAktywnaTRSprzedazy"), true);
    EXPECT_TRUE(silnik->CzyTerminalSprzedaje());
    reg->SetZadanieAnulowaniaDost(true);
    EXPECT_FALSE(silnik->CzekajNaKoniecTankowan());
    global->WriteBool(QStringLiteral("\\WORKSTATIONS\\TERM1\\ViduvoriKonfig\\Inne"), QStringLiteral("JestAktywnaTRSprzedazy"), false);
    // The test does not withdraw the cancel request, yet with nobody fuelling or selling the wait
    // answers true.
    EXPECT_TRUE(silnik->CzekajNaKoniecTankowan());

    // Dispensers that ignore the night step: re-sent every 20 s, false after the 10th.
    for (forecourt::TAppDisp &d : tryby->lista)
        d.DefTrybPracy = 1;
    tryby->uparte = true;
    // Cleared because the waits above may have sent night orders of their own.
    tryby->nocne = 0;
    EXPECT_FALSE(silnik->UstawTrybNocny());
    // One first order and ten repeats, each to two dispensers: 22 calls, counted although the
    // dispensers ignored them.
    EXPECT_EQ(tryby->nocne, 2 * (1 + 10));
}

TEST_F(SilnikDostawyTest, AFailedStepIsLoggedAndTriedAgainAtTheNextTick)
{
    // The server refuses a statement of the step that reads the starting totalizers.
    int bledy = 0;
    // Fails the first two tries of this step and lets the third through. The query throws before
    // the base class is called, so nothing of the step itself has been done.
    silnik->przedKrokiem = [&](TDostPalAuto_Operacja k) {
        if (k == O::dpaPobieramLiczniki_Begin && bledy < 2) {
            ++bledy;
            db::SqlQuery q(db(), QStringLiteral("select * from brak_tabeli_dostawy"));
            q.run();
        }
    };
    reg->SetZadanieRozpoczeciaDost(true);
    for (int i = 0; i < 20 && bledy < 2; ++i)
        tick();
    ASSERT_EQ(bledy, 2);
    // The run stays where the step failed, waiting for the next try.
    EXPECT_EQ(reg->Status(), S::dpasRunning);
    EXPECT_EQ(reg->NextOperacja(), O::dpaPobieramLiczniki_Begin);
    const QString log = logText(QStringLiteral("DostPalAuto"));
    // Exactly two lines: one for each failed try, none lost and none doubled.
    EXPECT_EQ(log.count(QStringLiteral("Błąd: Krok dostawy ") + OpisOperacji(O::dpaPobieramLiczniki_Begin)), 2) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("brak_tabeli_dostawy"))) << log.toStdString();
    const QString awarie = logText(QStringLiteral("AWARIE"));
    EXPECT_TRUE(awarie.contains(QStringLiteral(" | DostPalAuto"))) << awarie.toStdString();
    EXPECT_TRUE(awarie.contains(QStringLiteral("brak_tabeli_dostawy"))) << awarie.toStdString();

    // Once the fault is gone the same run goes on to its end.
    run(60, [this](int n) {
        if (n == 2)
            reg->SetZadanieZakonczeniaDost(true);
    });
    EXPECT_EQ(reg->Status(), S::dpasFinishOK);
    EXPECT_EQ(reg->Operacja(), O::dpaNone);
}

TEST_F(SilnikDostawyTest, AFailedMonitorStepShowsInTheDeliveryNotice)
{
    reg->SetZadanieRozpoczeciaDost(true);
    QString komunikat;
    run(80, [&](int n) {
        if (n == 1) {
            monitorPada = true;
            // Six simulated minutes pass inside the callback, so the monitor's own interval has
            // run out when the engine ticks again.
            clock.waitMs(6 * 60 * 1000); // the monitor is due at the next tick
        } else if (n == 2) {
            // Taken at the second visit to step 6, after the tick in which the monitor failed, and
            // kept in a variable because later steps may put their own text in its place.
            komunikat = reg->Komunikat();
            monitorPada = false;
            reg->SetZadanieZakonczeniaDost(true);
        }
    });
    EXPECT_TRUE(komunikat.startsWith(QStringLiteral("Monitorowanie dostaw: "))) << komunikat.toStdString();
    EXPECT_TRUE(komunikat.contains(QStringLiteral("brak_tabeli_monitora"))) << komunikat.toStdString();
    const QString log = logText(QStringLiteral("DostPalAuto"));
    EXPECT_TRUE(log.contains(QStringLiteral("Błąd: Monitorowanie dostaw: "))) << log.toStdString();
    // The wait went on: the run ends as usual.
    EXPECT_EQ(reg->Status(), S::dpasFinishOK);
}

} // namespace vask::test
