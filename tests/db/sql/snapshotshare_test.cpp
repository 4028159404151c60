// A second connection sharing an open transaction's snapshot: what it sees,
// when the export is refused, and that it never outlives itself.

#include "support/testdatabase.h"

#include "db/sql/snapshotshare.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"

#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

using namespace vask;
using vask::test::DatabaseTest;

namespace {

class SnapshotShareTest : public DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        exec("create table t (id integer primary key)");
        exec("insert into t values (1)");
    }
    // Waits (up to 10 s) for the server to end the session 'pid': a closed
    // connection's backend goes a moment after the client.
    bool sessionEnds(const std::string &pid)
    {
        const QString p = QString::number(std::stoi(pid));
        exec(QStringLiteral("do $$ begin for i in 1 .. 200 loop"
                            " exit when not exists (select from pg_stat_activity where pid = %1);"
                            " perform pg_sleep(0.05); end loop; end $$")
                 .arg(p));
        return rows(QStringLiteral("select count(*) from pg_stat_activity where pid = %1").arg(p)) == "0";
    }
    void beginReading()
    {
        exec("begin");
        exec("set transaction isolation level repeatable read, read only");
        ASSERT_EQ(rows("select count(*) from t"), "1"); // the snapshot is taken here
    }
};

} // namespace

// Rows committed after the export are not seen, on a thread of its own, read
// only, in the first session's zone; gone with the object.
TEST_F(SnapshotShareTest, SecondConnectionReadsTheSameMomentOnItsOwnThread)
{
    exec("select set_config('TimeZone', 'Pacific/Chatham', false)");
    beginReading();
    QSqlDatabase writer = database().openConnection(QStringLiteral("snapshot_writer"));
    ASSERT_TRUE(db::SqlQuery(writer).exec(QStringLiteral("insert into t values (2)")));

    db::DbError e;
    const std::optional<db::SnapshotShare> share = db::exportSnapshot(db(), &e);
    ASSERT_TRUE(share) << e.message.toStdString();
    EXPECT_TRUE(share->params.password == db().password() && share->params.user == db().userName());

    std::string seen, readOnly, zone, insertState, openError, name, pid;
    std::thread worker([&] {
        db::SnapshotConnection second(*share);
        name = second.connectionName().toStdString();
        openError = second.error().message.toStdString();
        if (!second.isOpen())
            return;
        pid = test::rowsOf(second.db(), QStringLiteral("select pg_backend_pid()"));
        seen = test::rowsOf(second.db(), QStringLiteral("select string_agg(id::text, ',' order by id) from t"));
        readOnly = test::rowsOf(second.db(), QStringLiteral("select current_setting('transaction_read_only')"));
        zone = test::rowsOf(second.db(), QStringLiteral("select current_setting('TimeZone')"));
        db::SqlQuery insert(second.db());
        insert.exec(QStringLiteral("insert into t values (3)"));
        insertState = insert.error().sqlState.toStdString();
    });
    worker.join();
    EXPECT_EQ(openError, "");
    EXPECT_EQ(seen, "1");
    EXPECT_EQ(readOnly, "on");
    EXPECT_EQ(zone, "Pacific/Chatham");
    EXPECT_EQ(insertState, "25006");
    EXPECT_EQ(test::rowsOf(writer, QStringLiteral("select count(*) from t")), "2");
    exec("rollback");

    EXPECT_FALSE(QSqlDatabase::contains(QString::fromStdString(name)));
    EXPECT_TRUE(sessionEnds(pid));
}

// Only a repeatable-read transaction that has written nothing is shared; a
// refusal leaves the transaction as it was.
TEST_F(SnapshotShareTest, ExportRefusedUnlessOneUnwrittenMoment)
{
    const struct
    {
        const char *name;
        std::vector<const char *> setup;
        bool shared;
    } cases[] = {
        {"no transaction", {}, false},
        {"read committed", {"begin", "select count(*) from t"}, false},
        {"repeatable read that wrote",
         {"begin", "set transaction isolation level repeatable read", "insert into t values (5)"},
         false},
        {"serializable that wrote", {"begin", "set transaction isolation level serializable", "delete from t"}, false},
        {"repeatable read", {"begin", "set transaction isolation level repeatable read", "select 1"}, true},
        {"serializable read only",
         {"begin", "set transaction isolation level serializable, read only, deferrable", "select 1"},
         true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        for (const char *sql : c.setup)
            exec(QString::fromLatin1(sql));
        const bool open = db::inTransaction(db());
        db::DbError e;
        const std::optional<db::SnapshotShare> share = db::exportSnapshot(db(), &e);
        EXPECT_EQ(share.has_value(), c.shared);
        EXPECT_EQ(e.isError(), !c.shared) << e.message.toStdString();
        if (share) {
            EXPECT_FALSE(share->snapshot.isEmpty());
        }
        EXPECT_EQ(db::inTransaction(db()), open);
        EXPECT_EQ(rows("select count(*) >= 0 from t"), "true") << "the transaction stays usable";
        if (open)
            exec("rollback");
    }
}

// A snapshot that cannot be taken leaves no connection behind; an id that is
// not the server's is never sent, even beside a live one.
TEST_F(SnapshotShareTest, UnusableShareOpensNothing)
{
    beginReading();
    const std::optional<db::SnapshotShare> share = db::exportSnapshot(db());
    ASSERT_TRUE(share);
    db::SnapshotShare spliced = *share;
    spliced.snapshot += QStringLiteral("'; select '1");
    db::SnapshotShare wrongDatabase = *share;
    wrongDatabase.params.database += QStringLiteral("_none");
    db::SnapshotShare empty = *share;
    empty.snapshot.clear();

    const struct
    {
        const char *name;
        const db::SnapshotShare &share;
        bool exporterEnded;
    } cases[] = {{"spliced id", spliced, false},
                 {"no such database", wrongDatabase, false},
                 {"empty id", empty, false},
                 {"ended transaction", *share, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.exporterEnded)
            exec("rollback");
        QString name;
        {
            db::SnapshotConnection second(c.share);
            name = second.connectionName();
            EXPECT_FALSE(second.isOpen());
            EXPECT_TRUE(second.error().isError());
        }
        EXPECT_FALSE(QSqlDatabase::contains(name));
    }
    EXPECT_EQ(rows("select count(*) from t"), "1");
}
