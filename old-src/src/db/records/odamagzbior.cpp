/*
 * Maps warehouses, tanks and the points of the tanks' litre tables between database columns and
 * record structs. Each Desc() pairs column names with struct members and then lists the numbered
 * keys a row can be searched by. The constructors hand these descriptions to the TTableDAccess
 * base, so a column change is made in the description and the struct, with no reading or writing
 * code here.
 */
#include "db/records/odamagzbior.h"

namespace vask::db {

const TableDesc<TRecMagazyny> &TMagazynyDAccess::Desc()
{
    using R = TRecMagazyny;
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and all accessors of this type share one description.
    static const TableDesc<R> desc{
        "Magazyny",
        {
            field("ID", &R::ID),
            field("Nazwa", &R::Nazwa),
            field("Wartosc", &R::Wartosc),
            field("Nr", &R::Nr),
            field("Symbol", &R::Symbol),
            field("Typ", &R::Typ),
        },
        {
            key({0}, "ID", &R::ID),
            key({1}, "Nazwa", &R::Nazwa),
        }};
    return desc;
}

// Desc() is static, so it can be called here before the base and the object exist.
TMagazynyDAccess::TMagazynyDAccess() : TTableDAccess(Desc()) {}

const TableDesc<TRecZbiorniki> &TZbiornikiDAccess::Desc()
{
    using R = TRecZbiorniki;
    // Whole concerns reading only: a stored 1234.25 arrives as 1234, while a level set in the
    // record goes out with its decimals. StanAlarm is already an integer and needs no such mark.
    static const TableDesc<R> desc{
        "Zbiorniki",
        {
            field("ID", &R::ID),
            field("MagazynID", &R::MagazynID),
            field("Aktywny", &R::Aktywny),
            field("PozTowID", &R::PozTowID),
            field("PozMagID", &R::PozMagID),
            field("StanMin", &R::StanMin, Whole),
            field("StanMax", &R::StanMax, Whole),
            field("StanAkt", &R::StanAkt, Whole),
            field("StanTmp", &R::StanTmp, Whole),
            field("StanAlarm", &R::StanAlarm),
            field("Gestosc", &R::Gestosc),
            field("BlokujDostawe", &R::BlokujDostawe),
        },
        {
            key({0}, "ID", &R::ID),
            key({1}, "MagazynID", &R::MagazynID),
            key({2}, "Aktywny", byteBool(&R::Aktywny)),
            key({3}, "PozTowID", &R::PozTowID),
            key({4}, "PozMagID", &R::PozMagID),
        }};
    return desc;
}

TZbiornikiDAccess::TZbiornikiDAccess() : TTableDAccess(Desc()) {}

const TableDesc<TRecTabLitr> &TTabLitrDAccess::Desc()
{
    using R = TRecTabLitr;
    // In a joined key the member pointers must stand in the order of the names: key 5 with tank 3
    // and height 12050 sends 3 for IDZb, then 12050 for Wysokosc. Keys 2 and 3 name no tank, so
    // they can match points of several tanks.
    static const TableDesc<R> desc{
        "TabLitr",
        {
            field("ID", &R::ID),
            field("IDZb", &R::IDZb),
            field("Wysokosc", &R::Wysokosc),
            field("Objetosc", &R::Objetosc),
        },
        {
            key({0}, "ID", &R::ID),
            key({1}, "IDZb", &R::IDZb),
            key({2}, "Objetosc", &R::Objetosc),
            key({3}, "Wysokosc", &R::Wysokosc),
            key({4}, "IDZb;Objetosc", &R::IDZb, &R::Objetosc),
            key({5}, "IDZb;Wysokosc", &R::IDZb, &R::Wysokosc),
        }};
    return desc;
}

TTabLitrDAccess::TTabLitrDAccess() : TTableDAccess(Desc()) {}

} // namespace vask::db
