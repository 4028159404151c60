/*
 * Builds the SQL text that takes the database from minor version 80 to 90, one script per step.
 * Hand-written statements change tables that already exist, while newTables() copies the
 * statements for new objects from the schema file that also serves a new database. Where a script
 * has both parts, the hand-written one comes first. The scripts build on each other: the table
 * vxlbony, made on the way to 83, is altered again on the way to 86 and 89, so a script relies on
 * the state its predecessors left.
 */
#include "db/upgrade/dm_280_290.h"

#include "db/upgrade/schemasql.h"

namespace vask::db {

namespace {

// newTables() looks in this one file, so a head naming a statement of another schema file makes
// the step fail.
const QString kTables = QStringLiteral("550_terminals_vouchers_invoices.sql");

// The statements of the new tables of a step in the form of a new database.
QString newTables(const QStringList &heads)
{
    // A head is a prefix, compared without regard to case, extra blanks, "or replace" or "if not
    // exists": "create index idx_wyciag_" takes every index whose name starts that way. The
    // statements come out in the order of the file, not of the heads. A head that matches nothing
    // throws SchemaLookupError, and since script() then returns no text, the hand-written
    // alterations of that step are not handed over either.
    return StationSchemaStatements(kTables, heads);
}

} // namespace

QString TdmUpg_280_281::script() const
{
    // These statements have no "if not exists", so a second run on the same database would stop at
    // kwotapreautoryzacji, the first column already there. Of the columns given to tank_eftpostr,
    // tank_eftpostrarchstan gets just the three result codes; a query over both tables can't count
    // on the others.
    return QStringLiteral(R"SQL(
alter table vxlpkt2nagrody alter column nazwanagrody type varchar(120);
alter table tank_eftpostr add column kwotapreautoryzacji numeric(10,4) default 0;
alter table tank_eftpostr add column qzx_transresultcode_preauth char(8);
alter table tank_eftpostr add column qzx_transresultcode_completion char(8);
alter table tank_eftpostr add column qzx_transresultcode_reversal char(8);
alter table tank_eftpostr add column qzx_authmsgno char(8);
alter table tank_eftpostr add column qzx_servermessage varchar(128);
alter table tank_eftpostr add column qzx_encryptedpannumber varchar(64);
alter table tank_eftpostr add column qzx_emvcardtranscount_act char(8);
alter table tank_eftpostr add column qzx_emvtrancryptogram_tc varchar(32);
alter table tank_eftpostr add column qzx_emv_appidentifier_aid varchar(64);
alter table tank_eftpostr add column qzx_authcodesource char(8);
alter table tank_eftpostr add column qzx_historiadanych varchar(2048);
alter table tank_eftpostr add column qzx_tickettrnumber varchar(32);
alter table tank_eftpostr add column qzx_seqnumberofprompt varchar(32);
alter table tank_eftpostr add column qzx_stanautoryzacji char(8);
alter table tank_eftpostr add column qzx_pinok char(8);
alter table tank_eftpostrarchstan add column qzx_transresultcode_preauth char(8);
alter table tank_eftpostrarchstan add column qzx_transresultcode_completion char(8);
alter table tank_eftpostrarchstan add column qzx_transresultcode_reversal char(8);
create index idx_tank_trlog_tanktrid on tank_trlog (tanktrid);
create index idx_tank_eftarch_jobtrid on tank_eftpostrarchstan (jobtrid);
create index idx_tank_eftarch_jobtyp on tank_eftpostrarchstan (jobtyp);
create index idx_tank_efst_nrkarty on tank_eftpostr (numerkarty);
create index idx_tank_efst_stid on tank_eftpostr (stanowiskoid);
create index idx_ttr_karta_jobid on tank_tr (karta_jobid);
create index idx_ttr_stid on tank_tr (stanowiskoid);
create index idx_ttr_tank_nrdystr on tank_tr (tank_nrdystr);
create index idx_ttr_formplat on tank_tr (formplat);
)SQL") + newTables({QStringLiteral("create table tank_qzxbatch"), QStringLiteral("create sequence seq_tank_qzxbatch"),
                    QStringLiteral("create trigger trig_tank_qzxbatch")});
}

