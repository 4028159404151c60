#include "support/testdatabase.h"

#include "db/sql/notices.h"
#include "db/sql/roundtrips.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"

#include <QThread>

#include <optional>

using namespace vask;
using vask::test::DatabaseTest;

namespace {
qint64 count(const QSqlDatabase &db)
{
    return db::SqlQuery::scalar(db, "select count(*) from t").value_or(QVariant(-1)).toLongLong();
}
} // namespace

TEST_F(DatabaseTest, TransactionRollsBackUnlessCommitted)
{
    exec("create table t (id integer primary key)");
    {
        db::Transaction tr(db());
        ASSERT_TRUE(tr.isActive());
        exec("insert into t values (1)");
    }
    EXPECT_EQ(count(db()), 0);
    {
        db::Transaction tr(db());
        exec("insert into t values (1)");
        EXPECT_TRUE(tr.commit());
    }
    EXPECT_EQ(count(db()), 1);
    EXPECT_FALSE(db::inTransaction(db()));
}

TEST_F(DatabaseTest, NestedTransactionIsSavepointOfOuter)
{
    exec("create table t (id integer primary key)");
    db::Transaction outer(db());
    exec("insert into t values (1)");
    {
        db::Transaction inner(db());
        exec("insert into t values (2)");
    } // rolled back to its savepoint only
    EXPECT_EQ(count(db()), 1);
    EXPECT_TRUE(outer.commit());
    EXPECT_EQ(count(db()), 1);
}

TEST_F(DatabaseTest, ToleratedFailureLeavesTransactionUsable)
{
    exec("create table t (id integer primary key)");
    db::Transaction tr(db());
    exec("insert into t values (1)");
    const db::DbError dup = db::execTolerated(db(), "insert into t values (1)");
    EXPECT_TRUE(dup.is(db::OraError::UniqueViolation)) << dup.sqlState.toStdString();
    const db::DbError exists = db::execTolerated(db(), "create table t (id integer)");
    EXPECT_TRUE(exists.is(db::OraError::NameInUse)) << exists.sqlState.toStdString();
    exec("insert into t values (2)");
    EXPECT_TRUE(tr.commit());
    EXPECT_EQ(count(db()), 2);
}

// The one-trip form: the savepoint, the statement and its release sent
// together; a failure rolls back to the savepoint only, and outside a
// transaction the statement simply runs.
TEST_F(DatabaseTest, ToleratedInOneTripKeepsTheTransactionAndCostsOneRoundTrip)
{
    exec("create table t (id integer primary key, v integer)");
    {
        db::Transaction tr(db());
        exec("insert into t values (1, 0)");
        {
            db::RoundTripCounter rt(db());
            EXPECT_FALSE(db::execToleratedInOneTrip(db(), "update t set v = $1 where id = $2", {7, 1}).isError());
            EXPECT_EQ(rt.roundTrips(), 1);
            EXPECT_EQ(rt.statements(), 3);
        }
        const db::DbError dup = db::execToleratedInOneTrip(db(), "insert into t values ($1, $2)", {1, 0});
        EXPECT_TRUE(dup.is(db::OraError::UniqueViolation)) << dup.sqlState.toStdString();
        exec("insert into t values (2, 0)");
        EXPECT_TRUE(tr.commit());
    }
    EXPECT_EQ(rows("select id, v from t order by id"), "1 7 | 2 0");
    EXPECT_FALSE(db::execToleratedInOneTrip(db(), "insert into t values ($1, $2)", {3, 0}).isError());
    EXPECT_TRUE(db::execToleratedInOneTrip(db(), "insert into t values ($1, $2)", {3, 0}).isError());
    EXPECT_EQ(count(db()), 3);
}

