/*
 * Helpers for session tests that handle the log file and turn a test database's connection values
 * into the variables and environment a session starts from. Removing and reading the log both go
 * through mainLogPath, so they act on the same file.
 */
#include "sessiontestsupport.h"

#include "core/log/debugut.h"

#include <QFile>

#include <atomic>

namespace vask::test {

QString mainLogPath()
{
    QString p = QStringLiteral("MainODAC.Log");
    MakeLogFilePath(p);
    return p;
}

void removeMainLog()
{
    QFile::remove(mainLogPath());
}

QStringList mainLogLines()
{
    QFile f(mainLogPath());
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"));
    // Text that ends in a line break splits into one empty piece too many: "a\r\nb\r\n" gives "a",
    // "b" and "", and two lines remain.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

db::MainODACVariables varsFor(const db::ConnectionParams &p)
{
    db::MainODACVariables v;
    v.MainDBName = p.database;
    v.MainDBUserName = p.user;
    v.MainDBPassword = QStringLiteral("haslo");
    v.MainDBNetON = false;
    return v;
}

db::MainODACEnvironment envFor(const db::ConnectionParams &p, RecordingMessages *messages, ManualClock *clock)
{
    static std::atomic<int> counter{0};
    db::MainODACEnvironment env;
    env.messages = messages;
    env.clock = clock;
    env.localServer = {p.host, p.port};
    env.connectionName = QStringLiteral("main_session_%1").arg(++counter);
    // Never the real local cluster of the installation.
    env.startLocalDatabase = [](db::TdmMainODAC &) { return false; };
    return env;
}

} // namespace vask::test
