/*
 * Prints what raw materials were issued and received in a period, one line per material and unit,
 * or also per purchase price. TMatRozchSur and TMatPZSur turn the chosen options into document
 * type codes and SQL text, run it through the shared otworz and hand out the rows one by one.
 * Their sources supply the clearing, preparing and adding steps to TZrodloWierszy and map field
 * numbers to text. RegisterMatSur ties each template number to the source whose fields its tokens
 * ask for.
 */
#include "reports/stock/matsur.h"

#include "reports/stock/bilmagdok.h"
#include "reports/stock/zrodlowierszy.h"

#include "core/ui/numericeditlogic.h"
#include "core/util/textfilelines.h"
#include "db/session/apptools.h"
#include "db/sql/sqlquery.h"
#include "print/printpaths.h"
#include "print/printsource.h"
#include "print/printtemp.h"
#include "print/templatetokens.h"
#include "reports/common/polawspolne.h"

#include <mutex>

namespace vask::reports {

namespace {

// A raw material's net purchase price per stock unit (none without a
// sales quantity).
#define MS_CENA "coalesce(pds.wartzak / nullif(pds.iloscsprz, 0), 0)"

// The raw materials under the sale transaction lines of the chosen kinds:
// their batch links, the composite references and the raw-material
// receipt lines.
const char *const kRozchSur =
    "select t.nazwa, t.indtow, sum(r.ilosc) as iloscjmr, m.nazwa as jmrnazwa,"
    " sum(r.ilosc * " MS_CENA ") as zaknettojmr%1"
    " from poztrsprz ptr join poztrpozmag ptm on ptm.poztrid = ptr.id join pozmag pm on pm.id = ptm.pozmagid"
    " join pozmagsref r on r.pozmagid = pm.id join pozmags ms on ms.pozmagsid = r.pozmagsid"
    " join pozdokprzychs pds on pds.pozdokprzychsid = ms.pozdokprzychsid join poztow t on t.id = pds.poztowid"
    " left join miary m on m.id = pds.jmsid join pozdokrozch p on p.poztransakcid = ptr.id"
    " where ptr.data between :DataOd and :DataDo and ptr.typdok = any(:Typy)%2"
    " group by t.nazwa, t.indtow, m.nazwa%3 order by t.nazwa, t.indtow, m.nazwa%3";
// Only the KS- are limited to the categories; one without a category is
// dropped.
const char *const kRozchSurKorekta =
    " and (ptr.typdok <> 47 or exists (select 1 from doc_out_corr_dict cd"
    " where cd.doc_id = p.nagldokrozchid and cd.doc_dict_id = any(:KorektyID)))";

// %1 adds the price to the columns and %3 adds it to the grouping and the order, so both must be
// filled or both left empty. The units are left joined, so a line without a unit is still
// reported, while a line without its material is not. Both ends of the period are included.
const char *const kPZSur =
    "select t.id, t.nazwa, t.indtow as indeks, sum(pds.ilosc) as jmzilosc, sum(pds.iloscsprz) as jmrilosc,"
    " mr.nazwaskr as jmrnazwa, mz.nazwaskr as jmznazwa, sum(pds.vatzak) as vatzak, sum(pds.wartzak) as wartzak%1"
    " from nagldokprzychs n join pozdokprzychs pds on pds.nagldokprzychsid = n.nagldokprzychsid"
    " join poztow t on t.id = pds.poztowid left join miary mr on mr.id = pds.jmsid left join miary mz on mz.id = pds.jmzak"
    " where n.datawyst between :DataOd and :DataDo and n.typdok = any(:Typy)%2"
    " group by t.id, t.nazwa, t.indtow, mr.nazwaskr, mz.nazwaskr%3"
    " order by t.nazwa, t.indtow, mr.nazwaskr, mz.nazwaskr%3";
// Only the KRS and KS+ are limited to the categories.
const char *const kPZSurKorekta =
    " and (n.typdok not in (45, 46) or exists (select 1 from doc_surowce_in_corr_dict cd"
    " where cd.doc_id = n.nagldokprzychsid and cd.doc_dict_id = any(:KorektyID)))";

// The categories to filter by; none (all) without any or with the
// pseudo-entry 0.
QList<qint32> filtrKategorii(const QString &korektyID)
{
    // "3,7" filters by 3 and 7, while "3,0" filters by nothing, since one 0 lifts the whole
    // restriction. A text without a single number also means no filter.
    const QList<qint32> ids = IdyKategorii(korektyID);
    return ids.contains(0) ? QList<qint32>() : ids;
}

// The SQL must already match kategorie: it holds :KorektyID exactly when the list is not empty,
// because the parameter is bound only then. Both Otworz methods keep this by passing
// !kategorie.isEmpty() to SQL(). If no document kind is chosen, typy is empty, and = any over an
// empty array holds for no row.
void otworz(std::unique_ptr<db::SqlQuery> &q, const QSqlDatabase &db, const QString &sql, const QDateTime &od,
            const QDateTime &do_, const QList<qint32> &typy, const QList<qint32> &kategorie)
{
    q = std::make_unique<db::SqlQuery>(db, sql);
    // Set before run(); the rows are then read once, from first to last.
    q->raw().setForwardOnly(true);
    q->bind(QStringLiteral(":DataOd"), od).bind(QStringLiteral(":DataDo"), do_);
    q->bindArray(QStringLiteral(":Typy"), typy);
    if (!kategorie.isEmpty())
        q->bindArray(QStringLiteral(":KorektyID"), kategorie);
    q->run();
}

// The leading comma in the pattern asks for thousands to be grouped. The issue report prints with
// ms4, the receipt report with ms4bez.
QString ms4(Currency c) { return numtext::formatCurrency(c, QStringLiteral(",0.0000")); }
QString ms4bez(Currency c) { return numtext::formatCurrency(c, QStringLiteral("0.0000")); }

// Only the user's field is placed, at number 99; the other common fields keep the layout's default
// places.
UkladPolWspolnych ukladMatSur()
{
    UkladPolWspolnych u;
    u.Uzytkownik = 99;
    return u;
}

// Uses the members that the base provides: m_p for the parameters, m_w for the current row and
// m_lp for the line counter. The 2 given to the base is also the number of the running-number
// field in Pole; the receipt source has 1 in both places.
class TMatRozchSurSource : public TZrodloWierszy<TPTSMatRozchSur, TMatRozchSur, TWierszRozchSur>
{
public:
    TMatRozchSurSource(quint16 id, TTemplatePrinter *printer) : TZrodloWierszy(id, printer, 2, ukladMatSur()) {}

private:
    void Zeruj() override { m_suma = {}; }
    void Przygotuj(const QSqlDatabase &db) override { m_kategorie = LiniaKategorii(db, m_p.KorektyID); }
    // Adds the row now in m_w, so it has to run once for each row read.
    void Dodaj() override { m_suma += m_w.ZakNettoJMR; }

