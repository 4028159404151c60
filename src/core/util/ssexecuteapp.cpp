#include "core/util/ssexecuteapp.h"

#include "core/util/systools.h"

#include <QElapsedTimer>
#include <QProcess>

namespace vask {

ExecProcessInformation LastExecutedProcess;

namespace {

class SteadyClock final : public ExecClock
{
public:
    SteadyClock() { m_timer.start(); }
    qint64 msecsNow() override { return m_timer.elapsed(); }
    void wait(quint32 ms) override { DelayMs(ms, true); }

private:
    QElapsedTimer m_timer;
};

// The longest wait a 55 ms tick timer can hold: 1573040 ticks, about a day.
constexpr qint64 kLongestWaitMs = 1573040LL * 55;
constexpr int kStartWaitMs = 5000;

quint32 exitCodeOf(const QProcess &process)
{
    if (process.exitStatus() == QProcess::CrashExit)
        return 128 + quint32(process.exitCode());
    return quint32(process.exitCode());
}

void endProcess(QProcess &process)
{
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished(2000);
    }
}

// Splits what a channel delivers into lines, keeping an unfinished last line
// until the rest of it arrives or the program ends.
class LineSplitter
{
public:
    explicit LineSplitter(const TTextHandler &handler) : m_handler(handler) {}
    void feed(const QByteArray &bytes)
    {
        m_pending += bytes;
        qsizetype end;
        while ((end = m_pending.indexOf('\n')) >= 0) {
            emitLine(m_pending.left(end));
            m_pending.remove(0, end + 1);
        }
    }
    void finish()
    {
        if (!m_pending.isEmpty())
            emitLine(m_pending);
        m_pending.clear();
    }

private:
    void emitLine(QByteArray line)
    {
        if (line.endsWith('\r'))
            line.chop(1);
        if (m_handler)
            m_handler(QString::fromUtf8(line));
    }
    TTextHandler m_handler;
    QByteArray m_pending;
};

QString startFailureText(const QString &app, const QProcess &process)
{
    return QStringLiteral("Błąd wykonania : ") + app + QLatin1Char(' ') + process.errorString();
}

} // namespace

ExecClock &defaultExecClock()
{
    static SteadyClock clock;
    return clock;
}

quint32 ExecuteApp(const QString &app, const QStringList &params, bool /*show*/, bool waitForEnd,
                   int ttlMinutes, ExecClock *clock)
{
    if (!waitForEnd) {
        ExecProcessInformation info;
        ExecuteAppNoWait(app, params, info);
        return ExecNotYet;
    }
    ExecClock &c = clock ? *clock : defaultExecClock();
    quint32 state = ExecNotYet;
    QProcess process;
    process.setProgram(app.trimmed());
    process.setArguments(params);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    try {
        process.start();
        if (process.waitForStarted(kStartWaitMs)) {
            state = ExecCreated;
            LastExecutedProcess.processId = process.processId();
        }
        c.wait(2000);
        state = state == ExecCreated ? 0u : quint32(ExecNoExitCode);
        if (state == 0) {
            const qint64 ttlMs = qint64(ttlMinutes > 0 ? ttlMinutes : 7200) * 60 * 1000;
            const qint64 deadline = c.msecsNow() + std::min(ttlMs, kLongestWaitMs);
            state = ExecStillActive;
            for (;;) {
                if (process.state() == QProcess::NotRunning || process.waitForFinished(0)) {
                    state = exitCodeOf(process);
                    break;
                }
                if (c.msecsNow() > deadline) {
                    state = ExecTimedOut;
                    break;
                }
                c.wait(1000);
            }
        }
    } catch (...) {
    }
    endProcess(process);
    return state;
}

void ExecuteAppNoWait(const QString &app, const QStringList &params, ExecProcessInformation &info)
{
    info = {};
    try {
        qint64 pid = 0;
        QProcess process;
        process.setProgram(app.trimmed());
        process.setArguments(params);
        process.setStandardInputFile(QProcess::nullDevice());
        if (process.startDetached(&pid))
            info.processId = pid;
        LastExecutedProcess = info;
    } catch (...) {
    }
}

namespace {

// The common run of ExecuteJedi and ExecuteJediCallback: starts the program,
// hands its output to the splitters (or collects it) and waits for the end.
quint32 runCaptured(const QString &app, const QStringList &params, const std::atomic<bool> *abortFlag,
                    LineSplitter *out, LineSplitter *err, QByteArray *merged, QString *failure,
                    ExecClock &c)
{
    QProcess process;
    process.setProgram(app.trimmed());
    process.setArguments(params);
    process.setStandardInputFile(QProcess::nullDevice());
    if (merged)
        process.setProcessChannelMode(QProcess::MergedChannels);
    auto drain = [&] {
        if (merged) {
            *merged += process.readAllStandardOutput();
            return;
        }
        out->feed(process.readAllStandardOutput());
        err->feed(process.readAllStandardError());
    };
    QObject::connect(&process, &QProcess::readyReadStandardOutput, drain);
    QObject::connect(&process, &QProcess::readyReadStandardError, drain);

    process.start();
    if (!process.waitForStarted(kStartWaitMs)) {
        *failure = startFailureText(app, process);
        endProcess(process);
        return ExecNotYet;
    }
    bool aborted = false;
    while (process.state() != QProcess::NotRunning && !process.waitForFinished(0)) {
        if (abortFlag && abortFlag->load()) {
            aborted = true;
            break;
        }
        c.wait(200);
    }
    endProcess(process);
    drain();
    if (!merged) {
        out->finish();
        err->finish();
    }
    if (aborted)
        return ExecNotYet;
    return exitCodeOf(process);
}

} // namespace

quint32 ExecuteJedi(const QString &app, const QStringList &params, QString &output, ExecClock *clock)
{
    output.clear();
    QByteArray bytes;
    QString failure;
    quint32 code = ExecNotYet;
    try {
        code = runCaptured(app, params, nullptr, nullptr, nullptr, &bytes, &failure,
                           clock ? *clock : defaultExecClock());
    } catch (const std::exception &e) {
        failure = QStringLiteral("Błąd wykonania : ") + app + QLatin1Char(' ') + QString::fromUtf8(e.what());
    }
    output = failure.isEmpty() ? QString::fromUtf8(bytes) : failure;
    return failure.isEmpty() ? code : ExecNotYet;
}

quint32 ExecuteJediCallback(const QString &app, const QStringList &params,
                            const std::atomic<bool> *abortFlag, const TTextHandler &onOutputLine,
                            const TTextHandler &onErrorLine, ExecClock *clock)
{
    LineSplitter out(onOutputLine);
    LineSplitter err(onErrorLine);
    QString failure;
    quint32 code = ExecNotYet;
    try {
        code = runCaptured(app, params, abortFlag, &out, &err, nullptr, &failure,
                           clock ? *clock : defaultExecClock());
    } catch (const std::exception &e) {
        failure = QStringLiteral("Błąd wykonania : ") + app + QLatin1Char(' ') + QString::fromUtf8(e.what());
    }
    if (!failure.isEmpty()) {
        if (onErrorLine)
            onErrorLine(failure);
        return ExecNotYet;
    }
    return code;
}

} // namespace vask
