#pragma once

// The store's statements and texts are UTF-8 literals; fragments that the
// count sheet and the balance share.

#include <QString>

namespace vask::warehouse {

inline QString S(const char *text)
{
    return QString::fromUtf8(text);
}

// The newest barcode of item p as k.kodkresk (none: NULL).
inline constexpr const char *NajnowszyKodTowaru =
    " left join lateral (select c.kodkresk from kodkreskowy c where c.tableid = 2 and c.recid = p.id"
    "                    order by c.data desc nulls last, c.id desc limit 1) k on true";

// The expected quantity of each item in stocktaking :NAGLID, as e.stanewid
// joined on e.poztowid.
inline constexpr const char *StanEwidTowarow =
    " (select m.poztowid, sum(r.ilosc) as stanewid from remstanewid r join pozmag m on m.id = r.pozmagid"
    "   where r.naglid = :NAGLID group by m.poztowid) e";

} // namespace vask::warehouse
