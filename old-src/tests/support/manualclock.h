#pragma once

#include "core/util/clock.h"

#include <QDateTime>

#include <atomic>
#include <functional>
#include <mutex>

namespace vask::test {

// A clock that moves only when the test moves it, or by what is slept or
// waited on it: wall time and the monotonic count move together, and
// setNow() changes the wall time alone (a change of the machine's clock).
// Safe to read from several threads.
class ManualClock : public Clock
{
public:
    explicit ManualClock(const QDateTime &start = QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9, 42)))
        : m_wall(start)
    {
    }

    QDateTime now() const override
    {
        std::lock_guard lock(m_mutex);
        return m_wall;
    }
    qint64 monotonicNs() const override { return m_ns.load(); }
    void sleepMs(quint32 ms) const override
    {
        const int n = ++m_sleeps;
        m_sleptMs += ms;
        move(qint64(ms) * 1000000);
        if (onSleep)
            onSleep(n);
    }
    void waitMs(quint32 ms) const override
    {
        const int n = ++m_waits;
        m_waitedMs += ms;
        move(qint64(ms) * 1000000);
        if (onWait)
            onWait(n);
    }

    // Run after each sleep or wait, with how many there were so far: what
    // another workstation does meanwhile (releases a lock on the third retry).
    std::function<void(int)> onSleep;
    std::function<void(int)> onWait;

    void advanceMs(qint64 ms) const { move(ms * 1000000); }
    void advanceNs(qint64 ns) const { move(ns); }
    void setNow(const QDateTime &wall)
    {
        std::lock_guard lock(m_mutex);
        m_wall = wall;
    }
    void setNow(const QDate &d, const QTime &t) { setNow(QDateTime(d, t)); }

    int sleeps() const { return m_sleeps; }
    qint64 sleptMs() const { return m_sleptMs; }
    int waits() const { return m_waits; }
    qint64 waitedMs() const { return m_waitedMs; }

private:
    void move(qint64 ns) const
    {
        std::lock_guard lock(m_mutex);
        m_ns += ns;
        m_carryNs += ns;
        m_wall = m_wall.addMSecs(m_carryNs / 1000000);
        m_carryNs %= 1000000;
    }

    mutable std::mutex m_mutex;
    mutable QDateTime m_wall;
    mutable std::atomic<qint64> m_ns{1'000'000'000'000};
    mutable qint64 m_carryNs = 0;
    mutable std::atomic<int> m_sleeps{0};
    mutable std::atomic<qint64> m_sleptMs{0};
    mutable std::atomic<int> m_waits{0};
    mutable std::atomic<qint64> m_waitedMs{0};
};

} // namespace vask::test
