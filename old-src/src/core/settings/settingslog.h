#pragma once

#include <QString>

// The log lines of the settings store, the accessors and the operations log,
// written through the program's log writers. Never raise.
namespace vask::settingslog {

// One line of "vaskReg.log" (plain, undated file).
void regLine(const QString &text);
// One stamped line of "vask_err.log".
void errLine(const QString &text);
// An exception record (class, place, the exception's message; empty when none).
void exception(const QString &caller, const QString &info, const QString &message);
// One line of "RegAccessTimers.log" (a day file, five kept).
void timerLine(const QString &text);

} // namespace vask::settingslog
