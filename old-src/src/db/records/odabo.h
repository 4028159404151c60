#pragma once

#include "db/records/recordfamily.h"

namespace vask::db {

// A fleet customer's driver. PIN is kept as the fleet part keeps it; the
// record layer copies it unchanged.
struct TRecBOKierowcy
{
    qint32 ID = 0;
    bool Aktywny = false;          // only 1 is true
    qint32 KontrahID = 0;          // the customer
    qint32 DzialID = 0;            // the fleet department
    TText<20> NrEwid;              // record number
    TText<20> Nazwisko;            // surname
    TText<20> Imie;                // first name
    bool JednaKarta = false;       // only 1 is true
    qint32 Stan = 0;
    TText<20> PIN;
};

// A fleet department.
struct TRecBODzial
{
    qint32 ID = 0;
    bool Aktywny = false;          // only 1 is true
    TText<10> Nr;
    TText<20> Nazwa;
};

// A vehicle make.
struct TRecBOMarka
{
    qint32 ID = 0;
    bool Aktywny = false;          // only 1 is true
    TText<20> MarkaNazwa;
};

// A fuel permission: for row RecId of the table whose record-access id is
// TableID (a vehicle, for one), a permitted fuel (a goods item) and the
// largest quantity.
struct TRecBOPalAuto
{
    qint32 ID = 0;
    qint32 TableID = 0;
    qint32 RecId = 0;
    qint32 PaliwoId = 0;
    qint32 Ilosc = 0;
};

// An event of the fleet back office over a period, which may name a
// customer, driver, vehicle, document, fuel and department.
struct TRecEvBO
{
    qint32 ID = 0;
    qint32 EventType = 0;
    TData DataOd;                  // start: date ...
    TCzas CzasOd;                  // ... and time, one column
    TData DataDo;                  // end
    TCzas CzasDo;
    qint32 KontrahID = 0;
    qint32 KierowcaID = 0;
    qint32 AutoID = 0;
    qint32 Ilosc = 0;
    qint32 DokID = 0;
    qint32 PaliwoID = 0;
    qint32 DzialId = 0;
    QString Description;
};

// Keys: 0 ID, 1 KontrahID, 2 DzialID, 3 NrEwid, 4 Nazwisko;Imie, 5 Stan,
// 6 KontrahID;Nazwisko;Imie, 7 KontrahID;NrEwid, 8 DzialID;Nazwisko;Imie,
// 9 DzialID;NrEwid.
class TBOKierowcyDAccess : public TTableDAccess<TRecBOKierowcy>
{
public:
    TBOKierowcyDAccess();
    static const TableDesc<TRecBOKierowcy> &Desc();
};

// Keys: 0 ID, 1 Nr, 2 Nazwa.
class TBODzialDAccess : public TTableDAccess<TRecBODzial>
{
public:
    TBODzialDAccess();
    static const TableDesc<TRecBODzial> &Desc();
};

// Keys: 0 ID, 1 MarkaNazwa.
class TBOMarkaDAccess : public TTableDAccess<TRecBOMarka>
{
public:
    TBOMarkaDAccess();
    static const TableDesc<TRecBOMarka> &Desc();
};

// Keys: 0 ID, 1 TableID;RecId (all permissions of one row), 2
// TableID;RecId;PaliwoId (one fuel of it).
class TBOPalAutoDAccess : public TTableDAccess<TRecBOPalAuto>
{
public:
    TBOPalAutoDAccess();
    static const TableDesc<TRecBOPalAuto> &Desc();
};

// Keys: 0 ID, 1 DataOd, 2 DataDo (the moments with their time of day), 3 DokID.
class TBOEventsDAccess : public TTableDAccess<TRecEvBO>
{
public:
    TBOEventsDAccess();
    static const TableDesc<TRecEvBO> &Desc();
};

} // namespace vask::db
