/*
 * Sums the issue documents of a period per vehicle and article, then per article alone, with batch
 * cost, distance and consumption. TdmRapRWZb opens a cursor for each block and reads the distances
 * into two hashes beforehand; TRapRWZbSource fetches a line, looks up its distance and formats
 * both by field number. Otworz must come first, or both readers report the end. The two registered
 * printouts differ here only in their template files; the document kind comes from the WZ flag in
 * the parameters.
 */
#include "reports/stock/rwzb.h"

#include "reports/stock/bilmagdok.h"
#include "reports/stock/rwsql.h"
#include "reports/stock/rwsz.h"
#include "reports/stock/zrodlorw.h"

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

// Headers of the kind that are not cancelled (corrected ones stay), and
// positions no zero-quantity position refers to (zeroed by a correction).
#define RWZB_STAN                                                                                               \
    " n.typdok = :TypDok and mod(coalesce(n.standokumentu, 0), 2 * :psdAnulowany) < :psdAnulowany"              \
    " and not exists (select 1 from pozdokrozch z where z.dotyczypozid = p.id and coalesce(z.ilosc, 0) = 0)"

// Documents without a vehicle stay, with autoid 0. The text ends in a comma, so further columns
// must follow it.
#define RWZB_POJAZD                                                                                             \
    " coalesce(n.idauto, 0) as autoid, coalesce(a.nrinw, 'BRAK') as nrinw, coalesce(a.nrrej, 'BRAK') as nrrej,"    \
    " coalesce(m.markanazwa, 'BRAK') as marka,"
#define RWZB_TOWAR                                                                                              \
    " coalesce(t.nazwa, 'BRAK') as poztownazwa, t.id as poztowid, coalesce(t.indtow, '') as indtow,"              \
    " coalesce(j.nazwa, 'BRAK') as jms,"

// The grouping lists the bare columns behind the coalesced ones, so a column added to the select
// list needs its source added there too.
const char *const kSqlPoj =
    "select" RWZB_POJAZD RWZB_TOWAR RWSZ_SUMY RWSZ_PARTIE
    " left join miary j on j.id = p.jedsprzedid left join auto a on a.id = n.idauto"
    " left join bomarka m on m.id = a.markaid"
    " where" RWZB_STAN " and n.data between :pDataOd and :pDataDo%1"
    " group by n.idauto, a.nrinw, a.nrrej, m.markanazwa, t.nazwa, t.id, t.indtow, j.nazwa";

// Needs no join to auto even when limited to a vehicle or make: those conditions use n.idauto or
// their own exists.
const char *const kSqlPozTow =
    "select" RWZB_TOWAR RWSZ_SUMY RWSZ_PARTIE " left join miary j on j.id = p.jedsprzedid"
    " where" RWZB_STAN " and n.data between :pDataOd and :pDataDo%1"
    " group by t.nazwa, t.id, t.indtow, j.nazwa";

// The fuel issued at a reading counts against the distance to the next
// reading of the same vehicle and article (any date); the last one and a
// reading 0 add nothing.
const char *const kSqlKM =
    "with r as (select distinct n.id, n.data, n.idauto, p.poztowid, coalesce(n.licznikkm, 0) as licznikod,"
    "  (case when t.typpoztow = 1 then coalesce(p.ilosc, 0) / 100.0 else coalesce(p.ilosc, 0) end) as ilosc"
    "  from nagldokrozch n join pozdokrozch p on p.nagldokrozchid = n.id left join poztow t on t.id = p.poztowid"
    "  where" RWZB_STAN "%1),"
    " s as (select r.*, coalesce(lead(r.licznikod) over (partition by r.idauto, r.poztowid order by r.data, r.id), 0)"
    "  as licznikdo from r)"
    " select %2 s.poztowid, sum(s.licznikdo - s.licznikod) as licznik, round(sum(s.ilosc), 4) as ilosczuzycie"
    " from s where s.data between :pDataOd and :pDataDo and s.licznikdo > s.licznikod and s.licznikod > 0"
    "%3 group by %2 s.poztowid";

