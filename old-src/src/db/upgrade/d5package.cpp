#include "db/upgrade/d5package.h"

#include "core/util/strconv.h"
#include "db/upgrade/schemasql.h"

namespace vask::db {

namespace {

const QString kPackageFile = QStringLiteral("520_created5.sql");
const QString kCashDeskFile = QStringLiteral("752_cash_desk.sql");

// The rules of which documents count as cash, in the form they had in the
// given body. The newest form is the one in the package file.
const char *const kEveryCashDocumentCounts = R"SQL(
create or replace function created5.kasowydokkasa(n nagldokkasa)
returns boolean language sql immutable as $$
  select true
$$;
)SQL";

// Before delivery notes paid in cash were told apart: documents of these kinds
// counted when made from nothing or from a delivery note, receipts also when
// made from kind 1; a till's turnover left out documents made from receipts.
const char *const kPaymentRulesBeforeCashDeliveryNotes = R"SQL(
create or replace function created5.gotowkadokumentu(f fpl)
returns boolean language sql immutable as $$
  select f.typdok in (12, 31, 17, 1, 10, 38, 39)
     and (coalesce(f.dotyczytypdok, 0) in (0, 3) or (f.typdok = 12 and f.dotyczytypdok = 1))
$$;
create or replace function created5.obrotdokumentu(d nagldokrozch)
returns boolean language sql immutable as $$
  select coalesce(d.dotyczytypdok, 0) <> 12
$$;
)SQL";

QString cashRules(int body)
{
    QString out = body >= 4 ? StationSchemaStatements(kPackageFile, {S("create or replace function created5.kasowydokkasa(")})
                            : S(kEveryCashDocumentCounts);
    out += body >= 5 ? StationSchemaStatements(kPackageFile, {S("create or replace function created5.gotowkadokumentu("),
                                                              S("create or replace function created5.obrotdokumentu(")})
                     : S(kPaymentRulesBeforeCashDeliveryNotes);
    return out;
}

// The parts every body shares, after the rules of its own time (the functions
// that use the rules are checked against them when created).
QString commonParts(int body)
{
    return StationSchemaStatements(kPackageFile, {S("create schema if not exists created5"),
                                                  S("create or replace function created5.poprzedni(")})
        + cashRules(body)
        + StationSchemaStatements(kPackageFile, {S("create or replace function created5.gotowkaokresu("),
                                                 S("create or replace function created5.fillnagld5("),
                                                 S("create or replace function created5.ruchpaliwa("),
                                                 S("create or replace function created5.fillpozpald5(")});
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

// The six-parameter entry point of the first two bodies; the marker line
// stands where the second body adds the fuel held for contractors.
const char *const kSixParameterEntry = R"SQL(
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
  -- fuel held for contractors
  return nid;
end $$;
)SQL";

QString sixParameterEntry(bool contractorsFuel)
{
    return S(kSixParameterEntry)
        .replace(S("  -- fuel held for contractors\n"),
                 contractorsFuel ? S("  perform created5.fillstanpalkontrahd5(nid, ddatado);\n") : QString());
}

} // namespace

QString CreateD5PackageScript(int body)
{
    switch (body) {
    case 1:
        return commonParts(body) + S(kFillPozWalWithoutTills) + sixParameterEntry(false);
    case 2:
        return commonParts(body) + S(kFillPozWalWithoutTills)
            + StationSchemaStatements(kPackageFile, {S("create or replace function created5.fillstanpalkontrahd5(")})
            + sixParameterEntry(true);
    case 3:
    case 4:
    case 5:
        // The six-parameter entry point gives way to the seven-parameter one.
        return S("drop function if exists created5.createrapd5(numeric, numeric, numeric, varchar, numeric, numeric);\n")
            + commonParts(body)
            + StationSchemaStatements(kPackageFile, {S("create or replace function created5.fillpozwald5("),
                                                     S("create or replace function created5.fillstanpalkontrahd5("),
                                                     S("create or replace function created5.obrotkasy(")})
            // Its later form, which reads the cash reports under either name of their key.
            + StationSchemaStatements(kCashDeskFile, {S("create or replace function created5.fillkasad5(")})
            + StationSchemaStatements(kPackageFile, {S("create or replace function created5.createrapd5(")});
    default:
        return {};
    }
}

} // namespace vask::db
