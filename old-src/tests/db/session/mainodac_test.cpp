/*
 * Exercises TdmMainODAC from its connect loop to the session it serves afterwards: transactions,
 * savepoints and parameters for other sessions. The constructor runs the whole loop, so a test
 * prepares variables and environment first and reads the outcome from Connected, ErrorCount, the
 * log and the recorded messages. Waits pass on the manual clock, which lets a test cover five
 * minutes of retries. Two global pointers are involved: MainODACInstance follows the life of the
 * registered module, while tests that use dmMainODAC set it back to null themselves.
 */
#include "sessiontestsupport.h"

#include "core/profiles/profilsupport.h"
#include "db/sql/connection.h"
#include "db/sql/transaction.h"
#include "support/testdatabase.h"
#include "support/testvalues.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::db;
using namespace vask::test;
using vask::test::s;

namespace {

class ConnectLoopTest : public StationDatabaseTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first, so that whatever it may log is cleared before the test
        // counts lines.
        StationDatabaseTest::SetUp();
        removeMainLog();
    }
    // The environment holds pointers to these two; as fixture members they outlive the modules
    // that the tests create on the stack.
    RecordingMessages messages;
    ManualClock clock;
};

// Runs an administrative statement on the test cluster.
void admin(const QString &sql)
{
    // A fresh name for each call keeps two calls in one test from sharing a connection. A failed
    // assertion here leaves this helper only, not the test that called it.
    const QString name = QStringLiteral("admin_") + QUuid::createUuid().toString(QUuid::Id128);
    {
        QSqlDatabase db = openPostgres(name, TestDatabase::serverParams());
        ASSERT_TRUE(db.isOpen());
        SqlQuery q(db);
        ASSERT_TRUE(q.exec(sql)) << s(q.error().message);
    }
    closeConnection(name);
}

} // namespace

TEST_F(ConnectLoopTest, ConnectsWithTheValuesOfAProfile)
{
    const ConnectionParams p = database().params();
    QTemporaryDir dir;
    TProfileList::Options o;
    o.appDir = dir.path();
    o.useProcessArguments = false;
    TProfileList pl(o);
    // Through the local station cluster, and directly to a server (here the same one).
    ASSERT_TRUE(pl.WriteProfileNET(QStringLiteral("Lokalna"), QStringLiteral("KASA1"), p.user, QStringLiteral("x"),
                                   p.database, {}, QStringLiteral("1521"), false));
    ASSERT_TRUE(pl.WriteProfileNET(QStringLiteral("Zdalna"), QStringLiteral("KASA2"), p.user, QStringLiteral("x"),
                                   p.database, p.host, QString::number(p.port), true));
    for (const char *profile : {"Lokalna", "Zdalna"}) {
        SCOPED_TRACE(profile);
        MainODACVariables v;
        ASSERT_TRUE(pl.ReadProfileNET(QString::fromLatin1(profile), v.MainStationName, v.MainDBUserName,
                                      v.MainDBPassword, v.MainDBName, v.MainDBSerwer, v.MainDBPort, v.MainDBNetON));
        auto env = envFor(p, &messages, &clock);
        // With the local server pointed at nowhere, the direct profile can connect only by its own
        // host and port. The local profile is the reverse case: it has no host and port 1521, so
        // its connection must come from the environment's local server.
        if (v.MainDBNetON)
            env.localServer = {QStringLiteral("/nonexistent"), 1};
        {
            TdmMainODAC m(v, env);
            EXPECT_TRUE(m.Connected());
            EXPECT_EQ(m.ErrorCount(), 0);
            EXPECT_EQ(MainODACInstance, &m);
            EXPECT_EQ(m.GetSession().databaseName(), p.database);
            EXPECT_TRUE(m.Ping());
        }
        // The destructor takes the module out of the registration, which lets the next profile
        // register its own.
        EXPECT_EQ(MainODACInstance, nullptr);
    }
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(mainLogLines().isEmpty());
}

