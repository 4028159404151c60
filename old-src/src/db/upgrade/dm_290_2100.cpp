/*
 * Builds the SQL text for the steps from minor version 90 to 100. Most of the scripts alter
 * existing tables by hand-written statements; those that bring new tables append statements picked
 * from the schema files by their opening words. The step to 92 draws on two schema files and on
 * the D5 package script as well, so its parts must stay in order. A head without a match throws
 * while the text is being built, before the caller has any of it.
 */
#include "db/upgrade/dm_290_2100.h"

#include "db/upgrade/d5package.h"
#include "db/upgrade/schemasql.h"

namespace vask::db {

namespace {

QString terminalTables291(const QStringList &heads)
{
    return StationSchemaStatements(QStringLiteral("550_terminals_vouchers_invoices.sql"), heads);
}

} // namespace

QString TdmUpg_290_291::script() const
{
    // Here halanr is text, whereas TdmUpg_288_289 added it as an integer to nagltr and
    // sprz_pozycje. PostgreSQL doesn't compare the two types without a cast, so a join on halanr
    // needs one.
    return QStringLiteral(R"SQL(
alter table poztrsprz add column halanr varchar(16);
alter table poztrsprzcpn add column halanr varchar(16);
alter table nagltr add column wydbonnr varchar(32);
alter table nagltr add column wydbonkwota numeric(12,4);
alter table nagldokkasa alter column standok type integer;
)SQL");
}

QString TdmUpg_291_292::script() const
{
    // Columns come first, then the tables, and the package script last, when everything this step
    // adds is in place. Heads may carry "if not exists", since it is ignored in the comparison but
    // kept in the copied statement. The head for stanpalkontrah is also a prefix of
    // stanpalkontrahd5; a statement matched by two heads still goes in once. Existing tanks get a
    // gestosc of 820.
    return QStringLiteral(R"SQL(
alter table pozdokrozch add column premiowany integer default 0;
alter table pozdokrozch add column uzytkownikid integer default 0;
alter table poztow add column premiowany integer default 0;
alter table poztow add column komunikat varchar(300);
alter table poztow add column bonwartosc numeric(10,5) default 0;
alter table sprz_pozycje add column polecajacy integer default 0;
alter table sprz_pozycje add column premiowany integer default 0;
alter table kontrahent add column magazynpaliwa integer default 0;
alter table zbiornik add column gestosc integer default 820;
)SQL") + StationSchemaStatements(QStringLiteral("510_d5_stock_tables.sql"),
                                 {QStringLiteral("create table if not exists stanpalkontrahd5"),
                                  QStringLiteral("create index if not exists spks5_naglidkid"),
                                  QStringLiteral("create table if not exists stanpalkontrah ")})
        + terminalTables291({QStringLiteral("create table gestoscpaliw"), QStringLiteral("create sequence seq_gestoscpaliw"),
                     QStringLiteral("create trigger trig_gestoscpaliw_bins")})
        + CreateD5PackageScript(2);
}

QString TdmUpg_292_293::script() const
{
    return terminalTables291({QStringLiteral("create table stanpalkontrahdok"), QStringLiteral("create sequence seq_stanpalkontrahdok"),
                      QStringLiteral("create trigger trig_stanpalkontrahdok_bins"), QStringLiteral("create index idx_spkd_")});
}

QString TdmUpg_293_294::script() const
{
    // The type numeric(4) holds whole numbers up to 9999; a stanowisko of 10000 in operlog would
    // stop the step.
    return QStringLiteral(R"SQL(
alter table kontrahent add column ilosckopiiwydrukurw integer default -1;
alter table kontrahent add column ilosckopiiwydrukuwz integer default -1;
alter table operlog alter column stanowisko type numeric(4);
)SQL");
}

QString TdmUpg_294_295::script() const
{
    return QStringLiteral(R"SQL(
alter table uzytkownik alter column identyfikator type varchar(100);
alter table uzytkownik alter column haslo type varchar(100);
)SQL");
}

QString TdmUpg_295_296::script() const
{
    return QStringLiteral("alter table rabaty add column stacjatyp integer default 3;\n");
}

QString TdmUpg_296_297::script() const
{
    // The two literals join into one string, so each statement needs its own semicolon.
    return QStringLiteral("alter table rabaty add column stacjaid integer default 0;\n"
                          "alter table naglprzec add column typdok integer default 0;\n");
}

QString TdmUpg_297_298::script() const
{
    // Existing lines get 0 in the new columns, not their own price, so a cenabazowa of 0 can
    // simply mean an older line.
    return QStringLiteral(R"SQL(
alter table sprz_pozycje add column cenabazowa numeric(13,4) default 0;
alter table sprz_pozycje add column kompletid integer default 0;
alter table pozdokrozch add column cenabazowa numeric(13,4) default 0;
alter table pozdokrozch add column kompletid integer default 0;
alter table pozdokrozch add column rabatreczny integer default 0;
)SQL") + terminalTables291({QStringLiteral("create table kontroloperacje"), QStringLiteral("create sequence seq_kontroloperacje"),
                    QStringLiteral("create trigger trig_kontroloperacje_bins")});
}

QString TdmUpg_298_299::script() const
{
    // The dispenser tables' cache hint has no counterpart here: the server keeps
    // small, busy tables in its buffers by itself.
    return QStringLiteral(R"SQL(
drop index idx_dispstate_on_line;
drop index idx_dispstate_kidtankowanie;
drop index idx_dispstate_state;
drop index ind_dispcommand_dispid;
)SQL") + terminalTables291({QStringLiteral("create table odbiorca"), QStringLiteral("create sequence seq_odbiorca"),
                    QStringLiteral("create trigger trig_odbiorca_bins"), QStringLiteral("create index idx_odb"),
                    QStringLiteral("create table transnakarte"), QStringLiteral("create sequence seq_transnakarte"),
                    QStringLiteral("create trigger trig_transnakarte_bins"), QStringLiteral("create index idx_tnk_"),
                    QStringLiteral("create index idx_ok"), QStringLiteral("create trigger trig_odbiorcakomunikat_bins")});
}

QString TdmUpg_299_2100::script() const
{
    // The column cenadystr is whole in sprz_pozycje but has four decimals in pozdokrozch: 4.1250
    // copied to the former would become 4.
    return QStringLiteral("alter table sprz_pozycje add column cenadystr integer default 0;\n"
                          "alter table pozdokrozch add column cenadystr numeric(10,4) default 0;\n");
}

} // namespace vask::db
