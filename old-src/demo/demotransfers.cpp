/*
 * Sends one shop article to a branch warehouse and takes another in from it, five minutes later.
 * Both transfers share one environment, lock manager and standing clock, but each gets its own
 * module, started, numbered, filled with one position and confirmed. The branch is looked up first
 * and added when no active one exists. A refused step throws, so the caller gets either 0, when
 * there are too few articles, or 2.
 */
#include "demo/demotransfers.h"

#include "demo/demostockmoves.h"
#include "demo/standingclock.h"

#include "db/session/odacdbmanager.h"
#include "db/sql/sqlquery.h"
#include "warehouse/transfers/modprzespoztow.h"

#include <stdexcept>

namespace vask::demo {
namespace {

// Gives the id of the active branch with the lowest id, adding a branch if there is none. Inactive
// branches do not count, so a station with only those gets a new one.
qint32 oddzial(const QSqlDatabase &db)
{
    const auto szukaj = [&db] {
        db::SqlQuery q(db, QStringLiteral("select min(id) as id from oddzialmagazyn where aktywny = 1"));
        q.run();
        return q.next() ? qint32(q.integer(QStringLiteral("id"))) : 0;
    };
    if (const qint32 id = szukaj())
        return id;
    db::SqlQuery w(db, QStringLiteral("insert into oddzialmagazyn (aktywny, nazwa, nazwaskr, symbol, kod) "
                                      "values (1, :nazwa, :skr, :symbol, :kod)"));
    w.bind(QStringLiteral(":nazwa"), QStringLiteral("Magazyn centralny sieci"))
        .bind(QStringLiteral(":skr"), QStringLiteral("Magazyn"))
        .bind(QStringLiteral(":symbol"), QStringLiteral("MC"))
        .bind(QStringLiteral(":kod"), QStringLiteral("01"));
    w.run();
    // The insert does not report its id, so the same search is run again to find the new row.
    return szukaj();
}

} // namespace

int StockTransfers(const QSqlDatabase &db, const Clock &clock, const QDate &lastDay, qint32 user)
{
    // The last two shop articles of the station with some stock: away from
    // the ones the evening count corrects.
    db::SqlQuery q(db, QStringLiteral("select id from poztow where typpoztow = 2 and stanaktglob > 6 "
                                      "and coalesce(wlascicielid, 0) = 0 order by id desc limit 2"));
    // A stock above 6 still leaves more than 2 after the 4 pieces sent away. The descending order
    // puts the highest id first, and that article goes out while the other comes in.
    q.run();
    QList<qint32> towary;
    while (q.next())
        towary << qint32(q.integer(QStringLiteral("id")));
    if (towary.size() < 2)
        return 0;
    const qint32 magazyn = oddzial(db);
    const QDate dzien = lastDay.isValid() ? lastDay : clock.now().date().addDays(-1);
    StandingClock at(clock, QDateTime(dzien, QTime(21, 50)));
    db::TOraDBManager blokady;
    if (!blokady.Attach(db))
        throw std::runtime_error("demo: brak blokad rekordów");
    // This is a local copy, so the date check replaced below does not touch the environment of the
    // stock correction.
    warehouse::TKorStMagSrodowisko e = DemoStockMovesEnvironment(db, blokady, at, user);
    // The fill's documents are dated in the past on purpose.
    e.CzasDokumentow = [](const QDateTime &) { return true; };

    int zapisane = 0;
    const auto przesun = [&](warehouse::TTrybPrzesuniecia tryb, qint32 towar, int ilosc, const QString &uwagi) {
        warehouse::TModPrzesPozTow m(tryb, e);
        m.UruchomPrzesuniecie();
        // The number follows the last one used with this branch. When no proposal can be made from
        // it, numbering starts with the year of the day, as in 1/2024. It is asked for separately
        // before each transfer, so the second one can follow the first.
        const QString nr = warehouse::ProponujNrReferencyjny(m.OstatniNrReferencyjny(magazyn))
                               .value_or(QStringLiteral("1/%1").arg(dzien.year()));
        m.Uwagi = uwagi;
        // As a transfer file gives it: the article's last purchase price.
        if (!m.DodajPozycjeMM(towar, true, false, std::nullopt, false, Currency::fromInt(ilosc)))
            throw std::runtime_error("demo: pozycja przesunięcia odrzucona");
        if (!m.ZatwierdzPrzesuniecie(QString(), false, nr, magazyn, true, false))
            throw std::runtime_error("demo: przesunięcie niezapisane");
        ++zapisane;
    };
    przesun(warehouse::TTrybPrzesuniecia::MMMinus, towary.at(0), 4,
            QStringLiteral("Nadwyżka po promocji odesłana do magazynu centralnego."));
    // The environment points at this clock, so moving it is enough for the second module to see
    // 21:55.
    at.set(QDateTime(dzien, QTime(21, 55)));
    przesun(warehouse::TTrybPrzesuniecia::MMPlus, towary.at(1), 6, QStringLiteral("Karton z magazynu centralnego."));
    blokady.Done();
    return zapisane;
}

} // namespace vask::demo
