/*
 * Pins how a PostgreSQL failure becomes an Oracle error number, with no server involved. The first
 * test feeds libpq-style texts to connectFailureFromText and reads the outcome through oracleCode
 * and isServerUnreachable; the second builds DbError directly from a state and a message. In both,
 * a code comes from a SQLSTATE or from the connection error of an attempt, and 0 means that
 * neither gave a meaning.
 */
#include "db/sql/connection.h"
#include "db/sql/dberror.h"

#include <gtest/gtest.h>

using namespace vask::db;

// What libpq reports for a failed connection when its errors are reduced to
// severity and SQLSTATE, and what each stands for. The server's own words
// never decide: rows whose words would once have matched another meaning
// must keep theirs.
TEST(ConnectionErrorMeaning, FailedConnectionIsToldBySqlStateAndConnectionError)
{
    const struct
    {
        const char *name;
        // May hold several attempts, one after another. In the "last attempt counts" row the first
        // ends in 57P03, which alone would give 1033, but the second ends in 3D000, so 12154 is
        // expected.
        const char *text;
        // Says which kind of connection was tried, which the code depends on: "Connection refused"
        // is 1034 over a local socket but 12541 over the network.
        bool localSocket;
        int code;
        // True only where no server answered. A server that rejects the login or is still starting
        // up has answered, so those rows expect false although the connection failed.
        bool unreachable;
    } rows[] = {
        {"wrong password", "connection to server on socket \"/x/.s.PGSQL.5432\" failed: FATAL:  28P01\n", true, 1017, false},
        {"no such role", "connection to server on socket \"/x/.s.PGSQL.5432\" failed: FATAL:  28000\n", true, 1017, false},
        {"unknown database", "connection to server at \"10.0.0.5\", port 5432 failed: FATAL:  3D000\n", false, 12154, false},
        {"too many connections", "connection to server on socket \"/x/.s.PGSQL.5432\" failed: FATAL:  53300\n", true, 18, false},
        {"starting up", "connection to server on socket \"/x/.s.PGSQL.5432\" failed: FATAL:  57P03\n", true, 1033, false},
        {"severity in the server's language", "connection to server on socket \"/x\" failed: KATASTROFALNY:  28P01\n", true, 1017, false},
        {"last attempt counts", "connection to server at \"a\" (10.0.0.5), port 5432 failed: FATAL:  57P03\n"
                                "connection to server at \"a\" (10.0.0.6), port 5432 failed: FATAL:  3D000\n", false, 12154, false},
        // Server words without a SQLSTATE are not read: a role's connection
        // limit names a role, yet it is no wrong login.
        {"role limit text is no wrong password", "FATAL:  too many connections for role \"vask\"\n", true, 0, false},
        {"password words without state", "FATAL:  password authentication failed for user \"vask\"\n", true, 0, false},
        {"database words without state", "FATAL:  database \"xe\" does not exist\n", true, 0, false},
        {"starting-up words without state", "FATAL:  the database system is starting up\n", true, 0, false},
        // No server answered: told by the connection error.
        {"local socket missing", "connection to server on socket \"/x/.s.PGSQL.5432\" failed: No such file or directory\n"
                                 "\tIs the server running locally and accepting connections on that socket?\n", true, 1034, true},
        {"local socket refused", "connection to server on socket \"/x/.s.PGSQL.5432\" failed: Connection refused\n", true, 1034, true},
        {"network address refused", "connection to server at \"10.0.0.5\", port 5432 failed: Connection refused\n", false, 12541, true},
        {"host does not answer", "connection to server at \"10.0.0.5\", port 5432 failed: timeout expired\n", false, 12535, true},
        {"unknown host", "could not translate host name \"serwer\" to address: Name or service not known\n", false, 12535, true},
        {"a missing file named by a network host is no local server", "could not open certificate file: No such file or directory\n", false, 0, false},
        {"something else", "server closed the connection unexpectedly\n", false, 0, false},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.name);
        const DbError e = connectFailureFromText(QString::fromUtf8(r.text), r.localSocket, QStringLiteral("komunikat"));
        EXPECT_EQ(e.oracleCode(), r.code);
        EXPECT_EQ(e.isServerUnreachable(), r.unreachable);
        // The message is the text handed in by the caller, unchanged; libpq's text serves only to
        // find the code and does not end up here.
        EXPECT_EQ(e.message, QStringLiteral("komunikat"));
    }
}

TEST(ConnectionErrorMeaning, MessageTextAloneMapsToNothing)
{
    // Built without a SQLSTATE: even a familiar sentence about a wrong password must give 0 and
    // not 1017.
    const DbError text{QString(), QStringLiteral("FATAL:  password authentication failed for user \"vask\"")};
    EXPECT_EQ(text.oracleCode(), 0);
    EXPECT_FALSE(text.isServerUnreachable());
    // State and words disagree on purpose. 42P01 is PostgreSQL's undefined table, and it wins over
    // words that would suggest an unreachable server.
    const DbError withState{QStringLiteral("42P01"), QStringLiteral("connection refused")};
    EXPECT_EQ(withState.oracleCode(), OraError::TableMissing);
}
