#pragma once

#include "db/records/recordfamily.h"

namespace vask::db {

// A reading header (table NAGLODCZYTY). Meter values, prices and tank
// levels of the reading tables are integers in the modules' own units.
struct TRecOdczyty
{
    qint32 ID = 0;
    TData Data; // with Czas, the one column Data
    TCzas Czas;
    qint32 UzytkownikID = 0;
    qint32 WykonalID = 0; // who took the reading
};

// A meter reading of a dispenser hose.
struct TRecOdczytyLiczniki
{
    qint32 ID = 0;
    qint32 PaliwoID = 0;      // fuel (goods item)
    qint32 DystrybutorID = 0; // dispenser
    qint16 Ok = 0;
    TText<25> IndTow;         // goods index
    qint32 OdczytID = 0;      // reading header (NAGLODCZYTY)
    qint32 Licznik = 0;       // meter reading
    qint32 WazID = 0;         // hose
    qint32 LicznikEwid = 0;   // book meter value
    qint32 CenaJedn = 0;      // unit price
    qint16 VatWartProc = 0;
    qint32 DystrNrUzytk = 0;  // the dispenser's number as the user sees it
    TText<255> PozTowNazwa;
    TText<20> KodKresk;
};

// A tank reading.
struct TRecOdczytyZbiorniki
{
    qint32 ID = 0;
    qint32 OdczytID = 0;      // reading header (NAGLODCZYTY)
    qint32 ZbiornikID = 0;    // tank
    qint16 OK = 0;
    TText<10> ZbiornikNr;
    TText<10> ZbiornikSymbol;
    TText<25> IndTow;
    TText<20> ZbiornikNazwa;
    qint32 StanSlupaCieczy = 0; // liquid level
    qint32 StanEwidencyjny = 0; // book stock
    qint32 StanFaktyczny = 0;   // actual stock
    qint32 PozTowID = 0;
    TText<255> PozTowNazwa;
    TText<20> KodKresk;
};

// A probe's last measurement of a tank (table SONDAINVENTORY, one row per
// probe and tank, no key column): volumes in hundredths of a litre, heights
// in hundredths of a millimetre, temperatures in hundredths of a degree. The
// sensor states are not mapped.
struct TRecSondaInventory
{
    qint32 SondaNr = 0;
    qint32 ZbID = 0;  // tank
    qint32 MagID = 0; // the tank's warehouse
    qint32 ProdID = 0;
    qint32 ZbState = 0;
    QDateTime Data;
    qint32 Volume = 0;
    qint32 TCVolume = 0; // volume at 15 degrees
    qint32 Ullage = 0;
    qint32 Height = 0;
    qint32 Water = 0;
    qint32 Temperature = 0;
    qint32 WaterVol = 0;
};

// The probe measurement of a tank written with a reading (table
// ODCZYTYZBIORNIKISONDY): SONDAINVENTORY's row under a reading header.
struct TRecOdczytyZbiornikiSondy
{
    qint32 ID = 0;
    qint32 OdczytID = 0; // reading header (NAGLODCZYTY)
    qint32 SondaNr = 0;
    qint32 ZbID = 0;
    qint32 MagID = 0;
    qint32 ProdID = 0;
    qint32 ZbState = 0;
    QDateTime Data;
    qint32 Volume = 0;
    qint32 TCVolume = 0;
    qint32 Ullage = 0;
    qint32 Height = 0;
    qint32 Water = 0;
    qint32 Temperature = 0;
    qint32 WaterVol = 0;
};

// Keys: 0 ID, 1 Data alone (the date at midnight), 2 UzytkownikID, 3 Data
// with its time.
class TOdczytyDAccess : public TTableDAccess<TRecOdczyty>
{
public:
    TOdczytyDAccess();
    static const TableDesc<TRecOdczyty> &Desc();
};

// Keys: 0 ID, 1 PaliwoID, 2 DystrybutorID, 3 OK, 4 OdczytID, 5 IndTow (an
// empty index is sent as " "), 6 OdczytID then PaliwoID.
class TOdczytyLicznikiDAccess : public TTableDAccess<TRecOdczytyLiczniki>
{
public:
    TOdczytyLicznikiDAccess();
    static const TableDesc<TRecOdczytyLiczniki> &Desc();
};

// Keys: 0 ID, 1 OdczytID, 2 ZbiornikID, 3 OK, 4 ZbiornikNr, 5 ZbiornikSymbol,
// 6 IndTow, 7 OdczytID then PozTowID, 8 OdczytID then PozTowNazwa; empty
// texts of keys 4, 5, 6 and 8 are sent as " ".
class TOdczytyZbiornikiDAccess : public TTableDAccess<TRecOdczytyZbiorniki>
{
public:
    TOdczytyZbiornikiDAccess();
    static const TableDesc<TRecOdczytyZbiorniki> &Desc();
};

// Keys: 0 SondaNr then ZbID, 1 ZbID.
class TSondaInventoryDAccess : public TTableDAccess<TRecSondaInventory>
{
public:
    TSondaInventoryDAccess();
    static const TableDesc<TRecSondaInventory> &Desc();
};

// Keys: 0 ID, 1 OdczytID.
class TOdczytyZbiornikiSondyDAccess : public TTableDAccess<TRecOdczytyZbiornikiSondy>
{
public:
    TOdczytyZbiornikiSondyDAccess();
    static const TableDesc<TRecOdczytyZbiornikiSondy> &Desc();
};

} // namespace vask::db