// The query form: rows come back from a tolerated query, and a failing one
// (a table that is not there) leaves the caller's transaction usable; outside
// a transaction it simply runs.
TEST_F(DatabaseTest, ToleratedQueryReturnsRowsAndItsFailureKeepsTheTransaction)
{
    exec("create table t (id integer primary key)");
    exec("insert into t select generate_series(1, 3)");
    for (bool inTx : {true, false}) {
        SCOPED_TRACE(inTx ? "in a transaction" : "outside one");
        std::optional<db::Transaction> tr;
        if (inTx)
            tr.emplace(db());
        db::SqlQuery rows(db(), "select id from t where id >= :from order by id");
        rows.bind(":from", 2);
        ASSERT_TRUE(db::execTolerated(db(), rows)) << rows.error().message.toStdString();
        QList<qint64> ids;
        while (rows.next())
            ids << rows.integer(0);
        EXPECT_EQ(ids, (QList<qint64>{2, 3}));
        db::SqlQuery missing(db(), "select * from no_such_table");
        EXPECT_FALSE(db::execTolerated(db(), missing));
        EXPECT_TRUE(missing.error().is(db::OraError::TableMissing));
        EXPECT_EQ(db::inTransaction(db()), inTx);
        exec("insert into t values (10)");
        if (tr) {
            EXPECT_TRUE(tr->commit());
        }
        exec("delete from t where id = 10");
    }
}

// An unparsable number is an error, never a 0 that passes for a value.
TEST_F(DatabaseTest, UnparsableNumbersRaiseInsteadOfReadingAsZero)
{
    db::SqlQuery q(db(), "select 'NaN'::numeric, 12.50::numeric, 12.00::numeric, null::numeric, ''::varchar, "
                         "'abc'::varchar, 7::integer");
    ASSERT_EXEC(q);
    ASSERT_TRUE(q.next());
    EXPECT_THROW(q.currency(0), db::DbException);
    EXPECT_THROW(q.integer(0), db::DbException);
    EXPECT_EQ(q.currency(1), Currency::fromRaw(125000));
    EXPECT_THROW(q.integer(1), db::DbException) << "a fraction read as an integer";
    EXPECT_EQ(q.integer(2), 12);
    EXPECT_EQ(q.integer(3), 0);
    EXPECT_EQ(q.currency(3), Currency());
    EXPECT_EQ(q.integer(4), 0) << "an empty text is NULL";
    EXPECT_THROW(q.integer(5), db::DbException);
    EXPECT_THROW(q.currency(5), db::DbException);
    EXPECT_EQ(q.integer(6), 7);
}

TEST_F(DatabaseTest, NowaitLockOnTakenRowAnswersResourceBusy)
{
    exec("create table t (id integer primary key)");
    exec("insert into t values (1)");
    QSqlDatabase other = database().openConnection("other_locker");
    ASSERT_TRUE(other.isOpen());
    db::Transaction mine(db());
    exec("select id from t where id = 1 for update nowait");
    db::Transaction theirs(other);
    db::SqlQuery q(other, "select id from t where id = 1 for update nowait");
    EXPECT_FALSE(q.exec());
    EXPECT_TRUE(q.error().is(db::OraError::ResourceBusy)) << q.error().sqlState.toStdString();
}

TEST_F(DatabaseTest, FailureOnAClosedConnectionIsNeverReportedAsSuccess)
{
    QSqlDatabase other = database().openConnection("closing_one");
    ASSERT_TRUE(other.isOpen());
    // The server ends the session under the connection's feet.
    db::SqlQuery kill(db(), "select pg_terminate_backend(pid) from pg_stat_activity "
                            "where datname = current_database() and pid <> pg_backend_pid()");
    ASSERT_EXEC(kill);
    // The backend ends a moment after the signal; wait until it is gone.
    for (int i = 0; i < 500; ++i) {
        db::SqlQuery left(db(), "select count(*) from pg_stat_activity "
                                "where datname = current_database() and pid <> pg_backend_pid()");
        ASSERT_EXEC(left);
        ASSERT_TRUE(left.next());
        if (left.integer(0) == 0)
            break;
        QThread::msleep(10);
    }
    db::SqlQuery q(other, "select :x::integer");
    q.bind(":x", 1);
    EXPECT_FALSE(q.exec());
    EXPECT_TRUE(q.error().isError());
    EXPECT_TRUE(db::execTolerated(other, "select 1").isError());
}

TEST_F(DatabaseTest, AnotherStatementWhileReadingRowsDoesNotCutThemOff)
{
    exec("create table t (id integer primary key)");
    exec("insert into t select generate_series(1, 50)");
    db::SqlQuery rows(db(), "select id from t order by id");
    ASSERT_EXEC(rows);
    int seen = 0;
    while (rows.next()) {
        ++seen;
        db::SqlQuery upd(db(), "update t set id = id where id = :id");
        upd.bind(":id", rows.integer(0));
        ASSERT_EXEC(upd);
    }
    EXPECT_EQ(seen, 50);
}

