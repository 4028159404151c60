/*
 * Tests the translation between Oracle error codes and PostgreSQL SQLSTATEs in both directions,
 * and the errors of an unreachable server, which are told by a separate reason because no state
 * exists for them.
 */
#include "db/sql/dberror.h"

#include <gtest/gtest.h>

using namespace vask::db;

TEST(OracleCodeMapping, EachCodeMapsToItsSqlStateAndBack)
{
    const struct { int ora; const char *state; } rows[] = {
        {1, "23505"}, {54, "55P03"}, {60, "40P01"}, {942, "42P01"}, {904, "42703"},
        {955, "42P07"}, {1430, "42701"}, {1418, "42704"}, {1013, "57014"},
        {1017, "28P01"}, {12154, "3D000"}, {18, "53300"}, {1033, "57P03"},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.ora);
        EXPECT_EQ(sqlStateForOracleCode(r.ora), QString::fromLatin1(r.state));
        EXPECT_EQ(oracleCodeForSqlState(QString::fromLatin1(r.state)), r.ora);
    }
    // 1033 and 1034 share 57P03, so the way back can give only one of them: the table above
    // expects 1033. Unknown input gives an empty state or code 0.
    EXPECT_EQ(sqlStateForOracleCode(1034), QStringLiteral("57P03"));
    EXPECT_EQ(sqlStateForOracleCode(1033), QStringLiteral("57P03"));
    EXPECT_EQ(sqlStateForOracleCode(12345), QString());
    EXPECT_EQ(oracleCodeForSqlState("22012"), 0);
    EXPECT_EQ(oracleCodeForSqlState(""), 0);
}

TEST(OracleCodeMapping, UnreachableServerHasNoSqlState)
{
    DbError refused{QString(), "could not connect to server: Connection refused", Unreachable::NoListener};
    EXPECT_TRUE(refused.isServerUnreachable());
    EXPECT_TRUE(refused.is(OraError::NoListener));
    DbError wrong{"28P01", "password authentication failed"};
    EXPECT_FALSE(wrong.isServerUnreachable());
    EXPECT_TRUE(wrong.is(OraError::WrongPassword));
}
