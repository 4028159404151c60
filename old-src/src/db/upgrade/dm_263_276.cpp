/*
 * Puts together the SQL text of several upgrade steps; the methods here only return text and touch
 * no database. Objects that a new database also has are picked out of the station schema files by
 * the beginnings of their statements, and changes to existing tables are written out by hand. The
 * steps build on each other: the shop tables made by TdmUpg_271_272 are altered by TdmUpg_273_274,
 * and the first form of barpozzam_insert stays until TdmUpg_270_271 replaces it.
 */
#include "db/upgrade/dm_263_276.h"

#include "db/upgrade/d5package.h"
#include "db/upgrade/schemasql.h"

namespace vask::db {

namespace {

// These are plain create and add statements, so the script suits only a database without these
// objects; a second run would stop at the first table. The order matters: cecha comes before
// slownik, which refers to it, and each column before its check. Existing goods get the default 0
// in the new flags and so pass the checks. Deleting a cecha row deletes its slownik rows too. The
// rename keeps the old values of wartoscvat under the name iloscsprz.
const char *const kFeaturesAndBar = R"SQL(
create table cecha (
  cechaid integer,
  aktywny integer,
  nazwa varchar(80),
  typ integer,
  constraint pk_cecha primary key (cechaid),
  constraint chk_cecha_aktywny check (aktywny in (0, 1))
);
create index idx_cechaaktywnytypnazwa on cecha (aktywny, typ, nazwa);
create sequence seq_cecha;
create trigger trig_cecha_bins before insert on cecha
  for each row execute function vask_fill_key_guarded('seq_cecha', 'cechaid');

create table slownik (
  slownikid integer,
  nazwa varchar(120),
  cechaid integer,
  constraint pk_slownik primary key (slownikid),
  constraint fk_slownikcechaid foreign key (cechaid) references cecha (cechaid) on delete cascade
);
create index idx_slownikcechanazwa on slownik (cechaid, nazwa);
create sequence seq_slownik;
create trigger trig_slownik_bins before insert on slownik
  for each row execute function vask_fill_key_guarded('seq_slownik', 'slownikid');

alter table poztow add column cecha1 integer default 0;
alter table poztow add column cecha2 integer default 0;
alter table poztow add column nawage integer default 0;
alter table poztow add column dokuchni integer default 0;
alter table poztow add constraint chk_poztowdokuchni check (dokuchni in (0, 1));
alter table poztow add constraint chk_poztownawage check (nawage in (0, 1));
alter table nagltr add column barkonsumpcja integer default 0;

alter table pozdokprzychs rename column wartoscvat to iloscsprz;
alter table pozdokprzychs add column jmsid integer;
alter table pozdokprzychs add column pdpsid integer;
alter table pozdokprzychs add column pdrid integer;
create index idx_pdps_pdpsid on pozdokprzychs (pdpsid);
create index idx_pdps_pdrid on pozdokprzychs (pdrid);

alter table poztow alter column nazwa type varchar(120);
alter table poztow alter column nazwaskr type varchar(60);

create sequence seq_nagldokprzychs;
create trigger trig_nagldokprzychs_bins before insert on nagldokprzychs
  for each row execute function vask_fill_key_guarded('seq_nagldokprzychs', 'nagldokprzychsid');
create sequence seq_pozdokprzychs;
create trigger trig_pozdokprzychsid_bins before insert on pozdokprzychs
  for each row execute function vask_fill_key_guarded('seq_pozdokprzychs', 'pozdokprzychsid');
create sequence seq_pozmags;
create trigger trig_pozmagsid_bins before insert on pozmags
  for each row execute function vask_fill_key_guarded('seq_pozmags', 'pozmagsid');
create sequence seq_pozmagsref;
create trigger trig_pozmagsref_bins before insert on pozmagsref
  for each row execute function vask_fill_key_guarded('seq_pozmagsref', 'pozmagsrefid');
)SQL";

// numeric(14,4) leaves ten digits before the point; stored values are rounded to four places,
// 12.34567 becoming 12.3457, and a larger number makes the statement fail. The version row comes
// last, so that 2.64 is recorded only after everything before it has run. The delete keeps
// tablesver at a single row.
const char *const kQuantities64 = R"SQL(
alter table pozdokrozch alter column ilosc type numeric(14,4);
alter table poztrpozmag alter column ilosc type numeric(14,4);
alter table pozmag alter column ilosc type numeric(14,4);
alter table poztrsprz alter column ilosc type numeric(14,4);
alter table pozdokprzych alter column ilosc type numeric(14,4);
delete from tablesver;
insert into tablesver (majversion, minversion) values (2, 64);
)SQL";

