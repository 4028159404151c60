#pragma once

#include "db/records/recordfamily.h"

namespace vask::db {

// A warehouse.
struct TRecMagazyny
{
    qint32 ID = 0;
    TText<20> Nazwa;
    qint32 Wartosc = 0;
    TText<10> Nr;
    TText<10> Symbol;
    qint16 Typ = 0;                // warehouse kind
};

// A fuel tank of a warehouse, holding one fuel, pointing to its stock lot.
// The four levels are read whole (a level stored with decimals reads as its
// whole number) and written with the record's full value.
struct TRecZbiorniki
{
    qint32 ID = 0;
    qint32 MagazynID = 0;
    bool Aktywny = false;          // not 0
    qint32 PozTowID = 0;
    qint32 PozMagID = 0;
    Currency StanMin;
    Currency StanMax;
    Currency StanAkt;
    Currency StanTmp;
    qint32 StanAlarm = 0;
    qint32 Gestosc = 0;
    qint32 BlokujDostawe = 0;
};

// One point of a tank's litre table: a filling height and the volume at it,
// both in hundredths of their units.
struct TRecTabLitr
{
    qint32 ID = 0;
    qint32 IDZb = 0;               // the tank
    qint32 Wysokosc = 0;           // height
    qint32 Objetosc = 0;           // volume
};

// Keys: 0 ID, 1 Nazwa (an empty name searched as an empty text).
class TMagazynyDAccess : public TTableDAccess<TRecMagazyny>
{
public:
    TMagazynyDAccess();
    static const TableDesc<TRecMagazyny> &Desc();
};

// Keys: 0 ID, 1 MagazynID, 2 Aktywny (sent as an 8-bit 1 or 0), 3 PozTowID,
// 4 PozMagID.
class TZbiornikiDAccess : public TTableDAccess<TRecZbiorniki>
{
public:
    TZbiornikiDAccess();
    static const TableDesc<TRecZbiorniki> &Desc();
};

// Keys: 0 ID, 1 IDZb, 2 Objetosc, 3 Wysokosc, 4 IDZb;Objetosc, 5 IDZb;Wysokosc
// (one tank's table in order of volume or of height).
class TTabLitrDAccess : public TTableDAccess<TRecTabLitr>
{
public:
    TTabLitrDAccess();
    static const TableDesc<TRecTabLitr> &Desc();
};

} // namespace vask::db
