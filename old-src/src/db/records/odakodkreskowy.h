#pragma once

#include "db/records/recordfamily.h"

namespace vask::db {

// One code (a barcode, a card or identifier number) attached to one row of
// another table: TableID is that table's record-access id (2 goods items,
// 1 contractors, 80 drivers, 81 vehicles, among others), RecID the row's ID.
struct TRecKodKresk
{
    qint32 ID = 0;
    qint16 TableID = 0;
    qint32 RecID = 0;
    QString KodKresk;              // any length
    qint32 Ilosc = 0;
    qint32 DodID = 0;
};

// Keys: 0 ID, 1 TableID;RecID (all codes of one row), 2 KodKresk (sent as the
// field holds it, empty or not). The table's other columns are left alone.
class TKodKreskDAccess : public TTableDAccess<TRecKodKresk>
{
public:
    TKodKreskDAccess();
    static const TableDesc<TRecKodKresk> &Desc();
};

} // namespace vask::db
