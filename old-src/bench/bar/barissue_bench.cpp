// The bulk bar issue against the least SQL of its work, on the same cluster:
// 20,000 pending sale lines over 2,000 goods, a third of them composite
// (two raw materials each, of 300). The engine selects what is pending and
// takes each line off: a plain good from its lot, a composite as a lot of its
// own with its raw-material parts and its cost line. The yardstick writes the
// same rows in one transaction with set-based statements: the links of the
// plain lines and their lots' new stock, and for the composites their lots,
// links, raw-material parts, raw lots' new stock and cost lines.
//
// Both roll back at the end of each run and the tables are vacuumed before
// the next, so every run starts from the same pending lines and lots; the
// two alternate run by run and the medians are compared.
// Figure: lines per second, and the engine's time as a ratio to the
// yardstick's. The engine goes the way of the bulk issue's window: the
// pending lines selected into a table of the transaction, each run between
// returns taken off from there.
//
// Usage: bench_bar_issue [socket folder] (without one it starts a throwaway
// cluster of its own and removes it at the end). VASK_BENCH_RUNS sets the
// number of runs (5).

#include "db/schema/stationschema.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "platform/localzone.h"
#include "support/benchsupport.h"
#include "warehouse/bar/dmbarmagazyn.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>

using namespace vask;

