/*
 * Prints the bar receipts register from a single grouped statement, written in two variants that
 * differ in date conditions and order. TRejPZBar opens the variant for the chosen mode and copies
 * it row by row into TWierszRejPZBar. TRejPZBarSource turns the current row into numbered template
 * fields and keeps running totals for the closing ones. RejPZBarTemp assembles source, image and
 * tokens for the print system, and RegisterRejPZBar makes that factory known under the template
 * number.
 */
#include "reports/stock/rejpzbar.h"

#include "reports/stock/bilmagdok.h"
#include "reports/stock/zrodlowierszy.h"

#include "core/settings/sharedvalues.h"
#include "core/ui/numericeditlogic.h"
#include "core/util/textfilelines.h"
#include "db/sql/sqlquery.h"
#include "print/printpaths.h"
#include "print/printsource.h"
#include "print/printtemp.h"
#include "print/templatetokens.h"
#include "reports/common/polawspolne.h"

#include <QStringList>

#include <mutex>

namespace vask::reports {

namespace {

// A receipt line's net: that of its earliest correction, else its own.
#define PZB_NETTO "coalesce(kor.zakupnetto, p.zakupnetto, 0)"
// The payment form's name and the term in days, as in "Przelew 14". Either part may be null; trim
// then removes the leftover space, and with both missing the text is empty.
#define PZB_PLATNOSC "trim(coalesce(f.nazwa, '') || ' ' || coalesce(n.terminpl::text, ''))"

// The station's receipts (bit 8 of the state marks one left out) and the
// raw-material documents; date conditions of each mode as fragments.
#define PZB_SQL(dataPZ, dataPZS, order)                                                                           \
    "select * from ("                                                                                             \
    " select n.nrdok, n.typdok, coalesce(k.nazwaskr, '') as nazwaskr, coalesce(n.odbiorcadok, '') as numerobcy,"  \
    "  n.data, n.datawystdokzak, " PZB_PLATNOSC " as platnosc, coalesce(n.terminpl, 0) as terminpl,"              \
    "  coalesce(sum(" PZB_NETTO "), 0) as wartzak,"                                                               \
    "  coalesce(sum(round((case when t.typpoztow = 1 then p.iloscsprz / 100.0 else p.iloscsprz end)"              \
    "   * coalesce(p.cenasprzed, 0) / 100.0, 2)), 0) as wartsprz,"                                               \
    "  coalesce(sum(" PZB_NETTO " * coalesce(p.vatprocent, 0) / 10000.0), 0) as vatwartzak"                       \
    " from nagldokprzych n join pozdokprzych p on p.nagldokprzychid = n.id left join poztow t on t.id = p.poztowid" \
    " left join lateral (select pk.zakupnetto from pozkorprzych pk"                                               \
    "  join naglkorprzych nk on nk.naglkorprzychid = pk.naglkorprzychid"                                          \
    "  where pk.pozdokprzychid = p.id order by nk.data, nk.naglkorprzychid limit 1) kor on true"                  \
    " left join kontrahent k on k.id = n.kontrahid left join formplat f on f.id = n.formaplid"                    \
    " where n.typdok = :tdPZ and vxl_bit_and(coalesce(n.standokumentu, 0), 8) = 0" dataPZ                        \
    " group by n.id, n.nrdok, n.typdok, k.nazwaskr, n.odbiorcadok, n.data, n.datawystdokzak, f.nazwa, n.terminpl" \
    " union all"                                                                                                  \
    " select n.nrdok, n.typdok, coalesce(k.nazwaskr, ''), coalesce(n.nrfv, ''), n.datawyst, n.datawystdokzak,"    \
    "  " PZB_PLATNOSC ", coalesce(n.terminpl, 0), coalesce(sum(p.wartzak), 0), 0, coalesce(sum(p.vatzak), 0)"     \
    " from nagldokprzychs n join pozdokprzychs p on p.nagldokprzychsid = n.nagldokprzychsid"                      \
    " left join kontrahent k on k.id = n.kontrahentid left join formplat f on f.id = n.formaplid"                 \
    " where n.typdok in (:tdPZS, :tdKRS, :tdKSPlus, :tdMMSPlus)" dataPZS                                          \
    " group by n.nagldokprzychsid, n.nrdok, n.typdok, k.nazwaskr, n.nrfv, n.datawyst, n.datawystdokzak, f.nazwa,"  \
    "  n.terminpl"                                                                                                \
    ") u order by " order ", typdok, nrdok"

// One fragment for each half of the union, because the two header tables name their own date
// differently. Both ends of the period are included.
#define PZB_DATA_PZ_PZ " and n.data between :DataOd and :DataDo"
#define PZB_DATA_PZS_PZ " and n.datawyst between :DataOd and :DataDo"
// A null date fails the comparison, so a receipt without a purchase document date does not appear
// in this mode.
#define PZB_DATA_PZ_FV " and n.datawystdokzak between :DataOd and :DataDo"
// Raw-material receipts by their purchase document, corrections by their
// own date; transfers have no purchase document.
#define PZB_DATA_PZS_FV                                                                                            \
    " and ((n.typdok = :tdPZS and n.datawystdokzak between :DataOd and :DataDo)"                                  \
    "  or (n.typdok in (:tdKRS, :tdKSPlus) and n.datawyst between :DataOd and :DataDo))"

// By warehouse dates. The union matches columns by position and takes their names from the first
// half, so both halves must keep the same column order. A station receipt's VAT is worked out from
// its lines, the rate being stored times 100: net 200.00 at 2300 gives 200 * 2300 / 10000 = 46.00.
// Raw-material documents bring their stored VAT and a sales value of 0.
const char *const kSqlRejPZBarPZ = PZB_SQL(PZB_DATA_PZ_PZ, PZB_DATA_PZS_PZ, "data");
// By purchase documents. Rows without such a date sort by their own. Kind 63 matches neither
// branch of the raw-material condition, so transfers are left out here even when chosen.
const char *const kSqlRejPZBarFV = PZB_SQL(PZB_DATA_PZ_FV, PZB_DATA_PZS_FV, "coalesce(datawystdokzak, data), data");

QString kwotaPZBar(Currency c) { return numtext::formatCurrency(c, QStringLiteral(",0.0000")); }

// Fields 10, 20 and 30 are described here for the common fields, which is why Pole has no case for
// them.
UkladPolWspolnych ukladRejPZBar()
{
    UkladPolWspolnych uklad;
    uklad.Operator = 10;
    uklad.Okres = {{20, MomentOkresu::Poczatek, QStringLiteral("YYYY.MM.DD HH:NN")},
                   {30, MomentOkresu::Koniec, QStringLiteral("YYYY.MM.DD HH:NN")}};
    return uklad;
}

// Works on the members inherited from TZrodloWierszy: the parameters m_p, the current row m_w, the
// flag m_jest and the line counter m_lp.
class TRejPZBarSource : public TZrodloWierszy<TPTSRejPZBar, TRejPZBar, TWierszRejPZBar>
{
public:
    TRejPZBarSource(quint16 id, TTemplatePrinter *printer) : TZrodloWierszy(id, printer, 1, ukladRejPZBar()) {}

private:
    // The totals must start from zero for each pass over the rows, or a repeated pass would add to
    // the earlier sums.
    void Zeruj() override { m_netto = m_vat = m_sprz = {}; }

