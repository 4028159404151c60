/*
 * These tests run the built-in upgrade steps on a PostgreSQL database and compare the catalogue
 * and the data they leave with the expected text. A fixture first builds the tables of an early
 * version as plain SQL, and a derived one runs the steps up to 76 and then adds the tables that
 * later steps need. Each test picks steps from the registry or creates a step class directly, and
 * reads the outcome back as one string. The stages within a test depend on each other: rows go in
 * between two steps so that the second has something to convert, and a test that jumps over steps
 * writes the version row itself.
 */
#include "db/sql/sqlquery.h"
#include "db/upgrade/dm_263_276.h"
#include "db/upgrade/dm_280_290.h"
#include "db/upgrade/upgradesteps.h"

#include "upgradetestsupport.h"

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::db;
using namespace vask::test;

namespace {

// The tables the steps from 2.63 on change, as they stood at 2.63.
const char *const kAt63 = R"SQL(
create table poztow (id integer primary key, nazwa varchar(40), nazwaskr varchar(20), typpoztow integer, cenasprzedazy integer,
                     stanaktglob integer, stanaktmagsp integer);
create table nagltr (nagltrid integer primary key, nrparagonu varchar(40), kontrahid integer);
create table nagldokprzychs (nagldokprzychsid integer primary key, datawyst timestamp);
create table pozdokprzychs (pozdokprzychsid integer primary key, nagldokprzychsid integer, ilosc numeric,
                            cenazak numeric, wartoscvat numeric);
create table pozmags (pozmagsid integer primary key, poztowid integer, pozdokprzychsid integer, data timestamp,
                      ilosc numeric);
create table pozmagsref (pozmagsrefid integer primary key, pozmagsid integer, pozmagid integer, ilosc numeric);
create table defpoztow (id integer primary key, poztowid integer, komponentid integer, ilosc numeric);
create table pozmag (id integer primary key, poztowid integer, pozdokprzychid integer, ilosc integer,
                     iloscpoczatkowa integer, datapowstania timestamp, magazynid integer, cenasprzedazy integer,
                     jedsprzedid integer, pozmmid integer, datawaznosci timestamp);
create table poztrpozmag (id integer primary key, pozmagid integer, poztrid integer, ilosc integer);
create table poztrsprz (id integer primary key, numer integer, poztowid integer, data timestamp, typdok integer,
                        ilosc integer, kasaid integer, uzytkownikid integer, dokwtornyid integer, jedsprzedid integer,
                        vatwartproc integer, vatsymbol integer);
create table nagldokprzych (id integer primary key, data timestamp, typdok integer, kontrahid integer);
create table pozdokprzych (id integer primary key, nagldokprzychid integer, poztowid integer, ean varchar(20),
                           ilosc integer, cenajed numeric, vatprocent integer, vatsymbol integer, vatid integer,
                           rabatprocentowy integer, rabatwartosc integer, jedzakupuid integer, dodid integer,
                           lp integer, ilosczafakturowana numeric, jedsprzid integer, cenasprzed integer,
                           iloscsprz integer, iloscewid numeric, waga double precision, gestosc double precision,
                           atest varchar(10), zakupnetto numeric, iloscpok numeric, iloscpoksprz numeric);
create table nagldokrozch (id integer primary key, typdok integer, dotyczytypdok integer, dotyczydokid integer,
                           nrdok varchar(40), data timestamp, datasprzedazy timestamp, kasaid integer,
                           kontrahid integer, uzytkownikid integer, nrtransakcji integer, standokumentu integer);
create table pozdokrozch (id integer primary key, nagldokrozchid integer, poztransakcid integer, nagltrid integer,
                          poztowid integer, ilosc integer, cenajed integer, dodid integer);
create table fpldok (id integer primary key, dokid integer, tabledok integer, formaplid integer, kwota numeric,
                     kwotavat numeric, terminpl integer);
create table formplat (id integer primary key, typ integer, nazwa varchar(20));
create view fpl as
  select d.id, d.nrtransakcji, p.nagltrid, d.typdok, d.dotyczytypdok, d.data, d.nrdok, f.formaplid, fp.typ, fp.nazwa,
         f.terminpl, d.kasaid, f.kwota, f.kwotavat, d.kontrahid, d.uzytkownikid
    from nagldokrozch d join pozdokrozch p on p.nagldokrozchid = d.id
    join fpldok f on f.dokid = d.id and f.tabledok = 18 join formplat fp on fp.id = f.formaplid;
create table nagldokkasa (id integer primary key, typdok integer, data timestamp, standok integer, kasaid integer);
create table pozdokkasa (id integer primary key, nagldokid integer, kwota integer);
create table naglodczyty (id integer primary key, data timestamp);
create table odczytyzbiorniki (id integer primary key, odczytid integer, poztowid integer);
create sequence seq_naglrapd5;
create table naglrapd5 (id integer primary key, dataod timestamp, datado timestamp,
  nazwastacja integer, nagodczytyodid integer, nagodczytydoid integer, uzytkownikid integer, stan integer,
  typrap integer, numer varchar(20), ppnsprzedaz integer, ppnsprzedazvat integer, ppnsprzedaznar integer,
  ppnsprzedazvatnar integer, artykulsprzedaz integer, artykulsprzedazvat integer, artykulsprzedaznar integer,
  artykulsprzedazvatn integer, uslugisprzedaz integer, uslugisprzedazvat integer, uslugisprzedaznar integer,
  uslugisprzedazvatnar integer, ppnwartosc integer, artykulwartosc integer, utarg integer, utargnar integer,
  wzkredrazem integer, razemkw integer, razemkp integer, wplatautargu integer, wplatautargunar integer,
  opoznionerazem integer, rwrazem integer, gotowkapoprz integer);
create function naglrapd5_key() returns trigger language plpgsql as $$
begin
  if coalesce(new.id, 0) = 0 then new.id := nextval('seq_naglrapd5'); end if;
  return new;
end $$;
create trigger trig_naglrapd5_bins before insert on naglrapd5 for each row execute function naglrapd5_key();
create table pozpald5 (id serial primary key, naglid integer, indtow varchar(25), poztowid integer,
  dostawailosc numeric, zapasfakt numeric, zapasewidpocz numeric, iloscnar numeric, wartbruttonar integer,
  wartnettonar integer, wartvatnar integer, wartrabatnar integer, ilosc numeric, wartbrutto integer,
  wartnetto integer, wartvat integer, wartrabat integer, poztownazwa varchar(60), kodkresk varchar(20),
  cenabr integer, rwilosc numeric, rwwartbrutto integer, rwwartnetto integer, rwwartvat integer,
  rwwartrabat integer, sprzliczniki numeric, vatwartproc integer);
create table pozd5wal (pozd5walid serial primary key, nagld5id integer, walutaid integer, konilosc numeric,
                       konkurs numeric);
create table walutaprzych (id integer primary key, walutaid integer, kurs numeric, zostalo numeric);
create table pozzam (id integer primary key, ilosc integer);
create table pozprzec (id integer primary key, ilosc integer);
create table sprz_pozycje (id integer primary key);
create table nagstanmag (id serial primary key, data timestamp, typrap integer, rapid integer, filename varchar(15));
create table stany (stanyid serial primary key, data timestamp, naglid integer, ean varchar(20), ilosc numeric,
                    brutto numeric, netto numeric, zakup numeric, vat numeric, jednmiary varchar(20),
                    nazwanastacji varchar(60), pozmagid integer, poztowid integer, pozdokprzychid integer,
                    ilosctr integer);
create table vat (id integer primary key, wartosc integer, symbol integer);
create table miary (id integer primary key, nazwaskr varchar(5));
create table miaryzal (id integer primary key, jedzakid integer, jedsprzedid integer, wielkosc integer);
create table kodkreskowy (id integer primary key, tableid integer, recid integer);
create table import (id integer primary key);
create table imports (id integer primary key);
create table kontrahent (id integer primary key, centralaid integer, nip varchar(20), kodpoczt varchar(6),
                         nazwa varchar(240));
create table auto (id integer primary key, centralaid integer, nrrej varchar(20));
)SQL";

