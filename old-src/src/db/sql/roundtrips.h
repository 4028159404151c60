#pragma once

#include <QSqlDatabase>

#include <cstdio>
#include <string>
#include <sys/types.h>

struct pg_conn;

namespace vask::db {

// Counts what one connection sends the server while the counter lives, read
// from libpq's protocol trace, so that every road to the server counts: the
// Qt driver's PREPARE, EXECUTE and DEALLOCATE, savepoints, pipelines, scripts.
// A round trip is a wait for the server after sending: a run of client
// messages followed by the server's answer (a pipeline of many statements is
// one). Statements are the simple queries and the executions of prepared ones.
// Meant for tests and benchmarks that hold a piece of work to its number of
// round trips; one counter at a time on a connection.
//
//   db::RoundTripCounter rt(db);
//   engine.DodajPozSprz(...);
//   EXPECT_LE(rt.roundTrips(), 2);
class RoundTripCounter
{
public:
    explicit RoundTripCounter(const QSqlDatabase &db);
    ~RoundTripCounter();
    RoundTripCounter(const RoundTripCounter &) = delete;
    RoundTripCounter &operator=(const RoundTripCounter &) = delete;

    // False for a closed connection or one of another driver: nothing is counted.
    bool isActive() const { return m_conn != nullptr; }
    int roundTrips();
    int statements();
    // Starts counting again from 0.
    void reset();

private:
    // One line of the trace without its line end: the direction ("F" to the
    // server, "B" from it), the length and the message's name.
    void readLine(const std::string &line);
    static ssize_t write(void *cookie, const char *data, size_t size);
    void flush();

    pg_conn *m_conn = nullptr;
    std::FILE *m_trace = nullptr;
    std::string m_partial;   // a line the trace has not ended yet
    int m_roundTrips = 0;
    int m_statements = 0;
    bool m_sending = false;  // the last message went to the server
};

} // namespace vask::db