// A callee that gives up rolls the whole transaction back; the guards of its
// callers then neither roll back a second time nor commit nothing as success
// (either would draw the server's "there is no transaction in progress").
TEST_F(DatabaseTest, AWholeRollbackSettlesEveryGuardOpenOnIt)
{
    exec("create table t (id integer primary key)");
    db::NoticeRecorder notices(db());
    {
        db::Transaction outer(db());
        ASSERT_TRUE(outer.isActive());
        exec("insert into t values (1)");
        db::Transaction inner(db());
        db::Savepoint sp(db());
        ASSERT_TRUE(inner.isActive() && sp.isActive());
        exec("insert into t values (2)");
        db::rollbackWholeTransaction(db());
        EXPECT_FALSE(db::inTransaction(db()));
        EXPECT_FALSE(sp.release());
        EXPECT_EQ(sp.error().message.toStdString(), "Transakcja została zakończona przed zatwierdzeniem");
        EXPECT_FALSE(inner.commit());
        EXPECT_FALSE(outer.commit());
        EXPECT_EQ(outer.error().message.toStdString(), "Transakcja została zakończona przed zatwierdzeniem");
        try {
            db::Transaction another(db());
            db::rollbackWholeTransaction(db());
            another.commitOrThrow();
            ADD_FAILURE() << "committed a transaction that was rolled back";
        } catch (const db::DbException &e) {
            EXPECT_EQ(e.error().message.toStdString(), "Transakcja została zakończona przed zatwierdzeniem");
        }
    }
    db::rollbackWholeTransaction(db()); // nothing open: nothing sent
    EXPECT_EQ(count(db()), 0);
    for (const db::ServerNotice &n : notices.take())
        ADD_FAILURE() << n.sqlState.toStdString() << " " << n.message.toStdString();
}

// A guard that outlives the whole rollback of its transaction must not touch
// the transaction begun on the connection after it.
TEST_F(DatabaseTest, AGuardLeftFromAWholeRollbackLeavesALaterTransactionAlone)
{
    exec("create table t (id integer primary key)");
    enum Kind { Outer, Nested, Point };
    for (Kind kind : {Outer, Nested, Point}) {
        SCOPED_TRACE(kind == Outer ? "outer transaction" : kind == Nested ? "nested transaction" : "savepoint");
        exec("delete from t");
        db::NoticeRecorder notices(db());
        std::optional<db::Transaction> first(std::in_place, db());
        std::optional<db::Transaction> nested;
        std::optional<db::Savepoint> point;
        if (kind == Nested)
            nested.emplace(db());
        if (kind == Point)
            point.emplace(db());
        db::rollbackWholeTransaction(db());
        db::Transaction later(db());
        ASSERT_TRUE(later.isActive());
        exec("insert into t values (1)");
        point.reset();
        nested.reset();
        first.reset();
        EXPECT_TRUE(db::inTransaction(db()));
        EXPECT_TRUE(later.commit()) << later.error().message.toStdString();
        EXPECT_EQ(count(db()), 1);
        for (const db::ServerNotice &n : notices.take())
            ADD_FAILURE() << n.sqlState.toStdString() << " " << n.message.toStdString();
    }
}

