#pragma once

#include "db/sql/connection.h"
#include "db/sql/sqlquery.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>

#include <cstdio>

namespace vask::bench {

// The server a benchmark measures against: the cluster at a given socket
// folder, or (without one) a throwaway cluster of its own, started here and
// stopped and removed with the object. bench/records starts its cluster the
// same way, inline.
class BenchCluster
{
public:
    BenchCluster(const QString &socketFolder, const QString &script) : m_host(socketFolder), m_script(script)
    {
        if (!m_host.isEmpty())
            return;
        m_host = QDir::tempPath() + QStringLiteral("/vask-bench-%1").arg(QCoreApplication::applicationPid());
        m_own = true;
        if (QProcess::execute(m_script, {QStringLiteral("start"), m_host}) != 0) {
            std::fprintf(stderr, "could not start a cluster with %s\n", qPrintable(m_script));
            m_failed = true;
        }
    }
    ~BenchCluster()
    {
        if (!m_connection.isEmpty())
            db::closeConnection(m_connection);
        if (m_own)
            QProcess::execute(m_script, {QStringLiteral("stop"), m_host});
    }
    BenchCluster(const BenchCluster &) = delete;
    BenchCluster &operator=(const BenchCluster &) = delete;

    bool started() const { return !m_failed; }

    // A new empty database 'name' (dropped first when left by an earlier run),
    // opened as the connection 'connection'.
    QSqlDatabase freshDatabase(const QString &name, const QString &connection)
    {
        db::ConnectionParams params{m_host, 5432, QStringLiteral("postgres"), QStringLiteral("postgres"), QString(), 10, {}};
        {
            QSqlDatabase admin = db::openPostgres(QStringLiteral("bench_admin"), params);
            db::SqlQuery q(admin);
            q.exec(QStringLiteral("drop database if exists ") + name);
            q.exec(QStringLiteral("create database ") + name);
        }
        db::closeConnection(QStringLiteral("bench_admin"));
        params.database = name;
        m_connection = connection;
        return db::openPostgres(connection, params);
    }

private:
    QString m_host;
    QString m_script;
    QString m_connection;
    bool m_own = false;
    bool m_failed = false;
};

} // namespace vask::bench
