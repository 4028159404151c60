/*
 * Builds DbError values by hand, with no database, and checks how oracleCode() and
 * isServerUnreachable() read them, first from the message text alone and then with a SQLSTATE
 * present.
 */
#include "db/sql/dberror.h"

#include <gtest/gtest.h>

using namespace vask::db;

// The texts libpq gives for a connection that failed, and what they stand for.
TEST(ConnectionErrorMeaning, FailedConnectionIsReadFromItsMessage)
{
    // The same "Connection refused" gives 1034 on a local socket but 12541 for a host and port.
    // The FATAL rows are answers from a running server, so they don't count as unreachable, even
    // while it is starting up; unknown text gives 0.
    const struct { const char *message; int code; bool unreachable; } rows[] = {
        {"connection to server on socket \"/x/.s.PGSQL.5432\" failed: FATAL:  password authentication failed for user \"vask\"", 1017, false},
        {"connection to server on socket \"/x/.s.PGSQL.5432\" failed: FATAL:  role \"jan\" does not exist", 1017, false},
        {"FATAL:  role \"jan\" is not permitted to log in", 1017, false},
        {"connection to server on socket \"/x/.s.PGSQL.5432\" failed: FATAL:  database \"xe\" does not exist", 12154, false},
        {"FATAL:  the database system is starting up", 1033, false},
        {"connection to server on socket \"/x/.s.PGSQL.5432\" failed: No such file or directory\n\tIs the server running locally?", 1034, true},
        {"connection to server on socket \"/x/.s.PGSQL.5432\" failed: Connection refused", 1034, true},
        {"connection to server at \"10.0.0.5\", port 5432 failed: Connection refused", 12541, true},
        {"connection to server at \"10.0.0.5\", port 5432 failed: timeout expired", 12535, true},
        {"could not translate host name \"serwer\" to address: Name or service not known", 12535, true},
        {"something else entirely", 0, false},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.message);
        // The empty SQLSTATE leaves the message as the only thing to go by.
        const DbError e{QString(), QString::fromUtf8(r.message)};
        EXPECT_EQ(e.oracleCode(), r.code);
        EXPECT_EQ(e.isServerUnreachable(), r.unreachable);
    }
    // A SQLSTATE always wins over the text.
    const DbError withState{QStringLiteral("42P01"), QStringLiteral("connection refused")};
    // 42P01 is PostgreSQL's code for an undefined table.
    EXPECT_EQ(withState.oracleCode(), OraError::TableMissing);
}
