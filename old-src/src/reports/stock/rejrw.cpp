/*
 * Prints the register of RW documents: each with its purchase cost, the VAT on that cost and its
 * gross sales value. The statement first sums costs per transaction line, separately for batches
 * and for composite goods, then adds them up per document. TRejRW selects the statement with or
 * without the type condition and reads its rows, while TRejRWSource maps them to template fields
 * and gathers the totals. TypTransakcjiRW and OpisTypuRW translate the same type number, one for
 * the query and one for the heading.
 */
#include "reports/stock/rejrw.h"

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

// The kind condition on an RW header h (bound as :TypTransakcji).
#define RW_TYP(h) " and " h ".typtransakcji = :TypTransakcji"
// A quantity of the line's article t (a fuel's in hundredths).
#define RW_ILOSC(q) "(case when t.typpoztow = 1 then " q " / 100.0 else " q " end)"
// The net cost of a batch link: the quantity taken times the receipt
// line's net over its quantity (no quantity, no cost).
#define RW_NETTO "(" RW_ILOSC("ptm.ilosc") " * coalesce(pdp.zakupnetto / nullif(" RW_ILOSC("pdp.ilosc") ", 0), 0))"
// A raw material's net over its sales quantity, per link.
#define RW_NETTO_SUR "(coalesce(pds.wartzak / nullif(pds.iloscsprz, 0), 0) * r.ilosc)"

// The batch cost counts the RW lines dated in the period whose header is
// no correction; the composite cost goes by the header's date.
#define RW_SQL(typ)                                                                                               \
    "with koszt as (select pt.id as poztrid, sum(" RW_NETTO ") as netto,"                                          \
    "  sum(round(" RW_NETTO " * coalesce(pdp.vatprocent, 0) / 10000.0, 2)) as vat"                                 \
    " from poztrsprz pt join poztrpozmag ptm on ptm.poztrid = pt.id join pozmag pm on pm.id = ptm.pozmagid"       \
    " join pozdokprzych pdp on pdp.id = pm.pozdokprzychid left join poztow t on t.id = pt.poztowid"               \
    " where pt.typdok = 4 and pt.data between :DataOd and :DataDo"                                                \
    "  and exists (select 1 from pozdokrozch p2 join nagldokrozch n2 on n2.id = p2.nagldokrozchid"                \
    "   where p2.poztransakcid = pt.id and n2.dotyczytypdok = 0" typ("n2") ")"                                     \
    " group by pt.id),"                                                                                           \
    " kosztz as (select pt.id as poztrid, sum(" RW_NETTO_SUR ") as netto,"                                         \
    "  sum(round(" RW_NETTO_SUR " * coalesce(pds.vatprocent, 0) / 100.0, 2)) as vat"                               \
    " from poztrsprz pt join poztrpozmag ptm on ptm.poztrid = pt.id join pozmagsref r on r.pozmagid = ptm.pozmagid" \
    " join pozmags ms on ms.pozmagsid = r.pozmagsid join pozdokprzychs pds on pds.pozdokprzychsid = ms.pozdokprzychsid" \
    " where pt.typdok = 4"                                                                                        \
    "  and exists (select 1 from pozdokrozch p2 join nagldokrozch n2 on n2.id = p2.nagldokrozchid"                \
    "   where p2.poztransakcid = pt.id and n2.data between :DataOd and :DataDo" typ("n2") ")"                      \
    " group by pt.id)"                                                                                            \
    " select n.nrdok, n.data, coalesce(n.kontrahnazwa, '') as kontrahnazwa, coalesce(d.uwagi, '') as opis,"       \
    "  coalesce(sum(p.kwota / 100.0), 0) as bruttosprz,"                                                          \
    "  coalesce(sum(case when t.typpoztow = 128 then kz.netto else k.netto end), 0) as nettozak,"                  \
    "  coalesce(sum(case when t.typpoztow = 128 then kz.vat else k.vat end), 0) as vatzak"                         \
    " from nagldokrozch n join pozdokrozch p on p.nagldokrozchid = n.id left join poztow t on t.id = p.poztowid" \
    " left join dodnagrozch d on d.id = n.id"                                                                     \
    " left join koszt k on k.poztrid = p.poztransakcid left join kosztz kz on kz.poztrid = p.poztransakcid"       \
    " where n.typdok = 4 and n.data between :DataOd and :DataDo" typ("n")                                         \
    " group by n.nrdok, n.data, n.kontrahnazwa, d.uwagi order by n.data"