QString TdmUpg_281_282::script() const
{
    // The default is what lets a "not null" column be added to a table with rows: existing probe
    // records get -1 in each sensor column, and without it PostgreSQL would refuse the change. The
    // column akcyza has neither, so older documents hold null there.
    return QStringLiteral(R"SQL(
alter table sondainventory add column sensorzwykly integer default -1 not null;
alter table sondainventory add column sensoropary integer default -1 not null;
alter table sondainventory add column sensorwyciek integer default -1 not null;
alter table sondainventory add column sensorzbiornik integer default -1 not null;
alter table sondainventory add column sensorfreon integer default -1 not null;
alter table sondainventory add column sensorstudzienka integer default -1 not null;
alter table sondainventory add column sensorweglow integer default -1 not null;
alter table sondainventory add column sensorwoda integer default -1 not null;
alter table nagldokprzych add column akcyza integer;
)SQL") + newTables({QStringLiteral("create table akcyzastan"), QStringLiteral("create index idx_akcyzastan_data"),
                    QStringLiteral("create sequence seq_akcyzastan"),
                    QStringLiteral("create trigger trig_akcyzastan_bins")});
}

// The table vxlbony is spelt out, while its sequence and trigger come from the schema file.
// TdmUpg_285_286 drops columns such as blokada and seriabonu, which a table already in its final
// form would not have. The create statement has to stand before newTables(), because the copied
// trigger and index need the table. When idx_vxlbony_aktywny is to go, no statement is needed:
// PostgreSQL removes it together with the column aktywny.
QString TdmUpg_282_283::script() const
{
    // The vouchers in their first form; the next versions reshape them.
    return QStringLiteral(R"SQL(
alter table tank_tr add column kwotawydanychbonow numeric(10,2);
alter table tank_tr add column kwotauzytychbonow numeric(10,2) default 0;
alter table tank_tr add column formplat2 integer default 0;
create table vxlbony (
  bonyid integer,
  aktywny integer not null default 1,
  blokada integer not null default 0,
  datawydania timestamp not null,
  datawaznydo timestamp not null,
  datauzycia timestamp,
  kodsprzedawcy char(8) not null,
  seriabonu varchar(16) not null,
  kodbonu varchar(128) not null,
  kwota numeric(10,2) not null,
  wydanyprzezapp char(16) not null,
  wydanyprzeztagid integer not null,
  wydanyprzezstanowiskoid integer not null,
  wydanyprzezuserid integer not null,
  uzytywapp char(16),
  uzytywtagid integer not null,
  uzytywstanowiskoid integer,
  uzytyuserid integer,
  uzytydlanumertrans integer not null default 0,
  constraint pk_bonyid primary key (bonyid)
);
create index idx_vxlbony_aktywny on vxlbony (aktywny);
)SQL") + newTables({QStringLiteral("create sequence seq_vxlbony"), QStringLiteral("create trigger trig_vxlbony_bins"),
                    QStringLiteral("create index idx_vxlbony_datawaznydo"), QStringLiteral("create table myjniacount"),
                    QStringLiteral("create sequence seq_myjniacount"),
                    QStringLiteral("create trigger trig_myjniacount_bins"),
                    QStringLiteral("create index idx_myjniacount_programid"),
                    QStringLiteral("create index idx_myjniacount_dataodczytu")});
}

QString TdmUpg_283_284::script() const
{
    // The table arrives in the shape the schema file has now. Once a column is added to pkinoutmod
    // in that file, a later step adding the same column must allow for databases that got it here.
    return newTables({QStringLiteral("create table pkinoutmod"), QStringLiteral("create sequence seq_pkinoutmod"),
                      QStringLiteral("create trigger trig_pkinoutmod_bins")});
}

QString TdmUpg_284_285::script() const
{
    // Existing sales documents get walutaon 0, while the other new columns stay null, so code
    // reading them must test for null. The rate numeric(10,4) keeps four decimals: 4.32156 is
    // stored as 4.3216.
    return QStringLiteral(R"SQL(
alter table pozdokrozch add column walutacenajed integer;
alter table nagldokrozch add column walutaon integer default 0;
alter table nagldokrozch add column walutaid integer;
alter table nagldokrozch add column walutakurs numeric(10,4);
alter table nagldokrozch add column walutadzien timestamp;
alter table nagldokrozch add column walutarazemwartosc integer;
alter table nagldokprzych add column datawplywfak timestamp;
)SQL");
}

