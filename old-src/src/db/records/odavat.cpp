#include "db/records/odavat.h"

namespace vask::db {

const TableDesc<TRecVAT> &TVATDAccess::Desc()
{
    using R = TRecVAT;
    static const TableDesc<R> desc{
        "VAT",
        {
            field("ID", &R::ID),
            field("Aktywna", &R::Aktywna),
            field("Wartosc", &R::Wartosc),
            field("Symbol", &R::Symbol),
            field("Kod", &R::Kod),
        },
        {
            key({0}, "ID", &R::ID),
            key({3}, "Symbol", &R::Symbol),
        }};
    return desc;
}

TVATDAccess::TVATDAccess() : TTableDAccess(Desc()) {}

} // namespace vask::db
