#pragma once

// What the back office uses of the forecourt: the dispenser objects, the
// dispenser list and the few requests to the dispenser server. The program's
// dispenser list (appdisp.h) installs itself; until then there is no link and
// no list, so price changes touch no dispenser and the fuel deliveries'
// meter readings find none.
//
// Quantities are integer hundredths of a litre, prices and amounts integer
// hundredths; fuels are POZTOW.ID.

#include "core/util/currency.h"

#include <QDateTime>
#include <QString>
#include <QtGlobal>

#include <array>

namespace vask::forecourt {

class TDServer;

// One dispenser as the office mirrors it: its descriptor and its last known
// state. Owned by the dispenser list.
struct TAppDisp
{
    qint32 DispID = 0;       // DISPDESC.ID
    qint32 UserDispID = 0;   // the number users see
    qint32 Typ = 0;          // driver type
    qint32 UseCaseType = 0;
    qint32 Ilosc = 0;        // current or last fuelling
    qint32 Kwota = 0;
    Currency GestoscNalewu;
    Currency TempNalewu;
    qint32 WazID = 0;
    qint32 PozTowID = 0;
    qint32 IloscWezy = 0;
    qint32 SposobWyd = 0;
    qint32 Preset = 0;       // the last preset programmed here; 999900 none
    qint32 DefTrybPracy = 0; // 0 night, 1 day
    qint32 CID = 0;
    std::array<qint32, 8> Czytniki{};
    qint32 State = 0;        // 1 released, 2 fuelling, 3 idle, 4 finished
    qint32 SubState = 0;
    qint32 Blokada = 0;
    qint32 Wylaczony = 0;
    qint32 Programowanie = 0;
    std::array<qint32, 16> Paliwa{};
    std::array<qint32, 16> Ceny{};
    qint32 KIdTankowanie = 0;
    qint32 KTankowanie = 0;
    qint32 KPozTowID = 0;
    qint32 KKwota = 0;
    qint32 KCenaJedn = 0;
    qint32 KWazID = 0;
    Currency KGestoscNalewu;
    Currency KTempNalewu;
    qint32 KIdLastTankowanie = 0;
    TDServer *Link = nullptr; // not owned; null: no link
    bool ONLine = false;
    bool ZmianaTrybuOnline = false;
    QString Parametry;
    qint32 OwnerID = 0;
    QDateTime OwnerData;

    // The fuel of hose 1..16; 0 outside.
    qint32 PaliwoWeza(int waz) const { return waz >= 1 && waz <= 16 ? Paliwa[size_t(waz - 1)] : 0; }
};

// True unless the parameter text holds "Total=N": the dispenser reports its
// totalizers by itself.
bool CzyDystrybutorMaAutomatTotal(const TAppDisp &d);
// The same rule over a parameter text (a descriptor's PARAMETRY).
bool CzyParametryMajaAutomatTotal(const QString &parametry);

// The forecourt as its users see it: the dispenser list with its link.
class TForecourt
{
public:
    virtual ~TForecourt() = default;

    // Creates and connects the COM link to the dispenser server when it is
    // missing; true when the link exists.
    virtual bool DServPolacz() = 0;
    // The global dispenser list may be absent; the operations below then
    // touch nothing.
    virtual bool IstniejeListaDystrybutorow() = 0;
    // Refreshes every dispenser object from the dispenser server.
    virtual void OdswiezWszystkieDystrybutory() = 0;
    // Sets the fuel's price on every hose that carries it (DISPDESC.CENAn)
    // and hands a changed hose price to its dispenser.
    virtual void UstawCeneWszystkimDystrybutorom(qint32 PozTowID, qint32 Cena) = 0;
    // The dispensers' price sending, once per run of one driver type.
    virtual void WyslijCenyDoKanalow() = 0;
    // Queues command 23 for the first dispenser that has a channel.
    virtual bool WyslijCenyPierwszymKanalem() = 0;

    // The first dispenser of the in-memory list; false when it is empty.
    virtual bool PierwszyDystrybutor(TAppDisp *&d) = 0;
    // The next one; false after the last.
    virtual bool NastepnyDystrybutor(TAppDisp *&d) = 0;
    // Refreshes the object's state from the dispenser server.
    virtual bool OdswiezStanDystrybutora(TAppDisp &d) = 0;
    // Asks the server to read the totalizers: it writes one TMPTOTAL row per
    // hose (IDDISP, IDWAZ, TOTALIZERILOSC in hundredths of a litre).
    virtual void PobierzLicznikiDystrybutora(TAppDisp &d) = 0;
    // Sends the queued commands at once.
    virtual void WyslijRozkazyDoDS() = 0;

    // By the number users see (USERDISPID).
    // State 1 or 2 of the first dispenser with the number.
    virtual bool CzyDystrybutorAktywny(qint32 Nr) = 0;
    virtual QString ParametryWgNumeru(qint32 Nr) = 0;
    // Night mode, then a block, for each dispenser with the number.
    virtual void PrzelaczNocnyWgNumeru(qint32 Nr) = 0;
    virtual void PrzelaczDziennyWgNumeru(qint32 Nr) = 0;
    // Of the last dispenser with the number; -1 when none.
    virtual qint32 DefTrybPracyWgNumeru(qint32 Nr) = 0;
    virtual qint32 UseCaseTypeWgNumeru(qint32 Nr) = 0;
    virtual void UstawUseCaseWgNumeru(qint32 Nr, qint32 Value) = 0;
};

// The program's forecourt: the one installed, or one without link or list.
TForecourt &Forecourt();
// Installs another (not owned; null restores the empty one) and answers the
// previous one, so a test can put it back.
TForecourt *SetForecourt(TForecourt *forecourt);

} // namespace vask::forecourt
