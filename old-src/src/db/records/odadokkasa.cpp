#include "db/records/odadokkasa.h"

namespace vask::db {

const TableDesc<TRecNaglDokKasa> &TNaglDokKasaDAccess::Desc()
{
    using R = TRecNaglDokKasa;
    static const TableDesc<R> desc{
        "NaglDokKasa",
        {
            field("ID", &R::ID),
            field("NrDok", &R::NrDok),
            field("TypDok", &R::TypDok),
            dateTimeField("Data", &R::Data, &R::Czas),
            field("KontrahID", &R::KontrahID),
            field("KontrahNazwa", &R::KontrahNazwa),
            field("NIP", &R::NIP),
            field("Regon", &R::REGON),
            field("KodPoczt", &R::KodPoczt),
            field("Miejscowosc", &R::Miejscowosc),
            field("UlicaNumer", &R::UlicaNr),
            field("UzytkownikID", &R::UzytkownikId),
            field("StanDok", &R::StanDok),
            field("KwotaRazem", &R::KwotaRazem),
            field("OdbiorcaDok", &R::Odbiorca),
            field("RodzajTransakcji", &R::RodzajTransakcji),
            field("KasaID", &R::KasaID),
        },
        {
            key({0}, "ID", &R::ID),
            key({1}, "NrDok", &R::NrDok),
            key({2}, "Data", keyDateTime(&R::Data, &R::Czas)),
        }};
    return desc;
}

TNaglDokKasaDAccess::TNaglDokKasaDAccess() : TTableDAccess(Desc()) {}

const TableDesc<TRecPozDokKasa> &TPozDokKasaDAccess::Desc()
{
    using R = TRecPozDokKasa;
    static const TableDesc<R> desc{
        "PozDokKasa",
        {
            field("ID", &R::ID),
            field("NaglDokID", &R::NaglDokID),
            field("Nazwa", &R::Nazwa),
            field("Kwota", &R::Kwota),
            field("DotyczyDokID", &R::DotyczyDokID),
            field("DotyczyTypDokID", &R::DotyczyTypDokID),
            field("PlatnoscID", &R::PlatnoscID),
        },
        {
            key({0}, "ID", &R::ID),
            key({1}, "NaglDokID", &R::NaglDokID),
            key({2}, "DotyczyTypDokID;DotyczyDokID", &R::DotyczyTypDokID, &R::DotyczyDokID),
        }};
    return desc;
}

TPozDokKasaDAccess::TPozDokKasaDAccess() : TTableDAccess(Desc()) {}

const TableDesc<TRecPlatnosci> &TPlatnosciDAccess::Desc()
{
    using R = TRecPlatnosci;
    static const TableDesc<R> desc{
        "Platnosci",
        {
            field("ID", &R::ID),
            field("NaglDokRozchID", &R::NaglDokRozchID),
            field("Wartosc", &R::Wartosc),
            field("Data", &R::Data),
        },
        {
            key({0}, "ID", &R::ID),
            key({1}, "NaglDokRozchID", &R::NaglDokRozchID),
            key({2}, "Wartosc", &R::Wartosc),
            key({3}, "Data", &R::Data),
        }};
    return desc;
}

TPlatnosciDAccess::TPlatnosciDAccess() : TTableDAccess(Desc()) {}

} // namespace vask::db
