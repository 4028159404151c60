/*
 * Reads saved bar stock counts and prints one of them. TBarStany lists the count headers, the
 * positions of a count for display, and through Stany the rows for the printout, with goods and
 * raw materials joined to units along different tables. TBarStanySource feeds those rows to the
 * print engine: SetParams copies the request, Open loads the rows, NextBlockRecord adds up and
 * advances, and GetField answers by field number. RegisterBarStanyPrint makes the printout known
 * to the engine and has to run before it is used.
 */
#include "warehouse/bar/barstany.h"

#include "contractors/sellerblocks.h"
#include "core/ui/numericeditlogic.h"
#include "core/util/textfilelines.h"
#include "db/session/mainodac.h"
#include "db/sql/sqlquery.h"
#include "print/printpaths.h"
#include "print/printsource.h"
#include "print/printtemp.h"
#include "print/templatetokens.h"

#include <mutex>

namespace vask::warehouse {

namespace {

// The typpoztow of raw materials, bound as :sur; any other type, or none, counts as goods.
constexpr int kTypSurowiec = 64;

// A macro that empties its part of the union.
const QString kBezCzesci = QStringLiteral(" and false");

// Goods take their issue unit from the batch and the purchase unit from its
// receipt line; raw materials both from their raw-material receipt line.
const QString kTowaryStanu = QStringLiteral(
    "select n.data, pt.nazwa, js.nazwaskr as jms, b.cenazjs, jz.nazwaskr as jmz, b.cenazjz, b.iloscjs, b.iloscjz"
    " from barpozstany b join barnaglstany n on n.id = b.naglid join poztow pt on pt.id = b.poztowid"
    " left join pozmag m on m.id = b.pozmagid left join pozdokprzych d on d.id = m.pozdokprzychid"
    " left join miary js on js.id = m.jedsprzedid left join miary jz on jz.id = d.jedzakupuid"
    " where b.naglid = :id and coalesce(pt.typpoztow, 0) <> :sur");
// Here pozmagid is a key of pozmags, not of pozmag as for goods, so the two parts cannot share
// their joins. The left joins keep a row whose batch or receipt line is gone; its units are then
// empty.
const QString kSurowceStanu = QStringLiteral(
    "select n.data, pt.nazwa, js.nazwaskr as jms, b.cenazjs, jz.nazwaskr as jmz, b.cenazjz, b.iloscjs, b.iloscjz"
    " from barpozstany b join barnaglstany n on n.id = b.naglid join poztow pt on pt.id = b.poztowid"
    " left join pozmags s on s.pozmagsid = b.pozmagid left join pozdokprzychs d on d.pozdokprzychsid = s.pozdokprzychsid"
    " left join miary js on js.id = d.jmsid left join miary jz on jz.id = d.jmzak"
    " where b.naglid = :id and pt.typpoztow = :sur");

QString liczba(Currency c)
{
    return numtext::formatCurrency(c, QStringLiteral("0.0000"));
}

// Needs SetParams before Open, since Open takes the session, the count's id and the choice of
// goods and raw materials from the copied record.
class TBarStanySource : public TPrintSource
{
public:
    using TPrintSource::TPrintSource;

    bool SetParams(void *record) override
    {
        if (!record)
            return false;
        m_p = *static_cast<const TPTBarStany *>(record);
        return true;
    }

    void Open() override
    {
        // Numbering and sums restart here, so opening the source again does not continue the
        // previous totals.
        m_lp = 0;
        m_sumaJS = m_sumaJZ = m_wartJS = m_wartJZ = {};
        QSqlDatabase db = m_p.Sesja;
        // A request without a valid session falls back to the main one, if that exists.
        if (!db.isValid() && db::dmMainODAC)
            db = db::dmMainODAC->GetSession();
        TBarStany dm(db);
        // The request says what to include, the query class what to leave out, hence the negation.
        dm.BezTowarow = !m_p.Towary;
        dm.BezSurowcow = !m_p.Surowce;
        m_wiersze = dm.Stany(m_p.ID);
        m_i = 0;
        // With no rows the end is set at once, so NextBlockRecord does not index an empty list.
        m_koniec = m_wiersze.isEmpty();
    }

    void Close() override { m_wiersze.clear(); }

