#include "db/sql/statementcache.h"

#include "db/sql/connection.h"
#include "db/sql/transaction.h"

#include <libpq-fe.h>

namespace vask::db {

SqlQuery &StatementCache::query(const QSqlDatabase &db, const QString &sql)
{
    pg_conn *conn = pgConnection(db);
    const int backend = conn ? PQbackendPID(conn) : 0;
    if (db.connectionName() != m_connection || conn != m_handle || backend != m_backend) {
        if (db.connectionName() == m_connection)
            letGo(db);
        m_queries.clear();
        m_connection = db.connectionName();
        m_handle = conn;
        m_backend = backend;
    }
    auto it = m_queries.find(sql);
    if (it != m_queries.end())
        return *it->second;
    if (int(m_queries.size()) >= kLimit)
        m_queries.clear();
    return *m_queries.emplace(sql, std::make_unique<SqlQuery>(db, sql)).first->second;
}

// Statements of an earlier session of this connection still free their
// server names when destroyed, on the session open now, where those names do
// not exist: inside a transaction that failure would abort it, so it happens
// under a savepoint that is rolled back.
void StatementCache::letGo(const QSqlDatabase &db)
{
    if (m_queries.empty() || !db.isOpen() || !inTransaction(db))
        return;
    Savepoint sp(db);
    m_queries.clear();
}

StatementCache &connectionStatements(const QSqlDatabase &db, const QString &owner)
{
    // Per thread, as a connection is used by the thread that opened it.
    thread_local std::unordered_map<QString, StatementCache> caches;
    return caches[db.connectionName() + QLatin1Char('\n') + owner];
}

} // namespace vask::db
