/*
 * Runs one fuel query twice, ordered by vehicle and then by driver, and feeds its rows to the
 * printout as groups. TDrukPrzepal wraps the query and hands out one row at a time;
 * TZestPrzepalSource keeps the next unprinted row in m_w and ends a group when that row's key or
 * fuel name differs. The group sums grow while row fields are being read, so a template must ask
 * for fields 120, 130 and 140 once per row, and for the sums 121, 131 and 141 after the rows.
 */
#include "reports/stock/przepal.h"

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

#include <mutex>

namespace vask::reports {

namespace {

// The WZ and RW positions with the header's odometer, the previous reading
// of the same vehicle and goods over all documents (0 for the first); the
// fuellings of the period that moved the odometer and have a driver. A
// document without a vehicle has norm 0.
const char *const kPrzepaly =
    "with i as (select distinct n.id, n.data, coalesce(n.idauto, 0) as idauto, n.idkierowca, p.poztowid,"
    "  coalesce(p.poztownazwa, '') as poztownazwa, coalesce(p.ilosc, 0) as ilosc, coalesce(n.licznikkm, 0) as nowy,"
    "  coalesce(a.norma, 0) as norma, coalesce(a.nrrej, '') as nrrej, coalesce(a.nrinw, '') as nrinw"
    "  from nagldokrozch n join pozdokrozch p on p.nagldokrozchid = n.id left join auto a on a.id = n.idauto"
    "  where n.typdok in (3, 4)),"
    " o as (select i.*, coalesce(lag(i.nowy) over (partition by i.idauto, i.poztowid order by i.data, i.id), 0) as stary"
    "  from i)"
    " select o.idauto, o.data, o.nowy - o.stary as roznica, o.idkierowca as idkier, coalesce(k.imie, '') as imie,"
    "  coalesce(k.nazwisko, '') as nazwisko, round(o.ilosc / 100.0, 4) as litry,"
    "  round(o.ilosc / 100.0 - (o.nowy - o.stary) / 100.0 * o.norma, 4) as przepal, o.nrrej, o.nrinw, o.poztownazwa"
    " from o join bokierowca k on k.id = o.idkierowca"
    " where o.nowy - o.stary <> 0 and o.data between :DataOd and :DataDo";
// Each order keeps a group's rows together: after the registration or the
// surname comes the key the groups go by.
const char *const kWgPojazdow = " order by o.nrrej, o.idauto, o.poztownazwa, o.data, k.nazwisko";
const char *const kWgKierowcow = " order by k.nazwisko, o.idkierowca, o.poztownazwa, o.data, o.idauto";

QString krotko(Currency c) { return numtext::formatCurrency(c, QStringLiteral("0.####")); }

class TZestPrzepalSource : public TPrintSource
{
public:
    using TPrintSource::TPrintSource;

    bool SetParams(void *record) override
    {
        // A null record keeps the parameters already held.
        if (record)
            m_p = *static_cast<const TPTSPrzepaly *>(record);
        return true;
    }

    void Open() override
    {
        UkladPolWspolnych uklad;
        uklad.Operator = 12;
        m_pola = std::make_unique<PolaWspolne>(uklad, BilMagDokEnv().pola);
        m_dm = std::make_unique<TDrukPrzepal>(db::TAppDBTools::session(BilMagDokEnv().db));
        m_dm->Otworz(m_p, false);
        // The first row and its group must be ready before anything prints, because
        // NextBlockRecord only moves on from a record.
        dalej();
        zacznijGrupe();
    }

    void Close() override { m_dm.reset(); }

    bool NextBlockRecord(const TBlockToken &token) override
    {
        if (!m_dm)
            return true;
        switch (token.Number()) {
        case 1:
            // The row that ended the last group is still in m_w and becomes the first row of the
            // new one.
            zacznijGrupe();
            if (m_jest)
                return false;
            // Then the same rows by driver.
            m_wgKierowcow = true;
            // The driver pass is prepared at the end of block 1, so that block 3 finds its first
            // row and group waiting. Block 3 therefore has to come after block 1 in the template.
            m_dm->Otworz(m_p, true);
            dalej();
            zacznijGrupe();
            return true;
        case 3:
            zacznijGrupe();
            return !m_jest;
        case 2:
        case 4:
            dalej();
            // A row of another group is not consumed: it stays in m_w for the zacznijGrupe call
            // that follows.
            return !m_jest || klucz() != m_klucz || m_w.PozTowNazwa != m_paliwo;
        default: return true;
        }
    }

    void GetField(TFieldToken &token) override
    {
        const int n = token.Number();
        if (std::optional<QString> v = m_pola->Pole(n))
            return token.SetString(*v);
        token.SetString(pole(n));
    }

private:
    void dalej()
    {
        m_jest = m_dm->Nastepny(m_w);
        // Clearing the row keeps the last vehicle or driver from being printed again after the end
        // of the data.
        if (!m_jest)
            m_w = {};
    }

    qint32 klucz() const { return m_wgKierowcow ? m_w.IDKier : m_w.IDAuto; }

