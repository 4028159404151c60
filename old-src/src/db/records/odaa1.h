#pragma once

#include "db/records/recordfamily.h"

namespace vask::db {

// The header of one A1 report over the period DataOd to DataDo.
struct TRecNaglA1
{
    qint32 ID = 0;
    TText<20> Numer;
    qint32 NazwaStacji = 0;        // a number, whatever the name says
    TData DataOd;                  // start of the period: date ...
    TCzas CzasOd;                  // ... and time, one column
    TData DataDo;                  // end of the period
    TCzas CzasDo;
    qint32 UzytkownikId = 0;
    qint32 Stan = 0;
};

// Keys: 0 ID, 1 Numer, 2 DataOd, 3 DataDo (the moments with their time of day).
class TNaglA1DAccess : public TTableDAccess<TRecNaglA1>
{
public:
    TNaglA1DAccess();
    static const TableDesc<TRecNaglA1> &Desc();
};

} // namespace vask::db
