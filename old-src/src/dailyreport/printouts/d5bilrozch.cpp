/*
 * Fills the printed balance of a daily report's period: SQL texts are built once, opened block by
 * block and read out as numbered fields. Open reads the report's header, whose dates and snapshot
 * ids become the parameters of the queries. SkipBlock then opens the list behind a block and takes
 * in its first record, NextBlockRecord moves on and adds the others, and GetField formats the
 * current row, the block sums in m_sumy or the running totals in m_razem. The order of blocks
 * matters, because totals and the document list depend on what earlier blocks left.
 */
#include "dailyreport/printouts/d5bilrozch.h"

#include "contractors/sellerblocks.h"
#include "core/settings/sharedvalues.h"
#include "core/util/textfilelines.h"
#include "dailyreport/printouts/ptd5sql.h"
#include "db/session/mainodac.h"
#include "print/printpaths.h"
#include "print/printtemp.h"
#include "print/templatetokens.h"
#include "sales/doctexts.h"
#include "sales/obliczenia.h"

#include <QDate>
#include <QDateTime>

namespace vask::dailyreport {

namespace {

// Texts passed here must stay within Latin-1. The Polish titles of KindTitle go through fromUtf8,
// since their letters would come out garbled here.
QString Lb(const char *t) { return QString::fromLatin1(t); }
QString FB(const char *mask, Currency v) { return sales::FormatFloatSep(Lb(mask), QLatin1Char(','), v); }
QString KwotaB(Currency v) { return FB(",0.00", v); }
QString IloscB(Currency v) { return FB(",0.000", v); }

// A single bit of standokumentu (2 to the 17th), bound as :sdFlotaVelox and tested with a bitwise
// and.
inline constexpr qint64 sdFlotaVeloxB = 131072;

// A line's quantity by its goods 'pt' (fuel in hundredths) and its value at
// a price in grosze, rounded per line.
QString QB(const char *x, const char *kol = "ilosc")
{
    // The query that uses this must have the line's article joined as 'pt', or the fuel test has
    // nothing to read.
    return QStringLiteral("(case when pt.typpoztow = 1 then %1.%2 / 100 else %1.%2 end)").arg(Lb(x), Lb(kol));
}

QString VB(const char *x, const char *cena, const char *kol = "ilosc")
{
    // Two pieces at a price of 599 give round(2 * 599 / 100.0, 2) = 11.98. Rounding each line
    // before summing keeps the sums equal to the lines added up.
    return QStringLiteral("round(%1 * %2.%3 / 100.0, 2)").arg(QB(x, kol), Lb(x), Lb(cena));
}

// An inner join: a document without a matching contractor drops out of the queries that use it. It
// needs the document joined as 'h' before it.
const QString kKontrahent = QStringLiteral(" join kontrahent k on k.id = h.kontrahid");
// A null state counts as no bits set. Without coalesce the test would be null for such a document,
// and both this condition and its opposite below would lose it.
const QString kFlota = QStringLiteral("(coalesce(h.standokumentu, 0) & :sdFlotaVelox) <> 0");
const QString kNieFlota = QStringLiteral("(coalesce(h.standokumentu, 0) & :sdFlotaVelox) = 0");
const QString kGot = QStringLiteral("(coalesce(h.standokumentu, 0) & :sdWZGotowka) <> 0");
const QString kNieGot = QStringLiteral("(coalesce(h.standokumentu, 0) & :sdWZGotowka) = 0");

// Builds a quoted list for an SQL "in". Nothing is escaped, so it is only fit for fixed codes
// without apostrophes.
QString Typy(std::initializer_list<const char *> t)
{
    QStringList l;
    for (const char *x : t)
        l << QLatin1Char('\'') + Lb(x) + QLatin1Char('\'');
    return l.join(Lb(", "));
}

// Sale lines of the till by transaction type (none: any), dated by the line;
// 'dokument' joins their document 'h'.
QString SprzLinieB(const QString &typy, const QString &dokument, const QString &warunek, bool minus = false)
{
    // The sign goes in front of both value columns, so the discount taken later as their
    // difference changes sign as well.
    const QString z = minus ? Lb("-") : QString();
    // 'warunek' is pasted after the where clause and so has to start with " and ". It may name 'h'
    // or 'k' only when 'dokument' is given, because otherwise no document is joined.
    return Lb("select l.poztowid, ") + z + VB("l", "cenajed") + Lb(" as wartbrutto, ") + z + VB("l", "cenajednprzedrabatem")
         + Lb(" as bezrabatu from poztrsprz t join pozdokrozch l on l.poztransakcid = t.id join poztow pt on pt.id = l.poztowid")
         + (dokument.isEmpty() ? QString() : Lb(" join nagldokrozch h on h.id = l.nagldokrozchid") + dokument)
         + Lb(" where ") + OkresD5("t.data") + (typy.isEmpty() ? QString() : Lb(" and t.typtransakcji in (") + typy + Lb(")"))
         + warunek;
}

// Corrections dated by their document, each line net of the line it corrects;
// 'ilosciowe' takes the quantity corrections (bit 2048), else the value-only.
QString KorektyB(const QString &warunekDok, bool ilosciowe, const QString &dolacz, const QString &warunek)
{
    // A correction line holds the value after the change: 50.00 correcting a line of 80.00 counts
    // as -30.00. A line that corrects nothing has no 'c', and coalesce then counts it in full.
    const auto netto = [](const char *cena) {
        return QStringLiteral("(%1 - coalesce(%2, 0))").arg(VB("l", cena), VB("c", cena));
    };
    // Joins through dodid with a left join, so added lines stay in. Documents whose dotyczytypdok
    // is not zero are left out, and a missing value counts as zero.
    return Lb("select l.poztowid, ") + netto("cenajed") + Lb(" as wartbrutto, ") + netto("cenajednprzedrabatem")
         + Lb(" as bezrabatu from nagldokrozch h join pozdokrozch l on l.nagldokrozchid = h.id "
              "left join pozdokrozch c on c.id = l.dodid join poztow pt on pt.id = l.poztowid")
         + dolacz + Lb(" where ") + warunekDok + Lb(" and (coalesce(h.standokumentu, 0) & 2048) ")
         + (ilosciowe ? Lb("<> 0") : Lb("= 0")) + Lb(" and coalesce(h.dotyczytypdok, 0) = 0 and ") + OkresD5("h.data")
         + warunek;
}

QString ZwrotyB(bool minus)
{
    // Returns are picked by datasprzedazy, unlike the corrections above, which go by the
    // document's own data. Changing one date column for the other moves returns between reports.
    const QString z = minus ? Lb("-") : QString();
    return Lb("select l.poztowid, ") + z + VB("l", "cenajed") + Lb(" as wartbrutto, ") + z + VB("l", "cenajednprzedrabatem")
         + Lb(" as bezrabatu from nagldokrozch h join pozdokrozch l on l.nagldokrozchid = h.id "
              "join poztow pt on pt.id = l.poztowid where h.typdok = 17 and ")
         + OkresD5("h.datasprzedazy");
}

// F and W are absent because the WZ and Flota measures read them, and Z, ZN, ZZ, R and A because
// RW does. A code added here as well would be counted twice in the balance.
const char *const kSprzedazTypy[] = {"G", "X", "K", "K1", "KI", "T", "E", "Y", "U", "N", "O"};

QString TypyTab(const char *const *t, size_t n, std::initializer_list<const char *> dalej = {})
{
    QStringList l;
    for (size_t i = 0; i < n; ++i)
        l << QLatin1Char('\'') + Lb(t[i]) + QLatin1Char('\'');
    // The extra codes are appended after the table's, which lets one table serve queries with and
    // without FK and WK.
    for (const char *x : dalej)
        l << QLatin1Char('\'') + Lb(x) + QLatin1Char('\'');
    return l.join(Lb(", "));
}

// FK and WK are kept out: WZ and Flota take their value corrections themselves, while SprzKor and
// the article sales add the two codes to this table.
const char *const kKorektyTypy[] = {"GK", "XK", "KK", "K2", "TK", "EK", "YK", "RK", "AK", "UK", "ZK", "NK", "OK"};

// The rows (poztowid, wartbrutto, bezrabatu) of one measure; 'grupy' takes
// the group query's variants, 'pID' names the snapshot's parameter.
QString MiaraB(int m, bool grupy, const char *pID = "pID")
{
    using S = TPrintSourceBilRozch;
    const QString kor = TypyTab(kKorektyTypy, std::size(kKorektyTypy));
    switch (m) {
    case S::Begin:
    case S::End:
        // Begin and End share one text and differ only in the snapshot id bound to the parameter.
        // Both value columns are the same, so stock never shows a discount.
        return Lb("select s.poztowid, s.brutto as wartbrutto, s.brutto as bezrabatu from stany s "
                  "join nagstanmag n on n.id = s.naglid where n.typrap = 1 and n.rapid = :") + Lb(pID);
    case S::Dost:
        // Deliveries are valued at their selling price with iloscsprz as quantity. The group
        // variant also takes type ZO, which the fuel variant leaves out.
        return Lb("select p.poztowid, ") + VB("p", "cenasprzed", "iloscsprz") + Lb(" as wartbrutto, ")
             + VB("p", "cenasprzed", "iloscsprz") + Lb(" as bezrabatu from nagldokprzych n "
                  "join pozdokprzych p on p.nagldokprzychid = n.id join poztow pt on pt.id = p.poztowid where n.typtransakcji in (")
             + (grupy ? Typy({"D", "C", "H", "ZO"}) : Typy({"D", "C", "H"})) + Lb(") and ") + OkresD5("n.data");
    case S::DostKor:
        // The value comes from the issue line 'l' of the correction, but the article from the
        // delivery line 'p' it corrects. The minus makes a correction lower the deliveries.
        return Lb("select p.poztowid, -") + VB("l", "cenajednprzedrabatem") + Lb(" as wartbrutto, -")
             + VB("l", "cenajednprzedrabatem") + Lb(" as bezrabatu from naglkorprzych k "
                  "join pozkorprzych pk on pk.naglkorprzychid = k.naglkorprzychid join pozdokrozch l on l.id = pk.pozdokrozchid "
                  "join pozdokprzych p on p.id = pk.pozdokprzychid join poztow pt on pt.id = p.poztowid where ")
             + OkresD5("k.data");
    case S::Wydania:
        // Stock issues count as minus and stock receipts as plus, so the measure is their net:
        // 30.00 out and 50.00 in give 20.00. The second select needs no column names, since a
        // union takes them from the first.
        return SprzLinieB(Typy({"IW", "MN"}), {}, {}, true) + Lb(" union all select p.poztowid, ")
             + VB("p", "cenasprzed", "iloscsprz") + Lb(", ") + VB("p", "cenasprzed", "iloscsprz")
             + Lb(" from nagldokprzych n join pozdokprzych p on p.nagldokprzychid = n.id join poztow pt on pt.id = p.poztowid "
                  "where n.typtransakcji in ('IP', 'MP') and ")
             + OkresD5("n.data");
    case S::Sprzedaz:
        // Only value corrections are added to the sales here. Quantity corrections go to SprzKor,
        // so the bit tested in KorektyB decides which of the two measures gets a document.
        return SprzLinieB(TypyTab(kSprzedazTypy, std::size(kSprzedazTypy)), {}, {}) + Lb(" union all ")
             + KorektyB(Lb("h.typtransakcji in (") + kor + Lb(")"), false, {}, {});
    case S::WZ:
    case S::Flota: {
        // The two measures differ in the fleet bit alone and both exclude the cash bit, so no line
        // falls into both.
        const QString bity = m == S::WZ ? Lb(" and ") + kNieFlota + Lb(" and ") + kNieGot
                                        : Lb(" and ") + kFlota + Lb(" and ") + kNieGot;
        return SprzLinieB(Typy({"F", "W"}), kKontrahent, bity) + Lb(" union all ")
             + KorektyB(Lb("h.typtransakcji in ('FK', 'WK')"), false, kKontrahent, bity);
    }
    case S::WZG: {
        // No transaction type is asked for; the document's typdok and its cash bit pick the lines.
        // Corrections are likewise found by typdok 29 instead of a transaction code.
        const QString bity = Lb(" and ") + kNieFlota + Lb(" and ") + kGot;
        return SprzLinieB({}, kKontrahent, Lb(" and h.typdok = 3") + bity) + Lb(" union all ")
             + KorektyB(Lb("h.typdok = 29"), false, kKontrahent, bity);
    }
    case S::RW:
        return SprzLinieB(Typy({"Z", "ZN", "ZZ", "R", "A"}), {}, {});
    case S::SprzKor:
        // Returns enter as minus and quantity corrections net of the corrected line, FK and WK
        // included, so a reduced sale lowers the measure in both parts.
        return ZwrotyB(true) + Lb(" union all ")
             + KorektyB(Lb("h.typtransakcji in (") + TypyTab(kKorektyTypy, std::size(kKorektyTypy), {"FK", "WK"}) + Lb(")"),
                        true, {}, {});
    case S::Przeceny: {
        // Fuel quantities are in hundredths and prices in grosze, hence 10000; other goods need
        // only 100. For fuel, 10000 repriced from 599 to 609 gives 609.00 - 599.00 = 10.00.
        const QString d = grupy ? Lb("100") : Lb("10000");
        const QString v = QStringLiteral("round(p.cenanew * p.ilosc / %1, 2) - round(p.cenaold * p.ilosc / %1, 2)").arg(d);
        return Lb("select p.poztowid, ") + v + Lb(" as wartbrutto, ") + v
             + Lb(" as bezrabatu from naglprzec n join pozprzec p on p.naglid = n.id where ") + OkresD5("n.data");
    }
    // An unknown measure gives an empty text, which would leave broken SQL around it, so callers
    // must stay within the twelve measures.
    default: return {};
    }
}

// The measures' component names, less their Pal or Gr ending.
const char *const kMiaryB[] = {"oqBegin", "oqEnd", "oqDost", "oqDostKor", "oqWydania", "oqSprzedaz", "oqWZ", "oqWZG",
                               "oqFlota", "oqRW", "oqSprzKor", "oqPrzeceny"};

QString MiaraPalB(int m)
{
    // The measure's rows are summed per article and limited to fuels here, on the outside, since
    // the inner query returns goods of every type.
    return Lb("select x.poztowid as ptid, pt.nazwa, sum(x.wartbrutto) as wartbrutto, sum(x.bezrabatu) as bezrabatu from (")
         + MiaraB(m, false) + Lb(") x join poztow pt on pt.id = x.poztowid where pt.typpoztow = 1 "
                                 "group by x.poztowid, pt.nazwa order by pt.nazwa");
}

QString MiaraGrB(int m)
{
    // Articles without a group are gathered under id 0, the same id that oqGrupyPT gives its extra
    // row; the two must agree for the measure to be found. "where true" lets each macro begin with
    // " and ".
    return Lb("select coalesce(g.id, 0) as id, coalesce(g.nazwa, 'BEZ NAZWY') as nazwa, sum(x.wartbrutto) as wartbrutto, "
              "sum(x.bezrabatu) as bezrabatu from (")
         + MiaraB(m, true) + Lb(") x join poztow pt on pt.id = x.poztowid left join grupypoztow g on g.id = pt.grupaid "
                                "where true{PTJedenTyp}{PTArt} group by coalesce(g.id, 0), coalesce(g.nazwa, 'BEZ NAZWY') "
                                "order by 2");
}

// Every movement and stock of the period, of both snapshots.
QString RuchyB(bool grupy)
{
    // Both snapshots are needed within one query, so their parameters carry separate names instead
    // of the shared pID. The measure's number is joined to the alias, giving r0 to r11, which
    // keeps the subqueries apart.
    QString s;
    for (int m = 0; m < 12; ++m)
        s += (s.isEmpty() ? QString() : Lb(" union all "))
           + Lb("select poztowid from (") + MiaraB(m, grupy, m == 0 ? "pPrevID" : "pEndID") + Lb(") r") + QString::number(m);
    return s;
}

// The line values of a per-article list: quantity, gross, before discount and
// VAT within the gross at the line's rate, net of 'c' where it is joined.
QString WartosciB(bool netto, bool minus)
{
    // With 'netto' off the text for 'c' is dropped, so the query need not join it. The minus
    // stands before the bracket and so turns the whole difference.
    const auto t = [&](const QString &l, const QString &c) {
        const QString v = netto ? QStringLiteral("(%1 - coalesce(%2, 0))").arg(l, c) : l;
        return minus ? Lb("-") + v : v;
    };
    const auto vat = [](const char *x) {
        // Takes the VAT out of a gross value, with the rate in hundredths of a percent: 123.00 at
        // 2300 gives 123.00 / 1.23 * 0.23 = 23.00.
        return QStringLiteral("round(%1 / (1 + %2.vatwartproc / 10000.0) * %2.vatwartproc / 10000.0, 2)")
            .arg(VB(x, "cenajed"), Lb(x));
    };
    return t(QB("l"), QB("c")) + Lb(" as ilosc, ") + t(VB("l", "cenajed"), VB("c", "cenajed")) + Lb(" as wartbrutto, ")
         + t(VB("l", "cenajednprzedrabatem"), VB("c", "cenajednprzedrabatem")) + Lb(" as bezrabatu, ")
         + t(vat("l"), vat("c")) + Lb(" as wartvat");
}

QString MatSprzB()
{
    // One list covers all the sale codes that the balance spreads over Sprzedaz, WZ, Flota and RW,
    // since this list is about articles and not about kinds of issue.
    const char *const typy[] = {"G", "X", "F", "K", "K1", "KI", "T", "E", "W", "Y", "R", "A", "U", "Z", "N", "O", "ZN", "ZZ"};
    const QString linie = Lb("select l.poztowid, ") + WartosciB(false, false)
                        + Lb(" from poztrsprz t join pozdokrozch l on l.poztransakcid = t.id join poztow pt on pt.id = l.poztowid "
                             "where t.typtransakcji in (") + TypyTab(typy, std::size(typy)) + Lb(") and ") + OkresD5("t.data");
    const QString zwroty = Lb("select l.poztowid, ") + WartosciB(false, true)
                         + Lb(" from nagldokrozch h join pozdokrozch l on l.nagldokrozchid = h.id join poztow pt on pt.id = l.poztowid "
                              "where h.typdok = 17 and ") + OkresD5("h.datasprzedazy");
    // The quantity bit is not tested, so value and quantity corrections both come in, each net of
    // the line it corrects.
    const QString korekty = Lb("select l.poztowid, ") + WartosciB(true, false)
                          + Lb(" from nagldokrozch h join pozdokrozch l on l.nagldokrozchid = h.id left join pozdokrozch c on c.id = l.dodid "
                               "join poztow pt on pt.id = l.poztowid where h.typtransakcji in (")
                          + TypyTab(kKorektyTypy, std::size(kKorektyTypy), {"FK", "WK"})
                          + Lb(") and coalesce(h.dotyczytypdok, 0) = 0 and ") + OkresD5("h.data");
    // The rate shown is the article's own, while the VAT amount was worked out at each line's
    // rate. An article whose rate changed therefore stays one row with a correct sum of its lines'
    // VAT.
    return Lb("select x.poztowid as ptid, coalesce(pt.nazwa, 'BEZ NAZWY') as nazwa, v.wartosc / 100.0 as stawkavat, "
              "v.symbol as vatsymbol, sum(x.ilosc) as ilosc, sum(x.wartbrutto) as wartbrutto, sum(x.bezrabatu) as bezrabatu, "
              "sum(x.wartvat) as wartvat from (")
         + linie + Lb(" union all ") + zwroty + Lb(" union all ") + korekty
         + Lb(") x join poztow pt on pt.id = x.poztowid left join vat v on v.id = pt.vatid where true{PTJedenTyp}{PTArtPoz} "
              "group by x.poztowid, pt.nazwa, v.symbol, v.wartosc order by 2, 1");
}

// Positions of a kind of document, grouped by article and price.
QString PozycjeB(const QString &zrodlo, bool zaokraglij)
{
    // Rows are split by the price before discount, so an article sold at two such prices takes two
    // rows. 'zaokraglij' rounds each line's quantity to two places before summing, which can
    // differ from rounding the sum.
    const QString q = zaokraglij ? Lb("round(") + QB("l") + Lb(", 2)") : QB("l");
    // 'zrodlo' must join the lines as 'l' and the articles as 'pt' and end inside its where
    // clause, because the macros that follow add further " and " conditions.
    return Lb("select l.poztowid as ptid, pt.nazwa, l.cenajednprzedrabatem / 100.0 as cena, sum(") + q + Lb(") as ilosc, sum(")
         + VB("l", "cenajed") + Lb(") as wartbrutto, sum(") + VB("l", "cenajednprzedrabatem") + Lb(") as bezrabatu ") + zrodlo
         + Lb("{PTJedenTyp}{PTArtPoz} group by l.poztowid, pt.nazwa, l.cenajednprzedrabatem order by pt.nazwa, 3");
}

QString PozycjeZTillB(const QString &typy)
{
    return Lb("from poztrsprz t join pozdokrozch l on l.poztransakcid = t.id join poztow pt on pt.id = l.poztowid where ")
         + OkresD5("t.data") + Lb(" and t.typtransakcji in (") + typy + Lb(")");
}

QString PozycjeWZB(const QString &bity)
{
    // The contractor join reads h.kontrahid and must therefore come after the document's join.
    // 'bity' may hold macros, which are filled in when the query is opened.
    return Lb("from poztrsprz t join pozdokrozch l on l.poztransakcid = t.id join nagldokrozch h on h.id = l.nagldokrozchid")
         + kKontrahent + Lb(" join poztow pt on pt.id = l.poztowid where h.typdok = 3 and ") + OkresD5("t.data") + bity;
}

// A document's gross per rate (hundredths summed, zloty) with its VAT
// rounded per document and rate; 'warunek' narrows the lines through 'n'.
QString NaDokumentyB(const QString &linie, const QString &warunek)
{
    // The left join keeps lines that have no nagltr row. Conditions such as "n.nrparagonu is null"
    // rely on it to find them. 'warunek' stands alone after the where, so it may contain an "or".
    return Lb("select x.dok, x.vatsymbol, x.vatwartproc / 100.0 as vatproc, sum(x.kwota) / 100.0 as brutto from (") + linie
         + Lb(") x left join nagltr n on n.nagltrid = x.nagltrid where ") + warunek
         + Lb(" group by x.dok, x.vatsymbol, x.vatwartproc");
}

QString StawkiB(const QString &linie, const QString &warunek)
{
    // VAT is rounded per document and then added. Two documents of 0.08 at 23% give 0.01 each, so
    // 0.02, whereas 0.16 taken at once would give 0.03.
    return Lb("select d.vatsymbol, d.vatproc, sum(d.brutto) as brutto, "
              "sum(round(d.brutto / (1 + d.vatproc / 100) * d.vatproc / 100, 2)) as vat from (")
         + NaDokumentyB(linie, warunek) + Lb(") d group by d.vatsymbol, d.vatproc order by d.vatsymbol, d.vatproc");
}

QString LinieFakturB(const QString &warunek)
{
    // The letter in front of the id keeps an invoice and a receipt with the same number from being
    // grouped as one document; receipts use 'T'.
    return Lb("select 'H' || h.id as dok, l.vatsymbol, l.vatwartproc, l.kwota, l.nagltrid from nagldokrozch h "
              "join pozdokrozch l on l.nagldokrozchid = h.id where coalesce(h.dotyczytypdok, 0) = 0 and ")
         + OkresD5("h.data") + warunek;
}

QString LinieParagonowB()
{
    // The first column has no name here, so this text can only follow LinieFakturB in a union,
    // which supplies the name 'dok'.
    return Lb("select 'T' || l.nagltrid, l.vatsymbol, l.vatwartproc, l.kwota, l.nagltrid from poztrsprz t "
              "join pozdokrozch l on l.poztransakcid = t.id where t.typdok in (12, 31) and ")
         + OkresD5("t.data");
}

// Tied to the outer query through h.id. Being an exists test it is never null, so "not" in front
// of it gives the exact opposite and each invoice falls into one of the two lists.
const QString kPrzelew = QStringLiteral("exists (select 1 from fpldok fd join formplat fp on fp.id = fd.formaplid "
                                        "where fd.tabledok = 18 and fd.dokid = h.id and fp.typ = 2)");

// An entry with no datafisk counts as outside the period. Left null, it would also fail the
// negated test in oqFiskInnyD5 and vanish from both sides.
QString FiskOkresB() { return Lb("coalesce(") + OkresD5("n.datafisk") + Lb(", false)"); }
QString FiskB() { return Lb("coalesce(n.fisk, 0) = 1 and n.nrparagonu is not null and ") + FiskOkresB(); }

QString LinieFiskB()
{
    // The inner join on nagltr limits the list to lines with a printer entry, and the period is
    // judged by the fiscal date instead of the sale date.
    return Lb("from pozdokrozch l join nagltr n on n.nagltrid = l.nagltrid join poztow pt on pt.id = l.poztowid "
              "left join grupypoztow g on g.id = pt.grupaid where ")
         + FiskB();
}

QString FiskMatB(const char *klucz, const char *grupa, bool makra)
{
    // 'klucz' and 'grupa' are pasted in front of further columns, so each must end with a comma or
    // be empty. With both empty the rows are grouped by rate alone. 'grupa' serves the group by
    // and the order by, which keeps them in step.
    return Lb("select ") + Lb(klucz) + Lb("l.vatwartproc / 100.0 as stawkavat, l.vatsymbol, sum(") + QB("l")
         + Lb(") as ilosc, sum(") + VB("l", "cenajed") + Lb(") as wartbrutto, sum(") + VB("l", "cenajednprzedrabatem")
         + Lb(") as bezrabatu, sum(round(") + VB("l", "cenajed")
         + Lb(" / (1 + l.vatwartproc / 10000.0) * l.vatwartproc / 10000.0, 2)) as wartvat ") + LinieFiskB()
         + (makra ? Lb("{PTJedenTyp}{PTArtPoz}") : QString()) + Lb(" group by ") + Lb(grupa)
         + Lb("l.vatsymbol, l.vatwartproc order by ") + Lb(grupa) + Lb("l.vatsymbol");
}

// The period's documents of every kind: (typdok, subtypdok, sortuj, nrdok,
// data); 'faktury' keeps the invoices and receipts.
QString DokumentyB(bool faktury)
{
    const auto r = [](const char *typ, const char *sub, const char *sort, const QString &z) {
        return QStringLiteral("select %1 as typdok, %2 as subtypdok, %3 as sortuj, ").arg(Lb(typ), Lb(sub), Lb(sort)) + z;
    };
    // 'typ' is only the value put out in the typdok column. It filters nothing, so 'warunek' has
    // to repeat the document type.
    const auto rozch = [&](const char *typ, const char *sub, const char *sort, const QString &warunek,
                           const char *data = "h.data", const QString &dolacz = {}) {
        return r(typ, sub, sort, Lb("h.nrdok, ") + Lb(data) + Lb(" as data from nagldokrozch h") + dolacz + Lb(" where ")
                                     + OkresD5(data) + warunek);
    };
    QStringList l = {
        r("5", "0", "1", Lb("n.nrdok, n.data from nagldokprzych n where n.typdok = 5 and ") + OkresD5("n.data")),
        r("22", "0", "2", Lb("k.numer, k.data from naglkorprzych k where ") + OkresD5("k.data")),
        r("n.typdok", "0", "3", Lb("n.nrdok, n.data from nagldokprzych n where n.typtransakcji in ('IP', 'MP') and ")
                                      + OkresD5("n.data")),
    };
    if (faktury) {
        const char *const sorty[4][3] = {{"6", "7", "7.5"}, {"7.5", "7.7", "7.9"}, {"8", "9", "9.5"}, {"10", "11", "11.5"}};
        // The first index is what the invoice was made from and the second its type: a typdok 65
        // from a cash WZ gets subtype :sdWZGotowka and sort key 7.9. KindTitle knows the subtypes
        // as fixed numbers and must agree with the values given here.
        const char *const subs[4] = {"0", ":sdWZGotowka", "3", "12"};
        const QString warunki[4] = {Lb(" and coalesce(h.dotyczytypdok, 0) = 0"),
                                    Lb(" and h.dotyczytypdok = 3 and ") + kGot, Lb(" and h.dotyczytypdok = 3 and ") + kNieGot,
                                    Lb(" and h.dotyczytypdok = 12")};
        const char *const typy[3] = {"1", "10", "65"};
        for (int w = 0; w < 4; ++w)
            for (int t = 0; t < 3; ++t)
                l << rozch(typy[t], subs[w], sorty[w][t], Lb(" and h.typdok = ") + Lb(typy[t]) + warunki[w]);
        // The number is cast to text because the parts of a union must match in type and the other
        // documents carry text numbers.
        l << r("12", "0", "12", Lb("t.numer::text, t.data from poztrsprz t where t.typdok in (12, 31) and ") + OkresD5("t.data"));
    }
    l << rozch("17", "0", "13", Lb(" and h.typdok = 17"), "h.datasprzedazy");
    const struct { const char *sub, *sort3, *sort29; QString bity; } wz[] = {
        {":sdWZGotowka", "13.5", "13.75", kNieFlota + Lb(" and ") + kGot},
        {"0", "14", "15", kNieFlota + Lb(" and ") + kNieGot},
        {"3", "16", "17", kFlota + Lb(" and ") + kNieGot}};
    // Each state gives one row for issues and one for their corrections. The three bit conditions
    // exclude one another, so a document is not counted under two subtypes.
    for (const auto &w : wz) {
        l << rozch("3", w.sub, w.sort3, Lb(" and h.typdok = 3 and ") + w.bity, "h.data", kKontrahent);
        l << rozch("29", w.sub, w.sort29, Lb(" and h.typdok = 29 and ") + w.bity, "h.data", kKontrahent);
    }
    l << rozch("4", "0", "18", Lb(" and h.typdok = 4 and coalesce(h.dotyczytypdok, 0) = 0 and h.typtransakcji in ('Z', 'ZK')"));
    l << rozch("30", "0", "19", Lb(" and h.typdok = 30 and coalesce(h.dotyczytypdok, 0) = 0 and h.typtransakcji in ('Z', 'ZK')"));
    // Subtypes 1 and 2 are made up here to tell ZN and ZZ apart; BeginDocumentList turns them back
    // into those codes when it opens the list.
    l << rozch("4", "1", "20", Lb(" and h.typdok = 4 and h.typtransakcji = 'ZN'"));
    l << rozch("4", "2", "22", Lb(" and h.typdok = 4 and h.typtransakcji = 'ZZ'"));
    // The type is read from the document itself, so the stock corrections are grouped under
    // whatever typdok they carry.
    l << rozch("h.typdok", "0", "24", Lb(" and h.typtransakcji in ('IW', 'MN')"));
    l << r("27", "0", "25", Lb("n.nrdok, n.data from naglprzec n where ") + OkresD5("n.data"));
    return l.join(Lb(" union all "));
}

QString DokNrB(bool faktury)
{
    // First and last numbers are chosen by date and not by text: with "9" issued before "10" the
    // range reads 9 to 10, where a text minimum would give "10". A kind whose first or last number
    // is empty is dropped.
    return Lb("select x.typdok, x.subtypdok, x.sortuj, (array_agg(x.nrdok order by x.data, x.nrdok))[1] as odnr, "
              "(array_agg(x.nrdok order by x.data desc, x.nrdok desc))[1] as donr, count(*) as ilosc from (")
         + DokumentyB(faktury)
         + Lb(") x group by x.typdok, x.subtypdok, x.sortuj having coalesce((array_agg(x.nrdok order by x.data, x.nrdok))[1], '') "
              "<> '' and coalesce((array_agg(x.nrdok order by x.data desc, x.nrdok desc))[1], '') <> '' order by x.sortuj");
}

QHash<QString, QString> ZbudujBil()
{
    QHash<QString, QString> k;
    // The report alone, its previous daily report and the report ending at
    // its reading by outer joins: the first report keeps its period.
    k[Lb("oqNaglD5")] = Lb("select r.*, coalesce(p.id, 0) as previd, coalesce(e.id, r.id) as endid from naglrapd5 r "
                           "left join lateral (select q.id from naglrapd5 q where q.typrap = 1 and q.nagodczytydoid = r.nagodczytyodid "
                           "order by q.id limit 1) p on true left join lateral (select q.id from naglrapd5 q "
                           "where q.nagodczytydoid = r.nagodczytydoid order by q.id limit 1) e on true where r.id = :ID");
    // An inactive fuel is still listed when it had a movement or stock in the period, so its value
    // does not go missing from the balance.
    k[Lb("oqPal")] = Lb("select pt.id, pt.nazwa from poztow pt where pt.typpoztow = 1 and (pt.aktywny = 1 or pt.id in (")
                   + RuchyB(false) + Lb(")) order by pt.nazwa, pt.id");
    // The row with id 0 appears only when goods without a group moved or were in stock. The final
    // order by counts columns, as it applies to the whole union: name, then id.
    k[Lb("oqGrupyPT")] = Lb("select g.id, g.aktywny, g.nazwa from grupypoztow g where exists (select 1 from poztow pt "
                            "where pt.grupaid = g.id and pt.aktywny = 1{PTJedenTyp}{PTArt}) "
                            "union all select 0, 1, 'BEZ NAZWY' where exists (select 1 from (")
                       + RuchyB(true) + Lb(") x join poztow pt on pt.id = x.poztowid left join grupypoztow g on g.id = pt.grupaid "
                                          "where g.id is null{PTJedenTyp}{PTArt}) order by 3, 1");
    // A measure's number picks both its SQL and its name, so the name table, the cases of MiaraB
    // and the enum behind them must keep the same order.
    for (int m = 0; m < 12; ++m) {
        k[Lb(kMiaryB[m]) + Lb("Pal")] = MiaraPalB(m);
        k[Lb(kMiaryB[m]) + Lb("Gr")] = MiaraGrB(m);
    }
    k[Lb("oqMatSprz")] = MatSprzB();
    // Both cash macros have a place here, and BeginPositions names one of them for each call, so
    // one text serves the cash and the non-cash list.
    k[Lb("oqWZPozTow")] = PozycjeB(PozycjeWZB(Lb(" and ") + kNieFlota + Lb("{WZGotowka}{NieWZGotowka}")), false);
    k[Lb("oqFlotaPozTow")] = PozycjeB(PozycjeWZB(Lb(" and ") + kFlota + Lb(" and ") + kNieGot), false);
    k[Lb("oqPrzelewPozTow")] = PozycjeB(PozycjeZTillB(Typy({"T"})), true);
    k[Lb("oqRWPozTow")] = PozycjeB(PozycjeZTillB(Typy({"Z", "ZN", "ZZ", "R", "A"})), true);
    k[Lb("oqKorParPozTow")] = PozycjeB(Lb("from nagldokrozch h join pozdokrozch l on l.nagldokrozchid = h.id "
                                          "left join kontrahent k on k.id = h.kontrahid join poztow pt on pt.id = l.poztowid "
                                          "where h.typdok = 17 and ") + OkresD5("h.datasprzedazy"),
                                       false);
    const QString sprzedaz = LinieFakturB(Lb(" and h.typdok in (1, 3)")) + Lb(" union all ") + LinieParagonowB();
    // A receipt number exists, but the entry is not marked fiscal or was printed outside the
    // period.
    const QString inny = Lb("n.nrparagonu is not null and (coalesce(n.fisk, 0) = 0 or not ") + FiskOkresB() + Lb(")");
    k[Lb("oqFVPrzelewStawki")] = StawkiB(LinieFakturB(Lb(" and h.typdok = 1 and ") + kPrzelew), Lb("true"));
    k[Lb("oqFVFiskStawki")] = StawkiB(LinieFakturB(Lb(" and h.typdok = 1 and not ") + kPrzelew), Lb("true"));
    k[Lb("oqSprzStawki")] = StawkiB(sprzedaz, Lb("true"));
    k[Lb("oqSprzFiskStawki")] = StawkiB(sprzedaz, FiskB());
    // No receipt number, or one of the cases above. For entries marked 0 or 1 this is the
    // complement of FiskB, so the fiscal and the non-fiscal table together make up oqSprzStawki.
    k[Lb("oqSprzNiefiskStawki")] = StawkiB(sprzedaz, Lb("n.nrparagonu is null or ") + inny);
    k[Lb("oqFiskInnyD5")] = StawkiB(sprzedaz, inny);
    // Receipts printed in this period but sold outside it. The lateral join finds the daily report
    // of the sale; its period is open at the start and closed at the end, so a sale exactly at a
    // report's end belongs to that report and not to the next. With no such report the receipt is
    // still listed.
    k[Lb("oqFiskDod")] =
        Lb("select r.numer as nrrap, r.datado as datarap, d.nrparagonu, d.datapar, sum(d.brutto) as brutto, "
           "sum(round(d.brutto / (1 + d.vatproc / 100) * d.vatproc / 100, 2)) as vat from ("
           "select n.nagltrid, n.nrparagonu, min(t.data) as datapar, l.vatwartproc / 100.0 as vatproc, sum(l.kwota) / 100.0 as brutto "
           "from poztrsprz t join pozdokrozch l on l.poztransakcid = t.id join nagltr n on n.nagltrid = l.nagltrid "
           "where t.typdok in (12, 31) and ")
        + OkresD5("n.datafisk") + Lb(" and not (") + OkresD5("t.data")
        + Lb(") group by n.nagltrid, n.nrparagonu, l.vatwartproc) d left join lateral (select q.numer, q.datado from naglrapd5 q "
             "where q.typrap = 1 and d.datapar > q.dataod and d.datapar <= q.datado order by q.id limit 1) r on true "
             "group by r.numer, r.datado, d.nagltrid, d.nrparagonu, d.datapar order by d.datapar, d.nrparagonu");
    k[Lb("oqFiskMatSprz")] = FiskMatB("l.poztowid as ptid, coalesce(pt.nazwa, 'BEZ NAZWY') as nazwa, ",
                                      "l.poztowid, pt.nazwa, ", true);
    // Groups are told apart by name only, so two groups of the same name share a row.
    k[Lb("oqFiskMatSprzGr")] = FiskMatB("coalesce(g.nazwa, 'BEZ NAZWY') as nazwa, ", "coalesce(g.nazwa, 'BEZ NAZWY'), ", true);
    k[Lb("oqFiskMatSprzStawkaVAT")] = FiskMatB("", "", false);
    k[Lb("oqDokNr")] = DokNrB(true);
    // The detailed section leaves out invoices and receipts, and BeginDocumentList follows this
    // list row by row.
    k[Lb("oqDokNrDet")] = DokNrB(false);

    // The document lists, by date.
    const QString wartP = VB("p", "cenasprzed", "iloscsprz");
    // Grouping includes n.id, so two documents that share a number and date stay separate rows.
    k[Lb("oqNDP")] = Lb("select n.nrdok, n.data, k.nazwa as kontrahnazwa, sum(") + wartP + Lb(") as wartbrutto, sum(") + wartP
                   + Lb(" * p.vatprocent / 10000.0) as wartvat from nagldokprzych n join pozdokprzych p on p.nagldokprzychid = n.id "
                        "join poztow pt on pt.id = p.poztowid left join kontrahent k on k.id = n.kontrahid "
                        "where n.typdok = :TypDok and ")
                   + OkresD5("n.data") + Lb("{KorektaStanuP} group by n.id, n.nrdok, n.data, k.nazwa order by n.data, n.id");
    const QString wartL = VB("l", "cenajednprzedrabatem");
    // Corrections without an issue document have no lines to value. The second half of the union
    // lists them with zeros, so the printed list still shows every correction of the period.
    k[Lb("oqPZK")] = Lb("select x.nrdok, x.data, x.kontrahnazwa, x.wartbrutto, x.wartvat from (select k.naglkorprzychid as id, k.numer as nrdok, k.data, "
                        "kn.nazwa as kontrahnazwa, -sum(") + wartL + Lb(") as wartbrutto, -sum(round(") + wartL
                   + Lb(" * l.vatwartproc / 10000.0, 2)) as wartvat from naglkorprzych k join pozkorprzych pk on pk.naglkorprzychid = k.naglkorprzychid "
                        "join pozdokrozch l on l.id = pk.pozdokrozchid join poztow pt on pt.id = l.poztowid "
                        "left join nagldokprzych d on d.id = k.nagldokprzychid left join kontrahent kn on kn.id = d.kontrahid "
                        "where k.nagldokrozchid is not null and ")
                   + OkresD5("k.data")
                   + Lb(" group by k.naglkorprzychid, k.numer, k.data, kn.nazwa union all select k.naglkorprzychid, k.numer, k.data, kn.nazwa, 0, 0 "
                        "from naglkorprzych k left join nagldokprzych d on d.id = k.nagldokprzychid "
                        "left join kontrahent kn on kn.id = d.kontrahid where k.nagldokrozchid is null and ")
                   + OkresD5("k.data") + Lb(") x order by x.data, x.id");
    // Values are the header's stored totals in hundredths and not a sum over lines. The row of
    // macros lets the same text list WZ, internal issues and stock corrections.
    k[Lb("oqNDR")] = Lb("select h.id, h.nrdok, h.data, h.kontrahnazwa, coalesce(h.razemwartosc, 0) / 100.0 as wartbrutto, "
                        "coalesce(h.razemvat, 0) / 100.0 as wartvat from nagldokrozch h where h.typdok = :TypDok "
                        "and coalesce(h.dotyczytypdok, 0) = :DotyczyTypDok and ")
                   + OkresD5("h.data") + Lb("{KorektaStanu}{Flota}{NieFlota}{WZGotowka}{NieWZGotowka}{TypTransakcji} "
                                            "order by h.data, h.id");
    k[Lb("oqZwrotyPar")] = Lb("select h.nrdok, h.data, h.kontrahnazwa, -coalesce(h.razemwartosc, 0) / 100.0 as wartbrutto, "
                              "-coalesce(h.razemvat, 0) / 100.0 as wartvat from nagldokrozch h where h.typdok = 17 and ")
                         + OkresD5("h.datasprzedazy") + Lb(" order by h.datasprzedazy, h.id");
    // The change against the previous version found through previd: 8000 after 10000 gives -20.00.
    // A document without a previous version counts in full.
    k[Lb("oqNDRK")] = Lb("select h.nrdok, h.data, h.kontrahnazwa, (coalesce(h.razemwartosc, 0) - coalesce(p.razemwartosc, 0)) / 100.0 "
                         "as wartbrutto, (coalesce(h.razemvat, 0) - coalesce(p.razemvat, 0)) / 100.0 as wartvat from nagldokrozch h "
                         "left join nagldokrozch p on p.id = h.previd where h.typdok = :TypDok "
                         "and coalesce(h.dotyczytypdok, 0) = :DotyczyTypDok and ")
                    + OkresD5("h.data") + Lb("{Flota}{NieFlota}{WZGotowka}{NieWZGotowka} order by h.data, h.id");
    // VAT is rounded per receipt and rate first, then the rates of a receipt are added into one
    // row.
    k[Lb("oqPar")] = Lb("select d.nrdok, min(d.data) as data, '' as kontrahnazwa, sum(d.brutto) as wartbrutto, "
                        "sum(round(d.brutto / (1 + d.vatproc / 100) * d.vatproc / 100, 2)) as wartvat from ("
                        "select t.numer::text as nrdok, min(t.data) as data, l.vatwartproc / 100.0 as vatproc, "
                        "sum(l.kwota) / 100.0 as brutto from poztrsprz t join pozdokrozch l on l.poztransakcid = t.id "
                        "where t.typdok in (12, 31) and ")
                   + OkresD5("t.data") + Lb(" group by t.numer, l.vatwartproc) d group by d.nrdok order by min(d.data), d.nrdok");
    const auto wart = [](const char *cena) { return QStringLiteral("round(%1 * p.%2 / 100.0, 2)").arg(QB("p"), Lb(cena)); };
    const auto vatW = [&](const char *cena) {
        return QStringLiteral("%1 / (1 + coalesce(v.wartosc, 0) / 10000.0) * coalesce(v.wartosc, 0) / 10000.0").arg(wart(cena));
    };
    // New value less old, so a price cut gives a negative amount. Goods without a rate count as 0%
    // and add no VAT.
    k[Lb("oqPrzec")] = Lb("select n.nrdok, n.data, '' as kontrahnazwa, sum(") + wart("cenanew") + Lb(" - ") + wart("cenaold")
                     + Lb(") as wartbrutto, sum(") + vatW("cenanew") + Lb(" - ") + vatW("cenaold")
                     + Lb(") as wartvat from naglprzec n join pozprzec p on p.naglid = n.id join poztow pt on pt.id = p.poztowid "
                          "left join vat v on v.id = pt.vatid where ")
                     + OkresD5("n.data") + Lb(" group by n.id, n.nrdok, n.data order by n.data, n.id");
    return k;
}

} // namespace

// Gives a document kind's heading from the type and subtype that DokumentyB puts out. A pair
// without a title yields an empty string. The WZ types 3 and 29 pass no title for subtype 12,
// since they are not made from receipts.
QString KindTitle(qint64 typDok, qint64 subTypDok)
{
    const auto t = [](const char *s) { return QString::fromUtf8(s); };
    const auto rodzina = [&](const char *podstawa, const char *wz, const char *par, const char *got) -> QString {
        switch (subTypDok) {
        case 0: return t(podstawa);
        case 3: return t(wz);
        case 12: return par ? t(par) : QString();
        case 16777216: return t(got);
        default: return {};
        }
    };
    switch (typDok) {
    case 1: return rodzina("Faktury", "Faktury z WZ", "Faktury z paragonów", "Faktury z WZ gotówka/karta");
    case 10: return rodzina("Korekty faktur", "Korekty faktur z WZ", "Korekty faktur z paragonów",
                            "Korekty faktur z WZ gotówka/karta");
    case 65: return rodzina("Anulowania faktur", "Anulowania faktur z WZ", "Anulowania faktur z paragonów",
                            "Anulowania faktur z WZ gotówka/karta");
    case 3: return rodzina("Wydania na WZ", "Wydania na WZ Flota", nullptr, "Wydania na WZ gotówka/karta");
    case 29: return rodzina("Korekty wydań na WZ", "Korekty wydań na WZ Flota", nullptr, "Korekty wydań na WZ gotówka/karta");
    case 4:
        switch (subTypDok) {
        case 0: return t("Rozchody wewnętrzne - zużycie");
        case 1: return t("Rozchody wewnętrzne - wydania nagród");
        case 2: return t("Rozchody wewnętrzne - zniszczenie");
        case 3: return t("Rozchody wewnętrzne - bon");
        default: return {};
        }
    case 5: return t("Przyjęcia zewnętrzne");
    case 12: return t("Paragony");
    case 17: return t("Zwroty paragonów");
    case 18: return t("Korekty stanu magazynu - rozchody");
    case 19: return t("Korekty stanu magazynu - przychody");
    case 22: return t("Korekty przyjęć zewnętrznych");
    case 27: return t("Przeceny");
    case 30: return t("Korekty rozchodów wewnętrznych");
    default: return {};
    }
}

// Pairs the query texts with the macros their braces refer to. Each macro begins with " and ", so
// it can only stand after a condition. PTArtPoz differs from PTArt by type 128, which the article
// and position lists include and the group rows do not.
TdmBilansRozch::TdmBilansRozch(QSqlDatabase db)
    : TdmZapytaniaD5(std::move(db), Zapytania(),
                     {{Lb("PTJedenTyp"), Lb(" and pt.typpoztow = :Typ")},
                      {Lb("PTArt"), Lb(" and pt.typpoztow in (2, 4, 32)")},
                      {Lb("PTArtPoz"), Lb(" and pt.typpoztow in (2, 4, 32, 128)")},
                      {Lb("WZGotowka"), Lb(" and ") + kGot},
                      {Lb("NieWZGotowka"), Lb(" and ") + kNieGot},
                      {Lb("Flota"), Lb(" and ") + kFlota},
                      {Lb("NieFlota"), Lb(" and ") + kNieFlota},
                      {Lb("KorektaStanu"), Lb(" and h.typtransakcji in ('IW', 'MN')")},
                      {Lb("KorektaStanuP"), Lb(" and n.typtransakcji in ('IP', 'MP')")},
                      {Lb("TypTransakcji"), Lb(" and h.typtransakcji = :TypTransakcji")}})
{
}

const QHash<QString, QString> &TdmBilansRozch::Zapytania()
{
    // Built on the first call and then shared by all sources. The static's initialisation runs
    // once even with several threads, and callers get a reference to a table that never changes.
    static const QHash<QString, QString> k = ZbudujBil();
    return k;
}

bool TPrintSourceBilRozch::SetParams(void *record)
{
    // A null record leaves the earlier parameters in place. The cast is unchecked, so 'record'
    // must really point to a TParamWydrukuD5.
    if (record)
        m_p = *static_cast<const TParamWydrukuD5 *>(record);
    return true;
}

void TPrintSourceBilRozch::Open()
{
    resetTotals();
    // The query module is kept until Close, so a second Open reuses it with its session. The
    // session given in the parameters comes first, then the main one if it exists.
    if (!m_dm)
        m_dm = std::make_unique<TdmBilansRozch>(m_p.Sesja.isValid() ? m_p.Sesja
                                                : db::dmMainODAC ? db::dmMainODAC->GetSession() : QSqlDatabase());
    // Must run before any block opens: the dates and both snapshot ids read here go into the
    // parameters of every later query.
    m_dm->Otworz(m_nagl, Lb("oqNaglD5"), {{Lb("ID"), m_p.ReportId}});
    m_dataOd = m_nagl.Value(Lb("dataod"));
    m_dataDo = m_nagl.Value(Lb("datado"));
    m_prevID = m_nagl.Int(Lb("previd"));
    m_endID = m_nagl.Int(Lb("endid"));
}

void TPrintSourceBilRozch::Close()
{
    // The header list is closed before the module that opened it is released.
    m_nagl.Zamknij();
    m_dm.reset();
}

QVariantMap TPrintSourceBilRozch::parametry(Rodzaj r) const
{
    // The same map is handed to all queries, so it holds names that a given query does not use.
    QVariantMap p{{Lb("pDataOd"), m_dataOd},      {Lb("pDataDo"), m_dataDo},        {Lb("ID"), m_p.ReportId},
                  {Lb("pPrevID"), m_prevID},      {Lb("pEndID"), m_endID},          {Lb("sdFlotaVelox"), sdFlotaVeloxB},
                  {Lb("sdWZGotowka"), sdWZGotowka}};
    // :Typ is set just for the kinds where makra names PTJedenTyp. The article kind uses fixed
    // type lists instead, and the two functions must be changed together.
    switch (r) {
    case Rodzaj::Paliwa: p[Lb("Typ")] = 1; break;
    case Rodzaj::Uslugi: p[Lb("Typ")] = 8; break;
    case Rodzaj::Zestawy: p[Lb("Typ")] = 128; break;
    default: break;
    }
    return p;
}

QStringList TPrintSourceBilRozch::makra(Rodzaj r) const
{
    switch (r) {
    case Rodzaj::Artykuly: return {Lb("PTArt"), Lb("PTArtPoz")};
    case Rodzaj::Wszystkie: return {};
    default: return {Lb("PTJedenTyp")};
    }
}

// Fuel and group rows.

Currency TPrintSourceBilRozch::miara(int i) const
{
    const TListaD5 &m = m_miary[size_t(i)];
    const TListaD5 &wiersze = m_miaryPal ? m_pal : m_grupy;
    // A measure has no record for a row it has no value in. The list may then stand on another
    // article, and comparing ids turns that into zero instead of printing a neighbour's amount.
    if (!m.Otwarta() || m.Eof() || !wiersze.Otwarta() || wiersze.Eof())
        return {};
    if (m.Int(m_miaryPal ? Lb("ptid") : Lb("id")) != wiersze.Int(Lb("id")))
        return {};
    return m.Cur(Lb("wartbrutto"));
}

Currency TPrintSourceBilRozch::rabatWiersza() const
{
    // Adds value before discount less value after it over the six issue measures, each only if it
    // stands on the current row. 105.00 before and 100.00 after gives 5.00.
    Currency r;
    const TListaD5 &wiersze = m_miaryPal ? m_pal : m_grupy;
    for (int i : {Sprzedaz, WZ, WZG, Flota, SprzKor, RW}) {
        const TListaD5 &m = m_miary[size_t(i)];
        if (m.Otwarta() && !m.Eof() && !wiersze.Eof()
            && m.Int(m_miaryPal ? Lb("ptid") : Lb("id")) == wiersze.Int(Lb("id")))
            r += m.Cur(Lb("bezrabatu")) - m.Cur(Lb("wartbrutto"));
    }
    return r;
}

void TPrintSourceBilRozch::ustawMiary()
{
    // Has to be called after each move of the row list; until then the measures still point to the
    // previous row.
    const TListaD5 &wiersze = m_miaryPal ? m_pal : m_grupy;
    const QVariant id = wiersze.Value(Lb("id"));
    for (TListaD5 &m : m_miary)
        m.Locate({{m_miaryPal ? Lb("ptid") : Lb("id"), id}});
}

void TPrintSourceBilRozch::AddRow()
{
    // Every row is added, including rows that przechodzi later leaves out of print, so the block
    // sums also cover values the block itself does not test.
    for (int i = 0; i < 12; ++i)
        m_sumy[size_t(i)] += miara(i);
    m_sumy[Rabat] += rabatWiersza();
}

bool TPrintSourceBilRozch::przechodzi(bool zapasy) const
{
    // Each measure is tested by itself and not their sum, so a sale of 10.00 cancelled by a
    // correction of -10.00 still prints its row.
    static const int kWydania[] = {Sprzedaz, WZ, WZG, Flota, RW, SprzKor, Przeceny};
    static const int kZapasy[] = {Begin, End, Dost, DostKor, Wydania};
    if (zapasy) {
        for (int i : kZapasy)
            if (miara(i) != Currency())
                return true;
        return false;
    }
    for (int i : kWydania)
        if (miara(i) != Currency())
            return true;
    return false;
}

void TPrintSourceBilRozch::AddToTotals()
{
    // WZG is left out, so m_razem carries none of it. Its row value and block sum are still
    // available through poleWiersza.
    for (int i = Begin; i <= Rabat; ++i)
        if (i != WZG)
            m_razem[size_t(i)] += m_sumy[size_t(i)];
}

// Runs when the rows are used up. m_miaryPal keeps its value, so sum fields printed after the last
// row still find the right side.
void TPrintSourceBilRozch::zamknijWiersze()
{
    (m_miaryPal ? m_pal : m_grupy).Zamknij();
    for (TListaD5 &m : m_miary)
        m.Zamknij();
    AddToTotals();
}

// Opens a table of rows with its twelve measures and stops on the first row worth printing.
// Returns true, meaning skip the block, when no row passes; the lists are then already closed and
// the sums added to the totals.
bool TPrintSourceBilRozch::BeginRows(Rodzaj r, bool zapasy)
{
    resetBlockSums();
    // Set before anything else, because the helpers choose between fuels and groups by this flag.
    m_miaryPal = r == Rodzaj::Paliwa;
    const QVariantMap p = parametry(r);
    const QStringList mk = makra(r);
    m_dm->Otworz(m_miaryPal ? m_pal : m_grupy, m_miaryPal ? Lb("oqPal") : Lb("oqGrupyPT"), p, mk);
    for (int i = 0; i < 12; ++i) {
        QVariantMap pm = p;
        // Only the two stock measures read pID: End takes the closing snapshot and Begin the
        // previous one.
        pm[Lb("pID")] = i == End ? m_endID : m_prevID;
        m_dm->Otworz(m_miary[size_t(i)], Lb(kMiaryB[i]) + (m_miaryPal ? Lb("Pal") : Lb("Gr")), pm, mk);
    }
    TListaD5 &wiersze = m_miaryPal ? m_pal : m_grupy;
    if (!wiersze.Eof()) {
        ustawMiary();
        AddRow();
    }
    // Rows that fail the test are passed over, but were added to the sums by AddRow beforehand.
    while (!wiersze.Eof() && !przechodzi(zapasy)) {
        wiersze.Next();
        if (!wiersze.Eof()) {
            ustawMiary();
            AddRow();
        }
    }
    if (wiersze.Eof()) {
        zamknijWiersze();
        return true;
    }
    return false;
}

// Moves to the next printable row. Returns true when there is none or the list is not open, so a
// step on a block that was skipped ends at once.
bool TPrintSourceBilRozch::krokWierszy(bool zapasy)
{
    TListaD5 &wiersze = m_miaryPal ? m_pal : m_grupy;
    if (!wiersze.Otwarta())
        return true;
    for (;;) {
        wiersze.Next();
        if (wiersze.Eof()) {
            zamknijWiersze();
            return true;
        }
        ustawMiary();
        AddRow();
        if (przechodzi(zapasy))
            return false;
    }
}

// Lists.

bool TPrintSourceBilRozch::otworz(TListaD5 &l, const char *zapytanie, const QVariantMap &p, const QStringList &m)
{
    // Answers whether there is a first record. An empty list stays open, and closing it is up to
    // the caller.
    m_dm->Otworz(l, Lb(zapytanie), p, m);
    return !l.Eof();
}

void TPrintSourceBilRozch::dodajPozycje(const TListaD5 &l)
{
    // Every position family keeps its gross value in the Sprzedaz slot, WZ and RW as well; only
    // one such block is summed at a time.
    m_sumy[Sprzedaz] += l.Cur(Lb("wartbrutto"));
    m_sumy[Rabat] += l.Cur(Lb("bezrabatu")) - l.Cur(Lb("wartbrutto"));
    m_sumy[Ilosc] += l.Cur(Lb("ilosc"));
}

void TPrintSourceBilRozch::dodajSprzedaz(const TListaD5 &l)
{
    dodajPozycje(l);
    m_sumy[VAT] += l.Cur(Lb("wartvat"));
}

namespace {

// The index is the family number, which also selects the list in m_poz and the row of bases in
// polePozycji. Moving an entry here means moving it there too.
const char *const kPozycjeB[] = {"oqWZPozTow", "oqPrzelewPozTow", "oqFlotaPozTow", "oqRWPozTow", "oqKorParPozTow"};

} // namespace

bool TPrintSourceBilRozch::BeginPositions(int rodzina, int miejsce, bool gotowka, bool zamknijPusty)
{
    // Place 0, the fuels, starts a family, so the totals begin again there and then grow over
    // services and articles.
    if (miejsce == 0)
        resetTotals();
    resetBlockSums();
    const Rodzaj r = miejsce == 0 ? Rodzaj::Paliwa : miejsce == 1 ? Rodzaj::Uslugi : Rodzaj::Artykuly;
    QStringList mk = makra(r);
    // Only family 0 has the cash and non-cash variants; the other families' texts have no place
    // for these macros.
    if (rodzina == 0)
        mk << (gotowka ? Lb("WZGotowka") : Lb("NieWZGotowka"));
    TListaD5 &l = m_poz[size_t(rodzina)];
    if (!otworz(l, kPozycjeB[rodzina], parametry(r), mk)) {
        // With 'zamknijPusty' an empty block is closed on the spot. For place 0 that also puts the
        // family's totals back to zero.
        if (zamknijPusty)
            ClosePositionsBlock(rodzina, miejsce);
        return true;
    }
    dodajPozycje(l);
    return false;
}

void TPrintSourceBilRozch::ClosePositionsBlock(int rodzina, int miejsce)
{
    m_poz[size_t(rodzina)].Zamknij();
    // Place 0 replaces the total and later places add to it: 100.00 of fuel, 20.00 of services and
    // 5.00 of articles end as 125.00.
    for (int i : {Sprzedaz, Rabat, Ilosc})
        m_razem[size_t(i)] = (miejsce == 0 ? Currency() : m_razem[size_t(i)]) + m_sumy[size_t(i)];
}

bool TPrintSourceBilRozch::BeginArticleSales(int miejsce)
{
    if (miejsce == 0)
        resetTotals();
    resetBlockSums();
    const Rodzaj r = miejsce == 0 ? Rodzaj::Paliwa : miejsce == 1 ? Rodzaj::Uslugi : Rodzaj::Artykuly;
    // The block is never skipped: with no records it prints without a row, and the following
    // krokListy closes the list.
    if (otworz(m_mat, "oqMatSprz", parametry(r), makra(r)))
        dodajSprzedaz(m_mat);
    return false;
}

bool TPrintSourceBilRozch::BeginFiscalSales(int miejsce)
{
    // Place 3 lists the rates and leaves both the sums and the totals of the three earlier places
    // untouched, so those can still be printed.
    if (miejsce == 3) {
        if (otworz(m_fiskStawki, "oqFiskMatSprzStawkaVAT", parametry(Rodzaj::Wszystkie), {}))
            return false;
        m_fiskStawki.Zamknij();
        return true;
    }
    if (miejsce == 0)
        resetTotals();
    resetBlockSums();
    const Rodzaj r = miejsce == 0 ? Rodzaj::Paliwa : miejsce == 1 ? Rodzaj::Uslugi : Rodzaj::Artykuly;
    // Services and articles share one list, so the first of them must be finished before the other
    // opens.
    TListaD5 &l = miejsce == 0 ? m_fiskMat : m_fiskMatGr;
    if (!otworz(l, miejsce == 0 ? "oqFiskMatSprz" : "oqFiskMatSprzGr", parametry(r), makra(r))) {
        l.Zamknij();
        for (int i : {Sprzedaz, VAT, Rabat, Ilosc})
            m_razem[size_t(i)] += m_sumy[size_t(i)];
        return true;
    }
    m_sumy[Sprzedaz] = l.Cur(Lb("wartbrutto"));
    m_sumy[VAT] = l.Cur(Lb("wartvat"));
    m_sumy[Ilosc] = l.Cur(Lb("ilosc"));
    return false;
}

namespace {

const char *const kStawkiB[] = {"oqFVPrzelewStawki", "oqFVFiskStawki", "oqSprzStawki", "oqSprzNiefiskStawki",
                                "oqSprzFiskStawki", "oqFiskInnyD5"};

} // namespace

bool TPrintSourceBilRozch::BeginRateList(int blok)
{
    // Blocks 30 to 35 index their lists and kStawkiB by blok - 30, in the same order. Block 43 has
    // a list and a query of its own.
    TListaD5 &l = blok == 43 ? m_fiskDod : m_stawki[size_t(blok - 30)];
    if (blok == 43)
        resetBlockSums();
    if (!otworz(l, blok == 43 ? "oqFiskDod" : kStawkiB[blok - 30], parametry(Rodzaj::Wszystkie), {})) {
        // An empty list is skipped, but its sums are cleared so that the previous rate table's
        // figures are not printed again.
        m_sumy[Brutto] = m_sumy[VAT] = Currency();
        l.Zamknij();
        return true;
    }
    m_sumy[Brutto] = l.Cur(Lb("brutto"));
    m_sumy[VAT] = l.Cur(Lb("vat"));
    return false;
}

void TPrintSourceBilRozch::BeginDocumentList()
{
    m_sumy[VAT] = m_sumy[Brutto] = Currency();
    // The kind to list is the current row of block 41, so that block must stand on a record.
    // Without one the type is 0 and the default branch below looks for documents of type 0.
    const qint64 typ = m_dokNrDet.Otwarta() && !m_dokNrDet.Eof() ? m_dokNrDet.Int(Lb("typdok")) : 0;
    const qint64 sub = m_dokNrDet.Otwarta() && !m_dokNrDet.Eof() ? m_dokNrDet.Int(Lb("subtypdok")) : 0;
    QVariantMap p = parametry(Rodzaj::Wszystkie);
    QStringList mk;
    const char *zapytanie = nullptr;
    const auto wz = [&](const char *q, qint64 t) {
        zapytanie = q;
        p[Lb("TypDok")] = t;
        p[Lb("DotyczyTypDok")] = 0;
        // Mirrors the three bit conditions of DokumentyB, so that the list holds the documents
        // counted under the same subtype.
        if (sub == 3)
            mk = {Lb("Flota"), Lb("NieWZGotowka")};
        else if (sub == sdWZGotowka)
            mk = {Lb("NieFlota"), Lb("WZGotowka")};
        else
            mk = {Lb("NieFlota"), Lb("NieWZGotowka")};
    };
    switch (typ) {
    case 5: zapytanie = "oqNDP"; p[Lb("TypDok")] = 5; break;
    case 19: zapytanie = "oqNDP"; p[Lb("TypDok")] = 19; mk = {Lb("KorektaStanuP")}; break;
    case 22: zapytanie = "oqPZK"; break;
    case 17: zapytanie = "oqZwrotyPar"; break;
    case 3: wz("oqNDR", 3); break;
    case 29: wz("oqNDRK", 29); break;
    case 4:
        zapytanie = "oqNDR";
        p[Lb("TypDok")] = 4;
        p[Lb("DotyczyTypDok")] = 0;
        // Translates the made-up subtypes of typdok 4 back into codes: 1 is ZN, 2 is ZZ, and
        // anything else Z.
        p[Lb("TypTransakcji")] = sub == 1 ? Lb("ZN") : sub == 2 ? Lb("ZZ") : Lb("Z");
        mk = {Lb("TypTransakcji")};
        break;
    case 30: zapytanie = "oqNDRK"; p[Lb("TypDok")] = 30; p[Lb("DotyczyTypDok")] = 0; break;
    case 18:
        zapytanie = "oqNDR";
        p[Lb("TypDok")] = 18;
        p[Lb("DotyczyTypDok")] = 0;
        mk = {Lb("KorektaStanu")};
        break;
    case 27: zapytanie = "oqPrzec"; break;
    default:
        // A kind no list serves lists the issue documents of its kind.
        zapytanie = "oqNDR";
        p[Lb("TypDok")] = typ;
        p[Lb("DotyczyTypDok")] = 0;
        break;
    }
    if (otworz(m_dok, zapytanie, p, mk)) {
        // The first record is taken into the sums here; krokListy adds the ones after it.
        m_sumy[Brutto] = m_dok.Cur(Lb("wartbrutto"));
        m_sumy[VAT] = m_dok.Cur(Lb("wartvat"));
    }
}

// Decides whether a heading over a whole family is printed, by trying its three places until one
// has a record. Returns true when all are empty. Its sums are only a by-product: opening the
// family's place 0 afterwards starts the totals afresh.
bool TPrintSourceBilRozch::polaczone(int rodzina, bool gotowka)
{
    bool znalazl = false;
    for (int m = 0; m < 3 && !znalazl; ++m)
        znalazl = !BeginPositions(rodzina, m, gotowka, false);
    // All three places use the same list, which has to be closed so that the real blocks can open
    // it again.
    for (int m = 0; m < 3; ++m)
        ClosePositionsBlock(rodzina, m);
    return !znalazl;
}

// Opens the list behind a block number and returns true if the block is to be left out. The
// numbers are not those of NextBlockRecord: 108 here opens the positions that 22 steps through
// there. Text that is not a number throws, and an unknown number prints its block.
bool TPrintSourceBilRozch::SkipBlock(const TBlockToken &token)
{
    bool ok = false;
    const int n = token.Text().left(256).toInt(&ok);
    if (!ok)
        throw std::invalid_argument("Blok " + token.Text().toStdString() + " nie jest liczbą");
    switch (n) {
    case 6: case 7: case 8: return BeginArticleSales(n - 6);
    case 40: otworz(m_dokNr, "oqDokNr", parametry(Rodzaj::Wszystkie), {}); return false;
    case 41:
        if (otworz(m_dokNrDet, "oqDokNrDet", parametry(Rodzaj::Wszystkie), {}))
            return false;
        m_dokNrDet.Zamknij();
        return true;
    case 42: BeginDocumentList(); return false;
    case 100: return true;
    case 116: case 117: case 118: case 119: case 120: return polaczone(n - 116, false);
    // Blocks 121 to 123 map straight to lists 30 to 32. The next two are crossed, 124 to 34 and
    // 125 to 33, so the run cannot be made into one formula.
    case 121: case 122: case 123: return BeginRateList(n - 121 + 30);
    case 124: return BeginRateList(34);
    case 125: return BeginRateList(33);
    case 126: return BeginRateList(35);
    case 127: return BeginRateList(43);
    case 128: return polaczone(0, true);
    case 130: case 131: case 132: case 133: return BeginFiscalSales(n - 130);
    case 140: return BeginRows(Rodzaj::Paliwa, false);
    case 141: return BeginRows(Rodzaj::Paliwa, true);
    case 142: return BeginRows(Rodzaj::Uslugi, false);
    case 143: return BeginRows(Rodzaj::Uslugi, true);
    case 144: return BeginRows(Rodzaj::Artykuly, false);
    case 145: return BeginRows(Rodzaj::Artykuly, true);
    case 146:
        // Looks at totals built by earlier row blocks, so this answer only means something once
        // those have been stepped to their end.
        for (int i : {Sprzedaz, WZ, SprzKor, RW, Przeceny, Rabat})
            if (m_razem[size_t(i)] != Currency())
                return false;
        return true;
    case 147:
        for (int i : {Dost, Wydania, DostKor, Begin, End})
            if (m_razem[size_t(i)] != Currency())
                return false;
        return true;
    case 148: return BeginRows(Rodzaj::Zestawy, false);
    case 149: return BeginRows(Rodzaj::Zestawy, true);
    case 150: case 151: case 152: return BeginPositions(0, n - 150, true);
    default:
        // Counts three places per family: 108 gives 7, so family 7 / 3 = 2 (Flota) and place 7 % 3
        // = 1 (services).
        if (n >= 101 && n <= 115)
            return BeginPositions((n - 101) / 3, (n - 101) % 3, false);
        return false;
    }
}

// Steps the list of a block and adds the record it lands on. At the end it closes the list,
// carries the sums into the totals where the block has any, and returns true.
bool TPrintSourceBilRozch::krokListy(int blok)
{
    TListaD5 *l = nullptr;
    int rodzina = -1;
    if (blok >= 6 && blok <= 8)
        l = &m_mat;
    else if (blok >= 15 && blok <= 29) {
        // The same split as in SkipBlock with another base: 22 gives 7, so family 2 and place 1.
        rodzina = (blok - 15) / 3;
        l = &m_poz[size_t(rodzina)];
    } else if (blok >= 30 && blok <= 35)
        l = &m_stawki[size_t(blok - 30)];
    else if (blok == 36)
        l = &m_fiskMat;
    else if (blok == 37 || blok == 38)
        l = &m_fiskMatGr;
    else if (blok == 39)
        l = &m_fiskStawki;
    else if (blok == 40)
        l = &m_dokNr;
    else if (blok == 41)
        l = &m_dokNrDet;
    else if (blok == 42)
        l = &m_dok;
    else if (blok == 43)
        l = &m_fiskDod;
    // A block whose list was never opened or is already closed ends here, without adding its sums
    // to the totals a second time.
    if (!l || !l->Otwarta())
        return true;
    l->Next();
    if (!l->Eof()) {
        // Blocks 39, 40 and 41 match none of these branches: the rate list and the two number
        // lists are not summed.
        if (blok <= 8 || blok == 36 || blok == 37 || blok == 38)
            dodajSprzedaz(*l);
        else if (rodzina >= 0)
            dodajPozycje(*l);
        else if (blok == 42) {
            m_sumy[Brutto] += l->Cur(Lb("wartbrutto"));
            m_sumy[VAT] += l->Cur(Lb("wartvat"));
        } else if (blok <= 35 || blok == 43) {
            m_sumy[Brutto] += l->Cur(Lb("brutto"));
            m_sumy[VAT] += l->Cur(Lb("vat"));
        }
        return false;
    }
    l->Zamknij();
    // Runs once per block, as the list has just been closed. The rate and document lists keep
    // their sums in m_sumy and do not touch the totals.
    if (blok <= 8 || blok == 36 || blok == 37 || blok == 38)
        for (int i : {Sprzedaz, VAT, Rabat, Ilosc})
            m_razem[size_t(i)] += m_sumy[size_t(i)];
    else if (rodzina >= 0)
        ClosePositionsBlock(rodzina, (blok - 15) % 3);
    return true;
}

// Returns true when the block has no further record. Blocks without a list, among them 9, 10 and
// 14, end after printing once.
bool TPrintSourceBilRozch::NextBlockRecord(const TBlockToken &token)
{
    bool ok = false;
    const int n = token.Text().toInt(&ok);
    if (!ok)
        throw std::invalid_argument("Blok " + token.Text().toStdString() + " nie jest liczbą");
    switch (n) {
    // The number only tells sales rows from stock rows. Whether fuels or groups are stepped was
    // settled by the last BeginRows.
    case 1: case 2: case 3: case 44: return krokWierszy(false);
    case 11: case 12: case 13: case 45: return krokWierszy(true);
    default: return n >= 6 && n <= 43 && n != 9 && n != 10 && n != 14 ? krokListy(n) : true;
    }
}

// Fields.

namespace {

// The rate text of a per-article row: letter, blank, whole percent ("##").
QString StawkaArtB(const TListaD5 &l)
{
    const Currency s = l.Cur(Lb("stawkavat"));
    // A zero rate prints no digits, just the letter, a blank and the percent sign; 23.00 prints as
    // "23%" after the letter.
    return VatRateLetter(quint16(l.Int(Lb("vatsymbol"))), QDateTime()) + QLatin1Char(' ')
         + (s == Currency() ? QString() : FB("0", s)) + QLatin1Char('%');
}

QString StawkaWierszaB(const TListaD5 &l)
{
    // Unlike the per-article text above, this one prints the number for every rate and puts a
    // blank before the percent sign.
    return VatRateLetter(quint16(l.Int(Lb("vatsymbol"))), QDateTime()) + QLatin1Char(' ') + FB("0", l.Cur(Lb("vatproc")))
         + Lb(" %");
}

// Guards every read of a row field, so that fields printed for a closed or finished list come out
// empty.
bool NaWierszuB(const TListaD5 &l) { return l.Otwarta() && !l.Eof(); }

} // namespace

// Serves the fuel rows and both ranges of group rows, as callers subtract their own base. Field
// 220 arrives as 20 and gives the row's sales; field 420 arrives as 220 and gives their block sum.
QString TPrintSourceBilRozch::poleWiersza(int k, bool paliwo) const
{
    // k is the number less the row's base: 10 name, then the measures.
    static const struct { int k; int miara; } kPola[] = {
        {20, Sprzedaz}, {30, WZ}, {40, SprzKor}, {50, RW}, {60, Przeceny}, {80, Dost}, {90, Wydania}, {100, DostKor},
        {110, Begin}, {120, End}, {130, Flota}, {140, WZG}};
    const TListaD5 &wiersze = paliwo ? m_pal : m_grupy;
    if (k == 10)
        return NaWierszuB(wiersze) ? wiersze.Text(Lb("nazwa")) : QString();
    // The measures are open for fuels or for groups, never for both. A field of the other side
    // prints 0.00 instead of a value that belongs to a different row.
    const bool naTych = m_miaryPal == paliwo;
    if (k == 70)
        return KwotaB(naTych ? rabatWiersza() : Currency());
    for (const auto &p : kPola) {
        if (p.k == k)
            return KwotaB(naTych ? miara(p.miara) : Currency());
        // Sums sit 200 above the matching row field, so one table entry serves both.
        if (p.k + 200 == k)
            return KwotaB(m_sumy[size_t(p.miara)]);
    }
    if (k == 270)
        return KwotaB(m_sumy[Rabat]);
    return Lb(" ");
}

QString TPrintSourceBilRozch::polePozycji(int n) const
{
    // One row per family and one base per place, 200 apart. All three bases of a family read the
    // same list, because its places are printed one after another.
    static const int kBazy[5][3] = {{4000, 4200, 4400}, {4600, 4800, 5000}, {5200, 5400, 5600}, {5800, 6000, 6200},
                                    {6400, 6600, 6800}};
    for (int r = 0; r < 5; ++r) {
        for (int b : kBazy[r]) {
            const TListaD5 &l = m_poz[size_t(r)];
            // For 4210 the first base gives 210, which matches nothing, and the second gives 10,
            // the quantity.
            const int k = n - b;
            switch (k) {
            case 0: return NaWierszuB(l) ? l.Text(Lb("nazwa")) : QString();
            case 10: return NaWierszuB(l) ? IloscB(l.Cur(Lb("ilosc"))) : QString();
            case 20: return NaWierszuB(l) ? KwotaB(l.Cur(Lb("cena"))) : QString();
            case 30: return NaWierszuB(l) ? KwotaB(l.Cur(Lb("wartbrutto"))) : QString();
            case 40: return NaWierszuB(l) ? KwotaB(l.Cur(Lb("bezrabatu")) - l.Cur(Lb("wartbrutto"))) : QString();
            case 110: return IloscB(m_sumy[Ilosc]);
            case 130: return KwotaB(m_sumy[Sprzedaz]);
            case 140: return KwotaB(m_sumy[Rabat]);
            default: break;
            }
            // Family totals exist only under the third place, one above its block sums: 4510 is
            // the articles' quantity and 4511 that of the family.
            if (b == kBazy[r][2]) {
                if (k == 111)
                    return IloscB(m_razem[Ilosc]);
                if (k == 131)
                    return KwotaB(m_razem[Sprzedaz]);
                if (k == 141)
                    return KwotaB(m_razem[Rabat]);
            }
        }
    }
    // A null string marks a number that no family knows; pole turns it into a blank.
    return {};
}

QString TPrintSourceBilRozch::pole(int n) const
{
    switch (n) {
    // Prints today's date, the day of printing, and not a date of the report.
    case 13: return contractors::MiastoWystawienia() + Lb(": ") + QDate::currentDate().toString(Lb("dd.MM.yyyy"));
    case 20: return m_dataOd.toDateTime().toString(Lb("yyyy.MM.dd HH:mm"));
    case 30: return m_dataDo.toDateTime().toString(Lb("yyyy.MM.dd HH:mm"));
    case 50: return m_nagl.Text(Lb("numer"));
    case 100: return sales::NazwaUzytkownika(qint32(m_nagl.Int(Lb("uzytkownikid"))));
    default: break;
    }
    // The upper bound is the End measure's sum: 540 less 200 is 340, that is 120 + 200 + 20, so
    // numbers between known ones fall through to a blank.
    if (n >= 210 && n <= 540)
        return poleWiersza(n - 200, true);
    if (n >= 610 && n <= 940)
        return poleWiersza(n - 600, false);
    if (n >= 1010 && n <= 1340)
        return poleWiersza(n - 1000, false);
    // Totals go in steps of ten through this table: 2070 gives index 5, the discount. WZG has no
    // field here, as it is not totalled.
    if (n >= 2020 && n <= 2130 && n % 10 == 0) {
        static const int kRazem[] = {Sprzedaz, WZ, SprzKor, RW, Przeceny, Rabat, Dost, Wydania, DostKor, Begin, End, Flota};
        return KwotaB(m_razem[size_t(kRazem[(n - 2020) / 10])]);
    }
    if (n >= 3000 && n < 3600) {
        // Fuels, services and articles take 200 numbers each and share the list, so 3010, 3210 and
        // 3410 all give the current row's quantity.
        const int k = (n - 3000) % 200;
        switch (k) {
        case 0: return NaWierszuB(m_mat) ? m_mat.Text(Lb("nazwa")) : QString();
        case 10: return NaWierszuB(m_mat) ? IloscB(m_mat.Cur(Lb("ilosc"))) : QString();
        case 20: return NaWierszuB(m_mat) ? KwotaB(m_mat.Cur(Lb("wartbrutto"))) : QString();
        case 30: return NaWierszuB(m_mat) ? KwotaB(m_mat.Cur(Lb("bezrabatu")) - m_mat.Cur(Lb("wartbrutto"))) : QString();
        case 40: return NaWierszuB(m_mat) ? KwotaB(m_mat.Cur(Lb("wartvat"))) : QString();
        case 50: return NaWierszuB(m_mat) ? StawkaArtB(m_mat) : QString();
        case 110: return IloscB(m_sumy[Ilosc]);
        case 120: return KwotaB(m_sumy[Sprzedaz]);
        case 130: return KwotaB(m_sumy[Rabat]);
        case 140: return KwotaB(m_sumy[VAT]);
        default: return Lb(" ");
        }
    }
    switch (n) {
    case 3610: return IloscB(m_razem[Ilosc]);
    case 3620: return KwotaB(m_razem[Sprzedaz]);
    case 3630: return KwotaB(m_razem[Rabat]);
    case 3640: return KwotaB(m_razem[VAT]);
    default: break;
    }
    if (n >= 4000 && n < 7000) {
        const QString t = polePozycji(n);
        // Covers both an unknown number and a list that stands on no row, as both come back null.
        return t.isNull() ? Lb(" ") : t;
    }
    if (n >= 7000 && n < 8200) {
        // 7410 gives list 2, the rates of all sales, and field 10, its gross value.
        const TListaD5 &l = m_stawki[size_t((n - 7000) / 200)];
        const int k = (n - 7000) % 200;
        switch (k) {
        case 0: return NaWierszuB(l) ? StawkaWierszaB(l) : QString();
        case 10: return NaWierszuB(l) ? KwotaB(l.Cur(Lb("brutto"))) : QString();
        case 20: return NaWierszuB(l) ? KwotaB(l.Cur(Lb("vat"))) : QString();
        case 30: return NaWierszuB(l) ? KwotaB(l.Cur(Lb("brutto")) - l.Cur(Lb("vat"))) : QString();
        case 110: return KwotaB(m_sumy[Brutto]);
        case 120: return KwotaB(m_sumy[VAT]);
        case 130: return KwotaB(m_sumy[Brutto] - m_sumy[VAT]);
        default: return Lb(" ");
        }
    }
    // Row fields of the fiscal lists. The net value is the gross less the VAT already rounded per
    // line, not a figure computed from the rate.
    const auto fiskWiersz = [&](const TListaD5 &l, int k) -> QString {
        if (!NaWierszuB(l))
            return {};
        switch (k) {
        case 0: return l.Text(Lb("nazwa"));
        case 10: return IloscB(l.Cur(Lb("ilosc")));
        case 20: return KwotaB(l.Cur(Lb("wartbrutto")));
        case 40: return KwotaB(l.Cur(Lb("wartvat")));
        case 50: return StawkaArtB(l);
        case 60: return KwotaB(l.Cur(Lb("wartbrutto")) - l.Cur(Lb("wartvat")));
        default: return Lb(" ");
        }
    };
    switch (n) {
    case 8200: return NaWierszuB(m_fiskDod) ? m_fiskDod.Text(Lb("nrrap")) : QString();
    case 8210: return NaWierszuB(m_fiskDod) ? m_fiskDod.Value(Lb("datarap")).toDateTime().toString(Lb("yyyy.MM.dd HH:mm")) : QString();
    case 8220: return NaWierszuB(m_fiskDod) ? m_fiskDod.Text(Lb("nrparagonu")) : QString();
    case 8230: return NaWierszuB(m_fiskDod) ? m_fiskDod.Value(Lb("datapar")).toDateTime().toString(Lb("yyyy.MM.dd HH:mm")) : QString();
    case 8240: return NaWierszuB(m_fiskDod) ? KwotaB(m_fiskDod.Cur(Lb("brutto"))) : QString();
    case 8250: return NaWierszuB(m_fiskDod) ? KwotaB(m_fiskDod.Cur(Lb("vat"))) : QString();
    case 8340: return KwotaB(m_sumy[Brutto]);
    case 8350: return KwotaB(m_sumy[VAT]);
    case 9000: case 9010: case 9020: case 9040: case 9050: case 9060: return fiskWiersz(m_fiskMat, n - 9000);
    case 9200: case 9210: case 9220: case 9240: case 9250: case 9260: return fiskWiersz(m_fiskMatGr, n - 9200);
    case 9400: case 9410: case 9420: case 9440: case 9450: case 9460: return fiskWiersz(m_fiskMatGr, n - 9400);
    // The three places share the block sums, so these numbers must be printed before the next
    // place opens and clears them.
    case 9110: case 9310: case 9510: return IloscB(m_sumy[Ilosc]);
    case 9120: case 9320: case 9520: return KwotaB(m_sumy[Sprzedaz]);
    case 9140: case 9340: case 9540: return KwotaB(m_sumy[VAT]);
    case 9160: case 9360: case 9560: return KwotaB(m_sumy[Sprzedaz] - m_sumy[VAT]);
    case 9610: return IloscB(m_razem[Ilosc]);
    case 9620: return KwotaB(m_razem[Sprzedaz]);
    case 9640: return KwotaB(m_razem[VAT]);
    case 9660: return KwotaB(m_razem[Sprzedaz] - m_razem[VAT]);
    case 9710: return NaWierszuB(m_fiskStawki) ? IloscB(m_fiskStawki.Cur(Lb("ilosc"))) : QString();
    case 9720: return NaWierszuB(m_fiskStawki) ? KwotaB(m_fiskStawki.Cur(Lb("wartbrutto"))) : QString();
    case 9740: return NaWierszuB(m_fiskStawki) ? KwotaB(m_fiskStawki.Cur(Lb("wartvat"))) : QString();
    case 9750: return NaWierszuB(m_fiskStawki) ? StawkaArtB(m_fiskStawki) : QString();
    case 9760: return NaWierszuB(m_fiskStawki) ? KwotaB(m_fiskStawki.Cur(Lb("wartbrutto")) - m_fiskStawki.Cur(Lb("wartvat"))) : QString();
    // The heading is worked out from the row's type and subtype, so a kind without a title prints
    // an empty name beside its numbers.
    case 10000: return NaWierszuB(m_dokNr) ? KindTitle(m_dokNr.Int(Lb("typdok")), m_dokNr.Int(Lb("subtypdok"))) : QString();
    case 10010: return NaWierszuB(m_dokNr) ? m_dokNr.Text(Lb("odnr")) : QString();
    case 10020: return NaWierszuB(m_dokNr) ? m_dokNr.Text(Lb("donr")) : QString();
    case 10030: return NaWierszuB(m_dokNr) ? QString::number(m_dokNr.Int(Lb("ilosc"))) : QString();
    case 10100: return NaWierszuB(m_dokNrDet) ? KindTitle(m_dokNrDet.Int(Lb("typdok")), m_dokNrDet.Int(Lb("subtypdok"))) : QString();
    case 10110: return NaWierszuB(m_dok) ? m_dok.Text(Lb("nrdok")) : QString();
    case 10130: return NaWierszuB(m_dok) ? m_dok.Text(Lb("kontrahnazwa")) : QString();
    case 10140: return NaWierszuB(m_dok) ? KwotaB(m_dok.Cur(Lb("wartbrutto")) - m_dok.Cur(Lb("wartvat"))) : QString();
    case 10150: return NaWierszuB(m_dok) ? KwotaB(m_dok.Cur(Lb("wartvat"))) : QString();
    case 10160: return NaWierszuB(m_dok) ? KwotaB(m_dok.Cur(Lb("wartbrutto"))) : QString();
    // Net is taken from the two sums, so gross, VAT and net always agree on paper.
    case 10240: return KwotaB(m_sumy[Brutto] - m_sumy[VAT]);
    case 10250: return KwotaB(m_sumy[VAT]);
    case 10260: return KwotaB(m_sumy[Brutto]);
    default: return Lb(" ");
    }
}

void TPrintSourceBilRozch::GetField(TFieldToken &token)
{
    token.SetString(pole(token.Number()));
}

namespace {

struct TRejestracjaBilRozch
{
    // Runs while the program's static objects are set up, so the printout is known before any code
    // asks for it.
    TRejestracjaBilRozch() { RegisterPrintTemp(WydrukBilRozch, CreateBilRozchSource); }
};

const TRejestracjaBilRozch rejestracjaBil;

} // namespace

quint16 CreateBilRozchSource(quint16 id, const TPrintTempContext &c, TPrintSource *&s, TTextFileLines *&lines,
                             TTemplateTokens *&tokens)
{
    // The new source is passed on with its template names, and the three reference arguments are
    // handed through for the loader to use.
    return WczytajSzablonD5(new TPrintSourceBilRozch(id, c.Printer), Lb("BilRozch.IMA"), Lb("BilRozch.TOK"), s, lines,
                            tokens);
}

// Does no work when called. A call to it ties this unit to the program, since a linker may leave
// out a library member that nothing refers to, and the static registration with it.
void RegisterWydrukBilRozch()
{
    (void)rejestracjaBil;
}

} // namespace vask::dailyreport
