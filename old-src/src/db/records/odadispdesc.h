#pragma once

#include "db/records/recordfamily.h"

#include <array>

namespace vask::db {

// Per nozzle 1..16 (element N-1 for nozzle N): what the nozzle is connected
// to (a tank or a goods item), the device's own fuel code, and the price.
using TConnect2ZbiOrTow = std::array<qint32, 16>;
using TFuelType = std::array<qint32, 16>;
using TCeny4Disp = std::array<qint32, 16>;

// The description of one dispenser. The three arrays are always read and
// written whole, all sixteen elements, whatever the number of nozzles.
struct TRecDispDesc
{
    qint32 ID = 0;
    qint16 UserDispID = 0;         // the dispenser's number for users
    qint16 PortID = 0;             // communication port
    qint16 KanalID = 0;            // channel
    qint16 Typ = 0;
    qint16 IloscWezy = 0;          // number of nozzles
    qint16 Imp2Litr = 0;
    qint16 UseCaseType = 0;
    qint32 DefaultPozTow = 0;
    qint32 CID = 0;                // the card reader attached (column CzytnikID)
    TConnect2ZbiOrTow Paliwa{};    // columns Paliwo1..Paliwo16
    TFuelType FuelType{};          // columns DevPaliwo1..DevPaliwo16
    TCeny4Disp Ceny{};             // columns Cena1..Cena16
    TText<255> Parametry;
    TText<255> SerialNumber;
};

// Nozzle IdWaz of dispenser IdDisp tied to tank IdZb, with the nozzle's meter
// totals; POLZBDISP and TMPTotal have this layout.
struct TRecPolZbDisp
{
    qint32 ID = 0;
    qint32 IdZb = 0;               // the tank
    qint32 IdDisp = 0;             // the dispenser
    qint32 IdWaz = 0;              // the nozzle
    qint32 TotalizerIlosc = 0;
    qint32 TotalizerKwota = 0;
    qint32 MaxTotalizerIlosc = 0;
};

// Fuel drawn through a dispenser's meter outside a sale: the document, the
// reason, the meter before and after, and the contractor's data copied in.
struct TRecPrzesDystr
{
    qint32 ID = 0;
    qint16 DystrNrUzytk = 0;       // the dispenser's number for users
    TText<20> NrDok;
    qint32 DystrId = 0;
    qint32 LicznikId = 0;
    qint32 PozTowId = 0;
    qint32 KontrahId = 0;
    TData Data;
    TCzas Czas;
    qint32 UzytkownikId = 0;
    qint32 StanPoczatkowy = 0;     // meter before
    qint32 StanKoncowy = 0;        // meter after
    qint32 IloscPrzelana = 0;
    TText<255> PozTowNazwa;
    TText<120> KontrahNazwa;
    TText<20> KontrahNIP;
    TText<20> KontrahRegon;
    TText<6> KontrahKodPoczt;
    TText<40> KontrahMiejscowosc;
    TText<50> KontrahUlicaNr;
    qint16 StanDokumentu = 0;
    qint16 TypDok = 0;
    TText<120> Przyczyna;          // reason
};

// Keys: 0 ID, 1 UserDispID.
class TDispDescDAccess : public TTableDAccess<TRecDispDesc>
{
public:
    TDispDescDAccess();
    static const TableDesc<TRecDispDesc> &Desc();
};

// Keys: 0 ID, 1 IdZb, 2 IdDisp, 3 IdWaz, 4 IdDisp;IdWaz (one nozzle of one
// dispenser).
class TPolZbDispDAccess : public TTableDAccess<TRecPolZbDisp>
{
public:
    TPolZbDispDAccess();
    static const TableDesc<TRecPolZbDisp> &Desc();
};

// The nozzles' totals in TMPTotal: the operations of TPolZbDispDAccess, key
// errors naming PolZbDisp.
class TTMPTotalDAccess : public TPolZbDispDAccess
{
public:
    TTMPTotalDAccess();
};

// Keys: 0 ID, 2 NrDok, 7 Data (the moment), 8 DystrNrUzytk;Data.
class TPrzesDystrDAccess : public TTableDAccess<TRecPrzesDystr>
{
public:
    TPrzesDystrDAccess();
    static const TableDesc<TRecPrzesDystr> &Desc();
};

} // namespace vask::db
