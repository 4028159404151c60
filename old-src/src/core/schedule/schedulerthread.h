#pragma once

// The program's schedulers and the thread that drives them. This program
// makes only the general scheduler (empty, when its main form is created);
// the dispenser and serial/RS-485 schedulers stay unset and are skipped.

#include "core/schedule/schedule.h"
#include "core/util/wintimers.h"

#include <QThread>

namespace vask {

extern TScheduler *GeneralScheduler;
extern TScheduler *DispenserScheduler;
extern TScheduler *SerialScheduler;

// Makes the general scheduler with a cycle strategy when there is none.
TScheduler *CreateGeneralScheduler();
// Disposes of the general scheduler and its tasks.
void FreeGeneralScheduler();

// One round of the schedulers: the general one; with a dispenser scheduler
// 1 ms of sleep and that one; with a serial scheduler that has tasks and whose
// 'serialTimer' has run out, 5 ms of sleep, that one, and the timer re-armed
// for 10 ms. Shared by the scheduler thread and the main thread's timer.
void ScheduleRound(const Clock &clock, TWinTimer &serialTimer);

// Each pass: 50 ms of sleep, the general scheduler (unless the thread is
// asked to end); with a dispenser scheduler 1 ms of sleep and that one; with
// a serial scheduler that has tasks and whose own 10 ms timer has run out,
// 5 ms of sleep, that one, and the timer re-armed. Runs at the lowest
// priority. The clock gives the sleeps and the timer's time.
class TSchedulerThread : public QThread
{
public:
    explicit TSchedulerThread(const Clock &clock = systemClock(), QObject *parent = nullptr);
    ~TSchedulerThread() override;

    // Starts the loop at the lowest priority.
    void StartLoop();
    // Asks the loop to end and waits for it.
    void Stop();
    // One pass of the loop.
    void Pass();

protected:
    void run() override;

private:
    const Clock &m_clock;
    TWinTimer m_serialTimer;
};

} // namespace vask
