/*
 * Builds the sales ranking as one SQL statement and feeds its rows to a print template. The
 * statement first works out the batch cost of sale positions, joins it to four united branches
 * (invoices, corrections, receipts, cancelled receipts) and groups the result by article name and
 * unit. The print source takes its parameters, opens the query, then answers fields and steps
 * through block 1, holding one row at a time. The environment is read at opening, so a change in
 * it shows from the next opening on.
 */
#include "reports/ranking/rankingmat.h"

#include "core/ui/numericeditlogic.h"
#include "core/util/textfilelines.h"
#include "db/session/apptools.h"
#include "print/printpaths.h"
#include "print/report/dmfastreportset.h"
#include "print/printtemp.h"
#include "print/templatetokens.h"

#include <mutex>

namespace vask::reports {

namespace {

// Quantity and net amount of a document position p of article t; the net
// is the gross in hundredths less its VAT at the rate in hundredths of a
// per cent, rounded to grosze.
#define RANKING_ILOSC(p) "(case when t.typpoztow = 1 then " p ".ilosc / 100.0 else " p ".ilosc end)"
#define RANKING_NETTO(p)                                                                                           \
    "(" p ".kwota / 100.0 - round(" p ".kwota / 100.0 / (1 + " p ".vatwartproc / 10000.0) * (" p               \
    ".vatwartproc / 10000.0), 2))"

// The batch cost of each sale transaction position of the period, by the
// schema's unit cost; positions without a batch have no row.
const char *const kKoszt =
    "with koszt as ("
    " select pt.id as poztrid, pt.typdok,"
    "  sum((case when t.typpoztow = 1 then ptm.ilosc / 100.0 else ptm.ilosc end)"
    "      * vask_cena_zak_jsprz(pdp.zakupnetto, pdp.iloscpoksprz, pdp.cenajed, pdp.ilosc, pdp.iloscsprz)) as koszt"
    " from poztrsprz pt"
    " join poztrpozmag ptm on ptm.poztrid = pt.id"
    " join pozmag pm on pm.id = ptm.pozmagid"
    " join pozdokprzych pdp on pdp.id = pm.pozdokprzychid"
    " left join poztow t on t.id = pt.poztowid"
    " where pt.data between :DataOd and :DataDo"
    " group by pt.id, pt.typdok),"
    " czesci as ("
    // Invoices.
    " select t.nazwa, mj.nazwaskr as jms, " RANKING_ILOSC("p") " as ilosc, " RANKING_NETTO("p") " as netto,"
    "  k.koszt"
    " from nagldokrozch n join pozdokrozch p on p.nagldokrozchid = n.id"
    " join poztow t on t.id = p.poztowid left join miary mj on mj.id = t.jednsprzedid"
    " left join koszt k on k.poztrid = p.poztransakcid and k.typdok = 1"
    " where n.typdok = 1 and n.dotyczytypdok = 0 and n.data between :DataOd and :DataDo"
    " union all"
    // Their corrections and cancellations against the corrected positions;
    // a correction to nothing takes back the whole cost.
    " select t.nazwa, mj.nazwaskr, " RANKING_ILOSC("p") " - " RANKING_ILOSC("pp") ","
    "  " RANKING_NETTO("p") " - " RANKING_NETTO("pp") ","
    "  case when p.ilosc = 0 then -k.koszt else 0 end"
    " from nagldokrozch n join pozdokrozch p on p.nagldokrozchid = n.id"
    " join pozdokrozch pp on pp.id = p.dodid"
    " join poztow t on t.id = p.poztowid left join miary mj on mj.id = t.jednsprzedid"
    " left join koszt k on k.poztrid = pp.poztransakcid and k.typdok = 1"
    " where n.typdok in (10, 65) and n.dotyczytypdok = 0 and n.data between :DataOd and :DataDo"
    " union all"
    // Till receipts.
    " select t.nazwa, mj.nazwaskr, " RANKING_ILOSC("p") ", " RANKING_NETTO("p") ", k.koszt"
    " from poztrsprz pt join pozdokrozch p on p.poztransakcid = pt.id"
    " join poztow t on t.id = p.poztowid left join miary mj on mj.id = t.jednsprzedid"
    " left join koszt k on k.poztrid = pt.id and k.typdok in (12, 31)"
    " where pt.typdok in (12, 31) and pt.data between :DataOd and :DataDo"
    " union all"
    // Cancelled receipts, in the period of their sale date.
    " select t.nazwa, mj.nazwaskr, -" RANKING_ILOSC("p") ", -" RANKING_NETTO("p") ", -k.koszt"
    " from nagldokrozch n join poztrsprz pt on pt.numer = n.nrtransakcji"
    " join pozdokrozch p on p.poztransakcid = pt.id"
    " join poztow t on t.id = p.poztowid left join miary mj on mj.id = t.jednsprzedid"
    " left join koszt k on k.poztrid = pt.id and k.typdok = 31"
    " where n.typdok = 17 and n.datasprzedazy between :DataOd and :DataDo)"
    " select nazwa, round(sum(ilosc), 4) as ilosc, round(sum(netto), 4) as nettosprz,"
    "  round(sum(koszt), 4) as nettozak, jms"
    " from czesci group by nazwa, jms";

// The two order fragments; an article without a batch has no cost and
// comes first by mark-up.
const char *const kOrderByIlosc = " order by ilosc desc";
// Mark-up is taken as a fraction of the cost: net 150 over cost 100 sorts as 0.5. A cost of zero
// sorts as 1, which agrees with the 100 that field 170 prints for it. A missing cost fails the
// test for zero and makes the else branch null.
const char *const kOrderByNarzut =
    " order by case when sum(koszt) = 0 then 1 else (sum(netto) - sum(koszt)) / sum(koszt) end desc";

#undef RANKING_ILOSC
#undef RANKING_NETTO

QString kwota(Currency c, const char *mask) { return numtext::formatCurrency(c, QString::fromLatin1(mask)); }

// m_w is the row the fields are read from. Open loads the first one and NextBlockRecord the
// following ones, both calling dodaj, so a row enters the totals once, when it is loaded.
class TRankingMatSource : public TPrintSource
{
public:
    using TPrintSource::TPrintSource;

