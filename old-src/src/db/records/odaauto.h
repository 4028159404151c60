#pragma once

#include "db/records/recordfamily.h"

namespace vask::db {

// A fleet customer's vehicle, in a fleet department (BODZIAL) and of a make
// (BOMARKA). PIN is kept as the fleet part keeps it; the record layer copies
// it unchanged.
struct TRecAuto
{
    qint32 ID = 0;
    bool Aktywny = false;          // only 1 is true
    qint32 DzialID = 0;
    qint32 MarkaID = 0;
    TText<40> NrInw;               // inventory number
    TText<18> NrRej;               // registration number
    bool JednaKarta = false;       // only 1 is true
    qint32 Stan = 0;
    qint32 Zbiornik = 0;
    TText<60> OdbiorcaDok;         // the documents' recipient
    TText<20> PIN;
    TText<10> MPK;                 // cost centre
    TText<30> RodzKoszt;
    TText<30> KodKoszt;
    QDateTime Data;
    qint32 KontrahID = 0;
};

// Keys: 0 ID, 1 KontrahID, 3 NrInw, 4 NrRej, 10 OdbiorcaDok. The table's
// other columns (GrupaFaktID, CentralaID, Norma) are left alone.
class TAutoDAccess : public TTableDAccess<TRecAuto>
{
public:
    TAutoDAccess();
    static const TableDesc<TRecAuto> &Desc();
};

} // namespace vask::db
