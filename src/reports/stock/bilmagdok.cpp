/*
 * Builds a stock turnover balance from database sums: the value of the goods and of the raw
 * materials at both ends of a period, and the movements between them, printed through a template.
 * The print source answers numbered fields one at a time, and movement fields change a running
 * balance, so the order in which fields are read matters. Issue figures come from a few grouped
 * passes, read at the first movement field and kept for the fill; figures the passes lack run a
 * query of their own. Open must come before the fields, since it creates the data module.
 */
#include "reports/stock/bilmagdok.h"

#include "reports/stock/bilanssql.h"
#include "reports/stock/bilanswspolne.h"

#include "core/ui/numericeditlogic.h"
#include "core/util/textfilelines.h"
#include "db/session/apptools.h"
#include "db/sql/snapshotshare.h"
#include "db/sql/sqlquery.h"
#include "print/printpaths.h"
#include "print/printsource.h"
#include "print/printtemp.h"
#include "print/templatetokens.h"
#include "tills/ekasa.h"

#include <exception>
#include <mutex>
#include <optional>
#include <thread>

namespace vask::reports {

namespace {

#define BM_SUROWIEC "round(pds.ilosc * pds.cenazak, 4)"
// The batches of receipt headers h, and the batch links of issue headers n
// reached through their positions.
#define BM_PRZYCH_DOK                                                                                             \
    " from nagldokprzych h join pozdokprzych pdp on pdp.nagldokprzychid = h.id"                                   \
    " join pozmag pm on pm.pozdokprzychid = pdp.id left join poztow t on t.id = pdp.poztowid"
// One row per batch link, not per document, so a header column must not be summed over this join.
// Conditions added after it use the aliases n, p and pt.
#define BM_ROZCH_DOK                                                                                              \
    " from nagldokrozch n join pozdokrozch p on p.nagldokrozchid = n.id"                                          \
    " join poztrsprz pt on pt.id = p.poztransakcid" BM_LINKI
// A correction c of the document n it corrects, with n's batch links.
#define BM_KOREKTA_DOK                                                                                            \
    " from nagldokrozch c join nagldokrozch n on n.id = c.dotyczydokid"                                           \
    " join pozdokrozch p on p.nagldokrozchid = n.id join poztrsprz pt on pt.id = p.poztransakcid" BM_LINKI
// A correction without a state reads as 0, has no bit 2048 and is left out.
#define BM_KOR_ILOSCI " and c.dotyczytypdok = 0 and (coalesce(c.standokumentu, 0) & 2048) <> 0"
// Both ends belong to the period. The macro brings no "and" or "where" of its own, so the text
// before it must end in one. Its argument has to be a string literal, because the pieces are
// joined when the program is compiled.
#define BM_OKRES(kol) " " kol " between :DataOd and :DataDo"
// TBilMagDok::Ruch reads the result by the name zakupnetto, so a new movement query must keep that
// column name. A sum over no rows is null in SQL, hence the coalesce to 0.
#define BM_SUMA(v) "select coalesce(sum(" v "), 0) as zakupnetto"
// A left join, so a document without a customer stays in the sum.
#define BM_KONTRAH(c) " left join kontrahent k on k.id = " c ".kontrahid"
// A missing customer or kind reads as 0, so it fails this condition and passes the next one. The
// two split the documents without a gap or an overlap.
#define BM_WEWN " and coalesce(k.typkontrah, 0) = 4"
#define BM_ZEWN " and coalesce(k.typkontrah, 0) <> 4"
// The WZ's cash bit (bound as :sdWZGotowka).
#define BM_NIE_WZ_GOTOWKA " and (coalesce(n.standokumentu, 0) & :sdWZGotowka) = 0"
// The exact complement of the condition above: a document without a state has no bits and falls to
// the other one.
#define BM_WZ_GOTOWKA " and (coalesce(n.standokumentu, 0) & :sdWZGotowka) <> 0"

// Invoices of outside (or internal) customers at the lines' date.
#define BM_FAKTURY(kto)                                                                                           \
    "select " BM_ROZCHOD " as v" BM_ROZCH_DOK BM_KONTRAH("n")                                                     \
    " where n.typdok = 1 and n.dotyczytypdok = 0" kto " and" BM_OKRES("pt.data")
// Invoice corrections and cancellations of quantity dated in the period:
// all positions of the invoice they correct.
#define BM_KOR_FAKTUR(kto)                                                                                        \
    "select " BM_ROZCHOD " as v" BM_KOREKTA_DOK BM_KONTRAH("c")                                                   \
    " where c.typdok in (10, 65)" BM_KOR_ILOSCI kto " and" BM_OKRES("c.data")

// The value at :Data is the snapshot's batches, less the lines since, plus the batches created
// since, less the receipt corrections since. With 1000 in the snapshot, 200 issued, 300 received
// and 50 of corrections it is 1000 - 200 + 300 - 50 = 1050. The windows leave out :Od and include
// :Data, because a movement at the snapshot's own moment is already in its quantities. The
// coalesce around typtransakcji matters: a null in "not in" would drop the line.
const char *const kStanMag =
    "select coalesce((select sum(round(s.ilosc * " BM_KOSZT ", 4)) from stany s"
    "   join pozdokprzych pdp on pdp.id = s.pozdokprzychid where s.naglid = :NaglID), 0)"
    " - coalesce((select sum(" BM_ROZCHOD ") from poztrsprz pt" BM_LINKI
    "   where pt.data > :Od and pt.data <= :Data"
    "   and coalesce(pt.typtransakcji, '') not in ('CK', 'DK', 'HK') and coalesce(t.typpoztow, 0) <> 128), 0)"
    " + coalesce((select sum(" BM_PRZYCHOD ") from pozmag pm join pozdokprzych pdp on pdp.id = pm.pozdokprzychid"
    "   left join poztow t on t.id = pdp.poztowid"
    "   where pm.datapowstania > :Od and pm.datapowstania <= :Data and coalesce(t.typpoztow, 0) <> 128), 0)"
    " - coalesce((select sum(" BM_KOREKTA ")" BM_KOREKTY_PZ
    "   where k.data > :Od and k.data <= :Data), 0) as wartosc";

// Built like the goods value from a snapshot and the movements after it, but from the raw-material
// tables: receipts are added and till or document lines are taken away. The snapshot part counts
// articles of typpoztow 64, the issue part those of 64 and 128.
const char *const kStanMagSur =
    "select coalesce((select sum(round(b.iloscjs * pds.cenazak, 4)) from barpozstany b"
    "   join poztow g on g.id = b.poztowid join pozmags ms on ms.pozmagsid = b.pozmagid"
    "   join pozdokprzychs pds on pds.pozdokprzychsid = ms.pozdokprzychsid"
    "   where b.naglid = :NaglID and g.typpoztow = 64), 0)"
    " + coalesce((select sum(" BM_SUROWIEC ") from nagldokprzychs n"
    "   join pozdokprzychs pds on pds.nagldokprzychsid = n.nagldokprzychsid"
    "   where n.datawyst > :Od and n.datawyst <= :Data), 0)"
    " - coalesce((select sum(" BM_ROZCHOD ") from poztrsprz pt" BM_LINKI
    // By the articles first: without a snapshot the window is long.
    "   where pt.data > :Od and pt.data <= :Data"
    "   and pt.poztowid in (select g.id from poztow g where g.typpoztow in (64, 128))), 0) as wartosc";

// Pairs a movement with its statement and what it binds, in the member order of TZapytanieRuchu:
// text, document type, transaction type, cash bit. PrzychSur has :TypDok in its text but no type
// here, so its caller must pass one; RozchSur is shared by several types in the same way.
TZapytanieRuchu zapytanie(RuchBilMag r)
{
    switch (r) {
    // The lines are rounded to four places and the total to two: 10.0040 and 5.0033 give 15.0073,
    // answered as 15.01.
    case RuchBilMag::PZ:
        return {"select round(coalesce(sum(" BM_PRZYCHOD "), 0), 2) as zakupnetto" BM_PRZYCH_DOK
                " where h.typdok = :TypDok and" BM_OKRES("h.data"),
                5};
    case RuchBilMag::PN:
    case RuchBilMag::MMPlus:
        return {BM_SUMA(BM_PRZYCHOD) BM_PRZYCH_DOK " where h.typdok = :TypDok and h.typtransakcji = :TypTransakcji and"
                BM_OKRES("h.data"),
                19, r == RuchBilMag::PN ? "MP" : "IP"};
    // Transaction type IW is left out because MMMinus counts it; a document without a type stays
    // in. The total is rounded to two places, and the grouped pass repeats that rounding for its
    // kind 'rn', so the two must change together.
    case RuchBilMag::RN:
        return {"select round(coalesce(sum(" BM_ROZCHOD "), 0), 2) as zakupnetto" BM_ROZCH_DOK
                " where n.typdok = :TypDok and coalesce(n.typtransakcji, '') not in ('IW', 'CK', 'HK') and"
                BM_OKRES("pt.data"),
                18};
    case RuchBilMag::MMMinus:
        return {BM_SUMA(BM_ROZCHOD) BM_ROZCH_DOK " where n.typdok = :TypDok and n.typtransakcji = :TypTransakcji and"
                BM_OKRES("pt.data"),
                18, "IW"};
    // Document invoices and till receipts are added up. It has to be "union all": a plain union
    // would drop equal values, and two lines of 12.50 would count once.
    case RuchBilMag::Sprz:
        return {BM_SUMA("v") " from (" BM_FAKTURY(BM_ZEWN) " union all select " BM_ROZCHOD " from poztrsprz pt" BM_LINKI
                " where pt.typdok in (12, 31) and" BM_OKRES("pt.data") ") x"};
    case RuchBilMag::SprzWew: return {BM_SUMA("v") " from (" BM_FAKTURY(BM_WEWN) ") x"};
    case RuchBilMag::RW:
    case RuchBilMag::RozchSur:
        return {BM_SUMA(BM_ROZCHOD) BM_ROZCH_DOK " where n.typdok = :TypDok and n.dotyczytypdok = 0 and" BM_OKRES("pt.data"),
                r == RuchBilMag::RW ? 4 : 0};
    // The choice is between two whole texts because adjacent literals are joined at compile time
    // and a condition cannot stand among them. Both texts name :sdWZGotowka, hence the true at the
    // end.
    case RuchBilMag::WZ:
    case RuchBilMag::WZGotowka:
        return {r == RuchBilMag::WZ
                    ? BM_SUMA(BM_ROZCHOD) BM_ROZCH_DOK " where n.typdok = 3 and n.dotyczytypdok = 0" BM_NIE_WZ_GOTOWKA
                      " and" BM_OKRES("pt.data")
                    : BM_SUMA(BM_ROZCHOD) BM_ROZCH_DOK " where n.typdok = 3 and n.dotyczytypdok = 0" BM_WZ_GOTOWKA
                      " and" BM_OKRES("pt.data"),
                0, nullptr, true};
    case RuchBilMag::PZKIlosc:
        return {BM_SUMA(BM_KOREKTA) BM_KOREKTY_PZ " where" BM_OKRES("k.data")};
    // The corrected invoices and the receipt returns have no common key, so they are two selects.
    // The test for a number above 0 keeps a return without a transaction from matching lines
    // numbered 0.
    case RuchBilMag::SprzKor:
        // Receipt returns take back the lines of the transaction they return.
        return {BM_SUMA("v") " from (" BM_KOR_FAKTUR(BM_ZEWN) " union all select " BM_ROZCHOD
                " from nagldokrozch c join poztrsprz pt on pt.numer = c.nrtransakcji" BM_LINKI
                " where c.typdok = 17 and c.nrtransakcji > 0 and" BM_OKRES("c.datasprzedazy") ") x"};
    case RuchBilMag::SprzWewKor: return {BM_SUMA("v") " from (" BM_KOR_FAKTUR(BM_WEWN) ") x"};
    // The value comes from the positions of the corrected document, while the period is tested on
    // the date of the correction. A document issued last month and corrected in this one therefore
    // counts here.
    case RuchBilMag::RWKor:
        return {BM_SUMA(BM_ROZCHOD) BM_KOREKTA_DOK " where c.typdok = 30" BM_KOR_ILOSCI " and" BM_OKRES("c.data")};
    case RuchBilMag::WZKor:
    case RuchBilMag::WZKorGotowka:
        return {r == RuchBilMag::WZKor
                    ? BM_SUMA(BM_ROZCHOD) BM_KOREKTA_DOK " where c.typdok = 29" BM_KOR_ILOSCI BM_NIE_WZ_GOTOWKA
                      " and" BM_OKRES("c.data")
                    : BM_SUMA(BM_ROZCHOD) BM_KOREKTA_DOK " where c.typdok = 29" BM_KOR_ILOSCI BM_WZ_GOTOWKA
                      " and" BM_OKRES("c.data"),
                0, nullptr, true};
    // The unit cost is the batch's purchase value over its quantity: 120 for 10 gives 12, so 2.5
    // sold count as 30. A batch quantity of 0 becomes null and then a cost of 0, where a plain
    // division would fail the whole statement.
    case RuchBilMag::SprzSur:
        // At the composite batch's own cost, its quantity as it stands.
        return {BM_SUMA("round(ptm.ilosc * coalesce(pdp.zakupnetto / nullif(pdp.iloscsprz, 0), 0), 4)")
                " from poztrsprz pt join poztrpozmag ptm on ptm.poztrid = pt.id join pozmag pm on pm.id = ptm.pozmagid"
                " join pozdokprzych pdp on pdp.id = pm.pozdokprzychid join poztow tm on tm.id = pm.poztowid"
                " where pt.typdok in (1, 3, 4, 12, 31) and tm.typpoztow = 128 and" BM_OKRES("pt.data")};
    case RuchBilMag::PrzychSur:
        return {BM_SUMA(BM_SUROWIEC) " from nagldokprzychs n join pozdokprzychs pds on pds.nagldokprzychsid = n.nagldokprzychsid"
                " where n.typdok = :TypDok and" BM_OKRES("n.datawyst")};
    }
    // A value no case handles still yields one row with the expected column, a zero.
    return {"select 0 as zakupnetto"};
}

// The lists by warehouse, under the column names NrMag and Wartosc read. Rows without a warehouse
// are gathered under an empty text instead of a null, and "group by 1" groups by that first
// column.
const char *sqlBloku(BlokBilMag b)
{
    switch (b) {
    case BlokBilMag::MMPlusMag:
        return "select coalesce(h.odbiorcadok::text, '') as nrmag, sum(" BM_PRZYCHOD ") as zakupnetto" BM_PRZYCH_DOK
               " where h.typdok = 19 and h.typtransakcji = 'IP' and" BM_OKRES("h.data") " group by 1 order by 1";
    case BlokBilMag::MMMinusMag:
        return "select coalesce(n.mpk::text, '') as nrmag, sum(" BM_ROZCHOD ") as zakupnetto" BM_ROZCH_DOK
               " where n.typdok = 18 and n.typtransakcji = 'IW' and" BM_OKRES("pt.data") " group by 1 order by 1";
    case BlokBilMag::PrzychSurMag:
        return "select coalesce(n.nrfv, '') as nrmag, sum(" BM_SUROWIEC ") as zakupnetto from nagldokprzychs n"
               " join pozdokprzychs pds on pds.nagldokprzychsid = n.nagldokprzychsid"
               " where n.typdok = 63 and" BM_OKRES("n.datawyst") " group by 1";
    case BlokBilMag::RozchSurMag:
        return "select coalesce(d.uwagi, '') as nrmag, sum(" BM_ROZCHOD ") as zakupnetto" BM_ROZCH_DOK
               " left join dodnagrozch d on d.id = n.id"
               " where n.typdok = 64 and n.dotyczytypdok = 0 and" BM_OKRES("pt.data") " group by 1";
    }
    // No rows at all, but the right columns, so an unknown block reads as an empty list.
    return "select '' as nrmag, 0 as zakupnetto where false";
}

// Over many rows the article kinds are asked of a hashed list rather
// than joined.
#define BM_ROZCHOD_LISTA                                                                                          \
    "round((case when pt.poztowid in (select g.id from poztow g where g.typpoztow = 1) then ptm.ilosc / 100.0"    \
    " else ptm.ilosc end) * " BM_KOSZT ", 4)"
// The articles are not joined here, so there is no alias t: a condition on the article kind has to
// go through pt.poztowid or pm.poztowid and a list of ids.
#define BM_LINKI_BEZ_T                                                                                            \
    " join poztrpozmag ptm on ptm.poztrid = pt.id join pozmag pm on pm.id = ptm.pozmagid"                         \
    " join pozdokprzych pdp on pdp.id = pm.pozdokprzychid"
// The issue documents' positions whose lines lie in the period, with the
// lines' batch links, summed by the kind whose query counts them (the kinds
// exclude one another): each link is valued once, not once per kind. MM-
// and MMS- by warehouse as well, in the order of blocks 2 and 4, so those
// lists need no pass of their own.
#define BM_RODZAJ(warunek, nazwa) " when " warunek " then '" nazwa "'"
// The names after "then" are looked up by przebiegiDokumentow, so both sides must change together.
// A position that no kind claims, such as type 18 with CK, gets a null kind and is dropped. The
// warehouse is null except for the two listed kinds, so the others come as one row each, while
// mmminus with 100 for warehouse 2 and 40 for warehouse 5 comes as two rows. BM_ROZCHOD_LISTA
// divides the quantity of articles of typpoztow 1 by 100: 2550 counts as 25.5.
const char *const kRuchyDokumentow =
    "select x.rodzaj, x.nrmag, case when x.rodzaj = 'rn' then round(sum(x.v), 2) else sum(x.v) end as wartosc"
    " from (select case x.rodzaj when 'mmminus' then coalesce(x.mpk::text, '')"
    "  when 'rozchsur64' then coalesce(x.uwagi, '') end as nrmag, x.rodzaj, x.v"
    " from (select n.mpk, d.uwagi, case"
    BM_RODZAJ("n.typdok = 18 and coalesce(n.typtransakcji, '') not in ('IW', 'CK', 'HK')", "rn")
    BM_RODZAJ("n.typdok = 18 and n.typtransakcji = 'IW'", "mmminus")
    BM_RODZAJ("n.typdok = 1 and n.dotyczytypdok = 0 and coalesce(k.typkontrah, 0) <> 4", "faktury")
    BM_RODZAJ("n.typdok = 1 and n.dotyczytypdok = 0 and coalesce(k.typkontrah, 0) = 4", "sprzwew")
    BM_RODZAJ("n.typdok = 4 and n.dotyczytypdok = 0", "rw")
    BM_RODZAJ("n.typdok = 3 and n.dotyczytypdok = 0" BM_NIE_WZ_GOTOWKA, "wz")
    BM_RODZAJ("n.typdok = 3 and n.dotyczytypdok = 0" BM_WZ_GOTOWKA, "wzgotowka")
    BM_RODZAJ("n.typdok = 47 and n.dotyczytypdok = 0", "rozchsur47")
    BM_RODZAJ("n.typdok = 64 and n.dotyczytypdok = 0", "rozchsur64")
    " end as rodzaj, " BM_ROZCHOD_LISTA " as v"
    "  from nagldokrozch n join pozdokrozch p on p.nagldokrozchid = n.id"
    // The positions are a small share of the period's lines: each one's line
    // and batch links are looked up by their indexes. Compared through a
    // one-element array, which is not hashed, so the join does not read every
    // link of the period to keep a few (estimates stay those of '=').
    "  join poztrsprz pt on pt.id = any(array[p.poztransakcid]) join poztrpozmag ptm on ptm.poztrid = any(array[pt.id])"
    "  join pozmag pm on pm.id = ptm.pozmagid join pozdokprzych pdp on pdp.id = pm.pozdokprzychid"
    BM_KONTRAH("n") " left join dodnagrozch d on d.id = n.id"
    "  where n.typdok in (1, 3, 4, 18, 47, 64) and" BM_OKRES("pt.data") ") x) x"
    " where x.rodzaj is not null group by x.rodzaj, x.nrmag order by x.rodzaj, x.nrmag";
#undef BM_RODZAJ
// The till receipts and the composite goods sold, over the lines themselves.
const char *const kRuchyLinii =
    "select coalesce(sum(" BM_ROZCHOD_LISTA ") filter (where pt.typdok in (12, 31)), 0) as paragony,"
    " coalesce(sum(round(ptm.ilosc * coalesce(pdp.zakupnetto / nullif(pdp.iloscsprz, 0), 0), 4))"
    "  filter (where pm.poztowid in (select g.id from poztow g where g.typpoztow = 128)), 0) as sprzsur"
    " from poztrsprz pt" BM_LINKI_BEZ_T " where pt.typdok in (1, 3, 4, 12, 31) and" BM_OKRES("pt.data");
// The quantity corrections of the period with the lines of what they
// correct, and the receipt returns.
#define BM_Z(warunek, kol) " coalesce(sum(x.v) filter (where " warunek "), 0) as " kol ","
// One row with a column per figure, each a filtered sum over the same joined lines. The inner
// select replaces the nulls, so "<> 4" and the bit tests also see corrections without a customer
// or a state. BM_Z ends in a comma, so a column without one must follow the last of them; zwroty
// does, as a subquery because returns are tied by transaction number and not by document.
const char *const kRuchyKorekt =
    "select"
    BM_Z("x.typdok in (10, 65) and x.typkontrah <> 4", "sprzkor")
    BM_Z("x.typdok in (10, 65) and x.typkontrah = 4", "sprzwewkor")
    BM_Z("x.typdok = 30", "rwkor")
    BM_Z("x.typdok = 29 and (x.stanwz & :sdWZGotowka) = 0", "wzkor")
    BM_Z("x.typdok = 29 and (x.stanwz & :sdWZGotowka) <> 0", "wzkorgotowka")
    " (select coalesce(sum(" BM_ROZCHOD "), 0) from nagldokrozch c join poztrsprz pt on pt.numer = c.nrtransakcji" BM_LINKI
    "  where c.typdok = 17 and c.nrtransakcji > 0 and" BM_OKRES("c.datasprzedazy") ") as zwroty"
    " from (select c.typdok, coalesce(k.typkontrah, 0) as typkontrah, coalesce(n.standokumentu, 0) as stanwz,"
    "  " BM_ROZCHOD " as v" BM_KOREKTA_DOK " left join kontrahent k on k.id = c.kontrahid"
    "  where c.typdok in (10, 65, 29, 30)" BM_KOR_ILOSCI " and" BM_OKRES("c.data") ") x";
#undef BM_Z

// Serves both stock values: 'bar' picks the raw-material snapshot headers and has to fit the
// statement passed in. The window is bound from the snapshot found, so the sum reads the movements
// after it and not the whole history.
Currency wartoscWChwili(const QSqlDatabase &db, const char *sql, bool bar, const QDateTime &t)
{
    const TOknoStanu okno = OknoStanu(db, bar, t);
    db::SqlQuery q(db, QString::fromLatin1(sql));
    okno.Zwiaz(q, t);
    q.run();
    return q.next() ? q.currency(QStringLiteral("wartosc")) : Currency();
}

// Four decimals, the precision at which the line values are rounded.
QString kwota(Currency c) { return numtext::formatCurrency(c, QStringLiteral(",0.0000")); }

// Reading a movement field changes the balance, so a field read twice counts twice. With an
// opening value of 1000, receipts of 300 and sales of 250 the balance is 1050; a closing value of
// 1070 is printed as it is and leaves 20, which field 280 prints if it is read next.
class TBilMagDokSource : public TZrodloBilansu<TPTSBilMagDok, TBilMagDok>
{
public:
    using TZrodloBilansu::TZrodloBilansu;

