#pragma once

#include <libpq-fe.h>

#include <QByteArray>
#include <QHash>
#include <QString>

#include <atomic>
#include <map>
#include <mutex>

namespace vask::db {

// The statements prepared on each connection (told apart by its libpq handle
// and its server process), by their text, so that a statement sent again is
// not parsed and planned again. Prepared statements outlive transactions.
// Each user keeps its own names (its prefix), as each binds its own way.
class PreparedNames
{
public:
    PreparedNames(const char *prefix, qsizetype most) : m_prefix(prefix), m_most(most) {}

    QByteArray find(PGconn *conn, const QString &sql)
    {
        std::lock_guard guard(m_lock);
        const auto c = m_byConnection.find({conn, PQbackendPID(conn)});
        return c == m_byConnection.end() ? QByteArray() : c->second.value(sql);
    }
    // Beyond its most, statements go unprepared.
    bool full(PGconn *conn)
    {
        std::lock_guard guard(m_lock);
        const auto c = m_byConnection.find({conn, PQbackendPID(conn)});
        return c != m_byConnection.end() && c->second.size() >= m_most;
    }
    QByteArray newName() { return m_prefix + QByteArray::number(++m_counter); }
    void add(PGconn *conn, const QString &sql, const QByteArray &name)
    {
        std::lock_guard guard(m_lock);
        m_byConnection[{conn, PQbackendPID(conn)}].insert(sql, name);
    }

private:
    const QByteArray m_prefix;
    const qsizetype m_most;
    std::mutex m_lock;
    std::map<std::pair<PGconn *, int>, QHash<QString, QByteArray>> m_byConnection;
    std::atomic<quint64> m_counter{0};
};

} // namespace vask::db
