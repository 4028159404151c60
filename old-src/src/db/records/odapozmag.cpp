/*
 * Describes stock lots for TTableDAccess, with keys that run from a single lot to combinations of
 * goods item, warehouse, sales unit and quantity. The constructor passes the description on, and
 * the base does the reading and writing.
 */
#include "db/records/odapozmag.h"

namespace vask::db {

const TableDesc<TRecPozMag> &TPozMagDAccess::Desc()
{
    using R = TRecPozMag;
    // The quantities are mapped without Whole, so a lot of 2.5 reads as 2.5. DataPowstania is
    // joined from two members as a column, but key 2 takes the date alone: for a lot created at
    // 10:15 it sends 00:00 of that day. Keys 8 to 11 all start with the goods item and end with
    // Ilosc; they differ in whether the warehouse and the sales unit stand between.
    static const TableDesc<R> desc{
        "PozMag",
        {
            field("ID", &R::ID),
            field("PozTowId", &R::PozTowId),
            field("PozDokPrzychId", &R::PozDokPrzychId),
            field("Ilosc", &R::Ilosc),
            dateTimeField("DataPowstania", &R::DataPowstania, &R::CzasPowstania),
            field("MagazynId", &R::MagazynId),
            field("CenaSprzedazy", &R::CenaSprzedazy),
            field("JedSprzedId", &R::JedSprzedId),
            field("PozMMId", &R::PozMMId),
            field("IloscPoczatkowa", &R::IloscPoczatkowa),
            field("CenaSprzedazyeuro", &R::CenaSprzedazyeuro),
        },
        {
            key({0}, "ID", &R::ID),
            key({1}, "PozTowId", &R::PozTowId),
            key({2}, "DataPowstania", &R::DataPowstania),
            key({3}, "MagazynId", &R::MagazynId),
            key({4}, "PozMMId", &R::PozMMId),
            key({5}, "IloscPoczatkowa", &R::IloscPoczatkowa),
            key({6}, "PozDokPrzychId", &R::PozDokPrzychId),
            key({7}, "Ilosc", &R::Ilosc),
            key({8}, "PozTowId;MagazynId;Ilosc", &R::PozTowId, &R::MagazynId, &R::Ilosc),
            key({9}, "PozTowId;Ilosc", &R::PozTowId, &R::Ilosc),
            key({10}, "PozTowId;MagazynId;JedSprzedId;Ilosc", &R::PozTowId, &R::MagazynId,
                &R::JedSprzedId, &R::Ilosc),
            key({11}, "PozTowId;JedSprzedId;Ilosc", &R::PozTowId, &R::JedSprzedId, &R::Ilosc),
        }};
    return desc;
}

TPozMagDAccess::TPozMagDAccess() : TTableDAccess(Desc()) {}

} // namespace vask::db
