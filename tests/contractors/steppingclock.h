#pragma once

#include "core/util/clock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <atomic>
#include <functional>

namespace vask::test {

// Real time for waits (events are served, the peer answers), with the
// monotonic count jumping forward once 'jumpWhen' holds: a time limit then
// passes without the test sleeping through it.
class SteppingClock : public Clock
{
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
    qint64 monotonicNs() const override { return m_timer.nsecsElapsed() + m_offsetNs.load(); }
    void sleepMs(quint32 ms) const override { QThread::msleep(ms); }
    void waitMs(quint32 ms) const override
    {
        ++m_waits;
        if (jumpWhen && !m_jumped && jumpWhen()) {
            m_jumped = true;
            m_offsetNs += jumpMs * 1000000;
        }
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, int(ms));
            QThread::msleep(1);
        }
    }

    std::function<bool()> jumpWhen;
    qint64 jumpMs = 60000;
    int waits() const { return m_waits; }

private:
    QElapsedTimer m_timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    mutable std::atomic<qint64> m_offsetNs{0};
    mutable std::atomic<bool> m_jumped{false};
    mutable std::atomic<int> m_waits{0};
};

} // namespace vask::test
