#include "reports/stock/rapruchmag.h"

#include "cash/rapkasowy.h"
#include "core/settings/regaccess.h"
#include "core/util/strconv.h"
#include "db/sql/dberror.h"
#include "db/sql/rowstream.h"
#include "db/sql/sqlquery.h"
#include "db/sql/typeoids.h"
#include "print/reportfiles.h"
#include "print/report/reportvalue.h"
#include "print/report/vxlreport.h"
#include "sales/reportvariables.h"

#include <QDate>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>

#include <charconv>
#include <cstring>
#include <optional>
#include <stdexcept>

namespace vask::reports {

namespace {

// Quantities in sales units: a fuel's stored hundredths as litres.
#define SKALA(t) "(case when " t ".typpoztow = 1 then 100 else 1 end)"
// The unit cost of batch link 'm' on 'dzien', as the schema's cost history
// gives it; a line never corrected (nearly all of them) is read from the
// joined receipt line, as a function call a row made a year's report crawl.
// The corrected lines are gathered once (a hashed set), not looked up a row
// at a time.
#define KOSZT_PZ(dzien)                                                                                                \
    "(case when pm.pozdokprzychid in (select kc.pozdokprzychid from pozkorprzych kc)"                                 \
    " then vask_koszt_pz(pm.pozdokprzychid, " dzien ") when nc.data <= " dzien                                         \
    " then coalesce(case when coalesce(pc.iloscpoksprz, 0) = 0 then pc.cenajed / 100.0 * pc.ilosc"                   \
    " / nullif(pc.iloscsprz, 0) else pc.zakupnetto / pc.iloscpoksprz end, 0) * " SKALA("tc") " else 0 end)"
// An issue-side row of a batch link 'm' at its unit cost 'kz' (sign 'znak'):
// its value, quantity and unit price are left to the outer select (KOSZT
// in their places, KOSZT_SKLADNIKI what they are made of, last), which works
// them out as the sorted rows go out, while the client reads the ones before.
#define KOSZT " null, null, null,"
#define KOSZT_SKLADNIKI(znak) ", " znak "m.ilosc, " SKALA("t") ", kz.czjs"
#define BEZ_SKLADNIKOW ", null, null, null"
// The quantity and value of an issued batch link for the stock levels.
#define KOSZT_STANU(znak, dzien)                                                                                       \
    " round(" znak " m.ilosc / " SKALA("t") ", 4) as ilosc,"                                                          \
    " round(" znak " m.ilosc / " SKALA("t") " * " KOSZT_PZ(dzien) ", 4) as netto"
#define PARTIA                                                                                                         \
    " join poztrpozmag m on m.poztrid = l.id"                                                                          \
    " left join pozmag pm on pm.id = m.pozmagid"                                                                       \
    " left join poztow t on t.id = l.poztowid"                                                                        \
    " left join pozdokprzych pc on pc.id = pm.pozdokprzychid"                                                          \
    " left join nagldokprzych nc on nc.id = pc.nagldokprzychid left join poztow tc on tc.id = pc.poztowid"
// A batch whose receipt line was corrected.
#define KOREKTA_PARTII " pm.pozdokprzychid in (select kc.pozdokprzychid from pozkorprzych kc)"
// The movement report's batches: each stock batch's receipt line, its unit
// cost before any correction, the receipt's date and its delivery document,
// worked out once a batch (a year's issues are a hundred times as many rows).
// A corrected line's cost history comes along as two arrays in its order
// (valid from, cost): looking the cost up a row through the schema's
// function started its whole plan each time, a fifth of the statement's work
// for the few corrected lines.
// A subquery ("offset 0" keeps it whole), not a CTE: the planner sees the
// batch ids unique and hashes the batches, not the year's rows.
#define PARTIE                                                                                                         \
    "(select pm.id, pm.pozdokprzychid, nc.data as datapz," KOREKTA_PARTII " as korekta,"                                \
    " case when" KOREKTA_PARTII " then (select array_agg(h.dataod order by h.dataod, h.nr)"                            \
    "   from vask_historia_kosztu_pz(pm.pozdokprzychid) h) end as odkiedy,"                                            \
    " case when" KOREKTA_PARTII " then (select array_agg(h.czjs order by h.dataod, h.nr)"                              \
    "   from vask_historia_kosztu_pz(pm.pozdokprzychid) h) end as koszty,"                                             \
    " coalesce(case when coalesce(pc.iloscpoksprz, 0) = 0 then pc.cenajed / 100.0 * pc.ilosc"                          \
    " / nullif(pc.iloscsprz, 0) else pc.zakupnetto / pc.iloscpoksprz end, 0) * " SKALA("tc") " as czjs,"             \
    " case when nc.typdok = 19 and nc.typtransakcji = 'IP' then 54 else nc.typdok end as typdokdost,"                  \
    " nc.nrdok as nrdokdost, nc.data as datadokdost"                                                                   \
    " from pozmag pm left join pozdokprzych pc on pc.id = pm.pozdokprzychid"                                           \
    " left join nagldokprzych nc on nc.id = pc.nagldokprzychid left join poztow tc on tc.id = pc.poztowid offset 0)"
// A line's batch links with their batches; 'kz' the unit cost on 'dzien' as
// vask_koszt_pz gives it: for a corrected line the history entry valid
// latest not after it (the arrays are in that order: the last one that
// qualifies), 0 before the first; any other line keeps its receipt's cost
// from the receipt's date on.
#define PARTIA_RUCHU(dzien)                                                                                            \
    " join poztrpozmag m on m.poztrid = l.id left join poztow t on t.id = l.poztowid"                                 \
    " left join " PARTIE " b on b.id = m.pozmagid"                                                                         \
    " cross join lateral (select case when b.korekta then coalesce((select u.c from unnest(b.odkiedy, b.koszty)"      \
    "   with ordinality u(od, c, i) where u.od <= " dzien " order by u.i desc limit 1), 0)"                              \
    " when b.datapz <= " dzien " then b.czjs else 0 end as czjs offset 0) kz"
#define DOSTAWA_PARTII " b.typdokdost, b.nrdokdost, b.datadokdost"
// The customer of an issue: the payer when there is one.
#define KLIENT                                                                                                         \
    " case when coalesce(h.platnikid, 0) <> 0 then kp.externalcode1 else kk.externalcode1 end as customercode,"        \
    " case when coalesce(h.platnikid, 0) <> 0 then kp.nip else h.nip end as customernip,"                              \
    " r.nrdok as refnrdok, r.data as refdata,"
#define KLIENT_ZRODLA                                                                                                  \
    " left join kontrahent kp on kp.id = h.platnikid and coalesce(h.platnikid, 0) <> 0"                                \
    " left join kontrahent kk on kk.id = h.kontrahid"                                                                  \
    " left join nagldokrozch r on r.id = h.dotyczydokid"
// The receipt that refers to a return or a correction.
#define DOSTAWA_ZWROTU                                                                                                 \
    " left join lateral (select z.typdok, z.nrdok, z.data from nagldokprzych z where z.dotyczydokid = h.id"            \
    " order by z.id limit 1) zd on true"

const char *const kRuchMag =
    "select u.id, u.nrdok, u.data::text as data, u.typdok, u.dotyczytypdok, u.customercode, u.customernip,"
    " u.refnrdok, u.refdata::text as refdata, u.poztownazwa,"
    " case when u.kskala is null then u.netto else round(u.kilosc / u.kskala * u.kczjs, 4) end as netto,"
    " case when u.kskala is null then u.iloscjs else round(u.kilosc / u.kskala, 4) end as iloscjs,"
    " case when u.kskala is null then u.cenazjs else round(u.kczjs, 4) end as cenazjs, u.nrdokobcy, u.kontrahid,"
    " u.dataoperacji::text as dataoperacji, u.typdokdost, u.nrdokdost, u.datadokdost::text as datadokdost from"
    // The texts made after the sort, not carried through it.
    " (select * from ("
    // Receipts: the value before any correction.
    "select n.id, n.nrdok, n.data, n.typdok, 0 as dotyczytypdok, k.externalcode2 as customercode, k.nip as customernip,"
    " null::varchar as refnrdok, null::timestamp as refdata, t.nazwa as poztownazwa, w.netto,"
    " round(p.iloscsprz / " SKALA("t") ", 4) as iloscjs,"
    " round(w.netto / nullif(round(p.iloscsprz / " SKALA("t") ", 4), 0), 4) as cenazjs,"
    " n.odbiorcadok as nrdokobcy, coalesce(n.kontrahid, 0) as kontrahid, n.data as dataoperacji,"
    " n.typdok as typdokdost, n.nrdok as nrdokdost, n.data as datadokdost, p.id as poz,"
    " null::numeric as kilosc, null::integer as kskala, null::numeric as kczjs"
    " from nagldokprzych n join pozdokprzych p on p.nagldokprzychid = n.id"
    " left join poztow t on t.id = p.poztowid left join kontrahent k on k.id = n.kontrahid"
    " cross join lateral (select round(coalesce((select pk.zakupnetto from pozkorprzych pk"
    "   join naglkorprzych nk on nk.naglkorprzychid = pk.naglkorprzychid where pk.pozdokprzychid = p.id"
    "   order by nk.data, pk.id limit 1), p.zakupnetto), 4) as netto) w"
    " where (n.typdok = 5 or (n.typdok = 19 and n.typtransakcji = 'MP')) and n.data between :beginDate and :endDate"
    // Receipt corrections: after minus before, the after side when they agree.
    " union all"
    " select nk.naglkorprzychid, nk.numer, nk.data, 22, 0, k.externalcode2, k.nip, n.nrdok, n.data, t.nazwa,"
    " round(coalesce(nx.zakupnetto, p.zakupnetto) - pk.zakupnetto, 4),"
    " case when q.po - q.przed = 0 then q.po else q.po - q.przed end,"
    " case when c.po - c.przed = 0 then c.po else c.po - c.przed end,"
    " nk.nrdokzak, coalesce(n.kontrahid, 0), n.data,"
    " case when n.typdok = 19 and n.typtransakcji = 'IP' then 54 else n.typdok end, n.nrdok, n.data, pk.id" BEZ_SKLADNIKOW
    " from naglkorprzych nk join pozkorprzych pk on pk.naglkorprzychid = nk.naglkorprzychid"
    " join pozdokprzych p on p.id = pk.pozdokprzychid join nagldokprzych n on n.id = p.nagldokprzychid"
    " left join poztow t on t.id = p.poztowid left join kontrahent k on k.id = n.kontrahid"
    " left join lateral (select k2.zakupnetto, k2.iloscprzedk, k2.cenazakupu from pozkorprzych k2"
    "   join naglkorprzych n2 on n2.naglkorprzychid = k2.naglkorprzychid"
    "   where k2.pozdokprzychid = pk.pozdokprzychid and (n2.data, k2.id) > (nk.data, pk.id)"
    "   order by n2.data, k2.id limit 1) nx on true"
    " cross join lateral (select round(pk.iloscprzedk * p.iloscsprz / nullif(p.ilosc, 0) / " SKALA("t") ", 4) as przed,"
    "   round(case when nx.iloscprzedk is null then p.iloscpoksprz"
    "         else nx.iloscprzedk * p.iloscsprz / nullif(p.ilosc, 0) end / " SKALA("t") ", 4) as po) q"
    " cross join lateral (select round(pk.cenazakupu * p.ilosc / nullif(p.iloscsprz, 0), 4) as przed,"
    "   round(case when nx.cenazakupu is null then vask_koszt_pz(p.id, 'infinity')"
    "         else nx.cenazakupu * p.ilosc / nullif(p.iloscsprz, 0) end, 4) as po) c"
    " where nk.data between :beginDate and :endDate"
    // Issue documents: a row per batch link of their transaction lines.
    " union all"
    " select h.id, h.nrdok, h.data, h.typdok, coalesce(h.dotyczytypdok, 0)," KLIENT " t.nazwa," KOSZT
    " h.numerrej, coalesce(nullif(h.platnikid, 0), h.kontrahid, 0), h.datasprzedazy," DOSTAWA_PARTII ", m.id"
    KOSZT_SKLADNIKI("")
    " from nagldokrozch h join poztrsprz l on l.numer = h.nrtransakcji"
    "  and (l.typdok in (1, 3, 4) or (l.typdok = 18 and l.typtransakcji = 'MN'))"
    "  and l.data between :beginDate and :endDate" PARTIA_RUCHU("l.data") KLIENT_ZRODLA
    " where (h.typdok in (1, 3, 4) or (h.typdok = 18 and h.typtransakcji = 'MN')) and coalesce(h.dotyczytypdok, 0) = 0"
    " and h.data between :beginDate and :endDate"
    // Till receipts: a row per batch link.
    " union all"
    " select pz.nagltrid, l.numer::varchar, l.data, 12, 0, 'PARAGON', coalesce(nt.nip, ''), null, null, t.nazwa,"
    KOSZT " null, 0, l.data," DOSTAWA_PARTII ", m.id" KOSZT_SKLADNIKI("")
    " from poztrsprz l"
    // The line's first document line (by id): a join the planner may hash,
    // not a look-up a line.
    " join pozdokrozch pz on pz.poztransakcid = l.id"
    " left join pozdokrozch pz2 on pz2.poztransakcid = l.id and pz2.id < pz.id"
    PARTIA_RUCHU("l.data")
    " left join nagltr nt on nt.nagltrid = pz.nagltrid"
    " where l.typdok in (12, 31) and l.data between :beginDate and :endDate and pz2.id is null"
    // Receipt returns, negated, at their sale date.
    " union all"
    " select h.id, h.nrdok, h.datasprzedazy, 17, coalesce(h.dotyczytypdok, 0), 'PARAGON', coalesce(h.nip, ''),"
    " h.nrtransakcji::varchar, h.data, t.nazwa," KOSZT
    " null, 0, h.data, zd.typdok, zd.nrdok, zd.data, m.id" KOSZT_SKLADNIKI("-")
    " from nagldokrozch h join poztrsprz l on l.numer = h.nrtransakcji and l.typdok = 31"
    PARTIA_RUCHU("h.datasprzedazy") DOSTAWA_ZWROTU
    " where h.typdok = 17 and h.datasprzedazy between :beginDate and :endDate"
    // Quantity corrections of sales documents, negated.
    " union all"
    " select h.id, h.nrdok, h.data, h.typdok, coalesce(h.dotyczytypdok, 0)," KLIENT " t.nazwa," KOSZT
    " h.numerrej, coalesce(nullif(h.platnikid, 0), h.kontrahid, 0), h.datasprzedazy, zd.typdok, zd.nrdok, zd.data, m.id"
    KOSZT_SKLADNIKI("-")
    " from nagldokrozch h join poztrsprz l on l.numer = h.nrtransakcji" PARTIA_RUCHU("h.data") DOSTAWA_ZWROTU
    KLIENT_ZRODLA
    " where h.typdok in (10, 29, 30, 65) and coalesce(h.dotyczytypdok, 0) = 0 and (h.standokumentu & 2048) <> 0"
    " and h.data between :beginDate and :endDate"
    // Purchase-price corrections of fuel sold: one row a correction.
    " union all"
    " select nk.naglkorprzychid, nk.numer, nk.data, 70, 0, null, null, null, null, x.poztownazwa,"
    " round(sum(kw.wartzakkor), 4), round(sum(kw.ilosc / " SKALA("t") "), 4),"
    " round(kw.cenazaknettopo - kw.cenazaknettoprzed, 4), null, 0, nk.data, 22, nk.numer, nk.data, min(kw.id)"
    BEZ_SKLADNIKOW
    " from kwskor kw join naglkorprzych nk on nk.naglkorprzychid = kw.nagldokprzychkorid"
    " join poztrsprz l on l.id = kw.poztrsprzid left join poztow t on t.id = l.poztowid"
    " cross join lateral (select y.poztownazwa from pozdokrozch y where y.poztransakcid = l.id"
    "   order by y.id limit 1) x"
    " where nk.data between :beginDate and :endDate"
    " group by nk.naglkorprzychid, nk.numer, nk.data, x.poztownazwa, kw.cenazaknettopo - kw.cenazaknettoprzed"
    // Rows alike in date, document and kind keep one order (the line's or
    // batch link's id), whatever way the server sorts.
    ") w order by w.data, w.id, w.typdok, w.nrdok, w.poz) u";


// The movements of the stock levels report without a date limit: receipts
// (value before any correction), receipt corrections (after minus before),
// and the issues: documents, till receipts, returns and sales corrections
// (those two negated) and the purchase-price corrections of fuel sold.
const char *const kPrzychRozch =
    "with przych as ("
    " select n.data, p.poztowid, round(p.iloscsprz / " SKALA("t") ", 4) as ilosc,"
    "  round(coalesce((select pk.zakupnetto from pozkorprzych pk join naglkorprzych nk"
    "   on nk.naglkorprzychid = pk.naglkorprzychid where pk.pozdokprzychid = p.id order by nk.data, pk.id limit 1),"
    "   p.zakupnetto), 4) as netto"
    " from nagldokprzych n join pozdokprzych p on p.nagldokprzychid = n.id left join poztow t on t.id = p.poztowid"
    " where n.typdok = 5 or (n.typdok = 19 and n.typtransakcji = 'MP')"
    " union all"
    " select nk.data, p.poztowid,"
    "  round(case when nx.iloscprzedk is null then p.iloscpoksprz else nx.iloscprzedk * p.iloscsprz / nullif(p.ilosc, 0) end"
    "   / " SKALA("t") ", 4) - round(pk.iloscprzedk * p.iloscsprz / nullif(p.ilosc, 0) / " SKALA("t") ", 4),"
    "  round(coalesce(nx.zakupnetto, p.zakupnetto) - pk.zakupnetto, 4)"
    " from naglkorprzych nk join pozkorprzych pk on pk.naglkorprzychid = nk.naglkorprzychid"
    " join pozdokprzych p on p.id = pk.pozdokprzychid left join poztow t on t.id = p.poztowid"
    " left join lateral (select k2.zakupnetto, k2.iloscprzedk from pozkorprzych k2"
    "   join naglkorprzych n2 on n2.naglkorprzychid = k2.naglkorprzychid"
    "   where k2.pozdokprzychid = pk.pozdokprzychid and (n2.data, k2.id) > (nk.data, pk.id)"
    "   order by n2.data, k2.id limit 1) nx on true),"
    " rozch as ("
    " select h.data, l.poztowid," KOSZT_STANU("", "l.data")
    " from nagldokrozch h join poztrsprz l on l.numer = h.nrtransakcji"
    "  and (l.typdok in (1, 3, 4) or (l.typdok = 18 and l.typtransakcji = 'MN'))" PARTIA
    " where (h.typdok in (1, 3, 4) or (h.typdok = 18 and h.typtransakcji = 'MN')) and coalesce(h.dotyczytypdok, 0) = 0"
    " union all"
    " select l.data, l.poztowid," KOSZT_STANU("", "l.data")
    " from poztrsprz l" PARTIA
    " where l.typdok in (12, 31) and exists (select 1 from pozdokrozch x where x.poztransakcid = l.id)"
    " union all"
    " select h.datasprzedazy, l.poztowid," KOSZT_STANU("-", "h.datasprzedazy")
    " from nagldokrozch h join poztrsprz l on l.numer = h.nrtransakcji and l.typdok = 31" PARTIA
    " where h.typdok = 17"
    " union all"
    " select h.data, l.poztowid," KOSZT_STANU("-", "h.data")
    " from nagldokrozch h join poztrsprz l on l.numer = h.nrtransakcji" PARTIA
    " where h.typdok in (10, 29, 30, 65) and coalesce(h.dotyczytypdok, 0) = 0 and (h.standokumentu & 2048) <> 0"
    " union all"
    " select nk.data, l.poztowid, 0, kw.wartzakkor"
    " from kwskor kw join naglkorprzych nk on nk.naglkorprzychid = kw.nagldokprzychkorid"
    " join poztrsprz l on l.id = kw.poztrsprzid)";

// The stock per article at 'chwila' (a placeholder): the latest snapshot not
// after it, then the movements from the snapshot's date (1995-01-01 without
// one) up to it; 'koniec' "<" leaves a movement at that moment to the period.
QString stanNa(const char *nazwa, const char *chwila, const char *koniec)
{
    const QString c = S(chwila);
    const QString migawka = S("(select g.id from nagstanmag g where g.data <= ") + c + S(" order by g.data desc, g.id desc limit 1)");
    const QString od = S("coalesce((select max(g.data) from nagstanmag g where g.data <= ") + c
                       + S("), timestamp '1995-01-01')");
    const QString okno = S(" where r.data >= ") + od + S(" and r.data ") + S(koniec) + S(" ") + c;
    return S(", ") + S(nazwa)
           + S(" as (select x.poztowid, sum(x.ilosc) as ilosc, round(sum(x.netto), 4) as netto from ("
               " select s.poztowid, s.ilosc, s.ilosc * vask_koszt_pz(s.pozdokprzychid, s.data) as netto"
               " from stany s where s.naglid = ")
           + migawka + S(" union all select r.poztowid, r.ilosc, r.netto from przych r") + okno
           + S(" union all select r.poztowid, -r.ilosc, -r.netto from rozch r") + okno
           + S(") x group by x.poztowid)");
}

// A kind's short name; none for a row without that document.
QString skrot(const QVariant &v, bool csv)
{
    if (v.metaType() != QMetaType::fromType<Currency>())
        return QString();
    const int typ = int(v.value<Currency>().raw() / Currency::kScale);
    return csv && typ == 70 ? QStringLiteral("KKOREKTA KWS") : SkrotTypuDokRuchMag(typ);
}

void RejestrujFunkcjeRuchMag()
{
    cash::RegisterRapKasowyFunctions();
    report::registerReportFunction(S("SkrotTypuDokRuchMag"),
                                   [](const QVariantList &args) -> QVariant { return skrot(args.value(0), false); });
    report::registerReportFunction(S("SkrotTypuDokRuchMagCSV"),
                                   [](const QVariantList &args) -> QVariant { return skrot(args.value(0), true); });
    // The delivery batch's document, nothing for a row without one.
    report::registerReportFunction(S("DostawaRuchMag"), [](const QVariantList &args) -> QVariant {
        if (args.value(0).metaType() != QMetaType::fromType<Currency>())
            return QString();
        return skrot(args.value(0), false) + QLatin1Char(' ') + args.value(1).toString() + S(" z dnia ")
               + args.value(2).toDateTime().toString(S("dd.MM.yyyy"));
    });
}

} // namespace

// Literals, not texts made a call: a year's rows ask for them twice a line.
QString SkrotTypuDokRuchMag(int typ)
{
    switch (typ) {
    case 1: return QStringLiteral("FV");
    case 10: return QStringLiteral("FK");
    case 3: return QStringLiteral("WZ");
    case 29: return QStringLiteral("WK");
    case 4: return QStringLiteral("RW");
    case 30: return QStringLiteral("RWK");
    case 5: return QStringLiteral("PZ");
    case 22: return QStringLiteral("PZK");
    case 12:
    case 31: return QStringLiteral("PARAGON");
    case 18: return QStringLiteral("RN");
    case 19: return QStringLiteral("PN");
    case 38: return QStringLiteral("NO");
    case 39: return QStringLiteral("NOK");
    case 17: return QStringLiteral("ZWPAR");
    case 65: return QStringLiteral("FV ANUL");
    case 70: return QStringLiteral("KOREKTA KWS do PZK");
    default: return QStringLiteral("**");
    }
}

TStrumienRaportu::TStrumienRaportu(const QSqlDatabase &db, const QString &sql, QVariantMap binds,
                                   QStringList chwileTekstem)
    : m_db(db), m_sql(db::numberedPlaceholders(sql, binds, m_params)), m_chwileTekstem(std::move(chwileTekstem))
{
    uruchom();
}

TStrumienRaportu::~TStrumienRaportu() = default;

namespace {

using namespace db::typeoid;

// The server's text of a plain value into 'out', its buffer reused.
void tekstDo(QString &out, std::string_view t)
{
    for (const char ch : t)
        if (static_cast<unsigned char>(ch) >= 0x80) {
            out = QString::fromUtf8(t.data(), qsizetype(t.size()));
            return;
        }
    out.resize(qsizetype(t.size()));
    QChar *d = out.data();
    for (size_t i = 0; i < t.size(); ++i)
        d[i] = QLatin1Char(t[i]);
}

// The server's plain text of a numeric ("-12.3456", "7", at most four
// decimals) read straight from its bytes; nullopt for any other form, left
// to Currency's own reading.
std::optional<Currency> liczbaZTekstu(std::string_view t)
{
    size_t i = 0;
    const bool minus = !t.empty() && t[0] == '-';
    if (minus)
        ++i;
    qint64 v = 0;
    int cyfry = 0, dziesietne = 0;
    for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) {
        if (++cyfry > 14)
            return std::nullopt;
        v = v * 10 + (t[i] - '0');
    }
    if (i < t.size() && t[i] == '.')
        for (++i; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) {
            if (++dziesietne > 4)
                return std::nullopt;
            v = v * 10 + (t[i] - '0');
        }
    if (cyfry == 0 || i != t.size())
        return std::nullopt;
    for (; dziesietne < 4; ++dziesietne)
        v *= 10;
    return Currency::fromRaw(minus ? -v : v);
}

} // namespace