    // Must run once per row; a second call for the same row would count it twice in the totals.
    void Dodaj() override
    {
        m_netto += m_w.WartZak;
        m_vat += m_w.VATWartZak;
        m_sprz += m_w.WartSprz;
    }

    // A date of the current row; a space past the rows or for none.
    QString data(const QDateTime &d, int dni = 0) const
    {
        // 30 December 1899 is day zero of Delphi's date type, so a stored zero counts as no date.
        // The test comes before the days are added, as a shifted zero date would no longer be
        // recognised.
        if (!m_jest || !d.isValid() || d.date() == QDate(1899, 12, 30))
            return QStringLiteral(" ");
        return d.addDays(dni).toString(QStringLiteral("yyyy.MM.dd"));
    }

    QString Pole(int n) override
    {
        switch (n) {
        // The heading lists the kinds chosen, not the kinds found.
        case 50: return RodzajeRejPZBar(m_p);
        // An empty register prints its one line blank.
        case 100: return m_jest ? QString::number(++m_lp) : QStringLiteral(" ");
        case 110: {
            if (!m_jest)
                return QStringLiteral(" ");
            const DokTypTexts *d = FindDokTyp(quint16(m_w.TypDok));
            // A kind that is unknown, or has no short name, prints as "**" before the number.
            return (d && d->skrot ? QString::fromUtf8(d->skrot) : QStringLiteral("**")) + QLatin1Char(' ') + m_w.NrDok;
        }
        case 120: return m_w.NazwaSkr;
        case 130: return m_w.NumerObcy;
        case 135: return data(m_w.DataWystDokZak);
        case 140: return data(m_w.Data);
        // The due date is the purchase document's date plus the term: issued on the 1st with a
        // term of 14, it prints the 15th. A term of 0 repeats the document's date.
        case 150: return data(m_w.DataWystDokZak, m_w.TerminPl);
        case 160: return m_w.Platnosc;
        case 170: return kwotaPZBar(m_w.WartZak);
        case 180: return kwotaPZBar(m_w.VATWartZak);
        case 190: return kwotaPZBar(m_w.WartZak + m_w.VATWartZak);
        case 195: return kwotaPZBar(m_w.WartSprz);
        // From here on the fields print the totals gathered so far, so they are complete only
        // after the last row has been added.
        case 270: return kwotaPZBar(m_netto);
        case 280: return kwotaPZBar(m_vat);
        case 290: return kwotaPZBar(m_netto + m_vat);
        case 295: return kwotaPZBar(m_sprz);
        default: return QStringLiteral(" ");
        }
    }

