/*
 * Implements Clock on Qt and std::chrono and hands out one shared instance, created on first use.
 */
#include "core/util/clock.h"

#include "core/util/systools.h"

#include <QThread>

#include <chrono>

namespace vask {

namespace {

class SystemClock final : public Clock
{
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
    qint64 monotonicNs() const override
    {
        using namespace std::chrono;
        // A signed 64-bit count of nanoseconds spans about 292 years, so the value is used without
        // any wrap handling.
        return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
    }
    void sleepMs(quint32 ms) const override { QThread::msleep(ms); }
    void waitMs(quint32 ms) const override { DelayMs(ms, true); }
};

} // namespace

const Clock &systemClock()
{
    static const SystemClock *clock = new SystemClock;
    return *clock;
}

} // namespace vask
