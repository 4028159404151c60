#pragma once

#include "core/util/clock.h"

#include <QObject>
#include <QtGlobal>

namespace vask {

// A one-shot interval timer: arm it, then poll Expired. It counts on the
// clock's monotonic nanoseconds (the counter, at 10^9 counts a second).
class IWinTimer
{
public:
    virtual ~IWinTimer() = default;
    virtual void Start(qint64 msec) = 0;
    virtual void StartSecs(qint64 sec) = 0;
    virtual bool Expired() const = 0;
};

// Armed for 1 ms when made. An interval of 0 or less arms it for 1 ms.
class TWinTimer : public IWinTimer
{
public:
    explicit TWinTimer(const Clock &clock = systemClock());
    void Start(qint64 msec) override;
    void StartSecs(qint64 sec) override;
    // True once the counter has passed the end.
    bool Expired() const override;

    qint64 tStart() const { return m_start; }
    qint64 tEnd() const { return m_end; }

private:
    const Clock *m_clock;
    qint64 m_start = 0;
    qint64 m_end = 0;
};

// The same timer as a component that a form or data module owns. It takes
// the interval as given: 0 or less has run out at the next call.
class TWinTimerCmpnt : public QObject
{
    Q_OBJECT
public:
    explicit TWinTimerCmpnt(QObject *owner = nullptr, const Clock &clock = systemClock());
    void Start(qint64 msec);
    void StartSecs(qint64 sec);
    bool Expired() const;

    qint64 tStart() const { return m_start; }
    qint64 tEnd() const { return m_end; }

private:
    const Clock *m_clock;
    qint64 m_start = 0;
    qint64 m_end = 0;
};

// Tick timers count ticks of 55 ms, the rate of the old PC clock.
inline constexpr int MsPerTick = 55;
inline constexpr int TicksPerDay = 1573040; // the longest interval a tick timer takes

// Tick counts of a tick timer: the clock's monotonic milliseconds divided by 55. Both are
// 64-bit and the count never wraps, so a deadline holds across midnight and
// across any length of running.
struct EventTimer
{
    qint64 StartTics = 0;
    qint64 ExpireTics = 0;
};

// The tick count now.
qint64 TickCount(const Clock &clock = systemClock());
// Runs out 'ticks' ticks from now, at most TicksPerDay.
void TickTimerStart(EventTimer &t, int ticks, const Clock &clock = systemClock());
// secs * 1675 / 92 ticks (18 for 1 s, 182 for 10 s), at most TicksPerDay.
void TickTimerStartSecs(EventTimer &t, int secs, const Clock &clock = systemClock());
// True once the tick count has passed ExpireTics.
bool TickTimerExpired(const EventTimer &t, const Clock &clock = systemClock());

// Waits at least ms milliseconds, sleeping 1 ms at a time on the clock and at
// least once. Nothing is dispatched while it waits.
void DelayWithMessages(quint32 ms, const Clock &clock = systemClock());

} // namespace vask
