#include "db/sql/connection.h"

#include <QSqlDriver>
#include <QSqlQuery>

#include <libpq-fe.h>

namespace vask::db {

QSqlDatabase openPostgres(const QString &connectionName, const ConnectionParams &params, DbError *error)
{
    if (QSqlDatabase::contains(connectionName))
        closeConnection(connectionName);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName);
    db.setHostName(params.host);
    db.setPort(params.port);
    db.setDatabaseName(params.database);
    db.setUserName(params.user);
    db.setPassword(params.password);
    db.setConnectOptions(QStringLiteral("connect_timeout=%1").arg(params.connectTimeoutSecs));
    db.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!db.open()) {
        if (error)
            *error = DbError::fromQSqlError(db.lastError());
        return db;
    }
    QSqlQuery q(db);
    q.exec(QStringLiteral("SET client_encoding = 'UTF8'"));
    q.exec(QStringLiteral("SET DateStyle = 'ISO, YMD'"));
    // Notices ("already exists, skipping") are not for the terminal.
    q.exec(QStringLiteral("SET client_min_messages = warning"));
    if (error)
        *error = {};
    return db;
}

void closeConnection(const QString &connectionName)
{
    {
        QSqlDatabase db = QSqlDatabase::database(connectionName, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
}

pg_conn *pgConnection(const QSqlDatabase &db)
{
    if (!db.isOpen() || !db.driver())
        return nullptr;
    const QVariant handle = db.driver()->handle();
    if (qstrcmp(handle.typeName(), "PGconn*") != 0 && qstrcmp(handle.typeName(), "pg_conn*") != 0)
        return nullptr;
    return *static_cast<PGconn *const *>(handle.data());
}

} // namespace vask::db
