/*
 * Exercises a module that holds two sessions at once, one to the local station and one to the head
 * office, against two test databases. Connect tries the head-office profiles in turn and keeps a
 * line in FConnectErrorMsg for each one that fails; the settings accessors then work on their own
 * side's database. Later calls find a lost head office by a ping that is limited in frequency. The
 * clock and the ping can be replaced through MultiSessionEnvironment, which is passed in when the
 * module is built.
 */
#include "db/session/dbmultisession.h"

#include "support/manualclock.h"
#include "multisessionfixture.h"

#include <gtest/gtest.h>

using namespace vask;

namespace {

using TDBMultiSessionTest = test::MultiSessionTest;

} // namespace

TEST_F(TDBMultiSessionTest, ConnectsThroughTheFirstHeadOfficeProfileThatAnswers)
{
    TDBMultiSession module;
    EXPECT_TRUE(module.Connect());
    EXPECT_TRUE(module.GetConnectedToDB());
    EXPECT_EQ(module.OraSessionCentrala.databaseName(), headOffice->name());
    EXPECT_EQ(module.OraSessionLocal.databaseName(), database().name());
    // A successful Connect still keeps the errors of the profiles tried before the one that
    // answered. Centrala and Centrala1 fail here, Centrala2 answers, and Centrala3 is not reached.
    const QStringList lines = module.FConnectErrorMsg.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 2) << module.FConnectErrorMsg.toStdString();
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("  OraSessionCentrala Centrala : "))) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].contains(database().name() + QStringLiteral("_brak1")));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("  OraSessionCentrala Centrala1 : "))) << lines[1].toStdString();
    // The accessors of both sessions, rooted where they belong.
    ASSERT_TRUE(module.RegCentrala.Glob && module.RegCentrala.WorkSt && module.RegLocal.Glob && module.RegLocal.WorkSt);
    EXPECT_EQ(module.RegCentrala.WorkSt->pDefaultPath(), QStringLiteral("\\WORKSTATIONS\\SERV"));
    EXPECT_TRUE(module.RegCentrala.Glob->WriteString(QStringLiteral("WFMAG"), QStringLiteral("Host"), QStringLiteral("h")));
    // Counted in the local database: the write through the head-office accessor must not land
    // there.
    EXPECT_EQ(rows("select count(*) from rejestr where name = 'WFMAG'"), "0");
}

TEST_F(TDBMultiSessionTest, NoHeadOfficeLeavesEveryProfileErrorAndNoPassword)
{
    // Replaces the one head-office profile that works, so all four fail. The distinctive password
    // is there to be searched for in the error text.
    writeProfile(QStringLiteral("Centrala2"), database().name() + QStringLiteral("_brak3"), QStringLiteral("Tajne#Haslo1"));
    TDBMultiSession module;
    EXPECT_FALSE(module.Connect());
    // The local session stands on its own, while GetConnectedToDB needs both.
    EXPECT_TRUE(module.GetConnectedToLocal());
    EXPECT_FALSE(module.GetConnectedToDB());
    EXPECT_FALSE(module.RegCentrala.Glob);
    const QStringList lines = module.FConnectErrorMsg.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 4) << module.FConnectErrorMsg.toStdString();
    EXPECT_TRUE(lines[3].startsWith(QStringLiteral("  OraSessionCentrala Centrala3 : ")));
    EXPECT_FALSE(module.FConnectErrorMsg.contains(QStringLiteral("Tajne#Haslo1")));
}

TEST_F(TDBMultiSessionTest, MissingWorkstationKeyAddsTheBrakKluczaLine)
{
    // Removes the key on the local side only, so just the RegLocal line may appear; the head
    // office loses its key further down.
    exec("delete from rejestr where name = 'SERV'");
    TDBMultiSession module;
    module.Connect();
    EXPECT_TRUE(module.FConnectErrorMsg.contains(QStringLiteral("  RegLocal.WORKSTATIONS : Brak klucza SERV")))
        << module.FConnectErrorMsg.toStdString();
    EXPECT_FALSE(module.FConnectErrorMsg.contains(QStringLiteral("RegCentrala.WORKSTATIONS")));

    db::SqlQuery q(headOffice->db(), QStringLiteral("delete from rejestr where name = 'SERV'"));
    ASSERT_TRUE(q.exec());
    // Connecting the same module again has to check the keys afresh.
    module.Connect();
    EXPECT_TRUE(module.FConnectErrorMsg.contains(QStringLiteral("  RegCentrala.WORKSTATIONS : Brak klucza SERV")))
        << module.FConnectErrorMsg.toStdString();
}

