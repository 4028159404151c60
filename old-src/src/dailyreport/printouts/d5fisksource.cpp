/*
 * Builds the SQL for three parallel views of a report period's sales and feeds the rows to a print
 * template. The text is composed from the bottom up: line expressions, then sets of lines, then
 * grouped lists, kept by name in one hash that the section table refers to. For a section,
 * SkipBlock opens the list and sums its first row, NextBlockRecord walks the rest, and GetField
 * reads the current row or sum. Open must run before the blocks, because they take the period from
 * the header row it loads.
 */
#include "dailyreport/printouts/d5fisksource.h"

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

#include <stdexcept>

namespace vask::dailyreport {

namespace {

QString Lf(const char *t) { return QString::fromLatin1(t); }
QString FF(const char *mask, Currency v) { return sales::FormatFloatSep(Lf(mask), QLatin1Char(','), v); }

// A line's quantity (fuel in hundredths), and its values from it.
QString IloscFisk(const char *x)
{
    // The result is a bare case expression, so a caller that multiplies it must put it in
    // parentheses, as CenaFisk does. It needs the goods joined as pt; a line without a goods row
    // fails the test and keeps its quantity undivided.
    return QStringLiteral("case when pt.typpoztow = 1 then %1.ilosc / 100 else %1.ilosc end").arg(Lf(x));
}

QString CenaFisk(const char *x, const char *cena)
{
    // Prices are in hundredths, and the rounding is done per line, before any sum. Fuel with ilosc
    // 2500 and cenajed 650 gives 25 * 650 / 100.0 = 162.50.
    return QStringLiteral("round((%1) * %2.%3 / 100.0, 2)").arg(IloscFisk(x), Lf(x), Lf(cena));
}

QString VatFisk(const char *x)
{
    // Takes the VAT out of a gross value, the rate being in hundredths of a percent: 123.00 at
    // vatwartproc 2300 is 123.00 / 1.23 * 0.23 = 23.00. It uses cenajed, so the VAT belongs to
    // wartbrutto and not to bezrabatu.
    return QStringLiteral("round(%1 / (1 + %2.vatwartproc / 10000.0) * %2.vatwartproc / 10000.0, 2)")
        .arg(CenaFisk(x, "cenajed"), Lf(x));
}

// The line values of 'l', net of 'c' when 'netto' names a condition under
// which 'c' is the corrected line.
QString WartosciFisk(const QString &netto)
{
    // With an empty condition the alias c must not appear in the text at all, since LinieFisk
    // joins no such table.
    const auto roznica = [&](const QString &l, const QString &c) {
        return netto.isEmpty() ? l : QStringLiteral("%1 - case when %2 then coalesce(%3, 0) else 0 end").arg(l, netto, c);
    };
    // ListaFisk and StawkiFisk sum and group by these column names under the alias x. Linie can
    // unite two such selects because both get their columns, in the same order, from here.
    return Lf("select l.poztowid as ptid, pt.nazwa, pt.grupaid, pt.typpoztow, l.vatwartproc / 100.0 as stawkavat, "
              "l.vatsymbol, ")
         + roznica(IloscFisk("l"), IloscFisk("c")) + Lf(" as ilosc, ")
         + roznica(CenaFisk("l", "cenajed"), CenaFisk("c", "cenajed")) + Lf(" as wartbrutto, ")
         + roznica(CenaFisk("l", "cenajednprzedrabatem"), CenaFisk("c", "cenajednprzedrabatem")) + Lf(" as bezrabatu, ")
         + roznica(VatFisk("l"), VatFisk("c")) + Lf(" as wartvat ");
}

// Lines on the fiscal printer: a receipt number, fiscalised in the period.
QString LinieFisk()
{
    // The period is tested on the fiscal date, so a line counts in the report in which its receipt
    // was registered, whatever the document's own date. The left join keeps a line without a goods
    // row in the sums by VAT rate.
    return WartosciFisk({}) + Lf("from pozdokrozch l join nagltr n on n.nagltrid = l.nagltrid "
                                 "left join poztow pt on pt.id = l.poztowid where n.nrparagonu is not null and ")
         + OkresD5("n.datafisk");
}

// Invoices paid in cash or by card with no receipt behind them, and their
// corrections (tied to a receipt through the corrected invoice's lines).
QString DokumentyNFisk()
{
    // Here h is the document that counts and i the invoice that decides: an invoice stands for
    // itself, a correction is traced through dotyczydokid. The period is tested on h, the payment
    // form and the missing receipt on i, so a correction dated in this period counts even when its
    // invoice is older. Testing payments with exists keeps one row for a document with several of
    // them.
    return Lf("select h.id, h.typdok, h.nrdok, h.data from nagldokrozch h "
              "join nagldokrozch i on i.id = case when h.typdok = 1 then h.id else h.dotyczydokid end "
              "where ((h.typdok = 1 and coalesce(h.dotyczytypdok, 0) = 0) or h.typdok in (10, 65)) and ")
         + OkresD5("h.data")
         + Lf(" and i.typdok = 1 and coalesce(i.dotyczytypdok, 0) = 0 "
              "and exists (select 1 from fpldok fd join formplat fp on fp.id = fd.formaplid "
              "where fd.tabledok = 18 and fd.dokid = i.id and fp.typ in (1, 4)) "
              "and not exists (select 1 from pozdokrozch x join nagltr n on n.nagltrid = x.nagltrid "
              "where x.nagldokrozchid = i.id and n.nrparagonu is not null)");
}

QString LinieNFisk()
{
    // An invoice line enters whole; a line of a correction enters as its difference from the line
    // that dodid points to. A line corrected from 100.00 to 80.00 therefore adds -20.00.
    return WartosciFisk(Lf("d.typdok <> 1")) + Lf("from (") + DokumentyNFisk()
         + Lf(") d join pozdokrozch l on l.nagldokrozchid = d.id left join pozdokrozch c on c.id = l.dodid "
              "left join poztow pt on pt.id = l.poztowid");
}

enum class CzescFisk { Fisk, NFisk, Razem };

QString Linie(CzescFisk c)
{
    switch (c) {
    case CzescFisk::Fisk: return LinieFisk();
    case CzescFisk::NFisk: return LinieNFisk();
    // The selects carry no line id, so a plain union would merge two equal sales into one; union
    // all keeps both.
    case CzescFisk::Razem: return LinieFisk() + Lf(" union all ") + LinieNFisk();
    }
    return {};
}

const QString kSumyFisk = QStringLiteral("sum(x.ilosc) as ilosc, sum(x.wartbrutto) as wartbrutto, "
                                         "sum(x.bezrabatu) as bezrabatu, sum(x.wartvat) as wartvat");

// Products or groups; the non-fiscal and whole lists leave out what sums to 0.
QString ListaFisk(CzescFisk c, bool grupy)
{
    // An invoice of 50.00 and a correction of -50.00 in the same period sum to 0, and the row is
    // dropped. The fiscal lines are not netted against corrected ones, so their list goes without
    // this filter.
    const QString zero = c == CzescFisk::Fisk ? QString() : Lf(" having sum(x.wartbrutto) <> 0");
    if (grupy)
        return Lf("select coalesce(g.nazwa, 'BEZ NAZWY') as nazwa, x.stawkavat, x.vatsymbol, ") + kSumyFisk + Lf(" from (")
             + Linie(c) + Lf(") x left join grupypoztow g on g.id = x.grupaid where true{PTJedenTyp}{PTArt} "
                             "group by g.nazwa, x.vatsymbol, x.stawkavat")
             + zero + Lf(" order by coalesce(g.nazwa, 'BEZ NAZWY'), x.vatsymbol, x.stawkavat");
    // Grouping by ptid keeps two products of the same name apart, while the list above merges
    // groups that share a name. The rate is part of both keys, so goods sold at two rates give two
    // rows, each with one rate to print.
    return Lf("select coalesce(x.ptid, 0) as ptid, coalesce(x.nazwa, 'BEZ NAZWY') as nazwa, x.stawkavat, x.vatsymbol, ")
         + kSumyFisk + Lf(" from (") + Linie(c)
         + Lf(") x where true{PTJedenTyp}{PTArt} group by x.ptid, x.nazwa, x.vatsymbol, x.stawkavat") + zero
         + Lf(" order by coalesce(x.nazwa, 'BEZ NAZWY'), x.ptid, x.vatsymbol, x.stawkavat");
}

QString StawkiFisk(CzescFisk c)
{
    // There is no goods filter here, so lines of any type count, and the rates can add up to more
    // than the goods sections of the same part.
    return Lf("select x.stawkavat, x.vatsymbol, ") + kSumyFisk + Lf(" from (") + Linie(c)
         + Lf(") x group by x.vatsymbol, x.stawkavat")
         + (c == CzescFisk::Fisk ? QString() : Lf(" having sum(x.wartbrutto) <> 0"))
         + Lf(" order by x.vatsymbol, x.stawkavat");
}

// Documents of the fiscal lines (of the kinds named, all when none) and the
// receipts by transaction number as kind 12.
QString DokFisk(const QString &rodzaje)
{
    // The fragment refers to the line as l, so both selects below must join pozdokrozch under that
    // name. It ends inside a where clause, which lets a further "and" follow directly.
    const QString fisk = Lf(" join nagltr n on n.nagltrid = l.nagltrid where n.nrparagonu is not null and ")
                       + OkresD5("n.datafisk");
    // A document has many lines, so distinct and union remove the repeats; without them
    // PoRodzajach would count lines. Till kinds 12 and 31 are both listed as 12, with numer cast
    // to text to match nrdok. The extra condition applies to the first select, so the receipts
    // stay whatever kinds are named.
    return Lf("select distinct h.typdok, h.typdok as klucz, h.nrdok, n.datafisk as data from nagldokrozch h "
              "join pozdokrozch l on l.nagldokrozchid = h.id")
         + fisk + rodzaje
         + Lf(" union select distinct 12, 12, s.numer::text, n.datafisk from poztrsprz s "
              "join pozdokrozch l on l.poztransakcid = s.id")
         + fisk + Lf(" and s.typdok in (12, 31)");
}

QString DokNFisk()
{
    // Corrections get the sort key 2 so that in the joint list they follow the invoices and
    // precede kinds 3 and 4, whose key is the kind itself. The order there is 1, 10, 65, 3, 4, 12.
    return Lf("select d.typdok, case when d.typdok = 1 then 1 else 2 end as klucz, d.nrdok, d.data from (")
         + DokumentyNFisk() + Lf(") d");
}

QString PoRodzajach(const QString &dokumenty)
{
    // First and last go by date and then by number, not by min and max of the text: numbers 99 and
    // 100 on successive days give 99 to 100, where min would pick 100. Element [1] of each sorted
    // array is the one wanted, the second array being sorted downwards.
    return Lf("select x.typdok, min(x.klucz) as klucz, (array_agg(x.nrdok order by x.data, x.nrdok))[1] as odnr, "
              "(array_agg(x.nrdok order by x.data desc, x.nrdok desc))[1] as donr, count(*) as ilosc from (")
         + dokumenty + Lf(") x group by x.typdok order by min(x.klucz), x.typdok");
}

QHash<QString, QString> ZbudujFisk()
{
    QHash<QString, QString> k;
    // The first daily report has no report before it: the outer join keeps it.
    k[Lf("oqNaglD5")] = Lf("select r.*, p.id as poprzid from naglrapd5 r left join lateral (select q.id from naglrapd5 q "
                           "where q.typrap = 1 and q.nagodczytydoid = r.nagodczytyodid order by q.id limit 1) p on true "
                           "where r.id = :ID");
    // The keys are joined from a prefix and an ending, so a search for a full name such as
    // oqNFiskMatSprzGr finds the section table and not this loop. A change of either must be made
    // in both places.
    for (const auto &[przedrostek, c] : {std::pair{"oqFisk", CzescFisk::Fisk}, std::pair{"oqNFisk", CzescFisk::NFisk},
                                         std::pair{"oq", CzescFisk::Razem}}) {
        k[Lf(przedrostek) + Lf("MatSprz")] = ListaFisk(c, false);
        k[Lf(przedrostek) + Lf("MatSprzGr")] = ListaFisk(c, true);
        k[Lf(przedrostek) + Lf("MatSprzStawkaVAT")] = StawkiFisk(c);
    }
    k[Lf("oqFiskDok")] = PoRodzajach(DokFisk({}));
    k[Lf("oqNFiskDok")] = PoRodzajach(DokNFisk());
    // SQL applies the two unions from left to right: the fiscal documents and receipts are freed
    // of repeats first, then the non-fiscal documents are appended as they are.
    k[Lf("oqDok")] = PoRodzajach(DokFisk(Lf(" and h.typdok in (1, 3, 4)")) + Lf(" union all ") + DokNFisk());
    // Gives at most two rows, for payment kinds 1 and 4. A kind without payments has no row, so
    // the reader has to start from zero.
    k[Lf("oqNFiskFPL")] = Lf("select fp.typ, coalesce(sum(fd.kwota), 0) as kwota, coalesce(sum(fd.kwotavat), 0) as kwotavat "
                             "from (select distinct id from (") + DokumentyNFisk()
                        + Lf(") y) d join fpldok fd on fd.tabledok = 18 and fd.dokid = d.id "
                             "join formplat fp on fp.id = fd.formaplid where fp.typ in (1, 4) group by fp.typ order by fp.typ");
    return k;
}

} // namespace

QString NazwaRodzajuDokFisk(qint64 typDok)
{
    // The names are UTF-8 bytes and are converted on return; Lf would turn each byte of a Polish
    // letter into a character of its own.
    static const QHash<qint64, const char *> kNazwy = {
        {1, "Faktury"}, {3, "Wydania na WZ"}, {4, "Rozchody wewnętrzne - zużycie"}, {5, "Przyjęcia zewnętrzne"},
        {10, "Korekty faktur"}, {12, "Paragony"}, {17, "Zwroty paragonów"}, {18, "Korekty stanu magazynu - rozchody"},
        {19, "Korekty stanu magazynu - przychody"}, {22, "Korekty przyjęć zewnętrznych"}, {27, "Przeceny"},
        {29, "Korekty wydań na WZ"}, {30, "Korekty rozchodów wewnętrznych"}};
    const auto it = kNazwy.constFind(typDok);
    return it == kNazwy.constEnd() ? QString() : QString::fromUtf8(*it);
}

const QHash<QString, QString> &TdmFiskD5::Zapytania()
{
    // Built on the first call and shared by later instances; the report's own values come in as
    // parameters.
    static const QHash<QString, QString> k = ZbudujFisk();
    return k;
}

// PTJedenTyp refers to :Typ, so a section that names this macro must also bind Typ. Both texts
// begin with "and", which the "where true" of ListaFisk makes valid.
TdmFiskD5::TdmFiskD5(QSqlDatabase db)
    : TdmZapytaniaD5(std::move(db), Zapytania(),
                     {{Lf("PTJedenTyp"), Lf(" and x.typpoztow = :Typ")}, {Lf("PTArt"), Lf(" and x.typpoztow in (2, 4, 32, 128)")}})
{
}

// A section of a part: its block, its rows' block, its list and filter.
struct TPrintSourceFiskD5::TSekcja
{
    // The pair czesc (0 fiscal, 1 without receipt, 2 both) and rodzaj (0 to 2 goods, 3 VAT rates,
    // 4 documents) is also the index into m_listy, and pole works out the same pair from a field
    // number. A typ of 0 means that Typ is not bound.
    int blok, wiersze, czesc, rodzaj;
    const char *zapytanie;
    const char *makro;
    int typ;
};

const TPrintSourceFiskD5::TSekcja *TPrintSourceFiskD5::sekcja(const TBlockToken &token, bool *wiersze)
{
    // A number may stand just once in the first two columns together, since the first match wins.
    static const TSekcja kSekcje[] = {
        {130, 36, 0, 0, "oqFiskMatSprz", "PTJedenTyp", 1},      {131, 37, 0, 1, "oqFiskMatSprzGr", "PTJedenTyp", 8},
        {132, 38, 0, 2, "oqFiskMatSprzGr", "PTArt", 0},         {133, 39, 0, 3, "oqFiskMatSprzStawkaVAT", nullptr, 0},
        {134, 60, 0, 4, "oqFiskDok", nullptr, 0},
        {140, 46, 1, 0, "oqNFiskMatSprz", "PTJedenTyp", 1},     {141, 47, 1, 1, "oqNFiskMatSprzGr", "PTJedenTyp", 8},
        {142, 48, 1, 2, "oqNFiskMatSprzGr", "PTArt", 0},        {143, 49, 1, 3, "oqNFiskMatSprzStawkaVAT", nullptr, 0},
        {135, 61, 1, 4, "oqNFiskDok", nullptr, 0},
        {150, 56, 2, 0, "oqMatSprz", "PTJedenTyp", 1},          {151, 57, 2, 1, "oqMatSprzGr", "PTJedenTyp", 8},
        {152, 58, 2, 2, "oqMatSprzGr", "PTArt", 0},             {153, 59, 2, 3, "oqMatSprzStawkaVAT", nullptr, 0},
        {136, 62, 2, 4, "oqDok", nullptr, 0},
    };
    bool ok = false;
    const int n = token.Text().toInt(&ok);
    if (!ok)
        return nullptr;
    for (const TSekcja &s : kSekcje) {
        // The flag is written on a match and otherwise left alone, so callers give it a value
        // beforehand and test the returned pointer.
        if (s.blok == n || s.wiersze == n) {
            *wiersze = s.wiersze == n;
            return &s;
        }
    }
    return nullptr;
}

TListaD5 &TPrintSourceFiskD5::lista(const TSekcja &s)
{
    return m_listy[s.czesc][s.rodzaj];
}

const TListaD5 &TPrintSourceFiskD5::lista(int czesc, int rodzaj) const
{
    return m_listy[czesc][rodzaj];
}

bool TPrintSourceFiskD5::SetParams(void *record)
{
    // A null record keeps the earlier parameters; Open relies on this when it recreates the module
    // that Close has dropped.
    if (record)
        m_p = *static_cast<const TParamWydrukuD5 *>(record);
    m_dm = std::make_unique<TdmFiskD5>(m_p.Sesja.isValid() ? m_p.Sesja
                                       : db::dmMainODAC ? db::dmMainODAC->GetSession() : QSqlDatabase());
    return true;
}

void TPrintSourceFiskD5::Open()
{
    // SkipBlock assigns just the payment kinds it finds, so an amount from an earlier print would
    // stay if it were not cleared here.
    m_gotowka = m_karta = Currency();
    m_czesc = m_sekcja = {};
    if (!m_dm)
        SetParams(nullptr);
    m_dm->Otworz(m_nagl, Lf("oqNaglD5"), {{Lf("ID"), m_p.ReportId}});
}

void TPrintSourceFiskD5::Close()
{
    m_nagl.Zamknij();
    m_dm.reset();
}

void TPrintSourceFiskD5::dodajWiersz(const TListaD5 &l)
{
    m_sekcja.Brutto += l.Cur(Lf("wartbrutto"));
    m_sekcja.Ilosc += l.Cur(Lf("ilosc"));
    m_sekcja.Vat += l.Cur(Lf("wartvat"));
}

bool TPrintSourceFiskD5::SkipBlock(const TBlockToken &token)
{
    bool wiersze = false;
    const TSekcja *s = sekcja(token, &wiersze);
    if (!s || wiersze)
        return false;
    // The fuel section starts a part, so it has to come before the part's other goods sections in
    // the template. The reset takes place even when the fuel list is empty.
    if (s->rodzaj == 0)
        m_czesc = {};
    // The payments are loaded before the rate list is tested for rows, so fields 8670 and 8680 are
    // filled even if this section is skipped. Until this block is reached they print zero.
    if (s->blok == 143) {
        TListaD5 fpl;
        m_dm->Otworz(fpl, Lf("oqNFiskFPL"), {{Lf("pDataOd"), m_nagl.Value(Lf("dataod"))},
                                             {Lf("pDataDo"), m_nagl.Value(Lf("datado"))}});
        for (; !fpl.Eof(); fpl.Next())
            (fpl.Int(Lf("typ")) == 1 ? m_gotowka : m_karta) = fpl.Cur(Lf("kwota"));
    }
    TListaD5 &l = lista(*s);
    QVariantMap p{{Lf("pDataOd"), m_nagl.Value(Lf("dataod"))}, {Lf("pDataDo"), m_nagl.Value(Lf("datado"))}};
    if (s->typ)
        p[Lf("Typ")] = s->typ;
    m_dm->Otworz(l, Lf(s->zapytanie), p, s->makro ? QStringList{Lf(s->makro)} : QStringList());
    m_sekcja = {};
    if (l.Eof()) {
        l.Zamknij();
        return true;
    }
    // The list already stands on its first row, which NextBlockRecord steps past, so that row is
    // summed here.
    if (s->rodzaj < 3)
        dodajWiersz(l);
    return false;
}

// True means that the block has no further row. With rows of 10, 20 and 30, SkipBlock adds 10, two
// calls add 20 and 30, and the third finds the end and passes 60 on to the part.
bool TPrintSourceFiskD5::NextBlockRecord(const TBlockToken &token)
{
    bool wiersze = false;
    const TSekcja *s = sekcja(token, &wiersze);
    if (!s || !wiersze)
        return true;
    TListaD5 &l = lista(*s);
    if (!l.Otwarta())
        return true;
    l.Next();
    if (!l.Eof()) {
        if (s->rodzaj < 3)
            dodajWiersz(l);
        return false;
    }
    // Closing the list leaves m_sekcja as it is, so the section's totals can still be printed
    // after its rows; the next section clears them.
    l.Zamknij();
    if (s->rodzaj < 3) {
        m_czesc.Brutto += m_sekcja.Brutto;
        m_czesc.Ilosc += m_sekcja.Ilosc;
        m_czesc.Vat += m_sekcja.Vat;
    }
    return true;
}

namespace {

// "A 23%"; a rate of 0 prints no digits.
QString StawkaFisk(const TListaD5 &l, const QDateTime &data)
{
    const Currency st = l.Cur(Lf("stawkavat"));
    return VatRateLetter(quint16(l.Int(Lf("vatsymbol"))), data) + QLatin1Char(' ')
         + (st == Currency() ? QString() : FF("0", st)) + QLatin1Char('%');
}

QString IloscTekst(Currency v) { return FF(",0.000", v); }
QString KwotaFisk(Currency v) { return FF(",0.00", v); }

} // namespace

// The thousands of a field number pick the part (9 fiscal, 8 without receipt, 7 both), the
// hundreds the list or sum, the tens the column. For 8420 the part is 9 - 8 = 1, the list 420 /
// 200 = 2 and the column 20: the gross of an article group. An unknown number gives a space, a row
// field without a current row an empty string.
QString TPrintSourceFiskD5::pole(int n) const
{
    const QDateTime dataDo = m_nagl.Value(Lf("datado")).toDateTime();
    switch (n) {
    case 13: return contractors::MiastoWystawienia() + Lf(": ") + QDate::currentDate().toString(Lf("dd.MM.yyyy"));
    case 20: return m_nagl.Value(Lf("dataod")).toDateTime().toString(Lf("yyyy.MM.dd HH:mm"));
    case 30: return dataDo.toString(Lf("yyyy.MM.dd HH:mm"));
    case 50: return m_nagl.Text(Lf("numer"));
    case 100: return sales::NazwaUzytkownika(qint32(m_nagl.Int(Lf("uzytkownikid"))));
    // These two lie in the number range of part 1 and must be answered before the arithmetic
    // below, which would give a space for them.
    case 8670: return KwotaFisk(m_karta);
    case 8680: return KwotaFisk(m_gotowka);
    default: break;
    }
    const int p = n / 1000;
    const int k = n % 1000;
    if (p < 7 || p > 9)
        return Lf(" ");
    const int czesc = 9 - p;
    // Rows of a product or group list: P000-P060, P200-P260, P400-P460.
    if ((k < 100 || (k >= 200 && k < 300) || (k >= 400 && k < 500)) && k % 10 == 0 && k % 100 <= 60) {
        const TListaD5 &l = lista(czesc, k / 200);
        if (!l.Otwarta() || l.Eof())
            return {};
        const Currency brutto = l.Cur(Lf("wartbrutto"));
        const Currency vat = l.Cur(Lf("wartvat"));
        switch (k % 100) {
        case 0: return l.Text(Lf("nazwa"));
        case 10: return IloscTekst(l.Cur(Lf("ilosc")));
        case 20: return KwotaFisk(brutto);
        case 40: return KwotaFisk(vat);
        case 50: return StawkaFisk(l, dataDo);
        case 60: return KwotaFisk(brutto - vat);
        default: return Lf(" ");
        }
    }
    // Section sums: P110-P160, P310-P360, P510-P560; the part's: P610-P660.
    if (k % 100 >= 10 && k % 100 <= 60 && (k / 100 == 1 || k / 100 == 3 || k / 100 == 5 || k / 100 == 6)) {
        // The three section ranges share one sum, that of the section opened last. A total printed
        // after the next section has opened would show the figures of that one.
        const TSumy &s = k / 100 == 6 ? m_czesc : m_sekcja;
        switch (k % 100) {
        case 10: return IloscTekst(s.Ilosc);
        case 20: return KwotaFisk(s.Brutto);
        case 40: return KwotaFisk(s.Vat);
        case 60: return KwotaFisk(s.Brutto - s.Vat);
        default: return Lf(" ");
        }
    }
    if (k >= 700 && k < 800) {
        const TListaD5 &l = lista(czesc, 3);
        if (!l.Otwarta() || l.Eof())
            return {};
        switch (k) {
        case 710: return KwotaFisk(l.Cur(Lf("ilosc")));
        case 720: return KwotaFisk(l.Cur(Lf("wartbrutto")));
        case 740: return KwotaFisk(l.Cur(Lf("wartvat")));
        case 750: return StawkaFisk(l, dataDo);
        case 760: return KwotaFisk(l.Cur(Lf("wartbrutto")) - l.Cur(Lf("wartvat")));
        default: return Lf(" ");
        }
    }
    if (k >= 800 && k < 900) {
        const TListaD5 &l = lista(czesc, 4);
        if (!l.Otwarta() || l.Eof())
            return {};
        switch (k) {
        case 800: return NazwaRodzajuDokFisk(l.Int(Lf("typdok")));
        case 810: return l.Text(Lf("odnr"));
        case 820: return l.Text(Lf("donr"));
        case 830: return QString::number(l.Int(Lf("ilosc")));
        default: return Lf(" ");
        }
    }
    return Lf(" ");
}

void TPrintSourceFiskD5::GetField(TFieldToken &token)
{
    token.SetString(pole(token.Number()));
}

namespace {

struct TRejestracjaD5Fisk
{
    TRejestracjaD5Fisk()
    {
        RegisterPrintTemp(WydrukD5Fisk, [](quint16 id, const TPrintTempContext &c, TPrintSource *&s, TTextFileLines *&lines,
                                            TTemplateTokens *&tokens) {
            return WczytajSzablonD5(new TPrintSourceFiskD5(id, c.Printer), Lf("D5Fisk.IMA"), Lf("D5Fisk.TOK"), s, lines, tokens);
        });
    }
};

const TRejestracjaD5Fisk rejestracjaFisk;

} // namespace

// Naming the registrar has no effect of its own, but a call from another unit makes the linker
// take this object file out of a static library, and the registrar with it.
void RegisterWydrukD5Fisk()
{
    (void)rejestracjaFisk;
}

} // namespace vask::dailyreport
