#pragma once

#include "db/sql/sqlquery.h"

#include <QSqlDatabase>
#include <QString>

#include <memory>
#include <unordered_map>

namespace vask::db {

// Prepared statements kept for the life of their owner. The first exec of a
// text prepares it on the server; later ones send only the values, one round
// trip instead of three (prepare, execute, deallocate). Meant for statements
// an object runs again and again, such as the writes of every saved document.
//
// Values bound for the previous run stay bound: bind every placeholder before
// each exec. A different connection empties the cache, and so does a text
// beyond kLimit distinct ones (texts built from a varying column list). So
// does the same connection opened again: its new server session has none of
// the statements, and the old ones are let go without harming a transaction
// the new session is in.
class StatementCache
{
public:
    static constexpr int kLimit = 64;

    SqlQuery &query(const QSqlDatabase &db, const QString &sql);
    void clear() { m_queries.clear(); }
    int size() const { return int(m_queries.size()); }

private:
    void letGo(const QSqlDatabase &db);

    QString m_connection;
    // The server session the statements were prepared on: the client
    // handle and the server process (a freed handle's address comes back).
    const void *m_handle = nullptr;
    int m_backend = 0;
    std::unordered_map<QString, std::unique_ptr<SqlQuery>> m_queries;
};

// The statements one kind of writer keeps on a connection of this thread
// ('owner' names the kind), beyond the objects that run them: a writer made
// afresh for every document prepares its statements on the connection's
// first write only and later ones just execute them. It follows the
// connection as StatementCache does (opened again: prepared again).
StatementCache &connectionStatements(const QSqlDatabase &db, const QString &owner);

} // namespace vask::db
