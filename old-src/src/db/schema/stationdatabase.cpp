#include "db/schema/stationdatabase.h"

#include "db/schema/stationschema.h"
#include "db/sql/sqlquery.h"

#include <QUuid>

namespace vask::db {

namespace {

// Builds a statement with the names quoted by the server itself (format %I),
// as names cannot be bound.
bool execFormatted(const QSqlDatabase &db, const QString &formatSql, const QVariantMap &names, QString *error)
{
    DbError err;
    const auto text = SqlQuery::scalar(db, formatSql, names, &err);
    if (!text || !text->isValid()) {
        if (error)
            *error = err.message;
        return false;
    }
    SqlQuery q(db);
    if (!q.exec(text->toString())) {
        if (error)
            *error = q.error().message;
        return false;
    }
    return true;
}

} // namespace

bool createStationDatabase(const ConnectionParams &admin, const ConnectionParams &owner, QString *error)
{
    const QString adminConn = QStringLiteral("vask_create_") + QUuid::createUuid().toString(QUuid::Id128);
    bool ok = false;
    bool created = false;
    {
        DbError err;
        QSqlDatabase adm = openPostgres(adminConn, admin, &err);
        if (!adm.isOpen()) {
            if (error)
                *error = err.message;
        } else {
            const QVariantMap names{{QStringLiteral(":db"), owner.database}, {QStringLiteral(":owner"), owner.user}};
            const auto exists = SqlQuery::scalar(adm, QStringLiteral("select count(*) from pg_database where datname = :db"),
                                                 {{QStringLiteral(":db"), owner.database}}, &err);
            if (!exists) {
                if (error)
                    *error = err.message;
            } else if (exists->toInt() > 0) {
                if (error)
                    *error = QStringLiteral("database %1 already exists").arg(owner.database);
            } else if (execFormatted(adm, QStringLiteral("select format('create database %I owner %I', :db::text, :owner::text)"),
                                     names, error)) {
                created = true;
                const QString ownerConn = adminConn + QStringLiteral("_owner");
                {
                    QSqlDatabase own = openPostgres(ownerConn, owner, &err);
                    if (!own.isOpen()) {
                        if (error)
                            *error = err.message;
                    } else {
                        ok = createStationSchema(own, error);
                    }
                }
                closeConnection(ownerConn);
            }
            if (created && !ok)
                execFormatted(adm, QStringLiteral("select format('drop database if exists %I', :db::text)"),
                              {{QStringLiteral(":db"), owner.database}}, nullptr);
        }
    }
    closeConnection(adminConn);
    return ok;
}

} // namespace vask::db
