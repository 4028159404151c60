/*
 * Lists the internal issues of a period, then sums them per article, and feeds both to a print
 * template. TdmRapRWSZ builds the SQL, keeps two queries open and reads the distances whole into a
 * hash; TRapRWSZSource pulls one line at a time from it and turns field numbers into text. Otworz
 * has to run first, as without it both readers report the end at once. The criterion kind decides
 * the SQL condition and also whether :pID is bound, so text and values stay in step.
 */
#include "reports/stock/rwsz.h"

#include "reports/stock/bilmagdok.h"
#include "reports/stock/rwsql.h"
#include "reports/stock/zrodlorw.h"

#include "core/settings/multilangman.h"
#include "core/ui/numericeditlogic.h"
#include "core/util/textfilelines.h"
#include "db/session/apptools.h"
#include "db/sql/sqlquery.h"
#include "print/printpaths.h"
#include "print/printsource.h"
#include "print/printtemp.h"
#include "print/report/dmfastreportset.h"
#include "print/templatetokens.h"
#include "reports/common/opcjehex.h"
#include "reports/common/polawspolne.h"

#include <mutex>

namespace vask::reports {

namespace {

// An RW header n of the period that is neither cancelled nor corrected (a
// state bit p is clear when the state mod 2p < p).
#define RWSZ_STAN(h)                                                                                            \
    " " h ".typdok = 4"                                                                                         \
    " and mod(coalesce(" h ".standokumentu, 0), 2 * :psdAnulowany) < :psdAnulowany"                             \
    " and mod(coalesce(" h ".standokumentu, 0), 2 * :psdKorygowany) < :psdKorygowany"
// Kept apart from RWSZ_STAN because the distance query must also see readings after the period and
// filters by date only in its last step.
#define RWSZ_OKRES " and n.data between :pDataOd and :pDataDo"
// A document without a vehicle, driver, department or customer stays, with BRAK in their place,
// thanks to the left joins. The batch chain is inner joins, so a position with no batch link gives
// no line.
const char *const kSqlRW =
    "select n.nrdok, n.data, coalesce(n.licznikkm, 0) as licznikkm, coalesce(n.mpk, '') as mpk,"
    " coalesce(a.nrinw, 'BRAK') as nrinw, coalesce(a.nrrej, 'BRAK') as nrrej, coalesce(m.markanazwa, 'BRAK') as marka,"
    " coalesce(k.nazwisko || ' ' || k.imie, 'BRAK') as nazwiskoimie, coalesce(k.nrewid, 'BRAK') as nrewid,"
    " coalesce(d.nazwa, 'BRAK') as dzialnazwa, coalesce(d.nr, 'BRAK') as dzialnr,"
    " coalesce(c.nazwa, 'BRAK') as kontrahnazwa, coalesce(c.nip, 'BRAK') as kontrahnip,"
    " coalesce(t.nazwa, 'BRAK') as poztownazwa, t.id as poztowid, coalesce(t.indtow, '') as indtow,"
    " coalesce(j.nazwa, 'BRAK') as jms," RWSZ_SUMY RWSZ_PARTIE
    " left join miary j on j.id = p.jedsprzedid left join auto a on a.id = n.idauto"
    " left join bomarka m on m.id = a.markaid left join bokierowca k on k.id = n.idkierowca"
    " left join bodzial d on d.id = n.kontoid left join kontrahent c on c.id = n.kontrahid"
    " where" RWSZ_STAN("n") RWSZ_OKRES "%1"
    " group by n.nrdok, n.data, n.licznikkm, n.mpk, a.nrinw, a.nrrej, m.markanazwa, k.nazwisko, k.imie, k.nrewid,"
    " d.nazwa, d.nr, c.nazwa, c.nip, t.nazwa, t.id, t.indtow, j.nazwa";

// Groups without the unit, so an article issued in two units gets one line here. Values are
// rounded per batch link in both statements, which makes their totals agree.
const char *const kSqlRWZb =
    "select coalesce(t.nazwa, 'BRAK') as poztownazwa, t.id as poztowid, coalesce(t.indtow, '') as indtow," RWSZ_SUMY
    RWSZ_PARTIE " where" RWSZ_STAN("n") RWSZ_OKRES "%1"
    " group by t.nazwa, t.id, t.indtow order by t.nazwa, t.id";

// A reading counts from the next RW of the same vehicle and article, of any
// date; the last one and a reading 0 add nothing.
const char *const kSqlKMZb =
    "with r as (select distinct n.id, n.data, n.idauto, p.poztowid, coalesce(n.licznikkm, 0) as licznikod"
    "  from nagldokrozch n join pozdokrozch p on p.nagldokrozchid = n.id where" RWSZ_STAN("n") "%1),"
    " s as (select r.*, coalesce(lead(r.licznikod) over (partition by r.idauto, r.poztowid order by r.data, r.id), 0)"
    "  as licznikdo from r)"
    " select s.poztowid, sum(s.licznikdo - s.licznikod) as licznik from s"
    " where s.data between :pDataOd and :pDataDo and s.licznikdo > s.licznikod and s.licznikod > 0"
    " group by s.poztowid";

// State bits for the mod test in RWSZ_STAN. State 5 drops out, since mod(5, 2) = 1 is not below 1;
// state 2 passes, with mod(2, 2) = 0 and mod(2, 8) = 2 below 4.
constexpr int kAnulowany = 1;
constexpr int kKorygowany = 4;

QString kryterium(int k)
{
    const QString w = WarunekKryteriumRW(k);
    return w.isEmpty() ? QString() : QStringLiteral(" and ") + w;
}

QString ilosc(Currency c) { return numtext::formatCurrency(c, QStringLiteral(",0.000")); }
QString wartosc(Currency c) { return numtext::formatCurrency(c, QStringLiteral(",0.0000")); }
QString calkowite(qint64 v) { return numtext::formatCurrency(Currency::fromInt(v), QStringLiteral(",0")); }

class TRapRWSZSource : public TZrodloRW<TPSRWSZ, TdmRapRWSZ>
{
public:
    using TZrodloRW::TZrodloRW;

protected:
    // Every block start hands the detail query to a listing that collects,
    // with the listing's own layout of its columns.
    void PoczatekBloku() override
    {
        // The RapRW layout is loaded only once the listing has taken the query, and only if the
        // report set exists.
        if (m_dm && report::collectReportQuery(m_dm->Sesja(), TdmRapRWSZ::SqlRW(m_p), TdmRapRWSZ::Wartosci(m_p)))
            if (TdmFastReportSet_Dokument *set = dmFastReportSet_Dokument())
                set->frRaport.LoadFromFile(QStringLiteral("RapRW"));
    }