    Currency m_netto, m_vat, m_sprz;
};

// The source is created first because the tokens are built on it. All three objects are handed out
// as plain pointers, and nothing here deletes them.
quint16 RejPZBarTemp(quint16 id, const TPrintTempContext &c, TPrintSource *&s, TTextFileLines *&image,
                     TTemplateTokens *&tokens)
{
    s = new TRejPZBarSource(id, c.Printer);
    image = new TTextFileLines(PTFileOrBuiltIn(QStringLiteral("PZBar.IMA"), QStringLiteral(":/vask/templates/")));
    tokens = new TTemplateTokens(s, PTFileOrBuiltIn(QStringLiteral("PZBar.TOK"), QStringLiteral(":/vask/templates/")));
    return 0;
}

} // namespace

// The order is fixed whatever was ticked: PZ and KS+ give "PZ, KS+". With no kind chosen the text
// is empty.
QString RodzajeRejPZBar(const TPTSRejPZBar &p)
{
    QStringList r;
    if (p.PZ)
        r << QStringLiteral("PZ");
    if (p.PZS)
        r << QStringLiteral("PZS");
    if (p.KRS)
        r << QStringLiteral("KRS");
    if (p.KSPlus)
        r << QStringLiteral("KS+");
    if (p.MMSPlus)
        r << QStringLiteral("MMS+");
    return r.join(QStringLiteral(", "));
}

TRejPZBar::TRejPZBar(QSqlDatabase db) : m_db(std::move(db)) {}

// Defined here because the header only declares SqlQuery, and unique_ptr needs the complete type
// to delete it.
TRejPZBar::~TRejPZBar() = default;

QString TRejPZBar::SQL(bool dataPZ) { return QString::fromLatin1(dataPZ ? kSqlRejPZBarPZ : kSqlRejPZBarFV); }

// May be called again: the new query replaces the previous one, and reading starts over.
void TRejPZBar::Otworz(const TPTSRejPZBar &p)
{
    m_q = std::make_unique<db::SqlQuery>(m_db, SQL(p.DataPZ));
    // Qt requires this before the query is executed. Rows can then only be read onwards, which is
    // all Nastepny does.
    m_q->raw().setForwardOnly(true);
    // A kind not chosen is 0, which no document has.
    m_q->bind(QStringLiteral(":DataOd"), p.DataOd)
        .bind(QStringLiteral(":DataDo"), p.DataDo)
        .bind(QStringLiteral(":tdPZ"), p.PZ ? 5 : 0)
        .bind(QStringLiteral(":tdPZS"), p.PZS ? 44 : 0)
        .bind(QStringLiteral(":tdKRS"), p.KRS ? 45 : 0)
        .bind(QStringLiteral(":tdKSPlus"), p.KSPlus ? 46 : 0)
        .bind(QStringLiteral(":tdMMSPlus"), p.MMSPlus ? 63 : 0);
    m_q->run();
}

bool TRejPZBar::Nastepny(TWierszRejPZBar &w)
{
    // False before Otworz as well as after the last row; 'w' then keeps whatever it held.
    if (!m_q || !m_q->next())
        return false;
    w.NrDok = m_q->text(QStringLiteral("nrdok"));
    w.TypDok = int(m_q->integer(QStringLiteral("typdok")));
    w.NazwaSkr = m_q->text(QStringLiteral("nazwaskr"));
    w.NumerObcy = m_q->text(QStringLiteral("numerobcy"));
    w.Data = m_q->dateTime(QStringLiteral("data"));
    w.DataWystDokZak = m_q->dateTime(QStringLiteral("datawystdokzak"));
    w.Platnosc = m_q->text(QStringLiteral("platnosc"));
    w.TerminPl = int(m_q->integer(QStringLiteral("terminpl")));
    w.WartZak = m_q->currency(QStringLiteral("wartzak"));
    w.VATWartZak = m_q->currency(QStringLiteral("vatwartzak"));
    w.WartSprz = m_q->currency(QStringLiteral("wartsprz"));
    return true;
}

void RegisterRejPZBar()
{
    // Later calls do nothing, and concurrent first calls still register the template once.
    static std::once_flag once;
    std::call_once(once, [] { RegisterPrintTemp(kRejPZBar, RejPZBarTemp); });
}

} // namespace vask::reports
