/*
 * Stores a tank's litre table and converts between height and volume with it. Both conversions go
 * through litreTable with the two columns swapped, so they share its rounding and its edge cases.
 * ReplaceTabLitr swaps the whole table within one transaction and reports failure through its
 * result and error text, while the other functions let database exceptions pass to the caller.
 */
#include "devices/forecourt/tanks/tablitrfiles.h"

#include "core/util/rounding.h"
#include "db/records/odamagzbior.h"
#include "db/records/recordtables.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"

#include <stdexcept>

namespace vask::forecourt {

namespace {

// The litre table interpolated on column 'by' for the value of column 'of'.
// Both names come from the two fixed calls below.
qint64 litreTable(const QSqlDatabase &db, qint32 tankID, qint64 x, const QString &by, const QString &of)
{
    // Finds the nearest point at or above x. If there is none, because x lies above the table or
    // the table is empty, the result is 0. Among points with an equal value the lowest id wins.
    db::SqlQuery up(db, QStringLiteral("select %1, %2 from tablitr where idzb = :zb and %1 >= :x order by %1, id limit 1")
                            .arg(by, of));
    up.bind(QStringLiteral(":zb"), tankID).bind(QStringLiteral(":x"), x);
    if (!db::execTolerated(db, up))
        throw db::DbException(up.error());
    if (!up.next())
        return 0;
    const qint64 ux = up.integer(0), uy = up.integer(1);
    if (ux == x)
        return uy;
    db::SqlQuery low(db, QStringLiteral("select %1, %2 from tablitr where idzb = :zb and %1 < :x order by %1 desc, id desc limit 1")
                             .arg(by, of));
    low.bind(QStringLiteral(":zb"), tankID).bind(QStringLiteral(":x"), x);
    if (!db::execTolerated(db, low))
        throw db::DbException(low.error());
    // Without a lower point the line starts at the origin: with a first point of 100 to 500, x =
    // 40 gives 200.
    qint64 lx = 0, ly = 0;
    if (low.next()) {
        lx = low.integer(0);
        ly = low.integer(1);
    }
    // Prevents a division by zero: a negative x with a first point at 0 finds no lower row, so
    // both ends are 0.
    if (ux == lx)
        return uy;
    // The product is formed in 128 bits so that large values can't overflow it. Between 100 to 500
    // and 200 to 1100, x = 150 gives 500 + 600 * 50 / 100 = 800.
    return ly + ZaokrIntRatio(__int128(uy - ly) * (x - lx), ux - lx);
}

} // namespace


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
        // The old rows go first, inside the transaction that commits only after the last insert.
        // An empty list of points therefore leaves the tank with no table and still returns true.
        db::SqlQuery del(db, QStringLiteral("delete from tablitr where idzb = :idzb"));
        del.bind(QStringLiteral(":idzb"), zbId);
        del.run();
        db::TOraTable table(db, QStringLiteral("tablitr"));
        db::TTabLitrDAccess access;
        if (!access.Init(&table))
            throw std::runtime_error("brak dostępu do tabeli TABLITR");
        for (const TLitrPoint &p : points) {
            db::TRecTabLitr r;
            r.IDZb = zbId;
            r.Wysokosc = p.Wysokosc;
            r.Objetosc = p.Objetosc;
            // Insert reports by status, so a failure is turned into an exception to skip the
            // commit and reach the one handler below.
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

qint64 ObjetoscZWysokosci(const QSqlDatabase &db, qint32 tankID, qint64 wysokosc)
{
    return litreTable(db, tankID, wysokosc, QStringLiteral("wysokosc"), QStringLiteral("objetosc"));
}

qint64 WysokoscZObjetosci(const QSqlDatabase &db, qint32 tankID, qint64 objetosc)
{
    return litreTable(db, tankID, objetosc, QStringLiteral("objetosc"), QStringLiteral("wysokosc"));
}

} // namespace vask::forecourt
