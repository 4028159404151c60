/*
 * Prints payment forms grouped by daily report, with TD5FPL doing the queries and TD5FPLSource
 * walking the rows for the print engine. Open reads everything into memory and sets the sums to
 * the first row; NextBlockRecord then moves one shared row index and adds up the current report.
 * Fields are answered from that state, so Open has to run before GetField. The grouping relies on
 * the statement's order, which keeps the rows of a report together.
 */
#include "reports/cash/d5fpl.h"

#include "reports/stock/bilmagdok.h"

#include "core/ui/numericeditlogic.h"
#include "core/util/textfilelines.h"
#include "db/session/apptools.h"
#include "db/sql/sqlquery.h"
#include "print/printpaths.h"
#include "print/printsource.h"
#include "print/printtemp.h"
#include "print/templatetokens.h"
#include "reports/common/polawspolne.h"

#include <memory>
#include <mutex>

namespace vask::reports {

namespace {

// Till receipts by a position of kind 12 or 31 dated in the report, each
// payment once; invoices by their date.
const char *const kFormyD5 =
    "select r.id as rapid, coalesce(r.numer, '') as numer, r.dataod, r.datado, coalesce(fp.nazwa, '') as nazwa,"
    " coalesce(sum(x.kwota), 0) as brutto"
    " from naglrapd5 r"
    " join (select f.formaplid, f.kwota, r2.id as rapid from fpldok f join naglrapd5 r2 on r2.id between :od and :do"
    "  where f.tabledok = 104 and exists (select 1 from pozdokrozch p join poztrsprz pt on pt.id = p.poztransakcid"
    "   where p.nagltrid = f.dokid and pt.typdok in (12, 31) and pt.data between r2.dataod and r2.datado)"
    "  union all"
    "  select f.formaplid, f.kwota, r2.id from fpldok f join nagldokrozch n on n.id = f.dokid"
    "   join naglrapd5 r2 on r2.id between :od and :do"
    "  where f.tabledok = 18 and n.typdok = 1 and coalesce(n.dotyczytypdok, 0) = 0"
    "   and n.data between r2.dataod and r2.datado) x on x.rapid = r.id"
    " left join formplat fp on fp.id = x.formaplid"
    " group by r.id, r.numer, r.dataod, r.datado, fp.nazwa"
    " order by r.numer, r.datado, r.id, nazwa";

// The sum is divided by 100, so a stored 12345 comes out as 123.45. The inner join leaves out a
// report without such documents; the lookup by report ID then yields a default amount.
const char *const kWZD5 =
    "select r.id as rapid, coalesce(sum(n.razemwartosc), 0) / 100.0 as wz"
    " from naglrapd5 r join nagldokrozch n on n.typdok = 3 and n.data between r.dataod and r.datado"
    " where r.id between :od and :do group by r.id";

QString kwotaFPL(Currency c) { return numtext::formatCurrency(c, QStringLiteral(",0.00")); }
// In Qt's format MM is the month and mm the minutes, so the case of these letters matters.
QString chwilaFPL(const QDateTime &d) { return d.toString(QStringLiteral("yyyy.MM.dd hh:mm:ss")); }

// These shared field numbers are asked for before the report's own, so pole() must use other
// numbers; its own begin at 100.
UkladPolWspolnych ukladD5FPL()
{
    UkladPolWspolnych uklad;
    uklad.Operator = 10;
    uklad.Forma = FormaMiejscaIDaty::DwukropekRMD;
    uklad.Uzytkownik = 20;
    return uklad;
}

// Block 2 a daily report, block 3 its payment forms, the total after them.
class TD5FPLSource : public TPrintSource
{
public:
    using TPrintSource::TPrintSource;

    bool SetParams(void *record) override
    {
        // A null record keeps the parameters already held, at first the ID range 0 to 0.
        if (record)
            m_p = *static_cast<const TPTSD5FPL *>(record);
        return true;
    }

