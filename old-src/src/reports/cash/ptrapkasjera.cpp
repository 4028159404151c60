/*
 * Builds and prints the cashier's report for a period: payment forms, KP and KW documents,
 * currency movements, and terminal payments, vouchers and overdue transactions. TdmRapK holds the
 * period and the cashier filter and runs the queries. TRapKSource reads them in Open and
 * SkipBlock, steps through rows in NextBlockRecord and prints values in GetField. Running totals
 * grow during printing, so the order of blocks and fields in the template decides what a total
 * contains.
 */
#include "reports/cash/ptrapkasjera.h"

#include "tills/eprzesmk.h"
#include "core/log/debugut.h"
#include "core/settings/regaccess.h"
#include "core/settings/sharedvalues.h"
#include "core/ui/numericeditlogic.h"
#include "core/util/clock.h"
#include "core/util/textfilelines.h"
#include "core/util/uzytkownikdesc.h"
#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "print/printpaths.h"
#include "print/printsource.h"
#include "print/printtemp.h"
#include "print/templatetokens.h"
#include "print/vorbenk.h"

#include <mutex>
#include <optional>

namespace vask::reports {

namespace {

const QString kStacjaKonf = QStringLiteral("Siec\\StacjaKonf");
// The lower bound for field 833, which looks for unused vouchers issued from this day up to the
// end of the period.
const QDateTime kOdBonow(QDate(2000, 1, 1), QTime(0, 0));

// Vouchers issued in [:od, :do]: by the terminal in a transaction started
// then, elsewhere on that day of issue.
const QString kWydanyWOkresie = QStringLiteral(
    " ((coalesce(b.wydanyprzezapp, 0) = 1 and exists (select 1 from tank_tr w where w.trid = b.wydanyprzeztagid"
    "     and w.data_start between :od and :do))"
    "  or (coalesce(b.wydanyprzezapp, 0) <> 1 and b.datawydania between :od and :do))");
// The comparison is strict while the in-period condition includes :od, so a voucher issued exactly
// at the start belongs to the period and never to both groups.
const QString kWydanyPrzed = QStringLiteral(
    " ((coalesce(b.wydanyprzezapp, 0) = 1 and exists (select 1 from tank_tr w where w.trid = b.wydanyprzeztagid"
    "     and w.data_start < :od))"
    "  or (coalesce(b.wydanyprzezapp, 0) <> 1 and b.datawydania < :od))");
// What was paid at the terminal: PLN and the euro at the purchase rate, a
// missing part counting 0.
const QString kZaplacono = QStringLiteral(
    "coalesce(t.kwota_wplacona, 0) + coalesce(round(t.kwota_wplaconaeur * t.walutacenazak, 2), 0)");

QString kwota(Currency v, const char *maska = ",0.00")
{
    return numtext::formatCurrency(v, QString::fromLatin1(maska));
}

// Entries that are not whole numbers are dropped: "3, x,7" gives 3 and 7, and a text without
// numbers gives an empty list.
QList<qint32> liczby(const QString &lista)
{
    QList<qint32> out;
    for (const QString &s : lista.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const qint32 v = s.trimmed().toInt(&ok);
        if (ok)
            out.append(v);
    }
    return out;
}

} // namespace

// The text list wins over the single id. The flag tells that a filter was asked for, even when
// nothing in it could be read: "abc" gives an empty result with the flag true, which must not be
// taken for "all cashiers".
QList<qint32> KasjerzyRapK(const TPSRapK &p, bool *lista)
{
    QList<qint32> out;
    if (!p.KasjerzyID.isEmpty())
        out = liczby(p.KasjerzyID);
    else if (p.KasjerID > 0)
        out.append(p.KasjerID);
    if (lista)
        *lista = !p.KasjerzyID.isEmpty() || p.KasjerID > 0;
    return out;
}

TdmRapK::TdmRapK(const TPSRapK &p)
    : m_db(cash::SesjaLubGlowna(p.Sesja)), m_p(p), m_rapKas(std::make_unique<cash::TdmRapKas>(m_db))
{
    m_kasjerzy = KasjerzyRapK(p, &m_zKasjerami);
    // A list of nothing but words names nobody a user has.
    if (m_zKasjerami && m_kasjerzy.isEmpty())
        m_kasjerzy.append(0);
    m_rapKas->UstawKasjerow(m_kasjerzy, p.DataOD, p.DataDO);
    // The stations are looked up last, as the lookup needs the session and the final cashier list.
    // Without a cashier filter they stay empty, and the queries switch the station condition off.
    if (m_zKasjerami)
        m_stanowiska = liczby(GetTTstanowiskoIDDlaUzytkownikID(
            [this] {
                QStringList s;
                for (qint32 id : m_kasjerzy)
                    s << QString::number(id);
                return s.join(QLatin1Char(','));
            }()));
}

TdmRapK::~TdmRapK() = default;

// The clock in the parameters goes before the system clock, so a caller can fix the time of the
// whole report.
QDateTime TdmRapK::teraz() const
{
    return (m_p.Zegar ? *m_p.Zegar : systemClock()).now();
}

// Gives a condition to append to a query; bindKasjerow must then bind both of its names. With
// :wszyscy at 1 the list is ignored. The column name goes into the SQL as it stands, so it has to
// be a literal from the code.
QString TdmRapK::kasjer(const char *kolumna) const
{
    return QStringLiteral(" and (:wszyscy = 1 or %1 = any(:kasjerzy::int[]))").arg(QString::fromLatin1(kolumna));
}

// The station counterpart of kasjer(). The queries that use it bind :stanowiska and :bezstanowisk
// themselves, with 1 in the latter when no cashier was chosen.
QString TdmRapK::stanowiska() const
{
    return QStringLiteral(" and (:bezstanowisk = 1 or t.stanowiskoid = any(:stanowiska::int[]))");
}

void TdmRapK::bindKasjerow(db::SqlQuery &q) const
{
    q.bindArray(QStringLiteral(":kasjerzy"), m_kasjerzy).bind(QStringLiteral(":wszyscy"), m_zKasjerami ? 0 : 1);
}

void TdmRapK::bindOkres(db::SqlQuery &q) const
{
    q.bind(QStringLiteral(":od"), m_p.DataOD).bind(QStringLiteral(":do"), m_p.DataDO);
}

// Adds up how far the recorded amount exceeds what was paid. The document keeps hundredths: 10050
// is 100.50, and with 100.00 paid the row adds 0.50. Rows paid in full or over are left out, so
// they cannot offset the others.
Currency TdmRapK::TTPrzelania(qint32 fpTyp)
{
    db::SqlQuery q(m_db, QStringLiteral(
        "select coalesce(sum(x.kwota - x.zaplacono), 0) as suma_przelan from ("
        " select p.kwota / 100.0 as kwota, ") + kZaplacono + QStringLiteral(" as zaplacono"
        " from tank_tr t join poztrsprz s on s.numer = t.dok_nrtrans and s.typdok in (12, 31) join pozdokrozch p on p.poztransakcid = s.id"
        " where t.typtransakcji = 2 and t.formplat = :fp and t.data_start between :od and :do")
        + kasjer("s.uzytkownikid") + QStringLiteral(") x where x.zaplacono < x.kwota"));
    bindOkres(q);
    bindKasjerow(q);
    q.bind(QStringLiteral(":fp"), fpTyp);
    q.run();
    return q.next() ? q.currency(QStringLiteral("suma_przelan")) : Currency();
}

// Cash payments are read from the terminal rows alone, so the cashier filter works through the
// stations here. PLN and euro stay separate sums and are not converted.
TdmRapK::TWplatyTT TdmRapK::TTSumaWplatGotowka()
{
    db::SqlQuery q(m_db, QStringLiteral("select coalesce(sum(t.kwota_wplaconaeur), 0) as kwota_wplaconaeur,"
                                        " coalesce(sum(t.kwota_wplaconapln), 0) as kwota_wplaconapln from tank_tr t"
                                        " where t.data_start between :od and :do and t.formplat = 1")
                             + stanowiska());
    bindOkres(q);
    q.bindArray(QStringLiteral(":stanowiska"), m_stanowiska).bind(QStringLiteral(":bezstanowisk"), m_zKasjerami ? 0 : 1);
    q.run();
    TWplatyTT w;
    if (q.next()) {
        w.PLN = q.currency(QStringLiteral("kwota_wplaconapln"));
        w.EUR = q.currency(QStringLiteral("kwota_wplaconaeur"));
    }
    return w;
}

// A station belongs to a cashier through either a cash document or a sale document, hence the two
// halves of the union. No period is applied. When none is found the text is "0" and not empty, so
// the caller's list still has an element and keeps filtering.
QString TdmRapK::GetTTstanowiskoIDDlaUzytkownikID(const QString &uzytkownicy)
{
    db::SqlQuery q(m_db, QStringLiteral(
        "select distinct x.stanowiskoid from ("
        " select t.stanowiskoid from tank_tr t join nagldokkasa k on k.id = t.dok_kpid"
        "  where k.uzytkownikid = any(:u::int[])"
        " union select t.stanowiskoid from tank_tr t join poztrsprz s on s.numer = t.dok_nrtrans and s.typdok in (12, 31)"
        "  where s.uzytkownikid = any(:u::int[])"
        ") x where x.stanowiskoid > 0 order by 1"));
    q.bindArray(QStringLiteral(":u"), liczby(uzytkownicy));
    q.run();
    QStringList s;
    while (q.next())
        s << QString::number(q.integer(QStringLiteral("stanowiskoid")));
    return s.isEmpty() ? QStringLiteral("0") : s.join(QLatin1Char(','));
}

QString TdmRapK::GetTTstanowiskoIDDlaUzytkownikID(qint32 uzytkownikID)
{
    return GetTTstanowiskoIDDlaUzytkownikID(QString::number(uzytkownikID));
}

// Returns a query that has been run but stands before its first row, so the caller must call
// next(). The lateral part names the three amounts once for both the columns and the conditions.
// Declared 100.00 against 80.00 fuelled gives an excess of 20.00. A transaction without a document
// stays in the list with a recorded amount of 0, thanks to the left joins.
std::unique_ptr<db::SqlQuery> TdmRapK::TTListaPrzeterminowaneParag()
{
    auto q = std::make_unique<db::SqlQuery>(m_db, QStringLiteral(
        "select t.tank_nrdystr, t.data_start, case when t.formplat = 2 then 'Karta' else 'Gotówka' end as platnosc,"
        " v.zadeklarowana as kwotazdeklarowana, v.tankowanie as kwotatankowania,"
        " v.zadeklarowana - v.tankowanie as sumazawyzonanadf, v.zapisany as zapisanydokument"
        " from tank_tr t"
        " left join poztrsprz s on s.numer = t.dok_nrtrans and s.typdok in (12, 31)"
        " left join pozdokrozch p on p.poztransakcid = s.id"
        " cross join lateral (select ") + kZaplacono + QStringLiteral(" as zadeklarowana,"
        "   round(coalesce(t.tank_ilosc, 0) * coalesce(t.tank_cena, 0), 2) as tankowanie,"
        "   coalesce(p.kwota, 0) / 100.0 as zapisany) v"
        " where t.typtransakcji = 2 and t.data_start between :od and :do and t.data_start <= :granica"
        "  and (coalesce(t.flgwydruki, 0) & 262144) <> 0 and (coalesce(t.flgwydruki, 0) & 4) = 0"
        "  and (coalesce(t.flgwydruki, 0) & 512) = 0"
        "  and (coalesce(t.tank_ilosc, 0) >= 0 or (coalesce(t.flgwydruki, 0) & 524288) <> 0)"
        "  and (v.zadeklarowana - v.tankowanie > 0 or v.tankowanie <> v.zapisany)")
        + stanowiska() + QStringLiteral(" order by t.data_start, t.trid"));
    bindOkres(*q);
    // Transactions started within the last 30 minutes are held back, even when the period reaches
    // up to now.
    q->bind(QStringLiteral(":granica"), teraz().addSecs(-30 * 60));
    q->bindArray(QStringLiteral(":stanowiska"), m_stanowiska).bind(QStringLiteral(":bezstanowisk"), m_zKasjerami ? 0 : 1);
    q->run();
    return q;
}

Currency TdmRapK::TTSumaWygenerowanychBonow()
{
    db::SqlQuery q(m_db, QStringLiteral("select coalesce(sum(b.kwota), 0) as suma from vxlbony b"
                                        " where coalesce(b.status, 0) <> 0 and")
                             + kWydanyWOkresie + kasjer("b.wydanyprzezuserid"));
    bindOkres(q);
    bindKasjerow(q);
    q.run();
    return q.next() ? q.currency(QStringLiteral("suma")) : Currency();
}

// Both switches concern vouchers used within the period. The first picks those issued before it or
// within it, the second those used in full or in part: a voucher of 50 with 50 used is full, with
// 30 used it is partial. The cashier filter looks at who accepted the voucher, while the sums of
// issued and unused vouchers look at who issued it.
TdmRapK::TSumaBonow TdmRapK::TTSumaUzytychBonow(bool przed, bool wCalosci)
{
    db::SqlQuery q(m_db, QStringLiteral(
        "select coalesce(sum(b.kwota), 0) as kwotabonow, coalesce(sum(b.kwota_uzyta), 0) as kwotauzyta from vxlbony b"
        " where b.status = 2 and coalesce(b.uzytywapp, 0) = 1"
        "  and exists (select 1 from tank_tr u where u.trid = b.uzytywtagid and u.data_start between :od and :do)"
        "  and") + (przed ? kWydanyPrzed : kWydanyWOkresie)
        + (wCalosci ? QStringLiteral(" and b.kwota = coalesce(b.kwota_uzyta, 0)")
                    : QStringLiteral(" and b.kwota > coalesce(b.kwota_uzyta, 0)"))
        + kasjer("b.uzytyuserid"));
    bindOkres(q);
    bindKasjerow(q);
    q.run();
    TSumaBonow s;
    if (q.next()) {
        s.kwotaBonow = q.currency(QStringLiteral("kwotabonow"));
        s.kwotaUzyta = q.currency(QStringLiteral("kwotauzyta"));
    }
    return s;
}

// Takes its own bounds instead of the report's period, because the report asks once for the period
// and once from kOdBonow. A use id of null or 0 means the voucher was not used.
Currency TdmRapK::TTBonyNiezrealizowane(const QDateTime &od, const QDateTime &doo)
{
    db::SqlQuery q(m_db, QStringLiteral("select coalesce(sum(b.kwota), 0) as suma from vxlbony b"
                                        " where coalesce(b.uzytywtagid, 0) = 0 and coalesce(b.status, 0) <> 0 and")
                             + kWydanyWOkresie + kasjer("b.wydanyprzezuserid"));
    q.bind(QStringLiteral(":od"), od).bind(QStringLiteral(":do"), doo);
    bindKasjerow(q);
    q.run();
    return q.next() ? q.currency(QStringLiteral("suma")) : Currency();
}

// Selects by expiry before the given time; the date of issue plays no part.
Currency TdmRapK::TTBonyNiezrealizowaneNiewazne(const QDateTime &doo)
{
    db::SqlQuery q(m_db, QStringLiteral("select coalesce(sum(b.kwota), 0) as suma from vxlbony b"
                                        " where coalesce(b.uzytywtagid, 0) = 0 and coalesce(b.status, 0) <> 0"
                                        " and b.datawaznydo < :do")
                             + kasjer("b.wydanyprzezuserid"));
    q.bind(QStringLiteral(":do"), doo);
    bindKasjerow(q);
    q.run();
    return q.next() ? q.currency(QStringLiteral("suma")) : Currency();
}

namespace {

// One line of the currency balance. Id 0 stands for PLN, which bilans() is called with for the
// złoty side.
struct TWierszWaluty
{
    qint32 WalutaID = 0;
    QString WalutaNazwa;
    Currency Ilosc;
};

// Guards field reads: a query that is null, not yet stepped or past its end has no row to read
// from.
bool naWierszu(const std::unique_ptr<db::SqlQuery> &q)
{
    return q && q->raw().isValid();
}

// Queries are read one row ahead: SkipBlock fetches the first row and NextBlockRecord the
// following ones, returning true when the block is finished. Fields 110, 111, 210, 211 and 310
// also add to the totals when printed, so a template that prints one of them twice counts it
// twice.
class TRapKSource : public TPrintSource
{
public:
    using TPrintSource::TPrintSource;

