/*
 * Makes one dump of the database by running pg_dump as a child process and turning its signals
 * into a single result. start() builds the names, lets prepareFiles() create the part file and the
 * password file, and launches the tool. From then on the event loop drives everything: stderr goes
 * through readErrors() to handleLine(), and the end arrives in onFinished() or onError(). Both
 * lead to finish(), which clears the running flag, removes the password file and emits finished().
 * The part file's path is derived from m_target, so that must be set before any file is touched.
 */
#include "admin/databasebackup.h"

#include "admin/stationsettings.h"
#include "core/log/debugut.h"
#include "core/settings/regaccess.h"
#include "db/session/localdatabase.h"
#include "platform/installpaths.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vask {

namespace {

const QString kLogFile = QStringLiteral("KopiaBazy.log");
constexpr int kKeptLines = 20;

void logLine(const QString &text)
{
    WriteLogMode(kLogFile, QStringLiteral(" - ") + text, 0, 0);
}

// A new file that only the program's user may read; an existing one is replaced.
bool createPrivateFile(const QString &path, const QByteArray &content)
{
    // The result of unlink is ignored because a missing file is the normal case. If an old file
    // could not be removed, O_EXCL makes the open below fail.
    const QByteArray p = QFile::encodeName(path);
    ::unlink(p.constData());
    // O_CLOEXEC keeps the descriptor from being inherited by a program started meanwhile.
    const int fd = ::open(p.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    // The umask can take bits away from the mode given to open, so it is set again on the
    // descriptor.
    bool ok = ::fchmod(fd, 0600) == 0;
    qsizetype done = 0;
    // write may take only part of the data: of 20 bytes it may accept 12, and the next turn sends
    // the other 8. Empty content skips the loop and leaves an empty file.
    while (ok && done < content.size()) {
        const ssize_t n = ::write(fd, content.constData() + done, size_t(content.size() - done));
        ok = n > 0;
        done += ok ? n : 0;
    }
    // close stands first so that the descriptor is closed even when ok is already false.
    return ::close(fd) == 0 && ok;
}

// A field of a pgpass line: ':' and '\' escaped.
QString pgpassField(const QString &value)
{
    // The password a:b\c becomes a\:b\\c; a bare colon would end the field early.
    QString out;
    for (QChar c : value) {
        if (c == QLatin1Char(':') || c == QLatin1Char('\\'))
            out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

// A case-sensitive search for the English words. When nothing matches, as with translated
// messages, onFinished() falls back to the last lines.
bool isErrorLine(const QString &line)
{
    return line.contains(QLatin1String("error:")) || line.contains(QLatin1String("detail:"))
        || line.contains(QLatin1String("hint:")) || line.contains(QLatin1String("FATAL"));
}

} // namespace

QString conninfoDatabase(const QString &name)
{
    // The name a'b gives dbname='a\'b'; without the backslash the quote would close the value.
    QString quoted;
    for (QChar c : name) {
        if (c == QLatin1Char('\'') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        quoted += c;
    }
    return QStringLiteral("dbname='") + quoted + QLatin1Char('\'');
}

DatabaseBackup::DatabaseBackup(db::ConnectionParams connection, QString pgBinDir, QString folder,
                               const Clock &clock, QObject *parent)
    : QObject(parent), m_connection(std::move(connection)), m_binDir(std::move(pgBinDir)),
      m_folder(std::move(folder)), m_clock(clock)
{
}

DatabaseBackup::~DatabaseBackup()
{
    if (m_process && m_running) {
        // Disconnected before the kill, so that onFinished() does not run and emit finished() from
        // an object being destroyed.
        m_process->disconnect(this);
        m_process->kill();
        // Waits up to 5 seconds for the tool to end before its part file is removed.
        m_process->waitForFinished(5000);
        QFile::remove(partFile());
        logLine(QStringLiteral("Kopia bazy danych przerwana: %1").arg(m_target));
    }
    removeSecret();
}

QString DatabaseBackup::backupFolder(TRegAccess &workstation)
{
    const QString section = QStringLiteral("KopiaBazy");
    const QString ident = QStringLiteral("Folder");
    const QString fallback = QStringLiteral("C:\\vask\\kopia\\");
    // A missing setting is written with its default, so it can be found and edited in the settings
    // afterwards.
    if (!workstation.ValueExists(section, ident))
        workstation.WriteString(section, ident, fallback);
    return platform::mapWindowsPath(workstation.ReadString(section, ident, fallback));
}

QString DatabaseBackup::serverBinDir()
{
    return db::LocalDatabase::defaultLayout().binDir;
}

bool DatabaseBackup::isRunning() const
{
    return m_running;
}

// Each failure sets m_error and leaves no password file behind; start() then logs the text.
bool DatabaseBackup::prepareFiles()
{
    if (!QDir().mkpath(m_folder) || !QFileInfo(m_folder).isDir()) {
        m_error = QStringLiteral("Nie można utworzyć folderu kopii %1").arg(m_folder);
        return false;
    }
    // The name is exact to the second, so a second copy within the same second is refused, not
    // written over the first.
    if (QFileInfo::exists(m_target)) {
        m_error = QStringLiteral("Plik %1 już istnieje").arg(m_target);
        return false;
    }
    // pg_dump opens the file it is given with truncation, which keeps the mode.
    if (!createPrivateFile(partFile(), {})) {
        m_error = QStringLiteral("Nie można utworzyć pliku %1").arg(partFile());
        return false;
    }
    m_secretDir = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/vask-kopia-XXXXXX"));
    // An empty path stands for a temporary folder that could not be made; the test below then
    // stops before chmod.
    const QString pgpass = m_secretDir->isValid() ? m_secretDir->filePath(QStringLiteral("pgpass")) : QString();
    // The four stars match any host, port, database and user, so only the password needs escaping.
    const QString line = QStringLiteral("*:*:*:*:") + pgpassField(m_connection.password) + QLatin1Char('\n');
    if (pgpass.isEmpty() || ::chmod(QFile::encodeName(m_secretDir->path()).constData(), 0700) != 0
        || !createPrivateFile(pgpass, line.toUtf8())) {
        m_error = QStringLiteral("Nie można utworzyć pliku hasła w folderze tymczasowym");
        QFile::remove(partFile());
        removeSecret();
        return false;
    }
    return true;
}

// May be called repeatedly: prepareFiles(), finish() and the destructor all use it, and without a
// folder it does nothing.
void DatabaseBackup::removeSecret()
{
    if (!m_secretDir)
        return;
    QFile::remove(m_secretDir->filePath(QStringLiteral("pgpass")));
    m_secretDir.reset();
}

bool DatabaseBackup::start()
{
    if (m_running)
        return false;
    m_error.clear();
    m_errorLines.clear();
    m_lastLines.clear();
    m_pendingErr.clear();
    m_succeeded = false;
    m_cancelled = false;

    const QString database = m_connection.database;
    const QString fileName = database + QLatin1Char('_')
        + m_clock.now().toString(QStringLiteral("yyyyMMdd_HHmmss")) + QStringLiteral(".dump");
    // The database name is tested by itself because fileName is never empty: it would still hold
    // the underscore, the time and the ending.
    if (database.isEmpty() || !IsBareFileName(fileName)) {
        m_error = QStringLiteral("Nazwa bazy danych \"%1\" nie nadaje się na nazwę pliku kopii").arg(database);
        return false;
    }
    // A pgpass line cannot hold a line break.
    if (m_connection.password.contains(QLatin1Char('\n')) || m_connection.password.contains(QLatin1Char('\r'))) {
        m_error = QStringLiteral("Hasło bazy danych zawiera znak końca wiersza");
        return false;
    }
    m_program = QDir(m_binDir).filePath(QStringLiteral("pg_dump"));
    if (!QFileInfo(m_program).isExecutable()) {
        m_error = QStringLiteral("Nie znaleziono programu %1").arg(m_program);
        return false;
    }
    // partFile() is empty until this is set, so it must come before prepareFiles().
    m_target = QDir(m_folder).filePath(fileName);
    if (!prepareFiles()) {
        logLine(QStringLiteral("Kopia bazy danych %1 nie rozpoczęta: %2").arg(database, m_error));
        return false;
    }

    // --no-password stops the tool from waiting for a typed password; --verbose produces the
    // progress lines that line() passes on.
    m_arguments = {QStringLiteral("-Fc"), QStringLiteral("--verbose"), QStringLiteral("--no-password")};
    if (!m_connection.host.isEmpty())
        m_arguments << QStringLiteral("--host=") + m_connection.host;
    m_arguments << QStringLiteral("--port=") + QString::number(m_connection.port);
    if (!m_connection.user.isEmpty())
        m_arguments << QStringLiteral("--username=") + m_connection.user;
    m_arguments << QStringLiteral("--file=") + partFile() << QStringLiteral("--dbname=") + conninfoDatabase(database);

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // libpq prefers PGPASSWORD to the password file, so an inherited value would override the one
    // written here.
    env.remove(QStringLiteral("PGPASSWORD"));
    env.insert(QStringLiteral("PGPASSFILE"), m_secretDir->filePath(QStringLiteral("pgpass")));
    if (m_connection.connectTimeoutSecs > 0)
        env.insert(QStringLiteral("PGCONNECT_TIMEOUT"), QString::number(m_connection.connectTimeoutSecs));
    m_environment = env.toStringList();

    m_process = std::make_unique<QProcess>();
    m_process->setProcessEnvironment(env);
    m_process->setWorkingDirectory(m_folder);
    // Runs in the child between fork and exec, so it may only make calls allowed there; the
    // program's own umask stays as it was.
    m_process->setChildProcessModifier([] { ::umask(077); });
    connect(m_process.get(), &QProcess::readyReadStandardError, this, &DatabaseBackup::readErrors);
    connect(m_process.get(), &QProcess::readyReadStandardOutput, this, &DatabaseBackup::readOutput);
    connect(m_process.get(), &QProcess::finished, this, &DatabaseBackup::onFinished);
    connect(m_process.get(), &QProcess::errorOccurred, this, &DatabaseBackup::onError);
    logLine(QStringLiteral("Kopia bazy danych %1 (użytkownik %2) do pliku %3")
                .arg(database, m_connection.user, m_target));
    // Set before the launch because a failed start can be reported from inside QProcess::start().
    // onError() ignores errors while the flag is false, and finish() clears it again.
    m_running = true;
    m_process->start(m_program, m_arguments);
    return true;
}

void DatabaseBackup::cancel()
{
    if (!m_running || !m_process)
        return;
    // The flag must be up before the kill: onFinished() uses it to tell a cancelled copy from a
    // crashed tool.
    m_cancelled = true;
    m_process->kill();
}

bool DatabaseBackup::run()
{
    if (!start())
        return false;
    // If the launch has already failed, finished() has been emitted and a loop entered now would
    // wait for it forever.
    if (m_running) {
        QEventLoop loop;
        connect(this, &DatabaseBackup::finished, &loop, &QEventLoop::quit);
        if (m_running)
            loop.exec();
    }
    return m_succeeded;
}

void DatabaseBackup::handleLine(const QString &text)
{
    const QString l = text.trimmed();
    if (l.isEmpty())
        return;
    m_lastLines << l;
    if (m_lastLines.size() > kKeptLines)
        m_lastLines.removeFirst();
    if (isErrorLine(l))
        m_errorLines << l;
    emit line(l);
}

void DatabaseBackup::readErrors()
{
    m_pendingErr += m_process->readAllStandardError();
    // A read can end in the middle of a line. Only text up to a line break is decoded; the rest
    // waits in m_pendingErr for the next read, which also keeps multi-byte characters whole.
    for (qsizetype end = m_pendingErr.indexOf('\n'); end >= 0; end = m_pendingErr.indexOf('\n')) {
        handleLine(QString::fromLocal8Bit(m_pendingErr.left(end)));
        m_pendingErr.remove(0, end + 1);
    }
}

void DatabaseBackup::readOutput()
{
    // With --file the tool writes nothing here; anything that comes is a message.
    const QByteArray out = m_process->readAllStandardOutput();
    for (const QByteArray &l : out.split('\n'))
        handleLine(QString::fromLocal8Bit(l));
}

void DatabaseBackup::onError(QProcess::ProcessError error)
{
    // Only a failed start is handled here, because QProcess emits no finished() for it. After a
    // crash finished() still comes and onFinished() reports it.
    if (error == QProcess::FailedToStart && m_running)
        finish(false, QStringLiteral("Nie udało się uruchomić programu %1: %2").arg(m_program, m_process->errorString()));
}

void DatabaseBackup::onFinished(int exitCode, QProcess::ExitStatus status)
{
    if (!m_running)
        return;
    readErrors();
    // The tool's last line may have no line break, so what is left is handled as a line of its
    // own.
    if (!m_pendingErr.isEmpty()) {
        handleLine(QString::fromLocal8Bit(m_pendingErr));
        m_pendingErr.clear();
    }
    if (m_cancelled) {
        finish(false, QStringLiteral("Kopia bazy danych przerwana"));
        return;
    }
    if (status != QProcess::NormalExit || exitCode != 0) {
        // With 20 kept lines this takes those from index 15 on; with 3 the qMax turns -2 into 0
        // and all are taken.
        QStringList text = m_errorLines.isEmpty() ? m_lastLines.mid(qMax(0, m_lastLines.size() - 5)) : m_errorLines;
        if (status != QProcess::NormalExit)
            text << QStringLiteral("pg_dump zakończył się nieprawidłowo");
        else
            text << QStringLiteral("pg_dump zakończył się kodem %1").arg(exitCode);
        finish(false, text.join(QLatin1Char('\n')));
        return;
    }
    const QByteArray part = QFile::encodeName(partFile());
    // QFile::rename does not replace an existing file, so a target that appeared during the dump
    // is kept and the copy fails.
    if (::chmod(part.constData(), 0600) != 0 || !QFile::rename(partFile(), m_target)) {
        finish(false, QStringLiteral("Nie można zapisać pliku %1").arg(m_target));
        return;
    }
    finish(true, {});
}

void DatabaseBackup::finish(bool ok, const QString &error)
{
    m_running = false;
    m_succeeded = ok;
    m_error = error;
    removeSecret();
    if (!ok)
        QFile::remove(partFile());
    if (ok)
        logLine(QStringLiteral("Kopia bazy danych zapisana: %1").arg(m_target));
    else
        logLine(QStringLiteral("Kopia bazy danych nie powiodła się: %1").arg(QString(error).replace(QLatin1Char('\n'), QStringLiteral(" / "))));
    // Emitted last, so that receivers find the result, the error text and the files in their final
    // state.
    emit finished(ok);
}

} // namespace vask
