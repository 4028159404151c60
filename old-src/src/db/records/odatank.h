#pragma once

#include "db/records/recordfamily.h"

namespace vask::db {

// A fuelling taken from a dispenser: start and end of the delivery at the
// nozzle, two quantities, nozzle, fuel, dispenser, tank, unit price, the card
// numbers of vehicle and driver, its state, the manual-entry mark, and the
// density, quantity and temperature of the delivery.
struct TRecTankowania
{
    qint32 ID = 0;
    TData DataPocz;                // start: date ...
    TCzas CzasPocz;                // ... and time, one column
    TData DataKoniec;              // end
    TCzas CzasKoniec;
    qint32 Ilosc = 0;
    qint32 IloscEdit = 0;
    qint32 WazID = 0;              // the nozzle
    qint32 PaliwoID = 0;           // the fuel
    qint32 NrDystr = 0;
    qint32 IDDystr = 0;
    qint32 ZbiornikID = 0;
    qint32 CenaJedn = 0;
    qint32 NrKartaAuto = 0;
    qint32 NrKartaKierowca = 0;
    qint32 State = 0;
    quint8 Reczne = 0;             // the low eight bits of the column
    Currency Gestosc;
    Currency GestoscNalewu;
    Currency IloscNalewu;
    Currency TempNalewu;
};

// Keys: 0 ID, 1 NrDystr, 2 DataKoniec (the end moment with its time of day).
// The table's other columns (Polaczone, PozTrSprzID, Bufor) are left alone.
class TTankowaniaDAccess : public TTableDAccess<TRecTankowania>
{
public:
    TTankowaniaDAccess();
    static const TableDesc<TRecTankowania> &Desc();
};

} // namespace vask::db
