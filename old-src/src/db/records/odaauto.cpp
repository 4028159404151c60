/*
 * Describes table Auto for the generic accessor: which column fills which member of the vehicle
 * record, and which members make up each numbered key.
 */
#include "db/records/odaauto.h"

namespace vask::db {

const TableDesc<TRecAuto> &TAutoDAccess::Desc()
{
    using R = TRecAuto;
    // Key numbers are not positions in the list: NrInw is key 3 although it stands third, and
    // OdbiorcaDok is key 10. Adding a key must leave the existing numbers alone, as callers select
    // by them.
    static const TableDesc<R> desc{
        "Auto",
        {
            field("ID", &R::ID),
            field("Aktywny", &R::Aktywny, Exactly1),
            field("DzialID", &R::DzialID),
            field("MarkaID", &R::MarkaID),
            field("NrInw", &R::NrInw),
            field("NrRej", &R::NrRej),
            field("JednaKarta", &R::JednaKarta, Exactly1),
            field("Stan", &R::Stan),
            field("Zbiornik", &R::Zbiornik),
            field("OdbiorcaDok", &R::OdbiorcaDok),
            field("PIN", &R::PIN),
            field("MPK", &R::MPK),
            field("RodzKoszt", &R::RodzKoszt),
            field("KodKoszt", &R::KodKoszt),
            field("Data", &R::Data),
            field("KontrahID", &R::KontrahID),
        },
        {
            key({0}, "ID", &R::ID),
            key({1}, "KontrahID", &R::KontrahID),
            key({3}, "NrInw", &R::NrInw),
            key({4}, "NrRej", &R::NrRej),
            key({10}, "OdbiorcaDok", &R::OdbiorcaDok),
        }};
    return desc;
}

TAutoDAccess::TAutoDAccess() : TTableDAccess(Desc()) {}

} // namespace vask::db
