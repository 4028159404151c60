#pragma once

#include "db/records/recordfamily.h"

namespace vask::db {

// A cash desk of the station.
struct TRecKasa
{
    qint32 ID = 0;
    TText<50> Nazwa;
    qint32 Kwota = 0;
};

// Keys: 0 ID, 1 Nazwa. The table's other columns (Aktywny among them) are
// left alone.
class TKasaDAccess : public TTableDAccess<TRecKasa>
{
public:
    TKasaDAccess();
    static const TableDesc<TRecKasa> &Desc();
};

} // namespace vask::db