// Session objects begin and end a transaction in separate calls. Their
// commit or rollback ends it for a guard still open on it too, which then
// neither commits the work begun after it nor rolls that back.
TEST_F(DatabaseTest, ATransactionEndedInSeparateCallsSettlesTheGuardsOnIt)
{
    exec("create table t (id integer primary key)");
    for (const bool commit : {true, false}) {
        SCOPED_TRACE(commit ? "commit" : "rollback");
        exec("delete from t");
        db::NoticeRecorder notices(db());
        db::DbError error;
        ASSERT_TRUE(db::beginTransaction(db(), &error)) << error.message.toStdString();
        std::optional<db::Transaction> guard(std::in_place, db());
        ASSERT_TRUE(guard->isActive());
        exec("insert into t values (1)");
        ASSERT_TRUE(db::setSavepoint(db(), "przed_2", &error)) << error.message.toStdString();
        exec("insert into t values (2)");
        ASSERT_TRUE(db::rollbackToSavepoint(db(), "przed_2", &error)) << error.message.toStdString();
        ASSERT_TRUE(commit ? db::commitWholeTransaction(db(), &error) : db::rollbackWholeTransaction(db()))
            << error.message.toStdString();
        EXPECT_FALSE(db::inTransaction(db()));
        db::Transaction later(db());
        exec("insert into t values (3)");
        EXPECT_FALSE(guard->commit());
        EXPECT_EQ(guard->error().message.toStdString(), "Transakcja została zakończona przed zatwierdzeniem");
        guard.reset();
        EXPECT_TRUE(later.commit()) << later.error().message.toStdString();
        EXPECT_EQ(rows("select id from t order by id"), commit ? "1 | 3" : "3");
        for (const db::ServerNotice &n : notices.take())
            ADD_FAILURE() << n.sqlState.toStdString() << " " << n.message.toStdString();
    }
    // A name that is not an identifier is refused before anything is sent.
    ASSERT_TRUE(db::beginTransaction(db()));
    db::DbError refused;
    EXPECT_FALSE(db::setSavepoint(db(), "a; drop table t", &refused));
    EXPECT_EQ(refused.message.toStdString(), "Nieprawidłowa nazwa punktu zapisu: a; drop table t");
    EXPECT_FALSE(db::rollbackToSavepoint(db(), "", &refused));
    EXPECT_EQ(rows("select 1"), "1") << "the transaction was not aborted";
    EXPECT_TRUE(db::commitWholeTransaction(db()));
    // A COMMIT of a transaction an error aborted is refused, and ends it.
    ASSERT_TRUE(db::beginTransaction(db()));
    db::SqlQuery bad(db());
    EXPECT_FALSE(bad.exec("select * from no_such_table"));
    db::DbError error;
    EXPECT_FALSE(db::commitWholeTransaction(db(), &error));
    EXPECT_FALSE(db::inTransaction(db()));
}

TEST_F(DatabaseTest, JoinedTransactionOwnsOneOnlyOutsideTheCallers)
{
    exec("create table t (id integer primary key)");
    {
        // Alone: its own, rolled back unless committed, committed by it.
        auto tx = db::JoinedTransaction::begin(db());
        EXPECT_TRUE(tx.owned());
        EXPECT_TRUE(db::inTransaction(db()));
        exec("insert into t values (1)");
    }
    EXPECT_EQ(count(db()), 0);
    {
        auto tx = db::JoinedTransaction::begin(db());
        exec("insert into t values (1)");
        tx.commitOrThrow();
    }
    EXPECT_EQ(count(db()), 1);
    EXPECT_FALSE(db::inTransaction(db()));

    // Inside the caller's: no savepoint, nothing settled, the caller decides.
    db::Transaction outer(db());
    {
        auto tx = db::JoinedTransaction::begin(db());
        EXPECT_FALSE(tx.owned());
        exec("insert into t values (2)");
    } // going without commit takes nothing back
    EXPECT_EQ(count(db()), 2);
    {
        auto tx = db::JoinedTransaction::begin(db());
        exec("insert into t values (3)");
        tx.commitOrThrow();
    }
    EXPECT_TRUE(db::inTransaction(db()));
    outer.rollback();
    EXPECT_EQ(count(db()), 1);
}

TEST_F(DatabaseTest, SavepointInTransactionOnlyWhenOneIsOpen)
{
    exec("create table t (id integer primary key)");
    const auto failing = [this] {
        exec("insert into t values (5)");
        db::SqlQuery q(db(), "insert into t values (1)");
        q.run(); // a duplicate
    };
    exec("insert into t values (1)");
    // Outside a transaction: the statements stand on their own.
    EXPECT_THROW(db::withSavepointInTransaction(db(), failing), db::DbException);
    EXPECT_FALSE(db::inTransaction(db()));
    EXPECT_EQ(count(db()), 2);
    exec("delete from t where id = 5");

    // Inside one: the failure takes its rows back and the transaction goes on.
    db::Transaction tr(db());
    EXPECT_THROW(db::withSavepointInTransaction(db(), failing), db::DbException);
    EXPECT_EQ(count(db()), 1);
    EXPECT_EQ(db::withSavepointInTransaction(db(), [this] { exec("insert into t values (2)"); return 7; }), 7);
    EXPECT_TRUE(tr.commit());
    EXPECT_EQ(count(db()), 2);
}

