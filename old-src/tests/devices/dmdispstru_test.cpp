/*
 * Drives TdmDispStru against a test database and a clock that the tests move by hand. Commands
 * travel through dispcommand: the wrappers insert rows, and GetCommand takes them out again,
 * oldest first and subject to a filter. States travel through dispstate, which is read into a
 * cached table, so a test that changes a row must move the clock past the refresh period before it
 * can see the change. Further instances on the same or another connection play the other stations.
 * The last test reaches the link the way the program does, through the module's startup hook and
 * its done step.
 */
#include "devices/forecourt/dmdispstru.h"

#include "core/ui/moduleregistration.h"
#include "core/ui/startuphooks.h"
#include "db/session/mainodac.h"

#include "forecourtfixture.h"

#include "db/sql/notifications.h"
#include "db/sql/sqlquery.h"

#include <gtest/gtest.h>

namespace vask::forecourt {

// Declared outside the unnamed namespace on purpose: inside it this would be a different function,
// local to this translation unit, and would not link to the module's definition.
ModuleRegistration ForecourtModule();

namespace {

class DmDispStruTest : public test::ForecourtTest
{
protected:
    void SetUp() override
    {
        ForecourtTest::SetUp();
        if (HasFatalFailure())
            return;
        // Built after the base SetUp, which provides the database and the clock. The connection
        // parameters are what SetDispStruOnLocalSession needs to open a session of its own; the
        // instances below that pass {} never ask for one.
        dm = std::make_unique<TdmDispStru>(db(), database().params(), clock);
    }
    void TearDown() override
    {
        // The link goes before the fixture tears down the database it works on.
        dm.reset();
        ForecourtTest::TearDown();
    }
    // The queue as "dispid userid code p1 p2 p3 p4 p5" rows, oldest first.
    std::string queue() { return rows("select dispid, userid, commandcode, param1, param2, param3, param4, param5 from dispcommand order by commandid"); }
    // Writes the row through PutState itself, not by SQL. A failing ASSERT_TRUE ends just this
    // helper, and the calling test goes on.
    void putState(qint32 disp, int state, int defTryb = 0, qint32 owner = 0)
    {
        TRecDispState s;
        s.ID = disp;
        s.State = qint16(state);
        s.DefTrybPracy = qint16(defTryb);
        s.OwnerID = owner;
        ASSERT_TRUE(dm->PutState(s));
    }

