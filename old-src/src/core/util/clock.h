#pragma once

#include <QDateTime>
#include <QtGlobal>

namespace vask {

// The program's one clock. Whatever reads the time or waits takes a Clock
// (the system's when none is given), so that tests move time on instead of
// sleeping through it.
class Clock
{
public:
    virtual ~Clock() = default;

    // The local date and time: stamps, file dates, rows' dates.
    virtual QDateTime now() const = 0;
    // A monotonic count in nanoseconds for intervals and time-outs: never goes
    // back and ignores changes of the wall clock; any origin; 64-bit, so it
    // does not wrap while the program runs.
    virtual qint64 monotonicNs() const = 0;
    // Blocks this thread for 'ms' milliseconds; nothing is served meanwhile.
    virtual void sleepMs(quint32 ms) const = 0;
    // Waits 'ms' milliseconds while this thread's events are served (input,
    // timers, process notifications), so a window stays alive.
    virtual void waitMs(quint32 ms) const = 0;

    qint64 monotonicMs() const { return monotonicNs() / 1000000; }
};

// The machine's clock. Never destroyed: logs written from destructors at exit
// still read it.
const Clock &systemClock();

} // namespace vask
