#pragma once

// A dispenser server for tests and for a local station: on its own connection
// it takes the DISPCOMMAND rows in COMMANDID order (TdmDispStru::GetCommand),
// carries them out on the dispensers of DISPDESC, keeps their DISPSTATE rows
// (TdmDispStru::PutState), answers code 10 with one TMPTOTAL row per hose and
// hands the probe codes (200 and up) to its probe runner. Time comes from the
// clock it is given: step() does what is due by then, so a test moves the
// clock instead of sleeping.

#include "core/util/clock.h"
#include "devices/forecourt/dmdispstru.h"
#include "support/dservsim/probehook.h"

#include <QSqlDatabase>

#include <map>
#include <memory>
#include <vector>

namespace vask::test::dserv {

class DispenserServerSim
{
public:
    DispenserServerSim(QSqlDatabase db, const Clock &clock);
    virtual ~DispenserServerSim();

    void setProbeRunner(ProbeRunner runner) { m_probe = std::move(runner); }

    // Takes the dispensers of DISPDESC (hoses, products, prices) and writes
    // their state rows: on line, idle (3), day mode. Dispensers already known
    // keep their state.
    void wczytajDystrybutory();

    // Takes every command waiting, in order, and carries it out; then writes
    // what is due (totalizers, the course of scripted fuellings). Answers the
    // number of commands taken.
    int step();
    // Writes the totalizer answers that are due.
    void serve();

    // A fuelling of 'ilosc' hundredths on a hose, lasting 'czasMs': it starts
    // at the next step at which the dispenser is not blocked; meanwhile the
    // state is 2 with the live quantity, at its end 4 with the K... values and
    // a waiting TANKOWANIA row.
    void zaplanujTankowanie(qint32 dispId, qint32 waz, qint32 ilosc, qint64 czasMs);

    // The state the simulator keeps for a dispenser (null when unknown).
    const forecourt::TRecDispState *stan(qint32 dispId) const;

    // Every command taken, in the order taken.
    std::vector<TakenCommand> taken;

    // Totalizers per dispenser, hose 1.. in hundredths; without an entry a
    // known dispenser answers its hoses' POLZBDISP totals. A request is
    // answered 'opoznienieMs' after it came, with 'brakujace' rows left out;
    // 'zerowe' answers 0 for the first hose, 'rowne' gives every hose the
    // first hose's value.
    std::map<qint32, std::vector<qint64>> liczniki;
    qint64 opoznienieMs = 0;
    int brakujace = 0;
    bool zerowe = false;
    bool rowne = false;

    // Asks for a dispenser's totalizers as code 10 does.
    void zadajLiczniki(qint32 dispId);

    forecourt::TdmDispStru &dispStru() { return *m_dm; }

protected:
    QSqlDatabase m_db;
    const Clock &m_clock;

private:
    struct Dispenser
    {
        forecourt::TRecDispState s;
        int hoses = 1;
        bool changed = true;
    };
    struct Fuelling
    {
        qint32 disp = 0;
        qint32 waz = 0;
        qint32 ilosc = 0;
        qint64 czasMs = 0;
        qint64 startMs = -1;
    };
    void carryOut(const TakenCommand &c);
    void advanceFuellings();
    void finish(Dispenser &d, const Fuelling &f);
    void loadPrices(Dispenser &d);
    std::vector<qint64> totals(qint32 dispId);
    void writeStates();

    struct Pending
    {
        qint32 disp;
        qint64 due;
    };
    std::unique_ptr<forecourt::TdmDispStru> m_dm;
    std::map<qint32, Dispenser> m_disp;
    std::vector<Fuelling> m_fuellings;
    std::vector<Pending> m_pending;
    ProbeRunner m_probe;
};

} // namespace vask::test::dserv