    // The block's query is closed before the base class ends the transaction it reads in and drops
    // the data module.
    void Close() override
    {
        if (m_dm)
            m_dm->ZamknijBlok();
        TZrodloBilansu::Close();
    }

    // A block outside 1 to 4, or one asked for before Open, is skipped. An opened list answers
    // false even when it has no rows; its fields then read as an empty text and zero.
    bool SkipBlock(const TBlockToken &token) override
    {
        const int n = token.Number();
        if (n < 1 || n > 4 || !m_dm)
            return true;
        // The template lists the movements first: their passes have the
        // MM- and MMS- lists already.
        const BlokBilMag b = BlokBilMag(n);
        // The passes hold the MMMinusMag and RozchSurMag lists. For the other two, or when no
        // movement field has been read yet, the list's own query runs.
        if (const auto *wiersze = m_zbiorcze ? m_zbiorcze->Blok(b) : nullptr)
            m_dm->OtworzBlok(*wiersze);
        else
            m_dm->OtworzBlok(b, m_p.DataOd, m_p.DataDo);
        return false;
    }

    // True means the list has ended. SkipBlock already stands on the first row, so this one moves
    // on before it looks.
    bool NextBlockRecord(const TBlockToken &token) override
    {
        const int n = token.Number();
        if (n < 1 || n > 4 || !m_dm)
            return true;
        m_dm->Dalej();
        if (m_dm->JestWiersz())
            return false;
        // Frees the query or lets go of the borrowed rows at the end of the list, before another
        // block or a new fill.
        m_dm->ZamknijBlok();
        return true;
    }