    bool SetParams(void *record) override
    {
        if (!record)
            return false;
        // The record must be a TPTSRankingSprzMat, as the cast can't check it. Since it is copied,
        // later changes in the dialog don't reach a printout under way.
        m_p = *static_cast<const TPTSRankingSprzMat *>(record);
        return true;
    }

    void Open() override
    {
        // Counter and totals start again here, so a second opening of the same source doesn't
        // carry on from the first.
        m_lp = 0;
        m_sumaSprz = m_sumaZak = Currency();
        UkladPolWspolnych uklad;
        uklad.Okres = {{20, MomentOkresu::Poczatek, QStringLiteral("YYYY.MM.DD HH:NN")},
                       {30, MomentOkresu::Koniec, QStringLiteral("YYYY.MM.DD HH:NN")}};
        m_pola = std::make_unique<PolaWspolne>(uklad, RankingEnv().pola);
        m_pola->UstawOkres(m_p.DataOd, m_p.DataDo);
        m_dm = std::make_unique<TRankingMat>(db::TAppDBTools::session(RankingEnv().db));
        m_dm->Otworz(m_p.DataOd, m_p.DataDo, m_p.Sort);
        // NextBlockRecord only moves on to a following row, so the first has to be loaded here.
        m_jest = m_dm->Nastepny(m_w);
        // An empty result clears a row left from an earlier opening; dodaj then adds nothing to
        // the totals.
        if (!m_jest)
            m_w = {};
        dodaj();
    }

    void Close() override { m_dm.reset(); }

    void GetField(TFieldToken &token) override
    {
        const int n = token.Number();
        // Common fields are tried first; with the layout set in Open the two ends of the period
        // are fields 20 and 30.
        if (std::optional<QString> v = m_pola->Pole(n)) {
            token.SetString(*v);
            return;
        }
        // A missing cost is printed as zero, so the margin then equals the net sales.
        const Currency zak = m_w.NettoZak.value_or(Currency());
        switch (n) {
        case 2:
        // Each reading of field 2 or 100 advances the shared counter: it counts readings, not
        // rows.
        case 100: token.SetString(QString::number(++m_lp)); return;
        case 110: token.SetString(m_w.Nazwa); return;
        case 120: token.SetString(kwota(m_w.Ilosc, ",0.0000")); return;
        case 130: token.SetString(m_w.JMS); return;
        case 140: token.SetString(kwota(m_w.NettoSprz, ",0.00")); return;
        case 150: token.SetString(kwota(zak, ",0.0000")); return;
        case 160: token.SetString(kwota(m_w.NettoSprz - zak, ",0.0000")); return;
        case 170:
            // Net 150.00 on cost 120.00 gives 30.00 * 100 / 120.00 = 25.0000. A cost of zero can't
            // be divided by and is shown as 100.
            token.SetString(kwota(zak == Currency() ? Currency::fromInt(100)
                                                    : (m_w.NettoSprz - zak).mulDiv(Currency::fromInt(100), zak),
                                  ",0.0000"));
            return;
        // The totals cover the rows loaded so far, so they are complete once the last row has been
        // reached.
        case 240: token.SetString(kwota(m_sumaSprz, ",0.00")); return;
        case 250: token.SetString(kwota(m_sumaZak, ",0.0000")); return;
        case 260: token.SetString(kwota(m_sumaSprz - m_sumaZak, ",0.0000")); return;
        default: token.SetString(QStringLiteral(" ")); return;
        }
    }

