/*
 * Runs the data steps of four upgrade versions on small PostgreSQL tables and compares the rows
 * they leave as text. The fixture creates the tables, a test fills them with script(), calls
 * MakeUpgrade() with context() and reads the outcome through rows(), which parts columns by blanks
 * and rows by bars. The last two tests go through UpgradeStructures() instead, so that version
 * numbers, logs and rollback take part as well.
 */
#include "db/upgrade/dm_250_251.h"
#include "db/upgrade/dm_251_252.h"
#include "db/upgrade/dm_252_253.h"
#include "db/upgrade/dm_261_262.h"

#include "db/sql/sqlquery.h"
#include "upgradetestsupport.h"

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::db;
using namespace vask::test;

namespace {

// The tables the data steps of 2.50 to 2.62 read and write, as they stood then.
const char *const kTables = R"SQL(
create table poztow (id integer primary key, typpoztow integer);
create table nagldokprzych (id integer primary key, typdok integer, standokumentu integer, dotyczydokid integer,
                            zaplacono numeric(14,4));
create table pozdokprzych (id integer primary key, nagldokprzychid integer, poztowid integer, lp integer,
                           ilosc numeric(14,4), iloscsprz numeric(14,4), cenajed numeric(14,4), vatprocent integer,
                           zakupnetto numeric(14,4), iloscpok numeric(14,4), iloscpoksprz numeric(14,4), dodid integer);
create table naglkorprzych (naglkorprzychid integer primary key, nagldokprzychid integer, data timestamp);
create table pozkorprzych (id integer primary key, naglkorprzychid integer, pozdokprzychid integer,
                           pozdokrozchid integer, cenazakupu numeric(14,4), zakupnetto numeric(14,4),
                           iloscprzedk numeric(14,4));
create table nagldokrozch (id integer primary key, typdok integer, dotyczydokid integer);
create table pozdokrozch (id integer primary key, nagldokrozchid integer, poztransakcid integer, ilosc numeric(14,4));
create table poztrsprz (id integer primary key, numer integer, typdok integer, poztowid integer);
create table poztrpozmag (id integer primary key, poztrid integer, pozmagid integer, ilosc numeric(14,4));
create table pozmag (id integer primary key, pozdokprzychid integer);
create table naglrapd5 (id integer primary key, datado timestamp);
create table walutaprzych (walutaprzychid integer primary key, data timestamp, walutaid integer, kurs numeric(14,4),
                           ilosc numeric(14,4));
create table walutarozch (walutarozchid integer primary key, data timestamp, walutaid integer);
create table walutaprzychrozch (walutaprzychrozchid integer primary key, walutaprzychid integer, walutarozchid integer,
                                ilosc numeric(14,4));
create sequence seq_pozd5wal;
create table pozd5wal (pozd5walid integer primary key, nagld5id integer, walutaid integer, konilosc numeric(14,4),
                       konkurs numeric(14,4));
create function pozd5wal_key() returns trigger language plpgsql as $$
begin
  if coalesce(new.pozd5walid, 0) = 0 then new.pozd5walid := nextval('seq_pozd5wal'); end if;
  return new;
end $$;
create trigger trig_pozd5wal_bins before insert on pozd5wal for each row execute function pozd5wal_key();
)SQL";

// Steps are called directly on this fixture, without the driver's version handling, unless a test
// calls makeVersionTable() and UpgradeStructures() itself. The tables have no foreign keys, so a
// test may leave out parent rows that its step does not need, such as receipt 100 in the first
// test.
class DataStepTest : public UpgradeTest
{
protected:
    void SetUp() override
    {
        // The base set-up has to come first, as the exec() calls below work on the connection it
        // prepares.
        UpgradeTest::SetUp();
        // kTables contains a plpgsql body with semicolons between its $$ marks. The splitter must
        // hand that body on as one statement; cut at an inner semicolon, the create function would
        // not parse.
        for (const QString &s : SplitSqlScript(QString::fromUtf8(kTables)))
            exec(s);
    }
    void script(const char *sql)
    {
        for (const QString &s : SplitSqlScript(QString::fromUtf8(sql)))
            exec(s);
    }
    // Hands the step the test's own connection and log directory, which lets a test look up the
    // step's log afterwards with logText().
    UpgradeContext context()
    {
        UpgradeContext c;
        c.db = db();
        c.logDir = logDir.path();
        return c;
    }
};

} // namespace