    // Goes through Pole, so asking for a field's text is also what moves the balance.
    void GetField(TFieldToken &token) override { token.SetString(Pole(token.Number())); }

private:
    QString Pole(int n)
    {
        // Open builds the common fields before the data module, so a data module here also means
        // that Naglowek has its fields to read.
        if (!m_dm)
            return QStringLiteral(" ");
        // The heading numbers are taken first and never reach the switch below, so a new figure
        // must not use one of them.
        if (auto naglowek = Naglowek(n))
            return *naglowek;
        switch (n) {
        // The value at a moment includes the movements at that moment, and so does the period at
        // its start. Taking the opening one second earlier keeps them apart: for a period from
        // 06:00:00 the stock is valued at 05:59:59, and a line at 06:00:00 counts once, as a
        // movement.
        case 110: return kwota(m_saldo.Otwarcie(StanMagWartosc(m_dm->Baza(), m_p.DataOd.addSecs(-1))));
        // Prints the closing value itself, while the balance becomes that value less what had been
        // reached. Movement fields read after it would work on the difference.
        case 190: return kwota(m_saldo.Zamkniecie(StanMagWartosc(m_dm->Baza(), m_p.DataDo)));
        // Starts the balance again for the raw materials; what the goods part left in it is lost,
        // so its fields have to be read before this one.
        case 510: return kwota(m_saldo.Otwarcie(StanMagSurWartosc(m_dm->Baza(), m_p.DataOd.addSecs(-1))));
        case 590: return kwota(m_saldo.Zamkniecie(StanMagSurWartosc(m_dm->Baza(), m_p.DataDo)));
        // Prints the balance as it stands: a running total before a closing field, the unexplained
        // rest after one.
        case 280:
        case 570: return kwota(m_saldo.Saldo());
        case 120: return ruch(RuchBilMag::PZ, +1);
        case 130: return ruch(RuchBilMag::PN, +1);
        case 140: return ruch(RuchBilMag::RN, -1);
        case 150: return ruch(RuchBilMag::MMPlus, +1);
        case 160: return ruch(RuchBilMag::MMMinus, -1);
        case 170: return ruch(RuchBilMag::Sprz, -1);
        case 180: return ruch(RuchBilMag::RW, -1);
        // Taken away, as the same corrections are in the stock value.
        case 200: return ruch(RuchBilMag::PZKIlosc, -1);
        case 210: return ruch(RuchBilMag::SprzKor, +1);
        case 220: return ruch(RuchBilMag::SprzWew, -1);
        case 230: return ruch(RuchBilMag::SprzWewKor, +1);
        case 240: return ruch(RuchBilMag::RWKor, +1);
        case 250: return ruch(RuchBilMag::WZ, -1);
        case 251: return ruch(RuchBilMag::WZGotowka, -1);
        case 260: return ruch(RuchBilMag::WZKor, +1);
        case 261: return ruch(RuchBilMag::WZKorGotowka, +1);
        // Added here and taken away by field 550, so the same cost leaves one balance and enters
        // the other.
        case 270: return ruch(RuchBilMag::SprzSur, +1);
        // Document type 45 is taken away here and added to the raw-material balance by field 560.
        // The two fields must keep the same type and opposite signs.
        case 290: return ruch(RuchBilMag::PrzychSur, -1, 45);
        case 520: return ruch(RuchBilMag::PrzychSur, +1, 44);
        case 530: return ruch(RuchBilMag::PrzychSur, +1, 46);
        case 540: return ruch(RuchBilMag::RozchSur, -1, 47);
        case 550: return ruch(RuchBilMag::SprzSur, -1);
        case 560: return ruch(RuchBilMag::PrzychSur, +1, 45);
        case 580: return ruch(RuchBilMag::PrzychSur, +1, 63);
        case 585: return ruch(RuchBilMag::RozchSur, -1, 64);
        case 300:
        case 400:
        case 600:
        // The four lists share these fields: whichever block is open supplies the row.
        case 700: return m_dm->NrMag();
        case 310:
        case 410:
        case 610:
        case 710: return kwota(m_dm->Wartosc());
        default: return QStringLiteral(" ");
        }
    }