    QString Pole(int n) override
    {
        switch (n) {
        // Asking for this field advances the counter, so it should stand once in a printed line.
        case 2: return QString::number(++m_lp);
        case 20: return m_p.DataOd.toString(QStringLiteral("yyyy.MM.dd"));
        case 21: return m_p.DataOd.toString(QStringLiteral("HH:mm"));
        case 30: return m_p.DataDo.toString(QStringLiteral("yyyy.MM.dd"));
        case 31: return m_p.DataDo.toString(QStringLiteral("HH:mm"));
        case 35: return m_kategorie;
        case 50: return m_w.Nazwa;
        case 55: return m_w.IndTow;
        case 60: return ms4(m_w.IloscJMR);
        case 70: return m_w.JMRNazwa;
        case 80: return ms4(m_w.ZakNettoJMR);
        // Without the price option the query has no price column, and a blank is printed rather
        // than a zero.
        case 81: return m_p.CenaZak ? ms4(m_w.CenaZakNettoJMR) : QStringLiteral(" ");
        case 300: return ms4(m_suma);
        default: return QStringLiteral(" ");
        }
    }

    QString m_kategorie;
    Currency m_suma;
};

// Works like the issue source but keeps two totals, purchase value and VAT, shown in fields 470
// and 480.
class TMatPZSurSource : public TZrodloWierszy<TPTSMatPZSource, TMatPZSur, TWierszPZSur>
{
public:
    TMatPZSurSource(quint16 id, TTemplatePrinter *printer) : TZrodloWierszy(id, printer, 1, ukladMatSur()) {}

private:
    void Zeruj() override { m_wartosc = m_vat = {}; }
    void Przygotuj(const QSqlDatabase &db) override { m_kategorie = LiniaKategorii(db, m_p.KorektyID); }