TEST_F(DataStepTest, Step250ComputesQuantitiesAfterCorrectionsAndBeforeEachCorrection)
{
    // Position 1 is bought in one unit and sold in another: ilosc 10 against iloscsprz 20, so one
    // bought unit makes two sold ones. Its two corrections have different dates, which gives them
    // an order. Position 2 has the other typpoztow and carries quantities a hundred times larger.
    script(R"SQL(
insert into poztow values (10, 2), (11, 1);
insert into pozdokprzych (id, nagldokprzychid, poztowid, lp, ilosc, iloscsprz, cenajed) values
  (1, 100, 10, 1, 10, 20, 150),
  (2, 100, 11, 2, 100000, 100000, 450),
  (3, 100, 10, 3, 7, 7, 100);
insert into naglkorprzych values (1, 100, '2026-01-05'), (2, 100, '2026-01-07');
insert into pozdokrozch (id, ilosc) values (51, 4), (52, 6), (53, 2550);
insert into pozkorprzych (id, naglkorprzychid, pozdokprzychid, pozdokrozchid, cenazakupu) values
  (1, 1, 1, 51, 1.6), (2, 2, 1, 52, 1.7), (3, 1, 2, 53, 4.4);
)SQL");
    // Position 1 sells 20 - 4 - 6 = 10, which is 5 bought units, and 10 x 1.50 = 15. Position 2
    // has 100000 / 100 - 2550 / 100 = 974.5, and 974.5 x 4.50 = 4385.25. The second correction of
    // position 1 starts from 20 - 4 = 16 sold units, or 8 bought ones, and 8 x 1.7 = 13.6.
    TdmUpg_250_251 step;
    ASSERT_TRUE(step.MakeUpgrade(context()));
    // Fuel quantities are in hundredths; a position without corrections is not touched.
    EXPECT_EQ(rows(QStringLiteral("select id, iloscpok, iloscpoksprz, zakupnetto from pozdokprzych order by id")),
              std::string("1 5.0000 10.0000 15.0000 | 2 974.5000 974.5000 4385.2500 | 3 null null null"));
    // The first correction of a receipt starts from the whole quantity.
    EXPECT_EQ(rows(QStringLiteral("select id, iloscprzedk, zakupnetto from pozkorprzych order by id")),
              std::string("1 10.0000 16.0000 | 2 8.0000 13.6000 | 3 1000.0000 4400.0000"));
}

TEST_F(DataStepTest, Step250RoundsThePurchaseValueOnceNotTwice)
{
    // 0.0099 x 0.5 = 0.00495: below half a grosz. Rounding the product to four
    // places first (0.0050) and then to two gave 0.01.
    script(R"SQL(
insert into poztow values (10, 2);
insert into pozdokprzych (id, nagldokprzychid, poztowid, lp, ilosc, iloscsprz, cenajed) values
  (1, 100, 10, 1, 3, 1.5, 0.99);
insert into naglkorprzych values (1, 100, '2026-01-05');
insert into pozdokrozch (id, ilosc) values (51, 1);
insert into pozkorprzych (id, naglkorprzychid, pozdokprzychid, pozdokrozchid, cenazakupu) values (1, 1, 1, 51, 1);
)SQL");
    TdmUpg_250_251 step;
    ASSERT_TRUE(step.MakeUpgrade(context()));
    // The quantity left is 1.5 - 1 = 0.5. The column keeps four places, so a product stored
    // without rounding to the grosz would show up here as 0.0050; the zero proves that the
    // two-place rounding took place on the exact product.
    EXPECT_EQ(rows(QStringLiteral("select iloscpoksprz, zakupnetto from pozdokprzych")), std::string("0.5000 0.0000"));
}