// Base fixture whose starting point is minor version 63. A table or column that a step expects has
// to be in kAt63 or come from a step run earlier in the same test. The helpers below turn query
// results into strings, so an assertion that fails shows the whole difference.
class SchemaStepTest : public UpgradeTest
{
protected:
    // The version row and the old tables have to be there before a test body starts, because the
    // steps alter existing tables and the tests read tablesver.
    void SetUp() override
    {
        UpgradeTest::SetUp();
        makeVersionTable(63);
        script(kAt63);
    }
    // Runs a script one statement at a time. The splitter has to keep a dollar-quoted body in one
    // piece: the body of naglrapd5_key() in kAt63 contains semicolons that do not end the
    // statement. Statements run in the order written, which matters where a later insert depends
    // on keys handed out by an earlier one.
    void script(const char *sql)
    {
        for (const QString &s : db::SplitSqlScript(QString::fromUtf8(sql)))
            exec(s);
    }
    // Builds a fresh context for each step. Just the connection and the log directory are filled
    // in; the rest keeps the defaults of UpgradeContext. The log directory is what lets a test
    // read a step's log afterwards.
    UpgradeContext context()
    {
        UpgradeContext c;
        c.db = db();
        c.logDir = logDir.path();
        return c;
    }
    // Runs the built-in steps reaching the versions from..to (those that exist), each of which must succeed.
    void runSteps(int fromMinor, int toMinor)
    {
        // The version number selects the step in the registry, and the version row in the database
        // is not consulted here. A test that leaves steps out therefore sets tablesver.minversion
        // by hand first, for example to 70 before running the step to 71.
        const auto &reg = UpgradeStepRegistry::builtIn();
        for (int v = fromMinor; v <= toMinor; ++v) {
            // Gaps in the numbering are normal, so a wide range such as 89 to 105 can be given
            // without knowing which versions have a step.
            if (!reg.has(v))
                continue;
            auto step = reg.create(v);
            SCOPED_TRACE(step->name().toStdString());
            // A failing step ends this helper, so the rest of the range is not run on a
            // half-changed schema, and its log is printed with the step's name from the trace.
            // ASSERT returns from the helper alone; the calling test goes on to its own checks.
            ASSERT_TRUE(step->MakeUpgrade(context())) << logText(step->logFileName()).toStdString();
        }
    }
    // Flattens a result into one line: columns are separated by a space and rows by " | ", so the
    // rows (1, 2) and (3, null) become "1 2 | 3 null". No rows give an empty string. A failed
    // query gives "error: " and the message, which then shows up in the comparison instead of
    // passing for an empty result. Queries that can return several rows need an order by to
    // compare reliably.
    std::string rows(const QString &sql)
    {
        SqlQuery q(db(), sql);
        if (!q.exec())
            return "error: " + q.error().message.toStdString();
        QStringList out;
        while (q.next()) {
            // A null is written out as a word because an empty string would leave no visible trace
            // between the separators, and several checks depend on telling null from 0.
            QStringList r;
            for (int i = 0; i < q.record().count(); ++i)
                r << (q.isNull(i) ? QStringLiteral("null") : q.text(i));
            out << r.join(QLatin1Char(' '));
        }
        return out.join(QStringLiteral(" | ")).toStdString();
    }
    std::string rows(const char *sql) { return rows(QString::fromUtf8(sql)); }
    // "name type" of each column of a table, in column order.
    std::string columns(const char *table)
    {
        // The precision is printed for numeric columns alone, since PostgreSQL also reports a
        // precision for integer, which would otherwise come out as "integer(32,0)". A numeric
        // declared without precision has null there and stays plain "numeric". For other types the
        // length is added if there is one: joining with a null length gives null, which coalesce
        // turns into nothing.
        return rows(QStringLiteral("select column_name || ' ' || data_type || case when data_type = 'numeric' and "
                                   "numeric_precision is not null then '(' || numeric_precision || ',' || "
                                   "numeric_scale || ')' else coalesce('(' || character_maximum_length || ')', '') "
                                   "end from information_schema.columns where table_schema = 'public' and "
                                   "table_name = '%1' order by ordinal_position")
                        .arg(QString::fromUtf8(table)));
    }
    // Returns those of the given names that exist, sorted, so the order of creation does not
    // matter. The names are pasted into the in (...) list as they are and must come with their SQL
    // quotes. A missing object is simply absent from the answer, so a test can also list a name it
    // expects to be gone. Functions come out as schema.name/number of parameters, which tells
    // overloads and changed signatures apart.
    std::string catalogue(const char *kind, const char *names)
    {
        const QString list = QString::fromUtf8(names);
        QString sql;
        // Wrapping the argument in QByteArray compares the characters; comparing two char pointers
        // would compare addresses. Any kind not matched here or below is looked up as a function.
        if (QByteArray(kind) == "index")
            sql = QStringLiteral("select indexname from pg_indexes where schemaname = 'public' and indexname in (%1) "
                                 "order by 1");
        else if (QByteArray(kind) == "trigger")
            sql = QStringLiteral("select tgname from pg_trigger where tgname in (%1) order by 1");
        else if (QByteArray(kind) == "sequence")
            sql = QStringLiteral("select sequencename from pg_sequences where sequencename in (%1) order by 1");
        else if (QByteArray(kind) == "constraint")
            sql = QStringLiteral("select conname from pg_constraint where conname in (%1) order by 1");
        else
            sql = QStringLiteral("select n.nspname || '.' || p.proname || '/' || p.pronargs from pg_proc p join "
                                 "pg_namespace n on n.oid = p.pronamespace where p.proname in (%1) order by 1");
        return rows(sql.arg(list));
    }
};

} // namespace

