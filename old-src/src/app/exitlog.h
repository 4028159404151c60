#pragma once

#include "core/util/clock.h"

#include <QDateTime>
#include <QString>

#include <functional>

namespace vask::app {

// The exit code of a main loop ended by an exception.
inline constexpr int kExitLoopException = 3;

// Appends "yyyy-mm-dd  HH:MM  " + text to "vaskEXITER2.Log" in the log
// folder. Never fails its caller.
void WriteExitLog(const QString &text, const QDateTime &at);

// Runs the main loop; an exception that ends it goes to the exit log, stamped
// with the time of 'clock' (the system's when none is given), and gives
// kExitLoopException.
int RunMainLoop(const std::function<int()> &loop, const Clock *clock = nullptr);

} // namespace vask::app