void TStrumienRaportu::uruchom()
{
    // The walk before, if any, gives the connection back first.
    m_s.reset();
    // Read ahead: the server writes the next batch while this one is worked
    // through; nothing else uses the connection during a walk.
    m_s = std::make_unique<db::RowStream>(m_db, m_sql, m_params, 5000, db::RowStream::Ahead);
    m_swiezy = true;
    if (!m_rodzaje.empty())
        return;
    for (int i = 0; i < m_s->columnCount(); ++i) {
        m_pola << QString::fromUtf8(m_s->columnName(i)).toUpper();
        const unsigned t = m_s->columnType(i);
        // As the driver types them: integers, floating and numeric columns are numbers.
        m_liczby << (t == kInt2 || t == kInt4 || t == kInt8 || t == kOid || t == kFloat4 || t == kFloat8
                     || t == kNumeric);
        Rodzaj r = Rodzaj::Inna;
        if (m_chwileTekstem.contains(m_pola.last(), Qt::CaseInsensitive))
            r = Rodzaj::ChwilaTekstem;
        else if (t == kInt2 || t == kInt4 || t == kInt8)
            r = Rodzaj::Calkowita;
        else if (t == kNumeric)
            r = Rodzaj::Liczba;
        else if (t == kTimestamp)
            r = Rodzaj::Chwila;
        else if (t == kTimestampTz)
            r = Rodzaj::ChwilaStrefy;
        else if (t == kText || t == kVarchar || t == kBpchar)
            r = Rodzaj::Tekst;
        m_rodzaje.push_back(r);
        const bool chwila = r == Rodzaj::Chwila || r == Rodzaj::ChwilaStrefy || r == Rodzaj::ChwilaTekstem;
        m_tablicaChwil.push_back(chwila ? int(m_znaneChwile.size() / kZnaneChwile) : -1);
        if (chwila)
            m_znaneChwile.resize(m_znaneChwile.size() + kZnaneChwile);
    }
}

