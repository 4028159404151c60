/*
 * Raises the session's notice level and puts a libpq receiver on its connection, which appends to
 * the list that take() empties; the destructor undoes both.
 */
#include "db/sql/notices.h"

#include "db/sql/connection.h"

#include <QSqlQuery>

#include <libpq-fe.h>

namespace vask::db {

NoticeRecorder::NoticeRecorder(QSqlDatabase db) : m_db(std::move(db)), m_conn(pgConnection(m_db))
{
    // Without a PostgreSQL connection the recorder stays idle: take() gives an empty list and the
    // destructor has nothing to restore.
    if (!m_conn)
        return;
    QSqlQuery q(m_db);
    if (q.exec(QStringLiteral("select current_setting('client_min_messages')")) && q.next())
        m_previousLevel = q.value(0).toString();
    q.finish();
    q.exec(QStringLiteral("set client_min_messages = notice"));
    // libpq keeps this bare pointer until the destructor runs, so the object must stay at its
    // address.
    m_previous = PQsetNoticeReceiver(m_conn, &NoticeRecorder::receive, this);
}

NoticeRecorder::~NoticeRecorder()
{
    if (!m_conn)
        return;
    // libpq's own receiver, the one a session has, takes no argument.
    PQsetNoticeReceiver(m_conn, m_previous, nullptr);
    if (!m_previousLevel.isEmpty() && m_db.isOpen()) {
        QSqlQuery q(m_db);
        // SET takes no bound value, set_config does; false makes the level last beyond the current
        // transaction.
        q.prepare(QStringLiteral("select set_config('client_min_messages', ?, false)"));
        q.addBindValue(m_previousLevel);
        q.exec();
    }
}

QList<ServerNotice> NoticeRecorder::take()
{
    QList<ServerNotice> out;
    out.swap(m_notices);
    return out;
}

void NoticeRecorder::receive(void *self, const PGresult *result)
{
    auto *recorder = static_cast<NoticeRecorder *>(self);
    const char *state = PQresultErrorField(result, PG_DIAG_SQLSTATE);
    const char *message = PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY);
    // libpq gives null for a field the notice lacks. The texts are copied, as the result is
    // libpq's own.
    recorder->m_notices.append({QString::fromUtf8(state ? state : ""), QString::fromUtf8(message ? message : "")});
}

} // namespace vask::db