// Only this bit is tested: state 4 gives mod(4, 2) = 0 and stays, state 5 gives 1 and drops out.
constexpr int kAnulowanyZb = 1;

QString warunek(int k)
{
    const QString w = WarunekKryteriumRW(k);
    return w.isEmpty() ? QString() : QStringLiteral(" and ") + w;
}

// Key 1 picks the index, and any other value the name; kluczPojazdu likewise falls back to nrrej.
QString kluczTowaru(int sort) { return sort == 1 ? QStringLiteral("indtow") : QStringLiteral("poztownazwa"); }
QString kluczPojazdu(int sort) { return sort == 1 ? QStringLiteral("nrinw") : QStringLiteral("nrrej"); }

QString fmt(Currency c, const char *maska) { return numtext::formatCurrency(c, QString::fromLatin1(maska)); }

// a / b, 0 when b is 0.
Currency iloraz(Currency a, Currency b) { return b.raw() == 0 ? Currency() : Currency::fromRatio(__int128(a.raw()) * Currency::kScale, b.raw()); }

class TRapRWZbSource : public TZrodloRW<TPSRWZb, TdmRapRWZb>
{
public:
    using TZrodloRW::TZrodloRW;

protected:
    bool Dalej(int blok) override { return czytaj(blok == 1); }
    Currency WartoscBloku2() const override { return m_towar.Wartosc; }

private:
    // The next vehicle or article line with its distance.
    bool czytaj(bool pojazdy)
    {
        // w refers to the member itself, so reading into it changes what Pole prints.
        TWierszRWZb &w = pojazdy ? m_pojazd : m_towar;
        const bool jest = pojazdy ? m_dm->NastepnyPoj(w) : m_dm->NastepnyPozTow(w);
        // The readers leave w as it was at the end, so it is cleared here; its distance is reset
        // below without a lookup.
        if (!jest)
            w = {};
        (pojazdy ? m_kmPoj : m_kmTow) = !jest         ? TPrzebiegRWZb{}
                                        : pojazdy     ? m_dm->PrzebiegPoj(w.AutoID, w.PozTowID)
                                                      : m_dm->PrzebiegPozTow(w.PozTowID);
        return jest;
    }

    static QString towar(const TWierszRWZb &w)
    {
        return w.IndTow + QLatin1Char(' ') + w.PozTowNazwa + QLatin1Char(' ') + w.JMS;
    }

    // Fields 130 to 180 of a line (block 2: 100 more).
    static QString wartosc(int n, const TWierszRWZb &w, const TPrzebiegRWZb &km)
    {
        // Average unit cost: a value of 250 for a quantity of 40 gives 6.25, and a quantity of 0
        // gives 0.
        const Currency cena = iloraz(w.Wartosc, w.Ilosc);
        const Currency droga = Currency::fromInt(km.Licznik);
        switch (n) {
        case 30: return fmt(w.Ilosc, ",0.000");
        case 40: return fmt(w.Wartosc, ",0.0000");
        case 50: return fmt(cena, ",0.00");
        case 60: return fmt(droga, ",0");
        // Consumption per 100 units of distance, from the quantity issued at counted readings, not
        // from the line's whole quantity. 40 over a distance of 500 gives 40 / (500 / 100) = 8.00.
        // The product is taken in 128 bits so that scaling cannot overflow; a distance of 0 gives
        // 0.
        case 70: return fmt(iloraz(km.IloscZuzycie, Currency::fromRatio(__int128(km.Licznik) * Currency::kScale, 100)), ",0.00");
        case 80: return fmt(iloraz(cena, droga), ",0.000");
        default: return QStringLiteral(" ");
        }
    }