    // Rows outside 0 to 3000 km start no group.
    void zacznijGrupe()
    {
        // The first reading of a vehicle and fuel has 0 as its predecessor, so an odometer at
        // 85000 gives a difference of 85000 and is passed over here. The test applies at the start
        // of a group only; blocks 2 and 4 take rows as they come.
        while (m_jest && (m_w.Roznica < 0 || m_w.Roznica > 3000))
            dalej();
        // Key and fuel are taken after the skipping, which may already have run into the next
        // group.
        m_klucz = klucz();
        m_paliwo = m_w.PozTowNazwa;
        m_litry = m_przepal = {};
        m_km = 0;
    }

    QString pole(int n)
    {
        switch (n) {
        case 10: return m_p.DataOD.toString(QStringLiteral("dd.MM.yyyy"));
        case 11: return m_p.DataDo.toString(QStringLiteral("dd.MM.yyyy"));
        case 50: return m_w.NrRej;
        case 51: return m_w.NrInw;
        // Uses the group's stored fuel, since m_w may already hold a row of the next group when a
        // footer is printed.
        case 53: return m_paliwo;
        case 100: return m_jest ? m_w.Data.toString(QStringLiteral("dd.MM.yyyy")) : QStringLiteral(" ");
        case 110: return m_w.Imie + QLatin1Char(' ') + m_w.Nazwisko;
        case 120:
            // Reading the field also adds to the group's sum: rows of 40 and 35.5 litres make
            // field 121 print 75.5. Fields 130 and 140 work the same way.
            m_litry += m_w.Litry;
            return krotko(m_w.Litry);
        case 121: return krotko(m_litry);
        case 130:
            m_km += m_w.Roznica;
            return QString::number(m_w.Roznica);
        case 131: return QString::number(m_km);
        case 140:
            m_przepal += m_w.Przepal;
            return krotko(m_w.Przepal);
        case 141: return krotko(m_przepal);
        default: return QStringLiteral(" ");
        }
    }

    TPTSPrzepaly m_p;
    std::unique_ptr<PolaWspolne> m_pola;
    std::unique_ptr<TDrukPrzepal> m_dm;
    TWierszPrzepalu m_w;
    // m_jest is true while m_w holds a fetched row; m_wgKierowcow makes klucz() compare drivers
    // instead of vehicles.
    bool m_jest = false, m_wgKierowcow = false;
    qint32 m_klucz = 0;
    QString m_paliwo;
    Currency m_litry, m_przepal;
    qint64 m_km = 0;
};

quint16 ZestPrzepalTemp(quint16 id, const TPrintTempContext &c, TPrintSource *&s, TTextFileLines *&image,
                        TTemplateTokens *&tokens)
{
    s = new TZestPrzepalSource(id, c.Printer);
    image = new TTextFileLines(PTFileOrBuiltIn(QStringLiteral("ZestPrzepal.IMA"), QStringLiteral(":/vask/templates/")));
    tokens = new TTemplateTokens(s, PTFileOrBuiltIn(QStringLiteral("ZestPrzepal.TOK"), QStringLiteral(":/vask/templates/")));
    return 0;
}

} // namespace

TDrukPrzepal::TDrukPrzepal(QSqlDatabase db) : m_db(std::move(db)) {}

TDrukPrzepal::~TDrukPrzepal() = default;

// The previous reading is found before the period filter applies, so the first fuelling of a
// period is still measured against the one before it. An ilosc of 5000 is 50 litres; over 500 km
// at a norm of 8 the allowance is 40, which leaves a przepal of 10.
QString TDrukPrzepal::SQL(bool wgKierowcow)
{
    return QString::fromLatin1(kPrzepaly) + QString::fromLatin1(wgKierowcow ? kWgKierowcow : kWgPojazdow);
}

void TDrukPrzepal::Otworz(const TPTSPrzepaly &p, bool wgKierowcow)
{
    // Replaces the query of an earlier call, so one object can serve both orders in turn. The rows
    // can be walked only once, forwards.
    m_q = std::make_unique<db::SqlQuery>(m_db, SQL(wgKierowcow));
    m_q->raw().setForwardOnly(true);
    m_q->bind(QStringLiteral(":DataOd"), p.DataOD).bind(QStringLiteral(":DataDo"), p.DataDo);
    m_q->run();
}

// False before Otworz and after the last row; w is then left untouched, which is why dalej()
// clears it.
bool TDrukPrzepal::Nastepny(TWierszPrzepalu &w)
{
    if (!m_q || !m_q->next())
        return false;
    w.IDAuto = qint32(m_q->integer(QStringLiteral("idauto")));
    w.IDKier = qint32(m_q->integer(QStringLiteral("idkier")));
    w.Data = m_q->dateTime(QStringLiteral("data"));
    w.Roznica = m_q->integer(QStringLiteral("roznica"));
    w.Imie = m_q->text(QStringLiteral("imie"));
    w.Nazwisko = m_q->text(QStringLiteral("nazwisko"));
    w.NrRej = m_q->text(QStringLiteral("nrrej"));
    w.NrInw = m_q->text(QStringLiteral("nrinw"));
    w.PozTowNazwa = m_q->text(QStringLiteral("poztownazwa"));
    w.Litry = m_q->currency(QStringLiteral("litry"));
    w.Przepal = m_q->currency(QStringLiteral("przepal"));
    return true;
}

void RegisterZestPrzepal()
{
    static std::once_flag once;
    // Repeated or concurrent calls still register the printout a single time.
    std::call_once(once, [] { RegisterPrintTemp(kZestPrzepal, ZestPrzepalTemp); });
}

} // namespace vask::reports
