#pragma once

#include "db/records/recordfamily.h"

namespace vask::db {

// A purchase order to a supplier.
struct TRecNaglZamowienia
{
    qint32 ID = 0;
    qint32 KontrahentID = 0;       // the supplier
    qint32 Stan = 0;               // the order's state
    TData DataWystawienia;         // date of issue
    TData DataRealizacji;          // date by which it is to be delivered
    qint32 WartoscZam = 0;         // the order's value
    TData OstatniaModyfik;
    TText<20> NrDok;
    qint32 UzytkownikID = 0;
};

// A line of a purchase order.
struct TRecPozZam
{
    qint32 ID = 0;
    qint32 ZamowienieID = 0;       // the order header
    qint32 PozTowID = 0;
    qint16 Lp = 0;                 // ordinal number
    Currency Ilosc;
    Currency Cena;                 // read whole, written with its decimals
    qint32 JedZakID = 0;           // purchase unit
    TData DataReal;                // delivery date of the line
    TText<20> EAN;                 // the barcode ordered
    Currency ZakupNetto;           // net purchase value
};

// Keys: 0 ID, 1 KontrahentID, 2 Stan, 3 DataWystawienia, 4 DataRealizacji,
// 5 WartoscZam. Dates are written at midnight and searched as dates alone.
class TNaglZamowieniaDAccess : public TTableDAccess<TRecNaglZamowienia>
{
public:
    TNaglZamowieniaDAccess();
    static const TableDesc<TRecNaglZamowienia> &Desc();
};

// Keys: 0 ID, 1 ZamowienieID, 2 PozTowID.
class TPozZamDAccess : public TTableDAccess<TRecPozZam>
{
public:
    TPozZamDAccess();
    static const TableDesc<TRecPozZam> &Desc();
};

} // namespace vask::db
