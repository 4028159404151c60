/*
 * Prints loyalty points in one of three variants, each with its own query and its own block of the
 * template. TdmPTKKIPunkty fixes the period and opens the queries; TKKIPunktyZbSource picks one in
 * Open, steps through it in NextBlockRecord and reads the fields straight from the current row.
 * Numbering and sums build up while fields are being printed, so the order in which the template
 * asks for them matters. SetParams must come before Open, which takes the session, period and
 * variant from the record.
 */
#include "reports/cash/kkipunkty.h"

#include "tills/ekasa.h"
#include "tills/eprzesmk.h"
#include "core/ui/numericeditlogic.h"
#include "core/util/clock.h"
#include "core/util/currency.h"
#include "core/util/datetext.h"
#include "core/util/textfilelines.h"
#include "db/sql/sqlquery.h"
#include "print/printpaths.h"
#include "print/printsource.h"
#include "print/printtemp.h"
#include "print/templatetokens.h"
#include "print/vorbenk.h"

#include <mutex>

namespace vask::reports {

// The times of day are dropped and the end moves to the next midnight, to be compared with "<". An
// end on the 30th at 17:20 thus takes in the whole of the 30th and nothing of the day after.
TdmPTKKIPunkty::TdmPTKKIPunkty(const QSqlDatabase &db, const QDateTime &od, const QDateTime &doo)
    : m_db(db), m_od(QDateTime(od.date(), QTime(0, 0))), m_do(QDateTime(doo.date().addDays(1), QTime(0, 0)))
{
}

// The query comes back run but not yet on a row; the caller must call next() before reading a
// field. The caller owns it.
std::unique_ptr<db::SqlQuery> TdmPTKKIPunkty::otworz(const QString &sql)
{
    auto q = std::make_unique<db::SqlQuery>(m_db, sql);
    q->bind(QStringLiteral(":od"), m_od).bind(QStringLiteral(":do"), m_do);
    q->run();
    return q;
}

std::unique_ptr<db::SqlQuery> TdmPTKKIPunkty::qryPunktyKKI()
{
    return otworz(QStringLiteral("select nrkarty, data, nrtranskasa, nrtransterminal, kwota, punkty, punktypromocyjne, opis,"
                                 " uzytkownikid from punktykki where data >= :od and data < :do order by data, id"));
}

std::unique_ptr<db::SqlQuery> TdmPTKKIPunkty::qryPunktyKKIII()
{
    return otworz(QStringLiteral("select data::date as dzien, coalesce(sum(punkty), 0) as punkty from punktykki"
                                 " where data >= :od and data < :do group by data::date order by 1"));
}

// A sum without grouping returns one row even for an empty period, and coalesce makes its value 0
// instead of null.
std::unique_ptr<db::SqlQuery> TdmPTKKIPunkty::qryPunktyKKIIII()
{
    return otworz(QStringLiteral("select coalesce(sum(punkty), 0) as punkty from punktykki where data >= :od and data < :do"));
}

namespace {

QString liczba(Currency v)
{
    return numtext::formatCurrency(v, QStringLiteral(",0"));
}

// False when no query was opened or when it stands before the first or past the last row; fields
// then print empty or zero instead of reading a missing row.
bool naWierszuKKI(const std::unique_ptr<db::SqlQuery> &q)
{
    return q && q->raw().isValid();
}

class TKKIPunktyZbSource : public TPrintSource
{
public:
    using TPrintSource::TPrintSource;

    bool SetParams(void *record) override
    {
        // Without a record there is no period or variant to print, so a null one is refused.
        if (!record)
            return false;
        m_p = *static_cast<const TPTSKKIPunkty *>(record);
        m_lpSzcz = 0;
        m_sumaSzcz = Currency();
        return true;
    }

    void Open() override
    {
        m_dm = std::make_unique<TdmPTKKIPunkty>(cash::SesjaLubGlowna(m_p.Sesja), m_p.DataOd, m_p.DataDo);
        // The flags are tested in this order and the first one set decides the query. With none
        // set there is no query, and naWierszuKKI covers the fields.
        if (m_p.Szczegolowe)
            m_q = m_dm->qryPunktyKKI();
        else if (m_p.Dzienne)
            m_q = m_dm->qryPunktyKKIII();
        else if (m_p.Suma)
            m_q = m_dm->qryPunktyKKIIII();
        // The first row is fetched here because NextBlockRecord is asked only for the rows after
        // it.
        if (m_q)
            m_q->next();
    }

    void Close() override
    {
        m_q.reset();
        m_dm.reset();
    }

