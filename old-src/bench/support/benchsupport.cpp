/*
 * Gives the benches their database cluster, their statement runner and their measurements.
 * BenchCluster uses the server in a given socket folder, or starts one through a script and stops
 * it when destroyed; freshDatabase then recreates a database on it, so a bench checks ok first.
 * RoundTrips has libpq trace a connection into memory, and take turns that text into a count of
 * round trips. The remaining functions read arguments, CPU time and memory and pick a median; a
 * peak is reset before the work and read after it.
 */
#include "support/benchsupport.h"

#include "db/sql/connection.h"
#include "db/sql/sqlquery.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>

#include <libpq-fe.h>
#include <malloc.h>
#include <time.h>

#include <algorithm>

#include <cstdio>

namespace vask::bench {

BenchCluster::BenchCluster(const QString &socketFolder) : m_host(socketFolder)
{
    if (!m_host.isEmpty()) {
        m_ok = true;
        return;
    }
    // The script makes the folder itself, readable by the server's user.
    m_host = QDir::tempPath() + QStringLiteral("/vask-bench-%1").arg(QCoreApplication::applicationPid());
    // Set before the start is tried, so the destructor also runs stop after a start that failed.
    m_own = true;
    m_ok = QProcess::execute(QStringLiteral(VASK_PGCLUSTER_SCRIPT), {QStringLiteral("start"), m_host}) == 0;
    if (!m_ok)
        std::fprintf(stderr, "could not start a cluster with %s\n", VASK_PGCLUSTER_SCRIPT);
}

BenchCluster::~BenchCluster()
{
    if (m_own)
        QProcess::execute(QStringLiteral(VASK_PGCLUSTER_SCRIPT), {QStringLiteral("stop"), m_host});
}

QSqlDatabase BenchCluster::freshDatabase(const QString &name)
{
    db::ConnectionParams admin{m_host, 5432, QStringLiteral("postgres"), QStringLiteral("postgres"), QString(), 10, {}};
    {
        // The name goes in unquoted, and PostgreSQL folds it to lower case, so it has to be a
        // plain lower-case identifier. The inner block drops the handle before its connection is
        // closed.
        QSqlDatabase a = db::openPostgres(QStringLiteral("bench_admin"), admin);
        run(a, QStringLiteral("drop database if exists ") + name);
        run(a, QStringLiteral("create database ") + name);
    }
    db::closeConnection(QStringLiteral("bench_admin"));
    admin.database = name;
    return db::openPostgres(name, admin);
}

void readArguments(const QStringList &args, int &number, QString &socketFolder)
{
    for (const QString &a : args) {
        bool isNumber = false;
        const int n = a.toInt(&isNumber);
        if (isNumber && n > 0)
            number = n;
        else
            socketFolder = a;
    }
}

bool run(const QSqlDatabase &db, const QString &sql)
{
    db::SqlQuery q(db);
    if (q.exec(sql))
        return true;
    std::fprintf(stderr, "%s\n  %s\n", qPrintable(sql), qPrintable(q.error().message));
    return false;
}

RoundTrips::RoundTrips(const QSqlDatabase &db)
{
    PGconn *conn = db::pgConnection(db);
    m_stream = open_memstream(&m_buffer, &m_size);
    if (!conn || !m_stream)
        return;
    // Set only once both the connection and the stream exist, so the destructor knows whether
    // there is a trace to stop.
    m_conn = conn;
    PQtrace(conn, m_stream);
    PQsetTraceFlags(conn, PQTRACE_SUPPRESS_TIMESTAMPS);
}

RoundTrips::~RoundTrips()
{
    if (m_conn)
        PQuntrace(static_cast<PGconn *>(m_conn));
    if (m_stream)
        std::fclose(m_stream);
    // The buffer of open_memstream is the caller's to free, after the stream is closed.
    std::free(m_buffer);
}

int RoundTrips::take(QStringList *queries)
{
    if (!m_stream)
        return -1;
    // The flush brings m_buffer and m_size up to date with what was traced.
    std::fflush(m_stream);
    // Lines of the trace: direction, length, message name, contents.
    const QList<QByteArray> lines = QByteArray(m_buffer, qsizetype(m_size)).split('\n');
    // A pipeline is named by the statements it parsed, or by how many it
    // bound to statements prepared before.
    int n = 0;
    QStringList parsed;
    int bound = 0;
    for (const QByteArray &line : lines) {
        const QList<QByteArray> f = line.split('\t');
        if (f.size() < 3 || f.at(0) != "F")
            continue;
        if (f.at(2) == "Query") {
            ++n;
            if (queries)
                *queries << QString::fromUtf8(line.mid(line.indexOf("Query") + 6).left(160));
        } else if (f.at(2) == "Parse" && f.size() > 3) {
            parsed << QString::fromUtf8(f.at(3).mid(f.at(3).indexOf(' ') + 1).left(70));
        } else if (f.at(2) == "Bind") {
            ++bound;
        } else if (f.at(2) == "Sync") {
            // A pipeline counts once, whatever it carries: 20 binds and one Sync add 1.
            ++n;
            if (queries)
                *queries << QStringLiteral("(pipeline of %1: %2)").arg(bound).arg(parsed.join(QStringLiteral(" | ")));
            parsed.clear();
            bound = 0;
        }
    }
    std::rewind(m_stream);
    m_size = 0;
    return n;
}

qint64 threadCpuNs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

double median(QList<double> values)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    const qsizetype m = values.size() / 2;
    // 3, 1, 2 gives 2; 1, 2, 3, 4 gives 2.5.
    return values.size() % 2 ? values.at(m) : (values.at(m - 1) + values.at(m)) / 2;
}

void resetPeak()
{
    // Free heap goes back to the kernel first; writing 5 then lowers VmHWM to the current resident
    // size.
    malloc_trim(0);
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

long statusKb(const char *field)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    // With the field "VmHWM:", a line "VmHWM: 1234 kB" gives 1234.
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').value(0).toLong();
    return -1;
}

long peakKb()
{
    return statusKb("VmHWM:");
}

} // namespace vask::bench
