/*
 * Checks the round trip counter against known work on a live connection. Each case runs under a
 * counter of its own and compares two numbers, waits for the server and statements sent, which
 * differ once statements travel together.
 */
#include "support/testdatabase.h"

#include "db/sql/pipeline.h"
#include "db/sql/roundtrips.h"
#include "db/sql/statementcache.h"
#include "db/sql/transaction.h"

using namespace vask;
using vask::test::DatabaseTest;

// The counts that bounds in other tests rest on: what each road to the
// server costs in round trips and statements.
TEST_F(DatabaseTest, RoundTripCounterCountsEachWaitForTheServer)
{
    // Created before any counter exists, so it adds to no case.
    exec("create table probka (id integer)");
    struct Case
    {
        const char *name;
        std::function<void()> work;
        int roundTrips, statements;
    } cases[] = {
        {"a statement without values", [&] { db::SqlQuery q(db()); ASSERT_TRUE(q.exec("select 1")); }, 1, 1},
        // The driver prepares, executes and deallocates a statement with values.
        {"a statement with values, once",
         [&] {
             db::SqlQuery q(db(), "select :v::integer");
             q.bind(":v", 1);
             ASSERT_EXEC(q);
         },
         3, 3},
        {"a kept statement run again",
         [&, cache = std::make_shared<db::StatementCache>()] {
             // One prepare and two executions make three. The lambda shares ownership of the
             // cache, so the prepared statement outlives the work and its release falls outside
             // the count.
             for (int i = 0; i < 2; ++i) {
                 db::SqlQuery &q = cache->query(db(), "insert into probka values (:v)");
                 q.bind(":v", i);
                 ASSERT_EXEC(q);
             }
         },
         3, 3},
        {"a pipeline of three", [&] {
             // The three inserts go out together and are waited for once: one round trip, three
             // statements.
             db::Pipeline p(db());
             for (int i = 0; i < 3; ++i)
                 p.add(QStringLiteral("insert into probka values ($1)"), {i});
             ASSERT_TRUE(p.run());
         },
         1, 3},
        {"a tolerated statement inside a transaction: savepoint, statement, release",
         [&] {
             // Begin and rollback count as well: with savepoint, statement and release between
             // them that makes five of each.
             db::Transaction tx(db());
             db::SqlQuery q(db());
             q.prepare("select 1");
             ASSERT_TRUE(db::execTolerated(db(), q));
             tx.rollback();
         },
         5, 5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        db::RoundTripCounter rt(db());
        ASSERT_TRUE(rt.isActive());
        c.work();
        EXPECT_EQ(rt.roundTrips(), c.roundTrips);
        EXPECT_EQ(rt.statements(), c.statements);
    }
}

TEST_F(DatabaseTest, RoundTripCounterStartsAgainOnResetAndLetsTheConnectionGo)
{
    {
        db::RoundTripCounter rt(db());
        exec("select 1");
        exec("select 2");
        EXPECT_EQ(rt.roundTrips(), 2);
        // The count restarts while the counter stays attached, so the third statement reads as 1,
        // not 3.
        rt.reset();
        EXPECT_EQ(rt.roundTrips(), 0);
        exec("select 3");
        EXPECT_EQ(rt.roundTrips(), 1);
    }
    // After the counter the connection works untraced.
    EXPECT_EQ(rows("select 4"), "4");
    // A counter on an invalid connection is inactive and reads zero.
    db::RoundTripCounter closed{QSqlDatabase()};
    EXPECT_FALSE(closed.isActive());
    EXPECT_EQ(closed.roundTrips(), 0);
}
