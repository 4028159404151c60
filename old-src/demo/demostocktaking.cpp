/*
 * Runs a complete stocktaking without windows, from opening the sheet to closing it. The
 * environment supplies the user, the till, a fixed time and the factories for the issue and
 * receipt documents, and the windowless view answers the questions. Rows are edited first, then
 * the uncounted ones are filled in, everything is reconciled and the count is closed, in that
 * order. The lock manager is attached before any of this and released on success and failure
 * alike.
 */
#include "demo/demostocktaking.h"

#include "corrections/dokprzych.h"
#include "db/session/odacdbmanager.h"
#include "db/storage/managerstorageaccess.h"
#include "sales/dmdokrozch.h"
#include "warehouse/stocktaking/dmremanent.h"

#include <stdexcept>

namespace vask::demo {

namespace {

// A clock standing at the count's evening.
class CountClock : public Clock
{
public:
    explicit CountClock(QDateTime at) : m_at(std::move(at)) {}
    QDateTime now() const override { return m_at; }
    // Only now() stands still. Elapsed time and waits go to the system clock, so code that sleeps
    // or measures a timeout still sees time pass.
    qint64 monotonicNs() const override { return systemClock().monotonicNs(); }
    void sleepMs(quint32 ms) const override { systemClock().sleepMs(ms); }
    void waitMs(quint32 ms) const override { systemClock().waitMs(ms); }

private:
    QDateTime m_at;
};

} // namespace

void DemoStocktaking(const QSqlDatabase &db, const QDateTime &at, qint32 user, qint32 till)
{
    const CountClock clock(at);
    db::TOraDBManager manager;
    if (!manager.Attach(db))
        throw std::runtime_error("Remanent: nie przyłączono sesji");
    db::TManagerStorageAccess pool(&manager);
    // The factories capture the clock and the pool by reference, so both are declared before the
    // stocktaking that calls them.
    warehouse::TRemanentSrodowisko env;
    env.UzytkownikID = [user] { return user; };
    env.KasaID = [till] { return till; };
    env.Zegar = &clock;
    env.NowyDokRozch = [&db, &clock] {
        sales::TDokRozchSrodowisko s;
        s.Zegar = &clock;
        s.TerminalID = 1;
        s.SciezkaStanowiska = QStringLiteral("\\WORKSTATIONS\\1");
        return std::make_unique<sales::TdmDokRozch>(db, s);
    };
    env.NowyDokPrzych = [&db, &pool, &clock, user]() -> std::unique_ptr<purchases::TdmDokPrzych> {
        corrections::TDokPrzychSrodowisko e;
        e.Pool = &pool;
        e.Zegar = &clock;
        e.UzytkownikID = user;
        return std::make_unique<corrections::TdmDokPrzychEngine>(db, e);
    };
    env.Dziennik = [](const QString &, const QString &, const QString &, const QString &) {};
    // The manager who counts says yes to every question; a message means the
    // count went wrong.
    warehouse::TWidokBezOkien widok(true, 0, [](const QString &t) {
        throw std::runtime_error(("Remanent: " + t).toStdString());
    });
    // The stocktaking lives inside the try block, so it is destroyed before Done() runs on either
    // path.
    try {
        warehouse::TdmRemanent rem(db, widok, env);
        const qint32 nagl = rem.NowyRemanent(false);
        // Two goods with stock are short (broken and missing), one is found
        // over on the back shelf; the rest is as the book has it.
        int krotkie = 0;
        bool nadwyzka = false;
        for (const warehouse::TWierszRem &w : rem.Arkusz(nagl, {})) {
            if (krotkie < 2 && w.StanEwid >= Currency::fromInt(5)) {
                // The first short row loses 1 and the second 2: a stock of 12 becomes 11, the next
                // of 8 becomes 6. Needing at least 5 keeps the count above zero.
                rem.EdycjaPozycji(nagl, w, w.StanEwid - Currency::fromInt(1 + krotkie), w.CenaJed, w.CenaZak, true);
                ++krotkie;
            } else if (!nadwyzka && w.StanEwid >= Currency::fromInt(1) && w.CenaJed > Currency()) {
                // A row is never both short and over. The surplus may come before the shortages,
                // when a priced row has a stock from 1 up to below 5.
                rem.EdycjaPozycji(nagl, w, w.StanEwid + Currency::fromInt(3), w.CenaJed, w.CenaZak, true);
                nadwyzka = true;
            }
        }
        rem.UstawStanyNiepoliczonym(nagl);
        rem.UzgodnijWszystkie(nagl);
        rem.ZamknijRemanent(nagl);
    } catch (...) {
        manager.Done();
        throw;
    }
    manager.Done();
}

} // namespace vask::demo
