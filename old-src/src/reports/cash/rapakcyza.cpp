/*
 * Builds the register of one fuel's exempt movements and hands it to a print layout. A single SQL
 * statement does the arithmetic: it works out the opening stock, gathers receipts, receipt
 * corrections and issues, and adds the running totals with window functions. PrzygotujRapAkcyza
 * binds the period and the fuel, turns the result into value lists matched to column names by
 * position, then gives the layout its rows and variables. The C++ side computes no quantities, so
 * a change of the stock rules belongs in the SQL.
 */
#include "reports/cash/rapakcyza.h"

#include "core/util/strconv.h"
#include "db/sql/sqlquery.h"
#include "print/report/vxlreport.h"

namespace vask::reports {

namespace {

// ruch holds the movements without a date limit, and wiersze cuts them to the period. The opening
// row is selected without a from clause, so the register has at least that row. Its type 'P' puts
// it into the receipts' sums, and rodzaj 0 sorts it before movements at the same moment. Opening
// 100, receipt 50 and issue 30 give SUMILOSC 100, 150, 30, PRZYCHNAR 100, 150, 150, ROZCHNAR 0, 0,
// 30 and STAN 100, 150, 120. The sums run over unrounded quantities and are rounded afterwards, so
// rounding does not build up.
const char *const kRapAkcyza =
    "with stan as (select s.stan, s.data from akcyzastan s where s.poztowid = :PozTowID and s.data <= :DataOd"
    "   order by s.data desc, s.id desc limit 1),"
    " ruch as ("
    // Exempt receipts of a supplier on record.
    "  select 'P'::varchar as typ, n.data, n.odbiorcadok as nrdok, k.nazwaskr, null::varchar as nrrej,"
    "   p.iloscsprz / 100.0 as ilosc, 1 as rodzaj, p.id as klucz"
    "  from nagldokprzych n join pozdokprzych p on p.nagldokprzychid = n.id join kontrahent k on k.id = n.kontrahid"
    "  where n.akcyza > 0 and p.poztowid = :PozTowID"
    // Their corrections that wrote a document: the change to the next
    // correction's quantity before, after the last to the present one.
    "  union all"
    "  select 'P', nk.data, n.odbiorcadok, k.nazwaskr, null,"
    "   (coalesce(nx.iloscprzedk * p.iloscsprz / nullif(p.ilosc, 0), p.iloscpoksprz)"
    "    - pk.iloscprzedk * p.iloscsprz / nullif(p.ilosc, 0)) / 100.0, 2, pk.id"
    "  from naglkorprzych nk join pozkorprzych pk on pk.naglkorprzychid = nk.naglkorprzychid"
    "  join pozdokprzych p on p.id = pk.pozdokprzychid join nagldokprzych n on n.id = p.nagldokprzychid"
    "  left join kontrahent k on k.id = n.kontrahid"
    "  left join lateral (select k2.iloscprzedk from pozkorprzych k2"
    "    join naglkorprzych n2 on n2.naglkorprzychid = k2.naglkorprzychid"
    "    where k2.pozdokprzychid = pk.pozdokprzychid and (n2.data, k2.id) > (nk.data, pk.id)"
    "    order by n2.data, k2.id limit 1) nx on true"
    "  where coalesce(nk.nagldokrozchid, 0) <> 0 and n.akcyza > 0 and p.poztowid = :PozTowID"
    // Exempt issues of a customer on record, less the position linked by DodID.
    "  union all"
    "  select 'R', h.data, round(h.akcyza)::bigint::varchar, k.nazwaskr, h.numerrej,"
    "   p.ilosc / 100.0 - coalesce(d.ilosc / 100.0, 0), 3, p.id"
    "  from nagldokrozch h join pozdokrozch p on p.nagldokrozchid = h.id join kontrahent k on k.id = h.kontrahid"
    "  left join pozdokrozch d on d.id = p.dodid"
    "  where h.akcyza > 0 and p.poztowid = :PozTowID),"
    " wiersze as ("
    "  select 'P'::varchar as typ, :DataOd as data, null::varchar as nrdok, null::varchar as nazwaskr,"
    "   null::varchar as nrrej,"
    "   coalesce((select stan from stan), 0) + coalesce((select sum(case when r.typ = 'P' then r.ilosc else -r.ilosc end)"
    "     from ruch r where r.data >= coalesce((select data from stan), current_date - 5000) and r.data < :DataOd), 0)"
    "   as ilosc, 0 as rodzaj, 0 as klucz"
    "  union all"
    "  select typ, data, nrdok, nazwaskr, nrrej, ilosc, rodzaj, klucz from ruch where data between :DataOd and :DataDo)"
    " select typ, data, nrdok, nazwaskr, nrrej, round(ilosc, 4) as ilosc,"
    " round(sum(ilosc) over (partition by typ order by data, rodzaj, klucz rows unbounded preceding), 4) as sumilosc,"
    " round(coalesce(sum(ilosc) filter (where typ = 'P') over w, 0), 4) as przychnar,"
    " round(coalesce(sum(ilosc) filter (where typ = 'R') over w, 0), 4) as rozchnar,"
    " round(sum(case when typ = 'P' then ilosc else -ilosc end) over w, 4) as stan"
    " from wiersze window w as (order by data, rodzaj, klucz rows unbounded preceding)"
    " order by data, rodzaj, klucz";

// Matched by position with the value list in PrzygotujRapAkcyza, twenty names to twenty values. A
// column added or moved here needs the same change there, or values land under the wrong name.
// NRREJ is repeated on the issue side alone, because receipts and corrections carry null there.
const char *const kPolaRejestru[] = {"LP",     "TYP",      "DATA",      "NRDOK",     "NAZWASKR", "NRREJ",
                             "ILOSC", "SUMILOSC", "PRZYCHNAR", "ROZCHNAR", "STAN",     "PDATA",
                             "PNRDOK", "PNAZWA",  "PILOSC",    "RDATA",     "RNRDOK",   "RNAZWA",
                             "RNRREJ", "RILOSC"};

} // namespace

// The parameters are left for the caller to bind. A correction's earlier quantity is scaled by
// iloscsprz / ilosc of the position: with ilosc 1000, iloscsprz 980, iloscprzedk 1000 and
// iloscpoksprz 490, the last correction gives (490 - 980) / 100 = -4.90. nullif turns a zero ilosc
// into null, so the division raises no error.
QString oqRapAkcyza()
{
    return S(kRapAkcyza);
}

void PrzygotujRapAkcyza(const QSqlDatabase &db, TVxlReport &raport, const TParametryRapAkcyza &p)
{
    db::SqlQuery q(db, oqRapAkcyza());
    q.bind(S(":DataOd"), p.DataOd);
    q.bind(S(":DataDo"), p.DataDo);
    q.bind(S(":PozTowID"), p.PozTowID);
    q.run();
    QStringList pola;
    for (const char *n : kPolaRejestru)
        pola << S(n);
    QList<QVariantList> wiersze;
    while (q.next()) {
        // The opening row is of type 'P' too, so it fills the receipt columns, with DataOd as its
        // date and no document number or name.
        const bool przychod = q.text(S("typ")) == QLatin1String("P");
        const QVariant data = q.dateTime(S("data"));
        const QVariant ilosc = QVariant::fromValue(q.currency(S("ilosc")));
        // A row fills its own side's columns; the other side stays blank.
        const auto strona = [&](bool swoja, const QVariant &v) { return swoja ? v : QVariant(); };
        // The size is read before the row is appended, so the opening row gets LP 1 and the first
        // movement LP 2.
        wiersze << QVariantList{qint64(wiersze.size() + 1), q.text(S("typ")), data, q.text(S("nrdok")),
                                q.text(S("nazwaskr")), q.text(S("nrrej")), ilosc,
                                QVariant::fromValue(q.currency(S("sumilosc"))),
                                QVariant::fromValue(q.currency(S("przychnar"))),
                                QVariant::fromValue(q.currency(S("rozchnar"))),
                                QVariant::fromValue(q.currency(S("stan"))),
                                strona(przychod, data), strona(przychod, q.text(S("nrdok"))),
                                strona(przychod, q.text(S("nazwaskr"))), strona(przychod, ilosc),
                                strona(!przychod, data), strona(!przychod, q.text(S("nrdok"))),
                                strona(!przychod, q.text(S("nazwaskr"))), strona(!przychod, q.text(S("nrrej"))),
                                strona(!przychod, ilosc)};
    }
    // The report is touched only after the result has been read to its end, so an error raised by
    // the query leaves it as the caller passed it.
    raport.LoadFromFile(S("RapAkcyza"));
    raport.SetRows(pola, wiersze);
    // These headings come from the caller and are not looked up by PozTowID, so the caller must
    // pass the name and code of that same fuel.
    raport.SetVariable(S("MiejsceOdbioru"), p.MiejsceOdbioru);
    raport.SetVariable(S("NazwaPaliwa"), p.NazwaPaliwa);
    raport.SetVariable(S("KodPaliwa"), p.KodPaliwa);
}

} // namespace vask::reports
