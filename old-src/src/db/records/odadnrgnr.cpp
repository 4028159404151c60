#include "db/records/odadnrgnr.h"

namespace vask::db {

const TableDesc<TRecNrDokGnr> &TNrDokGnrDAccess::Desc()
{
    using R = TRecNrDokGnr;
    static const TableDesc<R> desc{
        "NrDokGnr",
        {
            field("ID", &R::ID),
            field("DokBaseNr", &R::DokBaseNr),
            field("DokTyp", &R::DokTyp),
            field("DokSubTyp", &R::DokSubTyp),
            field("DokNr", &R::DokNr),
            field("Stan", &R::Stan),
        },
        {
            key({0}, "ID", &R::ID),
            key({1}, "DokTyp;DokSubTyp;DokBaseNr", &R::DokTyp, &R::DokSubTyp, &R::DokBaseNr),
        }};
    return desc;
}

TNrDokGnrDAccess::TNrDokGnrDAccess() : TTableDAccess(Desc()) {}

} // namespace vask::db
