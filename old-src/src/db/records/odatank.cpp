#include "db/records/odatank.h"

namespace vask::db {

const TableDesc<TRecTankowania> &TTankowaniaDAccess::Desc()
{
    using R = TRecTankowania;
    static const TableDesc<R> desc{
        "Tankowania",
        {
            field("ID", &R::ID),
            dateTimeField("DataPocz", &R::DataPocz, &R::CzasPocz),
            dateTimeField("DataKoniec", &R::DataKoniec, &R::CzasKoniec),
            field("Ilosc", &R::Ilosc),
            field("IloscEdit", &R::IloscEdit),
            field("WazID", &R::WazID),
            field("PaliwoID", &R::PaliwoID),
            field("NrDystr", &R::NrDystr),
            field("IDDystr", &R::IDDystr),
            field("ZbiornikID", &R::ZbiornikID),
            field("CenaJedn", &R::CenaJedn),
            field("NrKartaAuto", &R::NrKartaAuto),
            field("NrKartaKierowca", &R::NrKartaKierowca),
            field("State", &R::State),
            field("Reczne", &R::Reczne),
            field("Gestosc", &R::Gestosc),
            field("GestoscNalewu", &R::GestoscNalewu),
            field("IloscNalewu", &R::IloscNalewu),
            field("TempNalewu", &R::TempNalewu),
        },
        {
            key({0}, "ID", &R::ID),
            key({1}, "NrDystr", &R::NrDystr),
            key({2}, "DataKoniec", keyDateTime(&R::DataKoniec, &R::CzasKoniec)),
        }};
    return desc;
}

TTankowaniaDAccess::TTankowaniaDAccess() : TTableDAccess(Desc()) {}

} // namespace vask::db
