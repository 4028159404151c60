/*
 * Filters a log that several programs append to down to what the watched sessions wrote. The
 * constructor notes the log's size as the starting offset, watch() collects process numbers, and
 * lines() opens the file anew for each call, reading from that offset. A session has to be watched
 * before its lines are asked for, and with none watched the answer is empty.
 */
#include "support/serverlog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QVariant>

namespace vask::test {

ServerLogWatch::ServerLogWatch()
    : m_path(QDir(qEnvironmentVariable("VASK_TEST_PGHOST")).filePath(QStringLiteral("server.log")))
{
    m_start = QFileInfo(m_path).size();
}

bool ServerLogWatch::watch(const QSqlDatabase &db)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("select pg_backend_pid()")) || !q.next())
        return false;
    m_pids << q.value(0).toLongLong();
    return true;
}

bool ServerLogWatch::readable(QString *why) const
{
    QFile f(m_path);
    if (f.open(QIODevice::ReadOnly))
        return true;
    if (why)
        *why = m_path + QStringLiteral(": ") + f.errorString();
    return false;
}

QStringList ServerLogWatch::lines() const
{
    QFile f(m_path);
    if (!f.open(QIODevice::ReadOnly) || !f.seek(m_start))
        return {};
    // The server's prefix: time, zone, then "[pid]".
    QStringList marks;
    // The blanks and brackets are part of the mark, so a short number does not match inside a
    // longer one: 123 gives " [123] ", which is not found in " [1234] ".
    for (qint64 pid : m_pids)
        marks << QStringLiteral(" [%1] ").arg(pid);
    QStringList out;
    while (!f.atEnd()) {
        const QString line = QString::fromUtf8(f.readLine()).trimmed();
        for (const QString &m : marks) {
            if (line.contains(m)) {
                out << line;
                break;
            }
        }
    }
    return out;
}

QStringList ServerLogWatch::linesContaining(const QString &text) const
{
    QStringList out;
    for (const QString &line : lines())
        if (line.contains(text))
            out << line;
    return out;
}

} // namespace vask::test
