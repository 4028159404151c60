/*
 * Runs groups of schema upgrade steps against a small PostgreSQL database and compares the outcome
 * with expected strings. Two kinds of check are used: queries on the system catalogue show which
 * tables, columns, indexes, triggers and functions are there or gone, and sample rows show that
 * the new triggers, defaults, foreign keys and functions work. Tests on SchemaStepTest begin at
 * version 2.63, those on LaterSchemaStepTest at 2.80. Order matters inside a test, since rows,
 * generated keys and the stored version carry over from one check to the next. Expected strings
 * put a space between columns, " | " between rows and "null" for an empty value.
 */
#include "db/sql/sqlquery.h"
#include "db/upgrade/dm_263_276.h"
#include "db/upgrade/dm_280_290.h"
#include "db/upgrade/upgradesteps.h"

#include "schemasteptest.h"

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::db;
using namespace vask::test;

// Follows the step to 2.64 from its objects to their behaviour, then runs the step to 2.71 alone
// to compare the same function before and after it. The numbers expected near the end depend on
// the rows inserted earlier in the test.
TEST_F(SchemaStepTest, Step263To264AddsFeaturesBarPackageAndStockFunctions)
{
    // The arguments are the minor versions reached, so this runs the one step from 2.63 to 2.64.
    runSteps(64, 64);
    EXPECT_EQ(rows("select majversion, minversion from tablesver"), "2 64");
    // The lookup returns just the names it finds, in sorted order, so a constraint the step failed
    // to make shows as a gap in the string.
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
    // Functions are listed with schema and argument count. An overload left behind would appear as
    // a second entry, which is why the 6 after createrapd5 matters: the later test expects 7.
    EXPECT_EQ(catalogue("function", "'createrapd5','zdejmijpozmag','zdejmijzlozonypozmag','rozchmag',"
                                    "'generujbarnrzam','barpozzam_insert','barzam_ustawiamedycje'"),
              "created5.createrapd5/6 | public.barpozzam_insert/5 | public.barzam_ustawiamedycje/3 | "
              "public.generujbarnrzam/0 | public.rozchmag/1 | public.zdejmijpozmag/4 | public.zdejmijzlozonypozmag/8");
    // A numeric without precision prints bare, one with it as numeric(14,4). The column
    // wartoscvat, which the starting table has, must no longer be there, and iloscsprz now follows
    // cenazak.
    EXPECT_EQ(columns("pozdokprzychs"),
              "pozdokprzychsid integer | nagldokprzychsid integer | ilosc numeric | cenazak numeric | "
              "iloscsprz numeric(14,4) | jmsid integer | pdpsid integer | pdrid integer");
    // The two name columns grow from 40 to 120 and from 20 to 60 characters, while cecha1 and
    // dokuchni are new numbers with default 0. The null stands for a missing length or a missing
    // default.
    EXPECT_EQ(rows("select column_name, character_maximum_length, column_default from information_schema.columns "
                   "where table_name = 'poztow' and column_name in ('nazwa','nazwaskr','cecha1','dokuchni') "
                   "order by 1"),
              "cecha1 null 0 | dokuchni null 0 | nazwa 120 null | nazwaskr 60 null");
    // In each of these five tables ilosc starts as an integer and must end as numeric(14,4), so
    // that fractions of a unit can be stored. The trace puts the table's name into a failure
    // message.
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
    // A key of 0 asks for a generated one. With 5 already stored by hand, the second row gets 6,
    // not a number that could run into the existing key.
    EXPECT_EQ(rows("select pozmagsid from pozmags order by 1"), "5 | 6");
    EXPECT_EQ(rows("select id, zamid, lp from barpozzam order by id"), "1 1 1 | 2 1 2 | 3 2 1 | 4 1 7");
    // The first way of adding kitchen goods makes a line per unit even of a broken quantity.
    script("insert into poztow (id, nazwa, cenasprzedazy, nawage, dokuchni) values (50, 'Zapiekanka', 1250, 0, 1)");
    // The bar lines inserted above used ids 1 to 4. A quantity of 2.5 adds ids 5, 6 and 7, and the
    // call returns the last of them.
    EXPECT_EQ(rows("select barpozzam_insert(2, 50, 0, 0, 2.5)"), "7");
    // Three lines adding up to 3.0000 show that 2.5 was rounded up to whole units.
    EXPECT_EQ(rows("select count(*), sum(ilosc) from barpozzam where poztowid = 50"), "3 3.0000");
    // The steps between 2.64 and 2.71 are not run here. The version is set by hand to the one just
    // below the step under test.
    exec(QStringLiteral("update tablesver set minversion = 70"));
    runSteps(71, 71);
    // The same call now adds a single line, so the returned id moves on by one, from 7 to 8, and
    // that line holds the whole 2.5.
    EXPECT_EQ(rows("select barpozzam_insert(2, 50, 0, 0, 2.5)"), "8");
    EXPECT_EQ(rows("select ilosc from barpozzam where id = 8"), "2.5000");
    // The first package body works on the tables of its time: currencies not split by till.
    script(R"SQL(
insert into naglodczyty values (1, '2026-01-01'), (2, '2026-01-02');
insert into walutaprzych values (1, 1, 4.5, 10);
)SQL");
    // The two readings inserted above, 1 and 2, are the first two arguments and bound the report.
    // No till column exists in walutaprzych at this stage, as it is added only with the tables of
    // 2.80.
    EXPECT_EQ(rows("select created5.createrapd5(1, 2, 1, 'R', 1, 1)"), "1");
    // Currency 1 has 10 left in walutaprzych, and the report's currency row must carry that amount
    // over.
    EXPECT_EQ(rows("select walutaid, konilosc from pozd5wal"), "1 10");
}

