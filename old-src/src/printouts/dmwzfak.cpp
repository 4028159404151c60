/*
 * Reads delivery notes, their corrections, an invoice header and its remarks from the database,
 * one query per call. A caller takes the notes of an invoice from squGetWZ and then asks
 * squGetWZKor for each note in turn, passing the latest date a correction may have. The sales
 * table names come from the table set chosen in the constructor, while the remarks table is fixed.
 * Results are returned rather than stored, so mdNaglWZ and Biezacy are left for the caller to fill
 * and move.
 */
#include "printouts/dmwzfak.h"

#include "db/sql/sqlquery.h"

#include <QSqlRecord>

namespace vask::printouts {

using db::SqlQuery;

TdmWZFak::TdmWZFak(const QSqlDatabase &session, qint16 wlasciciel)
    : m_db(session), m_tabele(sales::SalesTables(wlasciciel))
{
}

QList<TNaglWZ> TdmWZFak::squGetWZ(qint32 naglID)
{
    // The links carry a table code on both sides, and both must be the header table's, because
    // other kinds of link may hold the same record numbers. Amounts are stored in grosze: 12345
    // comes out as 123.45. The vehicle joins are left joins, so a note without a vehicle is still
    // listed.
    SqlQuery q(m_db, QStringLiteral(
        "select ndr.id, ndr.nrdok, coalesce(ndr.standokumentu, 0), ndr.data, ndr.odbiorcadok, "
        "coalesce(ndr.razemwartosc, 0) / 100.0, coalesce(ndr.razemvat, 0) / 100.0, coalesce(ndr.dotyczydokid, 0), "
        "ndr.numerrej, coalesce(ndr.licznikkm, 0), bom.markanazwa, a.nrinw "
        "from refdok rd join %1 ndr on ndr.id = rd.id_recdotyczy "
        "left join auto a on a.id = ndr.idauto left join bomarka bom on bom.id = a.markaid "
        "where ndr.typdok = 3 and rd.id_rec = :id and rd.id_typ = :t and rd.id_typdotyczy = :t "
        "order by ndr.data, ndr.id").arg(m_tabele.NaglDokRozch));
    q.bind(QStringLiteral(":id"), naglID).bind(QStringLiteral(":t"), m_tabele.NaglDokTableCode);
    q.run();
    QList<TNaglWZ> lista;
    while (q.next()) {
        TNaglWZ w;
        w.NaglID = qint32(q.integer(0));
        w.TypDok = 3;
        w.NrDok = q.text(1);
        w.Stan = qint32(q.integer(2));
        w.Data = q.dateTime(3);
        w.OdbiorcaDok = q.text(4);
        w.WartBrutto = q.currency(5);
        w.WartVAT = q.currency(6);
        w.DotyczyDokID = qint32(q.integer(7));
        w.NumerRej = q.text(8);
        w.Licznik = qint32(q.integer(9));
        w.PojazdMarka = q.text(10);
        w.PojazdNrInw = q.text(11);
        lista << w;
    }
    return lista;
}

QList<TNaglWZ> TdmWZFak::squGetWZKor(qint32 naglWZID, const QDateTime &data)
{
    // A correction holds whole new totals, so its change is taken against the version named by
    // previd: 8000 after 10000 gives -20.00. All corrections point at the original note through
    // dotyczydokid, even when previd names an earlier correction. The join to ndrp is an inner
    // one, so a correction without a previous version is not returned.
    SqlQuery q(m_db, QStringLiteral(
        "select ndrk.id, ndrk.nrdok, ndrwz.nrdok, coalesce(ndrk.standokumentu, 0), ndrk.data, ndrk.odbiorcadok, "
        "(coalesce(ndrk.razemwartosc, 0) - coalesce(ndrp.razemwartosc, 0)) / 100.0, "
        "(coalesce(ndrk.razemvat, 0) - coalesce(ndrp.razemvat, 0)) / 100.0, coalesce(ndrk.dotyczydokid, 0), "
        "ndrk.numerrej, coalesce(ndrk.licznikkm, 0), bom.markanazwa, a.nrinw "
        "from %1 ndrwz join %1 ndrk on ndrk.dotyczydokid = ndrwz.id "
        "join %1 ndrp on ndrp.id = ndrk.previd "
        "left join auto a on a.id = ndrk.idauto left join bomarka bom on bom.id = a.markaid "
        "where ndrwz.id = :wz and ndrk.typdok = 29 and ndrk.data <= :data order by ndrk.data, ndrk.id")
                           .arg(m_tabele.NaglDokRozch));
    q.bind(QStringLiteral(":wz"), naglWZID).bind(QStringLiteral(":data"), data);
    q.run();
    QList<TNaglWZ> lista;
    while (q.next()) {
        TNaglWZ w;
        w.NaglID = qint32(q.integer(0));
        w.TypDok = 29;
        w.NrDok = q.text(1);
        w.DotyczyDokNr = q.text(2);
        w.Stan = qint32(q.integer(3));
        w.Data = q.dateTime(4);
        w.OdbiorcaDok = q.text(5);
        w.WartBrutto = q.currency(6);
        w.WartVAT = q.currency(7);
        w.DotyczyDokID = qint32(q.integer(8));
        w.NumerRej = q.text(9);
        w.Licznik = qint32(q.integer(10));
        w.PojazdMarka = q.text(11);
        w.PojazdNrInw = q.text(12);
        lista << w;
    }
    return lista;
}

QVariantMap TdmWZFak::squGetNaglFV(qint32 naglID)
{
    SqlQuery q(m_db, QStringLiteral("select * from %1 where id = :id").arg(m_tabele.NaglDokRozch));
    q.bind(QStringLiteral(":id"), naglID);
    q.run();
    QVariantMap m;
    if (q.next()) {
        // The keys are lowered here because the case of column names depends on the driver;
        // callers must look them up in lower case.
        const QSqlRecord r = q.record();
        for (int i = 0; i < r.count(); ++i)
            m.insert(r.fieldName(i).toLower(), r.value(i));
    }
    return m;
}

std::optional<TDodInfo> TdmWZFak::quGetDodInfo(qint32 naglRozchID)
{
    SqlQuery q(m_db, QStringLiteral("select uwagi, uwagi1, uwagi2, nrdowodutozsamosci, nrwiniety from dodnagrozch "
                                    "where id = :id"));
    q.bind(QStringLiteral(":id"), naglRozchID);
    q.run();
    // No row is told apart from a row whose texts are all empty.
    if (!q.next())
        return std::nullopt;
    return TDodInfo{q.text(0), q.text(1), q.text(2), q.text(3), q.text(4)};
}

} // namespace vask::printouts