// The bar tables in the form of a new database.
QString barTables()
{
    // Each trigger needs its table and its function to exist when it is created, so
    // barpozzam_bins() has to be picked along with the trigger on barpozzam.
    return StationSchemaStatements(QStringLiteral("540_features_bar_shop.sql"),
                                   {QStringLiteral("create table barzam"), QStringLiteral("create sequence seq_barzam"),
                                    QStringLiteral("create trigger trig_barzam_bins"),
                                    QStringLiteral("create table barpozzam"),
                                    QStringLiteral("create sequence seq_barpozzam"),
                                    QStringLiteral("create or replace function barpozzam_bins()"),
                                    QStringLiteral("create trigger trig_barpozzam_bins")});
}


// The first form of adding goods to a bar order: goods sold by weight or going
// to the kitchen get one line per unit over the whole quantity range.
const char *const kBarPozZamInsertFirst = R"SQL(
create or replace function barpozzam_insert(pzamid numeric, ppoztowid numeric, pcechaopis1 numeric,
                                            pcechaopis2 numeric, pilosc double precision) returns numeric
language plpgsql as $$
declare
  t record;
  wkuchni integer;
  naraz numeric;
  ostatni numeric;
  vilosc numeric := pilosc::numeric;
begin
  select * into t from poztow where id = ppoztowid;
  if not found then
    return -1;
  end if;
  wkuchni := case when t.dokuchni = 1 then 1 else 0 end;
  naraz := case when coalesce(t.nawage, 0) = 0 and t.dokuchni = 1 then 1 else 0 end;
  if t.nawage = 1 or t.dokuchni = 1 then
    for i in 1 .. vilosc loop
      insert into barpozzam (id, lp, aktywna, zamid, poztowid, nazwa, cechaopis1, cechaopis2, ilosc, cena, wkuchni, nawage)
      values (0, 0, 1, pzamid, ppoztowid, left(t.nazwa, 60), pcechaopis1, pcechaopis2, naraz, t.cenasprzedazy / 100.0,
              wkuchni, t.nawage)
      returning id into ostatni;
    end loop;
  else
    select id into ostatni from barpozzam where zamid = pzamid and poztowid = ppoztowid and aktywna = 1
     order by id limit 1;
    if found then
      update barpozzam set ilosc = barpozzam.ilosc + vilosc where id = ostatni;
    else
      insert into barpozzam (id, lp, aktywna, zamid, poztowid, nazwa, cechaopis1, cechaopis2, ilosc, cena, wkuchni, nawage)
      values (0, 0, 1, pzamid, ppoztowid, left(t.nazwa, 60), pcechaopis1, pcechaopis2, vilosc, t.cenasprzedazy / 100.0,
              wkuchni, t.nawage)
      returning id into ostatni;
    end if;
  end if;
  perform barzam_obliczkwote(pzamid);
  return ostatni;
end $$;
)SQL";

// The bar functions of a new database, but for the one that adds goods.
QString barFunctions()
{
    // The whole file is taken and one statement exchanged, so a function added to the file later
    // also reaches this step.
    const QString all = StationSchemaText(QStringLiteral("560_bar_functions.sql"));
    QString out;
    for (const QString &statement : SplitSqlScript(all)) {
        // The opening bracket and the word before the name keep longer names and mere calls from
        // matching. The first form takes the place of the file's statement and is added only on a
        // match; if the file named the function otherwise, this form would be missing. With it, 3
        // pieces of kitchen goods not sold by weight become three lines of 1, goods sold by weight
        // three lines of 0, and other goods raise the quantity of their active line.
        if (statement.contains(QStringLiteral("function barpozzam_insert(")))
            out += QString::fromUtf8(kBarPozZamInsertFirst);
        else
            out += statement + QStringLiteral(";\n");
    }
    return out;
}

} // namespace

