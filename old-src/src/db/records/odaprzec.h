#pragma once

#include "db/records/recordfamily.h"

namespace vask::db {

// A price change document.
struct TRecNaglPrzec
{
    qint32 ID = 0;
    TText<20> NrDok;
    TData Data;                    // the moment: date ...
    TCzas Czas;                    // ... and time, one column
    qint32 UzytkownikID = 0;
    qint32 Stan = 0;
    qint32 TypDok = 0;
};

// A line of a price change: for one goods item and one stock lot, the old and
// the new price, the quantity and the sale unit, with the item's name.
struct TRecPozPrzec
{
    qint32 ID = 0;
    qint32 NaglID = 0;             // the price change header
    qint32 PozTowID = 0;
    TText<255> PozTowNazwa;
    qint32 CenaOld = 0;
    qint32 CenaNew = 0;
    Currency Ilosc;
    qint32 JMSprzID = 0;
    qint32 PozMagID = 0;
};

// Keys: 0 ID, 1 NrDok, 2 Data (the moment with its time of day).
class TNaglPrzecDAccess : public TTableDAccess<TRecNaglPrzec>
{
public:
    TNaglPrzecDAccess();
    static const TableDesc<TRecNaglPrzec> &Desc();
};

// Keys: 0 ID, 1 NaglID, 2 PozMagID, 3 PozTowID.
class TPozPrzecDAccess : public TTableDAccess<TRecPozPrzec>
{
public:
    TPozPrzecDAccess();
    static const TableDesc<TRecPozPrzec> &Desc();
};

} // namespace vask::db
