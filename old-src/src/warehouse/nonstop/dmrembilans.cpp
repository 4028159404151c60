// The balance of a stocktaking: per item, and the lines of the surplus
// receipt and of the shortage issue made when it was closed.
#include "warehouse/nonstop/dmrem.h"
#include "warehouse/nonstop/remtekst.h"

#include "core/ui/vxlquery.h"

namespace vask::warehouse {

namespace {

// Every active article and PPN of any group with its expected and counted
// quantity (NULL when never counted) and the plain average of its counts'
// prices.
const char *const BazaBilansu =
    "with baza as (select p.id as poztowid, coalesce(e.stanewid, 0)::numeric(14, 4) as stanewid, s.policzonasuma,"
    "                     s.cenazaksrednia, s.cenasprzsrednia"
    "  from poztow p left join";
const char *const BazaBilansuDalej =
    "    on e.poztowid = p.id"
    "  left join (select poztowid, sum(ilosc) as policzonasuma, round(avg(cenazak), 2) as cenazaksrednia,"
    "                    round(avg(cenasprz), 2) as cenasprzsrednia"
    "               from remstanpoliczony where naglid = :NAGLID group by poztowid) s on s.poztowid = p.id"
    " where p.aktywny = 1 and p.typpoztow in (2, 4)) ";

const char *const Kompletny =
    "select trim(p.nazwa) as poztownazwa, p.indtow, trim(g.nazwa) as grupanazwa, trim(k.kodkresk) as ean,"
    " p.decnum as poztowdecnum, p.id as poztowid, p.typpoztow as poztowtyp, b.stanewid, b.policzonasuma,"
    " r.roznica, b.cenazaksrednia, b.cenasprzsrednia,"
    " round(b.cenazaksrednia * r.roznica, 2) as bilanszakup, round(b.cenasprzsrednia * r.roznica, 2) as bilanssprzedaz"
    " from baza b join poztow p on p.id = b.poztowid"
    " cross join lateral (select coalesce(b.policzonasuma - b.stanewid, 0)::numeric(14, 4) as roznica) r"
    " left join grupypoztow g on g.id = p.grupaid";
const char *const KompletnyDalej = " order by 1, p.id";

// The surplus receipt's lines: quantities in sale units, prices per sale unit.
const char *const Przychody =
    "select trim(replace(p.nazwa, '=', '')) as poztownazwa, p.indtow, trim(k.kodkresk) as ean, d.poztowid,"
    " b.stanewid, b.policzonasuma, d.iloscsprz as iloscprzychod,"
    " round(d.zakupnetto / nullif(d.iloscsprz, 0), 4) as cenazak, round(d.cenasprzed / 100.0, 4) as cenasprz,"
    " d.zakupnetto as bilanszakup, round(d.cenasprzed / 100.0 * d.iloscsprz, 2) as bilanssprzedaz"
    " from remnagl n join pozdokprzych d on d.nagldokprzychid = n.przychdokid"
    " left join poztow p on p.id = d.poztowid"
    " left join baza b on b.poztowid = d.poztowid";
const char *const PrzychodyDalej =
    " where n.id = :NAGLID and coalesce(n.przychdokid, 0) <> 0 order by 1, d.id";

// One row per batch each shortage line took from: issue line, its sale
// line, that line's batch consumptions, the batch's receipt line.
const char *const Rozchody =
    "select trim(replace(p.nazwa, '=', '')) as poztownazwa, p.indtow as indeks, p.indtow, trim(k.kodkresk) as ean,"
    " l.poztowid, b.stanewid, b.policzonasuma, -z.ilosc as iloscrozchod, c.cenazak, c.cenasprz,"
    " -round(c.cenazak * z.ilosc, 4) as bilanszakup, -round(z.ilosc * c.cenasprz, 4) as bilanssprzedaz"
    " from remnagl n join pozdokrozch l on l.nagldokrozchid = n.rozchdokid"
    " join poztrpozmag z on z.poztrid = l.poztransakcid"
    " join pozmag m on m.id = z.pozmagid"
    " left join pozdokprzych d on d.id = m.pozdokprzychid"
    " cross join lateral (select round(case when coalesce(d.iloscpoksprz, 0) <> 0 then d.zakupnetto / d.iloscpoksprz"
    "                                       else d.cenajed / 100 * d.ilosc / nullif(d.iloscsprz, 0) end, 4) as cenazak,"
    "                            round(l.cenajed / 100.0, 4) as cenasprz) c"
    " left join poztow p on p.id = l.poztowid"
    " left join baza b on b.poztowid = l.poztowid";
const char *const RozchodyDalej =
    " where n.id = :NAGLID and coalesce(n.rozchdokid, 0) <> 0 order by 1, l.id, z.id";

QString bilans(const char *zapytanie, const char *dalej)
{
    return S(BazaBilansu) + S(StanEwidTowarow) + S(BazaBilansuDalej) + S(zapytanie) + S(NajnowszyKodTowaru) + S(dalej);
}

} // namespace

TVxlQuery *TRem::oqBilansKompletny()
{
    return zbior(m_oqBilansKompletny, bilans(Kompletny, KompletnyDalej));
}

TVxlQuery *TRem::oqBilansPrzychodow()
{
    return zbior(m_oqBilansPrzychodow, bilans(Przychody, PrzychodyDalej));
}

TVxlQuery *TRem::oqBilansRozchodow()
{
    return zbior(m_oqBilansRozchodow, bilans(Rozchody, RozchodyDalej));
}

bool TRem::OtworzBilanse(qint32 RemNaglID)
{
    bool ok = true;
    for (TVxlQuery *q : {oqBilansKompletny(), oqBilansPrzychodow(), oqBilansRozchodow()}) {
        q->Close();
        q->bindValue(S(":NAGLID"), RemNaglID);
        ok = q->Open() && ok;
    }
    return ok;
}

} // namespace vask::warehouse
