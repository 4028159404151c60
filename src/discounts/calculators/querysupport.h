#pragma once

#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"

#include <QSqlDatabase>
#include <QString>

#include <memory>

namespace vask::discounts {

// Runs a look-up of a calculator. Inside the run's transaction it gets a
// savepoint of its own, so a failed look-up ends only that look-up and the
// positions saved so far stay; the failure is raised.
inline void openQuery(const QSqlDatabase &db, db::SqlQuery &q)
{
    if (!db::execTolerated(db, q))
        throw db::DbException(q.error());
}

// A look-up of a module prepared once on its connection and run again with
// new values; made anew when the module moves to another connection.
class TModuleQuery
{
public:
    explicit TModuleQuery(QString sql) : m_sql(std::move(sql)) {}

    db::SqlQuery &on(const QSqlDatabase &db)
    {
        if (!m_query || m_connection != db.connectionName()) {
            m_query = std::make_unique<db::SqlQuery>(db, m_sql);
            m_connection = db.connectionName();
        }
        return *m_query;
    }

private:
    QString m_sql;
    QString m_connection;
    std::unique_ptr<db::SqlQuery> m_query;
};

} // namespace vask::discounts
