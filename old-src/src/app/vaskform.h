#pragma once

#include "core/util/wintimers.h"

#include <QDateTime>

#include <functional>
#include <memory>

namespace vask {
class TSchedulerThread;
}

namespace vask::app {

class TBasicComponents;

// What the creation and the destruction of the main form TfVask do besides
// the window: the general scheduler and its thread, the defaults the form
// writes, the values it reads, the settings part of the last upgrade step and
// the hooks of the forecourt.
class TfVaskLogic
{
public:
    explicit TfVaskLogic(TBasicComponents &components, const Clock &clock = systemClock());
    ~TfVaskLogic();
    TfVaskLogic(const TfVaskLogic &) = delete;
    TfVaskLogic &operator=(const TfVaskLogic &) = delete;

    // Starts the scheduler thread; the start must have succeeded.
    void StartScheduler();
    // The defaults and values; raises when a settings write fails.
    void FormCreate();
    // The sales transaction log; the scheduler thread and the scheduler go
    // with StopScheduler, after the start-up components are done.
    void FormDestroy();
    void StopScheduler();

    TSchedulerThread *SchedulerThread() const { return m_thread.get(); }

private:
    TBasicComponents &m_components;
    const Clock &m_clock;
    std::unique_ptr<TSchedulerThread> m_thread;
};

} // namespace vask::app
