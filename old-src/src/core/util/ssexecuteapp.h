#pragma once

#include "core/util/clock.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <atomic>
#include <functional>

namespace vask {

// Exit codes and states that ExecuteApp answers besides a program's own code.
enum : quint32 {
    ExecNotYet = 65535,         // the run has not got further (any call without WaitForEnd)
    ExecCreated = 65534,        // started, exit code not yet read
    ExecNoExitCode = 65533,     // no exit code 2 s after the start (also: never started)
    ExecWaitFailed = 65532,     // the exit code could not be read while waiting
    ExecTimedOut = 65531,       // the time-out ran out and the program was ended
    ExecStillActive = 259,      // running, while waiting
};

// The most recently started program (written by ExecuteApp and ExecuteAppNoWait).
struct ExecProcessInformation
{
    qint64 processId = 0;
};
extern ExecProcessInformation LastExecutedProcess;


// The runs below wait on the clock's waitMs, which serves this thread's events
// (the system clock's does); tests give a clock that does not sleep.

// Runs 'app' with 'params' (no shell: the arguments reach the program as they
// are). With 'waitForEnd' the call waits, serving events, for the program's end
// and answers its exit code or one of the states above; 'ttlMinutes' of 0 or
// less means 7200, and no wait lasts longer than about 24 hours. A program
// killed by a signal answers 128 + the signal's number, as a shell would.
// Without 'waitForEnd' the program is started on its own and ExecNotYet comes
// back at once. 'show' is kept for callers; a program started here has no
// window state to set.
quint32 ExecuteApp(const QString &app, const QStringList &params, bool show, bool waitForEnd,
                   int ttlMinutes, const Clock &clock = systemClock());

// Starts 'app' on its own and never raises; 'info' receives its process id
// (0 when it could not be started).
void ExecuteAppNoWait(const QString &app, const QStringList &params, ExecProcessInformation &info);

// Runs 'app' to its end while serving events and answers its exit code, with
// everything it wrote (standard output and errors together) in 'output'.
// A program that cannot be started answers 65535 and the text
// "Błąd wykonania : <app> <reason>".
quint32 ExecuteJedi(const QString &app, const QStringList &params, QString &output,
                    const Clock &clock = systemClock());

using TTextHandler = std::function<void(const QString &line)>;

// As ExecuteJedi, handing every line of standard output to 'onOutputLine' and
// every line of the error output to 'onErrorLine' as they come (without their
// line ends). Setting '*abortFlag' ends the program; the call then answers 65535.
// A failed start hands "Błąd wykonania : ..." to 'onErrorLine'.
quint32 ExecuteJediCallback(const QString &app, const QStringList &params,
                            const std::atomic<bool> *abortFlag, const TTextHandler &onOutputLine,
                            const TTextHandler &onErrorLine, const Clock &clock = systemClock());

} // namespace vask