    // At the end the line is cleared, because the readers leave it untouched and its old values
    // could be printed again.
    bool Dalej(int blok) override
    {
        if (blok == 1) {
            const bool jest = m_dm->NastepnyRW(m_rw);
            if (!jest)
                m_rw = {};
            return jest;
        }
        // Lets field 230 tell a real summary line from a cleared one, whose article ID is 0.
        m_jestZb = m_dm->NastepnyRWZb(m_zb);
        if (!m_jestZb)
            m_zb = {};
        return m_jestZb;
    }

    Currency WartoscBloku2() const override { return m_zb.Wartosc; }

private:
    // Fields 100 to 180 show the detail line, 200 to 280 the summary line and 380 the total; a
    // number not listed gives a single space.
    QString Pole(int n) const override
    {
        switch (n) {
        case 10: return m_p.DataOd.toString(QStringLiteral("dd.MM.yyyy"));
        case 20: return m_p.DataOd.toString(QStringLiteral("hh:mm"));
        case 30: return m_p.DataDo.toString(QStringLiteral("dd.MM.yyyy"));
        case 40: return m_p.DataDo.toString(QStringLiteral("hh:mm"));
        case 50: return OpisKryteriumRWSZ(m_p.Kryterium, m_p.KryteriumString);
        case 100: return QString::number(m_lp);
        case 200: return calkowite(m_lp);
        case 105: return m_rw.KontrahNazwa;
        case 110: return m_rw.NrRej;
        case 120: return m_rw.NrInw;
        case 130: return calkowite(m_rw.LicznikKM);
        case 140: return m_rw.NazwiskoImie;
        case 145: return m_rw.NrDok;
        case 150: return m_rw.Data.isValid() ? m_rw.Data.toString(QStringLiteral("dd.MM.yyyy hh:mm")) : QString();
        case 155: return m_rw.MPK;
        case 160: return m_rw.PozTowNazwa;
        case 170: return ilosc(m_rw.Ilosc);
        case 180: return wartosc(m_rw.Wartosc);
        case 230: return calkowite(m_jestZb ? m_dm->Licznik(m_zb.PozTowID) : 0);
        case 260: return m_zb.PozTowNazwa;
        case 270: return ilosc(m_zb.Ilosc);
        case 280: return wartosc(m_zb.Wartosc);
        case 380: return wartosc(m_suma);
        default: return QStringLiteral(" ");
        }
    }

