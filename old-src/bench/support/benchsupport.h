#pragma once

// What the benchmark programs share: the cluster they run on, a database of
// their own on it, and the process's peak memory.

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <cstdio>

namespace vask::bench {

// The cluster at 'socketFolder', or, when it is empty, a throwaway cluster of
// its own (tests/support/pgcluster.sh), removed again at the end.
class BenchCluster
{
public:
    explicit BenchCluster(const QString &socketFolder);
    ~BenchCluster();
    BenchCluster(const BenchCluster &) = delete;
    BenchCluster &operator=(const BenchCluster &) = delete;

    bool ok() const { return m_ok; }
    const QString &host() const { return m_host; }
    // A fresh database 'name' (dropped first when it exists), opened as the
    // connection 'name'; closed and invalid on failure.
    QSqlDatabase freshDatabase(const QString &name);

private:
    QString m_host;
    bool m_own = false;
    bool m_ok = false;
};

// The arguments "[number] [socket folder]" in either order; 'number' keeps
// its value when none is given.
void readArguments(const QStringList &args, int &number, QString &socketFolder);

// Runs one statement; prints the error and answers false when it fails.
bool run(const QSqlDatabase &db, const QString &sql);

// Counts the round trips a connection makes while it lives: every message
// after which the client waits for the server (a simple query, or the sync
// that ends a batch of extended-protocol messages), read from libpq's trace
// of the connection. Tracing slows the client, so count an untimed run.
class RoundTrips
{
public:
    explicit RoundTrips(const QSqlDatabase &db);
    ~RoundTrips();
    RoundTrips(const RoundTrips &) = delete;
    RoundTrips &operator=(const RoundTrips &) = delete;

    // The round trips since the start (or the last take), and the texts of
    // the simple queries among them; the count starts again.
    int take(QStringList *queries = nullptr);

private:
    void *m_conn = nullptr;
    char *m_buffer = nullptr;
    size_t m_size = 0;
    FILE *m_stream = nullptr;
};

// CPU time of the calling thread, in nanoseconds.
qint64 threadCpuNs();

// The median of 'values' (0 for none).
double median(QList<double> values);

// Peak resident memory in kB since the last reset (the heap handed back to
// the system first, so an earlier large result does not count).
void resetPeak();
long peakKb();
// A field of /proc/self/status in kB ("VmRSS:", "VmHWM:"); -1 when unreadable.
long statusKb(const char *field);

} // namespace vask::bench