namespace {
// A row of t held by another session, let go on demand.
struct HeldRow
{
    explicit HeldRow(const QSqlDatabase &other) : tx(std::in_place, other)
    {
        db::SqlQuery q(other, "select id from t where id = 1 for update");
        q.run();
    }
    void letGo() { tx.reset(); }
    std::optional<db::Transaction> tx;
};
} // namespace

TEST_F(DatabaseTest, RetryOnBusyRollsEachFailedAttemptBackToItsSavepoint)
{
    exec("create table t (id integer primary key)");
    exec("insert into t values (1)");
    QSqlDatabase other = database().openConnection("busy_row_holder");
    ASSERT_TRUE(other.isOpen());

    struct Case
    {
        const char *name;
        int retries;
        int letGoBefore; // the retry before which the other session lets go; 0: never
        bool succeeds;
        int triesSeen;
    };
    const Case cases[] = {
        {"free at the second try", 3, 1, true, 2},
        {"free at the last try", 2, 2, true, 3},
        {"never free", 2, 0, false, 3},
        {"no retries", 0, 0, false, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        HeldRow held(other);
        db::Transaction tr(db());
        exec("insert into t values (100)"); // the caller's, kept in any case
        int tries = 0;
        QList<int> retriesSeen;
        db::BusyRetry retry;
        retry.retries = c.retries;
        retry.savepoint = QStringLiteral("proba_zapisu");
        retry.beforeRetry = [&](const db::DbException &e, int n) {
            EXPECT_TRUE(e.error().is(db::OraError::ResourceBusy));
            // The failed try's row is gone before the wait.
            EXPECT_EQ(count(db()), 2);
            retriesSeen << n;
            if (n == c.letGoBefore)
                held.letGo();
        };
        const auto work = [&] {
            ++tries;
            exec(QStringLiteral("insert into t values (%1)").arg(200 + tries));
            db::SqlQuery q(db(), "select id from t where id = 1 for update nowait");
            q.run();
        };
        if (c.succeeds) {
            EXPECT_EQ(db::retryOnBusy(db(), retry, work), c.triesSeen - 1);
            EXPECT_EQ(count(db()), 3); // the caller's row and the last try's
        } else {
            EXPECT_THROW(db::retryOnBusy(db(), retry, work), db::DbException);
            EXPECT_EQ(count(db()), 2); // the transaction is usable, the tries' rows gone
        }
        EXPECT_EQ(tries, c.triesSeen);
        EXPECT_EQ(retriesSeen.size(), c.triesSeen - 1);
        tr.rollback();
    }
}

TEST_F(DatabaseTest, RetryOnBusyPassesOtherFailuresOnAtOnce)
{
    exec("create table t (id integer primary key)");
    exec("insert into t values (1)");
    db::Transaction tr(db());
    int tries = 0, waits = 0;
    db::BusyRetry retry;
    retry.retries = 5;
    retry.beforeRetry = [&](const db::DbException &, int) { ++waits; };
    EXPECT_THROW(db::retryOnBusy(db(), retry, [&] {
        ++tries;
        exec("insert into t values (2)");
        db::SqlQuery q(db(), "insert into t values (1)");
        q.run();
    }), db::DbException);
    EXPECT_EQ(tries, 1);
    EXPECT_EQ(waits, 0);
    EXPECT_EQ(count(db()), 1);
    // A predicate of the caller's decides what is busy; a C++ failure is no retry either.
    retry.isBusy = [](const db::DbException &e) { return e.error().is(db::OraError::UniqueViolation); };
    tries = 0;
    EXPECT_THROW(db::retryOnBusy(db(), retry, [&] {
        ++tries;
        exec("insert into t values (3)");
        throw std::runtime_error("nie");
    }), std::runtime_error);
    EXPECT_EQ(tries, 1);
    EXPECT_EQ(count(db()), 1);
    tries = 0;
    EXPECT_THROW(db::retryOnBusy(db(), retry, [&] {
        ++tries;
        db::SqlQuery q(db(), "insert into t values (1)");
        q.run();
    }), db::DbException);
    EXPECT_EQ(tries, 6);
    EXPECT_EQ(waits, 5);
    EXPECT_TRUE(tr.commit());
}

TEST_F(DatabaseTest, RetryOnBusyNeedsAnOpenTransaction)
{
    int tries = 0;
    EXPECT_THROW(db::retryOnBusy(db(), {}, [&] { ++tries; }), db::DbException);
    EXPECT_EQ(tries, 0);
}
