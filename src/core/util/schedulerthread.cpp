#include "core/util/schedulerthread.h"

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
    if (GeneralScheduler)
        GeneralScheduler->Schedule();
    if (DispenserScheduler) {
        m_clock.sleepMs(1);
        DispenserScheduler->Schedule();
    }
    if (SerialScheduler && SerialScheduler->TaskCount() > 0 && m_serialTimer.Expired()) {
        m_clock.sleepMs(5);
        SerialScheduler->Schedule();
        m_serialTimer.Start(10);
    }
}

void TSchedulerThread::run()
{
    while (!isInterruptionRequested())
        Pass();
}

} // namespace vask
