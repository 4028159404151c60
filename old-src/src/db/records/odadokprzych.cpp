#include "db/records/odadokprzych.h"

namespace vask::db {

const TableDesc<TRecNaglDokPrzych> &TNaglDokPrzychDAccess::Desc()
{
    using R = TRecNaglDokPrzych;
    static const TableDesc<R> desc{
        "NaglDokPrzych",
        {
            field("ID", &R::ID),
            field("NrDok", &R::NrDok),
            dateTimeField("Data", &R::Data, &R::Czas),
            field("KontrahID", &R::KontrahID),
            field("OdbiorcaDok", &R::OdbiorcaDok),
            field("UzytkownikID", &R::UzytkownikID),
            field("TypDok", &R::TypDok),
            field("StanDokumentu", &R::StanDokumentu),
            field("RazemRabat", &R::RazemRabat),
            field("DotyczyDokID", &R::DotyczyDokID),
            field("DodID", &R::DodID),
            field("NrZamSAP", &R::NrZamSAP),
            field("TransDesc", &R::TransDesc),
            field("TypTransakcji", &R::TypTransakcji),
            field("NrZamowienia", &R::NrZamowienia),
            field("NrZapotrz", &R::NrZapotrz),
            field("FormaPlID", &R::FormaPlID),
            field("TerminPl", &R::TerminPl),
            field("DataWystDokZak", &R::DataWystDokZak),
            field("DataWplywFak", &R::DataWplywFak),
            field("OddzialMagazynID", &R::OddzialMagazynID),
            field("Kierowca", &R::Kierowca),
        },
        {
            key({0}, "ID", &R::ID),
            key({1, 6}, "Data", keyDateTime(&R::Data, &R::Czas)),
            key({2}, "KontrahID", &R::KontrahID),
            key({3}, "UzytkownikID", &R::UzytkownikID),
            key({4}, "TypDok", &R::TypDok),
        }};
    return desc;
}

TNaglDokPrzychDAccess::TNaglDokPrzychDAccess() : TTableDAccess(Desc()) {}

const TableDesc<TRecPozDokPrzych> &TPozDokPrzychDAccess::Desc()
{
    using R = TRecPozDokPrzych;
    // IloscZafakturowana is read with its decimals: reading only the whole
    // value would drop them from the row at the next update of the record.
    static const TableDesc<R> desc{
        "PozDokPrzych",
        {
            field("ID", &R::ID),
            field("NaglDokPrzychID", &R::NaglDokPrzychID),
            field("PozTowID", &R::PozTowID),
            field("EAN", &R::EAN),
            field("Ilosc", &R::Ilosc),
            field("CenaJed", &R::CenaJed),
            field("VatProcent", &R::VatProcent),
            field("VatSymbol", &R::VatSymbol),
            field("VatID", &R::VatID),
            discountField("RabatProcentowy", "RabatWartosc", &R::Rabat),
            field("JedZakupuID", &R::JedZakupuID),
            field("DodID", &R::DodID),
            field("Lp", &R::Lp),
            field("IloscZafakturowana", &R::IloscZafakturowana),
            field("JedSprzID", &R::JedSprzID),
            field("CenaSprzed", &R::CenaSprzed),
            field("IloscSprz", &R::IloscSprz),
            field("IloscEwid", &R::IloscEwid, AsFloat),
            field("Waga", &R::Waga),
            field("Gestosc", &R::Gestosc),
            field("Atest", &R::Atest),
            field("ZakupNetto", &R::ZakupNetto),
            field("IloscPoK", &R::IloscPoK),
            field("IloscPoKSprz", &R::IloscPoKSprz),
        },
        {
            key({0}, "ID", &R::ID),
            key({1}, "NaglDokPrzychID", &R::NaglDokPrzychID),
            key({2}, "PozTowID", &R::PozTowID),
        }};
    return desc;
}

TPozDokPrzychDAccess::TPozDokPrzychDAccess() : TTableDAccess(Desc()) {}

} // namespace vask::db