bool TStrumienRaportu::isNumeric(int column) const
{
    return m_liczby.value(column);
}

bool TStrumienRaportu::first()
{
    // The statement runs again for every walk after the first.
    if (!m_swiezy)
        uruchom();
    m_swiezy = false;
    return m_s->next();
}

bool TStrumienRaportu::next()
{
    m_swiezy = false;
    return m_s->next();
}

const QDateTime &TStrumienRaportu::chwila(int column, std::string_view tekst, bool strefa) const
{
    const int tablica = m_tablicaChwil[size_t(column)];
    ZnanaChwila *z = nullptr;
    if (tablica >= 0 && tekst.size() <= sizeof(ZnanaChwila::tekst)) {
        quint32 h = 2166136261u;
        for (const char ch : tekst)
            h = (h ^ static_cast<unsigned char>(ch)) * 16777619u;
        z = &m_znaneChwile[size_t(tablica) * kZnaneChwile + (h & (kZnaneChwile - 1))];
        if (z->dlugosc == int(tekst.size()) && std::memcmp(z->tekst, tekst.data(), tekst.size()) == 0)
            return z->chwila;
    }
    tekstDo(m_bufor, tekst);
    if (!z) {
        static thread_local QDateTime poza;
        poza = db::timestampValue(m_bufor, strefa);
        return poza;
    }
    z->chwila = db::timestampValue(m_bufor, strefa);
    std::memcpy(z->tekst, tekst.data(), tekst.size());
    z->dlugosc = int(tekst.size());
    return z->chwila;
}