// The pieces are joined with nothing between them, so each must end its last statement with a
// semicolon. vask_fill_key_guarded comes at the very start because the triggers in kFeaturesAndBar
// name it, and PostgreSQL refuses a trigger whose function does not exist. The bar tables come
// before the functions that work on them, and kQuantities64 closes the script with the version
// row.
QString TdmUpg_263_264::script() const
{
    // The package tests bits of document states, so the bit functions come
    // with it here, ahead of the version that makes them part of the schema.
    return StationSchemaStatements(QStringLiteral("500_bit_key_functions.sql"),
                                   {QStringLiteral("create or replace function vask_fill_key_guarded()"),
                                    QStringLiteral("create or replace function vxl_bit_and("),
                                    QStringLiteral("create or replace function vxl_bit_or(")})
        + CreateD5PackageScript(1) + QString::fromUtf8(kFeaturesAndBar) + barTables() + barFunctions()
        + StationSchemaStatements(QStringLiteral("530_stock_code.sql"),
                                  {QStringLiteral("create or replace function zdejmijpozmag("),
                                   QStringLiteral("create or replace function zdejmijzlozonypozmag("),
                                   QStringLiteral("create or replace function rozchmag(")})
        + QString::fromUtf8(kQuantities64);
}

// Puts the schema file's barpozzam_insert in place of kBarPozZamInsertFirst. PostgreSQL replaces a
// function only when the argument types are the same; with other types both forms would exist side
// by side, and a changed return type would be an error. The two texts must therefore agree in
// their signature.
QString TdmUpg_270_271::script() const
{
    return StationSchemaStatements(QStringLiteral("560_bar_functions.sql"),
                                   {QStringLiteral("create or replace function barpozzam_insert(")});
}

QString TdmUpg_271_272::script() const
{
    // The beginnings must be long enough to tell sklepzam from skleppozzam, and each trigger must
    // be picked together with its table.
    return StationSchemaStatements(QStringLiteral("540_features_bar_shop.sql"),
                                   {QStringLiteral("create table sklepzam"),
                                    QStringLiteral("create table skleppozzam"),
                                    QStringLiteral("create sequence seq_skleppozzam"),
                                    QStringLiteral("create sequence seq_sklepzam"),
                                    QStringLiteral("create trigger trig_sklepzam_bins"),
                                    QStringLiteral("create trigger trig_skleppozzam_bins")});
}

// Needs skleppozzam from TdmUpg_271_272. The column types change before zapiszstany is created.
QString TdmUpg_273_274::script() const
{
    // PostgreSQL will not change the type of a column that a view uses, so a view over one of
    // these columns would have to be dropped first. At the end zamid is dropped and added again,
    // not converted: existing rows are left with null in it, and indexes or constraints of the
    // table on that column go with the old one.
    return QStringLiteral(R"SQL(
alter table skleppozzam alter column ilosc type numeric(14,4);
alter table poztow alter column stanaktglob type numeric(14,4);
alter table pozzam alter column ilosc type numeric(14,4);
alter table pozdokprzych alter column iloscsprz type numeric(14,4);
alter table pozmag alter column iloscpoczatkowa type numeric(14,4);
alter table poztow alter column stanaktmagsp type numeric(14,4);
alter table pozprzec alter column ilosc type numeric(14,4);
alter table sprz_pozycje add column decnum integer default 0;
)SQL") + StationSchemaStatements(QStringLiteral("530_stock_code.sql"),
                                 {QStringLiteral("create or replace function zapiszstany(")})
        + QStringLiteral(R"SQL(
alter table skleppozzam drop column zamid;
alter table skleppozzam add column zamid integer;
)SQL");
}

QString TdmUpg_274_275::script() const
{
    // Both tables get the same column. It has no default, so existing rows hold null, which
    // readers of status must expect.
    return QStringLiteral("alter table import add column status integer;\n"
                          "alter table imports add column status integer;\n");
}

// The script for 2.64 already creates the two bit functions; create or replace lets them be
// repeated here without harm.
QString TdmUpg_275_276::script() const
{
    // The indexes are passed over when they exist, but the added columns are not, so the script as
    // a whole can run only once. Existing nagltr rows get null in autoid and nrrej. A station name
    // longer than 120 characters would make the last statement fail, as PostgreSQL does not
    // shorten it.
    return StationSchemaStatements(QStringLiteral("500_bit_key_functions.sql"),
                                   {QStringLiteral("create or replace function vxl_bit_and("),
                                    QStringLiteral("create or replace function vxl_bit_or(")})
        + StationSchemaStatements(QStringLiteral("540_features_bar_shop.sql"),
                                  {QStringLiteral("create index if not exists idx_kont_centidnipkodnazwa"),
                                   QStringLiteral("create index if not exists idx_kont_centidnazwanip"),
                                   QStringLiteral("create index if not exists idx_auto_centidnrrej")})
        + QStringLiteral(R"SQL(
alter table nagltr add column autoid integer;
alter table nagltr add column nrrej varchar(20);
alter table stany alter column nazwanastacji type varchar(120);
)SQL");
}

} // namespace vask::db
