/*
 * Describes the units of measure and the conversions between purchase and sales units for the
 * shared TTableDAccess base, which receives each description through the constructor.
 */
#include "db/records/odamiary.h"

namespace vask::db {

const TableDesc<TRecMiary> &TMiaryDAccess::Desc()
{
    using R = TRecMiary;
    static const TableDesc<R> desc{
        "Miary",
        {
            field("ID", &R::ID),
            field("Aktywny", &R::Aktywny),
            field("Nazwa", &R::Nazwa),
            field("NazwaSkr", &R::NazwaSkr),
            field("WgWlasciciela", &R::WgWlasciciela),
            field("Kod", &R::Kod),
        },
        {
            key({0}, "ID", &R::ID),
        }};
    return desc;
}

TMiaryDAccess::TMiaryDAccess() : TTableDAccess(Desc()) {}

const TableDesc<TRecMiaryZal> &TMiaryZalDAccess::Desc()
{
    using R = TRecMiaryZal;
    // The key number is given explicitly and is not a position in the list: the pair key is the
    // second entry yet keeps number 4. Inserting or reordering entries is harmless as long as the
    // numbers stay with their columns. The pair is directional, purchase unit first, so swapping
    // the two members would search for the opposite conversion.
    static const TableDesc<R> desc{
        "MiaryZal",
        {
            field("ID", &R::ID),
            field("JedZakID", &R::JedZakId),
            field("JedSprzedID", &R::JedSprzedId),
            field("Nazwa", &R::Nazwa),
            field("Wielkosc", &R::Wielkosc),
        },
        {
            key({0}, "ID", &R::ID),
            key({4}, "JedZakID;JedSprzedID", &R::JedZakId, &R::JedSprzedId),
        }};
    return desc;
}

TMiaryZalDAccess::TMiaryZalDAccess() : TTableDAccess(Desc()) {}

} // namespace vask::db