// Checks the step to 64 in two ways: first that the objects are in the catalogue, then, by
// inserting rows and calling functions, that the triggers and function bodies behave. The same
// database is then moved on to the step to 71 to show how one function's result changes.
TEST_F(SchemaStepTest, Step263To264AddsFeaturesBarPackageAndStockFunctions)
{
    runSteps(64, 64);
    EXPECT_EQ(rows("select majversion, minversion from tablesver"), "2 64");
    EXPECT_EQ(catalogue("constraint", "'pk_cecha','chk_cecha_aktywny','pk_slownik','fk_slownikcechaid',"
                                      "'chk_poztowdokuchni','chk_poztownawage','pk_barzam','pk_barpozzam',"
                                      "'chk_barpozzamaktywna','chk_barpozzamwkuchni','chk_barpozzamnawage'"),
              "chk_barpozzamaktywna | chk_barpozzamnawage | chk_barpozzamwkuchni | chk_cecha_aktywny | "
              "chk_poztowdokuchni | chk_poztownawage | fk_slownikcechaid | pk_barpozzam | pk_barzam | pk_cecha | "
              "pk_slownik");
    EXPECT_EQ(catalogue("index", "'idx_cechaaktywnytypnazwa','idx_slownikcechanazwa','idx_pdps_pdpsid',"
                                 "'idx_pdps_pdrid'"),
              "idx_cechaaktywnytypnazwa | idx_pdps_pdpsid | idx_pdps_pdrid | idx_slownikcechanazwa");
    EXPECT_EQ(catalogue("sequence", "'seq_cecha','seq_slownik','seq_nagldokprzychs','seq_pozdokprzychs',"
                                    "'seq_pozmags','seq_pozmagsref','seq_barzam','seq_barpozzam'"),
              "seq_barpozzam | seq_barzam | seq_cecha | seq_nagldokprzychs | seq_pozdokprzychs | seq_pozmags | "
              "seq_pozmagsref | seq_slownik");
    EXPECT_EQ(catalogue("trigger", "'trig_cecha_bins','trig_slownik_bins','trig_nagldokprzychs_bins',"
                                   "'trig_pozdokprzychsid_bins','trig_pozmagsid_bins','trig_pozmagsref_bins',"
                                   "'trig_barzam_bins','trig_barpozzam_bins'"),
              "trig_barpozzam_bins | trig_barzam_bins | trig_cecha_bins | trig_nagldokprzychs_bins | "
              "trig_pozdokprzychsid_bins | trig_pozmagsid_bins | trig_pozmagsref_bins | trig_slownik_bins");
    // The six parameters of created5.createrapd5 belong to this version; after the later steps the
    // same lookup finds it with seven.
    EXPECT_EQ(catalogue("function", "'createrapd5','zdejmijpozmag','zdejmijzlozonypozmag','rozchmag',"
                                    "'generujbarnrzam','barpozzam_insert','barzam_ustawiamedycje'"),
              "created5.createrapd5/6 | public.barpozzam_insert/5 | public.barzam_ustawiamedycje/3 | "
              "public.generujbarnrzam/0 | public.rozchmag/1 | public.zdejmijpozmag/4 | public.zdejmijzlozonypozmag/8");
    // Compared with kAt63, wartoscvat is gone and iloscsprz, jmsid, pdpsid and pdrid are new.
    // Added columns come last because PostgreSQL appends them, so the expected text also fixes the
    // order in which the step adds them.
    EXPECT_EQ(columns("pozdokprzychs"),
              "pozdokprzychsid integer | nagldokprzychsid integer | ilosc numeric | cenazak numeric | "
              "iloscsprz numeric | jmsid integer | pdpsid integer | pdrid integer");
    // The two name columns grow from 40 to 120 and from 20 to 60 characters. The new columns are
    // integers, so their length is null, and they default to 0.
    EXPECT_EQ(rows("select column_name, character_maximum_length, column_default from information_schema.columns "
                   "where table_name = 'poztow' and column_name in ('nazwa','nazwaskr','cecha1','dokuchni') "
                   "order by 1"),
              "cecha1 null 0 | dokuchni null 0 | nazwa 120 null | nazwaskr 60 null");
    // In kAt63 ilosc is an integer in each of these five tables. The step has to turn them all
    // into numeric(14,4), so that broken quantities fit in every table of the list.
    for (const char *t : {"pozdokrozch", "poztrpozmag", "pozmag", "poztrsprz", "pozdokprzych"}) {
        SCOPED_TRACE(t);
        EXPECT_EQ(rows(QStringLiteral("select numeric_precision, numeric_scale from information_schema.columns "
                                      "where table_name = '%1' and column_name = 'ilosc'")
                           .arg(QString::fromUtf8(t))),
                  "14 4");
    }
    // Keys of rows copied in with their own numbers are skipped; bar lines are numbered within their order.
    script(R"SQL(
insert into pozmags (pozmagsid, ilosc) values (5, 1);
insert into pozmags (pozmagsid, ilosc) values (0, 1);
insert into barzam (zamid, nrzam) values (0, '1'), (0, '2');
insert into barpozzam (id, zamid, poztowid, ilosc, cena) values (0, 1, 10, 1, 2), (0, 1, 11, 1, 2), (0, 2, 10, 1, 2);
insert into barpozzam (id, lp, zamid, poztowid, ilosc, cena) values (0, 7, 1, 12, 1, 2);
)SQL");
    // The row inserted with key 5 keeps it. The row inserted with 0 asks for a generated key and
    // gets 6, where a sequence that ignored the existing row would have given 1. The insert with 5
    // has to come first for this to show.
    EXPECT_EQ(rows("select pozmagsid from pozmags order by 1"), "5 | 6");
    // The two orders received the keys 1 and 2, which the lines refer to. The lines of order 1 get
    // lp 1 and 2, and the line of order 2 starts again at 1. The last insert brings its own lp 7
    // and keeps it, although its id of 0 is still replaced by 4.
    EXPECT_EQ(rows("select id, zamid, lp from barpozzam order by id"), "1 1 1 | 2 1 2 | 3 2 1 | 4 1 7");
    // The first way of adding kitchen goods makes a line per unit even of a broken quantity.
    script("insert into poztow (id, nazwa, cenasprzedazy, nawage, dokuchni) values (50, 'Zapiekanka', 1250, 0, 1)");
    EXPECT_EQ(rows("select barpozzam_insert(2, 50, 0, 0, 2.5)"), "7");
    EXPECT_EQ(rows("select count(*), sum(ilosc) from barpozzam where poztowid = 50"), "3 3.0000");
    exec(QStringLiteral("update tablesver set minversion = 70"));
    runSteps(71, 71);
    EXPECT_EQ(rows("select barpozzam_insert(2, 50, 0, 0, 2.5)"), "8");
    EXPECT_EQ(rows("select ilosc from barpozzam where id = 8"), "2.5000");
    // The first package body works on the tables of its time: currencies not split by till.
    script(R"SQL(
insert into naglodczyty values (1, '2026-01-01'), (2, '2026-01-02');
insert into walutaprzych values (1, 1, 4.5, 10);
)SQL");
    // Finding a function in the catalogue does not show that its body fits the tables, so it is
    // called. walutaprzych has no kasaid at this stage, as kAt80 adds that later. The 10 in
    // zostalo comes back as konilosc in pozd5wal.
    EXPECT_EQ(rows("select created5.createrapd5(1, 2, 1, 'R', 1, 1)"), "1");
    EXPECT_EQ(rows("select walutaid, konilosc from pozd5wal"), "1 10");
}

