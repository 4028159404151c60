/*
 * Counts a connection's round trips and statements from libpq's own protocol trace. The trace goes
 * to a stream whose write function cuts it into lines, and readLine updates the counters. The
 * stream is buffered, so each reading flushes it first.
 */
#include "db/sql/roundtrips.h"

#include "db/sql/connection.h"
#include "db/sql/pipeline.h"

#include <libpq-fe.h>

namespace vask::db {

RoundTripCounter::RoundTripCounter(const QSqlDatabase &db)
{
    PGconn *conn = pgConnection(db);
    if (!conn)
        return;
    // A read the driver has not finished belongs to the work before this one.
    settleConnection(db);
    cookie_io_functions_t io{};
    io.write = &RoundTripCounter::write;
    m_trace = fopencookie(this, "w", io);
    if (!m_trace)
        return;
    std::setvbuf(m_trace, nullptr, _IOFBF, 1 << 16);
    m_conn = conn;
    PQtrace(m_conn, m_trace);
    // PQtrace clears the flags, so they are set after it. Without a timestamp the line starts with
    // the direction letter that readLine tests.
    PQsetTraceFlags(m_conn, PQTRACE_SUPPRESS_TIMESTAMPS);
}

RoundTripCounter::~RoundTripCounter()
{
    // Tracing stops before the stream closes, or libpq would write to a closed file.
    if (m_conn)
        PQuntrace(m_conn);
    if (m_trace)
        std::fclose(m_trace);
}

// A chunk may end inside a line: "F\t4\tSy" waits in m_partial until "nc\n" completes it.
ssize_t RoundTripCounter::write(void *cookie, const char *data, size_t size)
{
    auto *self = static_cast<RoundTripCounter *>(cookie);
    size_t begin = 0;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] != '\n')
            continue;
        self->m_partial.append(data + begin, i - begin);
        self->readLine(self->m_partial);
        self->m_partial.clear();
        begin = i + 1;
    }
    self->m_partial.append(data + begin, size - begin);
    return ssize_t(size);
}

void RoundTripCounter::readLine(const std::string &line)
{
    if (line.size() < 2 || line[1] != '\t')
        return;
    // The name follows the length: in "F\t14\tQuery\t..." the tabs at 4 and 10 enclose "Query".
    const size_t nameStart = line.find('\t', 2);
    if (nameStart == std::string::npos)
        return;
    size_t nameEnd = line.find('\t', nameStart + 1);
    if (nameEnd == std::string::npos)
        nameEnd = line.size();
    const std::string name = line.substr(nameStart + 1, nameEnd - nameStart - 1);
    // Only the first server message after a client one counts: Parse, Bind, Execute and Sync sent
    // together, then several answers, make one round trip and one statement.
    if (line[0] == 'F') {
        m_sending = true;
        if (name == "Query" || name == "Execute")
            ++m_statements;
    } else if (line[0] == 'B' && m_sending) {
        m_sending = false;
        ++m_roundTrips;
    }
}

void RoundTripCounter::flush()
{
    if (m_trace)
        std::fflush(m_trace);
}

int RoundTripCounter::roundTrips()
{
    flush();
    return m_roundTrips;
}

int RoundTripCounter::statements()
{
    flush();
    return m_statements;
}

void RoundTripCounter::reset()
{
    // Lines still buffered belong to the work before the reset, so they are counted before the
    // zeroing.
    flush();
    m_roundTrips = 0;
    m_statements = 0;
    m_sending = false;
}

} // namespace vask::db
