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
};

// Adds (or replaces) a PostgreSQL connection under 'connectionName' and opens it.
// Numerics are read as exact text, and the session speaks UTF-8 with ISO dates.
// On failure the connection stays registered but closed and 'error' is filled.
QSqlDatabase openPostgres(const QString &connectionName, const ConnectionParams &params,
                          DbError *error = nullptr);

// Closes and unregisters a connection made by openPostgres.
void closeConnection(const QString &connectionName);

// The libpq connection behind an open PostgreSQL connection; null for a closed
// one or another driver.
pg_conn *pgConnection(const QSqlDatabase &db);

} // namespace vask::db
