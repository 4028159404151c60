/*
 * Reads and changes a voucher's status, one statement per call; a failed read comes back as Brak,
 * while a failed update raises.
 */
#include "seams/loyalty/vxlbony.h"

#include "core/log/debugut.h"
#include "db/sql/sqlquery.h"

namespace vask::loyalty {

qint32 TdmVxlBonyDB::GetStatusBonu(qint32 BonID)
{
    // A null status reads as 0, Zablokowany, and not as a missing voucher.
    db::SqlQuery q(m_db, QStringLiteral("select coalesce(status, 0) from vxlbony where bonyid = :id"));
    q.bind(QStringLiteral(":id"), BonID);
    if (!q.exec() || !q.next())
        return StatusBonu::Brak;
    return qint32(q.integer(0));
}

bool TdmVxlBonyDB::ZmienStatusBonu(qint32 BonID, qint32 Status)
{
    WriteLogMode(QStringLiteral("AkceptatorBony_.log"),
                 QStringLiteral("ZmienStatusBonu status BonID %1: %2").arg(BonID).arg(Status), 0, 3);
    db::SqlQuery q(m_db, QStringLiteral("update vxlbony set status = :status where bonyid = :id"));
    q.bind(QStringLiteral(":status"), Status);
    q.bind(QStringLiteral(":id"), BonID);
    q.run();
    // No row touched means no voucher has this ID.
    return q.numRowsAffected() > 0;
}

} // namespace vask::loyalty
