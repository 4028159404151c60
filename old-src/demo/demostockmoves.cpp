/*
 * Finds three shop articles, sets a count for each that differs from the book by a fixed amount,
 * and lets the stock movement engine book the differences. The environment built here is used by
 * the evening transfers as well. The correction picks its articles first, then freezes the clock,
 * attaches the record locks, starts the engine, adds the positions and confirms. A refused lock
 * manager or an unsaved correction ends in an exception, while too few articles end it quietly.
 */
#include "demo/demostockmoves.h"

#include "demo/standingclock.h"

#include "db/session/odacdbmanager.h"
#include "db/sql/sqlquery.h"
#include "warehouse/stockmoves/modkorstmag.h"

#include <stdexcept>

namespace vask::demo {

warehouse::TKorStMagSrodowisko DemoStockMovesEnvironment(const QSqlDatabase &db, db::TOraDBManager &locks,
                                                         const Clock &at, qint32 user)
{
    // The environment keeps only the addresses of the locks and the clock, so both must outlive
    // every engine built from it.
    warehouse::TKorStMagSrodowisko e;
    e.Sesja = db;
    e.Blokady = &locks;
    e.TerminalID = 1;
    e.UzytkownikID = user;
    e.Zegar = &at;
    e.KasaID = [] { return 0; };
    e.Drukuj = [](const fuel::TWydrukDokumentu &, QString &) { return true; };
    e.PNZerowaCenaZakupu = true;
    e.Remanent = [](qint32, qint32, Currency) {};
    return e;
}

void StockCorrection(const QSqlDatabase &db, const Clock &clock, const QDate &lastDay, qint32 user)
{
    db::SqlQuery q(db, QStringLiteral("select id from poztow where typpoztow = 2 and stanaktglob > 2 "
                                      "and coalesce(wlascicielid, 0) = 0 order by id limit 3"));
    q.run();
    QList<qint32> towary;
    while (q.next())
        towary << qint32(q.integer(QStringLiteral("id")));
    if (towary.size() < 3)
        return;
    const StandingClock at(clock, QDateTime(lastDay.isValid() ? lastDay : clock.now().date().addDays(-1), QTime(21, 40)));
    db::TOraDBManager blokady;
    if (!blokady.Attach(db))
        throw std::runtime_error("demo: brak blokad rekordów");
    warehouse::TModKorStMag m(DemoStockMovesEnvironment(db, blokady, at, user));
    m.Uruchom();
    m.UstawRodzaj(0); // the count: "I" / "I"
    m.NrDecyzji = QStringLiteral("INW/%1").arg(at.now().date().toString(QStringLiteral("MM/yyyy")));
    m.Uwagi = QStringLiteral("Spis z natury po zamknięciu dnia, dwie sztuki stłuczone.");
    const Currency roznice[] = {Currency::fromInt(-2), Currency::fromInt(-1), Currency::fromInt(1)};
    for (int i = 0; i < 3; ++i) {
        warehouse::TKorPoz p = m.NowaPozycja(towary.at(i), Currency());
        // With a book stock of 10 the first article is counted as 8.
        p.Rec.MaByc = p.Rec.Jest + roznice[i];
        // Only a surplus gets a purchase price here. The 128-bit factor keeps the scaling from
        // overflowing, and scaling before the division by 100 keeps the fraction.
        if (p.Przychod())
            p.ZakupNetto = Currency::fromRatio(__int128(p.Rec.CenaZakPN) * Currency::kScale, 100);
        m.Dodaj(p);
    }
    const bool zapisana = m.Zatwierdz(false);
    // The locks are released before the result is judged, so a refused correction does not keep
    // them.
    blokady.Done();
    if (!zapisana)
        throw std::runtime_error("demo: korekta stanów niezapisana");
}

} // namespace vask::demo