TEST_F(DataStepTest, Step251LinksReceiptPositionsToTheirSourceLots)
{
    // The link runs from receipt 600 through dotyczydokid to document 500, from there to number 77
    // in poztrsprz, then over poztrpozmag and pozmag to the source position. Quantities must agree
    // as well: 301 and 302 share a product, but the lot of 5 fits 301 and not the 3 of 302.
    // Position 304 would fit too, but its receipt has typdok 5 instead of 19.
    script(R"SQL(
insert into nagldokrozch values (500, 17, 77);
insert into poztrsprz values (1, 77, 31, 10), (2, 77, 31, 11), (3, 77, 12, 10);
insert into poztrpozmag values (1, 1, 900, 5), (2, 2, 901, 2), (3, 3, 900, 5);
insert into pozmag values (900, 300), (901, 310);
insert into pozdokprzych (id, nagldokprzychid, poztowid, ilosc, iloscsprz, cenajed, zakupnetto, iloscpoksprz) values
  (300, 1, 10, 10, 10, 250, 25, 10),
  (310, 1, 11, 4, 8, 300, 0, 0);
insert into nagldokprzych (id, typdok, dotyczydokid) values (600, 19, 500), (601, 5, 500);
insert into pozdokprzych (id, nagldokprzychid, poztowid, ilosc, iloscpoksprz) values
  (301, 600, 10, 5, 5),
  (302, 600, 10, 3, 3),
  (303, 600, 11, 2, 2),
  (304, 601, 10, 5, 5);
)SQL");
    TdmUpg_251_252 step;
    ASSERT_TRUE(step.MakeUpgrade(context()));
    // Position 301 takes price 250 from position 300, so its value is 5 x 2.50 = 12.50. Position
    // 310 has neither value nor remaining quantity to derive a price from, and the expected 150 is
    // its cenajed converted to sold units: 300 x 4 / 8. The value of 303 is then 2 x 1.50 = 3.
    EXPECT_EQ(rows(QStringLiteral("select id, dodid, cenajed, zakupnetto from pozdokprzych where id between 301 and 304 order by id")),
              std::string("301 300 250.0000 12.5000 | 302 null null null | 303 310 150.0000 3.0000 | "
                             "304 null null null"));
}

TEST_F(DataStepTest, Step252RebuildsTheCurrencyStockOfEachReport)
{
    // The report closes on 10 January, so the receipt of the 12th and the issue of the 11th lie
    // outside it. Currency 1 keeps 100 - 30 = 70 at rate 4.3. Currency 2 comes to 20 - 20 = 0 and
    // gets no row.
    script(R"SQL(
insert into pozd5wal values (0, 99, 1, 1, 1);
insert into naglrapd5 values (1, '2026-01-10');
insert into walutaprzych values (1, '2026-01-05', 1, 4.3, 100), (2, '2026-01-12', 1, 4.3, 50),
                                (3, '2026-01-01', 2, 3.9, 20);
insert into walutarozch values (1, '2026-01-08', 1), (2, '2026-01-11', 1), (3, '2026-01-02', 2);
insert into walutaprzychrozch values (1, 1, 1, 30), (2, 1, 2, 10), (3, 3, 3, 20);
)SQL");
    TdmUpg_252_253 step;
    ASSERT_TRUE(step.MakeUpgrade(context()));
    EXPECT_EQ(rows(QStringLiteral("select nagld5id, walutaid, konilosc, konkurs from pozd5wal")),
              std::string("1 1 70.0000 4.3000"));
    // The old row was inserted with key 0, which the trigger turned into 1 from the sequence. A
    // key above 1 shows that the new row drew its own number from the same sequence.
    EXPECT_GT(SqlQuery::scalar(db(), QStringLiteral("select pozd5walid from pozd5wal"))->toInt(), 1);
}