TEST_F(TDBMultiSessionTest, GetConnectedToCentralaPingsAtMostOnceASecond)
{
    test::ManualClock clock;
    int pings = 0;
    MultiSessionEnvironment env;
    env.clock = &clock;
    // Counts the calls but still runs the normal ping, so the answers stay true to the session.
    env.ping = [&pings](const QSqlDatabase &session, QString *error) {
        ++pings;
        return TDBMultiSession::PingSession(session, error);
    };
    TDBMultiSession module(env);
    ASSERT_TRUE(module.Connect());
    // The ten calls fall at 0, 50, up to 450 ms. Only the first pings; the others reuse its
    // answer. The clock stands at 500 ms afterwards.
    for (int i = 0; i < 10; ++i) {
        EXPECT_TRUE(module.GetConnectedToCentrala());
        clock.advanceMs(50);
    }
    EXPECT_EQ(pings, 1);
    // Brings the clock to exactly 1000 ms after the first ping, which is enough for a new one.
    clock.advanceMs(500);
    EXPECT_TRUE(module.GetConnectedToCentrala());
    EXPECT_EQ(pings, 2);
}

TEST_F(TDBMultiSessionTest, LostHeadOfficeIsFoundByThePingAndItsErrorAppended)
{
    test::ManualClock clock;
    MultiSessionEnvironment env;
    env.clock = &clock;
    TDBMultiSession module(env);
    ASSERT_TRUE(module.Connect());
    // Pings once and leaves a good answer behind, which would hide the loss until a second has
    // passed.
    ASSERT_TRUE(module.GetConnectedToCentrala());
    // Runs over the fixture's own head-office connection. The pid condition spares that connection
    // and ends the others to the same database, the module's among them.
    db::SqlQuery kill(headOffice->db(), QStringLiteral("select pg_terminate_backend(pid) from pg_stat_activity "
                                                       "where datname = :db and pid <> pg_backend_pid()"));
    kill.bind(QStringLiteral(":db"), headOffice->name());
    ASSERT_TRUE(kill.exec());
    // Drops the lines left by the failed profiles, so that startsWith meets the ping error first.
    module.FConnectErrorMsg.clear();
    // Without this step the earlier answer would still count and no ping would be sent.
    clock.advanceMs(1000);
    EXPECT_FALSE(module.GetConnectedToCentrala());
    EXPECT_FALSE(module.GetConnectedToDB());
    EXPECT_TRUE(module.FConnectErrorMsg.startsWith(QStringLiteral("  OraSessionCentrala ping : ")));
    // EXPECT_THROW checks only the type, so the inner catch compares the text and passes the
    // exception on.
    EXPECT_THROW(
        {
            try {
                module.PobierzCzasZCentrali();
            } catch (const EDBMultiSession &e) {
                EXPECT_EQ(e.text(), QStringLiteral("Nie udało się pobranie daty z Centrali"));
                throw;
            }
        },
        EDBMultiSession);
}

TEST_F(TDBMultiSessionTest, PobierzCzasZCentraliWithoutSessionRaisesTheExactText)
{
    // Connect is not called, yet the error text is the same as for a session that was lost.
    TDBMultiSession module;
    try {
        module.PobierzCzasZCentrali();
        FAIL() << "no exception";
    } catch (const EDBMultiSession &e) {
        EXPECT_EQ(e.text(), QStringLiteral("Nie udało się pobranie daty z Centrali"));
    }
}

