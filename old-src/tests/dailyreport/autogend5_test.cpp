/*
 * Drives the automatic daily report against a test database, a simulated forecourt and a clock set
 * by hand. SetUp stores one finished report and wraps the database's report routine so that its
 * arguments are recorded; modul() then builds the module, and a call to Run goes from the due
 * check through the readings to the stored report. Results are read back from the tables and from
 * the AutoD5 log, not only from the return value. The local settings access and the remembered
 * on/off switch are static, so the settings must be installed before the switch is asked, and both
 * are reset around each test.
 */
#include "dailyreport/autogend5.h"

#include "core/settings/regaccess.h"
#include "core/ui/moduleregistration.h"
#include "core/ui/startuphooks.h"
#include "devices/forecourt/tankkonfseams.h"
#include "db/sql/sqlquery.h"
#include "db/storage/doknrgen.h"
#include "devices/odczytyfixture.h"

#include <gtest/gtest.h>

namespace vask::test {

namespace {
// The day on which the report is due. The station path below names the same STAC3 whose local
// settings SetUp installs.
const QDate kDzis(2026, 12, 18);
const QString kStacja = QStringLiteral("\\WORKSTATIONS\\STAC3");
} // namespace

// The last daily report (501) ended yesterday at 23:56 on reading header 900.
class AutoGenD5Test : public OdczytyTest
{
protected:
    void SetUp() override
    {
        OdczytyTest::SetUp();
        if (HasFatalFailure())
            return;
        // Report 501 covers readings 899 to 900, so the next report has to start from header 900.
        exec(QStringLiteral("insert into naglodczyty (id, data) values (899, timestamp '2026-12-16 23:56'), "
                            "(900, timestamp '2026-12-17 23:56');"
                            "insert into naglrapd5 (id, dataod, datado, typrap, nagodczytyodid, nagodczytydoid, gotowkapoprz) "
                            "values (501, timestamp '2026-12-16 23:56', timestamp '2026-12-17 23:56', 1, 899, 900, 0);"));
        // The database's routine records what it is given and goes on.
        exec(QStringLiteral(
            "create table wywolania (od numeric, do_ numeric, typ numeric, numer varchar, rownaj numeric, zeruj numeric, kasowe numeric);"
            "alter function created5.createrapd5(numeric, numeric, numeric, varchar, numeric, numeric, numeric) rename to createrapd5_org;"
            "create function created5.createrapd5(a numeric, b numeric, c numeric, d varchar, e numeric, f numeric, g numeric) "
            "returns integer language plpgsql as $$ begin insert into wywolania values (a, b, c, d, e, f, g); "
            "return created5.createrapd5_org(a, b, c, d, e, f, g); end $$;"));
        SetLocalRegAccess(CreateLocalReg(QStringLiteral("STAC3")));
        // The switch is remembered once read; forgetting it here makes the test read it from the
        // settings just installed.
        dailyreport::TAutoGenD5::ZapomnijIsON();
        // Exactly the report hour, and the last report ended the day before, so a module built now
        // is due at once unless a test changes something.
        clock.setNow(kDzis, QTime(23, 55));
    }
    void TearDown() override
    {
        // The settings access is withdrawn before the switch is forgotten, so neither the object
        // nor an answer taken from it reaches the next test.
        SetLocalRegAccess(nullptr);
        dailyreport::TAutoGenD5::ZapomnijIsON();
        OdczytyTest::TearDown();
    }
    // Each call gives a new module on the fixture's database, clock and forecourt. The clock and
    // forecourt are passed as plain pointers, so the module must not outlive the fixture.
    std::unique_ptr<dailyreport::TAutoGenD5> modul()
    {
        dailyreport::TAutoGenD5Env env;
        env.glowna = db();
        env.params = database().params();
        env.clock = &clock;
        env.forecourt = server.get();
        env.zlecOdczytSond = [this](int) { return orderOk; };
        env.uzytkownikID = [] { return 7; };
        env.stacjaPath = kStacja;
        return std::make_unique<dailyreport::TAutoGenD5>(env);
    }
    // Report 501 is included: 1 means that nothing was made, 2 that one report was added.
    qint64 raporty() { return db::SqlQuery::scalar(db(), QStringLiteral("select count(*) from naglrapd5"))->toLongLong(); }
    QString log() { return logText(QStringLiteral("AutoD5")); }
};

// The hour itself counts: nothing at 23:54, a report at 23:55. In the last case the previous
// report ended today at 00:05, so even 23:59 is too early for another.
TEST_F(AutoGenD5Test, DueOnlyAfterTheHourOfADayWithoutAReport)
{
    struct Case
    {
        const char *name;
        QDateTime ostatni; // end of the last report
        QTime teraz;
        bool poOdczytach; // got as far as the readings
    };
    const std::vector<Case> cases = {
        {"yesterday, 23:54", QDateTime(kDzis.addDays(-1), QTime(23, 56)), QTime(23, 54), false},
        {"yesterday, 23:55", QDateTime(kDzis.addDays(-1), QTime(23, 56)), QTime(23, 55), true},
        {"today, 23:59", QDateTime(kDzis, QTime(0, 5)), QTime(23, 59), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The 23:55 case really makes a report. Unless it is removed, the next case would be
        // judged by that one instead of by the end time set on 501.
        exec(QStringLiteral("delete from naglrapd5 where id <> 501"));
        db::SqlQuery u(db(), QStringLiteral("update naglrapd5 set datado = :d where id = 501"));
        u.bind(QStringLiteral(":d"), c.ostatni);
        ASSERT_EXEC(u);
        clock.setNow(kDzis, c.teraz);
        auto m = modul();
        EXPECT_EQ(m->D5Hour(), QTime(23, 55));
        EXPECT_TRUE(m->OwnSession());
        const bool wynik = m->Run();
        EXPECT_EQ(wynik, c.poOdczytach);
        EXPECT_EQ(raporty(), c.poOdczytach ? 2 : 1);
    }
    EXPECT_TRUE(log().contains(QStringLiteral("Godzina raportu 23:55")));
}

// Every obstacle must make Run return false, name its reason in the log and leave report 501 alone
// in the table.
TEST_F(AutoGenD5Test, RefusalsAreLoggedAndMakeNoReport)
{
    struct Case
    {
        const char *name;
        // The two functions change the database or the forecourt before the run and restore them
        // after it, so that each case meets only its own obstacle.
        std::function<void()> przygotuj;
        std::function<void()> cofnij;
        const char *tekst;
    };
    // Each case undoes its change; the fuelling dispenser comes last.
    const std::vector<Case> cases = {
        {"no report yet", [this] { exec(QStringLiteral("update naglrapd5 set nagodczytydoid = 0")); },
         [this] { exec(QStringLiteral("update naglrapd5 set nagodczytydoid = 900")); }, "Brak pierwszego raportu..."},
        {"a fuelling waiting", [this] { exec(QStringLiteral("insert into tankowania (id, state, ilosc) values (0, 1, 1000)")); },
         [this] { exec(QStringLiteral("delete from tankowania")); }, "Tankowania do rozliczenia ..."},
        {"an operator's report under way",
         [this] { exec(QStringLiteral("insert into semafory (id, tableid, rekordid, userid) values (0, 53, 0, 99)")); },
         [this] { exec(QStringLiteral("delete from semafory")); }, "Raport jest wykonywany na innym stanowisku"},
        {"zero totalizers twice", [this] { server->liczniki[1] = {0, 120000, 130000, 140000}; },
         [this] { server->liczniki[1] = {110000, 120000, 130000, 140000}; }, "Nie wykonano odczytów!"},
        {"a dispenser fuelling",
         [this] {
             // The fuelling is planned first, then two steps with 100 ms between them bring it
             // under way before the module looks at the dispensers.
             server->wczytajDystrybutory();
             server->zaplanujTankowanie(1, 1, 1000, 600000);
             server->step();
             clock.advanceMs(100);
             server->step();
         },
         [] {}, "Dystrybutory tankują..."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.przygotuj();
        // The log keeps growing through the loop. Remembering what it held lets only the text of
        // this run be searched, so a message from an earlier case cannot satisfy the check.
        const QString przed = log();
        auto m = modul();
        EXPECT_FALSE(m->Run());
        const QString nowy = log().mid(przed.size());
        EXPECT_TRUE(nowy.contains(QString::fromUtf8(c.tekst))) << nowy.toStdString();
        EXPECT_EQ(raporty(), 1);
        // Compared as a string because the name is a plain character pointer. A totalizer of 0
        // makes the module read the meters again; as it is still 0, the run ends before the tanks,
        // which is why neither their log line nor any tank reading may appear.
        if (std::string(c.name) == "zero totalizers twice") {
            EXPECT_TRUE(nowy.contains(QStringLiteral("Ponawiam Liczniki")));
            EXPECT_FALSE(nowy.contains(QStringLiteral("  - Zbiorniki")));
            EXPECT_EQ(db::SqlQuery::scalar(db(), QStringLiteral("select count(*) from odczytyzbiorniki"))->toLongLong(), 0);
        }
        // Reached even when a check above fails, since the EXPECT macros let the loop go on.
        c.cofnij();
    }
}

// Without any report the module's start stands for the last end: a host
// started on an earlier day says so at the hour, one started today waits.
TEST_F(AutoGenD5Test, NoReportAtAll)
{
    exec(QStringLiteral("delete from naglrapd5"));
    clock.setNow(kDzis.addDays(-1), QTime(8, 0));
    // What matters is the clock at construction: this module starts on 17 December, the next one
    // on the 18th, and both are run on the 18th at 23:56, past the hour.
    auto wczoraj = modul();
    clock.setNow(kDzis, QTime(8, 0));
    auto dzis = modul();
    clock.setNow(kDzis, QTime(23, 56));
    // Taken after both modules exist, so anything logged while building them is left out. Both
    // counts below start from here: 0 after the first run, then 1 in total.
    const QString przed = log();
    EXPECT_FALSE(dzis->Run());
    EXPECT_EQ(log().mid(przed.size()).count(QStringLiteral("Brak pierwszego raportu...")), 0);
    EXPECT_FALSE(wczoraj->Run());
    EXPECT_EQ(log().mid(przed.size()).count(QStringLiteral("Brak pierwszego raportu...")), 1);
    // The refusal comes before the readings, so no new reading header may be left behind.
    EXPECT_EQ(db::SqlQuery::scalar(db(), QStringLiteral("select count(*) from naglodczyty where id not in (899, 900)"))->toLongLong(), 0);
}

TEST_F(AutoGenD5Test, AReportFromTheReadingsWithTheNextNumber)
{
    // This setting is expected to arrive as the last argument of the database routine, kasowe = 1.
    global->WriteBool(QStringLiteral("Sprzedaz"), QStringLiteral("RaportyKasowe"), true);
    // Works out the next number of document type 25 before the run. The module is expected to pass
    // the very same number, so asking for it here must not use it up.
    auto nr = db::TdmDokNR::CreateSession(db(), &clock);
    ASSERT_TRUE(nr->GetDokNr(25, 0, db::TdmDokNR::DefPattern(), clock.now()));
    const QString numer = nr->DokNR();
    auto m = modul();
    ASSERT_TRUE(m->Run()) << log().toStdString();
    db::SqlQuery q(db(), QStringLiteral("select od, do_, typ, numer, rownaj, zeruj, kasowe from wywolania"));
    q.run();
    ASSERT_TRUE(q.next());
    // The end header is created during the run and its id cannot be known beforehand, so it is
    // checked apart from the other arguments and then used to find the stored readings.
    const qint64 naglowek = q.integer(1);
    EXPECT_GT(naglowek, 0);
    EXPECT_NE(naglowek, 900);
    // Joins od, typ, numer, rownaj, zeruj and kasowe into one text: start header 900, type 1, the
    // number found above, then 1, 0 and 1.
    EXPECT_EQ(QStringLiteral("%1|%2|%3|%4|%5|%6").arg(q.integer(0)).arg(q.integer(2)).arg(q.text(3)).arg(q.integer(4)).arg(q.integer(5)).arg(q.integer(6)),
              QStringLiteral("900|1|%1|1|0|1").arg(numer));
    // A second row would mean that the routine was called twice.
    EXPECT_FALSE(q.next());
    // Meters and tanks share the end header; the stock snapshot is stored.
    EXPECT_GT(db::SqlQuery::scalar(db(), QStringLiteral("select count(*) from odczytyliczniki where odczytid = %1").arg(naglowek))->toLongLong(), 0);
    EXPECT_GT(db::SqlQuery::scalar(db(), QStringLiteral("select count(*) from odczytyzbiorniki where odczytid = %1").arg(naglowek))->toLongLong(), 0);
    // The snapshot is found through the report that ends on the new header, so it must belong to
    // this report and exist once.
    EXPECT_EQ(db::SqlQuery::scalar(db(), QStringLiteral("select count(*) from nagstanmag n join naglrapd5 r on r.id = n.rapid "
                                                        "where r.nagodczytydoid = %1").arg(naglowek))->toLongLong(), 1);
    const QString l = log();
    for (const char *t : {"Czas na D5", "Start", "Odczyty ...", "  - Liczniki", "  - Zbiorniki", "NagOdczyty Od ID 900", "Zapis OK"})
        EXPECT_TRUE(l.contains(QString::fromUtf8(t))) << t;
    // Both header ids go back to 0 after a finished run, so the same module object does not carry
    // them into its next one.
    EXPECT_EQ(m->NagOdczytyOdID(), 0);
    EXPECT_EQ(m->NagOdczytyDoID(), 0);
    // The run guards itself with a row in semafory; one left behind would look like a report being
    // made at another station.
    EXPECT_EQ(db::SqlQuery::scalar(db(), QStringLiteral("select count(*) from semafory"))->toLongLong(), 0) << "lock left";
    // The next call finds today's report: nothing more.
    EXPECT_FALSE(m->Run());
    EXPECT_EQ(raporty(), 2);
}

// The replacement has the same name and argument type, so PostgreSQL puts it in place of the
// existing function and the creation fails inside the database. The count of 1 shows that no
// half-made report stays, and the log must carry the database's own message.
TEST_F(AutoGenD5Test, AFailingCreationRollsBackWhole)
{
    exec(QStringLiteral("create or replace function zapiszstany(vrapid numeric) returns void language plpgsql as "
                        "$$ begin raise exception 'brak miejsca'; end $$"));
    auto m = modul();
    EXPECT_FALSE(m->Run());
    EXPECT_EQ(raporty(), 1);
    EXPECT_TRUE(log().contains(QStringLiteral("Zapis Błąd "))) << log().toStdString();
    EXPECT_TRUE(log().contains(QStringLiteral("brak miejsca")));
    // The mark of a running generation is cleared.
    TRegAccess u(std::make_shared<FixedSession>(db()));
    u.SetDefaultPath(QStringLiteral("\\USERS\\D5_AutoD5"), false);
    // Holds both for a missing mark, where the invalid default date gives year 0, and for a mark
    // overwritten with a very early date.
    EXPECT_LT(u.ReadDateTime(QStringLiteral("D5"), QStringLiteral("TrwaWykonywanieD5"), QDateTime()).date().year(), 1900);
}

TEST_F(AutoGenD5Test, RunningMarkAndTheSwitchReadOnce)
{
    // A second access to the same station's settings. What is written through it is seen by the
    // one installed in SetUp, as the next IsON shows.
    auto stacja = CreateLocalReg(QStringLiteral("STAC3"));
    TRegAccess u(std::make_shared<FixedSession>(db()));
    u.SetDefaultPath(QStringLiteral("\\USERS\\D5_AutoD5"), false);
    u.SetAdminLevel();
    stacja->WriteBool(QStringLiteral("D5"), QStringLiteral("AutoD5"), true);
    EXPECT_TRUE(dailyreport::TAutoGenD5::IsON());
    struct Case
    {
        int minutyTemu;
        bool trwa;
    };
    // A mark counts for about an hour: with the clock at 23:55, one from 22:56 still means running
    // and one from 22:54 does not. The value -30 puts the mark in the future, at 00:25 the next
    // day, and that counts as running too.
    for (const Case c : {Case{0, true}, Case{59, true}, Case{61, false}, Case{-30, true}}) {
        SCOPED_TRACE(c.minutyTemu);
        u.WriteDateTime(QStringLiteral("D5"), QStringLiteral("TrwaWykonywanieD5"), clock.now().addSecs(-60 * c.minutyTemu));
        EXPECT_EQ(dailyreport::TAutoGenD5::IsRunning(&clock), c.trwa);
    }
    // Switched off while the process runs: the first answer stays.
    stacja->WriteBool(QStringLiteral("D5"), QStringLiteral("AutoD5"), false);
    EXPECT_TRUE(dailyreport::TAutoGenD5::IsON());
    dailyreport::TAutoGenD5::ZapomnijIsON();
    EXPECT_FALSE(dailyreport::TAutoGenD5::IsON());
    // The mark 30 minutes ahead is still stored and would count as running, so the answer No comes
    // from the switch alone.
    EXPECT_FALSE(dailyreport::TAutoGenD5::IsRunning(&clock));
    SetLocalRegAccess(nullptr);
    dailyreport::TAutoGenD5::ZapomnijIsON();
    // Without local settings there is nothing to read the switch from, and the answer is off.
    EXPECT_FALSE(dailyreport::TAutoGenD5::IsON());
    // A new module clears a mark a crashed host left.
    SetLocalRegAccess(CreateLocalReg(QStringLiteral("STAC3")));
    stacja->WriteBool(QStringLiteral("D5"), QStringLiteral("AutoD5"), true);
    dailyreport::TAutoGenD5::ZapomnijIsON();
    // The calls that follow pass no clock, so the mark gets the real time instead of the fixture's
    // December evening.
    u.WriteDateTime(QStringLiteral("D5"), QStringLiteral("TrwaWykonywanieD5"), QDateTime::currentDateTime());
    EXPECT_TRUE(dailyreport::TAutoGenD5::IsRunning());
    // The terminal's configuration hears it through its seam.
    StartupHooks hooks;
    const ModuleRegistration reg = dailyreport::D5Module();
    // Before this call the terminal's side has no way to ask; the startup fills the seam, which
    // must then give the same answer as the class.
    reg.startup(hooks);
    ASSERT_TRUE(forecourt::AutoGenD5());
    EXPECT_TRUE(forecourt::AutoGenD5()->IsRunning());
    // Building the module is enough to clear the mark; Run is not called. The switch is still on,
    // so the change to No can only come from the mark.
    auto m = modul();
    EXPECT_FALSE(dailyreport::TAutoGenD5::IsRunning());
    EXPECT_FALSE(forecourt::AutoGenD5()->IsRunning());
    // Empties the seam again, so later tests in the same process do not find a leftover module
    // behind it.
    reg.done();
    EXPECT_FALSE(forecourt::AutoGenD5());
}

} // namespace vask::test
