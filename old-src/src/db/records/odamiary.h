#pragma once

#include "db/records/recordfamily.h"

namespace vask::db {

// A unit of measure.
struct TRecMiary
{
    qint32 ID = 0;
    bool Aktywny = false; // not 0
    TText<15> Nazwa;
    TText<5> NazwaSkr;    // short name
    qint16 WgWlasciciela = 0;
    TText<5> Kod;
};

// How many sales units a purchase unit holds.
struct TRecMiaryZal
{
    qint32 ID = 0;
    qint32 JedZakId = 0;    // purchase unit (MIARY)
    qint32 JedSprzedId = 0; // sales unit (MIARY)
    TText<15> Nazwa;
    qint32 Wielkosc = 0;
};

// Keys: 0 ID only.
class TMiaryDAccess : public TTableDAccess<TRecMiary>
{
public:
    TMiaryDAccess();
    static const TableDesc<TRecMiary> &Desc();
};

// Keys: 0 ID, 4 JedZakID then JedSprzedID.
class TMiaryZalDAccess : public TTableDAccess<TRecMiaryZal>
{
public:
    TMiaryZalDAccess();
    static const TableDesc<TRecMiaryZal> &Desc();
};

} // namespace vask::db
