#pragma once

// The probe side of the simulated dispenser server: a probe runner with a
// scripted driver, handed the probe commands the server takes.

#include "core/util/clock.h"
#include "devices/forecourt/tanks/obslugasond.h"
#include "support/dservsim/probehook.h"

#include <functional>

namespace vask::test {

// Answers each command as scripted; 'onRun' stands for the driver's own
// work (reading the probes into the runner's lists).
class ScriptedProbeDriver : public forecourt::ISondyDriver
{
public:
    bool WykonajKomende(int Kod) override
    {
        ++runs;
        lastCode = Kod;
        if (onRun)
            onRun(Kod);
        return answer;
    }
    bool answer = true;
    int runs = 0;
    int lastCode = 0;
    std::function<void(int)> onRun;
};

// The simulator's hook filled with the runner: every probe command taken is
// run by it, unless 'accept' (the server's own delays) says no.
inline dserv::ProbeRunner ProbeRunnerOf(forecourt::TObslugaSond &runner, std::function<bool()> accept = {})
{
    return [&runner, accept](const dserv::TakenCommand &c) {
        if (!accept || accept())
            runner.WykonajKomende(quint8(c.CommandCode));
    };
}

} // namespace vask::test