    // The parameters are copied; without a record the report has nothing to work on and refuses.
    bool SetParams(void *record) override
    {
        if (!record)
            return false;
        m_p = *static_cast<const TPSRapK *>(record);
        return true;
    }

    void Open() override
    {
        m_dm = std::make_unique<TdmRapK>(m_p);
        m_lp = 1;
        // With no settings object at all, the three flags below come out false and their blocks
        // are skipped.
        TRegAccess *g = m_p.Globalne ? m_p.Globalne : GlobalRegAccess();
        m_terminal = g && g->ReadBool(kStacjaKonf, QStringLiteral("RozoReraroru"), false);
        // Vouchers count as configured once the owner number has at least three characters.
        m_bony = g && g->ReadString(QStringLiteral("ROZORERARORU\\Bony"), QStringLiteral("NrWlasciciela"), QString()).size() >= 3;
        m_wielowalutowosc = g && g->ReadBool(QStringLiteral("Wielowalutowosc"), QStringLiteral("WielowalutowoscON"), false);
        if (m_terminal) {
            for (int i = 0; i < 4; ++i) {
                // The index encodes both switches: 0 is partly used and 1 fully used from the
                // period, 2 and 3 the same from before it. This has to agree with the kCzesciowo
                // and kWCalosci constants that GetField uses.
                const TdmRapK::TSumaBonow s = m_dm->TTSumaUzytychBonow(i >= 2, i % 2 == 1);
                m_bonyFace[i] = s.kwotaBonow;
                m_bonyUzyte[i] = s.kwotaUzyta;
            }
        }
        const TdmRapK::TWplatyTT w = m_dm->TTSumaWplatGotowka();
        m_ttPLN = w.PLN;
        m_ttEUR = w.EUR;
        // A failure of this list is logged and leaves it empty, so the rest of the report still
        // prints.
        if (m_terminal)
            m_przeterminowane = bezpiecznie(QStringLiteral("lista przeterminowanych paragonów"),
                                            [this] { return m_dm->TTListaPrzeterminowaneParag(); });
        // Steps onto the first row, since block 1100 reads the current row before moving on. An
        // empty list is dropped, which makes SkipBlock leave its blocks out.
        if (m_przeterminowane && *m_przeterminowane && !(*m_przeterminowane)->next())
            m_przeterminowane.reset();
    }