QVariant TStrumienRaportu::value(int column) const
{
    const Rodzaj r = m_rodzaje[size_t(column)];
    if (r != Rodzaj::ChwilaTekstem)
        return m_s->value(column);
    // A null stays a null timestamp, as the driver gives it.
    if (m_s->isNull(column))
        return QVariant(QMetaType::fromType<QDateTime>());
    return QVariant(chwila(column, m_s->text(column), false));
}

void TStrumienRaportu::readValue(int column, report::Value &out, bool numeric) const
{
    const Rodzaj r = m_rodzaje[size_t(column)];
    if (r == Rodzaj::Inna) {
        out = report::Value::fromVariant(value(column), numeric);
        return;
    }
    if (m_s->isNull(column)) {
        out.kind = report::Value::Null;
        return;
    }
    const std::string_view t = m_s->text(column);
    switch (r) {
    case Rodzaj::Calkowita: {
        qint64 v = 0;
        std::from_chars(t.data(), t.data() + t.size(), v);
        out.kind = report::Value::Number;
        out.number = Currency::fromInt(v);
        return;
    }
    case Rodzaj::Liczba:
        if (numeric)
            if (const auto c = liczbaZTekstu(t)) {
                out.kind = report::Value::Number;
                out.number = *c;
                return;
            }
        // Exact from its text; one that is no decimal ("NaN") stays text.
        tekstDo(m_bufor, t);
        if (numeric)
            if (const auto c = Currency::fromDecimalString(m_bufor)) {
                out.kind = report::Value::Number;
                out.number = *c;
                return;
            }
        out.kind = report::Value::Text;
        out.text = m_bufor;
        return;
    case Rodzaj::Chwila:
    case Rodzaj::ChwilaStrefy:
    case Rodzaj::ChwilaTekstem:
        out.kind = report::Value::DateTime;
        out.dateTime = chwila(column, t, r == Rodzaj::ChwilaStrefy);
        return;
    case Rodzaj::Tekst:
        out.kind = report::Value::Text;
        tekstDo(out.text, t);
        return;
    case Rodzaj::Inna:
        break;
    }
}