namespace {

constexpr int kLinie = 20000;
constexpr int kTowary = 2000;
constexpr int kSurowce = 300;
const int kRundy = qEnvironmentVariableIntValue("VASK_BENCH_RUNS") > 0 ? qEnvironmentVariableIntValue("VASK_BENCH_RUNS") : 5;
const QDateTime kDoDaty(QDate(2024, 3, 31), QTime(23, 59));

// Goods 1 .. 2000, every third composite (kind 128) of raw materials 5001 ..
// 5300, each plain good with one lot, each raw material with one lot of its
// own receipt line; line i sells goods (i - 1) % 2000 + 1, one receipt of
// five lines, a second apart from 1 March 2024 08:00.
bool przygotuj(const QSqlDatabase &db)
{
    const QString linie = QString::number(kLinie);
    return bench::run(db, QStringLiteral("insert into vat (id, aktywna, wartosc, symbol) values (21, 1, 2300, 1)"))
        && bench::run(db, QStringLiteral("insert into poztow (id, aktywny, nazwa, indtow, typpoztow, vatid, cenasprzedazy, "
                                         "jednsprzedid, opcje) select g, 1, 'Towar ' || g, 'T' || g, "
                                         "case when g % 3 = 0 then 128 else 2 end, 21, 1500, 1, 0 "
                                         "from generate_series(1, %1) g").arg(kTowary))
        && bench::run(db, QStringLiteral("insert into poztow (id, aktywny, nazwa, indtow, typpoztow, vatid, cenasprzedazy, "
                                         "jednsprzedid, opcje) select 5000 + s, 1, 'Surowiec ' || s, 'S' || s, 64, 21, 0, 1, 0 "
                                         "from generate_series(1, %1) s").arg(kSurowce))
        && bench::run(db, QStringLiteral("insert into defpoztow (id, poztowid, komponentid, ilosc) "
                                         "select g * 2 + k, g, 5001 + (g * (k * 6 + 1)) % %1, 0.25 "
                                         "from generate_series(3, %2, 3) g, generate_series(0, 1) k").arg(kSurowce).arg(kTowary))
        && bench::run(db, QStringLiteral("insert into pozdokprzychs (pozdokprzychsid, nagldokprzychsid, poztowid, ilosc, "
                                         "cenazak, wartzak, iloscsprz, vatprocent) "
                                         "select s, 0, 5000 + s, 10, 40, 400, 100, 23 from generate_series(1, %1) s").arg(kSurowce))
        && bench::run(db, QStringLiteral("insert into pozmags (pozmagsid, poztowid, pozdokprzychsid, data, ilosc, cenazak) "
                                         "select s, 5000 + s, s, date '2024-02-01', 100000, 40 from generate_series(1, %1) s")
                                  .arg(kSurowce))
        && bench::run(db, QStringLiteral("insert into pozmag (id, poztowid, datapowstania, magazynid, pozmmid, iloscpoczatkowa, "
                                         "pozdokprzychid, ilosc, jedsprzedid, cenasprzedazy) select g, g, date '2024-02-01', 1, 0, "
                                         "1000, 0, 1000, 1, 1500 from generate_series(1, %1) g where g % 3 <> 0").arg(kTowary))
        && bench::run(db, QStringLiteral("insert into nagldokrozch (id, typdok, nrdok, data, kontrahid, standokumentu, "
                                         "razemwartosc, razemvat, typtransakcji, dotyczydokid) select r, 12, 'PAR/' || r, "
                                         "timestamp '2024-03-01 08:00' + r * 5 * interval '1 second', 0, 0, 7500, 0, 'S', 0 "
                                         "from generate_series(1, %1) r").arg(kLinie / 5))
        && bench::run(db, QStringLiteral("insert into poztrsprz (id, numer, poztowid, data, typdok, pozmagid, vatwartproc, "
                                         "vatsymbol, jedsprzedid, ilosc, cenajedn) select i, (i + 4) / 5, (i - 1) % %1 + 1, "
                                         "timestamp '2024-03-01 08:00' + i * interval '1 second', 12, 0, 2300, 1, 1, 1, 1500 "
                                         "from generate_series(1, %2) i").arg(kTowary).arg(linie))
        && bench::run(db, QStringLiteral("insert into pozdokrozch (id, poztransakcid, nagldokrozchid, poztowid, poztownazwa, "
                                         "ilosc, vatwartproc, vatsymbol, cenajed, cenajednprzedrabatem, rabatproc, rabatwartosc, "
                                         "jedsprzedid, lp, kwota, dotyczypozid) select i, i, (i + 4) / 5, (i - 1) % %1 + 1, "
                                         "'Towar', 1, 2300, 1, 1500, 1500, 0, 0, 1, (i - 1) % 5 + 1, 1500, 0 "
                                         "from generate_series(1, %2) i").arg(kTowary).arg(linie))
        && bench::run(db, QStringLiteral("select setval('seq_pozmag', 100000); select setval('seq_pozmags', 100000); "
                                         "select setval('seq_pozdokprzychs', 100000)"))
        && bench::run(db, QStringLiteral("analyze"));
}

// Rows of a rolled-back run stay behind as dead versions until a vacuum;
// without it every run would start from more of them than the one before.
bool odkurz(const QSqlDatabase &db)
{
    return bench::run(db, QStringLiteral("vacuum pozmag, poztrpozmag, pozmags, pozmagsref, pozdokprzych, barrozchkorekty"));
}

// Seconds of the engine's runs spent selecting what is pending.
QList<double> g_wybor;

// The engine's run, rolled back: seconds, or -1.
double silnik(const QSqlDatabase &db)
{
    warehouse::TdmBarMagazynImpl dm;
    dm.SetSession(db);
    QElapsedTimer t;
    t.start();
    db::Transaction tx = db::Transaction::begin(db);
    try {
        const qsizetype n = dm.WybierzDoRozchodu(kDoDaty);
        g_wybor << double(t.nsecsElapsed()) / 1e9;
        if (n != kLinie) {
            std::printf("  %lld lines pending, %d expected\n", qint64(n), kLinie);
            return -1;
        }
        dm.RozchodujWybrane();
        dm.FillBrakiPozTow();
        if (!dm.Braki().isEmpty()) {
            std::printf("  %lld goods short, none expected\n", qint64(dm.Braki().size()));
            return -1;
        }
    } catch (const std::exception &e) {
        std::printf("  the issue failed: %s\n", e.what());
        return -1;
    }
    const double s = double(t.nsecsElapsed()) / 1e9;
    tx.rollback();
    return s;
}

// The same rows by hand, rolled back: seconds, or -1.
double sql(const QSqlDatabase &db)
{
    QElapsedTimer t;
    t.start();
    db::Transaction tx = db::Transaction::begin(db);
    const bool ok =
        bench::run(db, QStringLiteral("insert into poztrpozmag (id, pozmagid, poztrid, ilosc) "
                                      "select 0, t.poztowid, t.id, t.ilosc from poztrsprz t join poztow g on g.id = t.poztowid "
                                      "where g.typpoztow = 2"))
        && bench::run(db, QStringLiteral("update pozmag m set ilosc = m.ilosc - s.q from (select t.poztowid, sum(t.ilosc) q "
                                         "from poztrsprz t join poztow g on g.id = t.poztowid where g.typpoztow = 2 "
                                         "group by t.poztowid) s where m.id = s.poztowid"))
        && bench::run(db, QStringLiteral(
               "with l as (select t.id as ptr, t.poztowid, t.ilosc, t.data, nextval('seq_pozmag') as lot, "
               "                  nextval('seq_pozdokprzych') as pdp"
               "             from poztrsprz t join poztow g on g.id = t.poztowid where g.typpoztow = 128),"
               " r as (select l.ptr, l.lot, s.pozmagsid, round(l.ilosc * d.ilosc, 4) as q, s.cenazak * p.ilosc / p.iloscsprz as c"
               "         from l join defpoztow d on d.poztowid = l.poztowid"
               "         join pozmags s on s.poztowid = d.komponentid"
               "         join pozdokprzychs p on p.pozdokprzychsid = s.pozdokprzychsid),"
               " lots as (insert into pozmag (id, poztowid, datapowstania, magazynid, pozmmid, iloscpoczatkowa, pozdokprzychid,"
               "          ilosc, jedsprzedid, cenasprzedazy) select lot, poztowid, data, 1, 0, ilosc, pdp, 0, 1, 1500 from l),"
               " links as (insert into poztrpozmag (id, pozmagid, poztrid, ilosc) select 0, lot, ptr, ilosc from l),"
               " refs as (insert into pozmagsref (pozmagsrefid, pozmagsid, pozmagid, ilosc) select 0, pozmagsid, lot, q from r),"
               " raw as (update pozmags s set ilosc = s.ilosc - x.q from (select pozmagsid, sum(q) as q from r group by pozmagsid) x"
               "         where s.pozmagsid = x.pozmagsid),"
               " cost as (insert into pozdokprzych (id, nagldokprzychid, poztowid, vatsymbol, lp, vatid, ilosc, cenajed, vatprocent,"
               "          rabatprocentowy, rabatwartosc, jedzakupuid, jedsprzid, dodid, ilosczafakturowana, cenasprzed, iloscsprz,"
               "          atest, waga, gestosc, iloscewid, zakupnetto, iloscpok, iloscpoksprz)"
               "          select l.pdp, 0, l.poztowid, 1, 1, 21, l.ilosc, round(k.koszt / l.ilosc * 100, 4), 2300, 0, 0, 1, 1, 0,"
               "                 0, 1500, l.ilosc, 0, 0, 0, 0, k.koszt, l.ilosc, l.ilosc"
               "            from l join (select ptr, round(sum(q * c), 4) as koszt from r group by ptr) k on k.ptr = l.ptr)"
               " select count(*) from l"));
    const double s = double(t.nsecsElapsed()) / 1e9;
    tx.rollback();
    return ok ? s : -1;
}

int runAll(bench::BenchCluster &cluster)
{
    QSqlDatabase db = cluster.freshDatabase(QStringLiteral("vask_bench_bar_issue"));
    QString error;
    if (!db.isOpen() || !db::createStationSchema(db, &error) || !przygotuj(db)) {
        std::printf("  the station could not be prepared: %s\n", qPrintable(error));
        return 1;
    }
    // A first run of each keeps its statements prepared for the rest.
    if (silnik(db) < 0 || sql(db) < 0)
        return 1;
    int rt = 0;
    {
        bench::RoundTrips trace(db);
        if (silnik(db) < 0)
            return 1;
        rt = trace.take();
    }
    std::printf("%d interleaved runs: %d pending sale lines over %d goods, a third composite of two raw materials "
                "(rolled back after each run)\n",
                kRundy, kLinie, kTowary);
    g_wybor.clear();
    QList<double> naS, sqlNaS, stosunki;
    for (int r = 0; r < kRundy; ++r) {
        const double s = odkurz(db) ? sql(db) : -1;
        const double e = odkurz(db) ? silnik(db) : -1;
        if (s <= 0 || e <= 0)
            return 1;
        sqlNaS << kLinie / s;
        naS << kLinie / e;
        stosunki << e / s;
        std::printf("  run %d: engine %.0f lines/s (%.2f s), plain SQL %.0f lines/s (%.3f s)\n", r + 1, naS.last(), e,
                    sqlNaS.last(), s);
    }
    std::printf("  lines per second: %.0f (median of the runs; selecting the pending lines %.2f s of it)\n",
                bench::median(naS), bench::median(g_wybor));
    std::printf("  plain SQL of the same rows: %.0f lines per second (median of the runs)\n", bench::median(sqlNaS));
    std::printf("  time as a ratio to plain SQL: %.2f (median; limit 2.00); the engine's round trips: %.2f a line\n",
                bench::median(stosunki), double(rt) / kLinie);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    vask::platform::keepLocalTimeZoneLoaded();
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    int unused = 0;
    QString socketFolder;
    bench::readArguments(app.arguments().mid(1), unused, socketFolder);
    bench::BenchCluster cluster(socketFolder);
    return cluster.ok() ? runAll(cluster) : 1;
}
