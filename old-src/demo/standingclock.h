#pragma once

// A clock standing at one moment: a document of the fill is dated by its
// place in the run (the morning after its delivery note, the evening of the
// last day), whenever the fill runs.

#include "core/util/clock.h"

#include <QDateTime>

namespace vask::demo {

class StandingClock : public Clock
{
public:
    StandingClock(const Clock &real, QDateTime at) : m_real(real), m_at(std::move(at)) {}
    // Moved on by the fill from one moment of the run to the next.
    void set(const QDateTime &at) { m_at = at; }
    QDateTime now() const override { return m_at; }
    qint64 monotonicNs() const override { return m_real.monotonicNs(); }
    void sleepMs(quint32 ms) const override { m_real.sleepMs(ms); }
    void waitMs(quint32 ms) const override { m_real.waitMs(ms); }

private:
    const Clock &m_real;
    QDateTime m_at;
};

} // namespace vask::demo
