/*
 * Prints the current stock of raw materials, either one row per card or one per card and purchase
 * price. The source's Open copies the options from the print record into a TStanMagAktSur, whose
 * czytaj assembles the query from text fragments, and keeps the rows in memory for the fields.
 * Both variants share the source and the token file and differ in the layout image and the query.
 * RegisterStanMagAktSurPrint has to run before either template can be printed.
 */
#include "warehouse/rawmaterials/stanmagaktsur.h"

#include "core/ui/numericeditlogic.h"
#include "core/util/textfilelines.h"
#include "db/sql/sqlquery.h"
#include "print/printpaths.h"
#include "print/printsource.h"
#include "print/printtemp.h"
#include "print/templatetokens.h"
#include "warehouse/rawmaterials/dostawasurowcow.h"
#include "warehouse/rawmaterials/naglowekraportu.h"

#include <mutex>

namespace vask::warehouse {

namespace {

// The batches in stock of each card (by price with 'poCenach'); the value of
// a batch is its receipt line's value per issue unit times what is left.
const QString kPartie = QStringLiteral(
    "select s.poztowid, %1 min(j.nazwaskr) as jmnazwa, sum(s.ilosc) as ilosc,"
    " round(coalesce(sum(d.wartzak / nullif(d.iloscsprz, 0) * s.ilosc), 0), 4) as wartzak"
    " from pozmags s left join pozdokprzychs d on d.pozdokprzychsid = s.pozdokprzychsid"
    " left join miary j on j.id = d.jmsid where s.ilosc > 0 group by s.poztowid %2");
// Used both as a selected column and in the group by, so the two cannot drift apart. Rounding
// comes before grouping, so batches whose prices agree to four places fall into one row; a zero
// iloscsprz gives null instead of an error.
const QString kCenaPartii = QStringLiteral("round(d.wartzak / nullif(d.iloscsprz, 0), 4)");
// Starts from the cards and not the batches, so an active card without stock is listed with zeros,
// while an inactive one appears only as long as it has stock. The unit comes from the batches
// first and from the card's sale unit when there are none.
const QString kStan = QStringLiteral(
    "select t.nazwa, t.indtow, coalesce(m.jmnazwa, jt.nazwaskr, '') as jmnazwa, coalesce(m.ilosc, 0) as ilosc,"
    " coalesce(m.wartzak, 0) as wartzak, %1 as cenazak from poztow t left join (%2) m on m.poztowid = t.id"
    " left join miary jt on jt.id = t.jednsprzedid"
    " where t.typpoztow = :typ and (t.aktywny = 1 or coalesce(m.ilosc, 0) > 0)");
// The macro UsunStanyZerowe.
const QString kUsunStanyZerowe = QStringLiteral(" and coalesce(m.ilosc, 0) > 0");

QString liczba(Currency c)
{
    return numtext::formatCurrency(c, QStringLiteral(",0.0000"));
}

class TStanMagAktSurSource : public TPrintSource
{
public:
    using TPrintSource::TPrintSource;

    // The record is copied, so it need not outlive this call.
    bool SetParams(void *record) override
    {
        if (!record)
            return false;
        m_p = *static_cast<const TPTStanMagAktSur *>(record);
        return true;
    }

    void Open() override
    {
        m_lp = 0;
        m_suma = {};
        // Taken once, so that the date and time fields describe the same moment even if printing
        // runs past midnight.
        m_czas = ZegarRaportu(m_p.Zegar).now();
        TStanMagAktSur dm(SesjaRaportu(m_p.Sesja));
        // The two flags have opposite senses: the record says whether to show zero stock, the
        // query whether to leave it out.
        dm.UsunStanyZerowe = !m_p.StanyZerowe;
        m_wiersze = m_p.ZCenami ? dm.StanMagAktCZ() : dm.StanMagAkt();
        m_i = 0;
        // The first row is current from the start and NextBlockRecord adds only the rows it moves
        // to, so its value goes in here: rows worth 10, 5 and 2 give 10, 15, 17.
        if (!m_wiersze.isEmpty())
            m_suma = m_wiersze.first().WartZak;
    }

    void Close() override { m_wiersze.clear(); }

    // Without rows the block prints nothing rather than one empty line.
    bool SkipBlock(const TBlockToken &token) override { return IsBlock(token, 2) && m_wiersze.isEmpty(); }

    bool NextBlockRecord(const TBlockToken &token) override
    {
        if (!IsBlock(token, 2))
            return true;
        // The last row stays current once the rows are exhausted.
        if (m_i + 1 >= m_wiersze.size())
            return true;
        m_suma += m_wiersze[++m_i].WartZak;
        return false;
    }