    TWierszRWSZ m_rw;
    TWierszRWSZZb m_zb;
    bool m_jestZb = false;
};

// Hands the three new objects to the caller through the reference parameters. The source comes
// first because the tokens are built on it.
quint16 RapRWSZTemp(quint16 id, const TPrintTempContext &c, TPrintSource *&s, TTextFileLines *&image,
                    TTemplateTokens *&tokens)
{
    s = new TRapRWSZSource(id, c.Printer);
    image = new TTextFileLines(PTFileOrBuiltIn(QStringLiteral("RWSZ.IMA"), QStringLiteral(":/vask/templates/")));
    tokens = new TTemplateTokens(s, PTFileOrBuiltIn(QStringLiteral("RWSZ.TOK"), QStringLiteral(":/vask/templates/")));
    return 0;
}

} // namespace

// Each condition uses the same :pID, so one bind serves all kinds. The make goes through exists
// because the summary and distance statements do not join auto. The text needs the header's alias
// to be n.
QString WarunekKryteriumRW(int kryterium)
{
    switch (kryterium) {
    case 1: return QStringLiteral("n.kontrahid = :pID");
    case 2: return QStringLiteral("n.kontoid = :pID");
    case 3: return QStringLiteral("n.idauto = :pID");
    case 4: return QStringLiteral("n.idkierowca = :pID");
    case 5: return QStringLiteral("exists (select 1 from auto ka where ka.id = n.idauto and ka.markaid = :pID)");
    default: return QString();
    }
}

// The position in the table is the sort key that saved options store, so moving an entry changes
// what they mean. The names must match the result columns of kSqlRW. Key 1 gives kontrahnazwa;
// keys -1 and 10 fall back to data.
QString KolumnaSortuRWSZ(int klucz)
{
    static const char *const kolumny[kRWSZSortow] = {"data",   "kontrahnazwa", "kontrahnip", "dzialnazwa",   "dzialnr",
                                                     "nrrej", "nrinw",        "nrewid",     "nazwiskoimie", "marka"};
    return QString::fromLatin1(kolumny[klucz >= 0 && klucz < kRWSZSortow ? klucz : 0]);
}

// Compares each level with the later ones only: {0, 1, 2, 0} fails at i = 0, j = 3.
bool RozneSortowaniaRWSZ(const std::array<int, 4> &sorty)
{
    for (size_t i = 0; i < sorty.size(); ++i)
        for (size_t j = i + 1; j < sorty.size(); ++j)
            if (sorty[i] == sorty[j])
                return false;
    return true;
}

// Kind 3 with ID 7 and sort levels 0, 1, 2, 3 takes 4 + 8 + 4 * 2 = 20 digits:
// 00030000000700010203. CzytajOpcjeRWSZ must read the same order and widths.
QString ZapiszOpcjeRWSZ(const TOpcjeRWSZ &o)
{
    TOpcjeHexZapis z;
    z.Dodaj(quint32(o.Kryterium), 4).Dodaj(o.Kryterium == 0 ? 0u : quint32(o.ID), 8);
    for (int s : o.Sorty)
        z.Dodaj(quint32(s), 2);
    return z.Tekst();
}

TOpcjeRWSZ CzytajOpcjeRWSZ(const QString &tekst)
{
    TOpcjeHexOdczyt r(tekst);
    TOpcjeRWSZ o;
    o.Kryterium = r.Pole(4);
    o.ID = r.Pole(8);
    // An unknown kind drops its ID too. This reset has to come before the sort levels are read, or
    // it would wipe them.
    if (o.Kryterium < 1 || o.Kryterium > 5)
        o = {};
    for (int &s : o.Sorty) {
        s = r.Pole(2);
        if (s < 0 || s >= kRWSZSortow)
            s = 0;
    }
    return o;
}

// The two tables run parallel by kind. The translation key includes the section: kind 3 in
// PTRapRWSz looks up sPTRapRWSzWybranyPojazd. Without a language manager the built-in text stays.
QString OpisKryteriumRWSZ(int kryterium, const QString &nazwa, const QString &sekcja)
{
    static const char *const klucze[] = {"BezOgraniczen",  "WybranyKontrahent", "WybranyDzial",
                                         "WybranyPojazd",  "WybranyKierowca",   "WybranaMarka"};
    static const char *const domyslne[] = {"Zestawienie bez ograniczeń",        "Zestawienie dla jednego kontrahenta",
                                           "Zestawienie dla jednego działu",    "Zestawienie dla jednego pojazdu",
                                           "Zestawienie dla jednego kierowcy",  "Zestawienie dla jednej marki"};
    const int k = kryterium >= 0 && kryterium <= 5 ? kryterium : 0;
    QString tekst = QString::fromUtf8(domyslne[k]);
    if (TMultiLangManager *m = MultiLangGlobal())
        tekst = m->GetConstTxt(sekcja, QLatin1Char('s') + sekcja + QString::fromLatin1(klucze[k]), tekst);
    return tekst + QLatin1Char(' ') + nazwa;
}

TdmRapRWSZ::TdmRapRWSZ(QSqlDatabase db) : m_db(std::move(db)) {}

// Defined here, where db::SqlQuery is complete; the header only declares it, and the unique_ptr
// members need the full type to delete it.
TdmRapRWSZ::~TdmRapRWSZ() = default;

// Sort1 = 5 with the other levels 0 gives "order by nrrej, data, data, data".
QString TdmRapRWSZ::SqlRW(const TPSRWSZ &p)
{
    return QString::fromLatin1(kSqlRW).arg(kryterium(p.Kryterium)) + QStringLiteral("\norder by ")
           + KolumnaSortuRWSZ(p.Sort1) + QStringLiteral(", ") + KolumnaSortuRWSZ(p.Sort2) + QStringLiteral(", ")
           + KolumnaSortuRWSZ(p.Sort3) + QStringLiteral(", ") + KolumnaSortuRWSZ(p.Sort4);
}

QString TdmRapRWSZ::SqlRWZb(int k) { return QString::fromLatin1(kSqlRWZb).arg(kryterium(k)); }

// The criterion narrows the readings before lead looks for the next one; the period applies
// afterwards. A reading of 1000 inside the period followed by 1400 after it adds 400. With 1000,
// 0, 1400 the first adds nothing, because its next reading is 0.
QString TdmRapRWSZ::SqlKMZb(int k) { return QString::fromLatin1(kSqlKMZb).arg(kryterium(k)); }

// The names must match the placeholders of the three statements. :pID is left out when the
// criterion has no condition, as the text then has no such placeholder.
QVariantMap TdmRapRWSZ::Wartosci(const TPSRWSZ &p)
{
    QVariantMap w{{QStringLiteral(":pDataOd"), p.DataOd},
                  {QStringLiteral(":pDataDo"), p.DataDo},
                  {QStringLiteral(":psdAnulowany"), kAnulowany},
                  {QStringLiteral(":psdKorygowany"), kKorygowany}};
    if (!WarunekKryteriumRW(p.Kryterium).isEmpty())
        w.insert(QStringLiteral(":pID"), p.KryteriumData);
    return w;
}

std::unique_ptr<db::SqlQuery> TdmRapRWSZ::otworz(const QString &sql, const TPSRWSZ &p)
{
    // Not forward-only: the three stay open side by side on one session.
    auto q = std::make_unique<db::SqlQuery>(m_db, sql);
    const QVariantMap w = Wartosci(p);
    for (auto i = w.cbegin(); i != w.cend(); ++i)
        q->bind(i.key(), i.value());
    q->run();
    return q;
}

// A second call replaces both cursors and empties the distances. Those are read whole because the
// summary asks for them by article, in its own order.
void TdmRapRWSZ::Otworz(const TPSRWSZ &p)
{
    m_rw = otworz(SqlRW(p), p);
    m_rwZb = otworz(SqlRWZb(p.Kryterium), p);
    m_km.clear();
    const std::unique_ptr<db::SqlQuery> km = otworz(SqlKMZb(p.Kryterium), p);
    while (km->next())
        m_km.insert(qint32(km->integer(QStringLiteral("poztowid"))), km->integer(QStringLiteral("licznik")));
}

// False at the end and also before Otworz; w then keeps its old values. On success each field of w
// is set, so one object can serve for all lines.
bool TdmRapRWSZ::NastepnyRW(TWierszRWSZ &w)
{
    if (!m_rw || !m_rw->next())
        return false;
    const db::SqlQuery &q = *m_rw;
    w.NrDok = q.text(QStringLiteral("nrdok"));
    w.Data = q.dateTime(QStringLiteral("data"));
    w.LicznikKM = q.integer(QStringLiteral("licznikkm"));
    w.MPK = q.text(QStringLiteral("mpk"));
    w.NrInw = q.text(QStringLiteral("nrinw"));
    w.NrRej = q.text(QStringLiteral("nrrej"));
    w.Marka = q.text(QStringLiteral("marka"));
    w.NazwiskoImie = q.text(QStringLiteral("nazwiskoimie"));
    w.NrEwid = q.text(QStringLiteral("nrewid"));
    w.DzialNazwa = q.text(QStringLiteral("dzialnazwa"));
    w.DzialNr = q.text(QStringLiteral("dzialnr"));
    w.KontrahNazwa = q.text(QStringLiteral("kontrahnazwa"));
    w.KontrahNIP = q.text(QStringLiteral("kontrahnip"));
    w.PozTowNazwa = q.text(QStringLiteral("poztownazwa"));
    w.PozTowID = qint32(q.integer(QStringLiteral("poztowid")));
    w.IndTow = q.text(QStringLiteral("indtow"));
    w.JMS = q.text(QStringLiteral("jms"));
    w.Ilosc = q.currency(QStringLiteral("ilosc"));
    w.Wartosc = q.currency(QStringLiteral("wartosc"));
    return true;
}

bool TdmRapRWSZ::NastepnyRWZb(TWierszRWSZZb &w)
{
    if (!m_rwZb || !m_rwZb->next())
        return false;
    const db::SqlQuery &q = *m_rwZb;
    w.PozTowNazwa = q.text(QStringLiteral("poztownazwa"));
    w.PozTowID = qint32(q.integer(QStringLiteral("poztowid")));
    w.IndTow = q.text(QStringLiteral("indtow"));
    w.Ilosc = q.currency(QStringLiteral("ilosc"));
    w.Wartosc = q.currency(QStringLiteral("wartosc"));
    return true;
}

// call_once keeps repeated or parallel calls from registering the printout again.
void RegisterRapRWSZ()
{
    static std::once_flag once;
    std::call_once(once, [] { RegisterPrintTemp(kRapRWSZ, RapRWSZTemp); });
}

} // namespace vask::reports