// Checks four steps in turn, moving the stored version by hand where the test passes over some.
// The step to 2.64 runs first to bring the starting tables to the form that version gives them.
TEST_F(SchemaStepTest, Steps271To276)
{
    runSteps(64, 64);
    exec(QStringLiteral("update tablesver set minversion = 71"));
    runSteps(72, 72);
    // The shop-order step leaves the version as it was.
    EXPECT_EQ(rows("select minversion from tablesver"), "71");
    // Both keys of the shop-order tables need a sequence and a trigger, so the two are looked up
    // separately.
    EXPECT_EQ(catalogue("sequence", "'seq_sklepzam','seq_skleppozzam'"), "seq_skleppozzam | seq_sklepzam");
    EXPECT_EQ(catalogue("trigger", "'trig_sklepzam_bins','trig_skleppozzam_bins'"),
              "trig_skleppozzam_bins | trig_sklepzam_bins");
    // At this point zamid is text and ilosc is numeric(10,2). Both change in the step to 2.74
    // below, so this is the "before" picture.
    EXPECT_EQ(columns("skleppozzam"), "id integer | zamid character varying(30) | poztowid integer | "
                                      "nazwa character varying(60) | ilosc numeric(10,2) | cenasprz integer | "
                                      "kwota integer");
    // The order number is text that cannot be read as an integer. It is stored before the step to
    // 2.74 to see what becomes of such a value when the column changes type.
    script("insert into skleppozzam (id, zamid) values (0, 'A/1')");

    exec(QStringLiteral("update tablesver set minversion = 73"));
    runSteps(74, 74);
    EXPECT_EQ(rows("select minversion from tablesver"), "74");
    // The query filters by precision and scale, so a column that was not converted drops out of
    // the list. Nine columns must be there, among them skleppozzam.ilosc, which was numeric(10,2)
    // until now, and poztow.stanaktglob, which began as an integer.
    EXPECT_EQ(rows("select table_name || '.' || column_name from information_schema.columns where "
                   "numeric_precision = 14 and numeric_scale = 4 and column_name in "
                   "('ilosc','stanaktglob','iloscsprz','iloscpoczatkowa','stanaktmagsp') and table_name in "
                   "('skleppozzam','poztow','pozzam','pozdokprzych','pozmag','pozprzec') order by 1"),
              "pozdokprzych.ilosc | pozdokprzych.iloscsprz | pozmag.ilosc | pozmag.iloscpoczatkowa | "
              "pozprzec.ilosc | poztow.stanaktglob | poztow.stanaktmagsp | pozzam.ilosc | skleppozzam.ilosc");
    // The starting table sprz_pozycje has nothing but an id, so a result here proves both the new
    // column and its default.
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
    // Both tables start with an id alone and must each gain the column. The test below drops one
    // of them to make this step fail.
    EXPECT_EQ(rows("select table_name from information_schema.columns where column_name = 'status' and table_name "
                   "in ('import','imports') order by 1"),
              "import | imports");

    runSteps(76, 76);
    EXPECT_EQ(rows("select minversion from tablesver"), "76");
    // In binary 12 is 1100 and 10 is 1010: the bits they share give 1000, which is 8, and the bits
    // set in either give 1110, which is 14.
    EXPECT_EQ(rows("select vxl_bit_and(12, 10), vxl_bit_or(12, 10)"), "8 14");
    EXPECT_EQ(catalogue("index", "'idx_kont_centidnipkodnazwa','idx_kont_centidnazwanip','idx_auto_centidnrrej'"),
              "idx_auto_centidnrrej | idx_kont_centidnazwanip | idx_kont_centidnipkodnazwa");
    // Covers two tables in one query. The station name in stany grows from 60 to 120 characters,
    // and nagltr gains a number and a text column for the vehicle.
    EXPECT_EQ(rows("select column_name, data_type, character_maximum_length from information_schema.columns where "
                   "(table_name = 'nagltr' and column_name in ('autoid','nrrej')) or (table_name = 'stany' and "
                   "column_name = 'nazwanastacji') order by 1"),
              "autoid integer null | nazwanastacji character varying 120 | nrrej character varying 20");
    // The normalised index serves a search written the same way.
    script("insert into kontrahent values (1, null, '123-45-67 89', '00-950', 'Firma \"Alfa\", s.c.')");
    // The null centralaid counts as 0, and the name loses its spaces, dots, comma and quotes
    // before it is put in capitals: Firma "Alfa", s.c. becomes FIRMAALFASC. The search must repeat
    // the index expression exactly, because PostgreSQL uses an expression index only for a
    // matching expression.
    EXPECT_EQ(rows("select id from kontrahent where coalesce(centralaid, 0) = 0 and "
                   "upper(translate(coalesce(nazwa, ''), ' -.,\"', '')) = 'FIRMAALFASC'"),
              "1");
}

