#pragma once

// The dispenser server as the sales tests meet it: the forecourt's fake over
// the simulated server, whose totalizer requests are answered with TMPTOTAL
// rows once the clock has moved on by 'opoznienieMs' (served while the caller
// waits: clock.onWait = [&](int) { server.serve(); }), or with fewer rows
// when told.

#include "support/dservsim/dservsim.h"
#include "support/fakeforecourt.h"
#include "support/manualclock.h"

#include <QSqlDatabase>

namespace vask::test {

class FakeDispenserServer : public dserv::DispenserServerSim, public FakeForecourt
{
public:
    FakeDispenserServer(QSqlDatabase db, const ManualClock &clock) : DispenserServerSim(std::move(db), clock) {}

    void PobierzLicznikiDystrybutora(forecourt::TAppDisp &d) override
    {
        FakeForecourt::PobierzLicznikiDystrybutora(d);
        zadajLiczniki(d.DispID);
    }
};

} // namespace vask::test
