#include "db/upgrade/d5package.h"

#include "db/upgrade/schemasql.h"

namespace vask::db {

namespace {

const QString kPackageFile = QStringLiteral("520_created5.sql");

QString commonParts()
{
    return StationSchemaStatements(kPackageFile,
                                   {QStringLiteral("create schema if not exists created5"),
                                    QStringLiteral("create or replace function created5.poprzedni("),
                                    QStringLiteral("create or replace function created5.gotowkaokresu("),
                                    QStringLiteral("create or replace function created5.fillnagld5("),
                                    QStringLiteral("create or replace function created5.ruchpaliwa("),
                                    QStringLiteral("create or replace function created5.fillpozpald5(")});
}

// Before the tills had their own cash, the currency stock was not split by till.
const char *const kFillPozWalWithoutTills = R"SQL(
create or replace function created5.fillpozwald5(nid integer)
returns void language plpgsql as $$
begin
  insert into pozd5wal (pozd5walid, nagld5id, walutaid, konilosc, konkurs)
  select 0, nid, walutaid, sum(zostalo), kurs from walutaprzych
   group by walutaid, kurs having sum(zostalo) > 0
   order by walutaid, kurs;
end $$;
)SQL";

const char *const kCreateRapBody1 = R"SQL(
create or replace function created5.createrapd5(nodczytyodid numeric, nodczytydoid numeric, ntyprap numeric,
                                                vnumer varchar, nrownajstan numeric, nzerujnar numeric)
returns integer language plpgsql as $$
declare
  ddataod timestamp := (select data from naglodczyty where id = nodczytyodid);
  ddatado timestamp := (select data from naglodczyty where id = nodczytydoid);
  nid integer;
begin
  if ddataod is null or ddatado is null then
    raise exception 'createrapd5: no reading set % or %', nodczytyodid, nodczytydoid using errcode = 'P0002';
  end if;
  nid := created5.fillnagld5(nodczytyodid, nodczytydoid, ntyprap, vnumer, nzerujnar, ddataod, ddatado);
  perform created5.fillpozpald5(nid, nodczytyodid, nodczytydoid, nrownajstan, ddataod);
  perform created5.fillpozwald5(nid);
  return nid;
end $$;
)SQL";

const char *const kCreateRapBody2 = R"SQL(
create or replace function created5.createrapd5(nodczytyodid numeric, nodczytydoid numeric, ntyprap numeric,
                                                vnumer varchar, nrownajstan numeric, nzerujnar numeric)
returns integer language plpgsql as $$
declare
  ddataod timestamp := (select data from naglodczyty where id = nodczytyodid);
  ddatado timestamp := (select data from naglodczyty where id = nodczytydoid);
  nid integer;
begin
  if ddataod is null or ddatado is null then
    raise exception 'createrapd5: no reading set % or %', nodczytyodid, nodczytydoid using errcode = 'P0002';
  end if;
  nid := created5.fillnagld5(nodczytyodid, nodczytydoid, ntyprap, vnumer, nzerujnar, ddataod, ddatado);
  perform created5.fillpozpald5(nid, nodczytyodid, nodczytydoid, nrownajstan, ddataod);
  perform created5.fillpozwald5(nid);
  perform created5.fillstanpalkontrahd5(nid, ddatado);
  return nid;
end $$;
)SQL";

} // namespace

QString CreateD5PackageScript(int body)
{
    switch (body) {
    case 1:
        return commonParts() + QString::fromUtf8(kFillPozWalWithoutTills) + QString::fromUtf8(kCreateRapBody1);
    case 2:
        return commonParts() + QString::fromUtf8(kFillPozWalWithoutTills)
            + StationSchemaStatements(kPackageFile,
                                      {QStringLiteral("create or replace function created5.fillstanpalkontrahd5(")})
            + QString::fromUtf8(kCreateRapBody2);
    case 3:
        // The six-parameter entry point gives way to the seven-parameter one.
        return QStringLiteral("drop function if exists created5.createrapd5(numeric, numeric, numeric, varchar, "
                              "numeric, numeric);\n")
            + StationSchemaText(kPackageFile);
    default:
        return {};
    }
}

} // namespace vask::db