    // The queries are released before the data module whose session they ran on.
    void Close() override
    {
        m_lista.reset();
        m_kp.reset();
        m_wal.reset();
        m_przeterminowane.reset();
        m_dm.reset();
    }

    // Besides deciding whether a block is left out, this opens the block's query, so the engine
    // has to ask here before it prints the block's rows.
    bool SkipBlock(const TBlockToken &token) override
    {
        const int n = token.Number();
        switch (n) {
        case 1:
            // Without document details each row is a whole payment form. The first one enters the
            // grand total here, the later ones in NextBlockRecord.
            if (!m_p.DokDet) {
                m_lista = m_dm->RapKas().FormyPlatSuma(false);
                if (m_lista->next())
                    m_razem += m_lista->currency(QStringLiteral("kwota"));
            } else {
                cash::TdmRapKas &rk = m_dm->RapKas();
                // With details the rows are days or documents. The first row is read now and opens
                // the first group.
                m_lista = m_p.PlatnDet ? rk.FormyPlatDziennie() : rk.FormyPlatDokumenty(false, !m_p.ParDet);
                m_listaKoniec = !m_lista->next();
                grupaZWiersza();
            }
            return false;
        case 300: return !m_p.DokDet;
        case 10: case 11: case 20: case 21: {
            const bool kp = n < 20;
            m_kp = m_dm->RapKas().DokKasaPozycje(kp ? cash::tdKP : 8, kp ? QStringLiteral("Z") : QStringLiteral("C"),
                                                 n == 11 || n == 21);
            // Starts the sum with the first row, and NextBlockRecord adds the others. The variable
            // is shared with the payment groups, so it must be set again here, to zero if there
            // are no rows.
            m_sumaGrupy = m_kp->next() ? m_kp->currency(QStringLiteral("kwota")) : Currency();
            return n == 10 && !m_p.KPDet;
        }
        case 100: case 101: return !m_p.KPDet;
        case 200: case 201: return !m_p.KWDet;
        case 500: case 600:
            // The złoty balance starts from the cash booked so far, so the cash sections have to
            // be printed before this block. It happens before the check for rows, so PLN gets its
            // line even when the currency list is empty.
            if (n == 500)
                bilans(0, QStringLiteral("PLN")) += m_gotowka;
            m_wal = m_dm->RapKas().WalutaRuch(n == 500);
            if (!m_wal->next()) {
                m_wal.reset();
                return true;
            }
            m_lp = 1;
            walutaZWiersza();
            m_wartoscListy = Currency();
            return false;
        // The balance is worth a block when it has PLN and at least one other currency and some
        // line is not zero. Printing starts at the first such line.
        case 700: {
            m_lp = 1;
            m_bilansPoz = nastepnyNiezerowy(0);
            return !m_bilansOtwarty || m_bilans.size() < 2 || m_bilansPoz >= m_bilans.size();
        }
        case 800: return !m_terminal;
        case 900: return !m_bony;
        case 1000: return !m_wielowalutowosc;
        case 1099: case 1100: return !m_przeterminowane || !*m_przeterminowane;
        default: return false;
        }
    }

