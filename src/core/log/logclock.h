#pragma once

#include <QDateTime>
#include <QtGlobal>

namespace vask {

// Where the log writers take the time from: the local wall time for the stamps
// and file dates, and a monotonic millisecond counter for the flush gaps of the
// daily rolling logs. Tests hand their own clock to ScopedLogState (debugut.h)
// to step through seconds and days without waiting.
class LogClock
{
public:
    virtual ~LogClock() = default;
    virtual QDateTime now() const = 0;      // local date and time
    virtual qint64 monotonicMs() const = 0; // never goes back; any origin
};

// The machine's clock.
const LogClock &systemLogClock();

} // namespace vask
