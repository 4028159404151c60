/*
 * Supplies the lines of a printout that sets each currency issue of a period beside the batches it
 * was taken from, with both values and their difference. TWalRozK runs the queries;
 * TRozKPrintSource loads the issues in Open and walks them with two cursors, m_i over the issues
 * and m_j over the batches of the current one. NextBlockRecord moves the cursors and GetField
 * reads the pair they stand on. The totals grow as rows are entered, so they are complete only
 * once both blocks have been walked to their end.
 */
#include "cash/receivables/ptwalroznicekursowe.h"

#include "tills/ekasa.h"
#include "core/ui/numericeditlogic.h"
#include "core/util/textfilelines.h"
#include "core/util/uzytkownikdesc.h"
#include "db/sql/sqlquery.h"
#include "print/printpaths.h"
#include "print/printsource.h"
#include "print/printtemp.h"
#include "print/templatetokens.h"

#include <memory>
#include <mutex>

namespace vask::cash {

TWalRozK::TWalRozK(const QSqlDatabase &db) : m_db(SesjaLubGlowna(db)) {}

// Both ends of the period count, as between is inclusive. The id in the ordering settles the
// sequence of issues that share a moment.
QList<TWalRozchRow> TWalRozK::Rozchody(const QDateTime &od, const QDateTime &do_) const
{
    db::SqlQuery q(m_db, QStringLiteral(
        "select r.walutarozchid, r.data, r.kurs, r.ilosc, r.dokid, r.typdokid, r.walutaid, w.skrot, "
        "round(r.ilosc * r.kurs, 4) from walutarozch r join waluta w on w.walutaid = r.walutaid "
        "where r.data between :od and :do order by r.data, r.walutarozchid"));
    q.bind(QStringLiteral(":od"), od).bind(QStringLiteral(":do"), do_);
    q.run();
    QList<TWalRozchRow> rows;
    // Columns are read by position into an aggregate, so the select list, these indexes and the
    // field order of TWalRozchRow must change together.
    while (q.next())
        rows.append({qint32(q.integer(0)), q.dateTime(1), q.currency(2), q.currency(3), qint32(q.integer(4)),
                     qint32(q.integer(5)), qint32(q.integer(6)), q.text(7), q.currency(8)});
    return rows;
}

// The quantity comes from the link row, not from the batch: it is the part this issue took, valued
// at the batch's own rate. The period does not limit the batches, so one received before DataOd is
// listed too.
QList<TWalPrzychRozchRow> TWalRozK::Przychody(qint32 walutaRozchID) const
{
    db::SqlQuery q(m_db, QStringLiteral(
        "select p.walutaprzychid, p.data, p.kurs, pr.ilosc, p.dokid, p.typdokid, round(pr.ilosc * p.kurs, 4) "
        "from walutaprzychrozch pr join walutaprzych p on p.walutaprzychid = pr.walutaprzychid "
        "join waluta w on w.walutaid = p.walutaid where pr.walutarozchid = :id "
        "order by pr.walutaprzychrozchid"));
    q.bind(QStringLiteral(":id"), walutaRozchID);
    q.run();
    QList<TWalPrzychRozchRow> rows;
    while (q.next())
        rows.append({qint32(q.integer(0)), q.dateTime(1), q.currency(2), q.currency(3), qint32(q.integer(4)),
                     qint32(q.integer(5)), q.currency(6)});
    return rows;
}

TDokWalInfo TWalRozK::Dokument(qint32 dokID, qint32 typDokID) const
{
    return SzukajDokumentu(m_db, dokID, typDokID, false);
}

namespace {

const QString kRozKData = QStringLiteral("yyyy.MM.dd HH:mm");
const QString kRozKKwota = QStringLiteral(",0.00");
const QString kRozKKurs = QStringLiteral("0.0000");
const QString kRozKWartosc = QStringLiteral(",0.0000");

class TRozKPrintSource : public TPrintSource
{
public:
    using TPrintSource::TPrintSource;

    // The record must be a TPTSRozK, since the cast checks nothing. It is copied, so later changes
    // to the caller's record have no effect; null keeps the parameters already held.
    bool SetParams(void *record) override
    {
        if (record)
            m_p = *static_cast<const TPTSRozK *>(record);
        return true;
    }

    void Open() override
    {
        m_first = true;
        m_sumaRozch = m_sumaPrzych = Currency();
        m_dm = std::make_unique<TWalRozK>(m_p.Sesja);
        m_rozch = m_dm->Rozchody(m_p.DataOd, m_p.DataDo);
        m_i = 0;
        // The first issue is entered here because NextBlockRecord only moves on to the following
        // ones; its value opens the sum for the same reason.
        if (m_i < m_rozch.size()) {
            wejdzWRozchod();
            m_sumaRozch = m_rozch[m_i].Wartosc;
        }
    }

    void Close() override { m_dm.reset(); }

    // True means the block has no further row. With three issues, successive calls for block 1
    // give false, false, true and leave m_i at 3, past the list.
    bool NextBlockRecord(const TBlockToken &token) override
    {
        if (IsBlock(token, 1)) {
            m_first = true;
            if (++m_i >= m_rozch.size())
                return true;
            wejdzWRozchod();
            m_sumaRozch += m_rozch[m_i].Wartosc;
            return false;
        }
        if (IsBlock(token, 2)) {
            m_first = false;
            // The first test stops m_j from growing when the issue has no batches or the block's
            // end was already reached.
            if (m_j >= m_przych.size() || ++m_j >= m_przych.size())
                return true;
            wejdzWPrzychod();
            return false;
        }
        return true;
    }

