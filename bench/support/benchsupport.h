#pragma once

// What the benchmark programs share: the cluster they run on, a database of
// their own on it, and the process's peak memory.

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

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

// Peak resident memory in kB since the last reset (the heap handed back to
// the system first, so an earlier large result does not count).
void resetPeak();
long peakKb();
// A field of /proc/self/status in kB ("VmRSS:", "VmHWM:"); -1 when unreadable.
long statusKb(const char *field);

} // namespace vask::bench
