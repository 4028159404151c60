#include "db/sql/statementcache.h"

namespace vask::db {

SqlQuery &StatementCache::query(const QSqlDatabase &db, const QString &sql)
{
    if (db.connectionName() != m_connection) {
        m_queries.clear();
        m_connection = db.connectionName();
    }
    auto it = m_queries.find(sql);
    if (it != m_queries.end())
        return *it->second;
    if (int(m_queries.size()) >= kLimit)
        m_queries.clear();
    return *m_queries.emplace(sql, std::make_unique<SqlQuery>(db, sql)).first->second;
}

} // namespace vask::db