TEST_F(TDBMultiSessionTest, HeadOfficeTimeIsStoredInTheLocalSettings)
{
    TDBMultiSession module;
    ASSERT_TRUE(module.Connect());
    const QDateTime central = module.PobierzCzasZCentrali();
    EXPECT_TRUE(central.isValid());
    EXPECT_LT(qAbs(central.secsTo(module.GetLocalDateTime())), 60);
    EXPECT_TRUE(module.ZapiszCzasZCentrali(QStringLiteral("DoCentrali"), QStringLiteral("OstatniPozTow"), central));
    // A separate accessor on the local database, so the value is read from where it was stored and
    // not from the module.
    TRegAccess reg(std::make_shared<FixedSession>(db()));
    reg.SetDefaultPath(QStringLiteral("\\GLOBAL"), false);
    // Compared in whole seconds, so a fraction lost in storage does not matter.
    EXPECT_EQ(reg.ReadDateTime(QStringLiteral("DoCentrali"), QStringLiteral("OstatniPozTow"), QDateTime()).toSecsSinceEpoch(),
              central.toSecsSinceEpoch());

    // Written after Connect, so getStacjaID cannot rely on a value picked up while connecting.
    ASSERT_TRUE(reg.WriteInteger(QStringLiteral("DoCentrali"), QStringLiteral("StacjaID"), 412));
    EXPECT_EQ(module.getStacjaID(), 412);

    module.Disconnect();
    // Without a session the write reports false and does not raise.
    EXPECT_FALSE(module.ZapiszCzasZCentrali(QStringLiteral("DoCentrali"), QStringLiteral("OstatniPozTow"), central));
    EXPECT_FALSE(module.GetConnectedToDB());
}

TEST_F(TDBMultiSessionTest, BorrowedMainSessionStaysOpenAfterDisconnect)
{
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
    env.connectionName = QStringLiteral("multisession.main");
    db::TdmMainODAC main(vars, env);
    ASSERT_TRUE(main.Connected());
    // Has to be set before CreateLocal, which finds the session to borrow through this global.
    db::dmMainODAC = &main;

    auto module = TDBMultiSession::CreateLocal();
    EXPECT_TRUE(module->LocalSessionIsAssignedFromMainOdac());
    // No such profile exists, yet this succeeds: with a borrowed session the name is not needed.
    EXPECT_TRUE(module->Connect(QStringLiteral("NieMaTakiego")));
    EXPECT_TRUE(module->LocalSessionIsAssignedFromMainOdac());
    EXPECT_EQ(module->StationName(), QStringLiteral("SERV"));
    module->Disconnect();
    // The module does not own the borrowed session, so neither Disconnect nor its destruction
    // below may close it.
    EXPECT_TRUE(main.Connected());
    module.reset();
    EXPECT_TRUE(main.Connected());

    // main is a local object, so the globals must be cleared before it goes out of scope and
    // leaves them dangling.
    db::dmMainODAC = nullptr;
    db::MainODACInstance = nullptr;
}

TEST_F(TDBMultiSessionTest, SyncModeTakesTheLocalProfileNamedAtTheHeadOffice)
{
    writeProfile(QStringLiteral("Stacja7"), database().name());
    // Default leads to a database that does not exist, so the connection succeeds only if the name
    // Stacja7 was really taken from the head office's settings.
    writeProfile(QStringLiteral("Default"), database().name() + QStringLiteral("_brak4"));
    TRegAccess central(std::make_shared<FixedSession>(headOffice->db()));
    central.SetDefaultPath(QStringLiteral("\\GLOBAL"), false);
    ASSERT_TRUE(central.WriteString(QStringLiteral("DoCentrali"), QStringLiteral("ProfilStacji"), QStringLiteral("Stacja7")));

    TDBMultiSession module;
    // SyncThroughCentrala is still off, so the call returns false although the profiles would
    // work.
    EXPECT_FALSE(module.CheckSyncModeAndConnect());
    module.SyncThroughCentrala = true;
    EXPECT_TRUE(module.CheckSyncModeAndConnect()) << module.FConnectErrorMsg.toStdString();
    EXPECT_EQ(module.OraSessionLocal.databaseName(), database().name());
}