    // The issue figures come from the grouped passes, read at the first of
    // them; the receipts' own queries are small.
    QString ruch(RuchBilMag r, int znak, int typDok = 0)
    {
        // None means that the passes do not compute this kind, and its own query runs. A zero from
        // the passes is an answer and runs nothing more. The document type is part of the key, so
        // RozchSur under 47 and under 64 are two figures.
        const std::optional<Currency> z = zbiorcze().Wartosc(r, typDok);
        return kwota(m_saldo.Ruch(z ? *z : m_dm->Ruch(r, m_p.DataOd, m_p.DataDo, typDok), znak));
    }

    const TRuchyZbiorcze &zbiorcze()
    {
        // The passes run once per fill, whichever movement field comes first, and later fields
        // read the kept sums. They take the period from m_p, so the parameters must be set before.
        if (!m_zbiorcze)
            m_zbiorcze = m_dm->RuchyZbiorcze(m_p.DataOd, m_p.DataDo, WlasnaChwila());
        return *m_zbiorcze;
    }

    // Open calls this before it makes a new data module, so the sums of an earlier period are not
    // printed again. The block is closed first because it may point at rows inside m_zbiorcze.
    void Zeruj() override
    {
        if (m_dm)
            m_dm->ZamknijBlok();
        m_zbiorcze.reset();
    }

