#pragma once

// The process-wide dispenser list: one object per DISPDESC row, built at the
// start, each mirroring its dispenser's description and last state. The
// objects never talk to the server: they call the queued link (TDServer),
// which queues the command or reads the cached state. The list is the
// program's forecourt (TForecourt) once the start installs it.

#include "core/util/clock.h"
#include "core/util/wintimers.h"
#include "devices/forecourt/dmdispstru.h"
#include "devices/forecourt/forecourt.h"

#include <QSqlDatabase>

#include <memory>
#include <vector>

namespace vask::forecourt {

class TDServer;

using PAppDisp = TAppDisp *;

class TAppDispList : public TForecourt
{
public:
    explicit TAppDispList(TDServer *Link);
    ~TAppDispList() override;

    TDServer *Link = nullptr;                  // not owned
    std::vector<std::unique_ptr<TAppDisp>> Items; // sorted by DispID, no duplicates

    // Inserts in DispID order; false for a DispID already there.
    bool Insert(std::unique_ptr<TAppDisp> d);

    bool DServPolacz() override;
    bool IstniejeListaDystrybutorow() override { return true; }
    void OdswiezWszystkieDystrybutory() override;
    void UstawCeneWszystkimDystrybutorom(qint32 PozTowID, qint32 Cena) override;
    void WyslijCenyDoKanalow() override;
    bool WyslijCenyPierwszymKanalem() override;
    bool PierwszyDystrybutor(TAppDisp *&d) override;
    bool NastepnyDystrybutor(TAppDisp *&d) override;
    bool OdswiezStanDystrybutora(TAppDisp &d) override;
    void PobierzLicznikiDystrybutora(TAppDisp &d) override;
    void WyslijRozkazyDoDS() override;
    bool CzyDystrybutorAktywny(qint32 Nr) override;
    QString ParametryWgNumeru(qint32 Nr) override;
    void PrzelaczNocnyWgNumeru(qint32 Nr) override;
    void PrzelaczDziennyWgNumeru(qint32 Nr) override;
    qint32 DefTrybPracyWgNumeru(qint32 Nr) override;
    qint32 UseCaseTypeWgNumeru(qint32 Nr) override;
    void UstawUseCaseWgNumeru(qint32 Nr, qint32 Value) override;

    void PobierzLicznikiWszystkichDystrybutorow();
};
using PAppDispList = TAppDispList *;

// Builds the list from DISPDESC on the main session with the given link
// (may be null); null without a main session.
std::unique_ptr<TAppDispList> UtworzListeDystrybutorow(TDServer *Link);
// One object from a descriptor: the link's state when it has one.
std::unique_ptr<TAppDisp> UtworzDystrybutor(const db::TRecDispDesc &desc, const QString &parametry, TDServer *Link);
void UstawLaczeDServ(TAppDispList &List, TDServer *Link);

// One object.
bool OdswiezStanDystrybutora(TAppDisp &d);
TStatusWlasciciela StatusWlascicielaDystr(const TAppDisp &d);
bool ZablokujDystrybutor(TAppDisp &d);
bool OdblokujDystrybutor(TAppDisp &d);
bool ProgramujDystrybutorBezLimitu(TAppDisp &d);
bool ProgramujDystrybutorLitry(TAppDisp &d, qint32 Product, qint32 Hose, Currency Quantity);
bool ProgramujDystrybutorKwota(TAppDisp &d, qint32 Product, qint32 Hose, Currency Amount);
// Quantity in litres.
bool ProgramujIOdblokuj(TAppDisp &d, qint32 Product, Currency Quantity, qint32 Hose);
bool ZmienCeneDystrybutora(TAppDisp &d, qint32 Fuel);
bool WyslijCenyDystrybutora(TAppDisp &d);
bool WlaczDystrybutor(TAppDisp &d);
bool WylaczDystrybutor(TAppDisp &d);
bool PrzelaczTrybNocny(TAppDisp &d);
bool PrzelaczTrybDzienny(TAppDisp &d);
void PobierzLicznikiDystrybutora(TAppDisp &d);
void UstawUseCaseDystrybutora(TAppDisp &d, qint32 Value);
// Price in hundredths: DISPDESC.CENAn of each hose of the fuel, and code 6
// for each hose whose price changes.
void UstawCeneDystrybutora(TAppDisp &d, qint32 Fuel, qint32 Price);
bool WyslijKomende23(TAppDisp &d);
qint32 IloscDoWyswietlenia(const TAppDisp &d);
qint32 KwotaDoWyswietlenia(const TAppDisp &d);

// The program's list, held by the start; it is the installed forecourt.
TAppDispList *ProgramAppDispList();
void SetProgramAppDispList(std::unique_ptr<TAppDispList> list);

// A flag of a dispenser number: an automatic release due, or an executed
// block command.
struct TspTankEventFlag
{
    qint32 DispNr = 0;
    EventTimer Ev;
    PAppDisp App = nullptr; // not owned
};

class TankFlgListObjectList
{
public:
    explicit TankFlgListObjectList(const Clock &clock = systemClock()) : m_clock(clock) {}

    PAppDispList AppDispList = nullptr; // not owned
    std::vector<std::unique_ptr<TspTankEventFlag>> Items;

    // Only for a number a dispenser object has.
    void AddAutoOdblokuj(qint32 DispNr);
    void AddWykonanKomendeZablokujDystr(qint32 DispNr);
    // Removes every flag of the number; true when one was removed.
    bool FindBlckedDisp(qint32 DispNr);
    TspTankEventFlag *GetspTankEventFlag(int Index);
    int Count() const { return int(Items.size()); }

private:
    const Clock &m_clock;
};

// The two lists of the program and the release delay in seconds (3).
TankFlgListObjectList &AutoOdblokujFlags();
TankFlgListObjectList &ZablokujFlags();
int &OpoznienieOdblokowania();

} // namespace vask::forecourt