// The columns wydanyprzezapp and uzytywapp change from char(16) to integer by being dropped and
// added anew, in that order because the names are the same. Their old contents are not carried
// over; existing vouchers get 0. In the update, "latest" means the highest id: if payments 11 and
// 15 of document 7 are both 100.00 on the day of the cash document, its line of 100.00 gets 15.
// The casts to date ignore the time of day. A qualifying line without such a payment gets null, as
// max() over no rows is null, while lines outside the condition keep 0.
QString TdmUpg_285_286::script() const
{
    // A cash-document line paying a sales document is linked to the latest
    // payment of that document with its amount on the same day.
    return QStringLiteral(R"SQL(
alter table vxlbony drop column blokada;
alter table vxlbony drop column kodsprzedawcy;
alter table vxlbony drop column seriabonu;
alter table vxlbony drop column wydanyprzezapp;
alter table vxlbony drop column uzytywapp;
alter table vxlbony drop column aktywny;
alter table vxlbony add column wydanyprzezapp integer default 0;
alter table vxlbony add column uzytywapp integer default 0;
alter table vxlbony add column status integer default 0;
alter table vxlbony add column numer integer default 0;
alter table vxlbony add column kwota_uzyta numeric(10,2) default 0;
create index idx_vxlbony_uzytywtagid on vxlbony (uzytywtagid);
create index idx_vxlbony_kodbonu on vxlbony (kodbonu);
alter table pozdokkasa add column platnoscid integer default 0;
update pozdokkasa p
   set platnoscid = (select max(pl.id) from platnosci pl join nagldokkasa n on n.id = p.nagldokid
                      where pl.nagldokrozchid = p.dotyczydokid and pl.wartosc = p.kwota
                        and pl.data::date = n.data::date)
 where p.dotyczytypdokid = 1 and p.dotyczydokid > 0;
)SQL");
}

QString TdmUpg_286_287::script() const
{
    // The type changes have no "using" clause, so they depend on a conversion PostgreSQL applies
    // by itself: a numeric prodid passes, a text one would be refused. The euro prices have no
    // default and are null in existing rows.
    return QStringLiteral(R"SQL(
alter table poztow add column cenasprzedazyeuro integer;
alter table pozmag add column cenasprzedazyeuro integer;
alter table sondadelivery alter column prodid type integer;
alter table sondainventory alter column prodid type integer;
)SQL");
}

QString TdmUpg_287_288::script() const
{
    // The order of the heads doesn't matter here, since the file decides which statement runs
    // first. The head "create table wyciag" also brings in any other table whose name begins with
    // wyciag.
    return newTables({QStringLiteral("create table wyciag"), QStringLiteral("create index idx_wycplat_platnoscid"),
                      QStringLiteral("create sequence seq_wyciag"), QStringLiteral("create trigger trig_wyciag_bins"),
                      QStringLiteral("create index idx_wyciag_"), QStringLiteral("create table rachkontr"),
                      QStringLiteral("create sequence seq_rachkontr"), QStringLiteral("create trigger trig_rachkontr_bins"),
                      QStringLiteral("create index idx_rachkontr_")});
}

QString TdmUpg_288_289::script() const
{
    // The column polaczone goes into both tankowania and tankarch with the same type and default,
    // which keeps the two tables alike in this respect.
    return QStringLiteral(R"SQL(
alter table vxlbony add column kwota_uzyta numeric(10,2) default 0;
alter table vxlbony add column kodkresk varchar(32);
alter table tank_tr add column kwota_wplaconapln numeric(10,2) default 0;
alter table tank_tr add column kwota_wplaconabon numeric(10,2) default 0;
alter table tank_tr add column kwota_programowaniadystr numeric(10,2) default 0;
alter table nagltr add column status integer default 0;
alter table nagltr add column halanr integer;
alter table kodkreskowy add column kod_emb varchar(32);
alter table sprz_pozycje add column halanr integer;
alter table sprz_pozycje add column blokedycji integer default 0;
alter table tankowania add column polaczone integer default 0;
alter table tankarch add column polaczone integer default 0;
)SQL") + newTables({QStringLiteral("create table wiadomosci"), QStringLiteral("create sequence seq_wiadomosci"),
                    QStringLiteral("create trigger trig_wiadomosci_bins")});
}

QString TdmUpg_289_290::script() const
{
    // The column kod must be added before idx_slow_cechaidkod, which is built on it. Existing
    // dictionary entries become aktywny 1 and centralaid 0, but their kod stays null.
    return QStringLiteral(R"SQL(
alter table slownik add column kod varchar(20);
alter table slownik add column centralaid integer default 0;
alter table slownik add column aktywny integer default 1;
alter table cecha add column centralaid integer default 0;
create index idx_slow_cechaidkod on slownik (cechaid, kod);
create index idx_cecha_typnazwa on cecha (typ, nazwa);
)SQL") + newTables({QStringLiteral("create table nagldokrozchcecha"),
                    QStringLiteral("create index idx_ndrcecha_ndridcidsnazwa")});
}

} // namespace vask::db
