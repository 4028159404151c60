/*
 * Describes stock transfers as a header with its lines, each mapped by its own accessor over
 * TTableDAccess. A line points to its header through NagMMID and to the two stock lots it moves
 * between, while the header names the two warehouses.
 */
#include "db/records/odamm.h"

namespace vask::db {

const TableDesc<TRecNaglMM> &TNaglMMDAccess::Desc()
{
    using R = TRecNaglMM;
    // One column feeds two members: DataWystawienia is split into a date and a time on reading and
    // joined again on writing, so both members must be set before a header is saved.
    static const TableDesc<R> desc{
        "NaglMM",
        {
            field("ID", &R::ID),
            dateTimeField("DataWystawienia", &R::DataWystawienia, &R::CzasWystawienia),
            field("UzytkownikID", &R::UzytkownikID),
            field("Aktywny", &R::Aktywny),
            field("MagZrodlowyID", &R::MagZrodlowyID),
            field("MagDocelowyID", &R::MagDocelowyID),
            field("NrDok", &R::NrDok),
        },
        {
            key({0}, "ID", &R::ID),
            key({1}, "MagZrodlowyID", &R::MagZrodlowyID),
            key({2}, "MagDocelowyID", &R::MagDocelowyID),
        }};
    return desc;
}

TNaglMMDAccess::TNaglMMDAccess() : TTableDAccess(Desc()) {}

const TableDesc<TRecPozMM> &TPozMMDAccess::Desc()
{
    using R = TRecPozMM;
    // Key 3 finds the lines of one transfer. Key 4 searches by Lp alone, so line number 1 can
    // match in many transfers.
    static const TableDesc<R> desc{
        "PozMM",
        {
            field("ID", &R::ID),
            field("PozMagZrodlowaID", &R::PozMagZrodlowaID),
            field("PozMagDocelowaID", &R::PozMagDocelowaID),
            field("Ilosc", &R::Ilosc, Whole),
            field("NagMMID", &R::NagMMID),
            field("Lp", &R::Lp),
        },
        {
            key({0}, "ID", &R::ID),
            key({1}, "PozMagZrodlowaID", &R::PozMagZrodlowaID),
            key({2}, "PozMagDocelowaID", &R::PozMagDocelowaID),
            key({3}, "NagMMID", &R::NagMMID),
            key({4}, "Lp", &R::Lp),
        }};
    return desc;
}

TPozMMDAccess::TPozMMDAccess() : TTableDAccess(Desc()) {}

} // namespace vask::db