// Walks through the steps to 72, 74, 75 and 76, checking the version row after each one. The step
// to 64 runs first, so the later ones meet a schema that has already been through it.
TEST_F(SchemaStepTest, Steps271To276)
{
    runSteps(64, 64);
    // The value written here is the one expected after the step to 72, which proves that this step
    // does not touch the version row.
    exec(QStringLiteral("update tablesver set minversion = 71"));
    runSteps(72, 72);
    // The shop-order step leaves the version as it was.
    EXPECT_EQ(rows("select minversion from tablesver"), "71");
    EXPECT_EQ(catalogue("sequence", "'seq_sklepzam','seq_skleppozzam'"), "seq_skleppozzam | seq_sklepzam");
    EXPECT_EQ(catalogue("trigger", "'trig_sklepzam_bins','trig_skleppozzam_bins'"),
              "trig_skleppozzam_bins | trig_sklepzam_bins");
    EXPECT_EQ(columns("skleppozzam"), "id integer | zamid character varying(30) | poztowid integer | "
                                      "nazwa character varying(60) | ilosc numeric(10,2) | cenasprz integer | "
                                      "kwota integer");
    // This row must go in before the step to 74, while zamid is still text. Afterwards the query
    // that joins it with the column's type returns "null integer": the row has survived, and its
    // 'A/1' has not been carried into the number column. Had the row been lost, the result would
    // be empty.
    script("insert into skleppozzam (id, zamid) values (0, 'A/1')");

    exec(QStringLiteral("update tablesver set minversion = 73"));
    runSteps(74, 74);
    EXPECT_EQ(rows("select minversion from tablesver"), "74");
    // The filter is on precision 14 and scale 4, so a column that was not widened would be missing
    // from the list. skleppozzam.ilosc was numeric(10,2) a moment ago and the stock columns of
    // poztow were integers. pozmag.ilosc and pozdokprzych.ilosc already had this type after the
    // step to 64 and have to keep it.
    EXPECT_EQ(rows("select table_name || '.' || column_name from information_schema.columns where "
                   "numeric_precision = 14 and numeric_scale = 4 and column_name in "
                   "('ilosc','stanaktglob','iloscsprz','iloscpoczatkowa','stanaktmagsp') and table_name in "
                   "('skleppozzam','poztow','pozzam','pozdokprzych','pozmag','pozprzec') order by 1"),
              "pozdokprzych.ilosc | pozdokprzych.iloscsprz | pozmag.ilosc | pozmag.iloscpoczatkowa | "
              "pozprzec.ilosc | poztow.stanaktglob | poztow.stanaktmagsp | pozzam.ilosc | skleppozzam.ilosc");
    EXPECT_EQ(rows("select column_default from information_schema.columns where table_name = 'sprz_pozycje' and "
                   "column_name = 'decnum'"),
              "0");
    EXPECT_EQ(catalogue("function", "'zapiszstany'"), "public.zapiszstany/1");
    // The order column came back as a number; its old values are gone.
    EXPECT_EQ(rows("select zamid, data_type from skleppozzam, information_schema.columns where table_name = "
                   "'skleppozzam' and column_name = 'zamid'"),
              "null integer");

    runSteps(75, 75);
    EXPECT_EQ(rows("select minversion from tablesver"), "75");
    EXPECT_EQ(rows("select table_name from information_schema.columns where column_name = 'status' and table_name "
                   "in ('import','imports') order by 1"),
              "import | imports");

    runSteps(76, 76);
    EXPECT_EQ(rows("select minversion from tablesver"), "76");
    // In binary 12 is 1100 and 10 is 1010, so the common bits are 1000, which is 8, and the
    // combined bits are 1110, which is 14. The two operands differ in both directions, so neither
    // function could pass by returning one of its arguments.
    EXPECT_EQ(rows("select vxl_bit_and(12, 10), vxl_bit_or(12, 10)"), "8 14");
    EXPECT_EQ(catalogue("index", "'idx_kont_centidnipkodnazwa','idx_kont_centidnazwanip','idx_auto_centidnrrej'"),
              "idx_auto_centidnrrej | idx_kont_centidnazwanip | idx_kont_centidnipkodnazwa");
    // autoid and nrrej are new in nagltr, while nazwanastacji in stany grows from 60 to 120
    // characters.
    EXPECT_EQ(rows("select column_name, data_type, character_maximum_length from information_schema.columns where "
                   "(table_name = 'nagltr' and column_name in ('autoid','nrrej')) or (table_name = 'stany' and "
                   "column_name = 'nazwanastacji') order by 1"),
              "autoid integer null | nazwanastacji character varying 120 | nrrej character varying 20");
    // The normalised index serves a search written the same way.
    script("insert into kontrahent values (1, null, '123-45-67 89', '00-950', 'Firma \"Alfa\", s.c.')");
    // translate with an empty third argument deletes the listed characters, so Firma "Alfa", s.c.
    // becomes FirmaAlfasc and then FIRMAALFASC. The null centralaid is searched for as 0.
    // PostgreSQL can use an index on an expression only when the query contains the same
    // expression, so a change to one has to be made in the other.
    EXPECT_EQ(rows("select id from kontrahent where coalesce(centralaid, 0) = 0 and "
                   "upper(translate(coalesce(nazwa, ''), ' -.,\"', '')) = 'FIRMAALFASC'"),
              "1");
}

