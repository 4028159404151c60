// The stock analysis against one plain SQL aggregate of the same sums over
// the same lines, on the same cluster: 10,000 articles in 50 goods groups,
// 1,000,000 sale lines (till lines of kind 1 with their sale-document
// lines) over the last 40 days, one stock batch of a receipt per article.
// The analysis reads every article's figures in one statement, writes the
// rows of kind 1 in one more and builds the groups' HTML and export lines;
// the yardstick sums both windows' sales of every article, its stock and
// its latest batch in one grouped statement.
//
// The analysis rolls back at the end of each run (the rows it writes are
// vacuumed away before the next), so every run starts from the same
// tables; the two alternate run by run and the medians are compared.
// Figure: articles per second, and the analysis's time as a ratio to the
// yardstick's.
//
// Usage: bench_stock_analysis [socket folder] (without one it starts a
// throwaway cluster of its own and removes it at the end). VASK_BENCH_RUNS
// sets the number of runs (3).

#include "db/schema/stationschema.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "platform/localzone.h"
#include "purchases/orders/analizastanow.h"
#include "support/benchsupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>

using namespace vask;

namespace {

constexpr int kArtykuly = 10000;
constexpr int kLinie = 1000000;
const int kRundy = qEnvironmentVariableIntValue("VASK_BENCH_RUNS") > 0 ? qEnvironmentVariableIntValue("VASK_BENCH_RUNS") : 3;

// The run's "now"; the rest is the system's.
class StalyZegar : public Clock
{
public:
    QDateTime now() const override { return QDateTime(QDate(2024, 5, 3), QTime(10, 15)); }
    qint64 monotonicNs() const override { return systemClock().monotonicNs(); }
    void sleepMs(quint32 ms) const override { systemClock().sleepMs(ms); }
    void waitMs(quint32 ms) const override { systemClock().waitMs(ms); }
};

bool przygotuj(const QSqlDatabase &db)
{
    return bench::run(db, QStringLiteral("insert into vat (id, aktywna, wartosc, symbol) values (21, 1, 2300, 1)"))
        && bench::run(db, QStringLiteral("insert into grupypoztow (id, nazwa) select 100 + g, 'Grupa ' || g from generate_series(1, 50) g"))
        && bench::run(db, QStringLiteral("insert into miary (id, nazwaskr) values (901, 'szt')"))
        && bench::run(db, QStringLiteral("insert into poztow (id, aktywny, nazwa, indtow, kodkresk, typpoztow, vatid, grupaid, "
                                         "jednzakupuid, cenasprzedazy, stanmin, stanmax) select g, 1, 'Artykuł ' || g, 'A' || g, "
                                         "lpad(g::text, 13, '0'), 2, 21, g % 50 + 101, 901, 500, 0, 0 from generate_series(1, %1) g")
                                  .arg(kArtykuly))
        && bench::run(db, QStringLiteral("insert into nagldokprzych (id, typdok, data, kontrahid) values (1, 5, '2024-03-01', 0)"))
        && bench::run(db, QStringLiteral("insert into pozdokprzych (id, nagldokprzychid, poztowid, cenajed) select g, 1, g, 300 "
                                         "from generate_series(1, %1) g").arg(kArtykuly))
        && bench::run(db, QStringLiteral("insert into pozmag (id, poztowid, pozdokprzychid, ilosc, datapowstania, magazynid, "
                                         "cenasprzedazy) select g, g, g, g % 40, timestamp '2024-03-01', 1, 500 "
                                         "from generate_series(1, %1) g").arg(kArtykuly))
        && bench::run(db, QStringLiteral("insert into poztrsprz (id, poztowid, data, typdok) select i, (i - 1) % %1 + 1, "
                                         "timestamp '2024-05-03 10:00' - (i % 40) * interval '1 day' - (i % 600) * interval "
                                         "'1 minute', 1 from generate_series(1, %2) i").arg(kArtykuly).arg(kLinie))
        && bench::run(db, QStringLiteral("insert into pozdokrozch (id, poztransakcid, poztowid, ilosc) select i, i, "
                                         "(i - 1) % %1 + 1, 1 + i % 3 from generate_series(1, %2) i").arg(kArtykuly).arg(kLinie))
        && bench::run(db, QStringLiteral("analyze"));
}

bool odkurz(const QSqlDatabase &db)
{
    return bench::run(db, QStringLiteral("vacuum analitykapoztow"));
}

// The analysis, rolled back: seconds, or -1.
double analiza(const QSqlDatabase &db)
{
    static StalyZegar zegar;
    purchases::TAnalizaStanow a(db, purchases::TUstawieniaAnalizy{}, &zegar);
    QElapsedTimer t;
    t.start();
    db::Transaction tx = db::Transaction::begin(db);
    try {
        const purchases::TWynikAnalizy w = a.Analizuj(false);
        if (w.Zapisane != kArtykuly) {
            std::printf("  %d rows written, %d expected\n", w.Zapisane, kArtykuly);
            return -1;
        }
    } catch (const std::exception &e) {
        std::printf("  the analysis failed: %s\n", e.what());
        return -1;
    }
    const double s = double(t.nsecsElapsed()) / 1e9;
    tx.rollback();
    return s;
}

// The same sums in one statement: seconds, or -1.
double sql(const QSqlDatabase &db)
{
    QElapsedTimer t;
    t.start();
    const bool ok = bench::run(db, QStringLiteral(
        "select p.id, s.krotkie, s.dlugie, b.stan, o.cenasprz from poztow p"
        " left join (select r.poztowid, sum(r.ilosc) filter (where t.data >= timestamp '2024-04-12 10:15') as krotkie,"
        "  sum(r.ilosc) filter (where t.data >= timestamp '2024-04-05 10:15') as dlugie from pozdokrozch r"
        "  join poztrsprz t on t.id = r.poztransakcid where t.typdok in (1, 3, 12) group by r.poztowid) s on s.poztowid = p.id"
        " left join (select poztowid, sum(ilosc) as stan from pozmag group by poztowid) b on b.poztowid = p.id"
        " left join (select distinct on (poztowid) poztowid, cenasprzedazy as cenasprz from pozmag"
        "  order by poztowid, datapowstania desc, id desc) o on o.poztowid = p.id"
        " where p.typpoztow in (2, 4)"));
    return ok ? double(t.nsecsElapsed()) / 1e9 : -1;
}

int runAll(bench::BenchCluster &cluster)
{
    QSqlDatabase db = cluster.freshDatabase(QStringLiteral("vask_bench_stock_analysis"));
    QString error;
    if (!db.isOpen() || !db::createStationSchema(db, &error) || !przygotuj(db)) {
        std::printf("  the station could not be prepared: %s\n", qPrintable(error));
        return 1;
    }
    if (sql(db) < 0)
        return 1;
    std::printf("%d interleaved runs: %d articles, %d sale lines (the analysis rolled back after each run)\n", kRundy,
                kArtykuly, kLinie);
    QList<double> naS, sqlNaS, stosunki;
    for (int r = 0; r < kRundy; ++r) {
        const double s = sql(db);
        const double e = odkurz(db) ? analiza(db) : -1;
        if (s <= 0 || e <= 0)
            return 1;
        sqlNaS << kArtykuly / s;
        naS << kArtykuly / e;
        stosunki << e / s;
        std::printf("  run %d: analysis %.0f articles/s (%.2f s), plain SQL %.0f articles/s (%.3f s)\n", r + 1, naS.last(),
                    e, sqlNaS.last(), s);
    }
    std::printf("  articles per second: %.0f (median of the runs)\n", bench::median(naS));
    std::printf("  plain SQL of the same sums: %.0f articles per second (median of the runs)\n", bench::median(sqlNaS));
    std::printf("  time as a ratio to plain SQL: %.2f (median)\n", bench::median(stosunki));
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
