#pragma once

#include "db/records/recordfamily.h"

namespace vask::db {

// A stock lot: a quantity of one goods item in one warehouse, created by a
// receipt position (PozDokPrzychId) or a transfer position (PozMMId), with
// the quantity at creation and the quantity still in stock.
struct TRecPozMag
{
    qint32 ID = 0;
    qint32 PozTowId = 0;           // the goods item
    qint32 PozDokPrzychId = 0;
    Currency Ilosc;                // still in stock
    TData DataPowstania;           // moment of creation: date ...
    TCzas CzasPowstania;           // ... and time, one column
    qint32 MagazynId = 0;
    qint32 CenaSprzedazy = 0;
    qint32 JedSprzedId = 0;
    qint32 PozMMId = 0;
    Currency IloscPoczatkowa;      // at creation
    qint32 CenaSprzedazyeuro = 0;
};

// Keys: 0 ID, 1 PozTowId, 2 DataPowstania (the date alone, at midnight, while
// the column holds date and time), 3 MagazynId, 4 PozMMId, 5 IloscPoczatkowa,
// 6 PozDokPrzychId, 7 Ilosc, 8 PozTowId;MagazynId;Ilosc, 9 PozTowId;Ilosc,
// 10 PozTowId;MagazynId;JedSprzedId;Ilosc, 11 PozTowId;JedSprzedId;Ilosc.
// Quantities in keys keep their four decimals.
class TPozMagDAccess : public TTableDAccess<TRecPozMag>
{
public:
    TPozMagDAccess();
    static const TableDesc<TRecPozMag> &Desc();
};

} // namespace vask::db
