#pragma once

#include "db/records/recordfamily.h"

namespace vask::db {

// One snapshot of the stock: its moment, the kind and ID of the report it
// belongs to, and a file name.
struct TRecNaglStanMag
{
    qint32 ID = 0;
    TData Data;                    // the moment: date ...
    TCzas Czas;                    // ... and time, one column
    qint16 TypRap = 0;             // report kind
    qint32 RapId = 0;              // report ID
    TText<15> FileName;
};

// The quantity of one stock lot of one goods item in a snapshot, with the
// receipt position that created the lot.
struct TRecPozStanMag
{
    qint32 ID = 0;
    qint32 NaglId = 0;             // the snapshot header
    qint32 PozMagId = 0;
    qint32 PozTowId = 0;
    qint32 Ilosc = 0;
    qint32 PozDokPrzychId = 0;
};

// Keys: 0 ID, 1 Data (the moment with its time of day), 2 TypRap;RapId.
// An undefined key raises "Dla klucza <n> nie zdefiniowano porownania w
// tabeli NaglStanMag".
class TNaglStanMagDAccess : public TTableDAccess<TRecNaglStanMag>
{
public:
    TNaglStanMagDAccess();
    static const TableDesc<TRecNaglStanMag> &Desc();
};

// Keys: 0 ID, 1 NaglId, 2 PozMagId, 3 NaglId;PozTowId. An undefined key
// raises "Dla klucza <n> nie zdefiniowano porownania w tabeli PozStanMag".
class TPozStanMagDAccess : public TTableDAccess<TRecPozStanMag>
{
public:
    TPozStanMagDAccess();
    static const TableDesc<TRecPozStanMag> &Desc();
};

} // namespace vask::db