    QString Pole(int n) const override
    {
        switch (n) {
        case 10: return m_p.DataOd.toString(QStringLiteral("dd.MM.yyyy"));
        case 20: return m_p.DataOd.toString(QStringLiteral("hh:mm"));
        case 30: return m_p.DataDo.toString(QStringLiteral("dd.MM.yyyy"));
        case 40: return m_p.DataDo.toString(QStringLiteral("hh:mm"));
        case 50: return OpisKryteriumRWSZ(m_p.Kryterium, m_p.KryteriumString, QStringLiteral("PTRapRWZb"));
        case 100:
        case 200: return QString::number(m_lp);
        case 110: return OpisPojazduRWZb(m_pojazd);
        case 120: return towar(m_pojazd);
        case 220: return towar(m_towar);
        case 340: return fmt(m_suma, ",0.0000");
        default:
            // Field 170 becomes 70, the consumption of the vehicle line; 270 below becomes the
            // same field of the article line. Numbers between the tens, such as 175, end as a
            // blank.
            if (n > 120 && n <= 180 && n % 10 == 0)
                return wartosc(n - 100, m_pojazd, m_kmPoj);
            if (n > 220 && n <= 280 && n % 10 == 0)
                return wartosc(n - 200, m_towar, m_kmTow);
            return QStringLiteral(" ");
        }
    }

    TWierszRWZb m_pojazd, m_towar;
    TPrzebiegRWZb m_kmPoj, m_kmTow;
};

// Picks the template pair by id. Image and tokens need the same base name, and the source must
// exist before the tokens that take it.
quint16 RapRWZbTemp(quint16 id, const TPrintTempContext &c, TPrintSource *&s, TTextFileLines *&image,
                    TTemplateTokens *&tokens)
{
    const QString nazwa = id == kRapWZZbZuzycie ? QStringLiteral("WZZbZuzycie") : QStringLiteral("RWZb");
    s = new TRapRWZbSource(id, c.Printer);
    image = new TTextFileLines(PTFileOrBuiltIn(nazwa + QStringLiteral(".IMA"), QStringLiteral(":/vask/templates/")));
    tokens = new TTemplateTokens(s, PTFileOrBuiltIn(nazwa + QStringLiteral(".TOK"), QStringLiteral(":/vask/templates/")));
    return 0;
}

} // namespace

// Leaves out the parts the SQL filled with BRAK and puts a space after each of the rest. NrInw 12
// with the other two BRAK gives "12 "; three times BRAK gives an empty text.
QString OpisPojazduRWZb(const TWierszRWZb &w)
{
    QString t;
    for (const QString *c : {&w.NrInw, &w.NrRej, &w.Marka})
        if (*c != QLatin1String("BRAK"))
            t += *c + QLatin1Char(' ');
    return t;
}

TdmRapRWZb::TdmRapRWZb(QSqlDatabase db) : m_db(std::move(db)) {}

TdmRapRWZb::~TdmRapRWZb() = default;

// Sort1 orders the vehicles, Sort2 the articles under the same vehicle key.
QString TdmRapRWZb::SqlPoj(const TPSRWZb &p)
{
    return QString::fromLatin1(kSqlPoj).arg(warunek(p.Kryterium)) + QStringLiteral("\norder by ")
           + kluczPojazdu(p.Sort1) + QStringLiteral(", ") + kluczTowaru(p.Sort2);
}

QString TdmRapRWZb::SqlPozTow(const TPSRWZb &p)
{
    return QString::fromLatin1(kSqlPozTow).arg(warunek(p.Kryterium)) + QStringLiteral("\norder by ")
           + kluczTowaru(p.Sort2);
}

// With wgPojazdow, %2 adds s.idauto to the select list and the grouping; without it the distances
// of the vehicles add up per article. lead runs per vehicle and article either way, so readings of
// two vehicles are not subtracted from each other. Readings 1000, 1500 and 1800 with 40, 25 and 30
// issued count a distance of 800 and a quantity of 65.
QString TdmRapRWZb::SqlKM(int kryterium, bool wgPojazdow)
{
    // Per vehicle a document without one has no row: its line reads 0.
    return QString::fromLatin1(kSqlKM).arg(warunek(kryterium), wgPojazdow ? QStringLiteral("s.idauto,") : QString(),
                                           wgPojazdow ? QStringLiteral(" and s.idauto is not null") : QString());
}