// Stands in for RW_TYP when there is no type condition. RW_SQL calls whichever macro it is given,
// and the empty literal vanishes when the compiler joins the neighbouring strings.
#define RW_BEZ_TYPU(h) ""

// Costs are grouped per transaction line before the join, so a line drawn from several batches
// does not multiply its sales amount. For a fuel, 5000 taken from a receipt of 100000 costing
// 4000.00 net is 50 * (4000 / 1000) = 200.00, and at a rate of 2300 the VAT is 200 * 2300 / 10000
// = 46.00. Raw-material rates are divided by 100 instead, as they are whole per cents. Articles of
// typpoztow 128 take the composite cost, others the batch cost; a line without either counts as 0.
const char *const kSqlRejRW = RW_SQL(RW_BEZ_TYPU);
// Here the type condition occurs three times, in both cost parts and in the main select, so costs
// and documents are limited alike.
const char *const kSqlRejRWTyp = RW_SQL(RW_TYP);

QString kwotaRW(Currency c) { return numtext::formatCurrency(c, QStringLiteral(",0.0000")); }

// Fields 10, 20 and 30 belong to the common fields; Pole starts at 60.
UkladPolWspolnych ukladRejRW()
{
    UkladPolWspolnych uklad;
    uklad.Operator = 10;
    uklad.Okres = {{20, MomentOkresu::Poczatek, QStringLiteral("YYYY.MM.DD HH:NN")},
                   {30, MomentOkresu::Koniec, QStringLiteral("YYYY.MM.DD HH:NN")}};
    return uklad;
}

// Reads the current row and the parameters from the members of TZrodloWierszy and adds only the
// three totals of its own.
class TRejRWSource : public TZrodloWierszy<TPTSRejRW, TRejRW, TWierszRejRW>
{
public:
    TRejRWSource(quint16 id, TTemplatePrinter *printer) : TZrodloWierszy(id, printer, 1, ukladRejRW()) {}

private:
    // Without this reset a second pass over the rows would continue from the previous totals.
    void Zeruj() override { m_netto = m_vat = m_brutto = {}; }

    // Expects one call per row, since the totals have no other source.
    void Dodaj() override
    {
        m_netto += m_w.NettoZak;
        m_vat += m_w.VATZak;
        m_brutto += m_w.BruttoSprz;
    }

    QString Pole(int n) override
    {
        switch (n) {
        case 60: return OpisTypuRW(m_p.TypRW);
        // Each read raises the number, so the field may stand only once in a line.
        case 100: return QString::number(++m_lp);
        case 110: return QStringLiteral("RW ") + m_w.NrDok;
        case 120:
            // Joins description and contractor with a slash only when both are present: "Remont"
            // and "Firma" give "Remont/Firma", and one alone prints without the slash. With
            // neither, the field is empty.
            if (m_w.KontrahNazwa.isEmpty())
                return m_w.Opis;
            return m_w.Opis.isEmpty() ? m_w.KontrahNazwa : m_w.Opis + QLatin1Char('/') + m_w.KontrahNazwa;
        // Past the rows a space is printed instead of a date.
        case 140: return m_jest ? m_w.Data.toString(QStringLiteral("yyyy.MM.dd")) : QStringLiteral(" ");
        case 170: return kwotaRW(m_w.NettoZak);
        case 180: return kwotaRW(m_w.VATZak);
        // The gross cost is added up here, as the statement returns only net and VAT. Field 195 is
        // a different gross: the sales value.
        case 190: return kwotaRW(m_w.NettoZak + m_w.VATZak);
        case 195: return kwotaRW(m_w.BruttoSprz);
        // Totals cover the rows added so far, so these fields belong after the last line.
        case 270: return kwotaRW(m_netto);
        case 280: return kwotaRW(m_vat);
        case 290: return kwotaRW(m_netto + m_vat);
        case 295: return kwotaRW(m_brutto);
        default: return QStringLiteral(" ");
        }
    }