TRaportMagazynuOkresu::TRaportMagazynuOkresu(const QSqlDatabase &session, QString sql, QString uklad, QString plikCSV,
                                             QStringList chwileTekstem)
    : m_db(session), m_sql(std::move(sql)), m_uklad(std::move(uklad)), m_plikCSV(std::move(plikCSV)),
      m_chwileTekstem(std::move(chwileTekstem))
{
}

TRapRuchMag::TRapRuchMag(const QSqlDatabase &session)
    : TRaportMagazynuOkresu(session, oqRuchMag(), S("RapRuchMag"), S("RapRuchMag.csv"), KolumnyChwil())
{
}

QStringList TRapRuchMag::KolumnyChwil()
{
    return {S("DATA"), S("REFDATA"), S("DATAOPERACJI"), S("DATADOKDOST")};
}

QString TRapRuchMag::oqRuchMag()
{
    return S(kRuchMag);
}

QString TRapStanyObrotyMag::oqStanyObrotyMag()
{
    return S(kPrzychRozch) + stanNa("stanpocz", ":beginDate", "<") + stanNa("stankon", ":endDate", "<=")
           + S(" select t.id, t.nazwa, t.indtow, m.nazwaskr,"
               " coalesce(sp.ilosc, 0) as spilosc, coalesce(sp.netto, 0) as spnettozak,"
               " coalesce(pp.ilosc, 0) as pilosc, coalesce(pp.netto, 0) as pnettozak,"
               " coalesce(rr.ilosc, 0) as rilosc, coalesce(rr.netto, 0) as rnettozak,"
               " coalesce(sk.ilosc, 0) as skilosc, coalesce(sk.netto, 0) as sknettozak"
               " from poztow t left join miary m on m.id = t.jednsprzedid"
               " left join stanpocz sp on sp.poztowid = t.id"
               " left join (select poztowid, sum(ilosc) as ilosc, sum(netto) as netto from przych"
               "   where data between :beginDate and :endDate group by poztowid) pp on pp.poztowid = t.id"
               " left join (select poztowid, sum(ilosc) as ilosc, sum(netto) as netto from rozch"
               "   where data between :beginDate and :endDate group by poztowid) rr on rr.poztowid = t.id"
               " left join stankon sk on sk.poztowid = t.id"
               " where coalesce(sp.netto, 0) > 0 or coalesce(pp.netto, 0) > 0 or coalesce(rr.netto, 0) > 0"
               "  or coalesce(sk.netto, 0) > 0"
               " order by t.nazwa, t.id");
}

