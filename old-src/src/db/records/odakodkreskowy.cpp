/*
 * Describes the table that attaches codes to rows of other tables, searchable by the owning row or
 * by the code itself.
 */
#include "db/records/odakodkreskowy.h"

namespace vask::db {

// RecID has meaning only together with TableID: RecID 15 is a driver under TableID 80 and a
// vehicle under 81, so key 1 takes both.
const TableDesc<TRecKodKresk> &TKodKreskDAccess::Desc()
{
    using R = TRecKodKresk;
    static const TableDesc<R> desc{
        "KodKresk",
        {
            field("ID", &R::ID),
            field("TableID", &R::TableID),
            field("RecID", &R::RecID),
            field("KodKresk", &R::KodKresk),
            field("Ilosc", &R::Ilosc),
            field("DodID", &R::DodID),
        },
        {
            key({0}, "ID", &R::ID),
            key({1}, "TableID;RecID", &R::TableID, &R::RecID),
            key({2}, "KodKresk", &R::KodKresk),
        }};
    return desc;
}

TKodKreskDAccess::TKodKreskDAccess() : TTableDAccess(Desc()) {}

} // namespace vask::db
