/*
 * Runs outside programs in two ways. ExecuteApp discards the output and waits, up to a time limit,
 * for the exit code, or passes to ExecuteAppNoWait, which starts the program detached. ExecuteJedi
 * and ExecuteJediCallback share runCaptured, which reads the output while polling and gives it
 * back as one text or line by line. The pauses between polls go through the caller's Clock, and a
 * program still running when a waiting call gives up is killed.
 */
#include "core/util/ssexecuteapp.h"

#include "core/util/systools.h"

#include <QProcess>
#include <QtGlobal>

namespace vask {

// Written by ExecuteApp and ExecuteAppNoWait; the runs that capture output leave it alone.
ExecProcessInformation LastExecutedProcess;

namespace {

// The longest wait a 55 ms tick timer can hold: 1573040 ticks, about a day.
constexpr qint64 kLongestWaitMs = 1573040LL * 55;
constexpr int kStartWaitMs = 5000;

quint32 exitCodeOf(const QProcess &process)
{
    // For a crash on Unix exitCode() holds the signal number, so a program killed by signal 9
    // gives 137, as a shell reports it.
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
        // Bytes are decoded only once a line is complete, so a UTF-8 character split between two
        // reads stays whole. When "ab", a newline and "cd" arrive, the handler gets ab, and cd
        // waits for more input or for finish.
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

quint32 ExecuteApp(const QString &app, const QStringList &params, bool /*show*/, bool waitForEnd,
                   int ttlMinutes, const Clock &clock)
{
    if (!waitForEnd) {
        ExecProcessInformation info;
        ExecuteAppNoWait(app, params, info);
        return ExecNotYet;
    }
    const Clock &c = clock;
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
        c.waitMs(2000);
        // From here 0 means started and still to be waited for; the real exit code replaces it
        // below.
        state = state == ExecCreated ? 0u : quint32(ExecNoExitCode);
        if (state == 0) {
            // Widened to 64 bits before multiplying. 60 minutes give 3,600,000 ms; the default
            // 7200 minutes would be 432,000,000 ms, so kLongestWaitMs cuts the wait to 86,517,200
            // ms, about 24 hours.
            const qint64 ttlMs = qint64(ttlMinutes > 0 ? ttlMinutes : 7200) * 60 * 1000;
            const qint64 deadline = c.monotonicMs() + std::min(ttlMs, kLongestWaitMs);
            state = ExecStillActive;
            for (;;) {
                // waitForFinished(0) returns at once but lets QProcess notice the end. It is
                // tested before the deadline, so a program that finished during the last pause
                // still gives its own code.
                if (process.state() == QProcess::NotRunning || process.waitForFinished(0)) {
                    state = exitCodeOf(process);
                    break;
                }
                if (c.monotonicMs() > deadline) {
                    state = ExecTimedOut;
                    break;
                }
                c.waitMs(1000);
            }
        }
    } catch (...) {
        qWarning("Oczekiwanie na proces: nieznany błąd");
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
        qWarning("Uruchomienie procesu: nieznany błąd");
    }
}

namespace {

// The common run of ExecuteJedi and ExecuteJediCallback: starts the program,
// hands its output to the splitters (or collects it) and waits for the end.
quint32 runCaptured(const QString &app, const QStringList &params, const std::atomic<bool> *abortFlag,
                    LineSplitter *out, LineSplitter *err, QByteArray *merged, QString *failure,
                    const Clock &c)
{
    QProcess process;
    process.setProgram(app.trimmed());
    process.setArguments(params);
    process.setStandardInputFile(QProcess::nullDevice());
    if (merged)
        process.setProcessChannelMode(QProcess::MergedChannels);
    // Either merged is set or both out and err are. Each pass empties standard output before
    // standard error, so the order of lines between the two channels is not kept.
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
    // waitForFinished(0) also reads the pipes and sets off drain, so the handlers run on this
    // thread within the loop and a talkative program is not left stuck on a full pipe.
    while (process.state() != QProcess::NotRunning && !process.waitForFinished(0)) {
        if (abortFlag && abortFlag->load()) {
            aborted = true;
            break;
        }
        c.waitMs(200);
    }
    endProcess(process);
    // Collects what came after the last signal; it must precede finish, which hands over the last
    // line even without a newline.
    drain();
    if (!merged) {
        out->finish();
        err->finish();
    }
    // An abort keeps the lines already delivered but not the killed program's exit code.
    if (aborted)
        return ExecNotYet;
    return exitCodeOf(process);
}

} // namespace

quint32 ExecuteJedi(const QString &app, const QStringList &params, QString &output, const Clock &clock)
{
    output.clear();
    QByteArray bytes;
    QString failure;
    quint32 code = ExecNotYet;
    try {
        code = runCaptured(app, params, nullptr, nullptr, nullptr, &bytes, &failure,
                           clock);
    } catch (const std::exception &e) {
        failure = QStringLiteral("Błąd wykonania : ") + app + QLatin1Char(' ') + QString::fromUtf8(e.what());
    }
    output = failure.isEmpty() ? QString::fromUtf8(bytes) : failure;
    return failure.isEmpty() ? code : ExecNotYet;
}

quint32 ExecuteJediCallback(const QString &app, const QStringList &params,
                            const std::atomic<bool> *abortFlag, const TTextHandler &onOutputLine,
                            const TTextHandler &onErrorLine, const Clock &clock)
{
    LineSplitter out(onOutputLine);
    LineSplitter err(onErrorLine);
    QString failure;
    quint32 code = ExecNotYet;
    try {
        code = runCaptured(app, params, abortFlag, &out, &err, nullptr, &failure,
                           clock);
    } catch (const std::exception &e) {
        failure = QStringLiteral("Błąd wykonania : ") + app + QLatin1Char(' ') + QString::fromUtf8(e.what());
    }
    // An abort sets no failure text, so it gives ExecNotYet without this call of onErrorLine; a
    // failed start reports its text first.
    if (!failure.isEmpty()) {
        if (onErrorLine)
            onErrorLine(failure);
        return ExecNotYet;
    }
    return code;
}

} // namespace vask
