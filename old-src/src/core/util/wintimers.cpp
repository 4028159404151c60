#include "core/util/wintimers.h"

#include <algorithm>
#include <limits>

namespace vask {

namespace {

using Wide = __int128;

qint64 saturated(Wide v)
{
    if (v > std::numeric_limits<qint64>::max())
        return std::numeric_limits<qint64>::max();
    if (v < std::numeric_limits<qint64>::min())
        return std::numeric_limits<qint64>::min();
    return qint64(v);
}

// The counter counts nanoseconds.
constexpr qint64 kCountsPerMs = 1000000;
constexpr qint64 kCountsPerSec = 1000000000;

struct Armed
{
    qint64 start;
    qint64 end;
};

Armed arm(const Clock &clock, qint64 interval, qint64 countsPerUnit)
{
    const qint64 start = clock.monotonicNs();
    return {start, saturated(Wide(start) + Wide(countsPerUnit) * interval)};
}

// The counter is monotonic and 64-bit, so an end at or before the start can
// only come from an interval of 0 or less: that timer has run out.
bool expired(const Clock &clock, qint64 start, qint64 end)
{
    if (end <= start)
        return true;
    return clock.monotonicNs() > end;
}

} // namespace

TWinTimer::TWinTimer(const Clock &clock)
    : m_clock(&clock)
{
    Start(1);
}

void TWinTimer::Start(qint64 msec)
{
    const Armed a = arm(*m_clock, msec <= 0 ? 1 : msec, kCountsPerMs);
    m_start = a.start;
    m_end = a.end;
}

void TWinTimer::StartSecs(qint64 sec)
{
    if (sec <= 0) {
        Start(1);
        return;
    }
    const Armed a = arm(*m_clock, sec, kCountsPerSec);
    m_start = a.start;
    m_end = a.end;
}

bool TWinTimer::Expired() const
{
    return expired(*m_clock, m_start, m_end);
}

TWinTimerCmpnt::TWinTimerCmpnt(QObject *owner, const Clock &clock)
    : QObject(owner), m_clock(&clock)
{
    Start(1);
}

void TWinTimerCmpnt::Start(qint64 msec)
{
    const Armed a = arm(*m_clock, msec, kCountsPerMs);
    m_start = a.start;
    m_end = a.end;
}

void TWinTimerCmpnt::StartSecs(qint64 sec)
{
    const Armed a = arm(*m_clock, sec, kCountsPerSec);
    m_start = a.start;
    m_end = a.end;
}

bool TWinTimerCmpnt::Expired() const
{
    return expired(*m_clock, m_start, m_end);
}

qint64 TickCount(const Clock &clock)
{
    const qint64 ms = clock.monotonicMs();
    return ms >= 0 ? ms / MsPerTick : 0;
}

void TickTimerStart(EventTimer &t, int ticks, const Clock &clock)
{
    t.StartTics = TickCount(clock);
    t.ExpireTics = t.StartTics + qMin(ticks, TicksPerDay);
}

void TickTimerStartSecs(EventTimer &t, int secs, const Clock &clock)
{
    // In 64 bits: a long interval must reach the day's cap, not wrap.
    const qint64 ticks = qint64(secs) * 1675 / 92;
    TickTimerStart(t, int(std::clamp<qint64>(ticks, std::numeric_limits<int>::min(), TicksPerDay)),
                   clock);
}

bool TickTimerExpired(const EventTimer &t, const Clock &clock)
{
    return TickCount(clock) > t.ExpireTics;
}

void DelayWithMessages(quint32 ms, const Clock &clock)
{
    // The monotonic count, so that a change of the wall clock does not
    // shorten or stretch the wait.
    const qint64 start = clock.monotonicMs();
    do {
        clock.sleepMs(1);
    } while (clock.monotonicMs() - start < qint64(ms));
}

} // namespace vask