// The step to 75 adds a status column to both import and imports, so dropping one of them makes a
// statement fail. The step is created directly because runSteps insists on success. MakeUpgrade
// has to return false, and the log has to name the statement that failed.
TEST_F(SchemaStepTest, StepFailsWhenATableItChangesIsMissing)
{
    runSteps(64, 64);
    exec(QStringLiteral("drop table imports"));
    exec(QStringLiteral("update tablesver set minversion = 74"));
    TdmUpg_274_275 step;
    EXPECT_FALSE(step.MakeUpgrade(context()));
    EXPECT_TRUE(logText(step.logFileName()).contains(QStringLiteral("alter table imports add column status")));
}

namespace {

// What the steps from 2.80 on change besides the tables of 2.63, as it stood at 2.80.
const char *const kAt80 = R"SQL(
create table vxlpkt2nagrody (id integer primary key, nazwanagrody varchar(60));
create table tank_eftpostr (id integer primary key, numerkarty varchar(40), stanowiskoid integer);
create table tank_eftpostrarchstan (id integer primary key, jobtrid integer, jobtyp integer);
create table tank_trlog (id integer primary key, tanktrid integer);
create table tank_tr (id integer primary key, karta_jobid integer, stanowiskoid integer, tank_nrdystr integer,
                      formplat integer);
create table sondainventory (id integer primary key, prodid numeric(9));
create table sondadelivery (id integer primary key, prodid numeric(9));
create table platnosci (id integer primary key, nagldokrozchid integer, wartosc integer, data timestamp);
alter table pozdokkasa add column dotyczydokid integer;
alter table pozdokkasa add column dotyczytypdokid integer;
create table tankowania (id integer primary key);
create table tankarch (id integer primary key);
create table poztrsprzcpn (id integer primary key);
create table zbiornik (id integer primary key);
create table rabaty (id integer primary key);
create table naglprzec (id integer primary key);
create table uzytkownik (id integer primary key, identyfikator varchar(20), haslo varchar(20));
create table operlog (id integer primary key, stanowisko numeric(2));
create table dispstate (id integer primary key, on_line integer, kidtankowanie integer, state integer);
create index idx_dispstate_on_line on dispstate (on_line);
create index idx_dispstate_kidtankowanie on dispstate (kidtankowanie);
create index idx_dispstate_state on dispstate (state);
create table dispcommand (id integer primary key, dispid integer);
create index ind_dispcommand_dispid on dispcommand (dispid);
create table uta_grpoztow (id integer primary key);
create table uta_poztow (id integer primary key);
create table kasa (id integer primary key, nazwa varchar(50));
insert into kasa values (1, 'A'), (2, 'B');
alter table walutaprzych add column kasaid integer;
create table naglrapkas (id integer primary key, kasaid integer, dataod timestamp, datado timestamp, gotowka numeric);
)SQL";

