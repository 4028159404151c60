#pragma once

// The forecourt as other subsystems see it until the forecourt's own
// subsystem is built: the in-memory dispenser list and the few requests to
// the dispenser server. The forecourt installs its implementation with
// setDystrybutory; until then the stand-in has no dispensers and does nothing.

#include <QString>
#include <QtGlobal>

#include <array>

namespace vask::devices {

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

class IDystrybutory
{
public:
    virtual ~IDystrybutory() = default;
    // The first dispenser of the list; false when it is empty.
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

// No dispensers, no server link.
class TBrakDystrybutorow : public IDystrybutory
{
public:
    bool PierwszyDystrybutor(TDystrybutor *&d) override
    {
        d = nullptr;
        return false;
    }
    bool NastepnyDystrybutor(TDystrybutor *&d) override
    {
        d = nullptr;
        return false;
    }
    void OdswiezStanDystrybutora(TDystrybutor &) override {}
    void PobierzLicznikiDystrybutora(TDystrybutor &) override {}
    void WyslijRozkazyDoDS() override {}
};

// The forecourt in use (not owned); nullptr restores the stand-in. Answers the former one.
IDystrybutory &dystrybutory();
IDystrybutory *setDystrybutory(IDystrybutory *replacement);

} // namespace vask::devices
