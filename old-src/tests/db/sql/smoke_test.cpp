#include "support/testdatabase.h"

#include "db/sql/sqlquery.h"

using namespace vask;
using vask::test::DatabaseTest;

// The harness itself: a database of our own with the station's conventions,
// a key taken from a sequence by a before-insert trigger, and the row read back.
TEST_F(DatabaseTest, SequenceTriggerFillsKeyAndRowReadsBack)
{
    exec("create sequence seq_probka");
    exec("create table probka (id integer primary key, nazwa varchar(40), kwota numeric(18,4))");
    exec(R"(create function probka_bi() returns trigger language plpgsql as $$
            begin
              if coalesce(new.id, 0) = 0 then new.id := nextval('seq_probka'); end if;
              return new;
            end $$)");
    exec("create trigger probka_bi before insert on probka for each row execute function probka_bi()");

    db::SqlQuery ins(db(), "insert into probka (id, nazwa, kwota) values (0, :n, :k) returning id, nazwa, kwota");
    ins.bind(":n", QStringLiteral("Żółć")).bind(":k", Currency::fromRaw(-123456789));
    ASSERT_EXEC(ins);
    ASSERT_TRUE(ins.next());
    EXPECT_EQ(ins.integer(0), 1);
    EXPECT_EQ(ins.text(1), QStringLiteral("Żółć"));
    EXPECT_EQ(ins.currency(2).raw(), -123456789);

    db::SqlQuery ins2(db(), "insert into probka (id, nazwa) values (0, :n) returning id");
    ins2.bind(":n", QString());
    ASSERT_EXEC(ins2);
    ASSERT_TRUE(ins2.next());
    EXPECT_EQ(ins2.integer(0), 2);

    // The empty text was stored as NULL and reads back as empty.
    db::SqlQuery sel(db(), "select count(*) from probka where nazwa is null");
    ASSERT_EXEC(sel);
    ASSERT_TRUE(sel.next());
    EXPECT_EQ(sel.integer(0), 1);
}

TEST_F(DatabaseTest, ClusterSortsPolishTextAndNullsLastAscending)
{
    exec("create table slowa (s varchar(20))");
    exec("insert into slowa values ('żaba'), ('zebra'), (null), ('łoś'), ('lis'), ('ćma'), ('cel')");
    db::SqlQuery q(db(), "select s from slowa order by s");
    ASSERT_EXEC(q);
    QStringList got;
    QList<bool> nulls;
    while (q.next()) {
        got << q.text(0);
        nulls << q.isNull(0);
    }
    EXPECT_EQ(got, (QStringList{"cel", "ćma", "lis", "łoś", "zebra", "żaba", ""}));
    EXPECT_TRUE(nulls.last());
}

// An unset date or date-time binds as NULL, a set one as its local value.
TEST_F(DatabaseTest, UnsetDatesBindAsNull)
{
    exec("create table probka (d timestamp, dd date)");
    db::SqlQuery ins(db(), "insert into probka (d, dd) values (:d, :dd)");
    ins.bind(":d", QDateTime()).bind(":dd", QDate());
    ASSERT_EXEC(ins);
    ins.bind(":d", QDateTime(QDate(2026, 3, 5), QTime(10, 0))).bind(":dd", QDate(2026, 3, 6));
    ASSERT_EXEC(ins);
    EXPECT_EQ(rows("select d, dd from probka order by d"), "2026-03-05T10:00:00.000 2026-03-06 | null null");
}
