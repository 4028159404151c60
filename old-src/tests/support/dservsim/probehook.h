#pragma once

// What the simulated dispenser server hands to its probe side: the probe
// commands (201 inventories, 202 deliveries) it takes from DISPCOMMAND.

#include <QtGlobal>

#include <functional>

namespace vask::test::dserv {

struct TakenCommand
{
    qint32 CommandID = 0;
    qint32 DispID = 0;
    qint32 UserID = 0;
    qint32 CommandCode = 0;
    qint32 Param1 = 0;
    qint32 Param2 = 0;
    qint32 Param3 = 0;
    qint32 Param4 = 0;
    qint32 Param5 = 0;
};

// Called, on the simulator's thread and connection, for every command of code
// 200 or more; an empty hook leaves probe commands taken and unanswered.
using ProbeRunner = std::function<void(const TakenCommand &command)>;

} // namespace vask::test::dserv
