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
    exec("insert into probka values (0, 1), (null, 2), (50, 3)");
    db::SqlQuery q(db(), "select nagltrid from probka order by x");
    ASSERT_EXEC(q);
    QList<qint64> ids;
    while (q.next())
        ids << q.integer(0);
    EXPECT_EQ(ids, (QList<qint64>{1, 2, 50}));
}

// The key column named "id" (given or by default) and any other name, over
// the key types the tables use: 0 and NULL take the sequence, a key stays.
TEST_F(DatabaseTest, KeyTriggerFillsKeysByEveryColumnNameAndType)
{
    ASSERT_TRUE(db::createStationSchema(db()));
    struct Row
    {
        const char *column;
        const char *type;
        const char *args;
    };
    const Row cases[] = {
        {"id", "integer", "'seq_probka', 'id'"},
        {"id", "bigint", "'seq_probka'"},
        {"id", "numeric(10)", "'seq_probka', 'id'"},
        {"pozmagsid", "integer", "'seq_probka', 'pozmagsid'"},
    };
    for (const Row &c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + c.type + " (" + c.args + ")");
        exec("drop table if exists probka");
        exec("drop sequence if exists seq_probka");
        exec("create sequence seq_probka");
        exec(QStringLiteral("create table probka (%1 %2 primary key, x integer)").arg(c.column, c.type));
        exec(QStringLiteral("create trigger probka_key before insert on probka for each row "
                            "execute function vask_fill_key(%1)").arg(c.args));
        exec("insert into probka values (0, 1), (null, 2), (50, 3), (0, 4)");
        EXPECT_EQ(rows(QStringLiteral("select %1 from probka order by x").arg(c.column)), "1 | 2 | 50 | 3");
    }
}

TEST_F(StationDatabaseTest, TemplateCopyHoldsTheSchema)
{
    db::SqlQuery q(db(), "select count(*) from tablesver");
    ASSERT_EXEC(q);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.integer(0), 1);
}

// An empty default is NULL, as an empty text is: the contractor's tax numbers
// have none, and a contractor stored without them holds NULL.
TEST_F(StationDatabaseTest, ContractorTaxNumbersHaveNoEmptyTextDefault)
{
    db::SqlQuery q(db(), "select column_name, coalesce(column_default, 'none') from information_schema.columns "
                         "where table_name = 'kontrahent' and column_name in ('nip', 'regon') order by 1");
    ASSERT_EXEC(q);
    QStringList found;
    while (q.next())
        found << q.text(0) + QLatin1Char(' ') + q.text(1);
    EXPECT_EQ(found, (QStringList{"nip none", "regon none"}));
    exec("insert into kontrahent (id, nazwa) values (1, 'Bez NIP')");
    db::SqlQuery n(db(), "select count(*) from kontrahent where nip is null and regon is null");
    ASSERT_EXEC(n);
    ASSERT_TRUE(n.next());
    EXPECT_EQ(n.integer(0), 1);
}

// A number typed into the browse window's search box (any case, a prefix) and
// an exact number find their document through an index over 100,000 headers,
// not by walking the kind's headers newest first.
TEST_F(StationDatabaseTest, DocumentNumberSearchUsesAnIndexOnAFilledTable)
{
    exec("insert into nagldokrozch (id, typdok, nrdok, data, kontrahid) "
         "select i, 1 + i % 2 * 2, case i % 2 when 0 then 'FA/' else 'WZ/' end || lpad(i::text, 6, '0') || '/26', "
         "timestamp '2024-01-01' + i * interval '5 minute', i % 700 from generate_series(1, 100000) i");
    exec("analyze nagldokrozch");
    // Prepared with the value as a parameter, as the program sends it.
    exec("prepare vx_locate(text) as select cast(vx_rows.data as text), cast(vx_rows.id as text) from "
         "(select id, nrdok, data from nagldokrozch where typdok = 1) vx_rows "
         "where starts_with(upper(cast(vx_rows.nrdok as text)), upper(cast($1 as text))) "
         "order by vx_rows.data desc, vx_rows.id desc limit 1");
    exec("prepare vx_exact(text) as select id from nagldokrozch where nrdok = cast($1 as text)");
    // As the browse query's locate asks: the newest match first.
    const std::string prefix = rows("explain execute vx_locate('fa/00012')");
    EXPECT_NE(prefix.find("idx_nagldokrozch_nrdokupper"), std::string::npos) << prefix;
    const std::string exact = rows("explain execute vx_exact('FA/000124/26')");
    EXPECT_NE(exact.find("idx_nagldokrozch_nrdok "), std::string::npos) << exact;
    EXPECT_EQ(exact.find("Seq Scan"), std::string::npos) << exact;
}
