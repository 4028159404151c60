/*
 * Builds the starting database for the schema step tests and gives them their tools for running
 * steps and describing the result. The script kAt63 creates the tables as the steps from 2.64 on
 * expect to find them, and kAt80 later adds to the same database what the steps from 2.81 on need.
 * Steps run one by one through the built-in registry, each with a fresh context that points to the
 * test's connection and log directory. The two describing methods turn catalogue queries into one
 * sorted or ordered string that a test can compare at once.
 */
#include "schemasteptest.h"

#include "db/sql/sqlquery.h"
#include "db/upgrade/upgradesteps.h"

#include <QSqlRecord>

namespace vask::test {

namespace {

// The tables the steps from 2.63 on change, as they stood at 2.63.
const char *const kAt63 = R"SQL(
create table poztow (id integer primary key, nazwa varchar(40), nazwaskr varchar(20), typpoztow integer, cenasprzedazy integer,
                     stanaktglob integer, stanaktmagsp integer);
create table nagltr (nagltrid integer primary key, nrparagonu varchar(40), kontrahid integer);
create table nagldokprzychs (nagldokprzychsid integer primary key, datawyst timestamp);
create table pozdokprzychs (pozdokprzychsid integer primary key, nagldokprzychsid integer, ilosc numeric,
                            cenazak numeric, wartoscvat numeric(14,4));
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
create table walutaprzych (walutaprzychid integer primary key, walutaid integer, kurs numeric, zostalo numeric);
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

} // namespace

// Leaves the database at 2.63 with no step run, so a test begins with the step to 2.64. A table
// that a new step touches has to be added to the script loaded here or to the one for 2.80.
void SchemaStepTest::SetUp()
{
    // The base set-up goes first, because the lines after it already work on the database.
    UpgradeTest::SetUp();
    makeVersionTable(63);
    // Order counts within the script: the view fpl comes after the four tables it joins, and the
    // trigger on naglrapd5 after its sequence and function. That trigger draws a key when the id
    // is null or 0 and keeps any other.
    script(kAt63);
}

// Splits the text first and runs the statements in order, so later ones can build on earlier ones.
// Scripts may hold function bodies with semicolons between $$ marks, as kAt63 does, and the
// splitter has to keep such a body in one piece.
void SchemaStepTest::script(const char *sql)
{
    for (const QString &s : db::SplitSqlScript(QString::fromUtf8(sql)))
        exec(s);
}

// Makes a new context at each call, so nothing a step might change in it reaches the next one. The
// log directory is the test's own, which is where the tests look for a step's log after the run.
db::UpgradeContext SchemaStepTest::context()
{
    db::UpgradeContext c;
    c.db = db();
    c.logDir = logDir.path();
    return c;
}

// Both ends of the range are included. The method neither reads nor sets the stored version, so a
// test that leaves steps out has to update tablesver itself. An assertion that fails here ends
// this loop but not the calling test, as usual with GoogleTest.
void SchemaStepTest::runSteps(int fromMinor, int toMinor)
{
    const auto &reg = db::UpgradeStepRegistry::builtIn();
    for (int v = fromMinor; v <= toMinor; ++v) {
        // Not every number needs a step. A range without any passes silently, which is why the
        // tests check the version or the catalogue afterwards.
        if (!reg.has(v))
            continue;
        // The object is kept for the whole turn, because its name is needed before the run and its
        // log file name after a failure.
        auto step = reg.create(v);
        // Names the step in any failure reported during this turn of the loop; without it a
        // failure in a long range would not show which step it was.
        SCOPED_TRACE(step->name().toStdString());
        // The log is read only if the step fails, and then its text becomes part of the message.
        ASSERT_TRUE(step->MakeUpgrade(context())) << logText(step->logFileName()).toStdString();
    }
}

// Needs the tables of 2.63 to be there, and can run once per database, because the script creates
// its tables unconditionally.
void SchemaStepTest::addTablesOf80()
{
    // Besides creating tables, the script adds columns to pozdokkasa and walutaprzych, which kAt63
    // made. It also stores two tills, so that later steps which add columns to kasa have existing
    // rows to fill.
    script(kAt80);
    // Moves the minor version straight to 80 without running the steps in between; the major
    // version stays 2.
    exec(QStringLiteral("update tablesver set minversion = 80"));
}

// Column order is kept, so a test also notices a column added in another place. The table name
// must be in lower case, as PostgreSQL stores unquoted names.
std::string SchemaStepTest::columns(const char *table)
{
    // Only numeric gets precision and scale, as in numeric(14,4). The type has to be tested too,
    // because information_schema also reports a precision for integer. A bare numeric falls
    // through to the text length, which is null, and the coalesce turns that into nothing, while a
    // text column gives character varying(30).
    return rows(QStringLiteral("select column_name || ' ' || data_type || case when data_type = 'numeric' and "
                               "numeric_precision is not null then '(' || numeric_precision || ',' || "
                               "numeric_scale || ')' else coalesce('(' || character_maximum_length || ')', '') "
                               "end from information_schema.columns where table_schema = 'public' and "
                               "table_name = '%1' order by ordinal_position")
                    .arg(QString::fromUtf8(table)));
}

// Returns the found names in sorted order and leaves out the others, so one call can prove that
// some objects exist and others do not. Indexes are searched in the public schema alone, the other
// kinds in all schemas.
std::string SchemaStepTest::catalogue(const char *kind, const char *names)
{
    // The list goes into the query as it stands, so the caller supplies the quotes and commas.
    const QString list = QString::fromUtf8(names);
    QString sql;
    // Wrapping the kind in a QByteArray compares its text; two plain char pointers would be
    // compared by address. Any kind that is not one of the four named falls to the last branch and
    // is looked up as a function, where each overload gives its own entry with its number of input
    // arguments.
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
    // Each branch leaves a single %1 for the list, so one substitution serves them all.
    return rows(sql.arg(list));
}

// Reaches 2.80 by way of the real steps, so the tests here work on tables those steps created or
// changed and not on hand-written copies. Tests on this class start with the step to 2.81.
void LaterSchemaStepTest::SetUp()
{
    SchemaStepTest::SetUp();
    // Runs the whole range from the version the base set-up left, so no version needs to be set by
    // hand on the way.
    runSteps(64, 76);
    // Has to come last: it overwrites the 76 the steps left with 80.
    addTablesOf80();
}

} // namespace vask::test
