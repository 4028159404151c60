/*
 * Reads a tank's height and volume points and replaces them as a whole. The replacement deletes
 * the old rows and inserts the new ones in one transaction, committed after the last insert
 * succeeded; a std::exception on the way becomes false and a message.
 */
#include "devices/forecourt/tanks/tablitrfiles.h"

#include "db/records/odamagzbior.h"
#include "db/records/recordtables.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"

#include <stdexcept>

namespace vask::forecourt {

std::vector<TLitrPoint> ReadTabLitr(QSqlDatabase db, qint32 zbId)
{
    db::SqlQuery q(db, QStringLiteral("select wysokosc, objetosc from tablitr where idzb = :idzb order by wysokosc, id"));
    q.bind(QStringLiteral(":idzb"), zbId);
    q.run();
    std::vector<TLitrPoint> out;
    while (q.next())
        out.push_back({qint32(q.integer(0)), qint32(q.integer(1))});
    return out;
}

bool ReplaceTabLitr(QSqlDatabase db, qint32 zbId, const std::vector<TLitrPoint> &points, QString *error)
{
    try {
        db::Transaction tx = db::Transaction::begin(db);
        db::SqlQuery del(db, QStringLiteral("delete from tablitr where idzb = :idzb"));
        del.bind(QStringLiteral(":idzb"), zbId);
        del.run();
        db::TOraTable table(db, QStringLiteral("tablitr"));
        db::TTabLitrDAccess access;
        if (!access.Init(&table))
            throw std::runtime_error("brak dostępu do tabeli TABLITR");
        // An empty list inserts nothing and still commits, which leaves the tank without points.
        for (const TLitrPoint &p : points) {
            db::TRecTabLitr r;
            r.IDZb = zbId;
            r.Wysokosc = p.Wysokosc;
            r.Objetosc = p.Objetosc;
            // Insert reports a failure by its status; the throw brings it to the common error path
            // and skips the commit.
            if (const qint16 st = access.Insert(&r); st != db::DBStatus::Ok)
                throw std::runtime_error(access.LastWriteError().message.toStdString());
        }
        tx.commitOrThrow();
        return true;
    } catch (const std::exception &e) {
        if (error)
            *error = QStringLiteral("Import: ") + QString::fromUtf8(e.what());
        return false;
    }
}

} // namespace vask::forecourt
