/*
 * Tests how connections open and fail against a real PostgreSQL server: which SQLSTATE and Oracle
 * code a refused login carries, how a missing server differs from a refusing one, and which
 * settings an open session has. Each test copies the fixture's connection parameters, changes one
 * value and opens a second connection under a name of its own, leaving the fixture's connection
 * free to create and drop roles.
 */
#include "support/testdatabase.h"

#include "db/sql/connection.h"
#include "db/sql/sqlquery.h"

#include <QTimeZone>
#include <QUuid>

#include <functional>

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::db;
using vask::test::DatabaseTest;

namespace {

// Ten hex digits of a fresh UUID follow the prefix, as in vask_role_3f09a1c27b, so names from
// repeated or parallel runs do not collide and can stand unquoted in SQL.
QString uniqueName(const char *prefix)
{
    return QString::fromLatin1(prefix) + QUuid::createUuid().toString(QUuid::Id128).left(10);
}

// Opens a connection that is expected to fail and answers its error.
DbError failedConnection(const ConnectionParams &p)
{
    const QString name = uniqueName("failing_");
    DbError e;
    {
        // The handle lives in an inner block because Qt wants no QSqlDatabase copy left when a
        // connection is removed by name.
        QSqlDatabase db = openPostgres(name, p, &e);
        EXPECT_FALSE(db.isOpen());
    }
    closeConnection(name);
    return e;
}

class ConnectionTest : public DatabaseTest
{
protected:
    void TearDown() override
    {
        // Roles belong to the whole cluster and would outlive the test's database. They are
        // dropped before the base teardown, while exec still has its connection.
        for (const QString &role : m_roles)
            exec(QStringLiteral("drop role if exists ") + role);
        DatabaseTest::TearDown();
    }
    // The options go into the SQL as written: "nologin" gives "create role vask_role_... nologin".
    // The name is remembered for TearDown only after the statement has run.
    QString role(const QString &options)
    {
        const QString r = uniqueName("vask_role_");
        exec(QStringLiteral("create role %1 %2").arg(r, options));
        m_roles << r;
        return r;
    }
    QStringList m_roles;
};

} // namespace

// The server's answer decides, by its SQLSTATE: a role at its connection
// limit is no wrong login, whatever words its message shares with one.
TEST_F(ConnectionTest, FailedConnectionsAreToldBySqlState)
{
    const struct
    {
        const char *name;
        // Runs inside the loop below, so a row's role is created just before the login that uses
        // it.
        std::function<void(ConnectionParams &)> change;
        const char *state;
        int code;
    } rows[] = {
        {"too many connections", [&](ConnectionParams &p) { p.user = role(QStringLiteral("login connection limit 0")); },
         "53300", OraError::TooManySessions},
        {"role not permitted to log in", [&](ConnectionParams &p) { p.user = role(QStringLiteral("nologin")); },
         "28000", OraError::WrongPassword},
        {"no such role", [](ConnectionParams &p) { p.user = QStringLiteral("vask_nosuchuser"); }, "28000",
         OraError::WrongPassword},
        {"unknown database", [](ConnectionParams &p) { p.database = QStringLiteral("vask_nosuchdb"); }, "3D000",
         OraError::UnknownService},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.name);
        ConnectionParams p = database().params();
        r.change(p);
        const DbError e = failedConnection(p);
        EXPECT_EQ(e.sqlState, QString::fromLatin1(r.state)) << e.message.toStdString();
        // Different states may share a code: 28000 answers WrongPassword here for a role that may
        // not log in and for one that does not exist.
        EXPECT_EQ(e.oracleCode(), r.code);
        EXPECT_FALSE(e.isServerUnreachable());
        EXPECT_FALSE(e.message.isEmpty()) << "the user still reads the server's text";
    }
    EXPECT_FALSE(failedConnection([&] {
                     ConnectionParams p = database().params();
                     p.user = role(QStringLiteral("login connection limit 0"));
                     return p;
                 }())
                     .is(OraError::WrongPassword));
}

TEST_F(ConnectionTest, NoServerAtTheSocketIsTheLocalServerDown)
{
    ConnectionParams p = database().params();
    // A host that begins with a slash is a socket directory to libpq. No server answers there, so
    // the error has no SQLSTATE and must be recognised without one.
    p.host = QStringLiteral("/nonexistent-vask-socket-dir");
    const DbError e = failedConnection(p);
    EXPECT_TRUE(e.sqlState.isEmpty());
    EXPECT_TRUE(e.isServerUnreachable());
    EXPECT_EQ(e.oracleCode(), OraError::NotAvailable);
}

TEST_F(ConnectionTest, RefusedSettingFailsTheConnection)
{
    ConnectionParams p = database().params();
    // The login itself is good; the server refuses the zone name, so this error does carry a
    // state.
    p.timeZone = QStringLiteral("Nie/Istnieje");
    const DbError e = failedConnection(p);
    EXPECT_TRUE(e.isError());
    EXPECT_EQ(e.sqlState, QStringLiteral("22023")) << e.message.toStdString();
}

// A short statement the planner overestimates is not compiled first.
TEST_F(ConnectionTest, SessionCompilesNoStatements)
{
    const QString name = uniqueName("jit_");
    {
        QSqlDatabase db = openPostgres(name, database().params());
        ASSERT_TRUE(db.isOpen());
        EXPECT_EQ(SqlQuery::scalar(db, QStringLiteral("show jit"))->toString(), QStringLiteral("off"));
    }
    closeConnection(name);
}

TEST_F(ConnectionTest, SessionSpeaksTheMachinesTimeZone)
{
    const QString name = uniqueName("tz_");
    // The same connection name serves all three zones, so each round has to close it before the
    // next opens it.
    for (const char *zone : {"Europe/Warsaw", "UTC", "America/New_York"}) {
        SCOPED_TRACE(zone);
        ConnectionParams p = database().params();
        p.timeZone = QString::fromLatin1(zone);
        {
            QSqlDatabase db = openPostgres(name, p);
            ASSERT_TRUE(db.isOpen());
            EXPECT_EQ(SqlQuery::scalar(db, QStringLiteral("show timezone"))->toString(), QString::fromLatin1(zone));
        }
        closeConnection(name);
    }
    // With no zone given, the system's zone is expected, or UTC when Qt cannot name one.
    EXPECT_EQ(sessionTimeZone({}), QString::fromUtf8(QTimeZone::systemTimeZoneId()).isEmpty()
                                       ? QStringLiteral("UTC")
                                       : QString::fromUtf8(QTimeZone::systemTimeZoneId()));
}
