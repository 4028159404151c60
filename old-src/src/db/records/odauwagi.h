#pragma once

#include "db/records/recordfamily.h"

namespace vask::db {

// A free remark text beside a sales document header, a contractor or a
// purchase document header: the tables DODNAGROZCH, DODKONTRAH and
// DODNAGLDOKPRZYCH share this record and its accessor type.
struct TRecDodNaglDokRozch
{
    qint32 ID = 0;
    QString Uwagi; // any length
};

// Keys: 0 ID only.
class TUwagiDAccess : public TTableDAccess<TRecDodNaglDokRozch>
{
public:
    TUwagiDAccess();
    static const TableDesc<TRecDodNaglDokRozch> &Desc();
};

} // namespace vask::db
