#pragma once

#include "db/records/recordfamily.h"

namespace vask::db {

// A record lock: one row per locked record of a record-access table.
struct TRecSemafory
{
    qint32 ID = 0;
    qint32 SemaforNr = 0;
    qint32 TableId = 0;  // record-access table id of the locked record
    qint32 RekordID = 0; // ID of the locked record
    qint32 UserID = 0;   // holder of the lock
};

// Keys: 0 ID, 4 UserID, 5 TableID then RekordID.
class TSemaforyDAccess : public TTableDAccess<TRecSemafory>
{
public:
    TSemaforyDAccess();
    static const TableDesc<TRecSemafory> &Desc();
};

} // namespace vask::db