    std::unique_ptr<TdmDispStru> dm;
};

TEST_F(DmDispStruTest, CommandWrappersWriteTheirCodesAndParameters)
{
    ASSERT_TRUE(dm->Zablokuj(7));
    EXPECT_EQ(queue(), "7 3 1 0 0 0 0 0");
    const QString log = logText(QStringLiteral("DservKomendy"));
    // The database hands out the command number, so it is read back to build the expected log
    // line. R: in that line shows 1 for a written row and 0 when the insert wrote none, as the
    // retry test shows.
    const QString id = db::SqlQuery::scalar(db(), QStringLiteral("select commandid from dispcommand"))->toString();
    EXPECT_TRUE(log.contains(QStringLiteral("CommandID:") + id + QStringLiteral(" R:1  Id:7 Komenda:1 param: 0, 0, 0"))) << log.toStdString();
    exec("delete from dispcommand");

    struct Case
    {
        const char *name;
        // Called inside the loop and not while the table is built, so each case starts from the
        // queue the previous one emptied.
        std::function<bool()> call;
        bool result;
        const char *rows;
    };
    // The third and fourth arguments change places on the way to the row: 2 and 100 come out as
    // param1 = quantity, param2 = 100, param3 = 2. Zero litres with release becomes code 3 with
    // 999900, followed by a separate release, code 2. The alternative forms (113, 114, 115) write
    // a single row even when release is asked for, and a zero amount stays 0. A negative quantity
    // writes nothing and answers false.
    const std::vector<Case> cases = {
        {"litres 0 released", [&] { return dm->ProgramujLitry(7, 0, 2, 100, true, false); }, true,
         "7 3 3 999900 100 2 0 0 | 7 3 2 0 100 2 0 0"},
        {"litres preset", [&] { return dm->ProgramujLitry(7, 2500, 1, 100, false, false); }, true, "7 3 4 2500 100 1 0 0"},
        {"litres alternative", [&] { return dm->ProgramujLitry(7, 2500, 1, 100, true, true); }, true, "7 3 114 2500 100 1 0 0"},
        {"litres negative", [&] { return dm->ProgramujLitry(7, -1, 1, 100, true, false); }, false, ""},
        {"amount alternative released", [&] { return dm->ProgramujKwota(7, 5000, 1, 100, true, true); }, true, "7 3 115 5000 100 1 0 0"},
        {"amount 0 alternative", [&] { return dm->ProgramujKwota(7, 0, 1, 100, true, true); }, true, "7 3 113 0 100 1 0 0"},
        {"amount released", [&] { return dm->ProgramujKwota(7, 5000, 1, 100, true, false); }, true,
         "7 3 5 5000 100 1 0 0 | 7 3 2 0 100 1 0 0"},
        {"probes", [&] { return dm->PomiarSond(201); }, true, "0 0 201 1 0 0 0 0"},
        {"on, off, night, day, release",
         [&] { return dm->Wlacz(4) && dm->Wylacz(4) && dm->Nocny(4) && dm->Dzienny(4) && dm->Odblokuj(4); }, true,
         "4 3 15 0 0 0 0 0 | 4 3 14 0 0 0 0 0 | 4 3 16 0 0 0 0 0 | 4 3 17 0 0 0 0 0 | 4 3 2 0 0 0 0 0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.call(), c.result);
        EXPECT_EQ(queue(), c.rows);
        exec("delete from dispcommand");
    }
}

TEST_F(DmDispStruTest, AFailingInsertIsTriedThreeTimesAtMost)
{
    exec("create function fail_cmd() returns trigger language plpgsql as $$ begin raise exception 'brak miejsca'; end $$");
    exec("create trigger fail_cmd before insert on dispcommand for each row execute function fail_cmd()");
    EXPECT_FALSE(dm->Zablokuj(7));
    // One error line per attempt shows both the limit of three and that the database exception is
    // caught and turned into false.
    EXPECT_EQ(logText(QStringLiteral("vask_err")).count(QStringLiteral("TdmDispStru.PutCommand ")), 3);
    exec("drop trigger fail_cmd on dispcommand");

    // An insert that writes no row: three attempts 25 ms apart, then false.
    exec("create function skip_cmd() returns trigger language plpgsql as $$ begin return null; end $$");
    // A BEFORE row trigger that returns null makes PostgreSQL skip the row without an error. The
    // statement succeeds with no rows affected, so the link has to look at the row count to
    // notice.
    exec("create trigger skip_cmd before insert on dispcommand for each row execute function skip_cmd()");
    const qint64 slept = clock.sleptMs();
    EXPECT_FALSE(dm->Zablokuj(7));
    // The pauses fall between attempts: three attempts have two gaps, 2 * 25 = 50 ms, and none
    // follows the last one.
    EXPECT_EQ(clock.sleptMs() - slept, 50);
    const QString log = logText(QStringLiteral("DservKomendy"));
    EXPECT_EQ(log.count(QStringLiteral("Powtórna próba zapisu")), 3) << log.toStdString();
    EXPECT_EQ(log.count(QStringLiteral(" R:0  Id:7 Komenda:1")), 3);
    EXPECT_EQ(queue(), "");
}

TEST_F(DmDispStruTest, CommandsAreTakenOnceInOrderThroughTheFilter)
{
    ASSERT_TRUE(dm->Zablokuj(1));
    ASSERT_TRUE(dm->PomiarSond(201));
    ASSERT_TRUE(dm->Odblokuj(2));
    ASSERT_TRUE(dm->Wlacz(3));

    // Two servers on two connections: each command goes to one of them.
    QSqlDatabase other = database().openConnection(QStringLiteral("dispstru_other"));
    // Its own connection makes this a separate session, so the two instances compete for the same
    // rows as two servers would.
    TdmDispStru second(other, {}, clock);
    std::vector<int> codes;
    TRecDispCommand c;
    ASSERT_TRUE(dm->GetCommand(c));
    codes.push_back(c.CommandCode);
    EXPECT_EQ(c.DispID, 1);
    EXPECT_EQ(c.UserID, kTerminal);
    ASSERT_TRUE(second.GetCommand(c));
    codes.push_back(c.CommandCode);
    ASSERT_TRUE(dm->GetCommand(c));
    codes.push_back(c.CommandCode);
    // A row is still in the table, but it is the probe command 201, which the default filter
    // passes over.
    EXPECT_FALSE(second.GetCommand(c));
    // Block, release and switch-on keep their order although two sessions took them in turn; 201,
    // queued second, is missing from the list.
    EXPECT_EQ(codes, (std::vector<int>{1, 2, 15}));
    // The probe command is left for the probe side.
    EXPECT_EQ(dm->CommandCount(), 1);
    dm->SetCommandFilter(TdmDispStru::CommandFilter::ProbeCommands);
    ASSERT_EQ(dm->OpenCommands().size(), 1);
    ASSERT_TRUE(dm->GetCommand(c));
    EXPECT_EQ(c.CommandCode, 201);
    EXPECT_EQ(c.Parameters.Param1, 1);
    EXPECT_EQ(dm->CommandCount(), 0);
}

TEST_F(DmDispStruTest, DeleteCommandsListDeletesTheListInOneStatement)
{
    for (int i = 0; i < 8; ++i)
        ASSERT_TRUE(dm->Zablokuj(i));
    const QList<TRecDispCommand> all = dm->OpenCommands();
    ASSERT_EQ(all.size(), 8);
    exec("create table del_log (n integer)");
    // A statement-level trigger fires once per DELETE however many rows go, so the number of rows
    // in del_log is the number of statements. With one DELETE per command it would be 2.
    exec("create function log_del() returns trigger language plpgsql as $$ begin insert into del_log values (1); return null; end $$");
    exec("create trigger log_del after delete on dispcommand for each statement execute function log_del()");
    dm->DeleteCommandsList({all[5].ID, all[7].ID});
    EXPECT_EQ(rows("select count(*) from del_log"), "1");
    EXPECT_EQ(rows("select dispid from dispcommand order by commandid"), "0 | 1 | 2 | 3 | 4 | 6");
    // An empty list must delete nothing; a DELETE that lost its condition would empty the queue.
    dm->DeleteCommandsList({});
    EXPECT_EQ(dm->CommandCount(), 6);
    EXPECT_TRUE(dm->ClearCommands());
    EXPECT_EQ(dm->CommandCount(), 0);
}

TEST_F(DmDispStruTest, TheStateTableIsReadOncePerPeriod)
{
    putState(5, 2);
    TDispStateRec r;
    ASSERT_TRUE(dm->GetState(5, r));
    EXPECT_EQ(r.STATE, 2);
    EXPECT_EQ(dm->StateTableReads(), 1);
    // At 1000 ms the cached table still answers and the counter stays at 1. At 1000 + 1200 = 2200
    // ms it is read again. The tests below that step by 1200 ms rely on this to see their own
    // changes.
    clock.advanceMs(1000);
    ASSERT_TRUE(dm->GetState(5, r));
    EXPECT_EQ(dm->StateTableReads(), 1);
    clock.advanceMs(1200);
    ASSERT_TRUE(dm->GetState(5, r));
    EXPECT_EQ(dm->StateTableReads(), 2);

    // A dispenser without a row: one more read, then false.
    EXPECT_FALSE(dm->GetState(6, r));
    EXPECT_EQ(dm->StateTableReads(), 3);
}

TEST_F(DmDispStruTest, PutStateWritesTheRowAndOnlyTheColumnsThatChanged)
{
    TRecDispState s;
    s.ID = 5;
    s.State = 4;
    s.Ilosc = 1234;
    s.Kwota = 7890;
    s.ONLine = true;
    s.DefTrybPracy = 1;
    // The raw value counts ten-thousandths: 7512345 is stored as 751.2345.
    s.GestoscNalewu = Currency::fromRaw(7512345);
    s.KTankowanie = 1234;
    // The array counts from 0 and the columns from 1, so Ceny[1] is ceny2.
    s.Ceny[1] = 612;
    ASSERT_TRUE(dm->PutState(s));
    EXPECT_EQ(rows("select state, ilosc, kwota, on_line, deftrybpracy, gestoscnalewu, ktankowanie, ceny2 from dispstate"),
              "4 1234 7890 1 1 751.2345 1234 612");

    // A column the server's record did not change is not written again.
    exec("create table upd_log (cols text)");
    // Compares the old and new row column by column as JSON and logs the names that differ,
    // sorted. It returns new so that the update itself goes through.
    exec("create function log_upd() returns trigger language plpgsql as $$ begin "
         "insert into upd_log select string_agg(key, ',' order by key) from jsonb_each(to_jsonb(new)) n "
         "where n.value is distinct from (to_jsonb(old) -> n.key); return new; end $$");
    exec("create trigger log_upd before update on dispstate for each row execute function log_upd()");
    s.State = 2;
    s.Ceny[1] = 615;
    ASSERT_TRUE(dm->PutState(s));
    // State went from 4 to 2 and the second price from 612 to 615; the other fields of the record
    // were sent again with their old values and do not appear.
    EXPECT_EQ(rows("select cols from upd_log"), "ceny2,state");
    EXPECT_EQ(rows("select state, ceny2, deftrybpracy from dispstate"), "2 615 1");
}

TEST_F(DmDispStruTest, ClearingStatesAndOwners)
{
    addDispenser(5, 1, 1);
    addDispenser(6, 2, 1);
    putState(5, 3, 0, 8);
    putState(6, 3, 0, 9);
    putState(7, 3, 0, 4); // no descriptor any more
    ASSERT_TRUE(dm->ClearOwnerID(5));
    EXPECT_EQ(rows("select dispid, ownerid from dispstate order by dispid"), "5 0 | 6 9 | 7 4");
    // ClearOwnerID touched one dispenser. ClearState frees the owner of every dispenser that has a
    // descriptor and removes the row of dispenser 7, which has none.
    ASSERT_TRUE(dm->ClearState());
    EXPECT_EQ(rows("select dispid, ownerid from dispstate order by dispid"), "5 0 | 6 0");
}

TEST_F(DmDispStruTest, OwnershipFollowsTheOwnerMode)
{
    putState(5, 3, 1, 8);
    setOwnerMode(false);
    {
        TdmDispStru off(db(), {}, clock);
        // With the mode off, the owner 8 stored in the row does not count and the station treats
        // the dispenser as its own.
        EXPECT_EQ(off.JestemWlascicielem(5), swJestem);
    }
    setOwnerMode(true);
    TdmDispStru on(db(), {}, clock);
    // Owner 0 means nobody, the station's own number means this station, and another number means
    // it has been taken over.
    const std::vector<std::pair<qint32, TStatusWlasciciela>> cases = {{0, swNikt}, {kTerminal, swJestem}, {8, swPrzejety}};
    for (const auto &[owner, status] : cases) {
        SCOPED_TRACE(owner);
        putState(5, 3, 1, owner);
        // Without this step the answer would come from the cached state with the previous owner.
        clock.advanceMs(1200);
        EXPECT_EQ(on.JestemWlascicielem(5), status);
    }
}

TEST_F(DmDispStruTest, PrepareDispForStOtwReleasesOnlyAnIdleDispenserInMode1)
{
    struct Case
    {
        int state;
        int defTryb;
        bool sent;
    };
    // Both conditions are needed, state 3 and mode 1. The second case fails on the state, the
    // third on the mode and the last on both.
    for (const Case &c : {Case{3, 1, true}, Case{2, 1, false}, Case{3, 0, false}, Case{4, 2, false}}) {
        SCOPED_TRACE(testing::Message() << c.state << " " << c.defTryb);
        putState(5, c.state, c.defTryb);
        clock.advanceMs(1200);
        EXPECT_EQ(dm->PrepareDispForStOtw(5), c.sent);
        // The preset, code 3, must stand before the release, code 2, because the queue is served
        // in the order of insertion.
        EXPECT_EQ(queue(), c.sent ? "5 3 3 0 0 0 0 0 | 5 3 2 0 0 0 0 0" : "");
        exec("delete from dispcommand");
    }
}

TEST_F(DmDispStruTest, DescriptorsAndLookUps)
{
    // The blanks around the short name are deliberate: the descriptor must return it trimmed.
    exec("insert into poztow (id, nazwa, nazwaskr, typpoztow, aktywny, cenasprzedazy) values (100, 'Benzyna 95', ' PB95 ', 1, 1, 659)");
    addDispenser(11, 2, 2, 100, QStringLiteral("czyt=1,2;Total=N"));

    // Not in DISPDESC.
    EXPECT_EQ(dm->UseCaseType(99), -1);
    EXPECT_EQ(dm->IloscWezy(99), 1);
    EXPECT_EQ(dm->UserDispID(99), 0);
    db::TRecDispDesc none;
    EXPECT_FALSE(dm->GetDispDescAsRecDispDesc(99, none));

    EXPECT_EQ(dm->UseCaseType(11), 0);
    EXPECT_EQ(dm->IloscWezy(11), 2);
    EXPECT_EQ(dm->UserDispID(11), 2);
    TDispDescRec d;
    d.DispID = 11;
    // DispID is the key, and the filled record comes back as the result; Readed tells that the
    // descriptor was found.
    d = dm->GetDescRec(d);
    EXPECT_TRUE(d.Readed);
    EXPECT_EQ(d.PaliwaOpisy[0], QStringLiteral("PB95"));
    EXPECT_EQ(d.PaliwaOpisy[1], QStringLiteral("2")); // product 101 is no active fuel
    EXPECT_EQ(d.AktualneCeny[1], 502);
    EXPECT_FALSE(d.SaTankowania);
    EXPECT_FALSE(CzyParametryMajaAutomatTotal(d.Parametry));
    // Upper and lower case make no difference here, and a list without the total entry means that
    // totalizers are read.
    EXPECT_FALSE(CzyParametryMajaAutomatTotal(QStringLiteral("total=n")));
    EXPECT_TRUE(CzyParametryMajaAutomatTotal(QStringLiteral("czyt=1")));
    db::TRecDispDesc r;
    ASSERT_TRUE(dm->GetDispDescAsRecDispDesc(11, r));
    EXPECT_EQ(r.Typ, 4);
    // The third price is filled although the dispenser has two hoses, so the hose count does not
    // limit the prices.
    EXPECT_EQ(r.Ceny[2], 503);

    // Prices in the descriptors come from the cache for 5 s.
    exec("update dispdesc set cena1 = 555");
    clock.advanceMs(4000);
    EXPECT_EQ(dm->GetDescRec(d).AktualneCeny[0], 501);
    // 4000 + 1500 = 5500 ms since the prices were loaded, past the 5 s, so the new price 555
    // replaces the cached 501.
    clock.advanceMs(1500);
    EXPECT_EQ(dm->GetDescRec(d).AktualneCeny[0], 555);

    const auto prices = dm->GetBaseProductPrieces();
    EXPECT_EQ(TdmDispStru::GetBaseProductPriece(prices, 100).CenaSprzedazy, Currency::fromHundredths(659));
    // A product that is not in the list gives an empty record, so a caller has to test POZTOWID
    // for 0 before using the price.
    EXPECT_EQ(TdmDispStru::GetBaseProductPriece(prices, 7).POZTOWID, 0);

    db::TRecPolZbDisp t;
    t.IdDisp = 11;
    t.IdWaz = 2;
    t.TotalizerIlosc = 4711;
    EXPECT_TRUE(dm->ZapiszTotalizer(t));
    EXPECT_EQ(rows("select iddisp, idwaz, totalizerilosc from tmptotal"), "11 2 4711");
}

TEST_F(DmDispStruTest, TheOwnSessionAndTheCommandNotification)
{
    ASSERT_TRUE(dm->SetDispStruOnLocalSession(true));
    EXPECT_NE(dm->OraSession().connectionName(), db().connectionName());
    EXPECT_TRUE(dm->Connected());

    // Off unless enabled.
    ASSERT_TRUE(dm->Zablokuj(1));
    EXPECT_FALSE(dm->DispCommandChanged());
    ASSERT_TRUE(dm->EnableCommandNotification(true));
    TdmDispStru office(db(), {}, clock);
    EXPECT_FALSE(dm->DispCommandChanged());
    ASSERT_TRUE(office.Zablokuj(2));
    // The notification arrives over the socket some time after the other session's insert;
    // checking without this wait could come too early.
    EXPECT_TRUE(db::waitForServerInput(dm->OraSession(), 5000));
    EXPECT_TRUE(dm->DispCommandChanged());
    // The first call consumed the notification, so the same command is not reported twice.
    EXPECT_FALSE(dm->DispCommandChanged());

    ASSERT_TRUE(dm->SetDispStruOnLocalSession(false));
    EXPECT_EQ(dm->OraSession().connectionName(), db().connectionName());
}

TEST_F(DmDispStruTest, TheLastFuellingItsDocumentAndTheHistory)
{
    EXPECT_EQ(dm->PobierzStanOstatniegoTankowania(5), 0);
    // Fuelling 2 is the last one of dispenser 5, hence state 2; fuelling 3 has a higher id but
    // belongs to dispenser 6.
    exec("insert into tankowania (id, iddystr, state) values (1, 5, 1), (2, 5, 2), (3, 6, 1)");
    EXPECT_EQ(dm->PobierzStanOstatniegoTankowania(5), 2);

    EXPECT_EQ(dm->PobierzStanDokOstatniegoTankowania(5, QStringLiteral("NrDok")).toInt(), 0);
    exec("insert into tankarch (id, iddystr, poztrsprzid) values (40, 5, 900)");
    exec("insert into nagldokrozch (id, typdok, nrdok, standokumentu, standokumentu2) values (70, 3, 'PAR/12', 1, 0)");
    exec("insert into pozdokrozch (id, nagldokrozchid, poztransakcid) values (71, 70, 900)");
    putState(5, 4);
    // Closes the chain the query follows: the state row names archived fuelling 40, that one
    // carries sale position 900, document position 71 refers to 900, and its header 70 holds the
    // number PAR/12. Before these rows existed the answer was 0.
    exec("update dispstate set kidostatnietankowanie = 40");
    EXPECT_EQ(dm->PobierzStanDokOstatniegoTankowania(5, QStringLiteral("NrDok")).toString(), QStringLiteral("PAR/12"));
    EXPECT_EQ(dm->PobierzStanDokOstatniegoTankowania(5, QStringLiteral("tankowanieid")).toInt(), 40);
    EXPECT_EQ(dm->PobierzStanDokOstatniegoTankowania(5, QStringLiteral("StanDokumentu2")).toInt(), 0);
    // Only the five columns: any other name is no column.
    EXPECT_EQ(dm->PobierzStanDokOstatniegoTankowania(5, QStringLiteral("1; drop table dispstate")).toInt(), 0);

    TRecDispState s;
    s.Ilosc = 1250;
    s.KIdTankowanie = 40;
    s.KPozTowID = 100;
    s.KCenaJedn = 659;
    s.KWazID = 2;
    s.OwnerID = 3;
    // The quantity and the price go in as hundredths and are stored as decimals: 1250 becomes
    // 12.5000 and 659 becomes 6.5900. The first argument ends up in nrdystr.
    dm->AddTankHist(1, s);
    s.Ilosc = 0;
    // A zero quantity adds no history row, so the table still holds the one above.
    dm->AddTankHist(1, s);
    EXPECT_EQ(rows("select idtank, ilosc, paliwoid, nrdystr, cenajedn, wazid, ownerid from tankhist"), "40 12.5000 100 1 6.5900 2 3");
}

TEST_F(DmDispStruTest, TheStartsStepOpensTheLinkOnTheMainSession)
{
    const ModuleRegistration module = ForecourtModule();
    StartupHooks hooks;
    // This just fills in the hooks; the link comes into being when InitDispStru is called.
    module.startup(hooks);
    ASSERT_TRUE(hooks.InitDispStru);
    EXPECT_FALSE(hooks.InitDispStru()); // no main session

    db::MainODACVariables vars;
    vars.MainStationName = QStringLiteral("SERV");
    vars.MainDBName = database().name();
    vars.MainDBUserName = test::TestDatabase::serverParams().user;
    vars.MainDBPassword = QStringLiteral("haslo");
    vars.MainDBNetON = true;
    vars.MainDBSerwer = test::TestDatabase::serverParams().host;
    vars.MainDBPort = QStringLiteral("5432");
    vars.ConnectOnce = true;
    db::MainODACEnvironment env;
    env.connectionName = QStringLiteral("dispstru.main");
    db::TdmMainODAC main(vars, env);
    ASSERT_TRUE(main.Connected());
    // The hook finds the main session through this global pointer. The session is a local object,
    // so the pointer has to be cleared again before the test ends.
    db::dmMainODAC = &main;
    EXPECT_TRUE(hooks.InitDispStru());
    ASSERT_NE(GetDmDispStru(), nullptr);
    EXPECT_EQ(GetDmDispStru()->OraSession().connectionName(), env.connectionName);
    // The own session takes the main session's parameters.
    EXPECT_TRUE(GetDmDispStru()->SetDispStruOnLocalSession(true));
    EXPECT_TRUE(GetDmDispStru()->Zablokuj(9));
    EXPECT_EQ(queue(), "9 3 1 0 0 0 0 0");
    // The link is released while the main session it uses still exists; the global pointer is
    // cleared after that.
    module.done();
    db::dmMainODAC = nullptr;
    EXPECT_EQ(GetDmDispStru(), nullptr);
}

} // namespace
} // namespace vask::forecourt