    std::optional<TRuchyZbiorcze> m_zbiorcze;
};

// The tokens are built on the source, so the source is made first. The three objects are handed
// out through the references and nothing here keeps or deletes them.
quint16 BilMagDokTemp(quint16 id, const TPrintTempContext &c, TPrintSource *&s, TTextFileLines *&image,
                      TTemplateTokens *&tokens)
{
    s = new TBilMagDokSource(id, c.Printer);
    image = new TTextFileLines(PTFileOrBuiltIn(QStringLiteral("BILMAGDOK.IMA"), QStringLiteral(":/vask/templates/")));
    tokens = new TTemplateTokens(s, PTFileOrBuiltIn(QStringLiteral("BILMAGDOK.TOK"), QStringLiteral(":/vask/templates/")));
    return 0;
}

} // namespace

Currency StanMagWartosc(const QSqlDatabase &db, const QDateTime &t) { return wartoscWChwili(db, kStanMag, false, t); }

Currency StanMagSurWartosc(const QSqlDatabase &db, const QDateTime &t) { return wartoscWChwili(db, kStanMagSur, true, t); }

TBilMagDok::TBilMagDok(QSqlDatabase db) : m_db(std::move(db)) {}

TBilMagDok::~TBilMagDok() = default;

QString TBilMagDok::SQL(RuchBilMag r) { return QString::fromLatin1(zapytanie(r).sql); }

QString TBilMagDok::SQL(BlokBilMag b) { return QString::fromLatin1(sqlBloku(b)); }

// An empty answer means not computed, which is different from a stored zero.
std::optional<Currency> TRuchyZbiorcze::Wartosc(RuchBilMag r, int typDok) const
{
    const auto it = Sumy.find({r, typDok});
    return it == Sumy.end() ? std::nullopt : std::optional(it->second);
}

// The pointer leads into this object's own map: it holds as long as the object lives and the list
// is not changed. Null means that the passes did not read this list.
const std::vector<TWierszBlokuBilMag> *TRuchyZbiorcze::Blok(BlokBilMag b) const
{
    const auto it = Bloki.find(b);
    return it == Bloki.end() ? nullptr : &it->second;
}

namespace {

// Ties a column name, or a value of the rodzaj column, to the key its figure is summed under.
// Several names may share one key.
struct TKolumnaRuchu
{
    const char *kol;
    RuchBilMag ruch;
    int typ;
};

// The query comes back already run but before its first row, so the caller has to call next before
// reading.
std::unique_ptr<db::SqlQuery> uruchomPrzebieg(const QSqlDatabase &db, const char *sql, const QDateTime &od,
                                              const QDateTime &do_)
{
    auto q = std::make_unique<db::SqlQuery>(db, QString::fromLatin1(sql));
    q->bind(QStringLiteral(":DataOd"), od).bind(QStringLiteral(":DataDo"), do_);
    q->bind(QStringLiteral(":sdWZGotowka"), cash::sdWZGotowka);
    q->run();
    return q;
}

// A pass of one row, a column per figure.
template <std::size_t N>
void czytajSumy(TRuchyZbiorcze &z, const QSqlDatabase &db, const char *sql, const TKolumnaRuchu (&kolumny)[N],
                const QDateTime &od, const QDateTime &do_)
{
    const auto q = uruchomPrzebieg(db, sql, od, do_);
    if (!q->next())
        return;
    // Added and not assigned, because columns may share a key: sprzkor of 80 and zwroty of 20 make
    // SprzKor 100.
    for (const auto &[kol, ruch, typ] : kolumny)
        z.Sumy[{ruch, typ}] += q->currency(QString::fromLatin1(kol));
}

// The documents' pass and the corrections' pass: a row per kind that has
// positions (per warehouse for a listed kind); the kinds without stay 0, the
// lists without rows empty.
void przebiegiDokumentow(TRuchyZbiorcze &z, const QSqlDatabase &db, const QDateTime &od, const QDateTime &do_)
{
    using R = RuchBilMag;
    // The names repeat the kinds written in kRuchyDokumentow. A kind missing here would be read
    // from the database and silently left out of the sums.
    const TKolumnaRuchu dokumenty[] = {{"rn", R::RN, 0},          {"mmminus", R::MMMinus, 0},
                                       {"faktury", R::Sprz, 0},   {"sprzwew", R::SprzWew, 0},
                                       {"rw", R::RW, 0},          {"wz", R::WZ, 0},
                                       {"wzgotowka", R::WZGotowka, 0}, {"rozchsur47", R::RozchSur, 47},
                                       {"rozchsur64", R::RozchSur, 64}};
    const TKolumnaRuchu korekty[] = {{"sprzkor", R::SprzKor, 0}, {"zwroty", R::SprzKor, 0},
                                     {"sprzwewkor", R::SprzWewKor, 0}, {"rwkor", R::RWKor, 0},
                                     {"wzkor", R::WZKor, 0},     {"wzkorgotowka", R::WZKorGotowka, 0}};
    const struct
    {
        const char *kol;
        BlokBilMag blok;
    } listy[] = {{"mmminus", BlokBilMag::MMMinusMag}, {"rozchsur64", BlokBilMag::RozchSurMag}};
    // Puts a zero under each kind before reading. A kind without rows would otherwise look not
    // computed, and its own query would run for nothing.
    for (const auto &[kol, ruch, typ] : dokumenty)
        z.Sumy.try_emplace({ruch, typ});
    // The same for the lists: an empty one is an answer, a missing one would be queried again.
    for (const auto &[kol, blok] : listy)
        z.Bloki.try_emplace(blok);
    {
        const auto q = uruchomPrzebieg(db, kRuchyDokumentow, od, do_);
        while (q->next()) {
            const QString rodzaj = q->text(QStringLiteral("rodzaj"));
            const Currency wartosc = q->currency(QStringLiteral("wartosc"));
            // A listed kind arrives in several rows, one per warehouse, and they add up to its
            // figure: 100 and 40 give 140.
            for (const auto &[kol, ruch, typ] : dokumenty)
                if (rodzaj == QLatin1String(kol))
                    z.Sumy[{ruch, typ}] += wartosc;
            // The same row also goes to the list, so the list and the movement figure agree. The
            // rows keep the order of the statement, which is by warehouse.
            for (const auto &[kol, blok] : listy)
                if (rodzaj == QLatin1String(kol))
                    z.Bloki[blok].push_back({q->text(QStringLiteral("nrmag")), wartosc});
        }
    }
    czytajSumy(z, db, kRuchyKorekt, korekty, od, do_);
}

// The receipts go under the key that the documents' pass uses for invoices, so Sprz is complete
// only after both passes: 700 of invoices and 300 of receipts make 1000.
void przebiegLinii(TRuchyZbiorcze &z, const QSqlDatabase &db, const QDateTime &od, const QDateTime &do_)
{
    const TKolumnaRuchu linie[] = {{"paragony", RuchBilMag::Sprz, 0}, {"sprzsur", RuchBilMag::SprzSur, 0}};
    czytajSumy(z, db, kRuchyLinii, linie, od, do_);
}

// The documents' and corrections' passes on a second connection reading the
// same snapshot, on a thread of its own (a connection belongs to the thread
// that opens it), while the lines' pass runs on the first. The thread is
// joined, and its connection closed, before anything leaves this object.
class TDrugiPrzebieg
{
public:
    // The thread starts in the initializer and works through this object, while the period is
    // copied into it, so the caller's dates need not outlive the call.
    TDrugiPrzebieg(db::SnapshotShare share, const QDateTime &od, const QDateTime &do_)
        : m_share(std::move(share)), m_watek([this, od, do_] { biegnij(od, do_); })
    {
    }
    // Waits when Wynik was not reached, for example because the pass on the first connection
    // threw. Destroying a std::thread that is still joinable would end the program.
    ~TDrugiPrzebieg()
    {
        if (m_watek.joinable())
            m_watek.join();
    }
    // The running thread holds the address of this object, so it must not be copied; declaring
    // this also leaves it without a move.
    TDrugiPrzebieg(const TDrugiPrzebieg &) = delete;
    TDrugiPrzebieg &operator=(const TDrugiPrzebieg &) = delete;