// Fixture for the steps after 80. The order in SetUp matters: the base creates the tables that
// kAt80 alters, and the steps up to 76 run before kAt80 so that they see the older schema. The
// version is then written as 80 without running anything for 77 to 80.
class LaterSchemaStepTest : public SchemaStepTest
{
protected:
    void SetUp() override
    {
        SchemaStepTest::SetUp();
        runSteps(64, 76);
        script(kAt80);
        exec(QStringLiteral("update tablesver set minversion = 80"));
    }
};

} // namespace

// Runs the steps to 105 in three stages, because some of them convert data or must cope with a
// schema that was changed beforehand. Rows and deliberate differences are put in between the
// stages, and the finished schema is then checked by catalogue, by defaults and by use.
TEST_F(LaterSchemaStepTest, Steps280To2105ReachTheirObjects)
{
    runSteps(81, 85);
    EXPECT_EQ(rows("select minversion from tablesver"), "85");
    // Cash-document lines paying a sales document get the latest payment of that amount on the same day.
    script(R"SQL(
insert into nagldokkasa (id, typdok, data) values (1, 9, '2026-01-05 10:00');
insert into pozdokkasa (id, nagldokid, kwota, dotyczydokid, dotyczytypdokid) values
  (1, 1, 500, 10, 1), (2, 1, 700, 10, 1), (3, 1, 500, 10, 2);
insert into platnosci values (1, 10, 500, '2026-01-05 08:00'), (2, 10, 500, '2026-01-05 09:00'),
  (3, 10, 500, '2026-01-06 08:00'), (4, 11, 500, '2026-01-05 08:00');
)SQL");
    runSteps(86, 88);
    EXPECT_EQ(rows("select id, platnoscid from pozdokkasa order by id"), "1 2 | 2 null | 3 0");
    // The base pass may have added a column of the next step already: that is logged and passes.
    exec(QStringLiteral("alter table nagltr add column status integer default 0"));
    // Indexes already gone are logged and pass from the step to 2.99 on.
    exec(QStringLiteral("drop index idx_dispstate_state"));
    // Two of the steps in this range meet the differences made above: one adds a column that
    // exists, another drops an index that is gone. runSteps still requires them to succeed, and
    // the two log checks that follow prove that the failing statements were really tried.
    runSteps(89, 105);
    EXPECT_TRUE(logText(QStringLiteral("dm_288_289.log")).contains(QStringLiteral("alter table nagltr add column status")));
    EXPECT_TRUE(logText(QStringLiteral("dm_298_299.log")).contains(QStringLiteral("drop index idx_dispstate_state")));
    EXPECT_EQ(rows("select minversion from tablesver"), "105");

    // string_agg returns one row with the names sorted, so the expected text does not depend on
    // which step created which table.
    EXPECT_EQ(rows("select string_agg(tablename, ' ' order by tablename) from pg_tables where schemaname = 'public' "
                   "and tablename in ('tank_qzxbatch','tank_qzxbatchpoz','akcyzastan','vxlbony','myjniacount',"
                   "'pkinoutmod','wyciagplatnosci','wyciag','rachkontr','wiadomosci','nagldokrozchcecha',"
                   "'stanpalkontrahd5','stanpalkontrah','gestoscpaliw','stanpalkontrahdok','kontroloperacje',"
                   "'odbiorca','transnakarte','odbiorcakomunikat','slownikipowiazania','fakzaknagl','fakzakvat',"
                   "'fakzakpz','kasad5','przesmk')"),
              "akcyzastan fakzaknagl fakzakpz fakzakvat gestoscpaliw kasad5 kontroloperacje myjniacount "
              "nagldokrozchcecha odbiorca odbiorcakomunikat pkinoutmod przesmk rachkontr slownikipowiazania "
              "stanpalkontrah stanpalkontrahd5 stanpalkontrahdok tank_qzxbatch tank_qzxbatchpoz transnakarte "
              "vxlbony wiadomosci wyciag wyciagplatnosci");
    // The list holds 20 names, so a count of 20 means that none is missing. Five of the tables
    // checked above have no trigger in this list, fakzakpz among them: its key is made of columns
    // supplied by the insert or by a default.
    EXPECT_EQ(rows("select count(*) from pg_trigger where tgname in ('trig_tank_qzxbatch_bins',"
                   "'trig_tank_qzxbatchpoz_bins','trig_akcyzastan_bins','trig_vxlbony_bins','trig_myjniacount_bins',"
                   "'trig_pkinoutmod_bins','trig_wyciag_bins','trig_rachkontr_bins','trig_wiadomosci_bins',"
                   "'trig_gestoscpaliw_bins','trig_stanpalkontrahdok_bins','trig_kontroloperacje_bins',"
                   "'trig_odbiorca_bins','trig_transnakarte_bins','trig_odbiorcakomunikat_bins',"
                   "'trig_slownikipowiazania_bins','trig_fakzaknagl_bins','trig_fakzakvat_bins','trig_kasad5_bins',"
                   "'trig_przesmk_bins')"),
              "20");
    // Nine names are asked for and five come back. The two idx_dispstate indexes and
    // ind_dispcommand_dispid existed in kAt80 and have to be gone, and so has idx_vxlbony_aktywny,
    // just as the column aktywny is missing from vxlbony in the next check.
    EXPECT_EQ(catalogue("index", "'idx_dispstate_on_line','idx_dispstate_kidtankowanie','ind_dispcommand_dispid',"
                                 "'idx_vxlbony_aktywny','idx_vxlbony_kodbonu','idx_ttr_formplat','idx_cecha_typnazwa',"
                                 "'idx_przesmkkasaiddodata','idx_kasad5nagid'"),
              "idx_cecha_typnazwa | idx_kasad5nagid | idx_przesmkkasaiddodata | idx_ttr_formplat | "
              "idx_vxlbony_kodbonu");
    // The vouchers after their reshaping.
    EXPECT_EQ(rows("select string_agg(column_name, ' ' order by column_name) from information_schema.columns where "
                   "table_name = 'vxlbony' and column_name in ('aktywny','blokada','seriabonu','wydanyprzezapp',"
                   "'status','numer','kwota_uzyta','kodkresk')"),
              "kodkresk kwota_uzyta numer status wydanyprzezapp");
    EXPECT_EQ(catalogue("constraint", "'pk_fakzakpz','fk_fzpznaglid','pkstanpalkontrahd5','fkkasad5_naglid'"),
              "fk_fzpznaglid | fkkasad5_naglid | pk_fakzakpz | pkstanpalkontrahd5");
    // conkey holds the column numbers of the key, which are joined to their names. The sort is by
    // position in the table, so this shows which three columns form the key and not their order
    // within it.
    EXPECT_EQ(rows("select string_agg(a.attname, ' ' order by a.attnum) from pg_constraint c join pg_attribute a on "
                   "a.attrelid = c.conrelid and a.attnum = any(c.conkey) where c.conname = 'pk_fakzakpz'"),
              "pzid fakzaknaglid typpzid");
    // The package takes its seventh parameter; the six-parameter entry point is gone.
    EXPECT_EQ(catalogue("function", "'createrapd5','fillkasad5','fillstanpalkontrahd5','zapiszstany'"),
              "created5.createrapd5/7 | created5.fillkasad5/4 | created5.fillstanpalkontrahd5/2 | "
              "public.zapiszstany/1");

    // Tills there before are active; a new tank has the usual density; an invoice takes its rows with it;
    // a guarded key skips a key given by hand.
    script(R"SQL(
insert into zbiornik (id) values (1);
insert into fakzaknagl (fakzaknaglid, nrdok, kontrahentid, datawyst, datawplywu) values (0, 'F/1', 1, '2026-01-01', '2026-01-02');
insert into fakzakvat (fakzakvatid, fakzaknaglid, vatprocent, vatsymbol) values (0, 1, 23, 1);
insert into fakzakpz (pzid, fakzaknaglid) values (5, 1);
insert into wyciag (id, data) values (10, '2026-01-01');
insert into wyciag (id, data) values (0, '2026-01-01');
)SQL");
    // Both tills were inserted by kAt80 before the steps ran, so this checks the value given to
    // existing rows. The tank below was inserted afterwards without a density and checks the
    // default for new rows.
    EXPECT_EQ(rows("select id, aktywny from kasa order by id"), "1 1 | 2 1");
    EXPECT_EQ(rows("select gestosc from zbiornik"), "820");
    // The insert left typpzid out, so the 1 is its default. This has to be read before the invoice
    // is deleted, because the row goes with it.
    EXPECT_EQ(rows("select typpzid from fakzakpz"), "1");
    // The invoice was inserted with key 0 and received 1, the number its two dependent rows use.
    // Deleting it has to remove one row from fakzakvat and one from fakzakpz, which brings the sum
    // of the two counts from 2 to 0.
    exec(QStringLiteral("delete from fakzaknagl"));
    EXPECT_EQ(rows("select (select count(*) from fakzakvat) + (select count(*) from fakzakpz)"), "0");
    // As with pozmags earlier, the key 10 given by hand is kept and the next generated key is 11.
    EXPECT_EQ(rows("select id from wyciag order by id"), "10 | 11");

    // The package works on the tables the steps left.
    script(R"SQL(
insert into naglodczyty values (11, '2026-02-01'), (12, '2026-02-02');
insert into naglrapkas (id, kasaid, datado, gotowka) values (1, 1, '2026-01-31', 50);
)SQL");
    // Just a positive result is asked for, so the check does not depend on how many report keys
    // have been used before. The call also fills kasad5, which the next line reads.
    EXPECT_EQ(rows("select created5.createrapd5(11, 12, 1, 'R', 1, 1, 1) > 0"), "true");
    // Till 1 has a report that ended on 31 January with 50 in cash, before the first reading of 1
    // February, and that amount is carried over. Till 2 has no report and still gets a row, with
    // 0.00.
    EXPECT_EQ(rows("select kasaid, kwota from kasad5 order by kasaid"), "1 50.00 | 2 0.00");
}

// The counterpart to the nagltr column in the test above: the step to 81 does not accept a column
// that is already there. It is created directly so that its failure can be expected. The log has
// to mention the column, and the version has to stay at 80, so a failed step does not count as
// done.
TEST_F(LaterSchemaStepTest, ExistingColumnFailsTheStepBeforeTolerance)
{
    exec(QStringLiteral("alter table tank_eftpostr add column kwotapreautoryzacji numeric(10,4)"));
    TdmUpg_280_281 step;
    EXPECT_FALSE(step.MakeUpgrade(context()));
    EXPECT_TRUE(logText(step.logFileName()).contains(QStringLiteral("kwotapreautoryzacji")));
    EXPECT_EQ(rows("select minversion from tablesver"), "80");
}
