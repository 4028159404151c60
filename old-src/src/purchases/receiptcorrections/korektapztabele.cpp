/*
 * Maps the two correction records to their tables by pairing each column name with the struct
 * member that holds it and naming the key column. Each description is a function-local static,
 * built at the first call and then returned by reference, so a caller may keep the reference while
 * the program runs.
 */
#include "purchases/receiptcorrections/korektapztabele.h"

namespace vask::purchases {

const db::TableDesc<TRecNaglKorPrzych> &NaglKorPrzychDesc()
{
    using R = TRecNaglKorPrzych;
    using db::field;
    using db::key;
    // A new column needs both a member in the record and an entry here. Initialisation of the
    // static is thread-safe in C++11 and later.
    static const db::TableDesc<R> desc{
        "NaglKorPrzych",
        {
            field("NaglKorPrzychID", &R::NaglKorPrzychID),
            field("NaglDokPrzychID", &R::NaglDokPrzychID),
            field("NaglDokRozchID", &R::NaglDokRozchID),
            field("Numer", &R::Numer),
            field("UzytkownikID", &R::UzytkownikID),
            field("Uwagi", &R::Uwagi),
            field("Data", &R::Data),
            field("DataWystDokZak", &R::DataWystDokZak),
            field("DataWplywuDokZak", &R::DataWplywuDokZak),
            field("NrDokZak", &R::NrDokZak),
            field("FormaPlID", &R::FormaPlID),
            field("TerminPl", &R::TerminPl),
        },
        {
            key({0}, "NaglKorPrzychID", &R::NaglKorPrzychID),
        }};
    return desc;
}

const db::TableDesc<TRecPozKorPrzych> &PozKorPrzychDesc()
{
    using R = TRecPozKorPrzych;
    using db::field;
    using db::key;
    // Lines have their own key, ID; NaglKorPrzychID is an ordinary field that carries the header's
    // key.
    static const db::TableDesc<R> desc{
        "PozKorPrzych",
        {
            field("ID", &R::ID),
            field("NaglKorPrzychID", &R::NaglKorPrzychID),
            field("PozDokPrzychID", &R::PozDokPrzychID),
            field("PozDokRozchID", &R::PozDokRozchID),
            field("PozTowID", &R::PozTowID),
            field("IloscPrzedK", &R::IloscPrzedK),
            field("IloscPoK", &R::IloscPoK),
            field("CenaZakupu", &R::CenaZakupu),
            field("ZakupNetto", &R::ZakupNetto),
        },
        {
            key({0}, "ID", &R::ID),
        }};
    return desc;
}

} // namespace vask::purchases
