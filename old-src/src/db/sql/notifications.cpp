/*
 * Subscribes a connection to channels and picks up their notifications straight from libpq, with
 * poll on the socket for waiting.
 */
#include "db/sql/notifications.h"

#include "db/sql/connection.h"
#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"

#include <QRegularExpression>

#include <libpq-fe.h>
#include <poll.h>

namespace vask::db {

namespace {

// A channel is an identifier: the statement cannot bind it.
QString checkedChannel(const QString &channel)
{
    static const QRegularExpression ident(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!ident.match(channel).hasMatch())
        throw DbException(DbError{QStringLiteral("42602"), QStringLiteral("Niepoprawna nazwa kanału: %1").arg(channel)});
    // The server folds an unquoted identifier to lower case, so "Zmiany" is listened to as
    // "zmiany", the name takeNotifications then reports.
    return channel.toLower();
}

} // namespace

void listen(const QSqlDatabase &db, const QString &channel)
{
    SqlQuery(db).run(QStringLiteral("listen ") + checkedChannel(channel));
}

void unlisten(const QSqlDatabase &db, const QString &channel)
{
    SqlQuery(db).run(QStringLiteral("unlisten ") + checkedChannel(channel));
}

QStringList takeNotifications(const QSqlDatabase &db)
{
    QStringList channels;
    pg_conn *conn = pgConnection(db);
    if (!conn)
        return channels;
    // PQnotifies only looks at input already read, so what waits on the socket is read first; this
    // does not block.
    PQconsumeInput(conn);
    while (PGnotify *n = PQnotifies(conn)) {
        channels << QString::fromUtf8(n->relname);
        // The caller owns what PQnotifies returns; the name is copied before the release.
        PQfreemem(n);
    }
    return channels;
}

bool waitForServerInput(const QSqlDatabase &db, int timeoutMs)
{
    pg_conn *conn = pgConnection(db);
    if (!conn || PQsocket(conn) < 0)
        return false;
    pollfd p{PQsocket(conn), POLLIN, 0};
    // Only the socket is watched: a notification libpq has already read does not wake it, so take
    // those first. A timeout of 0 only looks, a negative one waits without limit.
    return ::poll(&p, 1, timeoutMs) > 0;
}

} // namespace vask::db
