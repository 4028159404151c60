/*
 * Replaces the pair's row by a delete followed by an insert, each step that fails ending in one
 * log line and a false answer.
 */
#include "db/session/synch.h"

#include "core/log/debugut.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"

namespace vask {

TSynch::TSynch(QSqlDatabase session) : m_session(std::move(session)) {}

bool TSynch::DodajSynchRec(int StacjaID, int DLLID, int Status, const QString &Info, const QDateTime &DataWyk)
{
    auto fail = [&](const QString &message) {
        // The message is filled in last, so a "%1" inside the database's text is not taken for a
        // placeholder.
        AppendLogLine(QStringLiteral("TSynch.DodajSynchRec StacjaID=%1 DLLID=%2: %3").arg(StacjaID).arg(DLLID).arg(message),
                      QStringLiteral("Synch.log"));
        return false;
    };
    if (!m_session.isOpen())
        return fail(QStringLiteral("brak połączenia z bazą"));
    // Each return before the commit leaves the transaction uncommitted, so an insert that fails
    // after the delete does not cost the old row.
    db::Transaction tr(m_session);
    if (!tr.isActive())
        return fail(tr.error().message);
    // On a pair's first run this deletes no row and still succeeds, so no look-up is needed first.
    db::SqlQuery del(m_session, QStringLiteral("delete from synch where stacjaid = :stacjaid and dllid = :dllid"));
    del.bind(QStringLiteral(":stacjaid"), StacjaID).bind(QStringLiteral(":dllid"), DLLID);
    if (!del.exec())
        return fail(del.error().message);
    db::SqlQuery ins(m_session, QStringLiteral("insert into synch (stacjaid, dllid, datawyk, info, status) "
                                               "values (:stacjaid, :dllid, :datawyk, :info, :status)"));
    ins.bind(QStringLiteral(":stacjaid"), StacjaID)
        .bind(QStringLiteral(":dllid"), DLLID)
        .bind(QStringLiteral(":datawyk"), QVariant(DataWyk))
        .bind(QStringLiteral(":info"), Info)
        .bind(QStringLiteral(":status"), Status);
    if (!ins.exec())
        return fail(ins.error().message);
    // The server can still refuse at commit, so true is answered only after it.
    if (!tr.commit())
        return fail(tr.error().message);
    return true;
}

} // namespace vask
