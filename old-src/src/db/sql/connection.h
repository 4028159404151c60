#pragma once

#include "db/sql/dberror.h"

#include <QSqlDatabase>
#include <QString>

struct pg_conn;

namespace vask::db {

struct ConnectionParams
{
    QString host;      // host name, or a folder holding the server's Unix socket
    int port = 5432;
    QString database;
    QString user;
    QString password;
    int connectTimeoutSecs = 10;
    QString timeZone;  // the session's TimeZone; empty: this machine's zone
};

// Adds (or replaces) a PostgreSQL connection under 'connectionName' and opens it.
// Numerics are read as exact text, and the session speaks UTF-8 with ISO dates
// in this machine's time zone (so timestamp columns, which hold local wall
// times, and localtimestamp agree with the client's clock). A setting that
// the server refuses fails the connection.
// On failure the connection stays registered but closed and 'error' is filled:
// the server's SQLSTATE when it answered (see connectFailure), the driver's
// message for the user.
QSqlDatabase openPostgres(const QString &connectionName, const ConnectionParams &params,
                          DbError *error = nullptr);

// The settings openPostgres gives a session (encoding, date style, notices,
// TimeZone), for a connection opened another way; the first refusal, if any.
DbError applySessionSettings(const QSqlDatabase &db, const ConnectionParams &params);

// Closes and unregisters a connection made by openPostgres.
void closeConnection(const QString &connectionName);

// The libpq connection behind an open PostgreSQL connection; null for a closed
// one or another driver.
pg_conn *pgConnection(const QSqlDatabase &db);

// The zone the session's TimeZone is set to: 'params.timeZone', else this
// machine's (its IANA name, "UTC" when it has none).
QString sessionTimeZone(const ConnectionParams &params);

// Why a connection to 'params' fails, told apart without reading the server's
// text: the driver reports a failed connection by its message only, so a
// second attempt is made through libpq with its errors reduced to severity
// and SQLSTATE. A server that answered gives its SQLSTATE (28P01, 3D000,
// 53300, 57P03, ...); one that never answered gives none and is told apart by
// the connection error (socket missing or refused, address refused, no answer),
// read in the C locale so the machine's language does not change it.
// 'message' becomes the error's message. An empty error when the attempt
// connected after all (the server came up meanwhile).
DbError connectFailure(const ConnectionParams &params, const QString &message);

// The reading of that second attempt's error text 'libpqText'; 'localSocket'
// when the host is a socket folder.
DbError connectFailureFromText(const QString &libpqText, bool localSocket, const QString &message);

} // namespace vask::db