TRapStanyObrotyMag::TRapStanyObrotyMag(const QSqlDatabase &session)
    : TRaportMagazynuOkresu(session, oqStanyObrotyMag(), S("RapStanyObrotyMag"), S("RapStanyObrotyMag.csv"))
{
}

bool TRaportMagazynuOkresu::Przygotuj(TVxlReport &raport, const QDateTime &DataDo, const QDateTime &DataOd, bool csv,
                                      TRegAccess *reg) const
{
    if (DataDo < DataOd)
        return false;
    RejestrujFunkcjeRuchMag();
    raport.LoadFromFile(csv ? m_uklad + S("CSV") : m_uklad);
    if (!csv)
        PrzygotujZmienne(raport, DataDo, DataOd, reg);
    // Last: the statement runs as the stream is made, and any other statement
    // on the connection before the walk would drop its rows.
    raport.SetData(std::make_shared<TStrumienRaportu>(
        m_db, m_sql, QVariantMap{{S(":beginDate"), DataOd}, {S(":endDate"), DataDo}}, m_chwileTekstem));
    return true;
}

void TRaportMagazynuOkresu::PrzygotujZmienne(TVxlReport &raport, const QDateTime &DataDo, const QDateTime &DataOd,
                                             TRegAccess *reg)
{
    sales::InicjujZmienneRaportu(raport, reg);
    const QString maska = S("dd.MM.yyyy hh:mm:ss");
    const QString miasto = reg ? reg->ReadString(S("Dokumenty"), S("Miasto"), QString()) : QString();
    raport.SetVariable(S("DateStart"), DataOd.toString(maska));
    raport.SetVariable(S("DateEnd"), DataDo.toString(maska));
    raport.SetVariable(S("PlaceDate"), miasto + QLatin1Char(' ') + QDate::currentDate().toString(S("dd.MM.yyyy")));
    raport.SetVariable(S("AppNameAndVersion"), WersjaProgramu());
}

void TRaportMagazynuOkresu::PrintReport(const QDateTime &DataDo, const QDateTime &DataOd, TRegAccess *reg)
{
    TVxlReport raport;
    try {
        if (Przygotuj(raport, DataDo, DataOd, false, reg) && !(podglad ? podglad(raport) : raport.ShowPreview()))
            throw std::runtime_error(raport.LastError().toStdString());
    } catch (...) {
        sales::ZwolnijZmienneRaportu(raport);
        throw;
    }
    sales::ZwolnijZmienneRaportu(raport);
}

void TRaportMagazynuOkresu::ExportReportCSV(const QDateTime &DataDo, const QDateTime &DataOd,
                                            const std::function<QString(const QString &)> &plik)
{
    if (DataDo < DataOd)
        return;
    const QString nazwa = plik(m_plikCSV);
    if (nazwa.isEmpty())
        return;
    TVxlReport raport;
    Przygotuj(raport, DataDo, DataOd, true, nullptr);
    if (!raport.ExportToCSV(nazwa))
        throw std::runtime_error(raport.LastError().toStdString());
}

} // namespace vask::reports