    void Open() override
    {
        const QSqlDatabase db = db::TAppDBTools::session(BilMagDokEnv().db);
        m_pola = std::make_unique<PolaWspolne>(ukladD5FPL(), BilMagDokEnv().pola);
        m_dm = std::make_unique<TD5FPL>(db);
        m_wiersze = m_dm->FormyPlatnosci(m_p);
        m_wz = m_dm->WZ(m_p);
        m_od = m_dm->OpisRaportu(m_p.OdID, false);
        m_do = m_dm->OpisRaportu(m_p.DoID, true);
        m_i = 0;
        m_razem = {};
        // The grand total is taken from all the rows up front and does not depend on how far the
        // printing has got.
        for (const TWierszD5FPL &w : m_wiersze)
            m_razem += w.Brutto;
        // The first row is counted here because NextBlockRecord adds just the rows it moves to.
        // For rows A 10, A 20, B 5 the sum starts at 10, grows to 30 within A, and is set to 5
        // when B begins.
        m_suma = m_wiersze.isEmpty() ? Currency() : m_wiersze.first().Brutto;
        m_rapID = m_wiersze.isEmpty() ? 0 : m_wiersze.first().RapID;
    }

    // The rows and amounts are held as values, so releasing the query object does not touch them.
    void Close() override { m_dm.reset(); }

    // Returning false means another record of the block follows, true that the block has ended.
    // Block 3 does the stepping; block 2 just takes over the row on which block 3 stopped.
    bool NextBlockRecord(const TBlockToken &token) override
    {
        if (IsBlock(token, 3)) {
            // The index moves even when the group ends, so it already stands on the next report's
            // first row while the finished report's sums are printed. Those sums therefore use
            // m_suma and m_rapID, never the current row.
            ++m_i;
            if (jest() && m_wiersze[m_i].RapID == m_rapID) {
                m_suma += m_wiersze[m_i].Brutto;
                return false;
            }
            return true;
        }
        if (IsBlock(token, 2) && jest()) {
            // Both the key and the sum change here, not in block 3, so that the closing fields
            // still see the old report.
            m_rapID = m_wiersze[m_i].RapID;
            m_suma = m_wiersze[m_i].Brutto;
            return false;
        }
        return true;
    }

    void GetField(TFieldToken &token) override
    {
        const int n = token.Number();
        if (std::optional<QString> v = m_pola->Pole(n))
            return token.SetString(*v);
        token.SetString(pole(n));
    }

private:
    bool jest() const { return m_i < m_wiersze.size(); }

    QString pole(int n) const
    {
        // Past the last row, or with no rows at all, the fields that index the list print a blank;
        // this test is what keeps the index in range.
        if (n >= 200 && n <= 310 && !jest())
            return QStringLiteral(" ");
        switch (n) {
        case 100: return m_od;
        case 110: return m_do;
        case 200: return m_wiersze[m_i].Numer;
        case 210: return chwilaFPL(m_wiersze[m_i].DataOd);
        case 220: return chwilaFPL(m_wiersze[m_i].DataDo);
        case 300: return m_wiersze[m_i].FormaPl;
        case 310: return kwotaFPL(m_wiersze[m_i].Brutto);
        case 410: return kwotaFPL(m_suma);
        case 510: return kwotaFPL(m_wz.value(m_rapID));
        // The report's own WZ, and all the reports with the last.
        case 610: return kwotaFPL(m_suma + m_wz.value(m_rapID));
        case 910: return kwotaFPL(m_razem);
        default: return QString();
        }
    }

