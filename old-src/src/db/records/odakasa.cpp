/*
 * Describes the cash desk table for its accessor, with three columns and lookups by id or by name.
 */
#include "db/records/odakasa.h"

namespace vask::db {

// A column left out of this list is not carried by the record, so code needing one must add a
// member and an entry together.
const TableDesc<TRecKasa> &TKasaDAccess::Desc()
{
    using R = TRecKasa;
    static const TableDesc<R> desc{
        "Kasa",
        {
            field("ID", &R::ID),
            field("Nazwa", &R::Nazwa),
            field("Kwota", &R::Kwota),
        },
        {
            key({0}, "ID", &R::ID),
            key({1}, "Nazwa", &R::Nazwa),
        }};
    return desc;
}

TKasaDAccess::TKasaDAccess() : TTableDAccess(Desc()) {}

} // namespace vask::db
