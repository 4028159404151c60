#pragma once

// What the stock turnover reports share: the heading fields, the running
// balance the template walks through, and the one read-only snapshot a fill
// reads in.

#include "core/util/currency.h"
#include "db/session/apptools.h"
#include "db/sql/transaction.h"
#include "print/printsource.h"
#include "reports/common/polawspolne.h"
#include "reports/stock/bilmagdok.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace vask::reports {

// Fields 5 (the station symbol, upper-cased; the setting KELBRA\SymbolStacji
// when no source is given), 10 and 20 (the period to the second), 11, 13
// and 99 (the common ones); none for any other number.
std::optional<QString> PoleNaglowkaBilansu(int nr, const QDateTime &od, const QDateTime &do_, PolaWspolne &pola,
                                           const std::function<QString()> &symbolStacji);

// A start field sets it, a movement adds or takes its figure, the closing
// field leaves the part of the closing value the movements do not explain.
class TSaldoBilansu
{
public:
    Currency Otwarcie(Currency v) { return m_saldo = v; }
    Currency Zamkniecie(Currency v)
    {
        m_saldo = v - m_saldo;
        return v;
    }
    Currency Ruch(Currency v, int znak)
    {
        m_saldo = znak > 0 ? m_saldo + v : m_saldo - v;
        return v;
    }
    Currency Saldo() const { return m_saldo; }

private:
    Currency m_saldo;
};

// The stock snapshot in use at a moment t: the latest header dated not after
// it (NagStanMag, or BarNaglStany for the raw materials; none when there is
// none) and its moment, after which the movements count (a movement at the
// moment is in the snapshot). Without one everything since 1995-01-01.
// Found first, so the statements that read the movements are planned for
// the window they cover.
struct TOknoStanu
{
    std::optional<qint32> NaglID;
    QDateTime Od;
    // Binds :NaglID, :Od and :Data.
    void Zwiaz(db::SqlQuery &q, const QDateTime &t) const;
};
TOknoStanu OknoStanu(const QSqlDatabase &db, bool surowce, const QDateTime &t);

// A movement figure's statement over :DataOd to :DataDo and what it binds
// besides.
struct TZapytanieRuchu
{
    const char *sql = nullptr;
    int typDok = 0;                 // bound as :TypDok when not 0
    const char *typTrans = nullptr; // bound as :TypTransakcji
    bool gotowka = false;           // binds :sdWZGotowka
};
// Binds the period and the rest (typDok, when given, for the statement's
// own kind) and runs it.
void UruchomRuch(db::SqlQuery &q, const TZapytanieRuchu &z, const QDateTime &od, const QDateTime &do_, int typDok);

// Begins in tx a repeatable-read, read-only transaction on db unless one is
// open there already (then the caller's is read in).
void OdczytJednejChwili(const QSqlDatabase &db, std::optional<db::Transaction> &tx);

// The print source of a turnover report: its record, heading fields, data
// module and balance, the whole fill read in one snapshot.
template <class Rekord, class Modul>
class TZrodloBilansu : public TPrintSource
{
public:
    using TPrintSource::TPrintSource;

    bool SetParams(void *record) override
    {
        if (!record)
            return false;
        m_p = *static_cast<const Rekord *>(record);
        return true;
    }

    void Open() override
    {
        m_saldo = {};
        Zeruj();
        m_pola = std::make_unique<PolaWspolne>(UkladPolWspolnych{}, BilMagDokEnv().pola);
        m_dm = std::make_unique<Modul>(db::TAppDBTools::session(BilMagDokEnv().db));
        // One snapshot of the data for the whole fill, so its fields agree.
        OdczytJednejChwili(m_dm->Baza(), m_tx);
    }

    void Close() override
    {
        m_tx.reset();
        m_dm.reset();
    }

protected:
    virtual void Zeruj() {}
    // The fill reads in a read-only repeatable-read transaction it began
    // itself (not one of its caller's).
    bool WlasnaChwila() const { return m_tx.has_value() && m_tx->isActive(); }
    std::optional<QString> Naglowek(int nr)
    {
        return PoleNaglowkaBilansu(nr, m_p.DataOd, m_p.DataDo, *m_pola, BilMagDokEnv().SymbolStacji);
    }

    Rekord m_p;
    std::unique_ptr<Modul> m_dm;
    TSaldoBilansu m_saldo;

private:
    std::unique_ptr<PolaWspolne> m_pola;
    std::optional<db::Transaction> m_tx;
};

} // namespace vask::reports
