/*
 * Records in refdok which documents and positions an invoice came from, using insert-selects so
 * that the database does the matching and no rows travel to the program. Each linking method runs
 * two statements, one for headers and one for positions, on the session chosen at construction.
 * Both end in kBrakLinku, which needs the derived table to be called l, with columns typ, rec,
 * typdotyczy and recdotyczy, and a where clause before it because it starts with "and".
 * osUpdateNaglTrID stands apart and only updates pozdokrozch.
 */
#include "invoicing/dmrefdok.h"

#include "db/session/mainodac.h"
#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"

namespace vask::invoicing {

namespace {

// The link's four values must not be stored already; a second call adds nothing.
const char *const kBrakLinku =
    " and not exists (select 1 from refdok r where r.id_typ = l.typ and r.id_rec = l.rec "
    "and r.id_typdotyczy = l.typdotyczy and r.id_recdotyczy = l.recdotyczy)";

} // namespace

// The fallback is resolved once, here: a main session opened later is not picked up, and with
// neither present m_db stays an invalid connection.
TdmRefDok::TdmRefDok(const QSqlDatabase &session)
    : m_db(session.isValid() ? session : (db::dmMainODAC ? db::dmMainODAC->GetSession() : QSqlDatabase()))
{
}

void TdmRefDok::TiePar2FV(int DokID)
{
    // A receipt line counts only when some document position points at it. Distinct works on the
    // transaction number, so three lines of transaction 500 give a single link from the invoice to
    // 500.
    db::SqlQuery h(m_db, QStringLiteral(
        "insert into refdok (id_refdok, id_typ, id_rec, id_typdotyczy, id_recdotyczy) "
        "select 0, l.typ, l.rec, l.typdotyczy, l.recdotyczy from ("
        "  select distinct 18 as typ, cast(:dok as integer) as rec, 103 as typdotyczy, p.numer as recdotyczy "
        "    from poztrsprz p "
        "   where p.dokwtornyid = :dok and p.typdok = 12 "
        "     and exists (select 1 from pozdokrozch d where d.poztransakcid = p.id)) l "
        "where true") + QLatin1String(kBrakLinku));
    h.bind(QStringLiteral(":dok"), DokID);
    h.run();

    // Pairs are found by equal values, not by a stored reference, so two invoice positions and two
    // receipt positions with the same goods, unit and prices give 2 x 2 = 4 links. A null unit
    // equals 0 through coalesce, while a null price matches nothing.
    db::SqlQuery p(m_db, QStringLiteral(
        "insert into refdok (id_refdok, id_typ, id_rec, id_typdotyczy, id_recdotyczy) "
        "select 0, l.typ, l.rec, l.typdotyczy, l.recdotyczy from ("
        "  select distinct 9 as typ, f.id as rec, 9 as typdotyczy, r.id as recdotyczy "
        "    from pozdokrozch f "
        "    join pozdokrozch r on r.poztowid = f.poztowid "
        "                      and coalesce(r.jedsprzedid, 0) = coalesce(f.jedsprzedid, 0) "
        "                      and r.cenajed = f.cenajed "
        "                      and r.cenajednprzedrabatem = f.cenajednprzedrabatem "
        "    join poztrsprz t on t.id = r.poztransakcid and t.dokwtornyid = :dok and t.typdok = 12 "
        "   where f.nagldokrozchid = :dok) l "
        "where true") + QLatin1String(kBrakLinku));
    p.bind(QStringLiteral(":dok"), DokID);
    p.run();
}

void TdmRefDok::TieWZ2FVCena(int DokID)
{
    tieWZ2FV(DokID, false);
}

void TdmRefDok::TieWZ2FVRabat(int DokID)
{
    tieWZ2FV(DokID, true);
}

// The flag changes only the comparison of positions. Both statements test that the invoice has
// dotyczytypdok 3, so for another document they insert nothing and raise no error.
void TdmRefDok::tieWZ2FV(int DokID, bool rabat)
{
    db::SqlQuery h(m_db, QStringLiteral(
        "insert into refdok (id_refdok, id_typ, id_rec, id_typdotyczy, id_recdotyczy) "
        "select 0, l.typ, l.rec, l.typdotyczy, l.recdotyczy from ("
        "  select distinct 18 as typ, cast(:dok as integer) as rec, 18 as typdotyczy, w.id as recdotyczy "
        "    from nagldokrozch w "
        "   where w.dotyczydokid = :dok "
        "     and exists (select 1 from nagldokrozch f where f.id = :dok and f.dotyczytypdok = 3)) l "
        "where true") + QLatin1String(kBrakLinku));
    h.bind(QStringLiteral(":dok"), DokID);
    h.run();

    // The values a delivery-note position is compared with: those of its
    // latest correction dated on or before the invoice (every one of that
    // date), else its own.
    const QString dopasowanie = rabat
        ? QStringLiteral("f.cenajed = c.cenajed and f.poztowid = c.poztowid "
                         "and coalesce(f.jedsprzedid, 0) = coalesce(c.jedsprzedid, 0) "
                         "and coalesce(f.rabatproc, 0) = coalesce(c.rabatproc, 0) "
                         "and coalesce(f.rabatwartosc, 0) = coalesce(c.rabatwartosc, 0)")
        : QStringLiteral("f.cenajed = c.cenajed and f.cenajednprzedrabatem = c.cenajednprzedrabatem "
                         "and f.poztowid = c.poztowid "
                         "and coalesce(f.jedsprzedid, 0) = coalesce(c.jedsprzedid, 0)");
    // inv is the invoice, wzp the delivery-note positions, kor their corrections up to the invoice
    // date, and c the values to compare. Say a position cost 5.00, was corrected to 4.80 on the
    // 3rd and to 4.70 on the 9th: an invoice of the 5th is compared with 4.80. The link points at
    // wid, the delivery-note position, even when the values came from a correction. Two
    // corrections of the same latest date both enter c, and distinct merges the links they share.
    db::SqlQuery p(m_db, QStringLiteral(
        "insert into refdok (id_refdok, id_typ, id_rec, id_typdotyczy, id_recdotyczy) "
        "with inv as (select id, data from nagldokrozch where id = :dok and dotyczytypdok = 3), "
        "wzp as (select w.id, w.cenajed, w.cenajednprzedrabatem, w.poztowid, w.jedsprzedid, w.rabatproc, "
        "               w.rabatwartosc "
        "          from pozdokrozch w join nagldokrozch hw on hw.id = w.nagldokrozchid "
        "         where hw.typdok = 3 and hw.dotyczydokid = :dok), "
        "kor as (select k.dotyczypozid as wid, k.cenajed, k.cenajednprzedrabatem, k.poztowid, k.jedsprzedid, "
        "               k.rabatproc, k.rabatwartosc, hk.data, "
        "               max(hk.data) over (partition by k.dotyczypozid) as maxdata "
        "          from pozdokrozch k join nagldokrozch hk on hk.id = k.nagldokrozchid "
        "          join inv on hk.data <= inv.data "
        "         where hk.typdok = 29 and k.dotyczypozid in (select id from wzp)), "
        "c as (select wid, cenajed, cenajednprzedrabatem, poztowid, jedsprzedid, rabatproc, rabatwartosc "
        "        from kor where data = maxdata "
        "      union all "
        "      select w.id, w.cenajed, w.cenajednprzedrabatem, w.poztowid, w.jedsprzedid, w.rabatproc, "
        "             w.rabatwartosc "
        "        from wzp w where not exists (select 1 from kor where kor.wid = w.id)) "
        "select 0, l.typ, l.rec, l.typdotyczy, l.recdotyczy from ("
        "  select distinct 9 as typ, f.id as rec, 9 as typdotyczy, c.wid as recdotyczy "
        "    from pozdokrozch f join c on %1 "
        "   where f.nagldokrozchid = :dok and exists (select 1 from inv)) l "
        "where true").arg(dopasowanie) + QLatin1String(kBrakLinku));
    p.bind(QStringLiteral(":dok"), DokID);
    p.run();
}

// Overwrites whatever nagltrID the positions held. A document without positions updates no rows
// and passes silently.
void TdmRefDok::osUpdateNaglTrID(int naglID, int nagltrID)
{
    db::SqlQuery u(m_db, QStringLiteral("update pozdokrozch set nagltrID=:nagltrID where nagldokrozchID=:naglID"));
    u.bind(QStringLiteral(":nagltrID"), nagltrID).bind(QStringLiteral(":naglID"), naglID);
    u.run();
}

} // namespace vask::invoicing