    TPTSD5FPL m_p;
    std::unique_ptr<PolaWspolne> m_pola;
    std::unique_ptr<TD5FPL> m_dm;
    QList<TWierszD5FPL> m_wiersze;
    QHash<qint32, Currency> m_wz;
    QString m_od, m_do;
    qsizetype m_i = 0;
    // The report whose forms are being summed; it lags behind the row index between the end of
    // block 3 and the next step of block 2.
    qint32 m_rapID = 0;
    Currency m_suma, m_razem;
};

quint16 D5FPLTemp(quint16 id, const TPrintTempContext &c, TPrintSource *&s, TTextFileLines *&image,
                  TTemplateTokens *&tokens)
{
    // The source comes first because the tokens are built on it. All three objects are handed to
    // the caller through the reference parameters and are not deleted here.
    s = new TD5FPLSource(id, c.Printer);
    image = new TTextFileLines(PTFileOrBuiltIn(QStringLiteral("FPLD5.IMA"), QStringLiteral(":/vask/templates/")));
    tokens = new TTemplateTokens(s, PTFileOrBuiltIn(QStringLiteral("FPLD5.TOK"), QStringLiteral(":/vask/templates/")));
    return 0;
}

} // namespace

TD5FPL::TD5FPL(QSqlDatabase db) : m_db(std::move(db)) {}

// A report without a matching payment gives no row, since the payments are joined inner. A range
// whose start is above its end gives an empty list.
QList<TWierszD5FPL> TD5FPL::FormyPlatnosci(const TPTSD5FPL &p) const
{
    db::SqlQuery q(m_db, QString::fromLatin1(kFormyD5));
    q.bind(QStringLiteral(":od"), p.OdID).bind(QStringLiteral(":do"), p.DoID);
    q.run();
    QList<TWierszD5FPL> out;
    while (q.next()) {
        TWierszD5FPL w;
        w.RapID = qint32(q.integer(QStringLiteral("rapid")));
        w.Numer = q.text(QStringLiteral("numer"));
        w.DataOd = q.dateTime(QStringLiteral("dataod"));
        w.DataDo = q.dateTime(QStringLiteral("datado"));
        w.FormaPl = q.text(QStringLiteral("nazwa"));
        w.Brutto = q.currency(QStringLiteral("brutto"));
        out << w;
    }
    return out;
}

QHash<qint32, Currency> TD5FPL::WZ(const TPTSD5FPL &p) const
{
    db::SqlQuery q(m_db, QString::fromLatin1(kWZD5));
    q.bind(QStringLiteral(":od"), p.OdID).bind(QStringLiteral(":do"), p.DoID);
    q.run();
    QHash<qint32, Currency> out;
    while (q.next())
        out.insert(qint32(q.integer(QStringLiteral("rapid"))), q.currency(QStringLiteral("wz")));
    return out;
}

QString TD5FPL::OpisRaportu(qint32 id, bool koniec) const
{
    db::SqlQuery q(m_db, QStringLiteral("select coalesce(numer, '') as numer, dataod, datado from naglrapd5 where id = :id"));
    q.bind(QStringLiteral(":id"), id);
    q.run();
    if (!q.next())
        return QStringLiteral(" ");
    return q.text(QStringLiteral("numer")) + QLatin1Char(' ')
           + chwilaFPL(q.dateTime(koniec ? QStringLiteral("datado") : QStringLiteral("dataod")));
}

// Both statements name their date "data", so one loop serves the two lists; the ID settles the
// order of equal dates.
QList<QPair<qint32, QString>> TD5FPL::Raporty(const QSqlDatabase &db, bool koniec)
{
    db::SqlQuery q(db, koniec ? QStringLiteral("select id, coalesce(numer, '') as numer, datado as data from naglrapd5"
                                               " where typrap = 1 order by datado desc, id desc")
                              : QStringLiteral("select id, coalesce(numer, '') as numer, dataod as data from naglrapd5"
                                               " where typrap = 1 order by dataod desc, id desc"));
    q.run();
    QList<QPair<qint32, QString>> out;
    while (q.next())
        out.append({qint32(q.integer(QStringLiteral("id"))),
                    q.text(QStringLiteral("numer")) + QLatin1Char(' ') + chwilaFPL(q.dateTime(QStringLiteral("data")))});
    return out;
}

void RegisterD5FPL()
{
    static std::once_flag once;
    std::call_once(once, [] { RegisterPrintTemp(kD5FPL, D5FPLTemp); });
}

} // namespace vask::reports
