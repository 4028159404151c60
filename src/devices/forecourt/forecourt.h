#pragma once

// What the back office uses of the forecourt: the link to the dispenser
// server, the dispenser list and the few requests to the server. The
// forecourt subsystem supplies the real one; until it is installed the
// program has no link and no dispenser list, so price changes touch no
// dispenser and the fuel deliveries' meter readings find none.
//
// Prices are integer hundredths; fuels are POZTOW.ID.

#include <QString>
#include <QtGlobal>

#include <array>

namespace vask::forecourt {

struct TDystrybutor
{
    qint32 ID = 0;                 // DISPDESC.ID
    qint32 NrUzytk = 0;            // the number users see (USERDISPID)
    int IloscWezy = 0;             // nozzles
    std::array<qint32, 16> Paliwo{}; // the fuel item of nozzles 1..16
    int Stan = 0;                  // 2 fuelling
    QString Parametry;             // the dispenser's parameter text

    // The fuel of nozzle 1..16; 0 outside.
    qint32 PaliwoWeza(int waz) const { return waz >= 1 && waz <= 16 ? Paliwo[size_t(waz - 1)] : 0; }
};

// True unless the parameter text holds "Total=N": the dispenser reports its
// totalizers by itself.
bool CzyDystrybutorMaAutomatTotal(const TDystrybutor &d);
// The same rule over a parameter text (a descriptor's PARAMETRY).
bool CzyParametryMajaAutomatTotal(const QString &parametry);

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

    // The first dispenser of the in-memory list; false when it is empty.
    virtual bool PierwszyDystrybutor(TDystrybutor *&d) = 0;
    // The next one; false after the last.
    virtual bool NastepnyDystrybutor(TDystrybutor *&d) = 0;
    // Refreshes the object's state from the dispenser server.
    virtual void OdswiezStanDystrybutora(TDystrybutor &d) = 0;
    // Asks the server to read the totalizers: it writes one TMPTOTAL row per
    // nozzle (IDDISP, IDWAZ, TOTALIZERILOSC in hundredths of a litre).
    virtual void PobierzLicznikiDystrybutora(TDystrybutor &d) = 0;
    // Sends the queued commands at once.
    virtual void WyslijRozkazyDoDS() = 0;
};

// The program's forecourt: the one installed, or one without link or list.
TForecourt &Forecourt();
// Installs another (not owned; null restores the empty one) and answers the
// previous one, so a test can put it back.
TForecourt *SetForecourt(TForecourt *forecourt);

} // namespace vask::forecourt
