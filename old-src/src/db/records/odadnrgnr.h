#pragma once

#include "db/records/recordfamily.h"

namespace vask::db {

// The number counter of one kind of document (type and subtype): its base
// number, the document number made from it and a state.
struct TRecNrDokGnr
{
    qint32 ID = 0;
    qint32 DokBaseNr = 0;
    qint16 DokTyp = 0;
    qint16 DokSubTyp = 0;
    TText<20> DokNr;
    quint16 Stan = 0;
};

// Keys: 0 ID, 1 DokTyp;DokSubTyp;DokBaseNr. The numbering columns the record
// does not carry (Pattern, Rodzaj, Rok) are left alone.
class TNrDokGnrDAccess : public TTableDAccess<TRecNrDokGnr>
{
public:
    TNrDokGnrDAccess();
    static const TableDesc<TRecNrDokGnr> &Desc();
};

} // namespace vask::db
