/*
 * Maps the A1 report header record to the columns and numbered keys of table NaglA1, and hands
 * that description to the generic table accessor, which the class otherwise leaves unchanged.
 */
#include "db/records/odaa1.h"

namespace vask::db {

const TableDesc<TRecNaglA1> &TNaglA1DAccess::Desc()
{
    using R = TRecNaglA1;
    // Built on the first call and then shared by reference; each period end joins two members in
    // one column.
    static const TableDesc<R> desc{
        "NaglA1",
        {
            field("ID", &R::ID),
            field("Numer", &R::Numer),
            field("NazwaStacji", &R::NazwaStacji),
            dateTimeField("DataOd", &R::DataOd, &R::CzasOd),
            dateTimeField("DataDo", &R::DataDo, &R::CzasDo),
            field("UzytkownikId", &R::UzytkownikId),
            field("Stan", &R::Stan),
        },
        {
            key({0}, "ID", &R::ID),
            key({1}, "Numer", &R::Numer),
            key({2}, "DataOD", keyDateTime(&R::DataOd, &R::CzasOd)),
            key({3}, "DataDo", keyDateTime(&R::DataDo, &R::CzasDo)),
        }};
    return desc;
}

TNaglA1DAccess::TNaglA1DAccess() : TTableDAccess(Desc()) {}

} // namespace vask::db