    void Dodaj() override
    {
        m_wartosc += m_w.WartZak;
        m_vat += m_w.VATZak;
    }

    // Names the chosen document kinds in a fixed order: PZS and KSPlus give "PZS, KS+". With none
    // chosen the text is empty.
    QString rodzaje() const
    {
        QStringList r;
        if (m_p.PZS)
            r << QStringLiteral("PZS");
        if (m_p.KRS)
            r << QStringLiteral("KRS");
        if (m_p.KSPlus)
            r << QStringLiteral("KS+");
        if (m_p.MMSPlus)
            r << QStringLiteral("MMS+");
        return r.join(QStringLiteral(", "));
    }

    QString Pole(int n) override
    {
        switch (n) {
        // Advances the counter at each request, as field 2 does in the issue report.
        case 1: return QString::number(++m_lp);
        case 20: return m_p.DataOd.toString(QStringLiteral("yyyy.MM.dd"));
        case 30: return m_p.DataOd.toString(QStringLiteral("HH:mm"));
        case 40: return m_p.DataDo.toString(QStringLiteral("yyyy.MM.dd"));
        case 50: return m_p.DataDo.toString(QStringLiteral("HH:mm"));
        case 60: return rodzaje();
        case 70: return m_kategorie;
        case 200: return m_w.Nazwa;
        case 210: return m_w.Indeks;
        case 220: return ms4bez(m_w.JMZIlosc);
        case 230: return m_w.JMZNazwa;
        case 240: return ms4bez(m_w.JMRIlosc);
        case 250: return m_w.JMRNazwa;
        case 260: return m_p.CenaZak ? ms4bez(m_w.CenaZak) : QStringLiteral(" ");
        case 270: return ms4bez(m_w.WartZak);
        case 280: return ms4bez(m_w.VATZak);
        case 470: return ms4bez(m_wartosc);
        case 480: return ms4bez(m_vat);
        default: return QStringLiteral(" ");
        }
    }

