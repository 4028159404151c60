#pragma once

// A transport to the simulated terminal server on a manual clock: every wait
// on the clock serves the socket's events and runs the wait timer's step, and
// moves the clock on by 'stepMs' more (so a time-out of minutes passes in a
// few hundred waits).

#include "devices/fiscal/forcom/edorvanetermtransport.h"
#include "support/forcomsimulator.h"
#include "support/manualclock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>

namespace vask::devices::test {

struct ForComHarness
{
    explicit ForComHarness(int workstation = 1) : transport(clock, workstation)
    {
        transport.TCPIPInfo.IP = QStringLiteral("127.0.0.1");
        transport.TCPIPInfo.Port = sim.port();
        transport.TCPIPInfo.AutoConnectAfterSECS = 1;
        transport.SetWorkMode(TEDorvaneWorkMode::TCP);
        clock.onWait = [this](int) { serve(); };
        clock.onSleep = [](int) { QCoreApplication::processEvents(); };
    }

    // At least a millisecond of real time a wait, even while events keep
    // coming: a busy machine must not see a wait's virtual seconds pass
    // before the simulator's thread had a turn to answer.
    void serve()
    {
        QElapsedTimer t;
        t.start();
        do
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 1);
        while (t.elapsed() < 1);
        if (stepMs > 0)
            clock.advanceMs(stepMs);
        transport.TimerWaitTick();
    }

    // Serves events until 'done' or 'ms' of real time passed.
    template <typename F>
    bool serveUntil(F done, int ms = 3000)
    {
        QElapsedTimer t;
        t.start();
        while (!done() && t.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        return done();
    }

    vask::test::ManualClock clock;
    vask::test::ForComSimulator sim;
    TdmEDorvaneTerminalTransport transport;
    qint64 stepMs = 0;
};

} // namespace vask::devices::test