    bool SkipBlock(const TBlockToken &token) override { return IsBlock(token, 1) && m_wiersze.isEmpty(); }

    bool NextBlockRecord(const TBlockToken &token) override
    {
        // Blocks other than 1 have a single record, so they end after the first pass.
        if (!IsBlock(token, 1))
            return true;
        // Adds the row just printed, then moves on. With two rows the first call adds row 0 and
        // returns false; the second adds row 1 and returns true. Further calls add nothing, so the
        // sums count each row once.
        if (!m_koniec) {
            const TStanBarowy &w = m_wiersze[m_i];
            m_sumaJS += w.IloscJS;
            m_sumaJZ += w.IloscJZ;
            m_wartJS += w.IloscJS.multipliedBy(w.CenaZJS);
            m_wartJZ += w.IloscJZ.multipliedBy(w.CenaZJZ);
            // The last row stays current once the rows are exhausted.
            if (m_i + 1 < m_wiersze.size())
                ++m_i;
            else
                m_koniec = true;
        }
        return m_koniec;
    }

    void GetField(TFieldToken &token) override { token.SetString(pole(token.Number())); }

private:
    QString pole(int nr)
    {
        // Null when the count has no rows; the row fields then print as empty text instead of
        // reading past the list.
        const TStanBarowy *w = m_i < m_wiersze.size() ? &m_wiersze[m_i] : nullptr;
        switch (nr) {
        case 10: return contractors::DaneAjenta(0);
        case 13:
            return contractors::MiastoWystawienia() + QStringLiteral(": ") +
                   (m_p.Zegar ? *m_p.Zegar : systemClock()).now().toString(QStringLiteral("dd.MM.yyyy"));
        // Every row carries the date of the same count header, so whichever row is current gives
        // the right one.
        case 20: return w ? w->Data.toString(QStringLiteral("yyyy.MM.dd HH:mm")) : QStringLiteral("-");
        case 30: return asortyment();
        // Reading this field advances the number, so a template should use it once per row.
        case 100: return QString::number(++m_lp);
        case 110: return w ? w->Nazwa : QString();
        case 120: return w ? liczba(w->IloscJS) : QString();
        case 130: return w ? w->JMS : QString();
        case 140: return w ? liczba(w->CenaZJS) : QString();
        // The same product that NextBlockRecord adds to m_wartJS, so the column agrees with field
        // 241: 2,5 at 4,20 gives 10,50 in both.
        case 141: return w ? liczba(w->IloscJS.multipliedBy(w->CenaZJS)) : QString();
        case 150: return w ? liczba(w->IloscJZ) : QString();
        case 160: return w ? w->JMZ : QString();
        case 170: return w ? liczba(w->CenaZJZ) : QString();
        case 171: return w ? liczba(w->IloscJZ.multipliedBy(w->CenaZJZ)) : QString();
        case 220: return liczba(m_sumaJS);
        case 241: return liczba(m_wartJS);
        case 250: return liczba(m_sumaJZ);
        case 271: return liczba(m_wartJZ);
        default: return QStringLiteral(" ");
        }
    }

    QString asortyment() const
    {
        if (m_p.Surowce)
            return m_p.Towary ? QStringLiteral("Surowce, Towary") : QStringLiteral("Surowce");
        return m_p.Towary ? QStringLiteral("Towary") : QString();
    }