TEST_F(ConnectLoopTest, WrongLoginEndsAfterTheFourthAttemptWithThePasswordMessage)
{
    // Roles belong to the whole server and not to one database, so a random suffix of eight
    // characters keeps runs from clashing.
    const QString noLogin = QStringLiteral("vask_nologin_") + QUuid::createUuid().toString(QUuid::Id128).left(8);
    admin(QStringLiteral("create role %1 nologin").arg(noLogin));
    // Two different refusals by the server, an unknown role and a role without the right to log
    // in, must both come out as error 1017.
    const QString users[] = {QStringLiteral("vask_nosuchuser"), noLogin};
    for (const QString &user : users) {
        SCOPED_TRACE(s(user));
        removeMainLog();
        messages.shown.clear();
        // The clock is not set back between the users, so only the difference counts.
        const qint64 start = clock.monotonicMs();
        MainODACVariables v = varsFor(database().params());
        v.MainDBUserName = user;
        TdmMainODAC m(v, envFor(database().params(), &messages, &clock));
        EXPECT_FALSE(m.Connected());
        // Here the count is not the number of attempts: it ends at 99 although four were made and
        // logged.
        EXPECT_EQ(m.ErrorCount(), 99);
        EXPECT_EQ(MainODACInstance, &m);
        const QStringList lines = mainLogLines();
        ASSERT_EQ(lines.size(), 4);
        for (const QString &l : lines)
            EXPECT_TRUE(l.contains(QStringLiteral("  Błąd : 1017 - "))) << s(l);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_TRUE(messages.shown[0].text.endsWith(
            QStringLiteral(" Nr błędu: 1017\n\rBłędna nazwa użytkownika lub hasło.")))
            << s(messages.shown[0].text);
        // Four failures at 5000 ms each give 20000 ms, so the wait follows the last failure too.
        EXPECT_EQ(clock.monotonicMs() - start, 4 * 5000);
    }
    admin(QStringLiteral("drop role %1").arg(noLogin));
}

TEST_F(ConnectLoopTest, ErrorHandlerTakesTheMessagesInPlaceOfTheDialog)
{
    QStringList handled;
    // The handler is global and holds a reference to a local list. It must be taken out again
    // before the test returns, or a later error would write to a dead object.
    OnMainODACError = [&](const QString &text) { handled << text; };
    MainODACVariables v = varsFor(database().params());
    v.MainDBUserName = QStringLiteral("vask_nosuchuser");
    {
        TdmMainODAC m(v, envFor(database().params(), &messages, &clock));
        EXPECT_FALSE(m.Connected());
    }
    OnMainODACError = nullptr;
    EXPECT_EQ(handled.size(), 1);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ConnectLoopTest, NoServerAtAllGivesUpAtTheDeadline)
{
    QTemporaryDir empty; // a socket folder where no server listens
    const ConnectionParams nowhere{empty.path(), 5432, QStringLiteral("xe"), QStringLiteral("vask"), {}, 10, {}};
    std::vector<int> startedAt;
    auto env = envFor(nowhere, &messages, &clock);
    // Returning false reports that the local database could not be started, so the loop goes on
    // failing until its deadline.
    env.startLocalDatabase = [&](TdmMainODAC &m) {
        startedAt.push_back(m.ErrorCount());
        return false;
    };
    const qint64 start = clock.monotonicMs();
    TdmMainODAC m(varsFor(nowhere), env);
    EXPECT_FALSE(m.Connected());
    EXPECT_EQ(MainODACInstance, &m);
    EXPECT_GE(clock.monotonicMs() - start, 300000);
    EXPECT_LT(clock.monotonicMs() - start, 300000 + 5000);
    // Sixty failures with 5000 ms between them make up the 300000 ms of the deadline. The local
    // start is tried once, at the fifteenth, and not again at 30 or 45.
    EXPECT_EQ(m.ErrorCount(), 60);
    EXPECT_EQ(startedAt, std::vector<int>{15});
    const QStringList lines = mainLogLines();
    ASSERT_EQ(lines.size(), 60);
    EXPECT_TRUE(lines[0].contains(QStringLiteral("  Błąd : 1034 - "))) << s(lines[0]);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ConnectLoopTest, ConnectOnceEndsAfterTheFirstFailureUnregistered)
{
    QTemporaryDir empty;
    const ConnectionParams nowhere{empty.path(), 5432, QStringLiteral("xe"), QStringLiteral("vask"), {}, 10, {}};
    MainODACVariables v = varsFor(nowhere);
    v.ConnectOnce = true;
    v.ConnectErrorHandling = false;
    TdmMainODAC m(v, envFor(nowhere, &messages, &clock));
    EXPECT_FALSE(m.Connected());
    EXPECT_EQ(m.ErrorCount(), 1);
    // Unlike a module that gave up after the full loop, one that connects once and fails does not
    // hold the registration.
    EXPECT_EQ(MainODACInstance, nullptr);
    EXPECT_EQ(mainLogLines().size(), 1);
}

