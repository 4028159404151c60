/*
 * Starts real child processes through ExecuteApp, ExecuteAppNoWait, ExecuteJedi and
 * ExecuteJediCallback and checks exit codes, captured output, time-outs and aborting. Waiting goes
 * through a ManualClock whose time jumps ahead, so a minute's time-out passes quickly, while a
 * QElapsedTimer limits the real time spent. The tests need a Unix system with sh, sleep, touch and
 * true, and one of them looks into /proc.
 */
#include "core/util/ssexecuteapp.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include "support/manualclock.h"

#include <gtest/gtest.h>

using namespace vask;

namespace {

// The clock's time moves by what is waited for; a real millisecond or two
// passes per wait so the child process gets on meanwhile.
void letTheChildRunDuringWaits(test::ManualClock &clock)
{
    clock.onWait = [](int) {
        QThread::msleep(2);
        QCoreApplication::processEvents();
    };
}

} // namespace

TEST(ExecuteApp, WaitedRunGivesExitCodeOrState)
{
    // A program ended by a signal reports 128 plus the signal number, here 137; $$ is the shell's
    // own process id, so it kills itself. A program that cannot be started and one that runs too
    // long each have a code of their own.
    const struct { const char *name; QString app; QStringList params; int ttl; quint32 code; } rows[] = {
        {"exit 0", "sh", {"-c", "exit 0"}, 5, 0},
        {"own exit code", "sh", {"-c", "exit 7"}, 5, 7},
        {"killed by a signal", "sh", {"-c", "kill -9 $$"}, 5, 128 + 9},
        {"program that does not exist", "/no/such/program", {}, 5, ExecNoExitCode},
        {"runs past its time-out", "sleep", {"30"}, 1, ExecTimedOut},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.name);
        test::ManualClock clock;
        letTheChildRunDuringWaits(clock);
        QElapsedTimer real;
        real.start();
        EXPECT_EQ(ExecuteApp(r.app, r.params, false, true, r.ttl, clock), r.code);
        // Real time: sitting out the 30 seconds of sleep would fail here.
        EXPECT_LT(real.elapsed(), 5000);
    }
}

TEST(ExecuteApp, TimedOutProgramIsEndedAfterTheTtl)
{
    test::ManualClock clock;
    letTheChildRunDuringWaits(clock);
    const qint64 start = clock.monotonicMs();
    // The ttl of 1 means one minute on the clock, as the bounds below show.
    EXPECT_EQ(ExecuteApp("sleep", {"30"}, false, true, 1, clock), ExecTimedOut);
    // 2 s before the first look, then one look a second until a minute is over.
    EXPECT_GE(clock.monotonicMs() - start, 2000 + 60000);
    EXPECT_LE(clock.monotonicMs() - start, 2000 + 62000);
    // Stops the test here if no process id was stored, because /proc/0 does not exist and the
    // check below would then pass without proving anything.
    ASSERT_GT(LastExecutedProcess.processId, 0);
    // Ended and reaped: no entry is left in the process table.
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/proc/%1").arg(LastExecutedProcess.processId)));
}

TEST(ExecuteApp, ArgumentsReachTheProgramUnchangedWithoutAShell)
{
    QTemporaryDir dir;
    // A shell would split this name at the spaces and the semicolon. Only if it arrives as a
    // single argument does a file with exactly this name appear.
    const QString marker = dir.filePath("made by; rm -rf x");
    test::ManualClock clock;
    letTheChildRunDuringWaits(clock);
    EXPECT_EQ(ExecuteApp("touch", {marker}, false, true, 5, clock), 0u);
    EXPECT_TRUE(QFile::exists(marker));
}

TEST(ExecuteApp, WithoutWaitingAnswersAtOnceAndStartsTheProgram)
{
    QTemporaryDir dir;
    const QString marker = dir.filePath("started");
    // The program may still be running when the call returns, so there is no exit code to give.
    EXPECT_EQ(ExecuteApp("touch", {marker}, false, false, 0), ExecNotYet);
    ExecProcessInformation info;
    ExecuteAppNoWait("/no/such/program", {}, info);
    // A failed start is seen only by the process id of 0.
    EXPECT_EQ(info.processId, 0);
    ExecuteAppNoWait("true", {}, info);
    EXPECT_GT(info.processId, 0);
    // Gives the program started above up to two seconds of real time, 200 looks of 10 ms, to
    // create the file.
    for (int i = 0; i < 200 && !QFile::exists(marker); ++i)
        QThread::msleep(10);
    EXPECT_TRUE(QFile::exists(marker));
}

TEST(ExecuteJedi, CapturesOutputAndExitCode)
{
    test::ManualClock clock;
    letTheChildRunDuringWaits(clock);
    QString output;
    // Both streams of the program end up in the one output text.
    EXPECT_EQ(ExecuteJedi("sh", {"-c", "echo zażółć; echo err >&2; exit 3"}, output, clock), 3u);
    EXPECT_TRUE(output.contains(QStringLiteral("zażółć\n")));
    EXPECT_TRUE(output.contains("err\n"));

    EXPECT_EQ(ExecuteJedi("/no/such/program", {"-x"}, output, clock), ExecNotYet);
    // The message stands at the very start, so the output of the run before has been replaced.
    EXPECT_TRUE(output.startsWith("Błąd wykonania : /no/such/program ")) << output.toStdString();
}

TEST(ExecuteJedi, CallbacksGetEveryLineAsItComesAndAbortEndsTheProgram)
{
    test::ManualClock clock;
    letTheChildRunDuringWaits(clock);
    QStringList out, err;
    // Both kinds of line end are removed, and "last" is delivered although no line end follows it.
    const quint32 code = ExecuteJediCallback(
        "sh", {"-c", "printf 'one\\r\\ntwo\\n'; echo bad >&2; printf 'last'"}, nullptr,
        [&](const QString &l) { out << l; }, [&](const QString &l) { err << l; }, clock);
    EXPECT_EQ(code, 0u);
    EXPECT_EQ(out, QStringList({"one", "two", "last"}));
    EXPECT_EQ(err, QStringList({"bad"}));

    std::atomic<bool> abort{false};
    out.clear();
    QElapsedTimer real;
    real.start();
    // The callback sets the flag while the program is still running. The exec makes sleep take the
    // place of the shell, so ending the one process leaves no sleep behind.
    const quint32 aborted = ExecuteJediCallback(
        "sh", {"-c", "echo first; exec sleep 30"}, &abort,
        [&](const QString &l) { out << l; abort = true; }, nullptr, clock);
    EXPECT_EQ(aborted, ExecNotYet);
    EXPECT_EQ(out, QStringList({"first"}));
    EXPECT_LT(real.elapsed(), 10000);

    err.clear();
    // A failed start is reported through the error callback; the callback for normal output may be
    // null.
    EXPECT_EQ(ExecuteJediCallback("/no/such/program", {}, nullptr, nullptr,
                                  [&](const QString &l) { err << l; }, clock), ExecNotYet);
    ASSERT_EQ(err.size(), 1);
    EXPECT_TRUE(err[0].startsWith("Błąd wykonania : /no/such/program "));
}
