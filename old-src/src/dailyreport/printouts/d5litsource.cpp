/*
 * Computes the totals of a report period once, on opening, and then lists tanks, meters, fuels,
 * VAT rates and currencies block by block. The turnover statements are unions of parts described
 * by TCzescLit: documents, till transactions and returns, with their own date, sign and netting.
 * Open loads the header, whose dates and reading ids reach the later statements through okres, and
 * stores the totals in members. SkipBlock then opens a block's list, NextBlockRecord steps through
 * and closes it, and pole turns a field number into text from the current row or a stored total.
 * SetParams must run before Open, as it creates the module that executes the statements.
 */
#include "dailyreport/printouts/d5litsource.h"

#include "core/settings/multilangman.h"
#include "core/settings/sharedvalues.h"
#include "core/util/textfilelines.h"
#include "dailyreport/printouts/ptd5sql.h"
#include "db/session/mainodac.h"
#include "print/printpaths.h"
#include "print/printtemp.h"
#include "print/templatetokens.h"
#include "sales/obliczenia.h"

#include <QDateTime>

namespace vask::dailyreport {

namespace {

QString Lt(const char *t) { return QString::fromLatin1(t); }

QString FL(const char *mask, Currency v) { return sales::FormatFloatSep(Lt(mask), QLatin1Char(','), v); }
QString Kwota(Currency v) { return FL(",0.00", v); }

// One part of a sales statement: lines 'l' of headers 'h' or of till lines
// 't', each with the line it corrects 'c' (net parts only) and its goods
// 'w'; when asked, only those paid with a form of the kind.
struct TCzescLit
{
    // Chooses the source and with it the alias that warunek may use: h for document headers, t for
    // till transactions.
    bool naglowki;
    QString warunek;
    // Two separate ways to reduce a sum: netto subtracts the corrected line from the line, while
    // znak -1 turns the whole line negative, as returns need.
    bool netto = false;
    int znak = 1;
    int formaTyp = 0;   // 0: any payment form
};

const QString kNrDok = QStringLiteral(" and coalesce(h.dotyczytypdok, 0) = 0 and coalesce(h.nrdok, '') <> ''");

TCzescLit Naglowki(const char *typy, int formaTyp = 0, bool zNrDok = true)
{
    // Netting is on for all documents, so originals and corrections can share one part. A line
    // without a dodid finds no c and keeps its full value, a correcting line gives the difference:
    // 100.00 corrected to 80.00 adds 100.00 and then -20.00.
    return {true, Lt("h.typdok in (") + Lt(typy) + Lt(") and ") + OkresD5("h.data") + (zNrDok ? kNrDok : QString()), true, 1,
            formaTyp};
}

TCzescLit Transakcje(const char *typy, int formaTyp = 0, bool netto = false)
{
    // A transaction carries its payment form in its own column, t.formapl, whereas a document has
    // payment rows; Wiersze therefore filters the two in different ways.
    return {false, Lt("t.typdok in (") + Lt(typy) + Lt(") and ") + OkresD5("t.data"), netto, 1, formaTyp};
}

TCzescLit Zwroty(int formaTyp = 0)
{
    // Returns are dated by datasprzedazy, unlike the parts made by Naglowki, and a returned line
    // of 30.00 enters as -30.00.
    return {true, Lt("h.typdok = 17 and ") + OkresD5("h.datasprzedazy"), false, -1, formaTyp};
}

// Each line's key columns and its quantity, gross, VAT and discount, signed
// and net of the corrected line.
QString Wiersze(const QList<TCzescLit> &czesci)
{
    const auto ilosc = [](const char *x) {
        return QStringLiteral("case when w.typpoztow = 1 then %1.ilosc / 100 else %1.ilosc end").arg(Lt(x));
    };
    // The discount is the value at the price before it, less the amount charged: 10 pieces at 650
    // make 65.00, and a kwota of 6175 leaves 3.25. The outer parentheses are needed because netto
    // puts a minus sign before the whole text or subtracts it.
    const auto rabat = [&](const char *x) {
        return QStringLiteral("(round(%1.cenajednprzedrabatem / 100.0 * (%2), 2) - %1.kwota / 100.0)").arg(Lt(x), ilosc(x));
    };
    QString sql;
    for (const TCzescLit &c : czesci) {
        const auto netto = [&](const QString &l, const QString &k) {
            // A line that corrects nothing meets a null from the left join, and a null would wipe
            // out the whole difference; coalesce makes it 0.
            const QString t = c.netto ? Lt("(") + l + Lt(" - coalesce(") + k + Lt(", 0))") : l;
            return c.znak < 0 ? Lt("-") + t : t;
        };
        // The parts are joined by union all because a plain union would merge two equal sales. The
        // goods join is an inner one, so a line without a goods row does not count. Payment rows
        // of documents are tested with "in" and not joined, or a document with two rows of the
        // same kind would have its lines counted twice.
        sql += (sql.isEmpty() ? QString() : Lt(" union all ")) + Lt("select w.nazwaskr, l.poztowid, w.typpoztow, ")
             + Lt("l.vatsymbol, l.vatwartproc, ") + netto(ilosc("l"), ilosc("c")) + Lt(" as ilosc, ")
             + netto(Lt("l.kwota / 100.0"), Lt("c.kwota / 100.0")) + Lt(" as brutto, ")
             + netto(VatLiniiD5("l"), VatLiniiD5("c")) + Lt(" as vat, ") + netto(rabat("l"), rabat("c")) + Lt(" as rabat, ")
             + Lt("case when coalesce(l.rabatwartosc, 0) > 0 then 1 else 0 end as rabatowana from ")
             + (c.naglowki ? Lt("nagldokrozch h join pozdokrozch l on l.nagldokrozchid = h.id ")
                           : Lt("poztrsprz t join pozdokrozch l on l.poztransakcid = t.id "))
             + Lt("left join pozdokrozch c on c.id = l.dodid join poztow w on w.id = l.poztowid ")
             + (c.formaTyp && !c.naglowki
                    ? QStringLiteral("join formplat fp on fp.id = t.formapl and fp.typ = %1 ").arg(c.formaTyp) : QString())
             + Lt("where ") + c.warunek
             // A document's payment forms are its payment rows.
             + (c.formaTyp && c.naglowki
                    ? QStringLiteral(" and h.id in (select fd.dokid from fpldok fd join formplat fp on fp.id = fd.formaplid "
                                     "where fd.tabledok = 18 and fp.typ = %1)").arg(c.formaTyp)
                    : QString());
    }
    // The callers add their own where and group by to this derived table, under the name x.
    return Lt("(") + sql + Lt(") x");
}

// Fuel per short name, or goods as one row.
QString NaPaliwa(const QList<TCzescLit> &czesci)
{
    // The columns brutto and vat are read by razem, the name and quantity by the fuel blocks. A
    // period without fuel sales gives no rows at all, unlike the goods statement below.
    return Lt("select x.nazwaskr, sum(x.ilosc) as ilosc, sum(x.brutto) as brutto, sum(x.vat) as vat from ") + Wiersze(czesci)
         + Lt(" where x.typpoztow = 1 group by x.nazwaskr order by x.nazwaskr");
}

QString NaTowary(const QList<TCzescLit> &czesci)
{
    // Without a group by there is exactly one row, and with no lines its sums would be null, hence
    // the coalesce.
    return Lt("select coalesce(sum(x.ilosc), 0) as ilosc, coalesce(sum(x.brutto), 0) as brutto, "
             "coalesce(sum(x.vat), 0) as vat from ")
         + Wiersze(czesci) + Lt(" where x.typpoztow <> 1");
}

// The stock-lot links of till lines, per tank of the lot's warehouse.
QString NaZbiorniki(const QString &linki)
{
    // The text passed in has to yield pozmagid and a signed ilosc in hundredths. A lot leads to
    // its warehouse and the warehouse to the tank: 4000 taken out and -1000 given back make 30 for
    // that tank.
    return Lt("select z.id as zbiornikid, sum(x.ilosc) / 100 as ilosc from (") + linki
         + Lt(") x join pozmag m on m.id = x.pozmagid join zbiornik z on z.magazynid = m.magazynid "
             "join poztow w on w.id = m.poztowid where w.typpoztow = 1 group by z.id order by z.id");
}

QString Kasa(const char *warunek)
{
    // The condition stands unbracketed before the next "and", so one containing "or" would need
    // brackets of its own. The sum is kept in hundredths and comes back as one row, 0 when nothing
    // matches.
    return Lt("select coalesce(sum(kwotarazem), 0) / 100.0 as kwotarazem from nagldokkasa where ") + Lt(warunek) + Lt(" and ")
         + OkresD5("data");
}

QHash<QString, QString> Zbuduj()
{
    QHash<QString, QString> k;
    k[Lt("oqNaglD5")] = Lt("select * from naglrapd5 where id = :ID");
    // Wraps a statement owned by TdmZELTOExD5, so its column names and its parameters matter here:
    // what it names must be among the values that okres binds.
    k[Lt("oqLiczniki")] = Lt("select x.dystrnruzytk as nrdystr, x.wazid as nrwaz, x.paliwoid, x.licznikkon as licznik, "
                           "x.licznikpocz as licznikod, x.przes, p.nazwaskr as poztownazwa from (")
                       + TdmZELTOExD5::Sql(Lt("squSprzLiczniki"))
                       + Lt(") x left join poztow p on p.id = x.paliwoid order by x.paliwoid, x.dystrnruzytk, x.wazid");
    // Starts from the tanks of the closing reading. A tank that is missing from the opening
    // reading stays in the list with a start of 0, thanks to the left join and the coalesce.
    k[Lt("oqZbPoczKon")] = Lt("select k.zbiornikid, p.nazwaskr, k.zbiorniknr, coalesce(o.stanewidencyjny, 0) / 100.0 as stanpocz, "
                            "coalesce(k.stanewidencyjny, 0) / 100.0 as stankon from odczytyzbiorniki k "
                            "join odczytyzbiorniki o on o.odczytid = :pOdczytyOdID and o.zbiornikid = k.zbiornikid "
                            "left join poztow p on p.id = k.poztowid where k.odczytid = :pOdczytyDoID order by k.zbiorniknr");
    // Has a row just for tanks that received something in the period; NaTymZbiorniku prints 0 for
    // the others.
    k[Lt("oqZbDost")] = Lt("select z.id as zbiornikid, sum(m.iloscpoczatkowa) / 100 as ilosc from nagldokprzych n "
                         "join pozdokprzych p on p.nagldokprzychid = n.id join pozmag m on m.pozdokprzychid = p.id "
                         "join zbiornik z on z.magazynid = m.magazynid join poztow w on w.id = p.poztowid "
                         "where n.typdok in (5, 19) and n.typtransakcji in ('D', 'H', 'C', 'IP', 'MP') and w.typpoztow = 1 and ")
                     + OkresD5("n.data") + Lt(" group by z.id order by z.id");
    // A shared beginning for several statements, which fixes the aliases h and l for the text that
    // follows.
    const QString linie = Lt("from nagldokrozch h join pozdokrozch l on l.nagldokrozchid = h.id ");
    // Issues and till transactions count as plus, quantity corrections and returns as minus. The
    // documents go by datasprzedazy here but by data in Naglowki, so one whose two dates lie in
    // different periods appears in the tank sales of one report and in the turnover of another.
    k[Lt("oqZbSprz")] = NaZbiorniki(
        Lt("select m.pozmagid, m.ilosc ") + linie + Lt("join poztrpozmag m on m.poztrid = l.poztransakcid "
            "where h.typdok in (1, 3, 4) and coalesce(h.dotyczytypdok, 0) = 0 and ") + OkresD5("h.datasprzedazy")
        // A quantity correction gives back the lots of the transaction it corrects.
        + Lt(" union all select m.pozmagid, -m.ilosc ") + linie + Lt("join pozdokrozch c on c.id = l.dotyczypozid "
            "join poztrpozmag m on m.poztrid = c.poztransakcid where h.typdok in (10, 29, 30) "
            "and coalesce(h.dotyczytypdok, 0) = 0 and (coalesce(h.standokumentu, 0) & 2048) <> 0 and ")
        + OkresD5("h.datasprzedazy")
        + Lt(" union all select m.pozmagid, -m.ilosc ") + linie + Lt("join poztrpozmag m on m.poztrid = l.poztransakcid "
            "where h.typdok = 17 and ") + OkresD5("h.datasprzedazy")
        + Lt(" union all select m.pozmagid, m.ilosc from poztrsprz t join poztrpozmag m on m.poztrid = t.id "
            "where t.typdok in (12, 31) and ") + OkresD5("t.data"));
    k[Lt("oqPaliwoSprz")] = Lt("select x.nazwaskr, x.poztowid, sum(x.ilosc) as ilosc, sum(x.brutto) as brutto from ")
                         + Wiersze({Naglowki("1, 10, 3, 29, 4, 30"), Zwroty(), Transakcje("12, 31")})
                         + Lt(" where x.typpoztow = 1 group by x.nazwaskr, x.poztowid order by x.nazwaskr, x.poztowid");
    // Makes four statements, oqPalGot, oqTowGot, oqPalKK and oqTowKK, out of payment kinds 1 and
    // 4. Their names do not occur whole here, so a rename has to follow the uses in Open and in
    // the block table.
    for (const auto &[nazwa, typ] : {std::pair{"Got", 1}, std::pair{"KK", 4}}) {
        const QList<TCzescLit> c = {Naglowki("1, 10", typ), Transakcje("12, 31", typ), Zwroty(typ)};
        k[Lt("oqPal") + Lt(nazwa)] = NaPaliwa(c);
        k[Lt("oqTow") + Lt(nazwa)] = NaTowary(c);
    }
    // Payment kind 2 limits just the invoices and their corrections. Kinds 3 and 29 enter with any
    // payment and without the kNrDok condition, so these totals need not agree with the list by
    // VAT rate, which applies it.
    const QList<TCzescLit> wzFvt = {Naglowki("1, 10", 2), Naglowki("3, 29", 0, false)};
    k[Lt("oqPalWZFVT")] = NaPaliwa(wzFvt);
    k[Lt("oqTowWZFVT")] = NaTowary(wzFvt);
    k[Lt("oqPalRW")] = NaPaliwa({Naglowki("4, 30", 0, false)});
    k[Lt("oqTowRW")] = NaTowary({Naglowki("4, 30", 0, false)});
    // The one till part that is netted against the corrected line.
    k[Lt("oqPalPrzes")] = NaPaliwa({Transakcje("20", 0, true)});
    const QList<TCzescLit> sprzedaz = {Naglowki("1, 10, 3, 29, 4, 30, 20"), Transakcje("12, 31"), Zwroty()};
    k[Lt("oqSprzStawki")] = Lt("select x.vatsymbol, x.vatwartproc / 100.0 as vatprocent, sum(x.brutto) as brutto, "
                             "sum(x.vat) as vat from ")
                         + Wiersze(sprzedaz) + Lt(" group by x.vatsymbol, x.vatwartproc order by x.vatsymbol, x.vatwartproc");
    k[Lt("oqRabaty")] = Lt("select coalesce(sum(x.rabatowana), 0) as ilosc, coalesce(sum(x.rabat), 0) as rabat from ")
                     + Wiersze(sprzedaz);
    // Lines are first reduced to their nagltr rows, from the till and from documents together, and
    // then the distinct numbers are counted. Five lines on one receipt count as 1, and so does a
    // receipt reached both ways.
    k[Lt("oqIloscPar")] = Lt("select count(distinct n.nrparagonu) as ilosc from (select l.nagltrid from poztrsprz t "
                           "join pozdokrozch l on l.poztransakcid = t.id where t.typdok in (12, 31) and ")
                       + OkresD5("t.data") + Lt(" union select l.nagltrid ") + linie + Lt("where ") + OkresD5("h.data")
                       + Lt(") x join nagltr n on n.nagltrid = x.nagltrid where coalesce(n.nrparagonu, '') <> ''");
    k[Lt("oqWal")] = Lt("select w.skrot, p.kurs, sum(p.ilosc) as ilosc from walutaprzych p join waluta w on w.walutaid = p.walutaid "
                      "where p.typdokid in (104, 18) and ") + OkresD5("p.data")
                  + Lt(" group by w.skrot, p.kurs order by w.skrot, p.kurs");
    k[Lt("oqAnulPar")] = Lt("select count(*) as ilosc, coalesce(sum(h.razemwartosc), 0) / 100.0 as brutto from nagldokrozch h "
                          "where h.typdok = 17 and ") + OkresD5("h.datasprzedazy");
    k[Lt("oqKP")] = Kasa("typdok = 9");
    // Documents of kind 8 are divided between this statement and oqInkaso by the bit of value 8 in
    // standok, so none is counted in both. A standok of 10 has the bit (10 & 8 = 8) and goes to
    // oqInkaso; a null counts as 0 and stays here.
    k[Lt("oqKW")] = Kasa("typdok = 8 and (coalesce(standok, 0) & 8) = 0");
    k[Lt("oqInkaso")] = Kasa("typdok = 8 and (coalesce(standok, 0) & 8) <> 0");
    k[Lt("oqPozPalD5")] = Lt("select * from pozpald5 where naglid = :ID order by poztowid");
    return k;
}

} // namespace

const QHash<QString, QString> &TdmD5Lit::Zapytania()
{
    static const QHash<QString, QString> k = Zbuduj();
    return k;
}

QString TytulD5Lit(qint64 typRap)
{
    // The report type is the position in this table, 0 to 3, so the order of the entries must not
    // change.
    static const struct { const char *klucz, *tekst; } kTytuly[] = {
        {"sptD5LitRapTmp", "Rap. tymczasowy"}, {"sptD5LitRapDobowy", "Rap. dobowy"},
        {"sptD5LitRapZb", "Rap. zbiorczy"}, {"sptD5LitRapInw", "Rap. inwentaryzacyjny"}};
    if (typRap < 0 || typRap >= qint64(std::size(kTytuly)))
        return {};
    const QString d = QString::fromUtf8(kTytuly[typRap].tekst);
    // The built-in text serves twice: as the default handed to the language manager and as the
    // title when there is no manager.
    TMultiLangManager *m = MultiLangGlobal();
    return m ? m->GetConstTxt(Lt("ptD5Lit"), Lt(kTytuly[typRap].klucz), d) : d;
}

bool TD5LitSource::SetParams(void *record)
{
    if (record)
        m_p = *static_cast<const TParamWydrukuD5 *>(record);
    // Open, razem and SkipBlock all work through this module, so SetParams has to be called again
    // before an Open that follows Close. The caller's session is preferred, then the main one;
    // failing both, the connection is an invalid one.
    m_dm = std::make_unique<TdmD5Lit>(m_p.Sesja.isValid() ? m_p.Sesja
                                      : db::dmMainODAC ? db::dmMainODAC->GetSession() : QSqlDatabase());
    return true;
}

QVariantMap TD5LitSource::okres() const
{
    // One map serves the totals and the blocks alike, whichever of the names a statement uses. It
    // reads the header row, so m_nagl must be loaded before the first call.
    return {{Lt("pDataOd"), m_nagl.Value(Lt("dataod"))}, {Lt("pDataDo"), m_nagl.Value(Lt("datado"))},
            {Lt("pOdczytyOdID"), m_nagl.Value(Lt("nagodczytyodid"))},
            {Lt("pOdczytyDoID"), m_nagl.Value(Lt("nagodczytydoid"))}, {Lt("ID"), m_p.ReportId}};
}

// Returns the gross and adds the VAT to what the argument already holds, which lets Open gather
// one VAT figure over several statements. The loop suits both the fuel lists with many rows and
// the goods statements with one.
Currency TD5LitSource::razem(const char *nazwa, Currency &vat) const
{
    TListaD5 l;
    m_dm->Otworz(l, Lt(nazwa), okres());
    Currency brutto;
    for (; !l.Eof(); l.Next()) {
        brutto += l.Cur(Lt("brutto"));
        vat += l.Cur(Lt("vat"));
    }
    return brutto;
}

void TD5LitSource::Open()
{
    // Has to come first, since okres takes the dates and the reading ids from this row.
    m_dm->Otworz(m_nagl, Lt("oqNaglD5"), {{Lt("ID"), m_p.ReportId}});
    m_tytul = TytulD5Lit(m_nagl.Int(Lt("typrap")));
    // Reads a single column of the first row. The statements used with it are sums without a group
    // by, which return a row even for an empty period. The list is local, so taking a value and a
    // count from oqAnulPar runs that statement twice.
    const auto jedna = [&](const char *nazwa, const char *kolumna) {
        TListaD5 l;
        m_dm->Otworz(l, Lt(nazwa), okres());
        return l.Cur(Lt(kolumna));
    };
    const auto liczba = [&](const char *nazwa, const char *kolumna) {
        TListaD5 l;
        m_dm->Otworz(l, Lt(nazwa), okres());
        return qint32(l.Int(Lt(kolumna)));
    };
    // Both sums must start from zero because razem just adds to them; a second Open would
    // otherwise carry over the VAT of the first.
    FuelVatTotal = GoodsVatTotal = Currency();
    FuelCashTotal = razem("oqPalGot", FuelVatTotal);
    FuelWzInvoiceTotal = razem("oqPalWZFVT", FuelVatTotal);
    FuelInternalIssueTotal = razem("oqPalRW", FuelVatTotal);
    FuelCardTotal = razem("oqPalKK", FuelVatTotal);
    FuelTestPumpTotal = razem("oqPalPrzes", FuelVatTotal);
    // Must follow the four totals it is made of. Fuel pumped as a test counts as non-cash, and
    // goods have no such item. With parts of 200.00, 50.00, 30.00 and 120.00 the result is 400.00,
    // and with 500.00 in cash field 330 prints 900.00.
    FuelNonCashTotal = FuelWzInvoiceTotal + FuelInternalIssueTotal + FuelTestPumpTotal + FuelCardTotal;
    ReceiptCount = liczba("oqIloscPar", "ilosc");
    GoodsCashTotal = razem("oqTowGot", GoodsVatTotal);
    GoodsWzInvoiceTotal = razem("oqTowWZFVT", GoodsVatTotal);
    GoodsInternalIssueTotal = razem("oqTowRW", GoodsVatTotal);
    GoodsCardTotal = razem("oqTowKK", GoodsVatTotal);
    GoodsNonCashTotal = GoodsWzInvoiceTotal + GoodsInternalIssueTotal + GoodsCardTotal;
    ReturnsValue = jedna("oqAnulPar", "brutto");
    ReturnsCount = liczba("oqAnulPar", "ilosc");
    DiscountTotal = jedna("oqRabaty", "rabat");
    DiscountLineCount = liczba("oqRabaty", "ilosc");
    KpTotal = jedna("oqKP", "kwotarazem");
    KwTotal = jedna("oqKW", "kwotarazem");
    DepositTotal = jedna("oqInkaso", "kwotarazem");
}

void TD5LitSource::Close()
{
    m_dm.reset();
}

// A block's list and the statement it opens.
struct TD5LitSource::TBlok
{
    int nr;
    // A pointer to a member rather than to a list, so that one static table serves all instances.
    TListaD5 TD5LitSource::*lista;
    const char *zapytanie;
};

const TD5LitSource::TBlok *TD5LitSource::blok(const TBlockToken &token) const
{
    // Blocks 1 to 3 share the tank list and blocks 4 to 6 the meter list. A block reopens its list
    // from the start and closes it at the end, so blocks with the same list can follow one another
    // but cannot be nested.
    static const TBlok kBloki[] = {
        {1, &TD5LitSource::m_zb, "oqZbPoczKon"},        {2, &TD5LitSource::m_zb, "oqZbPoczKon"},
        {3, &TD5LitSource::m_zb, "oqZbPoczKon"},        {4, &TD5LitSource::m_liczniki, "oqLiczniki"},
        {5, &TD5LitSource::m_liczniki, "oqLiczniki"},   {6, &TD5LitSource::m_liczniki, "oqLiczniki"},
        {7, &TD5LitSource::m_paliwoSprz, "oqPaliwoSprz"}, {8, &TD5LitSource::m_palGot, "oqPalGot"},
        {10, &TD5LitSource::m_palWzFvt, "oqPalWZFVT"},  {11, &TD5LitSource::m_palRw, "oqPalRW"},
        {12, &TD5LitSource::m_palKk, "oqPalKK"},        {13, &TD5LitSource::m_palPrzes, "oqPalPrzes"},
        {14, &TD5LitSource::m_stawki, "oqSprzStawki"},  {15, &TD5LitSource::m_wal, "oqWal"},
    };
    bool ok = false;
    const int n = token.Text().toInt(&ok);
    for (const TBlok &b : kBloki)
        if (ok && b.nr == n)
            return &b;
    return nullptr;
}

namespace {

// The tank's row of a per-tank list; a miss keeps the position.
void NaZbiorniku(TListaD5 &lista, const TListaD5 &zbiorniki)
{
    // Past the last tank there is no id to look for, so the list is left where it stands.
    if (!zbiorniki.Eof())
        lista.Locate({{Lt("zbiornikid"), zbiorniki.Value(Lt("zbiornikid"))}});
}

} // namespace

bool TD5LitSource::SkipBlock(const TBlockToken &token)
{
    const TBlok *b = blok(token);
    if (!b)
        return false;
    // Opening the list puts its first row in place before the fields are read. The answer is false
    // even when the list is empty, so a block is not left out for want of rows.
    m_dm->Otworz(this->*b->lista, Lt(b->zapytanie), okres());
    // Block 2 also shows receipts and sales per tank, so both lists are set to the first tank
    // here; NextBlockRecord does the same for the later ones.
    if (b->nr == 2) {
        m_dm->Otworz(m_zbDost, Lt("oqZbDost"), okres());
        m_dm->Otworz(m_zbSprz, Lt("oqZbSprz"), okres());
        NaZbiorniku(m_zbDost, m_zb);
        NaZbiorniku(m_zbSprz, m_zb);
    }
    return false;
}

bool TD5LitSource::NextBlockRecord(const TBlockToken &token)
{
    const TBlok *b = blok(token);
    if (!b)
        return true;
    TListaD5 &l = this->*b->lista;
    l.Next();
    // Must come after the step, because the look-up uses the tank on which m_zb now stands.
    if (b->nr == 2) {
        NaZbiorniku(m_zbDost, m_zb);
        NaZbiorniku(m_zbSprz, m_zb);
    }
    if (!l.Eof())
        return false;
    // With the list closed, Tekst gives an empty text and Wart a zero, so a field read outside its
    // block shows no leftover row.
    l.Zamknij();
    if (b->nr == 2) {
        m_zbDost.Zamknij();
        m_zbSprz.Zamknij();
    }
    return true;
}

namespace {

// A per-tank figure: the list's row when it stands on the tank, else 0.
Currency NaTymZbiorniku(const TListaD5 &lista, const TListaD5 &zbiorniki)
{
    // The ids have to be compared because a failed look-up keeps the old position. With tanks 1, 2
    // and 3 and receipts for 1 and 3, the list still stands on tank 1 while tank 2 is printed;
    // without the test tank 2 would show the receipts of tank 1.
    if (!lista.Otwarta() || lista.Eof() || zbiorniki.Eof()
        || lista.Int(Lt("zbiornikid")) != zbiorniki.Int(Lt("zbiornikid")))
        return {};
    return lista.Cur(Lt("ilosc"));
}

// The value of a list that is not open prints as its end: nothing.
QString Tekst(const TListaD5 &l, const char *kolumna) { return l.Otwarta() ? l.Text(Lt(kolumna)) : QString(); }
Currency Wart(const TListaD5 &l, const char *kolumna) { return l.Otwarta() ? l.Cur(Lt(kolumna)) : Currency(); }

// The whole percent in two digits at least ("08"): the number masks pad no
// whole digits.
QString DwieCyfry(Currency v)
{
    const QString t = FL("0", v);
    // The padding works on the finished text: 8 becomes 08 and 23 stays. A negative text is
    // returned as it is, or a zero could land before the minus sign.
    return t.startsWith(QLatin1Char('-')) ? t : t.rightJustified(2, QLatin1Char('0'));
}

} // namespace

// Tries the table of fuel lists first and the switch second; a number known to neither gives a
// space.
QString TD5LitSource::pole(int n) const
{
    const auto paliwo = [&](const TListaD5 &l, int k) {
        switch (k) {
        case 0: return Tekst(l, "nazwaskr");
        case 1: return Kwota(Wart(l, "ilosc"));
        default: return Kwota(Wart(l, "brutto"));
        }
    };
    // Five lists share one layout: od is the name, od + 10 the quantity, od + 20 the gross. For
    // 570, (570 - 560) / 10 = 1 picks the quantity of m_palWzFvt. New cases in the switch must
    // keep clear of these numbers, since the table answers first.
    static const struct { int od; TListaD5 TD5LitSource::*lista; } kPaliwa[] = {
        {500, &TD5LitSource::m_palGot}, {560, &TD5LitSource::m_palWzFvt}, {590, &TD5LitSource::m_palRw},
        {620, &TD5LitSource::m_palKk},  {650, &TD5LitSource::m_palPrzes}};
    for (const auto &p : kPaliwa)
        if (n == p.od || n == p.od + 10 || n == p.od + 20)
            return paliwo(this->*p.lista, (n - p.od) / 10);
    // Meter readings are scaled here, before they are printed or subtracted, while the tank
    // figures are already divided by 100 in their statements.
    const auto licznik = [&](const char *k) { return Wart(m_liczniki, k).hundredthsToValue(); };
    switch (n) {
    case 1: case 3: case 5: return Tekst(m_liczniki, "nrdystr");
    case 2: case 4: case 6: return Tekst(m_liczniki, "nrwaz");
    case 10: return m_tytul + QLatin1Char(' ') + m_nagl.Text(Lt("numer"));
    case 20:
        return Lt("OD: ") + m_p.FirstReportNumber + QLatin1Char(' ')
             + m_nagl.Value(Lt("dataod")).toDateTime().toString(Lt("yyyy.MM.dd HH:mm"));
    case 21:
        return Lt("DO: ") + m_p.LastReportNumber + QLatin1Char(' ')
             + m_nagl.Value(Lt("datado")).toDateTime().toString(Lt("yyyy.MM.dd HH:mm"));
    case 110: case 111: case 112: return Tekst(m_zb, "nazwaskr");
    case 115: case 116: case 117: return Tekst(m_zb, "zbiorniknr");
    case 135: return Kwota(Wart(m_zb, "stanpocz"));
    case 140: return Kwota(NaTymZbiorniku(m_zbDost, m_zb));
    case 145: return Kwota(NaTymZbiorniku(m_zbSprz, m_zb));
    case 150: return Kwota(Wart(m_zb, "stankon"));
    case 219: case 224: case 234: return Tekst(m_liczniki, "poztownazwa");
    case 220: return Kwota(licznik("licznikod"));
    case 225: return Kwota(licznik("licznik"));
    case 235: return Kwota(licznik("licznik") - licznik("licznikod"));
    case 310: return Tekst(m_paliwoSprz, "nazwaskr");
    case 320: return Kwota(Wart(m_paliwoSprz, "brutto"));
    case 330: return Kwota(FuelCashTotal + FuelNonCashTotal);
    case 340: return Kwota(FuelCashTotal);
    case 350: return Kwota(FuelNonCashTotal);
    case 360: return Kwota(FuelVatTotal);
    case 410: return Kwota(FuelWzInvoiceTotal);
    case 420: return Kwota(FuelInternalIssueTotal);
    case 430: return Kwota(FuelCardTotal);
    case 440: return Kwota(FuelTestPumpTotal);
    // These fields print a constant zero; no total stands behind them.
    case 450: case 950: case 1010: case 1020: return Kwota({});
    case 700: return Kwota(GoodsCashTotal + GoodsNonCashTotal);
    case 710: return Kwota(GoodsCashTotal);
    case 720: return Kwota(GoodsNonCashTotal);
    case 730: return Kwota(GoodsWzInvoiceTotal);
    case 740: return Kwota(GoodsInternalIssueTotal);
    case 750: return Kwota(GoodsCardTotal);
    case 760: return Kwota(GoodsVatTotal);
    // Adds up the totals stored by Open, so it does not depend on which blocks have been printed.
    // The figures by rate in 850 and 860 come from a statement of their own.
    case 800: return Kwota(GoodsCashTotal + GoodsNonCashTotal + FuelCashTotal + FuelNonCashTotal);
    case 810: return Kwota(FuelVatTotal + GoodsVatTotal);
    case 840:
        // Letter and percent are put together from the row, so without one the field stays empty
        // and names no rate.
        if (!m_stawki.Otwarta() || m_stawki.Eof())
            return {};
        return VatRateLetter(quint16(m_stawki.Int(Lt("vatsymbol"))), m_nagl.Value(Lt("datado")).toDateTime())
             + QLatin1Char(' ') + DwieCyfry(m_stawki.Cur(Lt("vatprocent")));
    case 850: return Kwota(Wart(m_stawki, "brutto"));
    case 860: return Kwota(Wart(m_stawki, "vat"));
    case 880: return QString::number(ReceiptCount);
    case 900: return Tekst(m_wal, "skrot");
    case 910: return Kwota(Wart(m_wal, "kurs"));
    case 920: return Kwota(Wart(m_wal, "ilosc"));
    case 930: return Kwota(DiscountTotal);
    case 940: return QString::number(DiscountLineCount);
    case 960: return Lt("0");
    case 970: return Kwota(ReturnsValue);
    case 980: return QString::number(ReturnsCount);
    case 990: return Kwota(KpTotal);
    case 991: return Kwota(KwTotal);
    case 992: return Kwota(DepositTotal);
    default: return Lt(" ");
    }
}

void TD5LitSource::GetField(TFieldToken &token)
{
    token.SetString(pole(token.Number()));
}

namespace {

struct TRejestracjaD5Lit
{
    TRejestracjaD5Lit()
    {
        // The lambda captures nothing and makes a new source for each print, so totals and open
        // lists are not shared between prints.
        RegisterPrintTemp(WydrukD5Lit, [](quint16 id, const TPrintTempContext &c, TPrintSource *&s, TTextFileLines *&lines,
                                           TTemplateTokens *&tokens) {
            return WczytajSzablonD5(new TD5LitSource(id, c.Printer), Lt("D540.IMA"), Lt("D540.TOK"), s, lines, tokens);
        });
    }
};

const TRejestracjaD5Lit rejestracjaLit;

} // namespace

// The mention of the registrar does nothing at run time. A call from another unit makes the linker
// keep this object file when it comes from a static library, and so the registration takes place.
void RegisterWydrukD5Lit()
{
    (void)rejestracjaLit;
}

} // namespace vask::dailyreport
