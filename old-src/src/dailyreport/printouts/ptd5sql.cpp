/*
 * Assembles, as plain text, the SQL statements that the printout runs by name, and keeps them in
 * one table built at the first request. Small helpers supply the shared pieces (period condition,
 * VAT formula, payment sub-selects), group functions join them into whole statements, and a lookup
 * ties section numbers to statement names. Nothing here talks to a database: values such as
 * :pDataOd, :sdWZGotowka or :KasaID stay placeholders for the caller to bind. Some texts also
 * carry markers in braces, so they must pass through ZMakrami before they are prepared.
 */
#include "dailyreport/printouts/ptd5sql.h"

#include "dailyreport/zeltoexd5.h"

#include <QList>
#include <utility>

namespace vask::dailyreport {

namespace {

// Takes a run-time char pointer, which QStringLiteral cannot, so helpers can pass their parameters
// through. The bytes are read as Latin-1, so the SQL pieces must stay within that set.
QString Q1(const char *t) { return QString::fromLatin1(t); }

// The lower bound is open and the upper one closed: a row stamped exactly :pDataDo belongs to this
// period and not to one that starts there, so adjoining periods neither overlap nor leave a gap.
const QString kOkresH = QStringLiteral(" > :pDataOd and %1 <= :pDataDo");

// For "n.data" this gives "n.data > :pDataOd and n.data <= :pDataDo". The result has no brackets
// of its own, so it may be chained with "and", but beside an "or" the caller has to bracket it.
QString okresNa(const char *kolumna)
{
    return Q1(kolumna) + kOkresH.arg(Q1(kolumna));
}

// The fixed fragments a statement may carry; the marker {NAME} stands where
// one goes.
const QList<std::pair<QString, QString>> &Makra()
{
    // Each fragment starts with " and ", so its marker must stand after an existing condition, in
    // a statement that has the alias n or d. The coalesce sends a null to the negative variant of
    // each pair. The two variants exclude each other: asking for both leaves no rows, asking for
    // neither leaves the rows unfiltered.
    static const QList<std::pair<QString, QString>> k = {
        {Q1("KPCREDITCARD"), Q1(" and coalesce(n.rodzajtransakcji, '1') = 'Z'")},
        {Q1("NOKPCREDITCARD"), Q1(" and coalesce(n.rodzajtransakcji, '1') <> 'Z'")},
        {Q1("WZGotowka"), Q1(" and (coalesce(d.standokumentu, 0) & :sdWZGotowka) <> 0")},
        {Q1("NieWZGotowka"), Q1(" and (coalesce(d.standokumentu, 0) & :sdWZGotowka) = 0")},
    };
    return k;
}

// Card payments are named by the payment form, or with PARAM1 "OPERATOR" by
// the terminal's operator.
const QString kParam1 = QStringLiteral("{PARAM1}");

// Totals the quantities per good and keeps goods with typpoztow 1. 'wiersze' may be a union; its
// first select has to name the columns poztowid and ilosc, because a union takes its column names
// from there.
QString naPaliwa(const QString &wiersze)
{
    return Q1("select x.poztowid, sum(x.ilosc) as ilosc from (") + wiersze
         + Q1(") x join poztow w on w.id = x.poztowid where w.typpoztow = 1 group by x.poztowid order by x.poztowid");
}

// The flag switches both the document kind and its transaction types. The text has no "order by",
// so it can stand alone, as for squDostPal, or as a branch of a union, as in squPozostale.
QString SqlPrzychody(bool dostawy)
{
    return Q1("select p.poztowid, p.iloscsprz / 100 as ilosc from nagldokprzych n "
             "join pozdokprzych p on p.nagldokprzychid = n.id where n.typdok = %1 and n.typtransakcji in (%2) and ")
               .arg(dostawy ? Q1("5") : Q1("19"), dostawy ? Q1("'D', 'H', 'C'") : Q1("'IP', 'MP'"))
         + okresNa("n.data");
}

// The VAT in zloty within a line's gross (hundredths) at its rate.
QString vat(const char *x)
{
    // With kwota 12300 and vatwartproc 2300 it computes 12300 / 123 * 2300 / 10000 = 23.00, the
    // VAT inside 123.00 gross. The cast to numeric keeps the division from dropping decimals. A
    // null amount or rate gives null, which SqlCzesci turns into 0.
    return QStringLiteral("round(%1.kwota::numeric / (100 + %1.vatwartproc / 100.0) * %1.vatwartproc / 10000, 2)")
        .arg(QLatin1String(x));
}

// One part of a sales section: document lines 'l' (with 'c', the line each
// corrects, 'w' the goods and 'g' their group) from 'zrodlo' under
// 'warunek', one row per line with its sums signed by 'znak'; 'netto' takes
// each line net of the line it corrects, a missing one counting 0.
struct TCzesc
{
    bool naglowki;   // lines of document headers 'h', else of till lines 't'
    // A bare condition put straight after "where". It may use h only when 'naglowki' is set and t
    // only when it is not, since just one of the two tables is joined.
    QString warunek;
    bool netto;
    // Only the sign is looked at; a value of -2 would act like -1.
    int znak = 1;
};

// What differs between sections of the same build. Sekcje fills it by position, so reordering
// these four flags would change the statements without any compile error.
struct TKsztalt
{
    // Picks goods with typpoztow 1, divides their quantity by 100 and gives a row per good, price
    // and VAT rate. Otherwise the other goods are summed per group and rate.
    bool paliwo;
    // Rounds each line's value before discount ahead of the summing, so two lines of 1.004 total
    // 2.00 and not 2.008.
    bool zaokraglone;
    bool cenaJed;      // the price charged, not the price before discount
    // Read for fuel only; the goods sections order by group name first.
    bool nrPierwszy;   // the group's number leads the order
};

// Every part must yield the same columns in the same order, because SqlSekcji stacks the parts in
// one union and sums them by name.
QString SqlCzesci(const TKsztalt &k, const TCzesc &c)
{
    // A template: %1 becomes l for the line itself or c for the line it corrects.
    const QString ilosc = k.paliwo ? Q1("%1.ilosc / 100") : Q1("%1.ilosc");
    // Quantity times price before discount, in zloty: a fuel quantity of 2500 at 600 gives 25 *
    // 600 / 100 = 150. The coalesce makes an absent c count 0; without it the whole difference
    // would be null and drop out of the sum.
    const auto bezRab = [&](const char *x) {
        const QString v = Q1("(%1 * %2.cenajednprzedrabatem / 100)").arg(ilosc.arg(QLatin1String(x)), QLatin1String(x));
        return Q1("coalesce(") + (k.zaokraglone ? Q1("round(") + v + Q1(", 2)") : v) + Q1(", 0)");
    };
    // The brackets make the minus cover both operands. A line of 50 that corrects one of 80 gives
    // 50 - 80 = -30, and with a negative sign -(50 - 80) = 30.
    const auto term = [&](const QString &l, const QString &cc) {
        const QString t = c.netto ? l + Q1(" - ") + cc : l;
        return c.znak < 0 ? Q1("-(") + t + Q1(")") : t;
    };
    // Gross less the line's own rounded VAT: 123.00 - 23.00 = 100.00. The coalesce wraps the whole
    // difference, so an absent corrected line gives 0.
    const QString netto = Q1("coalesce(%1.kwota / 100.0 - %2, 0)");
    // This price is also a grouping key for fuel, so the choice decides which lines fall into one
    // printed row.
    const QString cena = k.cenaJed ? Q1("l.cenajed") : Q1("l.cenajednprzedrabatem");
    // Both sources call the document line l, which lets the rest of the statement stay the same
    // for either.
    const QString zrodlo = c.naglowki ? Q1("nagldokrozch h join pozdokrozch l on l.nagldokrozchid = h.id ")
                                      : Q1("poztrsprz t join pozdokrozch l on l.poztransakcid = t.id ");
    // The corrected line and the group are left joined: a line that corrects nothing stays, and a
    // good without a group appears with a null number and name. The good itself is an inner join,
    // as its type decides whether the line belongs here.
    return Q1("select g.nr, l.ean, w.indtow as idzrt, l.poztownazwa, ") + cena + Q1(" / 100.0 as cenabrutto, g.nazwa, ")
         + Q1("l.vatwartproc / 100.0 as vat, ")
         + term(ilosc.arg(Q1("l")), Q1("coalesce(") + ilosc.arg(Q1("c")) + Q1(", 0)")) + Q1(" as ilosc, ")
         + term(bezRab("l"), bezRab("c")) + Q1(" as bruttobezrab, ")
         + term(Q1("l.kwota / 100.0"), Q1("coalesce(c.kwota / 100.0, 0)")) + Q1(" as bruttoporab, ")
         + term(netto.arg(Q1("l"), vat("l")), netto.arg(Q1("c"), vat("c"))) + Q1(" as nettoporab ")
         + Q1("from ") + zrodlo
         + Q1("left join pozdokrozch c on c.id = l.dodid join poztow w on w.id = l.poztowid "
             "left join grupypoztow g on g.id = w.grupaid where ")
         + c.warunek + (k.paliwo ? Q1(" and w.typpoztow = 1") : Q1(" and w.typpoztow <> 1"));
}

// Stacks the parts and sums them again, so a correction and a return with the same keys end up in
// one row. At least one part is needed, since an empty list would leave nothing inside the
// sub-select.
QString SqlSekcji(const TKsztalt &k, const QList<TCzesc> &czesci)
{
    QString wiersze;
    // "union all" is essential: a plain union would merge two identical lines and lose the amount
    // of one.
    for (const TCzesc &c : czesci)
        wiersze += (wiersze.isEmpty() ? QString() : Q1(" union all ")) + SqlCzesci(k, c);
    // Whatever 'kolumny' selects must also be in 'grupy', or the database rejects the grouping.
    // The VAT rate is selected separately below, so it appears in both variants of 'grupy'.
    QString kolumny, grupy;
    if (k.paliwo) {
        kolumny = Q1("x.nr, x.ean, x.idzrt, x.poztownazwa, x.cenabrutto, ");
        grupy = k.nrPierwszy ? Q1("x.nr, x.ean, x.idzrt, x.poztownazwa, x.cenabrutto, x.vat")
                             : Q1("x.ean, x.idzrt, x.poztownazwa, x.cenabrutto, x.vat, x.nr");
    } else {
        // Goods rows carry neither ean, idzrt, poztownazwa nor price, so a reader of these
        // sections cannot ask for them.
        kolumny = Q1("x.nr, x.nazwa, ");
        grupy = Q1("x.nazwa, x.nr, x.vat");
    }
    return Q1("select ") + kolumny + Q1("x.vat, sum(x.ilosc) as ilosc, sum(x.bruttobezrab) as bruttobezrab, "
                                      "sum(x.bruttoporab) as bruttoporab, sum(x.nettoporab) as nettoporab from (")
         + wiersze + Q1(") x group by ") + grupy + Q1(" order by ") + grupy;
}

// Issue documents of the period by kind and transaction type, net.
TCzesc wydania(const char *typy, const char *transakcje)
{
    // Both arguments are spliced in as SQL lists, so the transaction types must come already
    // quoted. The sign keeps its default, which adds the amounts.
    return {true, Q1("h.typdok in (") + QLatin1String(typy) + Q1(") and h.typtransakcji in (") + QLatin1String(transakcje)
                      + Q1(") and ") + okresNa("h.data"),
            true};
}

// The period's payment rows; the sub-select of the documents they pay.
QString platne(const QString &warunek, const char *kolumna = "f.id")
{
    // Used behind "in", so a document with several payment rows is still taken once; a join would
    // repeat its lines for each payment. The default column matches a document's id, and
    // squSprzFiskPal asks for f.nagltrid to match a line's transaction instead.
    return Q1("(select ") + QLatin1String(kolumna) + Q1(" from fpl f where ") + warunek + Q1(")");
}

// Corrections paid at once and receipt returns by their sale date: the
// corrections count against the sale, the returns as they stand.
QList<TCzesc> korekty(const QString &platnosciKorekt)
{
    // Both parts come out positive when the sale shrinks: a line corrected from 80 to 50 gives 30,
    // and a returned line of 30 gives 30. 'platnosciKorekt' narrows the payments of corrections
    // alone, follows the period condition and must start with " and ".
    return {
        {true, Q1("h.typdok in (10, 65, 29) and coalesce(h.dotyczytypdok, 0) = 0 and ") + okresNa("h.data")
                   + Q1(" and h.id in ") + platne(okresNa("f.data") + platnosciKorekt), true, -1},
        {true, Q1("h.typdok = 17 and ") + okresNa("h.datasprzedazy") + Q1(" and h.id in ")
                   + platne(Q1("f.typdok = 17 and ") + okresNa("f.data")), false},
    };
}

// Accepts payment type 8 besides the 1, 4 and 64 that the till sections take, and requires
// terminpl 0.
const QString kTerminZaplacone = QStringLiteral(" and f.typ in (1, 4, 8, 64) and f.terminpl = 0 and coalesce(f.dotyczytypdok, 0) = 0");

// Delivery notes not paid in cash and invoices paid by transfer.
QString nieFiskalne(const QString &przelewy)
{
    // The brackets around the "or" keep the period condition in force for both branches.
    // 'przelewy' lands inside the payment sub-select, so it has to start with " and " and can
    // filter on f. A null standokumentu counts as having no bits set, so such a note is included.
    return okresNa("h.data")
         + Q1(" and ((h.typdok in (3, 29) and (coalesce(h.standokumentu, 0) & :sdWZGotowka) = 0) or "
             "(h.typdok in (1, 10, 65) and coalesce(h.dotyczytypdok, 0) = 0 and h.id in ")
         + platne(Q1("f.typdok in (1, 10, 65) and f.typ = 2") + przelewy) + Q1("))");
}

// Receipts paid in cash, by card or with vouchers, through their payment rows.
QString fiskalneTransakcje()
{
    // One join for both halves, limiting the payment form. Payments of till receipts are found by
    // transaction under table 104, those of documents by document id under table 18, and both
    // halves return transaction ids.
    const QString formy = Q1(" join formplat fp on fp.id = fd.formaplid and fp.typ in (1, 4, 64) ");
    return Q1("(select l2.nagltrid from poztrsprz t2 join pozdokrozch l2 on l2.poztransakcid = t2.id "
             "join fpldok fd on fd.tabledok = 104 and fd.dokid = l2.nagltrid")
         + formy + Q1("where t2.typdok in (12, 31) and ") + okresNa("t2.data")
         + Q1(" union select l2.nagltrid from nagldokrozch h2 join pozdokrozch l2 on l2.nagldokrozchid = h2.id "
             "join fpldok fd on fd.tabledok = 18 and fd.dokid = h2.id")
         + formy + Q1("where h2.typdok in (1, 3) and ") + okresNa("h2.data") + Q1(")");
}

// Each entry pairs a shape with its parts. Fuel and goods statements of one subject do not always
// share flags or conditions, so a change to one should be checked against its partner.
void Sekcje(QHash<QString, QString> &k)
{
    const QString tillFisk = Q1("t.typdok in (12, 31, 1, 3) and ") + okresNa("t.data");
    // Till lines count only when their transaction also has an accepted payment row dated within
    // the period.
    k[Q1("squSprzFiskPal")] = SqlSekcji({true, true, false, false},
        {{false, tillFisk + Q1(" and l.nagltrid in ")
                     + platne(okresNa("f.data") + Q1(" and f.typdok in (12, 31, 1, 3) and f.typ in (1, 4, 64)"), "f.nagltrid"),
          false}});
    k[Q1("squSprzFiskPalKor")] = SqlSekcji({true, true, false, true},
                                          korekty(Q1(" and f.typdok in (10, 65, 29)") + kTerminZaplacone));
    k[Q1("squSprzFiskGr")] = SqlSekcji({false, true, false, false},
                                      {{false, tillFisk + Q1(" and l.nagltrid in ") + fiskalneTransakcje(), false}});
    // Payment rows of receipts are keyed by their transaction, not by a
    // document: they are no corrections' payments.
    k[Q1("squSprzFiskGrKor")] = SqlSekcji({false, false, false, false},
                                         korekty(Q1(" and f.typdok not in (12, 31)") + kTerminZaplacone));
    // Here transfers must not refer to another document kind, while the goods statement below
    // requires the payment row's date to lie in the period.
    k[Q1("squSprzNFiskPalAll")] = SqlSekcji({true, true, false, false},
        {{true, nieFiskalne(Q1(" and coalesce(f.dotyczytypdok, 0) = 0")), true}});
    k[Q1("squSprzNFiskGrAll")] = SqlSekcji({false, true, false, false},
        {{true, nieFiskalne(Q1(" and ") + okresNa("f.data")), true}});

    k[Q1("squRWPal")] = SqlSekcji({true, true, false, true}, {wydania("4, 30", "'Z', 'ZK'")});
    k[Q1("squRWGr")] = SqlSekcji({false, true, false, false}, {wydania("4, 30", "'Z', 'ZK'")});
    k[Q1("squFlotaPal")] = SqlSekcji({true, false, true, true}, {wydania("3, 29", "'F', 'FK'")});
    k[Q1("squFlotaGr")] = SqlSekcji({false, false, false, false}, {wydania("3, 29", "'F', 'FK'")});
    k[Q1("squKKIPal")] = SqlSekcji({true, false, false, false}, {wydania("4, 30", "'KI'")});
    // Goods also take 'U' and 'UK'; the fuel statement of this pair takes 'KI' alone.
    k[Q1("squKKIGr")] = SqlSekcji({false, false, false, false}, {wydania("4, 30", "'KI', 'U', 'UK'")});
    k[Q1("squReklamaPal")] = SqlSekcji({true, false, true, false}, {wydania("4, 30", "'A', 'AK', 'R', 'RK'")});
    k[Q1("squReklamaGr")] = SqlSekcji({false, false, false, false}, {wydania("4, 30", "'A', 'AK', 'R', 'RK'")});
    k[Q1("squRybacyPal")] = SqlSekcji({true, false, false, true}, {wydania("3, 29", "'Y', 'YK'")});
    k[Q1("squRybacyGr")] = SqlSekcji({false, false, false, false}, {wydania("3, 29", "'Y', 'YK'")});
}

// Quantities per fuel for the tank figures. Deliveries and sales come out positive, while
// corrections and other issues carry a minus, so the reader can add the results as they are.
void Zbiorniki(QHash<QString, QString> &k)
{
    k[Q1("squDostPal")] = naPaliwa(SqlPrzychody(true));
    // The good is taken from the receipt line being corrected (pp), the quantity from the issue
    // line (l) that the correction points to, negated.
    k[Q1("squDostPalKor")] = naPaliwa(
        Q1("select pp.poztowid, -l.ilosc / 100 as ilosc from naglkorprzych k "
          "join pozkorprzych pk on pk.naglkorprzychid = k.naglkorprzychid join pozdokrozch l on l.id = pk.pozdokrozchid "
          "join pozdokprzych pp on pp.id = pk.pozdokprzychid where ") + okresNa("k.data"));
    // The corrected line c is joined even where the quantity put in for %1 ignores it; as a left
    // join on its id it changes no row.
    const QString linie = Q1("select l.poztowid, %1 as ilosc from nagldokrozch h join pozdokrozch l on l.nagldokrozchid = h.id "
                            "left join pozdokrozch c on c.id = l.dodid where ");
    // Adds three sources: document lines net of what they correct, returns with a minus by their
    // sale date, and till lines. Documents that refer to another kind are left out by the
    // dotyczytypdok test.
    k[Q1("squSprzDokZb")] = naPaliwa(
        linie.arg(Q1("(l.ilosc - coalesce(c.ilosc, 0)) / 100"))
        + Q1("h.typdok in (1, 10, 65, 3, 29, 4, 30) and coalesce(h.dotyczytypdok, 0) = 0 and ") + okresNa("h.data")
        + Q1(" union all ") + linie.arg(Q1("-l.ilosc / 100")) + Q1("h.typdok = 17 and ") + okresNa("h.datasprzedazy")
        + Q1(" union all select t.poztowid, t.ilosc / 100 from poztrsprz t where t.typdok in (12, 31) and ")
        + okresNa("t.data"));
    // Till lines of kind 18 go out and the receipts of SqlPrzychody(false) come in: 500 out and
    // 200 in give -5 + 2 = -3.
    k[Q1("squPozostale")] = naPaliwa(
        Q1("select t.poztowid, -t.ilosc / 100 as ilosc from poztrsprz t where t.typdok = 18 "
          "and t.typtransakcji in ('IW', 'MN') and ") + okresNa("t.data")
        + Q1(" union all ") + SqlPrzychody(false));
    // Wraps the catalogue's statement only to fix the order, so that statement has to return
    // paliwoid, dystrnruzytk and wazid.
    k[Q1("squSprzLicznikiPal")] = Q1("select * from (") + TdmZELTOExD5::Sql(Q1("squSprzLiczniki"))
                               + Q1(") l order by paliwoid, dystrnruzytk, wazid");
}

void WinietyMyjniaKlienci(QHash<QString, QString> &k)
{
    // Values before discount are rounded line by line and the corrected line is taken off.
    // nettoporab repeats the expression of bruttoporab, so no VAT is deducted here.
    k[Q1("squWiniety")] =
        Q1("select l.poztownazwa as nazwa, sum(l.ilosc - coalesce(c.ilosc, 0)) as ilosc, "
          "sum(round(l.ilosc * l.cenajednprzedrabatem / 100.0, 2) - coalesce(round(c.ilosc * c.cenajednprzedrabatem / 100.0, 2), 0)) "
          "as bruttobezrab, sum(l.kwota - coalesce(c.kwota, 0)) / 100.0 as bruttoporab, "
          "sum(l.kwota - coalesce(c.kwota, 0)) / 100.0 as nettoporab "
          "from nagldokrozch h join pozdokrozch l on l.nagldokrozchid = h.id left join pozdokrozch c on c.id = l.dodid "
          "where h.typdok in (38, 39) and ") + okresNa("h.data") + Q1(" group by l.poztownazwa order by l.poztownazwa");
    // Readings of one moment are averaged; the growth runs from the earliest
    // moment of the period to the latest.
    k[Q1("squMyjnia")] =
        Q1("with r as (select programid, dataodczytu, avg(licznik) as licznik from myjniacount where ") + okresNa("dataodczytu")
        + Q1(" group by programid, dataodczytu), "
            "g as (select programid, min(dataodczytu) as od, max(dataodczytu) as do_ from r group by programid) "
            "select g.programid, round(k.licznik - p.licznik) as dlicznik from g "
            "join r p on p.programid = g.programid and p.dataodczytu = g.od "
            "join r k on k.programid = g.programid and k.dataodczytu = g.do_ order by g.programid");
    // Unlike its neighbours it does not use the period: it reads the balances stored under one
    // report header, bound as :ID.
    k[Q1("squStanPalKontrah")] =
        Q1("select k.nazwa as kontrahentnazwa, w.nazwa as poztownazwa, s.stan from stanpalkontrahd5 s "
          "join kontrahent k on k.id = s.kontrahentid join poztow w on w.id = s.poztowid where s.naglid = :ID "
          "order by k.nazwa, w.nazwa");
}

// A count and a sum of the period's payment rows.
QString sumaPlatnosci(const QString &warunek, const char *licznik)
{
    // With no grouping it returns one row even for an empty period, with 0 and 0. count(column)
    // skips nulls, so counting f.nrtransakcji leaves out payments without a transaction number,
    // while f.id counts by the document. f.kwota is summed as it is, without the division by 100
    // that line amounts need. An "or" in 'warunek' must bring its own brackets.
    return Q1("select count(") + QLatin1String(licznik) + Q1(") as ilosctr, coalesce(sum(f.kwota), 0) as wartoscbrutto "
                                                          "from fpl f where ")
         + okresNa("f.data") + Q1(" and ") + warunek;
}

// Shared by the full card list and the total for one name, so both draw on the same rows. The
// coalesce matters: for an invoice with null dotyczytypdok the negated test would be null and the
// payment would vanish; as 0 it stays.
const QString kKartyBezFakturDoParagonow = QStringLiteral(
    "f.typ = 4 and length(coalesce(f.nrdok, '')) > 0 and f.typdok not in (38, 39) "
    "and not (f.typdok in (1, 10, 65) and coalesce(f.dotyczytypdok, 0) in (12, 3))");

// A cash document's lines with their foreign cash: the amount in the
// currency, its code ("PLN" without one) and id (0).
QString kasa(const char *waluty, const char *warunek)
{
    // The lateral sub-select with "limit 1" yields at most one currency per cash line, the one
    // with the lowest id, so wartoscbrutto is not repeated. "on true" with the left join keeps
    // lines without foreign cash.
    return Q1("select n.id, n.nrdok, n.data, p.nazwa, p.kwota / 100.0 as wartoscbrutto, coalesce(w.ilosc, 0) as wart, "
             "coalesce(w.skrot, 'PLN') as skrot, coalesce(w.walutaid, 0) as walutaid "
             "from nagldokkasa n join pozdokkasa p on p.nagldokid = n.id "
             "left join lateral (select x.walutaid, wl.skrot, sum(x.ilosc) as ilosc from ")
         + QLatin1String(waluty)
         + Q1(" x join waluta wl on wl.walutaid = x.walutaid where x.typdokid = 59 and x.pozdokid = p.id "
             "group by x.walutaid, wl.skrot order by x.walutaid limit 1) w on true where ")
         + okresNa("n.data") + Q1(" and ") + QLatin1String(warunek) + Q1(" order by walutaid, n.data, n.id");
}

// These three conditions split the documents of kind 8 without overlap: bit 8 set, bit 8 clear
// with type 'C', and bit 8 clear with another or null type. Changing one means changing its
// counterpart, or a document is counted twice or not at all.
const char *const kKW = "n.typdok = 8 and (coalesce(n.standok, 0) & 8) = 0 and coalesce(n.rodzajtransakcji, '1') <> 'C'";
const char *const kInkaso = "n.typdok = 8 and (coalesce(n.standok, 0) & 8) = 8";
const char *const kCashBack = "n.typdok = 8 and (coalesce(n.standok, 0) & 8) = 0 and n.rodzajtransakcji = 'C'";

// Cash receipts less cash payments of the period, in zloty.
QString kpMinusKw(const char *warunek, const char *kolumny = "")
{
    // Kind 9 adds and kind 8 subtracts: 5000 and 2000 give 50.00 and -20.00. 'kolumny' must end
    // with a comma and 'warunek' start with " and ". Kind 8 is taken whole, without the split made
    // by the three conditions above.
    return Q1("select ") + QLatin1String(kolumny)
         + Q1("case when n.typdok = 9 then p.kwota else -p.kwota end / 100.0 as kwota "
             "from nagldokkasa n join pozdokkasa p on p.nagldokid = n.id where n.typdok in (8, 9) and ")
         + okresNa("n.data") + QLatin1String(warunek);
}

// An 'LK' document counts only its change against the document it refers to: 15000 replacing 20000
// adds -50.00. An 'L' document counts in full. 'typ' is the payment type the invoice must have
// been settled with.
QString fakturyDoWz(int typ)
{
    return Q1("select coalesce(sum(case when h.typtransakcji = 'LK' then coalesce(h.razemwartosc, 0) - coalesce(o.razemwartosc, 0) "
             "else coalesce(h.razemwartosc, 0) end), 0) / 100.0 as brutto from nagldokrozch h "
             "left join nagldokrozch o on o.id = h.dotyczydokid where ")
         + okresNa("h.data")
         + Q1(" and length(coalesce(h.nrdok, '')) > 0 and h.typtransakcji in ('L', 'LK') "
             "and (coalesce(h.standokumentu, 0) & 1) = 0 and (coalesce(h.standokumentu, 0) & :sdWZGotowka) = 0 and h.id in ")
         + platne(okresNa("f.data") + Q1(" and f.typdok in (1, 10, 65) and f.dotyczytypdok = 3 and f.terminpl = 0 and f.typ = ")
                  + QString::number(typ));
}

void Platnosci(QHash<QString, QString> &k)
{
    // Carries both markers with nothing between them. ZMakrami has to resolve them even when no
    // filter is wanted, or the braces reach the database.
    k[Q1("squKP")] = kasa("walutaprzych", "n.typdok = 9{KPCREDITCARD}{NOKPCREDITCARD}");
    k[Q1("squKW")] = kasa("walutarozch", kKW);
    k[Q1("squInkaso")] = kasa("walutarozch", kInkaso);
    k[Q1("oqCashBack")] = kasa("walutarozch", kCashBack);
    const QString linie = Q1("from nagldokrozch h join pozdokrozch l on l.nagldokrozchid = h.id ");
    // ilosctr counts lines, not documents, and returned lines add to it while their value is
    // subtracted: three till lines and one returned line of 10.00 each give 4 and 20.00.
    k[Q1("squSprzRazem")] =
        Q1("select coalesce(sum(x.ilosctr), 0) as ilosctr, coalesce(sum(x.wartoscbrutto), 0) as wartoscbrutto from ("
          "select count(*) as ilosctr, sum(l.kwota / 100.0) as wartoscbrutto from poztrsprz t "
          "join pozdokrozch l on l.poztransakcid = t.id where t.typdok in (12, 31) and ") + okresNa("t.data")
        + Q1(" union all select count(*), -sum(l.kwota / 100.0) ") + linie + Q1("where h.typdok = 17 and ")
        + okresNa("h.datasprzedazy")
        + Q1(" union all select count(*), sum(l.kwota / 100.0 - coalesce(c.kwota / 100.0, 0)) ") + linie
        + Q1("left join pozdokrozch c on c.id = l.dodid where h.typdok in (1, 10, 65, 3, 29) "
            "and coalesce(h.dotyczytypdok, 0) = 0 and ") + okresNa("h.data") + Q1(") x");
    k[Q1("squWinietyAll")] = sumaPlatnosci(Q1("f.typdok in (38, 39)"), "f.nrtransakcji");
    k[Q1("squWinietyCzeki")] = sumaPlatnosci(Q1("f.typdok in (38, 39) and f.typ = 8"), "f.nrtransakcji");
    k[Q1("squWinietyBony")] = sumaPlatnosci(Q1("f.typdok in (38, 39) and f.typ = 64"), "f.id");
    k[Q1("squWinietyPrzelewy")] =
        Q1("select coalesce(h.kontrahnazwa, '') as nazwa, coalesce(h.nip, '') as nip, sum(f.kwota) as wartoscbrutto, "
          "count(f.id) as ilosctr from fpl f join nagldokrozch h on h.id = f.id where f.typdok in (38, 39) and f.typ = 2 and ")
        + okresNa("f.data") + Q1(" group by 1, 2 order by 1, 2");
    k[Q1("squWinietyKarty")] =
        Q1("select coalesce(c.operator, '') as nazwa, sum(f.kwota) as wartoscbrutto, count(1) as ilosctr from fpl f "
          "left join cardtrans c on c.nrtransakcji = f.nrtransakcji where f.typdok in (38, 39) and f.typ = 4 "
          "and length(coalesce(f.nrdok, '')) > 0 and ") + okresNa("f.data") + Q1(" group by 1 order by 1");
    k[Q1("squCzeki")] = sumaPlatnosci(Q1("f.typ = 8 and f.typdok in (12, 31, 1, 10, 17, 65) and coalesce(f.dotyczytypdok, 0) = 0"),
                                     "f.nrtransakcji");
    k[Q1("squBonyRolnicze")] =
        sumaPlatnosci(Q1("f.typ = 64 and f.typdok in (1, 10, 65, 17, 12, 31) and coalesce(f.dotyczytypdok, 0) = 0"), "f.id");
    k[Q1("squParPrzel")] = sumaPlatnosci(Q1("f.typ = 2 and f.typdok in (17, 12, 31)"), "f.id");
    // An invoice and its corrections are the customer's of the newest correction.
    k[Q1("squFVTerm")] =
        Q1("select coalesce(k.nazwa, '') as nazwa, coalesce(k.nip, '') as nip, sum(x.kwota) as wartoscbrutto, "
          "count(x.id) as ilosctr from (select f.id, f.kwota, coalesce((select n.kontrahid from nagldokrozch n "
          "where n.typdok in (10, 65) and n.dotyczydokid = r.root order by n.data desc, n.id desc limit 1), "
          "(select d.kontrahid from nagldokrozch d where d.id = r.root)) as kontrahid from fpl f "
          "cross join lateral (select case when f.typdok in (10, 65) then coalesce((select d.dotyczydokid "
          "from nagldokrozch d where d.id = f.id), f.id) else f.id end as root) r "
          "where f.typ = 2 and f.typdok in (1, 10, 65) and coalesce(f.dotyczytypdok, 0) = 0 and ")
        + okresNa("f.data") + Q1(") x left join kontrahent k on k.id = x.kontrahid group by k.nazwa, k.nip order by k.nazwa, k.nip");
    k[Q1("squWZ")] =
        Q1("select coalesce(h.kontrahnazwa, '') as nazwa, coalesce(h.nip, '') as nip, count(*) as ilosctr, "
          "sum(l.kwota / 100.0 - coalesce(c.kwota / 100.0, 0)) as wartoscbrutto ") + linie
        + Q1("left join pozdokrozch c on c.id = l.dodid where h.typdok in (3, 29) and ") + okresNa("h.data")
        + Q1(" and (coalesce(h.standokumentu, 0) & :sdWZGotowka) = 0 group by 1, 2 order by 1, 2");
    // Grouping and ordering by position 1 follow whatever expression replaces the PARAM1 marker,
    // so it needs to stand only once.
    k[Q1("squKartyPlatAll")] =
        Q1("select ") + kParam1 + Q1(" as nazwa, sum(f.kwota) as wartoscbrutto, count(1) as ilosctr from fpl f "
                                   "left join cardtrans c on c.nrtransakcji = f.nrtransakcji where ")
        + kKartyBezFakturDoParagonow + Q1(" and ") + okresNa("f.data") + Q1(" group by 1 order by 1");
    k[Q1("squKartyPlatAllRecznie")] =
        Q1("select coalesce(sum(f.kwota), 0) as wartoscbrutto from fpl f where ") + kKartyBezFakturDoParagonow
        + Q1(" and upper(f.nazwa) = upper(:pNazwa) and ") + okresNa("f.data");
    // Each half has its own coalesce because a sum over no rows is null, and null plus an amount
    // would lose the other half too.
    k[Q1("squGotowka")] =
        Q1("select coalesce((select sum(f.kwota) from fpl f where f.typ = 1 and f.terminpl = 0 and ") + okresNa("f.data")
        + Q1(" and not (f.typdok in (1, 10, 65) and coalesce(f.dotyczytypdok, 0) in (3, 12))), 0) "
            "+ coalesce((select sum(x.kwota) from (")
        + kpMinusKw(" and coalesce(n.rodzajtransakcji, '1') <> 'Z'") + Q1(") x), 0) as wartoscbrutto");
    k[Q1("squGotFVWZ")] = fakturyDoWz(1);
    k[Q1("squKartaFVWZ")] = fakturyDoWz(4);
}

// Per currency: the amount and its value in zloty; 'zostaw' keeps a currency.
QString naWalute(const QString &zrodlo, const char *zostaw)
{
    // 'zostaw' is a whole "having" clause or empty, as it goes between the grouping and the order.
    // 'zrodlo' must name walutaid, ilosc and wart in its first select.
    return Q1("select x.walutaid, wl.skrot, sum(x.ilosc) as ilosc, sum(x.wart) as wart from (") + zrodlo
         + Q1(") x join waluta wl on wl.walutaid = x.walutaid group by x.walutaid, wl.skrot ")
         + QLatin1String(zostaw) + Q1(" order by x.walutaid");
}

const char *const kNiezerowe = "having sum(x.ilosc) <> 0 or sum(x.wart) <> 0";

// The caller chooses whether the period applies to the cash document's date (n) or the currency
// row's own date (w).
QString walutaDokumentow(const char *tabela, const char *kolumnaDaty, const char *warunek)
{
    return Q1("select w.walutaid, w.ilosc, round(w.ilosc * w.kurs, 2) as wart from ") + QLatin1String(tabela)
         + Q1(" w join nagldokkasa n on n.id = w.dokid where w.typdokid = 59 and ") + okresNa(kolumnaDaty) + Q1(" and ")
         + QLatin1String(warunek);
}

// Foreign cash in and out on sales documents (table 18, of the kinds
// 'naglowki' picks) and on receipts (table 104).
QString walutaSprzedazy(const char *naglowki, bool paragony)
{
    QString s;
    // One pass adds the incoming rows, the next subtracts the outgoing ones, so the stacked result
    // is a net flow per currency.
    for (const char *t : {"walutaprzych", "walutarozch"}) {
        const QString znak = QLatin1String(t) == Q1("walutaprzych") ? QString() : Q1("-");
        s += (s.isEmpty() ? QString() : Q1(" union all ")) + Q1("select w.walutaid, ") + znak + Q1("w.ilosc as ilosc, ") + znak
           + Q1("round(w.ilosc * w.kurs, 2) as wart from ") + QLatin1String(t)
           + Q1(" w join nagldokrozch h on h.id = w.dokid where w.typdokid = 18 and h.typdok ") + QLatin1String(naglowki)
           + Q1(" and ") + okresNa("w.data");
        if (paragony)
            s += Q1(" union all select w.walutaid, ") + znak + Q1("w.ilosc, ") + znak + Q1("round(w.ilosc * w.kurs, 2) from ")
               + QLatin1String(t) + Q1(" w where w.typdokid = 104 and ") + okresNa("w.data");
    }
    return s;
}

void Waluty(QHash<QString, QString> &k)
{
    k[Q1("squWalKP")] = naWalute(walutaDokumentow("walutaprzych", "n.data", "n.typdok = 9"), "");
    k[Q1("squWalKW")] = naWalute(walutaDokumentow("walutarozch", "w.data", kKW), "");
    k[Q1("squWalInkaso")] = naWalute(walutaDokumentow("walutarozch", "w.data", kInkaso), "");
    // This statement excludes kinds 38 and 39 and the next takes only those, so no document is in
    // both. Receipts are joined to this one alone.
    k[Q1("squWalSprz")] = naWalute(walutaSprzedazy("not in (38, 39)", true), kNiezerowe);
    k[Q1("squWalWiniety")] = naWalute(walutaSprzedazy("in (38, 39)", false), kNiezerowe);
    // The three till figures, for every till or for :KasaID alone.
    for (const bool naKase : {false, true}) {
        // Returns an empty text for the all-tills variant, so :KasaID exists only in the three
        // oqWal statements and need not be bound for the others.
        const auto kasy = [&](const char *kolumna) {
            return naKase ? Q1(" and ") + QLatin1String(kolumna) + Q1(" = :KasaID") : QString();
        };
        // The closing amounts stored with the report, valued at the closing rate; also a term of
        // the opening figure below.
        const QString kon = Q1("select walutaid, konilosc as ilosc, round(konilosc * konkurs, 2) as wart from pozd5wal "
                              "where nagld5id = :ND5ID") + kasy("kasaid");
        k[naKase ? Q1("oqWalKonKasa") : Q1("squWalKon")] = naWalute(kon, "");
        // Works backwards: closing plus what went out less what came in. Closing 100, in 60 and
        // out 30 give an opening 70. Outgoing cash is traced to the incoming rows it was drawn
        // from and valued at their rate. Currencies with neither sum above zero are dropped.
        k[naKase ? Q1("oqWalPoczKasa") : Q1("squWalPocz")] = naWalute(
            Q1("select p.walutaid, pr.ilosc, round(pr.ilosc * p.kurs, 2) as wart from walutaprzychrozch pr "
              "join walutarozch r on r.walutarozchid = pr.walutarozchid join walutaprzych p on p.walutaprzychid = pr.walutaprzychid "
              "where ") + okresNa("r.data") + kasy("r.kasaid")
            + Q1(" union all select walutaid, -ilosc, -round(ilosc * kurs, 2) from walutaprzych where ") + okresNa("data")
            + kasy("kasaid") + Q1(" union all ") + kon,
            "having sum(x.ilosc) > 0 or sum(x.wart) > 0");
        // Incoming less outgoing, each at its own row's rate and left unrounded, unlike the two
        // figures above.
        k[naKase ? Q1("oqWalObrotKasa") : Q1("squWalObrot")] = naWalute(
            Q1("select walutaid, ilosc, ilosc * kurs as wart from walutaprzych where ") + okresNa("data") + kasy("kasaid")
            + Q1(" union all select walutaid, -ilosc, -ilosc * kurs from walutarozch where ") + okresNa("data")
            + kasy("kasaid"),
            kNiezerowe);
    }
    k[Q1("oqWaluta")] = Q1("select walutaid, skrot from waluta where aktywny = 1 order by walutaid");
}

void Kasy(QHash<QString, QString> &k)
{
    k[Q1("oqKasa")] = Q1("select k.id, k.nazwa from kasa k where exists (select 1 from kasad5 d where d.naglid = :NaglRapD5ID "
                       "and d.kasaid = k.id) order by k.nazwa, k.id");
    // The left join keeps a stored amount even when its till is no longer found; the name is then
    // null. The header id is bound as :NaglID here but as :NaglRapD5ID in the statement above.
    k[Q1("oqKonKasa")] = Q1("select d.kasaid, d.kwota, k.nazwa from kasad5 d left join kasa k on k.id = d.kasaid "
                          "where d.naglid = :NaglID order by d.kasaid");
    // Turnover per till: cash payments, cash documents, and transfers between tills. A transfer of
    // 200 adds 200 to the receiving till and takes 200 from the giving one, so it cancels out over
    // all tills.
    k[Q1("oqObrotKasa")] =
        Q1("select x.kasaid, sum(x.kwota) as kwota from (select f.kasaid, f.kwota from fpl f where f.typ = 1 and f.terminpl = 0 and ")
        + okresNa("f.data")
        + Q1(" and ((f.typdok in (3, 29, 12, 31, 17) and (coalesce(f.standokumentu, 0) & :sdWZGotowka) = 0) "
            "or (f.typdok in (1, 10, 65) and coalesce(f.dotyczytypdok, 0) = 0)) union all ")
        + kpMinusKw("", "n.kasaid, ")
        + Q1(" union all select kasaiddo, kwota from przesmk where ") + okresNa("data")
        + Q1(" union all select kasaidod, -kwota from przesmk where ") + okresNa("data")
        + Q1(") x group by x.kasaid order by x.kasaid");
}

QString numery(const char *tabela, const QString &warunek)
{
    // Padding to 20 characters makes text order follow the numbers: plain "10" sorts before "9",
    // but padded "9" comes first. Collation "C" compares the padding spaces as well. The results
    // keep those spaces, and lpad cuts a number longer than 20.
    return Q1("select min(lpad(d.nrdok, 20) collate \"C\") as nrod, max(lpad(d.nrdok, 20) collate \"C\") as nrdo from ")
         + QLatin1String(tabela) + Q1(" d where ") + okresNa("d.data") + Q1(" and coalesce(d.nrdok, '') <> '' and ") + warunek;
}

void Numery(QHash<QString, QString> &k)
{
    // The catalogue's ranges with the delivery-note macros behind them.
    k[Q1("squNrTypDokWZ")] = TdmZELTOExD5::Sql(Q1("squNrTypDok")) + Q1("{WZGotowka}{NieWZGotowka}");
    // The marker is appended at the very end, so the catalogue's statement must finish inside its
    // "where" clause and use the alias d.
    k[Q1("squNrTypTransWZ")] = TdmZELTOExD5::Sql(Q1("squNrTypTrans")) + Q1("{NieWZGotowka}");
    k[Q1("squNrTypDokDod1")] = numery("nagldokkasa", Q1("d.typdok = :pTypDok"));
    k[Q1("squNrAR")] = numery("nagldokrozch", Q1("d.typtransakcji in ('R', 'A')"));
    const QString paragon = Q1("select t.nrparagonu from pozdokrozch l join nagltr t on t.nagltrid = l.nagltrid ");
    const QString jest = Q1(" and coalesce(t.nrparagonu, '') <> ''");
    // The plain union removes repeats, so a receipt number found on several lines, or both at the
    // till and on a document, counts once.
    k[Q1("squIloscPar")] =
        Q1("select count(*) as liczba from (") + paragon
        + Q1("join poztrsprz s on s.id = l.poztransakcid where s.typdok in (:tdParagon, :tdParagonAnul) and ")
        + okresNa("s.data") + jest + Q1(" union ") + paragon
        + Q1("join nagldokrozch h on h.id = l.nagldokrozchid where ") + okresNa("h.data") + jest + Q1(") x");
    // Each half is distinct in itself, but "union all" joins them: a number that was both returned
    // and corrected counts as 2.
    k[Q1("squIloscParAnul")] =
        Q1("select count(*) as liczba from ((select distinct t.nrparagonu from nagldokrozch h "
          "join poztrsprz s on s.numer = h.nrtransakcji join pozdokrozch l on l.poztransakcid = s.id "
          "join nagltr t on t.nagltrid = l.nagltrid where h.typdok = :tdZwrotPar and ")
        + okresNa("h.datasprzedazy") + jest
        + Q1(") union all (select distinct t.nrparagonu from nagldokrozch kr join pozdokrozch l on l.nagldokrozchid = kr.dotyczydokid "
            "join nagltr t on t.nagltrid = l.nagltrid where kr.typdok = :tdFVKor and coalesce(kr.dotyczytypdok, 0) <> :tdParagon and ")
        + okresNa("kr.data") + jest + Q1(")) x");
}

// The names must match the keys filled in by Sekcje. The flag is true for the statements built
// with the fuel shape, and so tells which columns they return. Numbers 8 and 10 have no entry.
const TSekcjaD5 kSekcje[] = {
    {3, "squSprzFiskPal", true},    {4, "squSprzFiskPalKor", true}, {5, "squSprzFiskGr", false},
    {6, "squSprzFiskGrKor", false}, {7, "squSprzNFiskPalAll", true}, {9, "squSprzNFiskGrAll", false},
    {11, "squRWPal", true},         {12, "squRWGr", false},         {13, "squFlotaPal", true},
    {14, "squFlotaGr", false},      {15, "squKKIPal", true},        {16, "squKKIGr", false},
    {17, "squReklamaPal", true},    {18, "squReklamaGr", false},    {19, "squRybacyPal", true},
    {20, "squRybacyGr", false},
};

} // namespace

// The pointer leads into the static table, so it stays valid and must not be deleted. An unknown
// number gives null, which callers have to check.
const TSekcjaD5 *SekcjaD5(int s)
{
    for (const TSekcjaD5 &k : kSekcje)
        if (k.numer == s)
            return &k;
    return nullptr;
}

// Works on a copy. Markers named in 'makra' become their fragment and the rest are removed, so an
// empty list still turns a marked text into runnable SQL, and a text without markers comes back
// unchanged.
QString ZMakrami(const QString &sql, const QStringList &makra)
{
    QString s = sql;
    // Searching with the braces included keeps names apart that contain one another: "{WZGotowka}"
    // does not match inside "{NieWZGotowka}".
    for (const auto &[nazwa, fragment] : Makra())
        s.replace(QLatin1Char('{') + nazwa + QLatin1Char('}'), makra.contains(nazwa) ? fragment : QString());
    // "OPERATOR" is no marker of its own but picks the expression for PARAM1; the statement must
    // therefore join both f and c.
    return s.replace(kParam1, makra.contains(Q1("OPERATOR")) ? Q1("coalesce(c.operator, '')") : Q1("coalesce(f.nazwa, '')"));
}

QString OkresD5(const char *kolumna) { return okresNa(kolumna); }

QString VatLiniiD5(const char *x) { return vat(x); }

const QHash<QString, QString> &ZapytaniaWydrukuD5()
{
    // The lambda runs once, on the first call, and later calls return the same table by reference.
    // The texts are stored with their markers unresolved, so one entry can serve several variants.
    static const QHash<QString, QString> k = [] {
        QHash<QString, QString> k;
        Zbiorniki(k);
        Sekcje(k);
        WinietyMyjniaKlienci(k);
        Platnosci(k);
        Waluty(k);
        Kasy(k);
        Numery(k);
        return k;
    }();
    return k;
}

} // namespace vask::dailyreport