    void GetField(TFieldToken &token) override { token.SetString(pole(token.Number())); }

private:
    QString pole(int nr)
    {
        // Null only when there are no rows, since the position never passes the last one.
        const TStanSurowca *w = m_i < m_wiersze.size() ? &m_wiersze[m_i] : nullptr;
        switch (nr) {
        // Counts on every read, starting from 1, so the template should use it once per row.
        case 2: return QString::number(++m_lp);
        case 10: return m_czas.toString(QStringLiteral("yyyy.MM.dd"));
        case 11: return contractors::DaneAjenta(0);
        case 13: return MiejsceIDataRaportu(m_czas);
        case 20: return m_czas.toString(QStringLiteral("HH:mm:ss"));
        case 50: return w ? w->Nazwa : QString();
        case 55: return w ? w->IndTow : QString();
        case 60: return w ? liczba(w->Ilosc) : QString();
        case 70: return w ? w->JMNazwa : QString();
        case 80: return w ? liczba(w->WartZak) : QString();
        case 81: return w ? liczba(w->CenaZak) : QString();
        // The value of the rows reached so far, which after the block is the value of the whole
        // stock.
        case 300: return liczba(m_suma);
        default: return QStringLiteral(" ");
        }
    }

    TPTStanMagAktSur m_p;
    QList<TStanSurowca> m_wiersze;
    qsizetype m_i = 0;
    int m_lp = 0;
    Currency m_suma;
    QDateTime m_czas;
};

quint16 StanMagAktSurTemp(quint16 id, const TPrintTempContext &c, TPrintSource *&s, TTextFileLines *&image,
                          TTemplateTokens *&tokens)
{
    const QString prefiks = QStringLiteral(":/vask/templates/");
    // Created before the tokens, which take it as their source.
    s = new TStanMagAktSurSource(id, c.Printer);
    image = new TTextFileLines(PTFileOrBuiltIn(
        id == kSzablonStanMagAktSurCZ ? QStringLiteral("StanMagAktSurCZ.IMA") : QStringLiteral("StanMagAktSur.IMA"),
        prefiks));
    tokens = new TTemplateTokens(s, PTFileOrBuiltIn(QStringLiteral("StanMagAktSur.TOK"), prefiks));
    return 0;
}

} // namespace

QList<TStanSurowca> TStanMagAktSur::czytaj(bool poCenach) const
{
    // With prices, a card whose batches cost 5 and 6 gives two rows; without them its batches
    // merge into one. A batch with 4 left of a receipt line of 20 units worth 100 is priced at
    // 5.0000 and valued at 20.0000.
    const QString partie = poCenach ? kPartie.arg(kCenaPartii + QStringLiteral(" as cenazak,"),
                                                  QStringLiteral(", ") + kCenaPartii)
                                    : kPartie.arg(QString(), QString());
    // Without prices the column is still selected as a constant 0, so one reading loop serves both
    // variants. Both texts go into a single arg call, which does not search the inserted text for
    // further place markers.
    QString sql = kStan.arg(poCenach ? QStringLiteral("coalesce(m.cenazak, 0)") : QStringLiteral("0"), partie);
    // This condition continues the where clause, so it must be added before the order by.
    if (UsunStanyZerowe)
        sql += kUsunStanyZerowe;
    sql += poCenach ? QStringLiteral(" order by t.nazwa, t.indtow, m.cenazak") : QStringLiteral(" order by t.nazwa, t.indtow");
    db::SqlQuery q(m_db, sql);
    q.bind(QStringLiteral(":typ"), kTypPozTowSurowiec);
    q.run();
    QList<TStanSurowca> lista;
    // Filled by position, so the order must match the fields of TStanSurowca.
    while (q.next())
        lista.append({q.text(QStringLiteral("nazwa")), q.text(QStringLiteral("indtow")), q.text(QStringLiteral("jmnazwa")),
                      q.currency(QStringLiteral("ilosc")), q.currency(QStringLiteral("wartzak")),
                      q.currency(QStringLiteral("cenazak"))});
    return lista;
}

QList<TStanSurowca> TStanMagAktSur::StanMagAkt() const
{
    return czytaj(false);
}

QList<TStanSurowca> TStanMagAktSur::StanMagAktCZ() const
{
    return czytaj(true);
}

void RegisterStanMagAktSurPrint()
{
    static std::once_flag once;
    // Repeated calls, even from several threads, register the two templates once.
    std::call_once(once, [] {
        RegisterPrintTemp(kSzablonStanMagAktSur, StanMagAktSurTemp);
        RegisterPrintTemp(kSzablonStanMagAktSurCZ, StanMagAktSurTemp);
    });
}

} // namespace vask::warehouse
