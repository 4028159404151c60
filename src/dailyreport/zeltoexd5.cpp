/*
 * Assembles a map of named PostgreSQL statements for a report on fuel and shop sales, cash and
 * currency, and runs them by name. Small builders return SQL fragments, zbuduj joins them into
 * whole statements, and katalog keeps the result for the life of the program. Otworz looks a
 * statement up, finds its parameters in the text itself, binds them from the caller's map and runs
 * it. The query then stays in m_open, and a reference to it is good only until CloseAllQuery.
 * Period tests leave out the start moment and take in the end, so a row on the border of two
 * adjoining periods counts in the earlier one alone.
 */
#include "dailyreport/zeltoexd5.h"

#include "db/sql/dberror.h"

#include <QRegularExpression>

#include <map>
#include <stdexcept>

namespace vask::dailyreport {

namespace {

// The statements are put together once from fixed pieces; no value ever
// enters their text.
const QString kOkres = QStringLiteral("t.data > :pDataOd and t.data <= :pDataDo");

// Turns the codes G and GK into 'G', 'GK' for an in (...) test. The codes are quoted as they
// stand, so none may contain a quote. An empty list gives an empty string, and PostgreSQL rejects
// "in ()", so each selection needs at least one type.
QString lista(const QStringList &typy)
{
    QStringList q;
    for (const QString &t : typy)
        q << QLatin1Char('\'') + t + QLatin1Char('\'');
    return q.join(QStringLiteral(", "));
}

// +1 for the codes, -1 for their corrections.
QString znak(const QStringList &ujemne)
{
    // With no corrections the factor is a plain 1, which also avoids an empty in list. Otherwise
    // the text names t.typtransakcji, so whatever it is put into must have a source aliased t with
    // that column.
    if (ujemne.isEmpty())
        return QStringLiteral("1");
    return QStringLiteral("(case when t.typtransakcji in (%1) then -1 else 1 end)").arg(lista(ujemne));
}

// Tests for both kinds of type at once, because corrections must be read too; the sign is the
// business of znak.
QString typy(const QStringList &dodatnie, const QStringList &ujemne)
{
    return QStringLiteral("t.typtransakcji in (%1)").arg(lista(dodatnie + ujemne));
}

// Like the other conditions on transactions, this is written against the alias t of transakcje.
const QString kDokumenty329 = QStringLiteral("t.typdok in (3, 29)");

// Chooses the columns sumy groups by, and so the columns of the result: fuels with their goods
// group, fuels without it, or shop goods summed by group and VAT rate.
enum class Rodzaj { Paliwo, PaliwoBezGrupy, Sklep };

// The fuels as a list read once. A join of every transaction to the goods
// lets a planner that misjudges how few fuels there are walk the day's rows
// once per fuel; the list is one look-up a row.
const QString kTylkoPaliwa = QStringLiteral(" and t.poztowid = any(array(select p.id from poztow p where p.typpoztow = 1))");

// One selection of types, and a condition on top of them.
struct Czesc
{
    // Types in the first list add to the sums and types in the second subtract from them. Either
    // may be empty, but not both.
    QStringList dodatnie, ujemne;
    // An SQL condition over the rows of transakcje t, without a leading "and". Selections with
    // exactly the same text share one column in sumy.
    QString warunek = {};
};

// The sums per product (fuel) or per goods group (shop) of one selection,
// or of several joined by a set operation ("except", "union") of their whole
// rows. The day's rows are read once for all the selections and summed per
// goods item and type, as plain sums; the signs, the selections and the
// goods apply to those few sums, so no row of the day waits on a join or an
// expression per selection. Exact decimals make the sum of the sums the sum
// of the rows. A type counts with one sign in every selection.
QString sumy(Rodzaj r, const std::vector<Czesc> &czesci, const QString &operacja = {})
{
    // A lone selection needs no filters, no row counts and no set operation, so it takes a shorter
    // path all the way down; 'operacja' is then not used. With several selections 'operacja' must
    // be given, as it is the only thing that joins their selects.
    const bool jedna = czesci.size() == 1;
    QStringList wszystkie, ujemne, warunki;
    for (const Czesc &c : czesci) {
        wszystkie << c.dodatnie << c.ujemne;
        ujemne << c.ujemne;
        // A lone selection's condition goes straight into the where clause below. With several it
        // can't, since it would also remove rows that the other selections need.
        if (!jedna && !c.warunek.isEmpty())
            warunki << c.warunek;
    }
    wszystkie.removeDuplicates();
    ujemne.removeDuplicates();
    warunki.removeDuplicates();
    // One sign expression serves all the selections. If K added in one and subtracted in another,
    // it would be in 'ujemne' and come out as -1 in both, so such a mix is refused while the
    // statements are being built.
    for (const Czesc &c : czesci)
        for (const QString &t : c.dodatnie)
            if (ujemne.contains(t))
                throw std::logic_error("TdmZELTOExD5: type " + t.toStdString() + " counted with both signs");
    // A selection's own condition is a column of the sums: true, false or
    // null, and null selects nothing, as in a where clause.
    QStringList podzial{QStringLiteral("t.typtransakcji")};
    // Element 0 is the type, so the condition at index 0 of 'warunki' lands at index 1 here and
    // becomes column w1. The filters below count on that shift by one.
    for (const QString &w : warunki)
        podzial << QLatin1Char('(') + w + QLatin1Char(')');
    // Reads the types of all the selections together; the filters on the sums share them out again
    // afterwards.
    QString gdzie = kOkres + QStringLiteral(" and ") + typy(wszystkie, {});
    if (jedna && !czesci[0].warunek.isEmpty())
        gdzie += QStringLiteral(" and ") + czesci[0].warunek;
    // The factor is applied to sums already grouped by type, so each of them has one sign. When
    // nothing is subtracted the multiplication is left out altogether.
    const QString s = ujemne.isEmpty() ? QString() : znak(ujemne) + QStringLiteral(" * ");
    QStringList miary;
    // Each selection gets its own set of measures, numbered from 1. In squSprzNFiskPal, ilosc1
    // sums T and W, while ilosc2 sums K and K1 where w1 is true.
    for (std::size_t i = 0; i < czesci.size(); ++i) {
        const Czesc &c = czesci[i];
        QString f;
        if (!jedna) {
            f = QStringLiteral(" filter (where ") + typy(c.dodatnie, c.ujemne);
            // w%1 is the column naTyp makes from this condition. The text was put into 'warunki'
            // above, so indexOf finds it.
            if (!c.warunek.isEmpty())
                f += QStringLiteral(" and t.w%1").arg(warunki.indexOf(c.warunek) + 1);
            f += QLatin1Char(')');
        }
        // The suffix keeps the column names of several selections apart; a lone selection keeps
        // the plain names that callers read.
        const QString x = jedna ? QString() : QString::number(i + 1);
        // The value before discounts is rounded once, on the final sum.
        miary << QStringLiteral("sum(%1t.ilosc)%2 as ilosc%3, round(sum(%1t.bruttobezrab)%2, 2) as bruttobezrab%3, "
                                "sum(%1t.bruttoporab)%2 as bruttoporab%3, sum(%1t.nettoporab)%2 as nettoporab%3")
                     .arg(s, f, x);
        // Counts the rows behind a selection's sums, as a sum of 0 can't tell "no rows" from rows
        // that cancel out, such as 50 and -50.
        if (!jedna)
            miary << QStringLiteral("sum(t.n)%1 as n%2").arg(f, x);
    }
    // Builds the inner step: the day's rows summed per 'towar', type and condition columns. The
    // subquery is aliased t like the table it reads, so the pieces from znak and typy fit both
    // inside and outside it. 'towar' must list each t column that the outer select or join uses.
    const auto naTyp = [&](const QString &towar, const QString &paliwa) {
        QStringList kolumny = podzial;
        // Only the select list gets the names w1, w2 and so on. The group by further down repeats
        // the bare expressions from 'podzial', hence the copy.
        for (int i = 1; i < kolumny.size(); ++i)
            kolumny[i] += QStringLiteral(" as w%1").arg(i);
        return QStringLiteral("(select ") + towar + QStringLiteral(", ") + kolumny.join(QStringLiteral(", "))
               + QStringLiteral(", sum(t.ilosc) as ilosc, sum(t.ilosc * t.cenabrutto) as bruttobezrab, sum(t.wartoscbrutto) as bruttoporab, "
                                "sum(t.wartoscnetto) as nettoporab")
               + (jedna ? QString() : QStringLiteral(", count(*) as n")) + QStringLiteral(" from transakcje t where ") + gdzie + paliwa
               + QStringLiteral(" group by ") + towar + QStringLiteral(", ") + podzial.join(QStringLiteral(", ")) + QStringLiteral(") t");
    };
    // 'klucz' lists the output names of the key columns in 'zrodlo'. The two must stay in step,
    // since the final selects read those names from s.
    QString klucz, zrodlo;
    switch (r) {
    case Rodzaj::Paliwo:
        klucz = QStringLiteral("nrgrupy, ean, idzrt, nazwa, cenabrutto, vat");
        // The goods table is joined only to fetch the group number; kTylkoPaliwa has already
        // limited the inner rows to fuels.
        zrodlo = QStringLiteral("select p.grupaid as nrgrupy, t.ean, t.idzrt, t.poztownazwa as nazwa, t.cenabrutto, t.vat, ")
                 + miary.join(QStringLiteral(", ")) + QStringLiteral(" from ")
                 + naTyp(QStringLiteral("t.poztowid, t.ean, t.idzrt, t.poztownazwa, t.cenabrutto, t.vat"), kTylkoPaliwa)
                 + QStringLiteral(" join poztow p on p.id = t.poztowid group by p.grupaid, t.ean, t.idzrt, t.poztownazwa, t.cenabrutto, t.vat");
        break;
    case Rodzaj::PaliwoBezGrupy:
        klucz = QStringLiteral("ean, idzrt, nazwa, cenabrutto, vat");
        // Without the group number there is no need for the goods table, so poztowid is not
        // carried out of the inner step either.
        zrodlo = QStringLiteral("select t.ean, t.idzrt, t.poztownazwa as nazwa, t.cenabrutto, t.vat, ") + miary.join(QStringLiteral(", "))
                 + QStringLiteral(" from ") + naTyp(QStringLiteral("t.ean, t.idzrt, t.poztownazwa, t.cenabrutto, t.vat"), kTylkoPaliwa)
                 + QStringLiteral(" group by t.ean, t.idzrt, t.poztownazwa, t.cenabrutto, t.vat");
        break;
    case Rodzaj::Sklep:
        // The group's own number (Nr), as the receiver knows the group.
        klucz = QStringLiteral("nrgrupy, nazwagrupy, vat");
        // The inner step groups all goods, and fuels drop out after the join to poztow. Goods
        // whose typpoztow is null are kept, because coalesce makes it 0. The left join keeps goods
        // that belong to no group, with a null number and name.
        zrodlo = QStringLiteral("select g.nr as nrgrupy, g.nazwa as nazwagrupy, t.vat, ") + miary.join(QStringLiteral(", "))
                 + QStringLiteral(" from ") + naTyp(QStringLiteral("t.poztowid, t.vat"), QString())
                 + QStringLiteral(" join poztow p on p.id = t.poztowid left join grupypoztow g on g.id = p.grupaid "
                                  "where coalesce(p.typpoztow, 0) <> 1 group by g.nr, g.nazwa, t.vat");
        break;
    }
    if (jedna)
        return zrodlo;
    // Each selection's rows are the groups it has rows in.
    QStringList wybory;
    // The numbers here match the suffixes given to the measures above. For a group with no rows in
    // a selection the filtered sum of n is null, and null > 0 drops it just as 0 would.
    for (std::size_t i = 1; i <= czesci.size(); ++i)
        wybory << QStringLiteral("select %1, ilosc%2 as ilosc, bruttobezrab%2 as bruttobezrab, bruttoporab%2 as bruttoporab, "
                                 "nettoporab%2 as nettoporab from s where n%2 > 0")
                      .arg(klucz)
                      .arg(i);
    // The set operation compares whole rows, key and all four sums. With "except" a group goes
    // away only when its row is identical in both selections: sums of 120 and 20 leave the row of
    // 120, not 100. "union" merges identical rows and otherwise keeps both. No order is set on the
    // result.
    return QStringLiteral("with s as (") + zrodlo + QStringLiteral(") ") + wybory.join(QLatin1Char(' ') + operacja + QLatin1Char(' '));
}

// Per fuel only: quantity and values.
QString naPaliwo(const QStringList &dodatnie, const QStringList &ujemne)
{
    // Given only corrections, as for squDostPalKor, the case yields -1 on each row, so the sums
    // come out as the negated values of the rows.
    const QString s = znak(ujemne);
    // The single arg call fills all three places of %1. It runs before the other pieces are
    // appended, so only this literal is searched for markers.
    return QStringLiteral("select t.poztowid, sum(%1 * t.ilosc) as ilosc, sum(%1 * t.wartoscbrutto) as bruttoporab, "
                          "sum(%1 * t.wartoscnetto) as nettoporab from transakcje t where ")
               .arg(s)
           + kOkres + QStringLiteral(" and ") + typy(dodatnie, ujemne) + kTylkoPaliwa
           + QStringLiteral(" group by t.poztowid order by t.poztowid");
}

// Value and number of transactions of a selection.
QString wartoscIlosc(const QStringList &dodatnie, const QStringList &ujemne, const QString &warunek = {})
{
    // Corrections lower the value but still count as transactions: a G of 100 and a GK of 30 give
    // wartosc 70 and ilosctrans 2. There is one row even for an empty period, with 0 and 0.
    // 'warunek' must bring its own leading " and ".
    return QStringLiteral("select coalesce(sum(%1 * t.wartoscbrutto), 0) as wartosc, count(*) as ilosctrans "
                          "from transakcje t where ")
               .arg(znak(ujemne))
           + kOkres + QStringLiteral(" and ") + typy(dodatnie, ujemne) + warunek;
}

// The period's rows of the given types ("d", given by 'okres' over
// transakcje t), each with "f8" true when its document, one of those of the
// rows of 'sprawdzane', was paid with a form of type 8; 'przed' is a named
// statement the period may read. Documents of one period lie close
// together: when the range of their keys holds at most four keys a row
// checked, the range is read from the payments' index at once (a look-up
// costs more than reading a few keys on); otherwise each document is looked
// up. A plain exists lets the planner join every payment row of the history.
QString zForma8(const QString &przed, const QString &okres, const QStringList &typyWierszy, const QStringList &sprawdzane)
{
    // Used in both branches of f8, which must agree on what counts as a payment of type 8.
    const QString forma8 = QStringLiteral("f.tabledok = 104 and f.formaplid = any(array(select fp.id from formplat fp where fp.typ = 8))");
    // Builds only the with part, ending in d, and the caller appends its select. If 100 checked
    // rows have keys from 5000 to 5380, then 380 < 400 and the range is scanned. With no checked
    // rows 'gesto' is null, so neither branch returns anything and no row is flagged. The distinct
    // stops a document with several such payments from repeating its rows in d, and the type test
    // keeps f8 false for rows outside 'sprawdzane' even if their key matches.
    return QStringLiteral("with ") + (przed.isEmpty() ? QString() : przed + QStringLiteral(", "))
           + QStringLiteral("w as materialized (select t.typtransakcji, t.wartoscbrutto, t.primarydokid from transakcje t where ") + okres
           + QStringLiteral(" and ") + typy(typyWierszy, {})
           + QStringLiteral("), k as (select min(t.primarydokid) as pierwszy, max(t.primarydokid) as ostatni, "
                            "max(t.primarydokid)::bigint - min(t.primarydokid) < 4 * count(t.primarydokid) as gesto from w t where ")
           + typy(sprawdzane, {})
           + QStringLiteral("), f8 as (select f.dokid from fpldok f where f.dokid >= (select pierwszy from k) and f.dokid <= (select ostatni from k) "
                            "and (select gesto from k) and ")
           + forma8 + QStringLiteral(" union all select f.dokid from fpldok f where f.dokid = any(array(select t.primarydokid from w t where ")
           + typy(sprawdzane, {}) + QStringLiteral(")) and not (select gesto from k) and ") + forma8
           + QStringLiteral("), d as (select t.*, x.dokid is not null and ") + typy(sprawdzane, {})
           + QStringLiteral(" as f8 from w t left join (select distinct dokid from f8) x on x.dokid = t.primarydokid) ");
}

// Cash over a period given by 'okres': G, X, KP less GK, XK, KW, without
// the sales paid with a payment form of type 8.
QString gotowka(const QString &okres, const QString &przed = {})
{
    // KP and KW are part of the cash but are not in the list checked for payments, so their f8 is
    // false and they stay in the sum. With G of 100, another G of 50 paid by a form of type 8 and
    // KW of 30, the result is 100 - 30 = 70.
    const QStringList dod = {QStringLiteral("G"), QStringLiteral("X"), QStringLiteral("KP")};
    const QStringList uj = {QStringLiteral("GK"), QStringLiteral("XK"), QStringLiteral("KW")};
    return zForma8(przed, okres, dod + uj, {QStringLiteral("G"), QStringLiteral("GK"), QStringLiteral("X"), QStringLiteral("XK")})
           + QStringLiteral("select coalesce(sum(%1 * t.wartoscbrutto), 0) as gotowka from d t where not t.f8").arg(znak(uj));
}

// First and last number of a series, compared as text padded on the left with spaces to 20
// characters. Under byte order a space sorts before a digit, so 9/A comes before 10/A, which plain
// text order would reverse. The results keep their padding, a longer number is cut to its first 20
// characters, and with no documents both are null.
QString numery(const QString &kolumna, const QString &zrodlo)
{
    return QStringLiteral("select min(lpad(%1, 20) collate \"C\") as nrod, max(lpad(%1, 20) collate \"C\") as nrdo from ")
               .arg(kolumna)
           + zrodlo;
}

// For sources that alias the document table d; documents without a number are left out.
const QString kDokRozchOkres = QStringLiteral("d.data > :pDataOd and d.data <= :pDataDo and coalesce(d.nrdok, '') <> ''");

// A cash document's positions; a position in a currency carries its batch
// (receipts) or pay-out (payments) of the cash desk (tables 59 and 61).
QString kasa(const QString &waluty, const QString &warunek)
{
    // Amounts are stored in hundredths, so 12345 becomes 123.45. A position with no currency row
    // falls back to that amount, the code PLN and currency id 0. The order by names the output
    // column, where the fallback 0 is already in place, and that is what puts those positions
    // first. 'warunek' is written against n.
    return QStringLiteral("select n.id, n.nrdok, n.data, p.nazwa, round(p.kwota / 100.0, 2) as kwota, "
                          "coalesce(w.ilosc, round(p.kwota / 100.0, 2)) as walutailosc, coalesce(wl.skrot, 'PLN') as walutakod, "
                          "coalesce(w.walutaid, 0) as walutaid from nagldokkasa n join pozdokkasa p on p.nagldokid = n.id "
                          "left join ")
           + waluty
           + QStringLiteral(" w on w.dokid = n.id and w.typdokid in (59, 61) and w.pozdokid = p.id "
                            "left join waluta wl on wl.walutaid = w.walutaid "
                            "where n.data > :pDataOd and n.data <= :pDataDo and ")
           + warunek + QStringLiteral(" order by walutaid, n.data, n.id"); // the złoty first, then by currency id
}

// Per currency: quantity and value at the rows' rates.
QString naWalute(const QString &zrodlo, const QString &warunek = QStringLiteral(""))
{
    return QStringLiteral("select x.walutaid, w.skrot as kod, sum(x.ilosc) as ilosc, round(sum(x.ilosc * x.kurs), 2) as wartosc "
                          "from (")
           + zrodlo + QStringLiteral(") x left join waluta w on w.walutaid = x.walutaid group by x.walutaid, w.skrot") + warunek
           + QStringLiteral(" order by x.walutaid");
}

// The currency statements take :DataOd and :DataDo, without the p that the other period parameters
// carry.
const QString kWalOkres = QStringLiteral("data > :DataOd and data <= :DataDo");

// Currency paid out by cash payments (type 8) with bit 8 of the state as given.
QString walutaWyplat(const QString &bit)
{
    // 'bit' is the rest of a comparison, "= 0" or "= 8". A null state is read as 0, so such
    // payments count as having the bit clear.
    return QStringLiteral("select r.walutaid, r.ilosc, r.kurs from walutarozch r join nagldokkasa n on n.id = r.dokid "
                          "where r.typdokid in (59, 61) and n.typdok = 8 and vxl_bit_and(coalesce(n.standok, 0), 8) ")
           + bit + QStringLiteral(" and r.data > :DataOd and r.data <= :DataDo");
}

// Builds each statement under the name callers ask for. A name assigned twice would silently keep
// only the later text.
std::map<QString, QString> zbuduj()
{
    using L = QStringList;
    std::map<QString, QString> k;
    auto S = [](const char *s) { return QString::fromLatin1(s); };

    // Report headers and rows.
    k[S("squNaglRapD5")] = S("select * from naglrapd5 where id = :pD5ID");
    k[S("squPozPalD5")] = S("select * from pozpald5 where naglid = :pNaglID order by poztowid, id");
    // Finds the preceding report of type 1 by its closing reading, which is the opening reading of
    // the current one. If several match, the lowest id wins.
    k[S("squNaglPoprzD5")] = S("select * from naglrapd5 where typrap = 1 and nagodczytydoid = :pOdczytyOdID order by id limit 1");
    k[S("StanPalKontrah")] = S("select * from stanpalkontrahd5 where naglid = :ID order by kontrahentid, poztowid");
    k[S("squNRRapDay")] = S("select id from naglrapd5 where datado > :pDataOd and datado <= :pDataDo order by id");

    // Readings.
    k[S("squStanFakt")] = S("select poztowid, kodkresk, indtow, poztownazwa, zbiorniknazwa, zbiorniknr, stanslupacieczy, "
                            "stanfaktyczny from odczytyzbiorniki where odczytid = :pOdczytyNaglID order by poztowid, zbiorniknr");
    k[S("squStanFaktZb")] = S("select poztowid, kodkresk, indtow, poztownazwa, sum(stanfaktyczny) as stanfaktyczny "
                              "from odczytyzbiorniki where odczytid = :pOdczytyNaglID "
                              "group by poztowid, kodkresk, indtow, poztownazwa order by poztowid");
    const QString przesOkres = S("data > :pDataOd and data <= :pDataDo");
    // One row per counter in the closing reading. A counter missing from the opening reading
    // starts at 0. The transfers are summed in a subquery rather than joined, so several of them
    // can't multiply the counter's row. The text has no order by, because it is also nested in the
    // next statement but one.
    const QString liczniki =
        S("select k.kodkresk, k.indtow, k.poztownazwa, k.dystrnruzytk, k.dystrybutorid, k.wazid, k.paliwoid, "
          "k.licznik as licznikkon, coalesce(o.licznik, 0) as licznikpocz, "
          "coalesce((select sum(coalesce(r.stankoncowy, 0) - coalesce(r.stanpoczatkowy, 0)) from przesdystr r "
          "where r.dystrid = k.dystrybutorid and r.licznikid = k.wazid and r.data > :pDataOd and r.data <= :pDataDo), 0) as przes "
          "from odczytyliczniki k left join odczytyliczniki o on o.odczytid = :pOdczytyOdID "
          "and o.dystrybutorid = k.dystrybutorid and o.wazid = k.wazid where k.odczytid = :pOdczytyDoID");
    k[S("squSprzLiczniki")] = liczniki + S(" order by k.dystrnruzytk, k.wazid");
    // Gives the counter difference and the transfers side by side without netting them: 1500 at
    // the end, 1200 at the start and 10 transferred yield sprzedaz 300 and przes 10.
    k[S("squSprzLicznikiZb")] = S("select paliwoid, sum(licznikkon - licznikpocz) as sprzedaz, sum(przes) as przes from (")
                                + liczniki + S(") l group by paliwoid order by paliwoid");
    k[S("squPrzes")] = S("select poztowid, dystrid, licznikid, sum(coalesce(stankoncowy, 0) - coalesce(stanpoczatkowy, 0)) as ilosc "
                         "from przesdystr where ") + przesOkres + S(" group by poztowid, dystrid, licznikid order by poztowid, dystrid, licznikid");
    k[S("squPrzesZb")] = S("select poztowid, sum(coalesce(stankoncowy, 0) - coalesce(stanpoczatkowy, 0)) as ilosc "
                           "from przesdystr where ") + przesOkres + S(" group by poztowid order by poztowid");
    k[S("squSprzWazDok")] = S("select nrdystr, wazid, sum(iloscedit) as ilosc from tankarch "
                              "where datakoniec > :pDataOd and datakoniec <= :pDataDo group by nrdystr, wazid order by nrdystr, wazid");

    // Fuel movements.
    k[S("squDostPal")] = naPaliwo({S("D"), S("H"), S("C")}, {});
    k[S("squDostPalKor")] = naPaliwo({}, {S("DK"), S("HK"), S("CK")});
    // Every code meant to count as an issue of fuel has to be in one of these two lists, as a type
    // in neither is not read at all.
    const L wydPlus = {S("G"), S("X"), S("F"), S("K"), S("K1"), S("Y"), S("T"), S("W"), S("Z"), S("R"), S("A"), S("KI"), S("O")};
    const L wydMinus = {S("GK"), S("XK"), S("FK"), S("KK"), S("K2"), S("YK"), S("TK"), S("WK"), S("ZK"), S("RK"), S("AK"), S("OK")};
    k[S("squSprzDokZb")] = naPaliwo(wydPlus, wydMinus);
    k[S("squPozostale")] = naPaliwo({S("IP"), S("MP")}, {S("IW"), S("MN")});

    // Fiscal and non-fiscal sales.
    const L fisk = {S("G"), S("X"), S("K1"), S("K"), S("O")};
    const L fiskKor = {S("GK"), S("XK"), S("K2"), S("KK"), S("OK")};
    // Makes the same family of statements for fuels and for shop goods, with Pal or Gr inside the
    // name, as in squSprzFiskPalKor and squSprzFiskGrKor.
    for (const auto &[nazwa, r] : {std::pair{S("Pal"), Rodzaj::Paliwo}, std::pair{S("Gr"), Rodzaj::Sklep}}) {
        k[S("squSprzFisk") + nazwa] = sumy(r, {{fisk, {}}, {{S("K1"), S("K")}, {}, kDokumenty329}}, S("except"));
        k[S("squSprzFisk") + nazwa + S("Kor")] = sumy(r, {{{}, fiskKor}, {{}, {S("K2"), S("KK")}, kDokumenty329}}, S("except"));
        k[S("squSprzNFisk") + nazwa] = sumy(r, {{{S("T"), S("W")}, {}}, {{S("K"), S("K1")}, {}, kDokumenty329}}, S("union"));
        // The fuel corrections are grouped without the goods group, so squSprzNFiskPalKor has no
        // nrgrupy column, unlike its sibling squSprzNFiskPal.
        const Rodzaj kor = r == Rodzaj::Paliwo ? Rodzaj::PaliwoBezGrupy : r;
        k[S("squSprzNFisk") + nazwa + S("Kor")] = sumy(kor, {{{}, {S("TK"), S("WK")}}, {{}, {S("KK"), S("K2")}, kDokumenty329}}, S("union"));
        k[S("squSprzNFisk") + nazwa + S("All")] =
            sumy(r,
                 {{{S("T"), S("W")}, {S("TK"), S("WK")}},
                  r == Rodzaj::Paliwo ? Czesc{{S("K"), S("K1")}, {S("KK"), S("K2")}, kDokumenty329} : Czesc{{S("K"), S("K1")}, {}, kDokumenty329}},
                 S("union"));
        // From here on there is one selection each, so sales and corrections net out in a single
        // row per key: Z of 10 and ZK of 4 give 6.
        k[S("squRW") + nazwa] = sumy(r, {{{S("Z")}, {S("ZK")}}});
        k[S("squFlota") + nazwa] = sumy(r, {{{S("F")}, {S("FK")}}});
        k[S("squReklama") + nazwa] = sumy(r, {{{S("A"), S("R")}, {S("AK"), S("RK")}}});
        k[S("squRybacy") + nazwa] = sumy(r, {{{S("Y")}, {S("YK")}}});
    }
    k[S("squKKIPal")] = sumy(Rodzaj::Paliwo, {{{S("KI")}, {}}});
    k[S("squKKIGr")] = sumy(Rodzaj::Sklep, {{{S("KI"), S("U")}, {S("UK")}}});

    // Totals, customers and payments.
    k[S("squSprzRazem")] = wartoscIlosc({S("G"), S("X"), S("K"), S("K1"), S("T"), S("W"), S("O")},
                                        {S("GK"), S("XK"), S("KK"), S("K2"), S("TK"), S("WK"), S("OK")});
    // Sums per pair of name and tax number, so one name with two numbers gives two rows. Takes
    // exactly one type and its correction.
    const auto naKlienta = [&](const QString &plus, const QString &minus) {
        return S("select t.danedod1 as nazwa, t.danedod2 as nip, sum(%1 * t.wartoscbrutto) as wartosc, count(*) as ilosctrans "
                 "from transakcje t where ").arg(znak({minus}))
               + kOkres + S(" and ") + typy({plus}, {minus}) + S(" group by t.danedod1, t.danedod2 order by t.danedod1, t.danedod2");
    };
    k[S("squWZ")] = naKlienta(S("W"), S("WK"));
    k[S("squFVTerm")] = naKlienta(S("T"), S("TK"));
    const L karty = {S("K"), S("K1")};
    const L kartyKor = {S("KK"), S("K2")};
    k[S("squKartyPlat")] = wartoscIlosc(karty, kartyKor, S(" and upper(t.danedod1) = upper(:pKod)"));
    // Groups on the upper-case code, so abc and ABC fall into one row, in line with the case-blind
    // comparison in squKartyPlat.
    k[S("squKartyPlatAll")] = S("select upper(t.danedod1) as kod, sum(%1 * t.wartoscbrutto) as wartosc, count(*) as ilosctrans "
                                "from transakcje t where ").arg(znak(kartyKor))
                              + kOkres + S(" and ") + typy(karty, kartyKor) + S(" group by upper(t.danedod1) order by 1");
    k[S("squKartyPlatR")] = wartoscIlosc(karty, kartyKor, S(" and coalesce(t.nrtransterminal, '') = ''"));
    // Stops before the group by so that the two statements below can each add their condition
    // first. The left joins keep a transaction that has no payment row, under a null form.
    const QString naForme =
        // Each transaction's payments through their index, never a join of
        // every payment row of the history (the offset keeps the lateral
        // subquery from being merged into a join the planner may hash).
        S("select fp.id as formaplid, fp.nazwa, sum(%1 * t.wartoscbrutto) as wartosc, count(*) as ilosctrans from transakcje t "
          "left join lateral (select f.formaplid from fpldok f where f.dokid = t.primarydokid and f.tabledok = 104 "
          "offset 0) f on true "
          "left join formplat fp on fp.id = f.formaplid where ")
            .arg(znak(kartyKor))
        + kOkres + S(" and ") + typy(karty, kartyKor);
    k[S("squKBank")] = naForme + S(" and upper(t.danedod1) = upper(:pKodBank) group by fp.id, fp.nazwa order by fp.id");
    // The counterpart of squKBank. A comparison with a null name would give null and lose the row,
    // so transactions without a name are let in explicitly.
    k[S("squKKredyt")] = naForme
                         + S(" and (t.danedod1 is null or upper(t.danedod1) <> upper(:pKodBank)) group by fp.id, fp.nazwa order by fp.id");
    const L czeki = {S("G"), S("X"), S("GK"), S("XK")};
    // Uses the same flag as squGotowka the other way round: a sale paid by a form of type 8 counts
    // here and is left out there.
    k[S("squCzeki")] = zForma8({}, kOkres, czeki, czeki)
                       + S("select coalesce(sum(%1 * t.wartoscbrutto), 0) as wartosc, count(*) as ilosctrans from d t where t.f8")
                             .arg(znak({S("GK"), S("XK")}));
    k[S("squGotowka")] = gotowka(kOkres);
    // The period comes from the preceding report, read as r ahead of the other named statements.
    // If there is no such report both limits are null, no row passes, and the result is 0.
    k[S("squGotPoprzD5")] = gotowka(S("t.data > (select dataod from r) and t.data <= (select datado from r)"),
                                    S("r as (select dataod, datado from naglrapd5 where typrap = 1 and nagodczytydoid = :pOdczytyOdID "
                                      "order by id limit 1)"));
    k[S("squBonyRolnicze")] = wartoscIlosc({S("O")}, {S("OK")});

    // Document number ranges.
    k[S("squNrAR")] = numery(S("d.nrdok"), S("transakcje t join nagldokrozch d on d.id = t.primarydokid where ") + kOkres
                                               + S(" and t.typtransakcji in ('R', 'A')"));
    // The numbers of the period's cash documents of one kind (9 KP, 8 KW).
    k[S("squNrTypDokDod1")] = numery(S("d.nrdok"), S("nagldokkasa d where d.data > :pDataOd and d.data <= :pDataDo "
                                                     "and coalesce(d.nrdok, '') <> '' and d.typdok = :pTypDok"));
    k[S("squNrTypDok")] = numery(S("d.nrdok"), S("nagldokrozch d where ") + kDokRozchOkres + S(" and d.typdok = :pTypDok"));
    // Together with squNrTypDokFVZb this splits the documents of squNrTypDok in two. A document
    // with no transaction type falls on this side, because its null is read as an empty string.
    k[S("squNrTypDokFVPoj")] = numery(S("d.nrdok"), S("nagldokrozch d where ") + kDokRozchOkres
                                                        + S(" and d.typdok = :pTypDok and coalesce(d.typtransakcji, '') <> :pTypTransakcji"));
    k[S("squNrTypDokFVZb")] = numery(S("d.nrdok"), S("nagldokrozch d where ") + kDokRozchOkres
                                                       + S(" and d.typdok = :pTypDok and d.typtransakcji = :pTypTransakcji"));
    k[S("squNrTypTrans")] = numery(S("d.nrdok"), S("nagldokrozch d where ") + kDokRozchOkres + S(" and d.typtransakcji = :pTypTr"));

    // Cash documents.
    k[S("squKP")] = kasa(S("walutaprzych"), S("n.typdok = 9"));
    // This statement, squInkaso and oqCashBack divide the payments of type 8 between them: bit 8
    // set goes to squInkaso, bit clear with kind C to oqCashBack, and the rest stay here. A change
    // to one condition needs a matching change in the others, or payments are counted twice or
    // lost.
    k[S("squKW")] = kasa(S("walutarozch"),
                         S("n.typdok = 8 and vxl_bit_and(coalesce(n.standok, 0), 8) = 0 and coalesce(n.rodzajtransakcji, '') <> 'C'"));
    k[S("squInkaso")] = kasa(S("walutarozch"), S("n.typdok = 8 and vxl_bit_and(coalesce(n.standok, 0), 8) = 8"));
    k[S("oqCashBack")] = kasa(S("walutarozch"), S("n.typdok = 8 and vxl_bit_and(coalesce(n.standok, 0), 8) = 0 and n.rodzajtransakcji = 'C'"));
    // Cash invoices for delivery notes; a correction (LK) counts as its difference to the corrected document.
    k[S("squGotFVWZ")] =
        S("select coalesce(sum(case when d.typtransakcji = 'LK' then coalesce(d.razemwartosc, 0) - coalesce(k.razemwartosc, 0) "
          "else coalesce(d.razemwartosc, 0) end), 0) as wartosc from nagldokrozch d left join nagldokrozch k on k.id = d.dotyczydokid "
          "where ") + kDokRozchOkres
        + S(" and d.typtransakcji in ('L', 'LK') and vxl_bit_and(coalesce(d.standokumentu, 0), 1) = 0 and exists (select 1 "
            "from fpldok f join formplat fp on fp.id = f.formaplid where f.dokid = d.id and f.tabledok = 18 and fp.typ = 1 "
            "and coalesce(f.terminpl, 0) = 0)");

    // Receipts: the distinct numbers of the period's receipts and cancelled
    // receipts of the sales transactions and of the sales documents; the
    // cancelled ones: receipt returns by sale date, and the receipts behind
    // invoices whose correction was not made to a receipt.
    k[S("squIloscPar")] =
        S("select count(distinct nr) as ilosc from (select n.nrparagonu as nr from nagltr n "
          "join pozdokrozch p on p.nagltrid = n.nagltrid join poztrsprz s on s.id = p.poztransakcid "
          "where s.typdok in (:tdParagon, :tdParagonAnul) and s.data > :pDataOd and s.data <= :pDataDo "
          "union select d.nrdok from nagldokrozch d where d.typdok in (:tdParagon, :tdParagonAnul) and ")
        + kDokRozchOkres + S(") r where coalesce(nr, '') <> ''");
    // In the second branch dotyczydokid leads from the correction d to the invoice f and on to the
    // receipt r, whose number is the one counted. The period there applies to the correction's
    // date. The union and the distinct count a receipt found by both branches once.
    k[S("squIloscParAnul")] =
        S("select count(distinct nr) as ilosc from (select d.nrdok as nr from nagldokrozch d where d.typdok = :tdZwrotPar "
          "and d.datasprzedazy > :pDataOd and d.datasprzedazy <= :pDataDo "
          "union select r.nrdok from nagldokrozch d join nagldokrozch f on f.id = d.dotyczydokid "
          "join nagldokrozch r on r.id = f.dotyczydokid "
          "where d.typdok = :tdFVKor and coalesce(d.dotyczytypdok, 0) <> :tdParagon and f.dotyczytypdok = :tdParagon and ")
        + kDokRozchOkres + S(") r where coalesce(nr, '') <> ''");

    // Currencies.
    k[S("squWalKon")] = naWalute(S("select walutaid, konilosc as ilosc, konkurs as kurs from pozd5wal where nagld5id = :ND5ID"),
                                 S(" having sum(x.ilosc) > 0"));
    // Works back from the closing stock: take off what came in, and add back what was paid out at
    // the rate of the batch it was drawn from. Closing 80, received 50 and paid out 30 give an
    // opening stock of 60.
    k[S("squWalPocz")] = naWalute(S("select walutaid, konilosc as ilosc, konkurs as kurs from pozd5wal where nagld5id = :ND5ID "
                                    "union all select walutaid, -ilosc, kurs from walutaprzych where ") + kWalOkres
                                      + S(" union all select p.walutaid, pr.ilosc, p.kurs from walutaprzychrozch pr "
                                          "join walutarozch r on r.walutarozchid = pr.walutarozchid "
                                          "join walutaprzych p on p.walutaprzychid = pr.walutaprzychid "
                                          "where r.data > :DataOd and r.data <= :DataDo"),
                                  S(" having sum(x.ilosc) > 0"));
    k[S("squWalKP")] = naWalute(S("select walutaid, ilosc, kurs from walutaprzych where typdokid in (59, 61) and ") + kWalOkres);
    k[S("squWalSprz")] = naWalute(S("select walutaid, ilosc, kurs from walutaprzych where typdokid in (18, 104) and ") + kWalOkres);
    k[S("squWalKW")] = naWalute(walutaWyplat(S("= 0")));
    k[S("squWalInkaso")] = naWalute(walutaWyplat(S("= 8")));
    // Receipts less pay-outs of the period, each at its own rate; a currency whose net quantity is
    // zero or negative gives no row.
    k[S("squWalObrot")] = naWalute(S("select walutaid, ilosc, kurs from walutaprzych where ") + kWalOkres
                                   + S(" union all select walutaid, -ilosc, kurs from walutarozch where ") + kWalOkres,
                                   S(" having sum(x.ilosc) > 0"));

    // The cash kiosk.
    k[S("squZuverazaGot")] = S("select coalesce(sum(d5gotowka), 0) as d5gotowka from zuverazagotowka");
    // Resets the rows that squZuverazaGot adds up, so that sum has to be read first.
    k[S("osClearD5Got")] = S("update zuverazagotowka set d5gotowka = 0");

    // Routines and updates.
    k[S("spCreateD5")] = S("select created5.createrapd5(:NODCZYTYODID, :NODCZYTYDOID, :NTYPRAP, :VNUMER, :NROWNAJSTAN, "
                           ":NZERUJNAR, :NZAPISZSTANYKASOWE) as result");
    k[S("spZapiszStany")] = S("select zapiszstany(:VRAPID)");
    k[S("spDelD5")] = S("select deld5(:VRAPID)");
    k[S("osUpdateNr")] = S("update naglrapd5 set numer = :pNumer, uzytkownikid = :pUzytkownikID where id = :pID");
    // Takes :pZaok off the stored amount, so each run lowers it again: 100 with 0.50 becomes
    // 99.50, then 99.00.
    k[S("osUpdateUtarg")] = S("update naglrapd5 set utarg = :pUtarg, gotowkapoprz = coalesce(gotowkapoprz, 0) - :pZaok where id = :pID");
    // Adding equals setting the bit only because the where clause skips reports that already have
    // it: state 5 with :pStan 2 becomes 7, and a second run changes nothing. :pStan must be a
    // single bit, since with 3 a state of 1 would be skipped.
    k[S("osUpdateNaglRapD5StanSet")] = S("update naglrapd5 set stan = coalesce(stan, 0) + :pStan where id = :pID "
                                         "and vxl_bit_and(coalesce(stan, 0), :pStan) = 0");
    // Subtracts only where the bit is set, so a second run does nothing. A null state counts as 0
    // and is never touched.
    k[S("osUpdateNaglRapD5StanClear")] = S("update naglrapd5 set stan = stan - :pStan where id = :pID "
                                           "and vxl_bit_and(coalesce(stan, 0), :pStan) <> 0");
    // Has to run before osqDelStanyTrig: it finds its rows through the nagstanmag headers, which
    // that statement deletes.
    k[S("osqlDelStany")] = S("delete from stany where naglid in (select id from nagstanmag where rapid = :pRapID)");
    k[S("osqDelStanyTrig")] = S("delete from nagstanmag where rapid = :pRapID");
    k[S("osqlDelD5Temp")] = S("delete from naglrapd5 where typrap = 0");
    return k;
}

// Built on the first call and then shared by all instances. If a check in sumy throws, the map is
// not kept and the next call builds it again.
const std::map<QString, QString> &katalog()
{
    static const std::map<QString, QString> k = zbuduj();
    return k;
}

} // namespace

TdmZELTOExD5::TdmZELTOExD5(QSqlDatabase db) : m_db(std::move(db)) {}

// Ends the queries before the members are destroyed, so none of them outlives m_db, whatever order
// the members are declared in.
TdmZELTOExD5::~TdmZELTOExD5()
{
    CloseAllQuery();
}

void TdmZELTOExD5::SetOraSession(QSqlDatabase db)
{
    // Handing over the same connection again leaves the open queries alone. A different one closes
    // them first, which ends the references callers got from Otworz.
    if (db.connectionName() == m_db.connectionName())
        return;
    CloseAllQuery();
    m_db = std::move(db);
}

// Names come in the map's sorted order, not in the order in which zbuduj adds them.
QStringList TdmZELTOExD5::Komponenty()
{
    QStringList names;
    for (const auto &[name, sql] : katalog())
        names << name;
    return names;
}

// An unknown name gives an empty string instead of an error; Otworz turns that into an exception.
// Names are case-sensitive.
QString TdmZELTOExD5::Sql(const QString &komponent)
{
    const auto it = katalog().find(komponent);
    return it == katalog().end() ? QString() : it->second;
}

QStringList TdmZELTOExD5::Parametry(const QString &komponent)
{
    // The look-behind, and the need for a letter after the colon, keep a cast such as ::bigint
    // from being read as a parameter. An underscore would end a name, so parameter names may hold
    // only letters and digits.
    static const QRegularExpression re(QStringLiteral("(?<!:):([A-Za-z][A-Za-z0-9]*)"));
    QStringList names;
    for (const auto &m : re.globalMatch(Sql(komponent))) {
        // A parameter used several times, like :pDataOd in liczniki, is listed once, at its first
        // place.
        if (!names.contains(m.captured(1)))
            names << m.captured(1);
    }
    return names;
}

// Returns a query that has been run but not yet stepped; the caller moves through its rows with
// next. The object belongs to m_open.
db::SqlQuery &TdmZELTOExD5::Otworz(const QString &komponent, const QVariantMap &params)
{
    const QString sql = Sql(komponent);
    if (sql.isEmpty())
        throw std::invalid_argument("TdmZELTOExD5: unknown component " + komponent.toStdString());
    auto q = std::make_unique<db::SqlQuery>(m_db, sql);
    for (const QString &p : Parametry(komponent)) {
        // A parameter missing from 'params' is bound as null rather than refused, and since a
        // comparison with null selects nothing, a misspelt key shows up as an empty result. Extra
        // keys are ignored.
        const auto it = params.find(p);
        q->bind(QLatin1Char(':') + p, it == params.end() ? QVariant() : it.value());
    }
    q->run();
    // Stored only after it has run, so a query whose run throws is not left among the open ones.
    // The query lives behind its own pointer, so references handed out earlier survive the list
    // growing.
    m_open.push_back(std::move(q));
    return *m_open.back();
}

qint32 TdmZELTOExD5::spCreateD5(qint32 NODCZYTYODID, qint32 NODCZYTYDOID, qint32 NTYPRAP, const QString &VNUMER,
                                qint32 NROWNAJSTAN, qint32 NZERUJNAR, qint32 NZAPISZSTANYKASOWE)
{
    // The keys must match the parameter names in the catalogue text letter for letter, capitals
    // included.
    db::SqlQuery &q = Otworz(QStringLiteral("spCreateD5"),
                             {{QStringLiteral("NODCZYTYODID"), NODCZYTYODID},
                              {QStringLiteral("NODCZYTYDOID"), NODCZYTYDOID},
                              {QStringLiteral("NTYPRAP"), NTYPRAP},
                              {QStringLiteral("VNUMER"), VNUMER},
                              {QStringLiteral("NROWNAJSTAN"), NROWNAJSTAN},
                              {QStringLiteral("NZERUJNAR"), NZERUJNAR},
                              {QStringLiteral("NZAPISZSTANYKASOWE"), NZAPISZSTANYKASOWE}});
    // The id is copied out before CloseAllQuery destroys q. No row or a null result is returned as
    // 0.
    const qint32 id = q.next() && !q.isNull(0) ? qint32(q.integer(0)) : 0;
    CloseAllQuery();
    return id;
}

// Running the select is what calls the database routine, and its result is not read. Like the
// other two routine calls, it closes all queries of this object, including those the caller opened
// before.
void TdmZELTOExD5::spZapiszStany(qint32 VRAPID)
{
    Otworz(QStringLiteral("spZapiszStany"), {{QStringLiteral("VRAPID"), VRAPID}});
    CloseAllQuery();
}

void TdmZELTOExD5::spDelD5(qint32 VRAPID)
{
    Otworz(QStringLiteral("spDelD5"), {{QStringLiteral("VRAPID"), VRAPID}});
    CloseAllQuery();
}

// Destroys every query opened so far, so the references returned by Otworz must not be used after
// it. Calling it with nothing open does no harm.
void TdmZELTOExD5::CloseAllQuery()
{
    m_open.clear();
}

} // namespace vask::dailyreport
