// The generation of a daily report in the database (createrapd5 with the
// tills' cash, then zapiszstany) for a day of 10,000 till sales with their
// payment rows, 3,000 of them fuellings, after 365 approved reports over a
// year of days like it, 8 tanks of 4 fuels, 4 tills, 2,000 stock lots;
// beside one plain aggregate SELECT over the same rows, same run: the
// generation reads the sales of the previous report's period (the cash it
// carries) and of its own (the tills' cash), so the SELECT sums the sales
// of both days with their payments by till and form, and the stock lots,
// joined line by line from the date index as the generation's own reads are
// (left to itself the planner hashes all the year's document lines for two
// days' sales, which only flatters the generation). Each
// generation is rolled back so that every run makes the same report. Medians
// of seven runs. Limits: the generation under 1 s and within 2 times the
// plain SELECT.
//
// Usage: bench_d5_generate [socket folder]   (without one it starts a
// throwaway cluster of its own and removes it at the end)

#include "db/schema/stationschema.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "platform/localzone.h"
#include "support/benchsupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <functional>

using namespace vask;

namespace {

constexpr int kSprzedaze = 10000;
constexpr int kTankowania = 3000;
constexpr int kRaporty = 365;
constexpr int kHistoriaNaDzien = kSprzedaze;
constexpr int kPartie = 2000;
constexpr int kPrzebiegi = 7;
constexpr double kLimit = 2.0;
constexpr double kLimitMs = 1000.0;
// Reading set i is dated kPoczatek + i days; the measured report runs from
// set kRaporty + 1 to set kRaporty + 2.
const QDateTime kPoczatek(QDate(2025, 12, 14), QTime(22, 0));
const QDateTime kOd = kPoczatek.addDays(kRaporty + 1);
const QDateTime kDo = kPoczatek.addDays(kRaporty + 2);

// 'ile' till sales from key 'od' on, spread evenly over the days from
// 'start' on, 'naDzien' a day: a receipt header, its line (a fuel every
// 'coIlePaliwo'-th), the document line and one payment row (cash or card).
QString sprzedaze(qint64 od, qint64 ile, const QDateTime &start, int naDzien, int coIlePaliwo)
{
    const QString seria = QStringLiteral("generate_series(%1, %2) i").arg(od).arg(od + ile - 1);
    const QString data = QStringLiteral("timestamp '%1' + ((i - %2) / %3) * interval '1 day' "
                                        "+ (((i - %2) % %3) + 1) * (interval '1 day' / (%3 + 1))")
                             .arg(start.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
                             .arg(od)
                             .arg(naDzien);
    const QString paliwo = QStringLiteral("(i % %1 = 0)").arg(coIlePaliwo);
    return QStringLiteral("insert into nagltr (nagltrid, nrparagonu, data) select i, 'P' || i, %1 from %2;"
                          "insert into poztrsprz (id, numer, poztowid, data, typdok, ilosc, cenajedn, kasaid) "
                          "select i, i, case when %3 then 10 + i % 4 else 100 + i % 50 end, %1, 12, "
                          "case when %3 then 2000 + i % 5000 else 1 + i % 3 end, 659, 1 + i % 4 from %2;"
                          "insert into pozdokrozch (id, poztransakcid, nagltrid, poztowid, kwota, ilosc) "
                          "select i, i, i, case when %3 then 10 + i % 4 else 100 + i % 50 end, 1000 + i % 20000, 1 from %2;"
                          "insert into fpldok (id, dokid, tabledok, formaplid, kwota, terminpl) "
                          "select i, i, 104, case when i % 3 = 0 then 902 else 901 end, 10 + i % 200, 0 from %2;")
        .arg(data, seria, paliwo);
}

bool przygotuj(const QSqlDatabase &db)
{
    const QString stale = QStringLiteral(
        "insert into poztow (id, nazwa, typpoztow, aktywny) select 10 + i, 'Paliwo ' || i, 1, 1 from generate_series(0, 3) i;"
        "insert into poztow (id, nazwa, typpoztow, aktywny) select 100 + i, 'Towar ' || i, 2, 1 from generate_series(0, 49) i;"
        "insert into formplat (id, nazwa, typ) values (901, 'Gotówka', 1), (902, 'Karta', 2);"
        "insert into kasa (id, nazwa, aktywny) select i, 'Kasa ' || i, 1 from generate_series(1, 4) i;"
        // The reading sets, each with the 8 tanks.
        "insert into naglodczyty (id, data) select i, timestamp '%1' + i * interval '1 day' from generate_series(1, %2) i;"
        "insert into odczytyzbiorniki (id, odczytid, poztowid, zbiorniknr) "
        "select o * 8 + z, o, 10 + z % 4, (z + 1)::text from generate_series(1, %2) o, generate_series(0, 7) z;"
        // The year's approved reports with their fuels and tills.
        "insert into naglrapd5 (id, dataod, datado, typrap, nagodczytyodid, nagodczytydoid, stan, numer, gotowkapoprz, "
        "wplatautargunar) select r, timestamp '%1' + r * interval '1 day', timestamp '%1' + (r + 1) * interval '1 day', "
        "1, r, r + 1, 0, r || '/0000/26', 0, 0 from generate_series(1, %3) r;"
        "insert into pozpald5 (id, naglid, poztowid, zapasewidpocz) select r * 4 + p, r, 10 + p, 5000000 "
        "from generate_series(1, %3) r, generate_series(0, 3) p;"
        "insert into kasad5 (id, naglid, kasaid, kwota) select r * 4 + k, r, k, 1000 from generate_series(1, %3) r, "
        "generate_series(1, 4) k;"
        // Deliveries and the stock lots the snapshot reads.
        "insert into nagldokprzych (id, data, typdok, kontrahid) select i, timestamp '%1' + i * interval '7 day', 5, 0 "
        "from generate_series(1, 60) i;"
        "insert into pozdokprzych (id, nagldokprzychid, poztowid, iloscsprz, cenajed) "
        "select i, 1 + i % 60, case when i <= 200 then 10 + i % 4 else 100 + i % 50 end, 1000000, 450 from generate_series(1, %4) i;"
        "insert into pozmag (id, poztowid, pozdokprzychid, ilosc, datapowstania, cenasprzedazy) "
        "select i, case when i <= 200 then 10 + i % 4 else 100 + i % 50 end, i, 100 + i % 900, timestamp '%1', 659 "
        "from generate_series(1, %4) i;"
        // The day's cash documents.
        "insert into nagldokkasa (id, typdok, data, standok, kasaid) select i, 8 + i % 2, timestamp '%5' + i * interval '10 minute', "
        "0, 1 + i % 4 from generate_series(1, 60) i;"
        "insert into pozdokkasa (id, nagldokid, kwota) select i, i, 5000 + i from generate_series(1, 60) i;")
                              .arg(kPoczatek.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
                              .arg(kRaporty + 2)
                              .arg(kRaporty)
                              .arg(kPartie)
                              .arg(kOd.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    // The year goes in with the key triggers off (its keys are given), as a
    // restore would load it.
    return bench::run(db, stale)
        && bench::run(db, QStringLiteral("set session_replication_role = replica"))
        && bench::run(db, sprzedaze(1, qint64(kRaporty) * kHistoriaNaDzien, kPoczatek.addDays(1), kHistoriaNaDzien,
                                    kSprzedaze / kTankowania))
        && bench::run(db, QStringLiteral("set session_replication_role = origin"))
        && bench::run(db, sprzedaze(10000000, kSprzedaze, kOd, kSprzedaze, kSprzedaze / kTankowania))
        // Keys the rows above left free for the report's own rows.
        && bench::run(db, QStringLiteral("select setval(c.oid, 50000000) from pg_class c where c.relkind = 'S'"))
        && bench::run(db, QStringLiteral("vacuum analyze"));
}

const QString kProsta = QStringLiteral(
    "select s.kasaid, fp.typ, count(*) as ile, sum(f.kwota) as kwota, sum(s.ilosc) as ilosc from poztrsprz s "
    "join pozdokrozch p on p.poztransakcid = s.id join fpldok f on f.dokid = p.nagltrid and f.tabledok = 104 "
    "join formplat fp on fp.id = f.formaplid where s.typdok in (12, 31) and s.data > :pDataOd and s.data <= :pDataDo "
    "group by s.kasaid, fp.typ "
    "union all select m.poztowid, 0, count(*), sum(m.ilosc * m.cenasprzedazy), sum(m.ilosc) from pozmag m "
    "where m.ilosc > 0 group by m.poztowid");

double mediana(const std::function<void()> &f)
{
    f();   // the caches warm
    QList<double> czasy;
    for (int i = 0; i < kPrzebiegi; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        czasy << double(t.nsecsElapsed()) / 1e6;
    }
    return bench::median(czasy);
}

int runAll(bench::BenchCluster &cluster)
{
    QSqlDatabase db = cluster.freshDatabase(QStringLiteral("vask_bench_d5_generate"));
    QString error;
    if (!db.isOpen() || !db::createStationSchema(db, &error) || !przygotuj(db)) {
        std::printf("  the station could not be prepared: %s\n", qPrintable(error));
        return 1;
    }
    try {
        qint64 pozycje = 0;
        const double prosta = mediana([&] {
            db::Transaction tr = db::Transaction::begin(db);
            bench::run(db, QStringLiteral("set local enable_hashjoin = off; set local enable_mergejoin = off"));
            db::SqlQuery q(db, kProsta);
            q.bind(QStringLiteral(":pDataOd"), kOd.addDays(-1)).bind(QStringLiteral(":pDataDo"), kDo);
            q.run();
            pozycje = 0;
            while (q.next())
                pozycje += q.integer(QStringLiteral("ile"));
            tr.rollback();
        });
        qint64 stany = 0;
        const double generacja = mediana([&] {
            db::Transaction tr = db::Transaction::begin(db);
            db::SqlQuery c(db, QStringLiteral("select created5.createrapd5(:od, :do, 1, 'B', 0, 0, 1) as id"));
            c.bind(QStringLiteral(":od"), kRaporty + 1).bind(QStringLiteral(":do"), kRaporty + 2);
            c.run();
            c.next();
            const qint64 id = c.integer(QStringLiteral("id"));
            db::SqlQuery z(db, QStringLiteral("select zapiszstany(:id)"));
            z.bind(QStringLiteral(":id"), id);
            z.run();
            db::SqlQuery n(db, QStringLiteral("select count(*) as ile from stany s join nagstanmag m on m.id = s.naglid "
                                              "where m.rapid = :id"));
            n.bind(QStringLiteral(":id"), id);
            n.run();
            n.next();
            stany = n.integer(QStringLiteral("ile"));
            tr.rollback();
        });
        const double stosunek = generacja / std::max(prosta, 0.001);
        std::printf("d5 generation: %d sales (%d fuellings) after %d reports of %d sales a day, %d stock lots (medians of %d)\n",
                    kSprzedaze, kTankowania, kRaporty, kHistoriaNaDzien, kPartie, kPrzebiegi);
        std::printf("  plain aggregate SELECT     %8.1f ms (%lld rows counted)\n", prosta, static_cast<long long>(pozycje));
        std::printf("  createrapd5 + zapiszstany  %8.1f ms (%lld snapshot lines)\n", generacja, static_cast<long long>(stany));
        const bool ok = stosunek <= kLimit && generacja < kLimitMs;
        std::printf("  ratio %.2f (limit %.1f), under %.0f ms: %s\n", stosunek, kLimit, kLimitMs, ok ? "ok" : "OVER THE LIMIT");
        return ok ? 0 : 1;
    } catch (const std::exception &e) {
        std::printf("  failed: %s\n", e.what());
        return 1;
    }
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
