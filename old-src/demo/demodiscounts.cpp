/*
 * Marks receipt lines already in the database and switches on the settings of the reports that
 * show them. The two updates choose lines by the remainder of their id, so a repeated run picks
 * the same ones; a line such as id 50 can be in both sets.
 */
#include "demo/demodiscounts.h"

#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "db/sql/sqlquery.h"

#include <stdexcept>

namespace vask::demo {

// The price paid is read but never changed, so running it again computes the same values.
int TillDiscounts(const QSqlDatabase &db)
{
    // Lines of receipts nobody invoiced, so that every document made of them
    // stays as it was; the price paid stays, the price before is higher.
    db::SqlQuery q(db, QStringLiteral(
        "update pozdokrozch p set"
        " rabatproc = case when p.id % 3 = 0 then 0 else 1 end,"
        " rabatwartosc = case when p.id % 3 = 0 then cast(:kwota as integer) else cast(:procent as integer) end,"
        " cenajednprzedrabatem = case when p.id % 3 = 0 then p.cenajed + cast(:kwota as integer)"
        "  else round(p.cenajed * 10000.0 / (10000 - cast(:procent as integer))) end,"
        " rabatreczny = case when p.id % 2 = 0 then 1 else 0 end, cenabazowa = 0"
        " from poztrsprz t, poztow g"
        " where t.id = p.poztransakcid and g.id = p.poztowid and g.typpoztow = 2 and t.typdok = 12"
        " and coalesce(t.dokwtornyid, 0) = 0 and coalesce(p.nagldokrozchid, 0) = 0 and p.cenajed > 0"
        " and p.id % 10 = 0"));
    // An amount of 50 turns a paid 1000 into 1050 before the discount. A percent of 1000 is in
    // hundredths, so 10 %: a paid 900 gives 900 * 10000 / 9000 = 1000.
    q.bind(QStringLiteral(":kwota"), 50).bind(QStringLiteral(":procent"), 1000);
    q.run();
    return q.numRowsAffected();
}

int TillPremiums(const QSqlDatabase &db)
{
    db::SqlQuery q(db, QStringLiteral(
        "update pozdokrozch p set premiowany = 1, uzytkownikid = 0 from poztrsprz t, poztow g"
        " where t.id = p.poztransakcid and g.id = p.poztowid and g.typpoztow = 2 and t.typdok = 12"
        " and p.id % :co = 1"));
    // Takes ids 1, 8, 15 and so on, invoiced lines included.
    q.bind(QStringLiteral(":co"), 7);
    q.run();
    return q.numRowsAffected();
}

void OfferedReports(const QSqlDatabase &db)
{
    TRegAccess global(std::make_shared<FixedSession>(db));
    // The path has to be set before the writes; the first step that fails skips the rest and
    // throws.
    if (!global.SetDefaultPath(QStringLiteral("\\GLOBAL"), false)
        || !global.WriteBool(QStringLiteral("Sprzedaz"), QStringLiteral("Premiowane"), true)
        || !global.WriteBool(QStringLiteral("Raporty"), QStringLiteral("RapMatCeny"), true))
        throw std::runtime_error("Nie zapisano ustawień raportów");
}

} // namespace vask::demo