    TPTBarStany m_p;
    QList<TStanBarowy> m_wiersze;
    qsizetype m_i = 0;
    // True until Open has loaded rows, so a source that was not opened reports its end.
    bool m_koniec = true;
    int m_lp = 0;
    Currency m_sumaJS, m_sumaJZ, m_wartJS, m_wartJZ;
};

// Creates the three objects and hands them out through the references; nothing is freed here. The
// source comes first because the tokens are built on it.
quint16 BarStanyTemp(quint16 id, const TPrintTempContext &c, TPrintSource *&s, TTextFileLines *&image,
                     TTemplateTokens *&tokens)
{
    const QString prefiks = QStringLiteral(":/vask/templates/");
    s = new TBarStanySource(id, c.Printer);
    image = new TTextFileLines(PTFileOrBuiltIn(QStringLiteral("BarStany.IMA"), prefiks));
    tokens = new TTemplateTokens(s, PTFileOrBuiltIn(QStringLiteral("BarStany.TOK"), prefiks));
    return 0;
}

} // namespace

QList<TNaglStanyBar> TBarStany::NaglStanyBar() const
{
    // Newest count first; the id orders counts with the same time.
    db::SqlQuery q(m_db, QStringLiteral("select id, data from barnaglstany order by data desc, id desc"));
    q.run();
    QList<TNaglStanyBar> lista;
    while (q.next())
        lista.append({qint32(q.integer(QStringLiteral("id"))), q.dateTime(QStringLiteral("data"))});
    return lista;
}

QList<TPozStanyBar> TBarStany::PozStanyBar(qint32 naglID) const
{
    // Batches of one product at equal prices become one position: 4 and 6 at the same prices show
    // as 10, while a different price in either unit keeps its own line.
    QString sql = QStringLiteral(
        "select b.poztowid, pt.nazwa, b.cenazjs, b.cenazjz, sum(b.iloscjs) as iloscjs, sum(b.iloscjz) as iloscjz"
        " from barpozstany b join poztow pt on pt.id = b.poztowid where b.naglid = :id");
    // Both flags together contradict each other and give an empty list.
    if (BezTowarow)
        sql += QStringLiteral(" and pt.typpoztow = :sur");
    if (BezSurowcow)
        sql += QStringLiteral(" and not (coalesce(pt.typpoztow, 0) = :sur)");
    sql += QStringLiteral(" group by b.poztowid, pt.nazwa, b.cenazjs, b.cenazjz order by pt.nazwa, b.poztowid, b.cenazjs");
    db::SqlQuery q(m_db, sql);
    q.bind(QStringLiteral(":id"), naglID);
    // The :sur placeholder is in the text only when one of the conditions was added.
    if (BezTowarow || BezSurowcow)
        q.bind(QStringLiteral(":sur"), kTypSurowiec);
    q.run();
    QList<TPozStanyBar> lista;
    // The values are matched by position to the fields of TPozStanyBar, quantity before price for
    // each unit, which is not the order of the select.
    while (q.next())
        lista.append({qint32(q.integer(QStringLiteral("poztowid"))), q.text(QStringLiteral("nazwa")),
                      q.currency(QStringLiteral("iloscjs")), q.currency(QStringLiteral("cenazjs")),
                      q.currency(QStringLiteral("iloscjz")), q.currency(QStringLiteral("cenazjz"))});
    return lista;
}

QList<TStanBarowy> TBarStany::Stany(qint32 naglID) const
{
    // The union has to keep duplicates: two batches with identical rows of 5 must sum to 10, and a
    // plain union would drop one before the sum. An excluded part stays in the text with a false
    // condition, so both placeholders are present for any flags.
    const QString sql = QStringLiteral(
        "select data, nazwa, jms, cenazjs, jmz, cenazjz, sum(iloscjs) as iloscjs, sum(iloscjz) as iloscjz"
        " from (%1 union all %2) u group by data, nazwa, jms, cenazjs, jmz, cenazjz"
        " order by nazwa, jms, cenazjs, jmz, cenazjz")
        .arg(kTowaryStanu + (BezTowarow ? kBezCzesci : QString()), kSurowceStanu + (BezSurowcow ? kBezCzesci : QString()));
    db::SqlQuery q(m_db, sql);
    q.bind(QStringLiteral(":id"), naglID).bind(QStringLiteral(":sur"), kTypSurowiec);
    q.run();
    QList<TStanBarowy> lista;
    while (q.next())
        lista.append({q.dateTime(QStringLiteral("data")), q.text(QStringLiteral("nazwa")), q.text(QStringLiteral("jms")),
                      q.text(QStringLiteral("jmz")), q.currency(QStringLiteral("iloscjs")),
                      q.currency(QStringLiteral("cenazjs")), q.currency(QStringLiteral("iloscjz")),
                      q.currency(QStringLiteral("cenazjz"))});
    return lista;
}

void RegisterBarStanyPrint()
{
    // Repeated calls, also from several threads, register the template a single time.
    static std::once_flag once;
    std::call_once(once, [] { RegisterPrintTemp(kSzablonBarStany, BarStanyTemp); });
}

} // namespace vask::warehouse
