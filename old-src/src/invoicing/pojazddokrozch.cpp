/*
 * Returns the id of the vehicle with a given registration number, adding it to the auto table when
 * none is found. A vehicle held by another customer is first reassigned to the given one.
 */
#include "invoicing/pojazddokrozch.h"

#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"

namespace vask::invoicing {

qint32 PojazdDokumentu(const QSqlDatabase &db, const QString &nr, qint32 kontrahID, const QString &odbiorcaDok)
{
    // Letter case is ignored, and of several matches the lowest id wins.
    db::SqlQuery a(db, QStringLiteral("select id, coalesce(kontrahid, 0) kontrahid from auto "
                                      "where upper(nrrej) = upper(:nr) order by id limit 1"));
    a.bind(QStringLiteral(":nr"), nr);
    a.run();
    if (a.next()) {
        const qint32 autoID = qint32(a.integer(QStringLiteral("id")));
        // A null owner counts as 0, so an unowned vehicle is assigned too. With 7 stored and 0
        // given, nothing is updated.
        if (qint32(a.integer(QStringLiteral("kontrahid"))) != kontrahID && kontrahID > 0) {
            db::SqlQuery m(db, QStringLiteral(
                "update auto set kontrahid = :kontrahid, odbiorcadok = :odbiorcadok where id = :id"));
            m.bind(QStringLiteral(":kontrahid"), kontrahID).bind(QStringLiteral(":odbiorcadok"), odbiorcaDok);
            m.bind(QStringLiteral(":id"), autoID);
            // A vehicle that cannot be moved stays with its owner.
            db::execTolerated(db, m);
        }
        return autoID;
    }
    db::SqlQuery n(db, QStringLiteral(
        "insert into auto (id, aktywny, kontrahid, dzialid, markaid, nrinw, nrrej, jednakarta, stan, "
        "zbiornik, odbiorcadok) values (0, 1, :kontrahid, 0, 0, null, :nrrej, 0, 0, 0, :odbiorcadok) "
        "returning id"));
    n.bind(QStringLiteral(":kontrahid"), kontrahID).bind(QStringLiteral(":nrrej"), nr);
    n.bind(QStringLiteral(":odbiorcadok"), odbiorcaDok);
    // 0 tells the caller that no vehicle was found or added.
    if (db::execTolerated(db, n) && n.next())
        return qint32(n.integer(QStringLiteral("id")));
    return 0;
}

} // namespace vask::invoicing