    void GetField(TFieldToken &token) override
    {
        const bool rozch = m_i < m_rozch.size();
        // The issue's own columns are filled on its first line only; the lines of its second and
        // later batches leave them blank.
        const bool linia = m_first && rozch;
        const bool przych = rozch && m_j < m_przych.size();
        // Null pointers stand for a cursor past its list: the fields that need the row stay empty,
        // while the totals can still be read.
        const TWalRozchRow *r = rozch ? &m_rozch[m_i] : nullptr;
        const TWalPrzychRozchRow *p = przych ? &m_przych[m_j] : nullptr;
        QString v;
        switch (token.Number()) {
        case 1: if (m_first) v = KodTypuDokRozK(m_dokRozch.TypDok); break;
        case 2: if (linia) v = r->WalutaNazwa; break;
        case 3: if (p) v = KodTypuDokRozK(m_dokPrzych.TypDok); break;
        // A batch row carries no currency name, so the issue's is used.
        case 4: if (p) v = r->WalutaNazwa; break;
        case 10: v = DaneAjentaWal(); break;
        case 13: v = MiejsceIDataWal(m_p.Zegar); break;
        case 30: v = m_p.DataOd.toString(kRozKData); break;
        case 40: v = m_p.DataDo.toString(kRozKData); break;
        case 99: v = NazwaUzytkownikaWal(m_dm->Sesja(), UzytkownikDesc().ID); break;
        case 110: if (linia) v = r->Data.toString(kRozKData); break;
        case 120: if (m_first) v = m_dokRozch.NrDok; break;
        case 130: if (linia) v = numtext::formatCurrency(r->Ilosc, kRozKKwota); break;
        case 140: if (linia) v = numtext::formatCurrency(r->Kurs, kRozKKurs); break;
        case 150: if (linia) v = numtext::formatCurrency(r->Wartosc, kRozKWartosc); break;
        case 210: if (p) v = p->Data.toString(kRozKData); break;
        case 220: if (p) v = m_dokPrzych.NrDok; break;
        case 230: if (p) v = numtext::formatCurrency(p->Ilosc, kRozKKwota); break;
        case 240: if (p) v = numtext::formatCurrency(p->Kurs, kRozKKurs); break;
        case 250: if (p) v = numtext::formatCurrency(p->Wartosc, kRozKWartosc); break;
        case 260: if (m_first && p) v = numtext::formatCurrency(m_roznica, kRozKWartosc); break;
        case 350: v = numtext::formatCurrency(m_sumaRozch, kRozKWartosc); break;
        case 450: v = numtext::formatCurrency(m_sumaPrzych, kRozKWartosc); break;
        case 460: v = numtext::formatCurrency(m_sumaRozch - m_sumaPrzych, kRozKKurs); break;
        default: break;
        }
        token.SetString(v);
    }

private:
    // The issue at m_i becomes current with its batches, the first of them current.
    void wejdzWRozchod()
    {
        const TWalRozchRow &r = m_rozch[m_i];
        m_dokRozch = m_dm->Dokument(r.DokID, r.TypDokID);
        m_przych = m_dm->Przychody(r.WalutaRozchID);
        m_j = 0;
        // The difference is worked out over all batches at once, because it is printed on the
        // issue's first line, before the later batches are entered. An issue of 100 at 4.0500 is
        // worth 405.0000; batches of 60 at 4.0000 and 40 at 4.1000 come to 240.0000 and 164.0000,
        // which leaves 1.0000.
        m_roznica = r.Wartosc;
        for (const TWalPrzychRozchRow &p : m_przych)
            m_roznica -= p.Wartosc;
        if (!m_przych.isEmpty())
            wejdzWPrzychod();
    }

    void wejdzWPrzychod()
    {
        const TWalPrzychRozchRow &p = m_przych[m_j];
        m_dokPrzych = m_dm->Dokument(p.DokID, p.TypDokID);
        // Added on entry, so this must run once per batch; a second call for the same m_j would
        // count its value twice.
        m_sumaPrzych += p.Wartosc;
    }

    TPTSRozK m_p;
    std::unique_ptr<TWalRozK> m_dm;
    QList<TWalRozchRow> m_rozch;
    QList<TWalPrzychRozchRow> m_przych;
    qsizetype m_i = 0;
    qsizetype m_j = 0;
    bool m_first = true;
    TDokWalInfo m_dokRozch;
    TDokWalInfo m_dokPrzych;
    Currency m_roznica;
    Currency m_sumaRozch;
    Currency m_sumaPrzych;
};

quint16 WalRozKTemp(quint16 id, const TPrintTempContext &c, TPrintSource *&s, TTextFileLines *&image,
                    TTemplateTokens *&tokens)
{
    // The source comes first because the tokens are built on it. All three objects pass to the
    // caller through the reference parameters; nothing here keeps or deletes them.
    s = new TRozKPrintSource(id, c.Printer);
    image = new TTextFileLines(PTFileOrBuiltIn(QStringLiteral("WalRozK.IMA"), QStringLiteral(":/vask/templates/")));
    tokens = new TTemplateTokens(s, PTFileOrBuiltIn(QStringLiteral("WalRozK.TOK"), QStringLiteral(":/vask/templates/")));
    return 0;
}

} // namespace

void RegisterWydrukWalRozK()
{
    static std::once_flag once;
    std::call_once(once, [] { RegisterPrintTemp(WydrukWalRozK, WalRozKTemp); });
}

} // namespace vask::cash