// Calls the step directly, since runSteps would treat the expected failure as a failed test. The
// log must hold the statement that could not run, so that the cause can be found afterwards.
TEST_F(SchemaStepTest, StepFailsWhenATableItChangesIsMissing)
{
    runSteps(64, 64);
    exec(QStringLiteral("drop table imports"));
    exec(QStringLiteral("update tablesver set minversion = 74"));
    TdmUpg_274_275 step;
    EXPECT_FALSE(step.MakeUpgrade(context()));
    EXPECT_TRUE(logText(step.logFileName()).contains(QStringLiteral("alter table imports add column status")));
}


// Takes the database from 2.80 to 2.105 in three stages. The pauses at 2.85 and 2.88 are there to
// put data or obstacles in place just before the steps that have to deal with them.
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
    // Every step in this range has to succeed despite the extra column and the missing index. The
    // log checks below then prove that both statements did fail and were recorded.
    runSteps(89, 105);
    EXPECT_TRUE(logText(QStringLiteral("dm_288_289.log")).contains(QStringLiteral("alter table nagltr add column status")));
    EXPECT_TRUE(logText(QStringLiteral("dm_298_299.log")).contains(QStringLiteral("drop index idx_dispstate_state")));
    EXPECT_EQ(rows("select minversion from tablesver"), "105");

    // The names are joined into one row in alphabetical order. All 25 tables asked for must be
    // there.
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
    // The list holds 20 names and the count must match it, so a name added to the list needs the
    // number raised as well.
    EXPECT_EQ(rows("select count(*) from pg_trigger where tgname in ('trig_tank_qzxbatch_bins',"
                   "'trig_tank_qzxbatchpoz_bins','trig_akcyzastan_bins','trig_vxlbony_bins','trig_myjniacount_bins',"
                   "'trig_pkinoutmod_bins','trig_wyciag_bins','trig_rachkontr_bins','trig_wiadomosci_bins',"
                   "'trig_gestoscpaliw_bins','trig_stanpalkontrahdok_bins','trig_kontroloperacje_bins',"
                   "'trig_odbiorca_bins','trig_transnakarte_bins','trig_odbiorcakomunikat_bins',"
                   "'trig_slownikipowiazania_bins','trig_fakzaknagl_bins','trig_fakzakvat_bins','trig_kasad5_bins',"
                   "'trig_przesmk_bins')"),
              "20");
    // Nine names are asked for and five expected, so this also proves removal. The two dispstate
    // indexes and the dispcommand one were created with the tables of 2.80 and must be gone, and
    // idx_vxlbony_aktywny must not exist either.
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
    // Lists the columns of the primary key in table order, not key order. With typpzid in the key,
    // the same pzid can occur in one invoice under different types.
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
    // Both tills were inserted with the tables of 2.80, before aktywny existed, so the 1 was
    // filled in for rows already stored.
    EXPECT_EQ(rows("select id, aktywny from kasa order by id"), "1 1 | 2 1");
    EXPECT_EQ(rows("select gestosc from zbiornik"), "820");
    // The row was inserted without a type, so this is the column's default.
    EXPECT_EQ(rows("select typpzid from fakzakpz"), "1");
    exec(QStringLiteral("delete from fakzaknagl"));
    // Two counts cannot be negative, so a sum of 0 means that both tables were emptied by deleting
    // the invoice header alone.
    EXPECT_EQ(rows("select (select count(*) from fakzakvat) + (select count(*) from fakzakpz)"), "0");
    // The row given 0 must follow the 10 stored by hand and become 11.
    EXPECT_EQ(rows("select id from wyciag order by id"), "10 | 11");

    // The package works on the tables the steps left.
    script(R"SQL(
insert into naglodczyty values (11, '2026-02-01'), (12, '2026-02-02');
insert into naglrapkas (id, kasaid, datado, gotowka) values (1, 1, '2026-01-31', 50);
)SQL");
    // Only the sign is checked, so the test does not depend on how many report numbers were used
    // before. The currency table now has a till column, which the seven-parameter package has to
    // cope with.
    EXPECT_EQ(rows("select created5.createrapd5(11, 12, 1, 'R', 1, 1, 1) > 0"), "true");
    // Till 1 takes the 50 from its cash report of 31 January. Till 2 has no cash report and still
    // gets a row, with 0.00.
    EXPECT_EQ(rows("select kasaid, kwota from kasad5 order by kasaid"), "1 50.00 | 2 0.00");
}

// Shows the other side of the tolerance tested above: in the step to 2.81 a column that is already
// there is an error. The step must return false, name the column in its log and leave the version
// at 80.
TEST_F(LaterSchemaStepTest, ExistingColumnFailsTheStepBeforeTolerance)
{
    // Adds by hand the column the step is going to add, so that its own statement meets a
    // duplicate.
    exec(QStringLiteral("alter table tank_eftpostr add column kwotapreautoryzacji numeric(10,4)"));
    TdmUpg_280_281 step;
    EXPECT_FALSE(step.MakeUpgrade(context()));
    EXPECT_TRUE(logText(step.logFileName()).contains(QStringLiteral("kwotapreautoryzacji")));
    EXPECT_EQ(rows("select minversion from tablesver"), "80");
}