TEST_F(ConnectLoopTest, UnknownDatabaseIsShownAtTheSixthAttempt)
{
    MainODACVariables v = varsFor(database().params());
    // Server and user are right and only the database name is wrong, which gives code 12154.
    v.MainDBName = QStringLiteral("vask_no_such_database");
    std::vector<int> startedAt;
    auto env = envFor(database().params(), &messages, &clock);
    env.startLocalDatabase = [&](TdmMainODAC &m) {
        startedAt.push_back(m.ErrorCount());
        return false;
    };
    TdmMainODAC m(v, env);
    EXPECT_FALSE(m.Connected());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.endsWith(QStringLiteral(" Nr błędu: 12154\n\rBłędny alias lub nazwa bazy.")))
        << s(messages.shown[0].text);
    // The server does answer in this case, and the local start comes at failure 30 instead of 15.
    EXPECT_EQ(startedAt, std::vector<int>{30});
    EXPECT_EQ(m.ErrorCount(), 60);
}

TEST_F(ConnectLoopTest, SecondModuleIsRefusedWhileOneIsRegistered)
{
    const ConnectionParams p = database().params();
    TdmMainODAC first(varsFor(p), envFor(p, &messages, &clock));
    ASSERT_EQ(MainODACInstance, &first);
    // The refusal happens in the constructor: the second module makes no connection, logs code -1
    // and leaves the first one registered.
    TdmMainODAC second(varsFor(p), envFor(p, &messages, &clock));
    EXPECT_FALSE(second.Connected());
    EXPECT_EQ(MainODACInstance, &first);
    EXPECT_EQ(dmMainODAC, &first);
    const QStringList lines = mainLogLines();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].contains(QStringLiteral("Błąd : -1 - TdmMainODAC.dmMainDatabaseCreate Próba ponownego")))
        << s(lines[0]);
    // Reset by hand, so that the global does not point at the first module once the test has
    // ended.
    dmMainODAC = nullptr;
}

