#include "core/schedule/schedulerthread.h"

namespace vask {

TScheduler *GeneralScheduler = nullptr;
TScheduler *DispenserScheduler = nullptr;
TScheduler *SerialScheduler = nullptr;

TScheduler *CreateGeneralScheduler()
{
    if (!GeneralScheduler)
        GeneralScheduler = new TScheduler(new TCycleStrategy(nullptr));
    return GeneralScheduler;
}

void FreeGeneralScheduler()
{
    if (GeneralScheduler)
        GeneralScheduler->Free();
    GeneralScheduler = nullptr;
}

void ScheduleRound(const Clock &clock, TWinTimer &serialTimer)
{
    if (GeneralScheduler)
        GeneralScheduler->Schedule();
    if (DispenserScheduler) {
        clock.sleepMs(1);
        DispenserScheduler->Schedule();
    }
    if (SerialScheduler && SerialScheduler->TaskCount() > 0 && serialTimer.Expired()) {
        clock.sleepMs(5);
        SerialScheduler->Schedule();
        serialTimer.Start(10);
    }
}

TSchedulerThread::TSchedulerThread(const Clock &clock, QObject *parent)
    : QThread(parent), m_clock(clock), m_serialTimer(clock)
{
}

TSchedulerThread::~TSchedulerThread()
{
    Stop();
}

void TSchedulerThread::StartLoop()
{
    start(QThread::LowestPriority);
}

void TSchedulerThread::Stop()
{
    requestInterruption();
    wait();
}

void TSchedulerThread::Pass()
{
    m_clock.sleepMs(50);
    if (isInterruptionRequested())
        return;
    ScheduleRound(m_clock, m_serialTimer);
}

void TSchedulerThread::run()
{
    while (!isInterruptionRequested())
        Pass();
}

} // namespace vask
