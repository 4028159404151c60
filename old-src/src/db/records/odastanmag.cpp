#include "db/records/odastanmag.h"

namespace vask::db {

const TableDesc<TRecNaglStanMag> &TNaglStanMagDAccess::Desc()
{
    using R = TRecNaglStanMag;
    static const TableDesc<R> desc{
        "NaglStanMag",
        {
            field("ID", &R::ID),
            dateTimeField("Data", &R::Data, &R::Czas),
            field("TypRap", &R::TypRap),
            field("RapId", &R::RapId),
            field("FileName", &R::FileName),
        },
        {
            key({0}, "Id", &R::ID),
            key({1}, "Data", keyDateTime(&R::Data, &R::Czas)),
            key({2}, "TypRap;RapId", &R::TypRap, &R::RapId),
        },
        QStringLiteral("Dla klucza %1 nie zdefiniowano porownania w tabeli NaglStanMag")};
    return desc;
}

TNaglStanMagDAccess::TNaglStanMagDAccess() : TTableDAccess(Desc()) {}

const TableDesc<TRecPozStanMag> &TPozStanMagDAccess::Desc()
{
    using R = TRecPozStanMag;
    static const TableDesc<R> desc{
        "PozStanMag",
        {
            field("ID", &R::ID),
            field("NaglId", &R::NaglId),
            field("PozMagId", &R::PozMagId),
            field("PozTowId", &R::PozTowId),
            field("Ilosc", &R::Ilosc),
            field("PozDokPrzychId", &R::PozDokPrzychId),
        },
        {
            key({0}, "Id", &R::ID),
            key({1}, "NaglId", &R::NaglId),
            key({2}, "PozMagId", &R::PozMagId),
            key({3}, "NaglId;PozTowId", &R::NaglId, &R::PozTowId),
        },
        QStringLiteral("Dla klucza %1 nie zdefiniowano porownania w tabeli PozStanMag")};
    return desc;
}

TPozStanMagDAccess::TPozStanMagDAccess() : TTableDAccess(Desc()) {}

} // namespace vask::db
