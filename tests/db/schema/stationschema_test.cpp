/*
 * Builds the station schema in a test database and checks what it leaves there: the version row in
 * tablesver and the vask_fill_key trigger function, tried on a scratch table. The last test
 * creates nothing itself and relies on its fixture for the schema.
 */
#include "support/testdatabase.h"

#include "db/schema/stationschema.h"

using namespace vask;
using vask::test::DatabaseTest;
using vask::test::StationDatabaseTest;

TEST_F(DatabaseTest, FreshStationDatabaseIsAtVersion2128)
{
    QString error;
    ASSERT_TRUE(db::createStationSchema(db(), &error)) << error.toStdString();
    db::SqlQuery q(db(), "select majversion, minversion, wersja from tablesver");
    ASSERT_EXEC(q);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.integer(0), 2);
    EXPECT_EQ(q.integer(1), 128);
    EXPECT_EQ(q.text(2), "Stacja");
}

TEST_F(DatabaseTest, KeyTriggerFillsZeroOrNullKeyAndKeepsAGivenOne)
{
    ASSERT_TRUE(db::createStationSchema(db()));
    exec("create sequence seq_probka");
    exec("create table probka (nagltrid integer primary key, x integer)");
    exec("create trigger probka_key before insert on probka for each row execute function vask_fill_key('seq_probka', 'nagltrid')");
    // The trigger runs before the row is stored, so the null key is replaced before the primary
    // key could reject it. The fresh sequence gives 1 and 2, and 50 stays.
    exec("insert into probka values (0, 1), (null, 2), (50, 3)");
    db::SqlQuery q(db(), "select nagltrid from probka order by x");
    ASSERT_EXEC(q);
    QList<qint64> ids;
    while (q.next())
        ids << q.integer(0);
    EXPECT_EQ(ids, (QList<qint64>{1, 2, 50}));
}

TEST_F(StationDatabaseTest, TemplateCopyHoldsTheSchema)
{
    db::SqlQuery q(db(), "select count(*) from tablesver");
    ASSERT_EXEC(q);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.integer(0), 1);
}
