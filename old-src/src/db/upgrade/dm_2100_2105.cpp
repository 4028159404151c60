#include "db/upgrade/dm_2100_2105.h"

#include "db/upgrade/d5package.h"
#include "db/upgrade/schemasql.h"

namespace vask::db {

namespace {

QString terminalTables2101(const QStringList &heads)
{
    return StationSchemaStatements(QStringLiteral("550_terminals_vouchers_invoices.sql"), heads);
}

} // namespace

QString TdmUpg_2100_2101::script() const
{
    return terminalTables2101({QStringLiteral("create table slownikipowiazania"),
                      QStringLiteral("create sequence seq_slownikipowiazaniaid"),
                      QStringLiteral("create trigger trig_slownikipowiazania_bins")});
}

QString TdmUpg_2101_2102::script() const
{
    // The covered receipts in their first form: no kind of receipt yet.
    return terminalTables2101({QStringLiteral("create table fakzaknagl"), QStringLiteral("create sequence seq_fakzaknaglid"),
                      QStringLiteral("create trigger trig_fakzaknagl_bins"), QStringLiteral("create table fakzakvat"),
                      QStringLiteral("create sequence seq_fakzakvatid"), QStringLiteral("create trigger trig_fakzakvat_bins"),
                      QStringLiteral("create table fakzakpz")});
}

QString TdmUpg_2102_2103::script() const
{
    return StationSchemaStatements(QStringLiteral("550_terminals_vouchers_invoices.sql"),
                                   {QStringLiteral("alter table fakzakpz"),
                                    QStringLiteral("do $$ begin if (select array_length(conkey, 1) from pg_constraint "
                                                   "where conname = 'pk_fakzakpz')")});
}

QString TdmUpg_2103_2104::script() const
{
    return QStringLiteral(R"SQL(
alter table kontrahent add column info varchar(500);
alter table kontrahent add column email varchar(100);
alter table pozdokrozch add column kodcn varchar(20);
alter table pozdokprzych add column kodcn varchar(20);
)SQL");
}

QString TdmUpg_2104_2105::script() const
{
    // Every till there is stays active.
    return QStringLiteral(R"SQL(
alter table uta_grpoztow add column flotatyp integer default 1 not null;
alter table uta_poztow add column flotatyp integer default 1 not null;
alter table poztow add column dkv_poztowid integer;
alter table poztow add column spot_index varchar(50);
alter table kasa add column aktywny integer default 1;
alter table pozd5wal add column kasaid integer;
)SQL") + StationSchemaStatements(QStringLiteral("510_d5_stock_tables.sql"),
                                 {QStringLiteral("create sequence if not exists seq_kasad5"),
                                  QStringLiteral("create table if not exists kasad5"),
                                  QStringLiteral("create index if not exists idx_kasad5nagid"),
                                  QStringLiteral("do $$ begin if not exists (select 1 from pg_trigger where tgname = 'trig_kasad5_bins')"),
                                  QStringLiteral("create sequence if not exists seq_przesmk"),
                                  QStringLiteral("create table if not exists przesmk"),
                                  QStringLiteral("create index if not exists idx_przesmk"),
                                  QStringLiteral("do $$ begin if not exists (select 1 from pg_trigger where tgname = 'trig_przesmk_bins')")})
        + CreateD5PackageScript(3);
}

} // namespace vask::db
