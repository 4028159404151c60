#include "db/records/odavxlpkt.h"

namespace vask::db {

const TableDesc<TRecVxlPkt2Karty> &VxlPkt2KartyDesc()
{
    using R = TRecVxlPkt2Karty;
    static const TableDesc<R> desc{"VxlPkt2Karty",
                                   {
                                       field("VXLPKT2KARTYID", &R::VXLPKT2KARTYID),
                                       field("FLGSTATUS", &R::FLGSTATUS),
                                       field("DATAOP", &R::DATAOP),
                                       field("DATAOPSTACJA", &R::DATAOPSTACJA),
                                       field("OPERACJA", &R::OPERACJA),
                                       field("NADANEPUNKTY", &R::NADANEPUNKTY),
                                       field("PUNKTY", &R::PUNKTY),
                                       field("KODKRESK", &R::KODKRESK),
                                       field("KODKRESK2", &R::KODKRESK2),
                                       field("KOD_EMB", &R::KOD_EMB),
                                       field("PRIMARYPKTID", &R::PRIMARYPKTID),
                                       field("TYPDOK", &R::TYPDOK),
                                       field("NRDOK", &R::NRDOK),
                                       field("STACJAID", &R::STACJAID),
                                       field("UZYTKOWNIKID", &R::UZYTKOWNIKID),
                                       field("NAGRODAPOZTOWID", &R::NAGRODAPOZTOWID),
                                   },
                                   {key({0}, "VXLPKT2KARTYID", &R::VXLPKT2KARTYID)}};
    return desc;
}

const TableDesc<TRecVxlPkt> &VxlPktDesc()
{
    using R = TRecVxlPkt;
    static const TableDesc<R> desc{"VxlPkt",
                                   {
                                       field("VXLPKTID", &R::VXLPKTID),
                                       field("VXLPKTAKT", &R::VXLPKTAKT),
                                       field("TABLEID", &R::TABLEID),
                                       field("RECID", &R::RECID),
                                       field("PUNKTY", &R::PUNKTY),
                                       field("TYPPKT", &R::TYPPKT),
                                       field("DATAOD", &R::DATAOD),
                                       field("DATADO", &R::DATADO),
                                       field("DATAH", &R::DATAH),
                                   },
                                   {key({0}, "VXLPKTID", &R::VXLPKTID)}};
    return desc;
}

const TableDesc<TRecVxlPktKarta> &VxlPktKartaDesc()
{
    using R = TRecVxlPktKarta;
    static const TableDesc<R> desc{"VxlPktKarta",
                                   {
                                       field("VXLPKTKARTAID", &R::VXLPKTKARTAID),
                                       field("NRKARTY", &R::NRKARTY),
                                       field("KONTRAHID", &R::KONTRAHID),
                                       field("PUNKTY", &R::PUNKTY),
                                   },
                                   {key({0}, "VXLPKTKARTAID", &R::VXLPKTKARTAID)}};
    return desc;
}

const TableDesc<TRecVxlPktWydanie> &VxlPktWydanieDesc()
{
    using R = TRecVxlPktWydanie;
    static const TableDesc<R> desc{"VxlPktWydanie",
                                   {
                                       field("VXLPKTWYDANIEID", &R::VXLPKTWYDANIEID),
                                       field("NRDOK", &R::NRDOK),
                                       field("STANDOKWYD", &R::STANDOKWYD),
                                       field("DATAWYD", &R::DATAWYD),
                                       field("KONTRAHID", &R::KONTRAHID),
                                       field("NRKARTY", &R::NRKARTY),
                                       field("UZYTKOWNIKID", &R::UZYTKOWNIKID),
                                       field("NAGRODAID", &R::NAGRODAID),
                                       field("NAZWANAGRODY", &R::NAZWANAGRODY),
                                       field("ODBIORCADOK", &R::ODBIORCADOK),
                                       field("ILOSC", &R::ILOSC),
                                       field("PUNKTY", &R::PUNKTY),
                                   },
                                   {key({0}, "VXLPKTWYDANIEID", &R::VXLPKTWYDANIEID)}};
    return desc;
}

const TableDesc<TRecVxlPkt2Nagrody> &VxlPkt2NagrodyDesc()
{
    using R = TRecVxlPkt2Nagrody;
    static const TableDesc<R> desc{"VxlPkt2Nagrody",
                                   {
                                       field("VXLPKT2NAGRODYID", &R::VXLPKT2NAGRODYID),
                                       field("AKTYWNA", &R::AKTYWNA),
                                       field("NAGRODAPOZTOWID", &R::NAGRODAPOZTOWID),
                                       field("WARTOSCPKT", &R::WARTOSCPKT),
                                       field("DATAH", &R::DATAH),
                                       field("TYPWIELKOSCNAGR", &R::TYPWIELKOSCNAGR),
                                       field("WIELKOSCNAGR", &R::WIELKOSCNAGR),
                                       field("KODNAGRODY", &R::KODNAGRODY),
                                   },
                                   {key({0}, "VXLPKT2NAGRODYID", &R::VXLPKT2NAGRODYID)}};
    return desc;
}

} // namespace vask::db
