#pragma once

// What the back office uses of the forecourt: the link to the dispenser
// server and the dispenser list. The forecourt subsystem supplies the real
// one; until it is installed the program has no link and no dispenser list,
// so price changes touch no dispenser.
//
// Prices are integer hundredths; fuels are POZTOW.ID.

#include <QtGlobal>

namespace vask::forecourt {

class TForecourt
{
public:
    virtual ~TForecourt() = default;

    // Creates and connects the link to the dispenser server when it is
    // missing; true when the link exists.
    virtual bool DServPolacz() = 0;
    // The global dispenser list may be absent; the operations below are
    // then not to be called.
    virtual bool IstniejeListaDystrybutorow() = 0;
    // Refreshes every dispenser object from the dispenser server.
    virtual void OdswiezWszystkieDystrybutory() = 0;
    // Sets the fuel's price on every hose that carries it (DISPDESC.Cena<n>)
    // and hands a changed hose price to its dispenser.
    virtual void UstawCeneWszystkimDystrybutorom(qint32 PozTowID, qint32 Cena) = 0;
    // The dispensers' price sending, once per communication channel.
    virtual void WyslijCenyDoKanalow() = 0;
    // Queues command 23 for the first dispenser that has a channel.
    virtual bool WyslijCenyPierwszymKanalem() = 0;
};

// The program's forecourt: the one installed, or one without link or list.
TForecourt &Forecourt();
// Installs another (not owned; null restores the empty one) and answers the
// previous one, so a test can put it back.
TForecourt *SetForecourt(TForecourt *forecourt);

} // namespace vask::forecourt