    // True leaves the block out, so just the part belonging to the chosen variant is printed.
    bool SkipBlock(const TBlockToken &token) override
    {
        switch (token.Number()) {
        case 1: return !m_p.Szczegolowe;
        case 2: return !m_p.Dzienne;
        case 3: return !m_p.Suma;
        default: return false;
        }
    }

    bool NextBlockRecord(const TBlockToken &token) override
    {
        const int n = token.Number();
        // The result is turned round: next() is true while rows remain, but here true ends the
        // block. The single row of the sum variant needs no step and ends at once.
        if ((n == 100 || n == 200) && m_q)
            return !m_q->next();
        return true;
    }

    void GetField(TFieldToken &token) override
    {
        const cash::TTekstyWydrukow &t = cash::TekstyWydrukow();
        const bool wiersz = naWierszuKKI(m_q);
        switch (token.Number()) {
        case 10: token.SetString(t.DaneAjenta ? t.DaneAjenta() : QString()); break;
        case 13:
            // The town comes from an optional callback and is left empty when that is not set; a
            // null clock falls back to the system's.
            token.SetString((t.MiastoWystawienia ? t.MiastoWystawienia() : QString()) + QLatin1Char(' ')
                            + (m_p.Zegar ? *m_p.Zegar : systemClock()).now().toString(QStringLiteral("yyyyMMdd")));
            break;
        case 30: token.SetString(FormatDateTimeMask(m_p.DataOd, QStringLiteral("ddddd"))); break;
        case 40: token.SetString(FormatDateTimeMask(m_p.DataDo, QStringLiteral("ddddd"))); break;
        // Reading this field advances the number, so the template should ask for it once per row.
        case 110: token.SetString(QString::number(++m_lpSzcz)); break;
        case 120: token.SetString(wiersz ? FormatDateTimeMask(m_q->dateTime(QStringLiteral("data")), QStringLiteral("c")) : QString()); break;
        case 130: {
            const Currency v = wiersz ? m_q->currency(QStringLiteral("punkty")) : Currency();
            // The sum grows as the points are printed: rows of 5 and 7 leave 12 for field 170.
            // That field has to follow the last row, and a second read of field 130 would count
            // the row twice.
            m_sumaSzcz += v;
            token.SetString(liczba(v));
            break;
        }
        case 140: token.SetString(wiersz ? m_q->text(QStringLiteral("nrkarty")) : QString()); break;
        case 150: token.SetString(wiersz ? m_q->text(QStringLiteral("opis")) : QString()); break;
        case 160: token.SetString(wiersz ? m_q->text(QStringLiteral("uzytkownikid")) : QString()); break;
        case 170: token.SetString(liczba(m_sumaSzcz)); break;
        case 210: token.SetString(QString::number(++m_lpDz)); break;
        case 220:
            token.SetString(wiersz ? FormatDateTimeMask(QDateTime(m_q->dateTime(QStringLiteral("dzien")).date(), QTime(0, 0)),
                                                        QStringLiteral("ddddd"))
                                   : QString());
            break;
        case 230: {
            const Currency v = wiersz ? m_q->currency(QStringLiteral("punkty")) : Currency();
            // The daily variant keeps a sum of its own in the same way, read by field 240.
            m_sumaDz += v;
            token.SetString(liczba(v));
            break;
        }
        case 240: token.SetString(liczba(m_sumaDz)); break;
        // Reads the one row that Open has already fetched.
        case 310: token.SetString(liczba(wiersz ? m_q->currency(QStringLiteral("punkty")) : Currency())); break;
        default: break;
        }
    }

private:
    TPTSKKIPunkty m_p;
    std::unique_ptr<TdmPTKKIPunkty> m_dm;
    std::unique_ptr<db::SqlQuery> m_q;
    int m_lpSzcz = 0;
    Currency m_sumaSzcz;
    int m_lpDz = 0;
    Currency m_sumaDz;
};

quint16 KKIPunktyTemp(quint16 id, const TPrintTempContext &c, TPrintSource *&s, TTextFileLines *&image,
                      TTemplateTokens *&tokens)
{
    // The tokens need the source, so it is made first; the caller receives all three objects.
    s = new TKKIPunktyZbSource(id, c.Printer);
    const QString prefix = QStringLiteral(":/vask/templates/");
    image = new TTextFileLines(PTFileOrBuiltIn(QStringLiteral("KKIPunktyZb.IMA"), prefix));
    tokens = new TTemplateTokens(s, PTFileOrBuiltIn(QStringLiteral("KKIPunktyZb.TOK"), prefix));
    return 0;
}

} // namespace

void RegisterWydrukKKIPunkty()
{
    static std::once_flag once;
    std::call_once(once, [] { RegisterPrintTemp(WydrukKKIPunkty, KKIPunktyTemp); });
}

} // namespace vask::reports