    bool NextBlockRecord(const TBlockToken &token) override
    {
        const int n = token.Number();
        switch (n) {
        case 1:
            if (!m_lista)
                return true;
            if (!m_p.DokDet) {
                if (!m_lista->next())
                    return true;
                m_razem += m_lista->currency(QStringLiteral("kwota"));
                return false;
            }
            // Once block 30 has run, it has already stopped on the first row of the next group.
            // Another call of dalejWGrupie would step past that row and lose it, so the walk
            // happens for untouched groups alone.
            if (!m_grupaRuszona)
                while (dalejWGrupie()) {}
            // The group enters the grand total once complete: rows of 10, 20 and 5 add 35. The
            // next group then starts from the row already read.
            m_razem += m_sumaGrupy;
            if (m_listaKoniec)
                return true;
            grupaZWiersza();
            return false;
        case 30:
            if (!m_p.DokDet || !m_lista)
                return true;
            m_grupaRuszona = true;
            return !dalejWGrupie();
        // The sum follows the rows, so with details fields 110 to 211 must be printed after their
        // rows to show the full amount.
        case 10: case 11: case 20: case 21:
            if (!m_kp || !m_kp->next())
                return true;
            m_sumaGrupy += m_kp->currency(QStringLiteral("kwota"));
            return false;
        case 5: case 6: {
            if (!m_wal)
                return true;
            // Finishes the currency's rows when the inner block did not, under the same rule as
            // for payment groups.
            if (!m_walRuszona)
                while (dalejWWalucie()) {}
            m_wartoscListy += m_walWartosc;
            // Block 5 adds the currency to the balance and block 6 takes it away. At the end of
            // the list the złoty side moves the opposite way by the total value: 100 EUR worth 430
            // in block 5 leaves EUR at +100 and PLN lower by 430.
            bilans(m_walID, m_walSkrot) += n == 5 ? m_walIlosc : -m_walIlosc;
            if (m_walKoniec) {
                bilans(0, QStringLiteral("PLN")) += n == 5 ? -m_wartoscListy : m_wartoscListy;
                return true;
            }
            walutaZWiersza();
            return false;
        }
        case 51: case 61:
            if (!m_wal)
                return true;
            m_walRuszona = true;
            return !dalejWWalucie();
        case 7:
            // Currencies with a zero balance are passed over, here as at the start of the block.
            m_bilansPoz = nastepnyNiezerowy(m_bilansPoz + 1);
            return m_bilansPoz >= m_bilans.size();
        case 1100: {
            if (!m_przeterminowane || !*m_przeterminowane)
                return true;
            db::SqlQuery &q = **m_przeterminowane;
            // The current row is added before the step to the next one, so the last row is counted
            // too and the sums are complete when the block ends.
            m_sumaZadekl += q.currency(QStringLiteral("kwotazdeklarowana"));
            m_sumaZawyz += q.currency(QStringLiteral("sumazawyzonanadf"));
            m_sumaZapis += q.currency(QStringLiteral("zapisanydokument"));
            m_sumaTank += q.currency(QStringLiteral("kwotatankowania"));
            return !q.next();
        }
        default: return true;
        }
    }

