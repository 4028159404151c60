#include "db/records/odaprzec.h"

namespace vask::db {

const TableDesc<TRecNaglPrzec> &TNaglPrzecDAccess::Desc()
{
    using R = TRecNaglPrzec;
    static const TableDesc<R> desc{
        "NaglPrzec",
        {
            field("ID", &R::ID),
            field("NrDok", &R::NrDok),
            dateTimeField("Data", &R::Data, &R::Czas),
            field("UzytkownikID", &R::UzytkownikID),
            field("Stan", &R::Stan),
            field("TypDok", &R::TypDok),
        },
        {
            key({0}, "ID", &R::ID),
            key({1}, "NrDok", &R::NrDok),
            key({2}, "Data", keyDateTime(&R::Data, &R::Czas)),
        }};
    return desc;
}

TNaglPrzecDAccess::TNaglPrzecDAccess() : TTableDAccess(Desc()) {}

const TableDesc<TRecPozPrzec> &TPozPrzecDAccess::Desc()
{
    using R = TRecPozPrzec;
    static const TableDesc<R> desc{
        "PozPrzec",
        {
            field("ID", &R::ID),
            field("NaglID", &R::NaglID),
            field("PozTowID", &R::PozTowID),
            field("PozTowNazwa", &R::PozTowNazwa),
            field("CenaOld", &R::CenaOld),
            field("CenaNew", &R::CenaNew),
            field("Ilosc", &R::Ilosc),
            field("JMSprzID", &R::JMSprzID),
            field("PozMagID", &R::PozMagID),
        },
        {
            key({0}, "ID", &R::ID),
            key({1}, "NaglID", &R::NaglID),
            key({2}, "PozMagID", &R::PozMagID),
            key({3}, "PozTowID", &R::PozTowID),
        }};
    return desc;
}

TPozPrzecDAccess::TPozPrzecDAccess() : TTableDAccess(Desc()) {}

} // namespace vask::db
