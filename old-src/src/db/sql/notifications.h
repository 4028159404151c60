#pragma once

// Server notifications (LISTEN/NOTIFY) on one connection, read without an
// event loop: what has arrived is taken when the caller asks.

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace vask::db {

// LISTEN / UNLISTEN on a channel; the name is an identifier (letters, digits,
// '_'), anything else raises DbException. Raises on a server error.
void listen(const QSqlDatabase &db, const QString &channel);
void unlisten(const QSqlDatabase &db, const QString &channel);
// The channels of the notifications received so far, oldest first, once each
// notification; reads what the server has sent meanwhile.
QStringList takeNotifications(const QSqlDatabase &db);
// Blocks until the server sends something on the connection or 'timeoutMs'
// pass (a notification is sent when the notifying transaction commits, a
// moment after); true when something came.
bool waitForServerInput(const QSqlDatabase &db, int timeoutMs);

} // namespace vask::db