    void GetField(TFieldToken &token) override
    {
        const int n = token.Number();
        const cash::TTekstyWydrukow &t = cash::TekstyWydrukow();
        switch (n) {
        // The counter moves on each time the field is printed; blocks 500, 600 and 700 set it back
        // to 1.
        case 1: token.SetString(QString::number(m_lp++)); break;
        case 11: token.SetString(t.DaneAjenta ? t.DaneAjenta() : QString()); break;
        case 13:
            token.SetString((t.MiastoWystawienia ? t.MiastoWystawienia() : QString()) + QStringLiteral(": ")
                            + teraz().toString(QStringLiteral("yyyy.MM.dd")));
            break;
        case 20: token.SetString(m_p.DataOD.toString(QStringLiteral("yyyy.MM.dd HH:mm"))); break;
        case 30: token.SetString(m_p.DataDO.toString(QStringLiteral("yyyy.MM.dd HH:mm"))); break;
        // A ready text of names is used first, then the name looked up for a single id.
        case 40:
            if (!m_p.KasjerzyNazwiska.isEmpty())
                token.SetString(m_p.KasjerzyNazwiska);
            else if (m_p.KasjerID != 0)
                token.SetString(cash::NazwaUzytkownikaWydruku(m_dm->Sesja(), m_p.KasjerID));
            else
                token.SetString(QStringLiteral("Wszyscy kasjerzy"));
            break;
        case 99: {
            const TRecUzytkownikDesc u = UzytkownikDesc();
            token.SetString(u.Imie + QLatin1Char(' ') + u.Nazwisko);
            break;
        }
        case 110: case 111: {
            // With details the sum comes from the rows walked by the block, otherwise from a
            // separate sum query. Field 110 counts as cash and 111 as non-cash.
            const Currency v = m_p.KPDet ? m_sumaGrupy : m_dm->RapKas().DokKasaSuma(cash::tdKP, QStringLiteral("Z"), n == 111);
            m_razem += v;
            (n == 110 ? m_gotowka : m_bezgotowka) += v;
            token.SetString(kwota(v));
            break;
        }
        case 210: case 211: {
            const Currency v = m_p.KWDet ? m_sumaGrupy : m_dm->RapKas().DokKasaSuma(8, QStringLiteral("C"), n == 211);
            m_razem -= v;
            m_gotowka -= v;
            token.SetString(kwota(v));
            break;
        }
        case 120: case 121: case 220: case 221:
            token.SetString(naWierszu(m_kp) ? kwota(m_kp->currency(QStringLiteral("kwota"))) : kwota(Currency()));
            break;
        case 130: case 131: case 230: case 231:
            token.SetString(naWierszu(m_kp) ? m_kp->dateTime(QStringLiteral("data")).toString(QStringLiteral("yyyy.MM.dd"))
                                            : QStringLiteral(" "));
            break;
        case 140: case 141: case 240: case 241:
            token.SetString(naWierszu(m_kp) ? (n < 200 ? QStringLiteral("KP ") : QStringLiteral("KW ")) + m_kp->text(QStringLiteral("nrdok"))
                                            : QStringLiteral(" "));
            break;
        case 150: case 151: case 250: case 251:
            token.SetString(naWierszu(m_kp) ? m_kp->text(QStringLiteral("pozycja")) : QString());
            break;
        case 160: case 161: case 260: case 261:
            token.SetString(naWierszu(m_kp) ? kontrahent(*m_kp) : QString());
            break;
        // A payment is cash when its type is cash and its payment term is 0; cash with a term goes
        // to the non-cash total. With details the group's sum holds the rows walked so far, so the
        // field belongs after the rows of block 30. The grand total is not touched here, as the
        // block functions already add to it.
        case 310: {
            Currency v;
            qint64 typ = 0;
            qint64 termPl = 0;
            if (m_p.DokDet) {
                v = m_sumaGrupy;
                typ = m_grTyp;
                termPl = m_grTermPl;
            } else if (naWierszu(m_lista)) {
                v = m_lista->currency(QStringLiteral("kwota"));
                typ = m_lista->integer(QStringLiteral("typ"));
                termPl = m_lista->integer(QStringLiteral("termpl"));
            }
            (typ == cash::tfpGotowka && termPl == 0 ? m_gotowka : m_bezgotowka) += v;
            token.SetString(kwota(v));
            break;
        }
        case 320:
            token.SetString(m_p.DokDet ? m_grNazwa : (naWierszu(m_lista) ? m_lista->text(QStringLiteral("nazwa")) : QString()));
            break;
        case 330:
            token.SetString(wierszDokumentu() ? kwota(m_lista->currency(QStringLiteral("kwota"))) : QStringLiteral(" "));
            break;
        case 340:
            token.SetString(wierszDokumentu() ? m_lista->dateTime(QStringLiteral("data")).toString(QStringLiteral("yyyy.MM.dd"))
                                              : QStringLiteral(" "));
            break;
        case 350:
            token.SetString(wierszDokumentu() ? skrotTypu(qint32(m_lista->integer(QStringLiteral("typdok")))) + QLatin1Char(' ')
                                                    + m_lista->text(QStringLiteral("nrdok"))
                                              : QStringLiteral(" "));
            break;
        case 360: token.SetString(wierszDokumentu() ? kontrahent(*m_lista) : QString()); break;
        // Fields 400 to 420 show what has been booked up to this point, so they belong after the
        // sections they sum up.
        case 400: token.SetString(kwota(m_razem)); break;
        case 410: token.SetString(kwota(m_gotowka)); break;
        case 420: token.SetString(kwota(m_bezgotowka)); break;
        case 510: case 610: token.SetString(naWierszu(m_wal) ? m_wal->text(QStringLiteral("skrot")) : QString()); break;
        // The currency's summary fields use stored copies. After its rows are walked, the query
        // already stands on the next currency, and reading from it would print the wrong name.
        case 511: case 611: token.SetString(m_walSkrot); break;
        case 520: case 620:
            token.SetString(kwota(naWierszu(m_wal) ? m_wal->currency(QStringLiteral("ilosc")) : Currency(), ",0.00##"));
            break;
        case 521: case 621: token.SetString(kwota(m_walIlosc, ",0.00##")); break;
        case 530: case 630:
            token.SetString(kwota(naWierszu(m_wal) ? m_wal->currency(QStringLiteral("kurs")) : Currency(), ",0.0000"));
            break;
        case 540: case 640:
            token.SetString(kwota(naWierszu(m_wal) ? m_wal->currency(QStringLiteral("wartosc")) : Currency(), ",0.0000"));
            break;
        case 541: case 641: token.SetString(kwota(m_walWartosc, ",0.0000")); break;
        case 542: case 642: token.SetString(kwota(m_wartoscListy, "0.0000")); break;
        case 710: token.SetString(m_bilansPoz < m_bilans.size() ? m_bilans[m_bilansPoz].WalutaNazwa : QString()); break;
        case 720:
            token.SetString(kwota(m_bilansPoz < m_bilans.size() ? m_bilans[m_bilansPoz].Ilosc : Currency(), ",0.00##"));
            break;
        case 800: token.SetString(kwota(fiskalna())); break;
        case 810: {
            // Both overpayment queries have to succeed. If one fails, the field prints the error
            // word instead of an amount that leaves a part out. With 1000.00 fiscal, 2.50 and 1.00
            // it prints 996.50.
            const std::optional<Currency> got = przelania(1);
            const std::optional<Currency> karta = przelania(2);
            token.SetString(got && karta ? kwota(fiskalna() - *got - *karta) : QStringLiteral("BŁĄD"));
            break;
        }
        case 820: case 821: {
            const std::optional<Currency> v = przelania(n == 820 ? 1 : 2);
            token.SetString(v ? kwota(*v) : QStringLiteral("BŁĄD"));
            break;
        }
        case 830: token.SetString(kwota(m_dm->TTSumaWygenerowanychBonow())); break;
        case 831: token.SetString(kwota(m_bonyUzyte[kWCalosciWOkresie])); break;
        // The unused rest of partly used vouchers: a face value of 50 with 30 used prints 20.
        case 832: token.SetString(kwota(m_bonyFace[kCzesciowoWOkresie] - m_bonyUzyte[kCzesciowoWOkresie])); break;
        case 833: token.SetString(kwota(m_dm->TTBonyNiezrealizowane(kOdBonow, m_p.DataDO))); break;
        case 834: token.SetString(m_p.DataDO.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))); break;
        case 835: token.SetString(kwota(m_dm->TTBonyNiezrealizowane(m_p.DataOD, m_p.DataDO))); break;
        case 836: token.SetString(kwota(m_bonyUzyte[kWCalosciPrzed])); break;
        case 837: token.SetString(kwota(m_bonyFace[kCzesciowoPrzed] - m_bonyUzyte[kCzesciowoPrzed])); break;
        case 838: token.SetString(kwota(m_dm->TTBonyNiezrealizowaneNiewazne(m_p.DataDO))); break;
        case 839: token.SetString(kwota(m_bonyUzyte[kWCalosciWOkresie] + m_bonyUzyte[kWCalosciPrzed])); break;
        case 840: token.SetString(kwota(m_bonyUzyte[kCzesciowoWOkresie] + m_bonyUzyte[kCzesciowoPrzed])); break;
        case 841: token.SetString(kwota(m_bonyUzyte[kCzesciowoWOkresie])); break;
        case 842: token.SetString(kwota(m_bonyUzyte[kCzesciowoPrzed])); break;
        // The rests of both partly used groups together: 50 less 30 and 20 less 5 give 35.
        case 843:
            token.SetString(kwota(m_bonyFace[kCzesciowoWOkresie] - m_bonyUzyte[kCzesciowoWOkresie]
                                  + m_bonyFace[kCzesciowoPrzed] - m_bonyUzyte[kCzesciowoPrzed]));
            break;
        case 850: token.SetString(kwota(m_ttPLN)); break;
        case 851: token.SetString(kwota(bonyWykorzystane())); break;
        case 860: token.SetString(kwota(m_ttEUR)); break;
        // Cash in PLN plus the face value of the used vouchers; the euro part is left to field
        // 860.
        case 870: token.SetString(kwota(m_ttPLN + bonyWykorzystane())); break;
        case 890: case 891: case 892: case 893: case 894: case 897: case 899:
            token.SetString(przeterminowany(n));
            break;
        // The overdue sums grow while block 1100 steps through its rows, so these fields are
        // complete only after it.
        case 895: token.SetString(kwota(m_sumaZadekl)); break;
        case 896: token.SetString(kwota(m_sumaZawyz)); break;
        case 898: token.SetString(kwota(m_sumaZapis)); break;
        case 900: token.SetString(kwota(m_sumaTank)); break;
        default: break;
        }
    }

private:
    // The four voucher sums: partly used or fully, issued in the period or before.
    static constexpr int kCzesciowoWOkresie = 0;
    static constexpr int kWCalosciWOkresie = 1;
    static constexpr int kCzesciowoPrzed = 2;
    static constexpr int kWCalosciPrzed = 3;

