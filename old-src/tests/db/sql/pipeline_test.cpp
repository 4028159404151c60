#include "support/roundtrips.h"
#include "support/testdatabase.h"

#include "db/sql/connection.h"
#include "db/sql/dberror.h"
#include "db/sql/pipeline.h"
#include "db/sql/transaction.h"

#include <optional>

using namespace vask;
using vask::test::DatabaseTest;
using vask::test::RoundTrips;

TEST_F(DatabaseTest, PipelineAnswersEachStatementInOrderInOneRoundTrip)
{
    exec("create table t (id integer primary key, name text)");
    db::Pipeline p(db());
    p.add("insert into t values ($1, $2), ($3, $4)", {1, "a", 2, "b"});
    p.add("select name from t where id >= $1 order by id", {1});
    p.add("update t set name = $1 where id = $2", {"c", 2});
    RoundTrips rt(db());
    ASSERT_TRUE(rt.ok());
    ASSERT_TRUE(p.run()) << p.error().message.toStdString();
    EXPECT_EQ(rt.count(), 1);
    ASSERT_EQ(p.results().size(), 3u);
    EXPECT_EQ(p.results()[0].affected, 2);
    ASSERT_EQ(p.results()[1].rows.size(), 2u);
    EXPECT_EQ(p.results()[1].rows[1][0].toString(), QStringLiteral("b"));
    EXPECT_EQ(p.results()[2].affected, 1);
    EXPECT_EQ(rows("select id, name from t order by id"), "1 a | 2 c");
}

// Set, run and released in one round trip; the savepoint's statements are
// not among the results, and the work stays with the transaction.
TEST_F(DatabaseTest, PipelineUnderASavepointIsOneRoundTripAndKeepsItsWork)
{
    exec("create table t (id integer primary key)");
    db::Transaction tr(db());
    ASSERT_TRUE(tr.isActive());
    exec("insert into t values (1)");
    db::Pipeline p(db());
    p.add("insert into t values ($1)", {2});
    p.add("select count(*) from t", {});
    RoundTrips rt(db());
    ASSERT_TRUE(p.runUnderSavepoint("krok")) << p.error().message.toStdString();
    EXPECT_EQ(rt.count(), 1);
    ASSERT_EQ(p.results().size(), 2u);
    EXPECT_EQ(p.results()[1].rows.at(0).at(0).toInt(), 2);
    // Released: no savepoint of that name is left to go back to.
    const db::DbError gone = db::execTolerated(db(), "rollback to savepoint krok");
    EXPECT_TRUE(gone.isError());
    EXPECT_TRUE(tr.commit());
    EXPECT_EQ(rows("select id from t order by id"), "1 | 2");
}

// A failed statement takes the statements before it back with the
// savepoint, one round trip more, and the transaction goes on with what came
// before the pipeline.
TEST_F(DatabaseTest, PipelineUnderASavepointThatFailsGoesBackToItAndTheTransactionGoesOn)
{
    exec("create table t (id integer primary key)");
    db::Transaction tr(db());
    exec("insert into t values (1)");
    db::Pipeline p(db());
    p.add("insert into t values ($1)", {2});
    p.add("insert into t values ($1)", {1});
    p.add("insert into t values ($1)", {3});
    RoundTrips rt(db());
    EXPECT_FALSE(p.runUnderSavepoint("krok"));
    EXPECT_EQ(rt.count(), 2);
    EXPECT_TRUE(p.error().is(db::OraError::UniqueViolation)) << p.error().sqlState.toStdString();
    ASSERT_EQ(p.results().size(), 3u);
    EXPECT_TRUE(p.results()[0].ok);
    EXPECT_FALSE(p.results()[1].ok);
    EXPECT_TRUE(p.results()[1].error.isError());
    EXPECT_FALSE(p.results()[2].ok);
    EXPECT_FALSE(p.results()[2].error.isError()); // not run
    EXPECT_TRUE(db::inTransaction(db()));
    exec("insert into t values (4)");
    EXPECT_TRUE(tr.commit());
    EXPECT_EQ(rows("select id from t order by id"), "1 | 4");
}

TEST_F(DatabaseTest, PipelineSavepointNameMustBeAnIdentifier)
{
    db::Transaction tr(db());
    db::Pipeline p(db());
    p.add("select 1", {});
    EXPECT_THROW(p.runUnderSavepoint("krok; commit"), db::DbException);
    EXPECT_TRUE(db::inTransaction(db()));
}

// Tolerated: outside a transaction the statements run as one of their own
// (a failure takes back the ones before it); inside one a failure leaves the
// caller's transaction usable.
TEST_F(DatabaseTest, ToleratedPipelineOutsideAndInsideATransaction)
{
    exec("create table t (id integer primary key)");
    exec("insert into t values (1)");
    for (bool inTx : {false, true}) {
        SCOPED_TRACE(inTx ? "inside a transaction" : "outside one");
        std::optional<db::Transaction> tr;
        if (inTx)
            tr.emplace(db());
        db::Pipeline p(db());
        p.add("insert into t values ($1)", {inTx ? 20 : 10});
        p.add("insert into t values ($1)", {1});
        RoundTrips rt(db());
        EXPECT_FALSE(p.runTolerated());
        EXPECT_EQ(rt.count(), inTx ? 2 : 1);
        EXPECT_TRUE(p.error().is(db::OraError::UniqueViolation));
        EXPECT_EQ(db::inTransaction(db()), inTx);
        db::Pipeline ok(db());
        ok.add("insert into t values ($1)", {inTx ? 21 : 11});
        EXPECT_TRUE(ok.runTolerated()) << ok.error().message.toStdString();
        if (tr) {
            EXPECT_TRUE(tr->commit());
        }
    }
    EXPECT_EQ(rows("select id from t order by id"), "1 | 11 | 21");
}
