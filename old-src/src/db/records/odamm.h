#pragma once

#include "db/records/recordfamily.h"

namespace vask::db {

// A transfer of stock from the source warehouse to the target warehouse.
struct TRecNaglMM
{
    qint32 ID = 0;
    TData DataWystawienia;         // moment of issue: date ...
    TCzas CzasWystawienia;         // ... and time, one column
    qint32 UzytkownikID = 0;
    bool Aktywny = false;          // not 0
    qint32 MagZrodlowyID = 0;      // source warehouse
    qint32 MagDocelowyID = 0;      // target warehouse
    TText<20> NrDok;
};

// A line of a transfer: the quantity moved from one stock lot to another.
struct TRecPozMM
{
    qint32 ID = 0;
    qint32 PozMagZrodlowaID = 0;   // source stock lot
    qint32 PozMagDocelowaID = 0;   // target stock lot
    Currency Ilosc;                // read whole, written with its decimals
    qint32 NagMMID = 0;            // the transfer header
    qint16 Lp = 0;                 // ordinal number
};

// Keys: 0 ID, 1 MagZrodlowyID, 2 MagDocelowyID. The moment of issue and the
// flag are read from and written to the same two columns, DataWystawienia
// and Aktywny.
class TNaglMMDAccess : public TTableDAccess<TRecNaglMM>
{
public:
    TNaglMMDAccess();
    static const TableDesc<TRecNaglMM> &Desc();
};

// Keys: 0 ID, 1 PozMagZrodlowaID, 2 PozMagDocelowaID, 3 NagMMID, 4 Lp.
class TPozMMDAccess : public TTableDAccess<TRecPozMM>
{
public:
    TPozMMDAccess();
    static const TableDesc<TRecPozMM> &Desc();
};

} // namespace vask::db
