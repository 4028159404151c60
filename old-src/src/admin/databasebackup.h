#pragma once

#include "core/util/clock.h"
#include "db/sql/connection.h"

#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <memory>

class QTemporaryDir;

namespace vask {

class TRegAccess;

// One copy of the station database by the server's own pg_dump, in its
// custom format (pg_restore reads it):
//
//   <folder>/<database>_<yyyyMMdd_HHmmss>.dump
//
// The copy is written as "<name>.part", readable by the program's user only,
// and takes its name only when pg_dump ends with 0; any failure removes the
// part file. The password reaches pg_dump through a pgpass file (mode 0600)
// in a private temporary folder named by PGPASSFILE, removed as soon as the
// tool ends: it is never an argument, never logged and never shown. Progress
// lines of the tool come out of line() as they are written.
//
// Run start() from a thread with an event loop; finished() comes once.
class DatabaseBackup : public QObject
{
    Q_OBJECT
public:
    // 'pgBinDir' holds pg_dump; 'folder' is a folder of this machine (see
    // backupFolder).
    DatabaseBackup(db::ConnectionParams connection, QString pgBinDir, QString folder,
                   const Clock &clock = systemClock(), QObject *parent = nullptr);
    ~DatabaseBackup() override;

    // The folder of the copies: the workstation setting KopiaBazy\Folder
    // (default "C:\vask\kopia\"), mapped onto this machine.
    static QString backupFolder(TRegAccess &workstation);
    // The bin folder of the local cluster's PostgreSQL.
    static QString serverBinDir();

    // Starts pg_dump. False when it could not be started (errorText says why);
    // finished() is then not emitted.
    bool start();
    // Ends a running pg_dump: the copy fails and its part file goes.
    void cancel();
    // start() and wait, serving events, until the tool has ended.
    bool run();

    bool isRunning() const;
    bool succeeded() const { return m_succeeded; }
    QString targetFile() const { return m_target; }
    QString partFile() const { return m_target.isEmpty() ? QString() : m_target + QStringLiteral(".part"); }
    // The tool's error lines, or why it could not be started.
    QString errorText() const { return m_error; }
    // The program and arguments given to QProcess (for checks: no secret in them).
    QString program() const { return m_program; }
    QStringList arguments() const { return m_arguments; }
    // The environment pg_dump got.
    QStringList environment() const { return m_environment; }

signals:
    void line(const QString &text);
    void finished(bool ok);

private:
    void readErrors();
    void readOutput();
    void handleLine(const QString &text);
    void onFinished(int exitCode, QProcess::ExitStatus status);
    void onError(QProcess::ProcessError error);
    void finish(bool ok, const QString &error);
    bool prepareFiles();
    void removeSecret();

    db::ConnectionParams m_connection;
    QString m_binDir;
    QString m_folder;
    const Clock &m_clock;
    std::unique_ptr<QProcess> m_process;
    std::unique_ptr<QTemporaryDir> m_secretDir;
    QString m_program;
    QStringList m_arguments;
    QStringList m_environment;
    QString m_target;
    QString m_error;
    QStringList m_errorLines;
    QStringList m_lastLines;
    QByteArray m_pendingErr;
    bool m_running = false;
    bool m_succeeded = false;
    bool m_cancelled = false;
};

// The connection string of the one database 'name', quoted so that no text
// in it reads as another connection value.
QString conninfoDatabase(const QString &name);

} // namespace vask
