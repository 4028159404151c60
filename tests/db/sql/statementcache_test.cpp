#include "support/testdatabase.h"

#include "db/sql/statementcache.h"
#include "db/sql/transaction.h"

using namespace vask;
using vask::test::DatabaseTest;

namespace {

qint64 preparedOnSession(const QSqlDatabase &db)
{
    db::SqlQuery q(db, "select count(*) from pg_prepared_statements");
    if (!q.exec() || !q.next())
        return -1;
    return q.integer(0);
}

} // namespace

// A text run again through the cache is prepared once on the server and
// takes the new values each time; a second text is a statement of its own.
TEST_F(DatabaseTest, StatementCachePreparesEachTextOnceAndRebindsValues)
{
    exec("create table probka (id integer, nazwa varchar(20))");
    const qint64 before = preparedOnSession(db());
    db::StatementCache cache;
    const QString ins = QStringLiteral("insert into probka (id, nazwa) values (:id, :n)");
    for (int i = 1; i <= 3; ++i) {
        db::SqlQuery &q = cache.query(db(), ins);
        q.bind(":id", i).bind(":n", QStringLiteral("n%1").arg(i));
        ASSERT_EXEC(q);
    }
    EXPECT_EQ(preparedOnSession(db()), before + 1);
    EXPECT_EQ(&cache.query(db(), ins), &cache.query(db(), ins));

    db::SqlQuery &sel = cache.query(db(), QStringLiteral("select nazwa from probka where id = :id"));
    for (int i : {3, 1}) {
        sel.bind(":id", i);
        ASSERT_EXEC(sel);
        ASSERT_TRUE(sel.next());
        EXPECT_EQ(sel.text(0), QStringLiteral("n%1").arg(i));
    }
    EXPECT_EQ(cache.size(), 2);
    EXPECT_EQ(preparedOnSession(db()), before + 2);

    // A failed run leaves the statement usable for the next values.
    exec("alter table probka add constraint probka_id check (id < 10)");
    db::SqlQuery &again = cache.query(db(), ins);
    again.bind(":id", 11).bind(":n", QStringLiteral("x"));
    EXPECT_FALSE(again.exec());
    again.bind(":id", 4).bind(":n", QStringLiteral("n4"));
    ASSERT_EXEC(again);
    EXPECT_EQ(rows("select id, nazwa from probka order by id"), "1 n1 | 2 n2 | 3 n3 | 4 n4");

    cache.clear();
    EXPECT_EQ(preparedOnSession(db()), before);
}

// A connection opened again under its name is a new server session without
// the kept statements: the next run prepares them anew, also inside a
// transaction, which stays usable.
TEST_F(DatabaseTest, StatementCachePreparesAgainOnAReopenedConnection)
{
    exec("create table probka (id integer)");
    QSqlDatabase c = database().openConnection(QStringLiteral("cache_reopen"));
    ASSERT_TRUE(c.isOpen());
    db::StatementCache cache;
    const QString ins = QStringLiteral("insert into probka (id) values (:id)");
    cache.query(c, ins).bind(":id", 1);
    ASSERT_EXEC(cache.query(c, ins));

    c.close();
    ASSERT_TRUE(c.open());
    {
        db::Transaction tx(c);
        ASSERT_TRUE(tx.isActive());
        db::SqlQuery &q = cache.query(c, ins);
        q.bind(":id", 2);
        ASSERT_EXEC(q);
        db::SqlQuery after(c, "insert into probka (id) values (3)");
        ASSERT_EXEC(after);
        ASSERT_TRUE(tx.commit());
    }
    EXPECT_EQ(rows("select id from probka order by id"), "1 | 2 | 3");
    EXPECT_EQ(preparedOnSession(c), 1);
    cache.clear();
    c.close();
}

// The statements a kind of writer keeps on a connection outlive each
// writer: the next one runs them without preparing them again, another kind
// keeps its own, and a connection opened again prepares them anew.
TEST_F(DatabaseTest, ConnectionStatementsOutliveTheObjectsThatRunThem)
{
    exec("create table probka (id integer)");
    QSqlDatabase c = database().openConnection(QStringLiteral("cache_writers"));
    ASSERT_TRUE(c.isOpen());
    const QString ins = QStringLiteral("insert into probka (id) values (:id)");
    const auto pisz = [&](const QString &rodzaj, int id) {
        db::SqlQuery &q = db::connectionStatements(c, rodzaj).query(c, ins);
        q.bind(":id", id);
        return q.exec();
    };
    for (int id : {1, 2, 3})
        ASSERT_TRUE(pisz(QStringLiteral("pisarz"), id));
    EXPECT_EQ(preparedOnSession(c), 1);
    EXPECT_EQ(&db::connectionStatements(c, QStringLiteral("pisarz")), &db::connectionStatements(c, QStringLiteral("pisarz")));
    ASSERT_TRUE(pisz(QStringLiteral("inny"), 4));
    EXPECT_EQ(preparedOnSession(c), 2);

    c.close();
    ASSERT_TRUE(c.open());
    ASSERT_TRUE(pisz(QStringLiteral("pisarz"), 5));
    EXPECT_EQ(preparedOnSession(c), 1);
    EXPECT_EQ(rows("select id from probka order by id"), "1 | 2 | 3 | 4 | 5");
    db::connectionStatements(c, QStringLiteral("pisarz")).clear();
    db::connectionStatements(c, QStringLiteral("inny")).clear();
    c.close();
}

// Columns by name are found once while the text stays, in any letter case as
// the driver finds them; a new text answers its own columns.
TEST_F(DatabaseTest, ColumnsByNameFollowTheStatementsText)
{
    db::SqlQuery q(db(), "select :a::integer as pierwsza, :b::text as druga, null::integer as pusta");
    for (int i : {1, 2}) {
        q.bind(":a", i).bind(":b", QStringLiteral("t%1").arg(i));
        ASSERT_EXEC(q);
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.integer("pierwsza"), i);
        EXPECT_EQ(q.text("DRUGA"), QStringLiteral("t%1").arg(i));
        EXPECT_TRUE(q.isNull("pusta"));
        EXPECT_EQ(q.columnNames(), QStringList({"pierwsza", "druga", "pusta"}));
    }
    ASSERT_TRUE(q.exec("select 'x' as druga, 7 as pierwsza"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.integer("pierwsza"), 7);
    EXPECT_EQ(q.text("druga"), QStringLiteral("x"));
    EXPECT_EQ(q.columnNames(), QStringList({"druga", "pierwsza"}));
}