TEST_F(ConnectLoopTest, LogLineHasTheStampAndCode)
{
    LogMainODAC(1017, QStringLiteral("tekst"));
    const QStringList lines = mainLogLines();
    ASSERT_EQ(lines.size(), 1);
    // The stamp goes down to minutes, with two spaces between date and time and two more before
    // the text; the anchors rule out anything around it.
    static const QRegularExpression re(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d  \\d\\d:\\d\\d  Błąd : 1017 - tekst$"));
    EXPECT_TRUE(re.match(lines[0]).hasMatch()) << s(lines[0]);
}

TEST_F(ConnectLoopTest, SessionServesTransactionsAndSavepointsAndNeverEndsAnotherCallersTransaction)
{
    const ConnectionParams p = database().params();
    exec(QStringLiteral("create table t (x integer)"));
    TdmMainODAC m(varsFor(p), envFor(p, &messages, &clock));
    ASSERT_TRUE(m.Connected());
    // This name hides the helper s() for the rest of the test, which is why the log text below
    // goes through toStdString.
    QSqlDatabase s = m.GetSession();
    // Counts over the fixture's own connection, not the module's, so it sees only what has been
    // committed.
    auto count = [&](int x) {
        return SqlQuery::scalar(db(), QStringLiteral("select count(*) from t where x = :x"), {{QStringLiteral(":x"), x}})
            ->toInt();
    };
    auto insert = [&](int x) {
        SqlQuery q(s, QStringLiteral("insert into t values (:x)"));
        q.bind(QStringLiteral(":x"), x);
        return q.exec();
    };
    ASSERT_TRUE(m.StartTransaction());
    ASSERT_TRUE(insert(1));
    EXPECT_EQ(count(1), 0);
    // Another caller's start neither commits the open work nor ends it.
    EXPECT_FALSE(m.StartTransaction());
    EXPECT_EQ(count(1), 0);
    ASSERT_TRUE(m.Rollback());
    EXPECT_EQ(count(1), 0);
    // Nor does it roll back a transaction that an error aborted: its owner does.
    ASSERT_TRUE(m.StartTransaction());
    ASSERT_TRUE(insert(2));
    // PostgreSQL aborts the whole transaction on a failed statement and refuses further work until
    // a rollback, yet the transaction still counts as open.
    SqlQuery bad(s);
    EXPECT_FALSE(bad.exec(QStringLiteral("select * from no_such_table")));
    EXPECT_FALSE(m.StartTransaction());
    EXPECT_TRUE(inTransaction(s));
    ASSERT_TRUE(m.Rollback());
    ASSERT_TRUE(m.StartTransaction());
    ASSERT_TRUE(insert(3));
    ASSERT_TRUE(m.Savepoint(QStringLiteral("przed_4")));
    ASSERT_TRUE(insert(4));
    ASSERT_TRUE(m.RollbackToSavepoint(QStringLiteral("przed_4")));
    // A name that is no plain identifier is refused before it can do harm: the commit below still
    // succeeds and keeps row 3.
    EXPECT_FALSE(m.Savepoint(QStringLiteral("a; drop table t")));
    ASSERT_TRUE(m.Commit());
    EXPECT_EQ(count(2), 0);
    EXPECT_EQ(count(3), 1);
    EXPECT_EQ(count(4), 0);
    const QStringList log = mainLogLines();
    // Three starts have been accepted by now and there are only two lines, so an accepted start
    // writes nothing.
    ASSERT_EQ(log.size(), 2);
    EXPECT_TRUE(log[0].contains(QStringLiteral("StartTransaction"))) << log[0].toStdString();
    ASSERT_TRUE(m.StartTransaction());
    ASSERT_TRUE(insert(5));
    ASSERT_TRUE(m.Rollback());
    EXPECT_EQ(count(5), 0);
}

TEST_F(ConnectLoopTest, OtherSessionsGetTheMainParametersAndReconnect)
{
    const ConnectionParams p = database().params();
    TdmMainODAC m(varsFor(p), envFor(p, &messages, &clock));
    ASSERT_TRUE(m.Connected());
    dmMainODAC = &m;
    {
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("other_session"));
        // This only fills in the parameters; the session stays closed until ReconnectSession opens
        // it.
        m.GetConnectParams(other);
        EXPECT_FALSE(other.isOpen());
        EXPECT_EQ(other.databaseName(), p.database);
        EXPECT_TRUE(ReconnectSession(other));
        EXPECT_TRUE(other.isOpen());
        // A default-constructed QSqlDatabase has no driver, and reconnecting it must answer false.
        QSqlDatabase invalid;
        EXPECT_FALSE(ReconnectSession(invalid));
    }
    closeConnection(QStringLiteral("other_session"));
    EXPECT_TRUE(IsMainSessionConnected());
    m.Disconnect();
    EXPECT_FALSE(m.Ping());
    EXPECT_FALSE(IsMainSessionConnected());
    // CheckConnection repairs as well as reports: Ping fails before it and succeeds after it.
    EXPECT_TRUE(m.CheckConnection());
    EXPECT_TRUE(m.Ping());
    dmMainODAC = nullptr;
    // The module is still connected here, so the answer depends on the global pointer and not on
    // the session alone.
    EXPECT_FALSE(IsMainSessionConnected());
}