    QDateTime teraz() const { return (m_p.Zegar ? *m_p.Zegar : systemClock()).now(); }

    // Runs one query so that its failure costs one value and not the report. PostgreSQL refuses
    // further statements in a transaction after an error, which is why the work runs under a
    // savepoint. Both kinds of exception are written to the log and the result comes back empty,
    // so callers must check it before use.
    template <class Work>
    auto bezpiecznie(const QString &co, Work &&work) -> std::optional<decltype(work())>
    {
        try {
            return db::withSavepointInTransaction(m_dm->Sesja(), std::forward<Work>(work));
        } catch (const db::DbException &e) {
            AppendLogLine(QStringLiteral("Raport kasjera, %1: %2").arg(co, e.error().message), QStringLiteral("vask_err.log"));
        } catch (const std::exception &e) {
            AppendLogLine(QStringLiteral("Raport kasjera, %1: %2").arg(co, QString::fromUtf8(e.what())),
                          QStringLiteral("vask_err.log"));
        }
        return std::nullopt;
    }

    std::optional<Currency> przelania(qint32 fp)
    {
        return bezpiecznie(QStringLiteral("przelania"), [this, fp] { return m_dm->TTPrzelania(fp); });
    }

    Currency fiskalna() { return m_dm->RapKas().SumaFiskalna(); }