    QString m_kategorie;
    Currency m_wartosc, m_vat;
};

// The templates of one report share the tokens and the source; only the
// image differs.
template <class Source>
quint16 MatSurTemp(quint16 id, const TPrintTempContext &c, TPrintSource *&s, TTextFileLines *&image,
                   TTemplateTokens *&tokens)
{
    // Source is fixed by the template argument but the token file by id, so an id must be
    // registered with the source that answers its tokens: the MatPZSur pair with TMatPZSurSource,
    // the rest with TMatRozchSurSource.
    const QString dir = QStringLiteral(":/vask/templates/");
    QString ima, tok;
    switch (id) {
    case kMatRozchSurCZ: ima = QStringLiteral("MatRozchSurCZ.IMA"); break;
    case kMatRozchSurZb: ima = QStringLiteral("MatRozchSurZb.IMA"); break;
    case kMatPZSurCenaZak: ima = QStringLiteral("MatPZSurCenaZak.IMA"); break;
    case kMatPZSur: ima = QStringLiteral("MatPZSur.IMA"); break;
    // Also the branch for kMatRozchSur itself, so a newly added id would get this image unless it
    // has its own case.
    default: ima = QStringLiteral("MatRozchSur.IMA"); break;
    }
    tok = id == kMatPZSur || id == kMatPZSurCenaZak ? QStringLiteral("MatPZSur.TOK") : QStringLiteral("MatRozchSur.TOK");
    // The source comes first, since the tokens are built on it.
    s = new Source(id, c.Printer);
    image = new TTextFileLines(PTFileOrBuiltIn(ima, dir));
    tokens = new TTemplateTokens(s, PTFileOrBuiltIn(tok, dir));
    return 0;
}

} // namespace

// Order and duplicates are kept. "3, x,,7" gives 3 and 7: empty parts are skipped, blanks around a
// number are trimmed, and a part that is not a number or does not fit in 32 bits fails toInt.
QList<qint32> IdyKategorii(const QString &korektyID)
{
    QList<qint32> ids;
    for (const QString &s : korektyID.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const qint32 id = s.trimmed().toInt(&ok);
        if (ok)
            ids << id;
    }
    return ids;
}

// Uses the unfiltered ids, so "0,3" prints WSZYSTKIE followed by the name of category 3, although
// the report is then not narrowed. Names come in id order, not in the order of the text, and an id
// without a row in corr_dict adds nothing.
QString LiniaKategorii(const QSqlDatabase &db, const QString &korektyID)
{
    const QList<qint32> ids = IdyKategorii(korektyID);
    // Returns before any query is run.
    if (ids.isEmpty())
        return QStringLiteral(" ");
    QStringList nazwy;
    if (ids.contains(0))
        nazwy << QStringLiteral("WSZYSTKIE");
    db::SqlQuery q(db, QStringLiteral("select name from corr_dict where id = any(:ids) order by id"));
    q.bindArray(QStringLiteral(":ids"), ids);
    q.run();
    while (q.next())
        nazwy << q.text(QStringLiteral("name"));
    return QStringLiteral("KATEGORIA KOREKTY: ") + nazwy.join(QStringLiteral(", "));
}

TMatRozchSur::TMatRozchSur(QSqlDatabase db) : m_db(std::move(db)) {}

// Placed here because unique_ptr needs the full SqlQuery type to delete it.
TMatRozchSur::~TMatRozchSur() = default;

// The value is each issued quantity times wartzak / iloscsprz: a receipt line worth 25 for 10
// units gives 2.5 a unit, so 4 units issued cost 10. With the price option, lines are split by the
// price rounded to 4 places, so 2.50001 and 2.50004 share one line, while the sum still uses the
// unrounded prices. The correction clause uses exists, so a document with two of the chosen
// categories is not counted twice.
QString TMatRozchSur::SQL(bool cenaZak, bool korekta)
{
    return QString::fromLatin1(kRozchSur)
        .arg(cenaZak ? QStringLiteral(", round(" MS_CENA ", 4) as cenazaknettojmr") : QString(),
             korekta ? QString::fromLatin1(kRozchSurKorekta) : QString(),
             cenaZak ? QStringLiteral(", round(" MS_CENA ", 4)") : QString());
}

// Each option adds its typdok codes, and Produkcja alone stands for four. 47 must stay the same
// code as in kRozchSurKorekta, or the category filter would miss the KS- lines.
void TMatRozchSur::Otworz(const TPTSMatRozchSur &p)
{
    QList<qint32> typy;
    if (p.Produkcja)
        typy << 12 << 31 << 1 << 4;
    if (p.KSMinus)
        typy << 47;
    if (p.MMSMinus)
        typy << 64;
    const QList<qint32> kategorie = filtrKategorii(p.KorektyID);
    // Remembered for Nastepny, which may read the price column only if this query selected it.
    m_cenaZak = p.CenaZak;
    otworz(m_q, m_db, SQL(p.CenaZak, !kategorie.isEmpty()), p.DataOd, p.DataDo, typy, kategorie);
}

// Returns false before Otworz as well as past the last row, and w is then left unchanged.
bool TMatRozchSur::Nastepny(TWierszRozchSur &w)
{
    if (!m_q || !m_q->next())
        return false;
    w.Nazwa = m_q->text(QStringLiteral("nazwa"));
    w.IndTow = m_q->text(QStringLiteral("indtow"));
    w.JMRNazwa = m_q->text(QStringLiteral("jmrnazwa"));
    w.IloscJMR = m_q->currency(QStringLiteral("iloscjmr"));
    w.ZakNettoJMR = m_q->currency(QStringLiteral("zaknettojmr"));
    w.CenaZakNettoJMR = m_cenaZak ? m_q->currency(QStringLiteral("cenazaknettojmr")) : Currency();
    return true;
}

TMatPZSur::TMatPZSur(QSqlDatabase db) : m_db(std::move(db)) {}

TMatPZSur::~TMatPZSur() = default;

// Here the price is the stored pds.cenazak, neither computed nor rounded, so any difference in it
// starts a new line. All three texts go in through one arg() call, which fills both places of %3.
QString TMatPZSur::SQL(bool cenaZak, bool korekta)
{
    return QString::fromLatin1(kPZSur)
        .arg(cenaZak ? QStringLiteral(", pds.cenazak") : QString(),
             korekta ? QString::fromLatin1(kPZSurKorekta) : QString(),
             cenaZak ? QStringLiteral(", pds.cenazak") : QString());
}

// 45 and 46 are the codes that kPZSurKorekta narrows by category; 44 and 63 pass whatever
// categories are chosen.
void TMatPZSur::Otworz(const TPTSMatPZSource &p)
{
    QList<qint32> typy;
    if (p.PZS)
        typy << 44;
    if (p.KSPlus)
        typy << 46;
    if (p.KRS)
        typy << 45;
    if (p.MMSPlus)
        typy << 63;
    const QList<qint32> kategorie = filtrKategorii(p.KorektyID);
    m_cenaZak = p.CenaZak;
    otworz(m_q, m_db, SQL(p.CenaZak, !kategorie.isEmpty()), p.DataOd, p.DataDo, typy, kategorie);
}

// Follows the same rules as the issue list: false without a query or a further row, and a zero
// price when the column was not selected.
bool TMatPZSur::Nastepny(TWierszPZSur &w)
{
    if (!m_q || !m_q->next())
        return false;
    w.Nazwa = m_q->text(QStringLiteral("nazwa"));
    w.Indeks = m_q->text(QStringLiteral("indeks"));
    w.JMZNazwa = m_q->text(QStringLiteral("jmznazwa"));
    w.JMRNazwa = m_q->text(QStringLiteral("jmrnazwa"));
    w.JMZIlosc = m_q->currency(QStringLiteral("jmzilosc"));
    w.JMRIlosc = m_q->currency(QStringLiteral("jmrilosc"));
    w.CenaZak = m_cenaZak ? m_q->currency(QStringLiteral("cenazak")) : Currency();
    w.WartZak = m_q->currency(QStringLiteral("wartzak"));
    w.VATZak = m_q->currency(QStringLiteral("vatzak"));
    return true;
}

// The loops pair each id with its source type; call_once keeps a second call from registering them
// again.
void RegisterMatSur()
{
    static std::once_flag once;
    std::call_once(once, [] {
        for (quint16 id : {kMatRozchSur, kMatRozchSurCZ, kMatRozchSurZb})
            RegisterPrintTemp(id, MatSurTemp<TMatRozchSurSource>);
        for (quint16 id : {kMatPZSur, kMatPZSurCenaZak})
            RegisterPrintTemp(id, MatSurTemp<TMatPZSurSource>);
    });
}

} // namespace vask::reports
