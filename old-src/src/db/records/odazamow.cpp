#include "db/records/odazamow.h"

namespace vask::db {

const TableDesc<TRecNaglZamowienia> &TNaglZamowieniaDAccess::Desc()
{
    using R = TRecNaglZamowienia;
    static const TableDesc<R> desc{
        "NaglZamowienia",
        {
            field("ID", &R::ID),
            field("KontrahentID", &R::KontrahentID),
            field("Stan", &R::Stan),
            field("DataWystawienia", &R::DataWystawienia),
            field("DataRealizacji", &R::DataRealizacji),
            field("WartoscZam", &R::WartoscZam),
            field("OstatniaModyfik", &R::OstatniaModyfik),
            field("NrDok", &R::NrDok),
            field("UzytkownikID", &R::UzytkownikID),
        },
        {
            key({0}, "ID", &R::ID),
            key({1}, "KontrahentID", &R::KontrahentID),
            key({2}, "Stan", &R::Stan),
            key({3}, "DataWystawienia", &R::DataWystawienia),
            key({4}, "DataRealizacji", &R::DataRealizacji),
            key({5}, "WartoscZam", &R::WartoscZam),
        }};
    return desc;
}

TNaglZamowieniaDAccess::TNaglZamowieniaDAccess() : TTableDAccess(Desc()) {}

const TableDesc<TRecPozZam> &TPozZamDAccess::Desc()
{
    using R = TRecPozZam;
    static const TableDesc<R> desc{
        "PozZam",
        {
            field("ID", &R::ID),
            field("ZamowienieID", &R::ZamowienieID),
            field("PozTowID", &R::PozTowID),
            field("Lp", &R::Lp),
            field("Ilosc", &R::Ilosc),
            field("Cena", &R::Cena, Whole),
            field("JedZakID", &R::JedZakID),
            field("DataReal", &R::DataReal),
            field("EAN", &R::EAN),
            field("ZakupNetto", &R::ZakupNetto),
        },
        {
            key({0}, "ID", &R::ID),
            key({1}, "ZamowienieID", &R::ZamowienieID),
            key({2}, "PozTowID", &R::PozTowID),
        }};
    return desc;
}

TPozZamDAccess::TPozZamDAccess() : TTableDAccess(Desc()) {}

} // namespace vask::db