    // Adds face values, not the amounts used: a voucher of 50 with 30 spent counts 50.
    Currency bonyWykorzystane() const
    {
        Currency s;
        for (const Currency &c : m_bonyFace)
            s += c;
        return s;
    }

    // A document type without a known abbreviation prints as "**", so the number after it still
    // appears.
    static QString skrotTypu(qint32 typDok)
    {
        const DokTypTexts *d = FindDokTyp(quint16(typDok));
        return d && d->skrot ? QString::fromUtf8(d->skrot) : QStringLiteral("**");
    }

    static QString kontrahent(const db::SqlQuery &q)
    {
        return q.text(QStringLiteral("kontrahnazwa")) + QLatin1Char(' ') + q.text(QStringLiteral("nip")) + QLatin1Char(' ')
               + q.text(QStringLiteral("logo"));
    }

    bool wierszDokumentu() const { return m_p.DokDet && !m_listaKoniec && naWierszu(m_lista); }

    // The next detail row when it is of the current group (its sum grows);
    // false at the end of the list or of the group. A layout without the
    // inner block has the outer one walk the group through it.
    bool dalejWGrupie()
    {
        // The flag stays set at the end, so later calls return at once and do not step the
        // finished query again.
        if (m_listaKoniec || !m_lista->next()) {
            m_listaKoniec = true;
            return false;
        }
        // A row with another name or term is left current and uncounted, for grupaZWiersza to open
        // the next group with. This relies on the query returning the rows of a group next to each
        // other.
        if (m_lista->text(QStringLiteral("nazwa")) != m_grNazwa || m_lista->integer(QStringLiteral("termpl")) != m_grTermPl)
            return false;
        m_sumaGrupy += m_lista->currency(QStringLiteral("kwota"));
        return true;
    }

    // The next rate of the current currency, the same way.
    bool dalejWWalucie()
    {
        if (m_walKoniec || !m_wal->next()) {
            m_walKoniec = true;
            return false;
        }
        // The row of the next currency stays current, and walutaZWiersza picks it up.
        if (m_wal->integer(QStringLiteral("walutaid")) != m_walID)
            return false;
        m_walWartosc += m_wal->currency(QStringLiteral("wartosc"));
        m_walIlosc += m_wal->currency(QStringLiteral("ilosc"));
        return true;
    }

    // Opens a group from the row the list stands on, without stepping. At the end of the list the
    // group is emptied, so nothing from the last one is printed or added again.
    void grupaZWiersza()
    {
        m_grupaRuszona = false;
        if (m_listaKoniec || !naWierszu(m_lista)) {
            m_grNazwa.clear();
            m_grTermPl = 0;
            m_grTyp = 0;
            m_sumaGrupy = Currency();
            return;
        }
        m_grNazwa = m_lista->text(QStringLiteral("nazwa"));
        m_grTermPl = m_lista->integer(QStringLiteral("termpl"));
        m_grTyp = m_lista->integer(QStringLiteral("typ"));
        m_sumaGrupy = m_lista->currency(QStringLiteral("kwota"));
    }

