#include "db/records/odauwagi.h"

namespace vask::db {

const TableDesc<TRecDodNaglDokRozch> &TUwagiDAccess::Desc()
{
    using R = TRecDodNaglDokRozch;
    static const TableDesc<R> desc{
        "Uwagi",
        {
            field("ID", &R::ID),
            field("Uwagi", &R::Uwagi),
        },
        {
            key({0}, "ID", &R::ID),
        }};
    return desc;
}

TUwagiDAccess::TUwagiDAccess() : TTableDAccess(Desc()) {}

} // namespace vask::db