std::unique_ptr<db::SqlQuery> TdmRapRWZb::otworz(const QString &sql, const TPSRWZb &p)
{
    // Not forward-only: they stay open side by side on one session.
    auto q = std::make_unique<db::SqlQuery>(m_db, sql);
    q->bind(QStringLiteral(":pDataOd"), p.DataOd).bind(QStringLiteral(":pDataDo"), p.DataDo);
    q->bind(QStringLiteral(":psdAnulowany"), kAnulowanyZb).bind(QStringLiteral(":TypDok"), p.WZ ? 3 : 4);
    // The text holds :pID only when warunek added a condition, so the same test guards the bind.
    if (!WarunekKryteriumRW(p.Kryterium).isEmpty())
        q->bind(QStringLiteral(":pID"), p.KryteriumData);
    q->run();
    return q;
}

// The line cursors stay open, while both distance results are read to the end here for lookup by
// key. Clearing the hashes drops what an earlier call left.
void TdmRapRWZb::Otworz(const TPSRWZb &p)
{
    m_poj = otworz(SqlPoj(p), p);
    m_pozTow = otworz(SqlPozTow(p), p);
    m_kmPoj.clear();
    m_kmPozTow.clear();
    auto przebieg = [](const db::SqlQuery &q) {
        return TPrzebiegRWZb{q.integer(QStringLiteral("licznik")), q.currency(QStringLiteral("ilosczuzycie"))};
    };
    const auto kmPoj = otworz(SqlKM(p.Kryterium, true), p);
    // The key is vehicle, then article; PrzebiegPoj must build it in the same order.
    while (kmPoj->next())
        m_kmPoj.insert({qint32(kmPoj->integer(QStringLiteral("idauto"))), qint32(kmPoj->integer(QStringLiteral("poztowid")))},
                       przebieg(*kmPoj));
    const auto kmTow = otworz(SqlKM(p.Kryterium, false), p);
    while (kmTow->next())
        m_kmPozTow.insert(qint32(kmTow->integer(QStringLiteral("poztowid"))), przebieg(*kmTow));
}

namespace {

// Reads both line statements; pojazd may be true only for SqlPoj, as the other has no vehicle
// columns. A null q, before Otworz, counts as the end.
bool czytajWiersz(db::SqlQuery *q, TWierszRWZb &w, bool pojazd)
{
    if (!q || !q->next())
        return false;
    // Reset so that an article line carries no vehicle data from earlier use.
    w = {};
    if (pojazd) {
        w.AutoID = qint32(q->integer(QStringLiteral("autoid")));
        w.NrInw = q->text(QStringLiteral("nrinw"));
        w.NrRej = q->text(QStringLiteral("nrrej"));
        w.Marka = q->text(QStringLiteral("marka"));
    }
    w.PozTowNazwa = q->text(QStringLiteral("poztownazwa"));
    w.PozTowID = qint32(q->integer(QStringLiteral("poztowid")));
    w.IndTow = q->text(QStringLiteral("indtow"));
    w.JMS = q->text(QStringLiteral("jms"));
    w.Ilosc = q->currency(QStringLiteral("ilosc"));
    w.Wartosc = q->currency(QStringLiteral("wartosc"));
    return true;
}

} // namespace

bool TdmRapRWZb::NastepnyPoj(TWierszRWZb &w) { return czytajWiersz(m_poj.get(), w, true); }

bool TdmRapRWZb::NastepnyPozTow(TWierszRWZb &w) { return czytajWiersz(m_pozTow.get(), w, false); }

// A missing key gives an empty distance, so the line prints 0 and divisions by the distance give 0
// too. A line without a vehicle asks with AutoID 0.
TPrzebiegRWZb TdmRapRWZb::PrzebiegPoj(qint32 autoID, qint32 pozTowID) const
{
    return m_kmPoj.value({autoID, pozTowID});
}

TPrzebiegRWZb TdmRapRWZb::PrzebiegPozTow(qint32 pozTowID) const { return m_kmPozTow.value(pozTowID); }

// Both IDs share one factory, which tells them apart by the id it is given.
void RegisterRapRWZb()
{
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterPrintTemp(kRapRWZb, RapRWZbTemp);
        RegisterPrintTemp(kRapWZZbZuzycie, RapRWZbTemp);
    });
}

} // namespace vask::reports
