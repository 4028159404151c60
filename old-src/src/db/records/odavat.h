#pragma once

#include "db/records/recordfamily.h"

namespace vask::db {

// A VAT rate. Wartosc is the rate in hundredths of a per cent; Symbol the
// rate's code as one bit.
struct TRecVAT
{
    qint32 ID = 0;
    bool Aktywna = false; // not 0
    qint16 Wartosc = 0;
    qint16 Symbol = 0;
    TText<3> Kod;
};

// Keys: 0 ID, 3 Symbol.
class TVATDAccess : public TTableDAccess<TRecVAT>
{
public:
    TVATDAccess();
    static const TableDesc<TRecVAT> &Desc();
};

} // namespace vask::db
