#pragma once

// A dispenser server for tests and for a local station: on its own connection
// it takes the DISPCOMMAND rows in COMMANDID order, carries them out on the
// dispensers it was given, keeps their DISPSTATE rows, answers code 10 with
// one TMPTOTAL row per hose and hands the probe codes (200 and up) to its
// probe runner. Time comes from the clock it is given: step() does what is
// due by then, so a test moves the clock instead of sleeping.

#include "core/util/clock.h"
#include "support/dservsim/probehook.h"

#include <QSqlDatabase>

#include <map>
#include <vector>

namespace vask::test::dserv {

class DispenserServerSim
{
public:
    DispenserServerSim(QSqlDatabase db, const Clock &clock);
    virtual ~DispenserServerSim();

    void setProbeRunner(ProbeRunner runner) { m_probe = std::move(runner); }

    // Takes every command waiting, in order, and carries it out; then writes
    // what is due (totalizers, the course of scripted fuellings). Answers the
    // number of commands taken.
    int step();
    // Writes the totalizer answers that are due.
    void serve();

    // Every command taken, in the order taken.
    std::vector<TakenCommand> taken;

    // Totalizers per dispenser, hose 1.. in hundredths; a request is answered
    // 'opoznienieMs' after it came, with 'brakujace' rows left out.
    std::map<qint32, std::vector<qint64>> liczniki;
    qint64 opoznienieMs = 0;
    int brakujace = 0;

    // Asks for a dispenser's totalizers as code 10 does.
    void zadajLiczniki(qint32 dispId);

protected:
    QSqlDatabase m_db;
    const Clock &m_clock;

private:
    bool takeCommand(TakenCommand &c);
    void carryOut(const TakenCommand &c);

    struct Pending
    {
        qint32 disp;
        qint64 due;
    };
    std::vector<Pending> m_pending;
    ProbeRunner m_probe;
};

} // namespace vask::test::dserv