    Currency m_netto, m_vat, m_brutto;
};

quint16 RejRWTemp(quint16 id, const TPrintTempContext &c, TPrintSource *&s, TTextFileLines *&image,
                  TTemplateTokens *&tokens)
{
    // The tokens below take this source, so it has to exist before them. The caller receives all
    // three pointers.
    s = new TRejRWSource(id, c.Printer);
    image = new TTextFileLines(PTFileOrBuiltIn(QStringLiteral("RWRap.IMA"), QStringLiteral(":/vask/templates/")));
    tokens = new TTemplateTokens(s, PTFileOrBuiltIn(QStringLiteral("RWRap.TOK"), QStringLiteral(":/vask/templates/")));
    return 0;
}

} // namespace

// The codes stored in typtransakcji. An empty result means no restriction, and Otworz relies on it
// to choose the statement.
QString TypTransakcjiRW(int typRW)
{
    switch (typRW) {
    case 1: return QStringLiteral("ZN");
    case 2: return QStringLiteral("Z");
    case 3: return QStringLiteral("ZZ");
    case 4: return QStringLiteral("BP");
    default: return QString();
    }
}

// The cases must stay in step with TypTransakcjiRW. A number missing there but present here would
// print the heading of one type above the documents of all.
QString OpisTypuRW(int typRW)
{
    switch (typRW) {
    case 1: return QStringLiteral("RW - nagrody");
    case 2: return QStringLiteral("RW - zużycie");
    case 3: return QStringLiteral("RW - zniszczenie");
    case 4: return QStringLiteral("BP - bon podarunkowy");
    default: return QStringLiteral("Wszystkie typy RW");
    }
}

TRejRW::TRejRW(QSqlDatabase db) : m_db(std::move(db)) {}

// The unique_ptr member needs the full SqlQuery type, which only this source file includes.
TRejRW::~TRejRW() = default;

QString TRejRW::SQL(bool wgTypu) { return QString::fromLatin1(wgTypu ? kSqlRejRWTyp : kSqlRejRW); }

void TRejRW::Otworz(const TPTSRejRW &p)
{
    // One value decides both the statement and the binding: type 3 gives "ZZ" and the filtered
    // text, type 0 an empty string and the plain one.
    const QString typ = TypTransakcjiRW(p.TypRW);
    m_q = std::make_unique<db::SqlQuery>(m_db, SQL(!typ.isEmpty()));
    // Takes effect only if set before the query runs.
    m_q->raw().setForwardOnly(true);
    m_q->bind(QStringLiteral(":DataOd"), p.DataOd).bind(QStringLiteral(":DataDo"), p.DataDo);
    // The plain statement has no :TypTransakcji placeholder, so nothing may be bound to it.
    if (!typ.isEmpty())
        m_q->bind(QStringLiteral(":TypTransakcji"), typ);
    m_q->run();
}

// Copies the next row into 'w'. It returns false when nothing was opened or the rows have ended,
// leaving 'w' as it was.
bool TRejRW::Nastepny(TWierszRejRW &w)
{
    if (!m_q || !m_q->next())
        return false;
    w.NrDok = m_q->text(QStringLiteral("nrdok"));
    w.Data = m_q->dateTime(QStringLiteral("data"));
    w.KontrahNazwa = m_q->text(QStringLiteral("kontrahnazwa"));
    w.Opis = m_q->text(QStringLiteral("opis"));
    w.BruttoSprz = m_q->currency(QStringLiteral("bruttosprz"));
    w.NettoZak = m_q->currency(QStringLiteral("nettozak"));
    w.VATZak = m_q->currency(QStringLiteral("vatzak"));
    return true;
}

void RegisterRejRW()
{
    // Makes repeated calls harmless: the template is registered the first time only.
    static std::once_flag once;
    std::call_once(once, [] { RegisterPrintTemp(kRejRW, RejRWTemp); });
}

} // namespace vask::reports
