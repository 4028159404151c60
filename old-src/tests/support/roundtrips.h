#pragma once

#include "db/sql/connection.h"

#include <QByteArray>
#include <QList>
#include <QSqlDatabase>

#include <cstdio>
#include <cstdlib>

#include <libpq-fe.h>

namespace vask::test {

// The round trips of a connection while the object lives: the messages
// after which the client waits for the server (a simple query, or the sync
// that ends a batch), read from libpq's trace.
class RoundTrips
{
public:
    explicit RoundTrips(const QSqlDatabase &db) : m_conn(db::pgConnection(db))
    {
        m_stream = open_memstream(&m_buffer, &m_size);
        if (m_conn && m_stream) {
            PQtrace(m_conn, m_stream);
            PQsetTraceFlags(m_conn, PQTRACE_SUPPRESS_TIMESTAMPS);
        }
    }
    ~RoundTrips()
    {
        if (m_conn && m_stream)
            PQuntrace(m_conn);
        if (m_stream)
            std::fclose(m_stream);
        std::free(m_buffer);
    }
    RoundTrips(const RoundTrips &) = delete;
    RoundTrips &operator=(const RoundTrips &) = delete;

    bool ok() const { return m_conn && m_stream; }
    int count()
    {
        std::fflush(m_stream);
        int n = 0;
        for (const QByteArray &line : QByteArray(m_buffer, qsizetype(m_size)).split('\n')) {
            const QList<QByteArray> f = line.split('\t');
            if (f.size() >= 3 && f.at(0) == "F" && (f.at(2) == "Query" || f.at(2) == "Sync"))
                ++n;
        }
        return n;
    }

private:
    PGconn *m_conn = nullptr;
    FILE *m_stream = nullptr;
    char *m_buffer = nullptr;
    size_t m_size = 0;
};

} // namespace vask::test
