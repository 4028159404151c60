// One refresh of the goods catalogue's item list and of its barcode list
// (the statement run and every row read into the browser's rows) over
// 20,000 items, 100,000 stock batches and 40,000 barcodes, with the default
// filter. Prints the median of each beside its limit of 500 ms.
//
// Usage: bench_goods_browser [socket folder]   (without one it starts a
// throwaway cluster of its own and removes it at the end)

#include "support/benchsupport.h"
#include "db/schema/stationschema.h"
#include "goods/card/poztowadmin.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>

using namespace vask;

namespace {

constexpr int kRepeats = 9;
constexpr double kLimitMs = 500.0;

bool fill(const QSqlDatabase &db)
{
    return bench::run(db, QStringLiteral("set session_replication_role = replica"))
        && bench::run(db, QStringLiteral(
               "insert into poztow (id, aktywny, nazwa, indtow, typpoztow, subtyppoztow, cenasprzedazy, vatid, grupaid, dzialid) "
               "select i, case when i % 50 = 0 then 0 else 1 end, 'Towar ' || lpad(i::text, 6, '0'), i::text, "
               "(array[2,2,2,8,1,16,64,128])[1 + i % 8], case when i % 40 = 0 then 2 else 0 end, 100 + i % 5000, "
               "1 + i % 3, 1 + i % 200, 1 + i % 20 from generate_series(1, 20000) i"))
        && bench::run(db, QStringLiteral(
               "insert into pozmag (id, poztowid, ilosc, datapowstania, cenasprzedazy) "
               "select i, 1 + i % 20000, i % 7, timestamp '2025-01-01' + (i % 1000) * interval '1 hour', 100 + i % 3000 "
               "from generate_series(1, 100000) i"))
        && bench::run(db, QStringLiteral(
               "insert into kodkreskowy (id, tableid, recid, kodkresk, ilosc, dodid) "
               "select i, 2, 1 + i % 20000, '59' || lpad(i::text, 11, '0'), 1, 0 from generate_series(1, 40000) i"))
        && bench::run(db, QStringLiteral(
               "insert into analitykapoztow (id, rodzaj, poztowid, cenazakupnetto, marza) "
               "select i, 1, i, 1 + i % 90, 20 from generate_series(1, 20000, 2) i"))
        && bench::run(db, QStringLiteral("set session_replication_role = origin"))
        && bench::run(db, QStringLiteral("analyze"));
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double measure(goods::TPozTowAdmin &lista, int kolejnosc, int *rows)
{
    lista.Kolejnosc = kolejnosc;
    std::vector<double> times;
    for (int i = 0; i < kRepeats; ++i) {
        QElapsedTimer t;
        t.start();
        if (!lista.Odswiez())
            return -1;
        times.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    *rows = int(lista.Wiersze().size());
    return median(times);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    bench::BenchCluster cluster(app.arguments().value(1));
    if (!cluster.ok())
        return 1;
    QSqlDatabase db = cluster.freshDatabase(QStringLiteral("vask_bench_goods_browser"));
    QString error;
    if (!db.isOpen() || !db::createStationSchema(db, &error)) {
        std::fprintf(stderr, "schema: %s\n", qPrintable(error));
        return 1;
    }
    if (!fill(db))
        return 1;
    goods::TPozTowAdmin lista(db);
    int rows = 0;
    bool ok = true;
    const double towary = measure(lista, goods::KolNazwa, &rows);
    std::printf("item list refresh:    %8.1f ms (limit %.0f ms), %d rows\n", towary, kLimitMs, rows);
    ok = ok && towary >= 0 && towary < kLimitMs;
    const double kody = measure(lista, goods::KolKodKresk, &rows);
    std::printf("barcode list refresh: %8.1f ms (limit %.0f ms), %d rows\n", kody, kLimitMs, rows);
    ok = ok && kody >= 0 && kody < kLimitMs;
    return ok ? 0 : 3;
}
