// The save of a fuel stock correction against the same rows written by plain
// prepared statements: 20 tanks, each issued from 200 batches of its fuel
// (the whole stock of every batch but the last, which keeps half), so the
// save writes one RN of 20 lines with 4,000 batch links and 4,000 batch
// updates. The plain form writes the header, the 20 sale and document lines,
// the links, the batches, the goods and the tanks in one transaction; the
// save adds its locks, look-ups, numbers, totals and recount. Best of five
// runs each, the two run alternately on a database set up again each time.
// Limit: the save within 3 times the plain form.
//
// Usage: bench_fuel_stock_save [socket folder]   (without one it starts a
// throwaway cluster of its own and removes it at the end)

#include "db/schema/stationschema.h"
#include "db/session/odacdbmanager.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "fuel/korstpal.h"
#include "platform/localzone.h"
#include "support/benchsupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>

using namespace vask;

namespace {

// Tank t uses goods id t, store id 1000 + t and zbiornik id t. The statements below rely on this,
// binding one number for both the goods and the tank.
constexpr int kZbiorniki = 20;
// At most 1000, since batch ids are t * 1000 + b: batch 1001 of tank 1 would be 2001, the id of
// batch 1 of tank 2.
constexpr int kPartie = 200;
// 64 bits wide so that products with it are too. With 400 batches, the issued quantity times the
// price 589 would be 2,353,055,000, more than a 32-bit int holds.
constexpr qint64 kPartia = 10000; // 100 l a batch
constexpr int kPrzebiegi = 5;
constexpr double kLimit = 3.0;

// Puts the stock back to full before each measured save, as a save empties 199 of a tank's 200
// batches and halves the last. Must be repeatable: documents and batches are truncated, goods and
// stores deleted by their id ranges, and the vat row, which stays, is guarded by on conflict do
// nothing.
bool przygotuj(const QSqlDatabase &db)
{
    const auto r = [&db](const QString &sql) { return bench::run(db, sql); };
    // Batch b is dated b minutes after the start, giving a definite oldest-first order. The
    // closing analyze refreshes the planner's statistics after the tables were refilled, for both
    // forms alike.
    return r(QStringLiteral("truncate poztrpozmag, poztrsprz, pozdokrozch, nagldokrozch, dodnagrozch, pozmag, "
                            "zbiornik, semafory cascade"))
        && r(QStringLiteral("delete from poztow where id between 1 and %1; delete from magazyny where id between 1001 "
                            "and %2; insert into vat (id, wartosc, symbol) values (91, 2300, 1) on conflict do nothing")
                 .arg(kZbiorniki).arg(1000 + kZbiorniki))
        && r(QStringLiteral("insert into poztow (id, aktywny, nazwa, typpoztow, vatid, wlascicielid, jednsprzedid, "
                            "kodkresk, stanaktglob, stanaktmagsp) select i, 1, 'Paliwo ' || i, 1, 91, 0, 1, "
                            "'59' || i, %1, %1 from generate_series(1, %2) i")
                 .arg(kPartia * kPartie).arg(kZbiorniki))
        && r(QStringLiteral("insert into magazyny (id, nazwa, typ) select 1000 + i, 'Zbiornik ' || i, 1 "
                            "from generate_series(1, %1) i").arg(kZbiorniki))
        && r(QStringLiteral("insert into pozmag (id, poztowid, magazynid, ilosc, iloscpoczatkowa, cenasprzedazy, "
                            "jedsprzedid, datapowstania) select t * 1000 + b, t, 1000 + t, %1, %1, 589, 1, "
                            "timestamp '2026-01-01' + b * interval '1 minute' from generate_series(1, %2) t, "
                            "generate_series(1, %3) b")
                 .arg(kPartia).arg(kZbiorniki).arg(kPartie))
        && r(QStringLiteral("insert into zbiornik (id, magazynid, poztowid, stanakt, pozmagid, aktywny) select t, "
                            "1000 + t, t, %1, t * 1000 + 1, 1 from generate_series(1, %2) t")
                 .arg(kPartia * kPartie).arg(kZbiorniki))
        && r(QStringLiteral("analyze"));
}

// The stock taken from each tank: all batches but half of the last.
constexpr qint64 kWydanie = kPartia * kPartie - kPartia / 2;

// Times Zapisz alone; building the module, Run and entering the positions come before the timer.
// DodajPozycje is given the stock that remains, 2,000,000 - 1,995,000 = 5,000, whereas the plain
// form works with the quantity issued. An exception goes up to runAll.
double zapisModulu(const QSqlDatabase &db, db::TOraDBManager &manager)
{
    fuel::TKorStPalSrodowisko s;
    s.Sesja = db;
    s.Blokady = &manager;
    s.TerminalID = 1;
    s.UzytkownikID = 1;
    s.KasaID = [] { return 0; };
    // Reports success without printing, so no printer time gets into the save.
    s.Drukuj = [](const fuel::TWydrukDokumentu &, QString &) { return true; };
    s.Ustawienia = fuel::TKorStPalUstawienia{};
    // s is moved from here and must not be used afterwards.
    fuel::TModKorStPal m(std::move(s));
    m.Run();
    for (int t = 1; t <= kZbiorniki; ++t)
        m.DodajPozycje(t, Currency::fromInt(kPartia * kPartie - kWydanie));
    QElapsedTimer timer;
    timer.start();
    m.Zapisz();
    return double(timer.nsecsElapsed()) / 1e6;
}

// The yardstick for zapisModulu, on the same starting stock. The timer covers beginning the
// transaction, preparing the statements and the commit.
double zapisProsty(const QSqlDatabase &db)
{
    QElapsedTimer timer;
    timer.start();
    db::Transaction tx = db::Transaction::begin(db);
    // The id goes in as 0 and the stored one is read back through returning; the lines below refer
    // to that value. The sale lines do the same.
    db::SqlQuery h(db, QStringLiteral("insert into nagldokrozch (id, typdok, nrdok, data, standokumentu) values (0, 18, "
                                      "'1', localtimestamp, 16) returning id"));
    h.run();
    h.next();
    const qint64 nagl = h.integer(0);
    // Oldest batch first, with the id deciding between equal dates. Like the other statements, it
    // is prepared once and only bound again for each tank.
    db::SqlQuery partie(db, QStringLiteral("select id, ilosc from pozmag where poztowid = :t and magazynid = :m "
                                           "and ilosc > 0 order by datapowstania, id"));
    db::SqlQuery tr(db, QStringLiteral("insert into poztrsprz (id, numer, typdok, poztowid, ilosc, cenajedn) values "
                                       "(0, 1, 18, :t, :i, 589) returning id"));
    db::SqlQuery poz(db, QStringLiteral("insert into pozdokrozch (id, lp, poztransakcid, nagldokrozchid, poztowid, "
                                        "ilosc, cenajed, kwota) values (0, :lp, :tr, :n, :t, :i, 589, :k)"));
    db::SqlQuery link(db, QStringLiteral("insert into poztrpozmag (id, pozmagid, poztrid, ilosc) values (0, :p, :tr, :i)"));
    // Writes the new quantity outright, worked out in the loop, while the goods and tank updates
    // subtract in the database.
    db::SqlQuery upd(db, QStringLiteral("update pozmag set ilosc = :i where id = :id"));
    db::SqlQuery tow(db, QStringLiteral("update poztow set stanaktglob = stanaktglob - :i where id = :t"));
    db::SqlQuery zb(db, QStringLiteral("update zbiornik set stanakt = stanakt - :i where id = :t"));
    for (int t = 1; t <= kZbiorniki; ++t) {
        const Currency wydanie = Currency::fromInt(kWydanie);
        tr.bind(QStringLiteral(":t"), t).bind(QStringLiteral(":i"), wydanie).run();
        tr.next();
        const qint64 trID = tr.integer(0);
        poz.bind(QStringLiteral(":lp"), t).bind(QStringLiteral(":tr"), trID).bind(QStringLiteral(":n"), nagl);
        poz.bind(QStringLiteral(":t"), t).bind(QStringLiteral(":i"), wydanie);
        // Integer arithmetic: 1,995,000 * 589 / 100 = 11,750,550, with no remainder lost.
        poz.bind(QStringLiteral(":k"), kWydanie * 589 / 100).run();
        partie.bind(QStringLiteral(":t"), t).bind(QStringLiteral(":m"), 1000 + t).run();
        Currency reszta = wydanie;
        // Ends when the quantity is used up or the batches run out. Here 199 batches give 10,000
        // each, leaving 5,000 to take from the last, so each tank makes 200 links.
        while (reszta > Currency() && partie.next()) {
            const qint64 id = partie.integer(0);
            const Currency ilosc = partie.currency(1);
            // Never takes more than the batch holds, so the quantity written back cannot fall
            // below zero.
            const Currency wziete = std::min(reszta, ilosc);
            link.bind(QStringLiteral(":p"), id).bind(QStringLiteral(":tr"), trID).bind(QStringLiteral(":i"), wziete).run();
            upd.bind(QStringLiteral(":i"), ilosc - wziete).bind(QStringLiteral(":id"), id).run();
            reszta = reszta - wziete;
        }
        tow.bind(QStringLiteral(":i"), wydanie).bind(QStringLiteral(":t"), t).run();
        zb.bind(QStringLiteral(":i"), wydanie).bind(QStringLiteral(":t"), t).run();
    }
    // Committed before the timer is read, so the cost of the commit counts.
    tx.commitOrThrow();
    return double(timer.nsecsElapsed()) / 1e6;
}

// Gives 0 when the ratio is within the limit, and 1 for a missed limit or any failed step.
int runAll(bench::BenchCluster &cluster)
{
    QSqlDatabase db = cluster.freshDatabase(QStringLiteral("vask_bench_fuel_stock_save"));
    QString error;
    if (!db.isOpen() || !db::createStationSchema(db, &error)) {
        std::printf("  the station could not be prepared: %s\n", qPrintable(error));
        return 1;
    }
    // Attached once to the connection that the saves use, and shared by all five module runs.
    db::TOraDBManager manager;
    if (!manager.Attach(db))
        return 1;
    // Larger than any real time, so the first run replaces it. kPrzebiegi must be at least 1: with
    // no runs the ratio would be 1 and pass.
    double modul = 1e18, prosty = 1e18;
    try {
        // Both forms get a fresh set-up in every round, outside their timers. Without it, the
        // second save would find only 5,000 left in each tank.
        for (int i = 0; i < kPrzebiegi; ++i) {
            if (!przygotuj(db))
                return 1;
            prosty = std::min(prosty, zapisProsty(db));
            if (!przygotuj(db))
                return 1;
            modul = std::min(modul, zapisModulu(db, manager));
        }
    } catch (const std::exception &e) {
        std::printf("  failed: %s\n", e.what());
        return 1;
    }
    // Compares the best times, which may come from different rounds.
    const double ratio = modul / prosty;
    std::printf("fuel stock save: %d tanks x %d batches\n", kZbiorniki, kPartie);
    std::printf("  plain prepared statements  %8.1f ms\n", prosty);
    std::printf("  TModKorStPal::Zapisz       %8.1f ms\n", modul);
    std::printf("  ratio %.2f (limit %.1f): %s\n", ratio, kLimit, ratio <= kLimit ? "ok" : "OVER THE LIMIT");
    manager.Done();
    return ratio <= kLimit ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    vask::platform::keepLocalTimeZoneLoaded();
    QCoreApplication app(argc, argv);
    // Shows each line as soon as it is complete, also through a pipe.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    int unused = 0;
    QString socketFolder;
    bench::readArguments(app.arguments().mid(1), unused, socketFolder);
    bench::BenchCluster cluster(socketFolder);
    return cluster.ok() ? runAll(cluster) : 1;
}