    // Waits for it: the figures, none when no second connection could be
    // had; its failure is raised here.
    std::optional<TRuchyZbiorcze> Wynik()
    {
        // After the join the thread's writes are visible here, so the members need no lock. It can
        // be called once: a second join on the same thread would throw.
        m_watek.join();
        if (m_blad)
            std::rethrow_exception(m_blad);
        return std::move(m_wynik);
    }

private:
    void biegnij(const QDateTime &od, const QDateTime &do_)
    {
        // An exception that left the thread's function would end the program, so it is kept and
        // raised again by Wynik on the caller's thread.
        try {
            db::SnapshotConnection drugie(m_share);
            // Leaves both the result and the error empty, which Wynik answers as none.
            if (!drugie.isOpen())
                return;
            // Collected apart and moved over at the end, so a pass that fails midway leaves no
            // partial sums.
            TRuchyZbiorcze z;
            przebiegiDokumentow(z, drugie.db(), od, do_);
            m_wynik = std::move(z);
        } catch (...) {
            m_blad = std::current_exception();
        }
    }

    db::SnapshotShare m_share;
    std::optional<TRuchyZbiorcze> m_wynik;
    std::exception_ptr m_blad;
    // Declared last on purpose: members are built in this order, and the thread uses the ones
    // above as soon as it starts.
    std::thread m_watek;
};

} // namespace

// Gives the same figures by either route: all passes on this connection, or the lines' pass here
// while the others run on a second one. PostgreSQL lets a snapshot be taken over only while the
// transaction that exported it is open, so that transaction must last through the call.
TRuchyZbiorcze TBilMagDok::RuchyZbiorcze(const QDateTime &od, const QDateTime &do_, bool drugiePolaczenie)
{
    TRuchyZbiorcze z;
    // Only a read-only transaction of the fill's own is shared: a caller's
    // may hold rows of its own that a second session would not see.
    std::optional<db::SnapshotShare> share;
    if (drugiePolaczenie)
        share = db::exportSnapshot(m_db);
    if (!share) {
        przebiegiDokumentow(z, m_db, od, do_);
        przebiegLinii(z, m_db, od, do_);
        return z;
    }
    // Started before the pass below, so that the two run at the same time.
    TDrugiPrzebieg drugi(std::move(*share), od, do_);
    przebiegLinii(z, m_db, od, do_);
    // Waits for the other thread and raises its failure here.
    std::optional<TRuchyZbiorcze> zDrugiego = drugi.Wynik();
    if (!zDrugiego) {
        // No second connection (none left, or the login refused a second
        // session): the passes run here one after another.
        przebiegiDokumentow(z, m_db, od, do_);
        return z;
    }
    // Added to what is there, because Sprz has a part from each connection; assigning would lose
    // the receipts.
    for (const auto &[klucz, wartosc] : zDrugiego->Sumy)
        z.Sumy[klucz] += wartosc;
    // The lists come from the documents' pass alone, so there is nothing here to merge them with.
    z.Bloki = std::move(zDrugiego->Bloki);
    return z;
}

// Runs the statement of a single movement over the period. A document type passed as 0 leaves the
// statement's own; no row answers zero.
Currency TBilMagDok::Ruch(RuchBilMag r, const QDateTime &od, const QDateTime &do_, int typDok)
{
    const TZapytanieRuchu z = zapytanie(r);
    db::SqlQuery q(m_db, QString::fromLatin1(z.sql));
    UruchomRuch(q, z, od, do_, typDok);
    return q.next() ? q.currency(QStringLiteral("zakupnetto")) : Currency();
}

// Closes a block that is still open, then stands on the first row of the new one. The answer says
// whether there is a row.
bool TBilMagDok::OtworzBlok(BlokBilMag b, const QDateTime &od, const QDateTime &do_)
{
    ZamknijBlok();
    m_blok = std::make_unique<db::SqlQuery>(m_db, SQL(b));
    // The rows are read once from the front, so the driver need not keep them; this has to be set
    // before the query runs.
    m_blok->raw().setForwardOnly(true);
    m_blok->bind(QStringLiteral(":DataOd"), od).bind(QStringLiteral(":DataDo"), do_);
    m_blok->run();
    m_jest = m_blok->next();
    return m_jest;
}

// The rows are borrowed and not copied: the vector must stay alive and unchanged until the block
// is closed. Closing the earlier block also sets the position back to 0.
bool TBilMagDok::OtworzBlok(const std::vector<TWierszBlokuBilMag> &wiersze)
{
    ZamknijBlok();
    m_wiersze = &wiersze;
    m_jest = !wiersze.empty();
    return m_jest;
}

QString TBilMagDok::NrMag() const
{
    // Checked first, because without a row there may be neither a query nor a vector to read.
    if (!m_jest)
        return QString();
    return m_wiersze ? (*m_wiersze)[m_nr].NrMag : m_blok->text(QStringLiteral("nrmag"));
}

Currency TBilMagDok::Wartosc() const
{
    if (!m_jest)
        return Currency();
    return m_wiersze ? (*m_wiersze)[m_nr].Wartosc : m_blok->currency(QStringLiteral("zakupnetto"));
}

// Past the last row nothing moves any more: m_jest is tested before the position is raised or the
// query is stepped. With two rows the position goes from 0 to 1 and stays on a row, then to 2, and
// the list has ended.
void TBilMagDok::Dalej()
{
    if (m_wiersze)
        m_jest = m_jest && ++m_nr < m_wiersze->size();
    else
        m_jest = m_blok && m_jest && m_blok->next();
}

// Puts the block back to its empty state whichever source it had, and may be called when none is
// open. The position has to go back to 0, as the vector form of OtworzBlok relies on it.
void TBilMagDok::ZamknijBlok()
{
    m_blok.reset();
    m_wiersze = nullptr;
    m_nr = 0;
    m_jest = false;
}

TBilMagDokEnv &BilMagDokEnv()
{
    // One environment for the program, built on the first call. The reference can be written
    // through, and the print source reads the database and the common fields from it at Open, so
    // it has to be filled before that.
    static TBilMagDokEnv env;
    return env;
}

void RegisterBilMagDok()
{
    // Repeated calls, also from several threads, register the template once.
    static std::once_flag once;
    std::call_once(once, [] { RegisterPrintTemp(kBilMagDok, BilMagDokTemp); });
}

} // namespace vask::reports