    // True means the block has no further record. At the end Nastepny leaves m_w as it was and
    // dodaj is passed over, so the last row stays readable and isn't added twice.
    bool NextBlockRecord(const TBlockToken &token) override
    {
        if (!IsBlock(token, 1) || !m_jest)
            return true;
        m_jest = m_dm->Nastepny(m_w);
        if (!m_jest)
            return true;
        dodaj();
        return false;
    }

private:
    void dodaj()
    {
        m_sumaSprz += m_w.NettoSprz;
        m_sumaZak += m_w.NettoZak.value_or(Currency());
    }

    TPTSRankingSprzMat m_p;
    std::unique_ptr<PolaWspolne> m_pola;
    std::unique_ptr<TRankingMat> m_dm;
    TWierszRankingu m_w;
    bool m_jest = false;
    int m_lp = 0;
    Currency m_sumaSprz, m_sumaZak;
};

// The tokens are tied to the same source that is handed back, so the three objects belong
// together. Nothing here deletes them; they are left to the caller.
quint16 RankingMatTemp(quint16 id, const TPrintTempContext &c, TPrintSource *&s, TTextFileLines *&image,
                       TTemplateTokens *&tokens)
{
    s = new TRankingMatSource(id, c.Printer);
    image = new TTextFileLines(PTFileOrBuiltIn(QStringLiteral("RankingMat.IMA"), QStringLiteral(":/vask/templates/")));
    tokens = new TTemplateTokens(s, PTFileOrBuiltIn(QStringLiteral("RankingMat.TOK"), QStringLiteral(":/vask/templates/")));
    return 0;
}

} // namespace

TRankingMat::TRankingMat(QSqlDatabase db) : m_db(std::move(db)) {}

QString TRankingMat::SQL(int sort)
{
    // A value other than 1 falls back to the order by quantity.
    return QString::fromLatin1(kKoszt) + QString::fromLatin1(sort == 1 ? kOrderByNarzut : kOrderByIlosc);
}

void TRankingMat::Otworz(const QDateTime &od, const QDateTime &do_, int sort)
{
    const QString sql = SQL(sort);
    // A spreadsheet listing being prepared takes the same statement.
    report::collectReportQuery(m_db, sql, {{QStringLiteral(":DataOd"), od}, {QStringLiteral(":DataDo"), do_}});
    m_q = std::make_unique<db::SqlQuery>(m_db, sql);
    // Has to be set before the query runs. Nastepny only goes forward, so the driver needn't keep
    // the rows already read.
    m_q->raw().setForwardOnly(true);
    m_q->bind(QStringLiteral(":DataOd"), od).bind(QStringLiteral(":DataDo"), do_);
    m_q->run();
}

// Also returns false when Otworz has not been called; in both cases w keeps its old contents.
bool TRankingMat::Nastepny(TWierszRankingu &w)
{
    if (!m_q || !m_q->next())
        return false;
    w.Nazwa = m_q->text(QStringLiteral("nazwa"));
    w.Ilosc = m_q->currency(QStringLiteral("ilosc"));
    w.NettoSprz = m_q->currency(QStringLiteral("nettosprz"));
    // Null is kept apart from zero, so a caller can tell an article without batches from one whose
    // cost sums to zero.
    w.NettoZak = m_q->isNull(QStringLiteral("nettozak")) ? std::nullopt
                                                         : std::optional(m_q->currency(QStringLiteral("nettozak")));
    w.JMS = m_q->text(QStringLiteral("jms"));
    return true;
}

TRankingEnv &RankingEnv()
{
    static TRankingEnv env;
    return env;
}

void RegisterRankingMat()
{
    // Both the module's startup and the dialog's constructor call this; the flag lets the first
    // call register and makes the later ones do nothing.
    static std::once_flag once;
    std::call_once(once, [] { RegisterPrintTemp(kRankingMat, RankingMatTemp); });
}

} // namespace vask::reports
