// Every query of the daily report's catalogue that reads the day's
// transactions, over a month of 150,000 TRANSAKCJE rows, beside one plain
// grouped sum over the same rows (quantity and value per goods and type),
// same run. Best of five runs each. Limit: every query within 5 times the
// plain sum.
//
// Usage: bench_d5_catalogue [socket folder]   (without one it starts a
// throwaway cluster of its own and removes it at the end)

#include "db/schema/stationschema.h"
#include "db/sql/sqlquery.h"
#include "dailyreport/zeltoexd5.h"
#include "support/benchsupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>

using namespace vask;

namespace {

constexpr int kWiersze = 150000;
constexpr int kPrzebiegi = 5;
constexpr double kLimit = 5.0;
const QDateTime kOd(QDate(2026, 11, 30), QTime(23, 55));
const QDateTime kDo(QDate(2026, 12, 31), QTime(23, 55));

bool przygotuj(const QSqlDatabase &db)
{
    const auto r = [&db](const QString &sql) { return bench::run(db, sql); };
    // Five fuels and 45 shop goods in five groups; a sale mix with about one
    // row in twenty a correction, card codes on the card rows, one payment
    // form per transaction (every 25th a type-8 form).
    return r(QStringLiteral("insert into grupypoztow (id, nazwa) select 100 + g, 'Grupa ' || g from generate_series(1, 6) g;"
                            "insert into poztow (id, nazwa, typpoztow, aktywny, grupaid) select 9000 + i, 'Towar ' || i, "
                            "case when i <= 5 then 1 else 2 end, 1, case when i <= 5 then 106 else 101 + i % 5 end "
                            "from generate_series(1, 50) i;"
                            "insert into formplat (id, nazwa, typ) values (901, 'Gotówka', 1), (902, 'Karta', 2), (908, 'Czek', 8)"))
        && r(QStringLiteral(
                 "insert into transakcje (transakcjeid, typtransakcji, typdok, data, poztowid, ilosc, cenabrutto, "
                 "wartoscbrutto, wartoscnetto, vat, ean, idzrt, poztownazwa, danedod1, danedod2, primarydokid, nrtransterminal) "
                 "select i, (array['G','G','G','G','G','G','K','K','K','K1','T','W','X','O','Z','F','KP','KW','D','IP',"
                 "'GK','KK','TK','MN'])[1 + i % 24], (array[12, 12, 3, 29, 1])[1 + i % 5], "
                 "timestamp '2026-12-01' + (i % 44640) * interval '1 minute', 9001 + i % 50, round((1 + i % 97) * 1.37, 2), "
                 "6.59, round((1 + i % 97) * 1.37 * 6.59, 2), round((1 + i % 97) * 1.37 * 6.59 / 1.23, 2), 23, "
                 "'59' || (1 + i % 50), 'Z' || (1 + i % 50), 'Towar ' || (1 + i % 50), "
                 "(array['VISA', 'Visa', 'MC', 'BANK', ''])[1 + i % 5], 'NIP' || (i % 40), i, "
                 "case when i % 7 = 0 then '' else 'T' || i end from generate_series(1, %1) i")
                 .arg(kWiersze))
        && r(QStringLiteral("insert into fpldok (id, dokid, tabledok, formaplid, kwota) select i, i, 104, "
                            "case when i % 25 = 0 then 908 when i % 3 = 0 then 902 else 901 end, 1 from generate_series(1, %1) i")
                 .arg(kWiersze))
        && r(QStringLiteral("analyze"));
}

const QString kProsta = QStringLiteral(
    "select poztowid, typtransakcji, sum(ilosc), sum(wartoscbrutto) from transakcje "
    "where data > :pDataOd and data <= :pDataDo group by poztowid, typtransakcji");

double czas(const std::function<void()> &f)
{
    double best = 1e18;
    for (int i = 0; i < kPrzebiegi; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        best = std::min(best, double(t.nsecsElapsed()) / 1e6);
    }
    return best;
}

int runAll(bench::BenchCluster &cluster)
{
    QSqlDatabase db = cluster.freshDatabase(QStringLiteral("vask_bench_d5_catalogue"));
    QString error;
    if (!db.isOpen() || !db::createStationSchema(db, &error) || !przygotuj(db)) {
        std::printf("  the station could not be prepared: %s\n", qPrintable(error));
        return 1;
    }
    const QVariantMap params = {{QStringLiteral("pDataOd"), kOd}, {QStringLiteral("pDataDo"), kDo},
                                {QStringLiteral("pKod"), QStringLiteral("visa")}, {QStringLiteral("pKodBank"), QStringLiteral("BANK")},
                                {QStringLiteral("pTypDok"), QStringLiteral("G")}};
    try {
        const auto prosta = [&] {
            db::SqlQuery q(db, kProsta);
            q.bind(QStringLiteral(":pDataOd"), kOd).bind(QStringLiteral(":pDataDo"), kDo);
            q.run();
            while (q.next()) {
            }
        };
        prosta();
        const double plain = czas(prosta);
        std::printf("d5 catalogue: %d TRANSAKCJE rows over one month\n", kWiersze);
        std::printf("  plain grouped sum            %8.1f ms\n", plain);
        dailyreport::TdmZELTOExD5 d5(db);
        double worst = 0;
        QString worstName;
        int n = 0;
        for (const QString &k : dailyreport::TdmZELTOExD5::Komponenty()) {
            if (!dailyreport::TdmZELTOExD5::Sql(k).contains(QStringLiteral("from transakcje")))
                continue;
            const auto zapytanie = [&] {
                db::SqlQuery &q = d5.Otworz(k, params);
                while (q.next()) {
                }
                d5.CloseAllQuery();
            };
            zapytanie();
            const double t = czas(zapytanie);
            const double ratio = t / plain;
            ++n;
            std::printf("  %-28s %8.1f ms  %.2f\n", qPrintable(k), t, ratio);
            if (ratio > worst) {
                worst = ratio;
                worstName = k;
            }
        }
        std::printf("  %d queries; worst %s at %.2f of the plain sum (limit %.1f): %s\n", n, qPrintable(worstName), worst, kLimit,
                    worst <= kLimit ? "ok" : "OVER THE LIMIT");
        return worst <= kLimit ? 0 : 1;
    } catch (const std::exception &e) {
        std::printf("  failed: %s\n", e.what());
        return 1;
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    int unused = 0;
    QString socketFolder;
    bench::readArguments(app.arguments().mid(1), unused, socketFolder);
    bench::BenchCluster cluster(socketFolder);
    return cluster.ok() ? runAll(cluster) : 1;
}