TEST_F(DataStepTest, Step252WithoutReportsLeavesTheStockEmpty)
{
    // The old row belongs to report 99, which does not exist. It has to go although nothing
    // replaces it, and the currency receipt alone must not produce a row.
    script("insert into pozd5wal values (0, 99, 1, 1, 1); insert into walutaprzych values (1, '2026-01-05', 1, 4.3, 100);");
    TdmUpg_252_253 step;
    ASSERT_TRUE(step.MakeUpgrade(context()));
    EXPECT_EQ(rows(QStringLiteral("select count(*) from pozd5wal")), std::string("0"));
}

TEST_F(DataStepTest, Step261SetsThePaidAmountOfOpenPurchaseReceipts)
{
    // vatprocent is in hundredths of a percent, so 2300 means 23%. Receipt 1 has two positions
    // with different rates: 100 x 1.23 + 10.01 x 1.08 = 133.8108, kept as 133.81. Receipt 5 has 30
    // paid already and must end at 123, not at 153.
    script(R"SQL(
insert into nagldokprzych (id, typdok, standokumentu, zaplacono) values
  (1, 5, 0, null), (2, 5, 8, null), (3, 5, 1, 133.81), (4, 6, 0, null), (5, 5, 0, 30);
insert into pozdokprzych (id, nagldokprzychid, zakupnetto, vatprocent) values
  (1, 1, 100, 2300), (2, 1, 10.01, 800),
  (3, 2, 100, 2300), (4, 3, 100, 2300), (5, 3, 10.01, 800), (6, 4, 100, 2300), (7, 5, 100, 2300);
)SQL");
    TdmUpg_261_262 step;
    ASSERT_TRUE(step.MakeUpgrade(context()));
    // Cancelled, paid in full and other kinds keep theirs; a part payment ends at the gross value.
    EXPECT_EQ(rows(QStringLiteral("select id, zaplacono from nagldokprzych order by id")),
              std::string("1 133.8100 | 2 null | 3 133.8100 | 4 null | 5 123.0000"));
}

TEST_F(DataStepTest, Step261AnswersFalseAfterAnException)
{
    // Without this column the gross value cannot be computed, so the step's SQL fails in the
    // database.
    exec(QStringLiteral("alter table pozdokprzych drop column vatprocent"));
    exec(QStringLiteral("insert into nagldokprzych (id, typdok, standokumentu) values (1, 5, 0)"));
    TdmUpg_261_262 step;
    // The failure must come back as a return value with an entry in the step's own log; an
    // exception leaving MakeUpgrade() would fail the test.
    EXPECT_FALSE(step.MakeUpgrade(context()));
    EXPECT_FALSE(logText(QStringLiteral("dm_261_262.log")).isEmpty());
}

TEST_F(DataStepTest, DriverRunsTheProgramsOwnStepsOfTheseVersions)
{
    makeVersionTable(49);
    // No registry is set in the environment, so the driver uses the program's own steps. Versions
    // 50 to 63 are passed through, and those without a step leave no entry in stepsRun.
    const UpgradeOutcome out = UpgradeStructures(db(), 2, 49, 63, 2, environment());
    EXPECT_TRUE(out.ok);
    EXPECT_EQ(out.stepsRun, (QStringList{"TdmUpg_250_251", "TdmUpg_251_252", "TdmUpg_252_253", "TdmUpg_261_262"}));
}

TEST_F(DataStepTest, DatabaseErrorOutOfADataStepFailsTheVersion)
{
    makeVersionTable(50);
    exec(QStringLiteral("drop table pozkorprzych"));
    // This command raises the version to 51 before the step runs. Finding 50 afterwards therefore
    // shows that the rollback covers the command as well as the step.
    source.commands[51] << QStringLiteral("update tablesver set minversion = 51");
    const UpgradeOutcome out = UpgradeStructures(db(), 2, 50, 53, 2, environment());
    EXPECT_FALSE(out.ok);
    EXPECT_EQ(out.failedMinor, 51);
    EXPECT_EQ(minorVersion(), 50);
    // An error that escapes a data step is logged in the du_ file of the version, unlike the one
    // step 2.61 catches itself and writes to its dm_ file.
    const QString log = logText(QStringLiteral("du_250_251.log"));
    EXPECT_TRUE(log.contains(QStringLiteral("Dodatkowe moduły"))) << log.toStdString();
}
