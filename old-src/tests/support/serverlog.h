#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace vask::test {

// What the run's throwaway server writes to its log (server.log in the
// cluster's folder, $VASK_TEST_PGHOST) for some sessions, from the moment the
// object is made: for warnings the client never reports, such as a ROLLBACK
// or COMMIT sent with no transaction open. The log is shared by every test
// program of the run; a line counts when it carries the process number of a
// watched session, which no other session has while that one lives.
class ServerLogWatch
{
public:
    ServerLogWatch();

    // Adds the session of 'db' (its server process); false when it cannot be asked.
    bool watch(const QSqlDatabase &db);
    // False, with why, when the log cannot be read.
    bool readable(QString *why = nullptr) const;
    // The watched sessions' lines written since the object was made.
    QStringList lines() const;
    // Those of them that contain 'text'.
    QStringList linesContaining(const QString &text) const;

private:
    QString m_path;
    qint64 m_start = 0;
    QList<qint64> m_pids;
};

} // namespace vask::test