    // Needs m_wal to stand on a row; both callers make sure of it first. The first rate's value
    // and quantity start the sums that dalejWWalucie continues.
    void walutaZWiersza()
    {
        m_walKoniec = false;
        m_walRuszona = false;
        m_walID = qint32(m_wal->integer(QStringLiteral("walutaid")));
        m_walSkrot = m_wal->text(QStringLiteral("skrot"));
        m_walWartosc = m_wal->currency(QStringLiteral("wartosc"));
        m_walIlosc = m_wal->currency(QStringLiteral("ilosc"));
    }

    // The balance row of the currency, appended when missing; the table is
    // opened on first use.
    Currency &bilans(qint32 walutaID, const QString &nazwa)
    {
        m_bilansOtwarty = true;
        for (TWierszWaluty &w : m_bilans)
            if (w.WalutaID == walutaID)
                return w.Ilosc;
        // An append may move the list in memory, so the returned reference is to be used at once
        // and not kept across another call.
        m_bilans.append({walutaID, nazwa.left(20), Currency()});
        return m_bilans.last().Ilosc;
    }

    // Returns the list's size when nothing is left. For balances 0, 5, 0, 7 a start at 0 gives 1,
    // at 2 gives 3 and at 4 gives 4, the end.
    qsizetype nastepnyNiezerowy(qsizetype od) const
    {
        while (od < m_bilans.size() && m_bilans[od].Ilosc == Currency())
            ++od;
        return od;
    }

    QString przeterminowany(int n) const
    {
        if (!m_przeterminowane || !*m_przeterminowane || !naWierszu(*m_przeterminowane))
            return QString();
        const db::SqlQuery &q = **m_przeterminowane;
        switch (n) {
        case 890: return q.text(QStringLiteral("tank_nrdystr"));
        case 891: return q.dateTime(QStringLiteral("data_start")).toString(QStringLiteral("yyyy.MM.dd HH:mm"));
        case 892: return kwota(q.currency(QStringLiteral("kwotazdeklarowana")));
        case 893: return kwota(q.currency(QStringLiteral("sumazawyzonanadf")));
        case 894: return q.text(QStringLiteral("platnosc"));
        case 897: return kwota(q.currency(QStringLiteral("zapisanydokument")));
        // Field 899 arrives here; the case in GetField lets no number through that is not handled.
        default: return kwota(q.currency(QStringLiteral("kwotatankowania")));
        }
    }

    TPSRapK m_p;
    std::unique_ptr<TdmRapK> m_dm;
    int m_lp = 1;
    bool m_terminal = false;
    bool m_bony = false;
    bool m_wielowalutowosc = false;

    std::unique_ptr<db::SqlQuery> m_lista; // the payment forms or their documents
    bool m_listaKoniec = false;
    // True once the inner block has asked for a row of this group; the outer block then leaves the
    // stepping to it.
    bool m_grupaRuszona = false;
    QString m_grNazwa;
    qint64 m_grTermPl = 0;
    qint64 m_grTyp = 0;
    // Shared by the payment groups and the KP and KW lists, so its value belongs to whichever
    // block ran last.
    Currency m_sumaGrupy;
    std::unique_ptr<db::SqlQuery> m_kp;

    // Receipts and payments less payouts, as booked so far. The two sums below are fed by
    // GetField, while this one also grows in the block functions.
    Currency m_razem;
    Currency m_gotowka;
    Currency m_bezgotowka;

    std::unique_ptr<db::SqlQuery> m_wal;
    bool m_walKoniec = false;
    bool m_walRuszona = false;
    qint32 m_walID = 0;
    QString m_walSkrot;
    Currency m_walWartosc;
    Currency m_walIlosc;
    // The value of all currencies in the list, gathered as each one is finished and reset when
    // block 500 or 600 opens.
    Currency m_wartoscListy;
    QList<TWierszWaluty> m_bilans;
    bool m_bilansOtwarty = false;
    qsizetype m_bilansPoz = 0;

    // Face values and used amounts of the four voucher groups, indexed by the constants above.
    Currency m_bonyFace[4];
    Currency m_bonyUzyte[4];
    Currency m_ttPLN;
    Currency m_ttEUR;

    // Empty when the terminal is off, the query failed or it found no rows; otherwise it stands on
    // the row to print.
    std::optional<std::unique_ptr<db::SqlQuery>> m_przeterminowane;
    Currency m_sumaZadekl, m_sumaZawyz, m_sumaZapis, m_sumaTank;
};

quint16 RapKTemp(quint16 id, const TPrintTempContext &c, TPrintSource *&s, TTextFileLines *&image,
                 TTemplateTokens *&tokens)
{
    // The source is made first because the tokens are built over it. All three objects pass to the
    // caller.
    s = new TRapKSource(id, c.Printer);
    const QString prefix = QStringLiteral(":/vask/templates/");
    image = new TTextFileLines(PTFileOrBuiltIn(QStringLiteral("RAPK.IMA"), prefix));
    tokens = new TTemplateTokens(s, PTFileOrBuiltIn(QStringLiteral("RAPK.TOK"), prefix));
    return 0;
}

} // namespace

QDateTime KoniecOstatniegoD5(const QSqlDatabase &db)
{
    db::SqlQuery q(db, QStringLiteral("select max(datado) as datado from naglrapd5"));
    q.run();
    const QDateTime d = q.next() ? q.dateTime(QStringLiteral("datado")) : QDateTime();
    // An empty table gives one row with a null maximum, which reads as an invalid time. The
    // fallback is day zero of Delphi's TDateTime, so callers always get a valid time earlier than
    // real reports.
    return d.isValid() ? d : QDateTime(QDate(1899, 12, 30), QTime(0, 0));
}

void RegisterWydrukRapK()
{
    static std::once_flag once;
    // Repeated calls register the printout once, also when they come from several threads.
    std::call_once(once, [] { RegisterPrintTemp(WydrukRapK, RapKTemp); });
}

} // namespace vask::reports
