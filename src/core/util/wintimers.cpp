#include "core/util/wintimers.h"

#include <QThread>

#include <algorithm>
#include <chrono>
#include <limits>

namespace vask {

namespace {

class SystemTimerClock : public TimerClock
{
public:
    qint64 PerformanceCounter() const override
    {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(
                   std::chrono::steady_clock::now().time_since_epoch()).count();
    }
    qint64 PerformanceFrequency() const override { return 1000000000; }
    qint64 TickCountMs() const override
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch()).count();
    }
    void SleepMs(quint32 ms) const override { QThread::msleep(ms); }
};

using Wide = __int128;

qint64 saturated(Wide v)
{
    if (v > std::numeric_limits<qint64>::max())
        return std::numeric_limits<qint64>::max();
    if (v < std::numeric_limits<qint64>::min())
        return std::numeric_limits<qint64>::min();
    return qint64(v);
}

// frequency / 1000 * msec, rounded half to even.
qint64 countsForMs(qint64 frequency, qint64 msec)
{
    const Wide num = Wide(frequency) * msec;
    Wide q = num / 1000;
    const Wide r = num % 1000;
    const Wide twice = (r < 0 ? -r : r) * 2;
    if (twice > 1000 || (twice == 1000 && q % 2 != 0))
        q += num < 0 ? -1 : 1;
    return saturated(q);
}

struct Armed
{
    qint64 start;
    qint64 end;
};

Armed armMs(const TimerClock &clock, qint64 msec)
{
    // The frequency is read at every arming.
    const qint64 frequency = clock.PerformanceFrequency();
    const qint64 start = clock.PerformanceCounter();
    return {start, saturated(Wide(start) + countsForMs(frequency, msec))};
}

Armed armSecs(const TimerClock &clock, qint64 sec)
{
    const qint64 frequency = clock.PerformanceFrequency();
    const qint64 start = clock.PerformanceCounter();
    return {start, saturated(Wide(start) + Wide(frequency) * sec)};
}

// The counter is monotonic and 64-bit, so an end at or before the start can
// only come from an interval of 0 or less: that timer has run out.
bool expired(const TimerClock &clock, qint64 start, qint64 end)
{
    if (end <= start)
        return true;
    return clock.PerformanceCounter() > end;
}

} // namespace

const TimerClock &systemTimerClock()
{
    static const SystemTimerClock clock;
    return clock;
}

TWinTimer::TWinTimer(const TimerClock &clock)
    : m_clock(&clock)
{
    Start(1);
}

void TWinTimer::Start(qint64 msec)
{
    const Armed a = armMs(*m_clock, msec <= 0 ? 1 : msec);
    m_start = a.start;
    m_end = a.end;
}

void TWinTimer::StartSecs(qint64 sec)
{
    if (sec <= 0) {
        Start(1);
        return;
    }
    const Armed a = armSecs(*m_clock, sec);
    m_start = a.start;
    m_end = a.end;
}

bool TWinTimer::Expired() const
{
    return expired(*m_clock, m_start, m_end);
}

TWinTimerCmpnt::TWinTimerCmpnt(QObject *owner, const TimerClock &clock)
    : QObject(owner), m_clock(&clock)
{
    Start(1);
}

void TWinTimerCmpnt::Start(qint64 msec)
{
    const Armed a = armMs(*m_clock, msec);
    m_start = a.start;
    m_end = a.end;
}

void TWinTimerCmpnt::StartSecs(qint64 sec)
{
    const Armed a = armSecs(*m_clock, sec);
    m_start = a.start;
    m_end = a.end;
}

bool TWinTimerCmpnt::Expired() const
{
    return expired(*m_clock, m_start, m_end);
}

qint64 TickCount(const TimerClock &clock)
{
    const qint64 ms = clock.TickCountMs();
    return ms >= 0 ? ms / MsPerTick : 0;
}

void TickTimerStart(EventTimer &t, int ticks, const TimerClock &clock)
{
    t.StartTics = TickCount(clock);
    t.ExpireTics = t.StartTics + qMin(ticks, TicksPerDay);
}

void TickTimerStartSecs(EventTimer &t, int secs, const TimerClock &clock)
{
    // In 64 bits: a long interval must reach the day's cap, not wrap.
    const qint64 ticks = qint64(secs) * 1675 / 92;
    TickTimerStart(t, int(std::clamp<qint64>(ticks, std::numeric_limits<int>::min(), TicksPerDay)),
                   clock);
}

bool TickTimerExpired(const EventTimer &t, const TimerClock &clock)
{
    return TickCount(clock) > t.ExpireTics;
}

void DelayWithMessages(quint32 ms, const TimerClock &clock)
{
    // The monotonic count, so that a change of the wall clock does not
    // shorten or stretch the wait.
    const qint64 start = clock.TickCountMs();
    do {
        clock.SleepMs(1);
    } while (clock.TickCountMs() - start < qint64(ms));
}

} // namespace vask
