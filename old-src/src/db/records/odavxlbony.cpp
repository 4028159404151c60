#include "db/records/odavxlbony.h"

namespace vask::db {

const TableDesc<TRecVxlBony> &VxlBonyDesc()
{
    using R = TRecVxlBony;
    static const TableDesc<R> desc{"VxlBony",
                                   {
                                       field("BONYID", &R::BONYID),
                                       field("NUMER", &R::NUMER),
                                       field("KODBONU", &R::KODBONU),
                                       field("KODKRESK", &R::KODKRESK),
                                       field("KWOTA", &R::KWOTA),
                                       field("KWOTA_UZYTA", &R::KWOTA_UZYTA),
                                       field("STATUS", &R::STATUS),
                                       field("DATAWYDANIA", &R::DATAWYDANIA),
                                       field("DATAWAZNYDO", &R::DATAWAZNYDO),
                                       field("DATAUZYCIA", &R::DATAUZYCIA),
                                       field("WYDANYPRZEZAPP", &R::WYDANYPRZEZAPP),
                                       field("WYDANYPRZEZTAGID", &R::WYDANYPRZEZTAGID),
                                       field("WYDANYPRZEZSTANOWISKOID", &R::WYDANYPRZEZSTANOWISKOID),
                                       field("WYDANYPRZEZUSERID", &R::WYDANYPRZEZUSERID),
                                       field("UZYTYWAPP", &R::UZYTYWAPP),
                                       field("UZYTYWTAGID", &R::UZYTYWTAGID),
                                       field("UZYTYWSTANOWISKOID", &R::UZYTYWSTANOWISKOID),
                                       field("UZYTYUSERID", &R::UZYTYUSERID),
                                       field("UZYTYDLANUMERTRANS", &R::UZYTYDLANUMERTRANS),
                                   },
                                   {key({0}, "BONYID", &R::BONYID)}};
    return desc;
}

} // namespace vask::db
