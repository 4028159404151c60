// Every query of the daily report's catalogue that reads the day's
// transactions, over one day of 10,000 TRANSAKCJE rows, beside one plain
// grouped sum over the same rows (quantity and value per goods and type),
// same run. Best of five runs each. Measured twice: after one year of history
// before the day and after five (2,000 transactions a day, each with its
// payment row), so a query that reads other days shows as growing. Limits:
// every query within 2 times the plain sum at both sizes, and the day's whole
// catalogue after five years within 1.2 times its time after one.
//
// Usage: bench_d5_catalogue [socket folder]   (without one it starts a
// throwaway cluster of its own and removes it at the end)

#include "db/schema/stationschema.h"
#include "db/sql/sqlquery.h"
#include "dailyreport/zeltoexd5.h"
#include "platform/localzone.h"
#include "support/benchsupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>

using namespace vask;

namespace {

constexpr int kDzien = 10000;
constexpr int kHistoriaNaDzien = 2000;
constexpr int kPrzebiegi = 5;
constexpr double kLimit = 2.0;
constexpr double kLimitWzrostu = 1.2;
const QDate kDzienRaportu(2026, 12, 15);
const QDateTime kOd(kDzienRaportu.addDays(-1), QTime(23, 59, 59));
const QDateTime kDo(kDzienRaportu, QTime(23, 59, 59));

// 'ile' transactions from key 'odId' on, 'naDzien' a day from the day 'od'
// on, one payment form each (every 25th a type-8 form): a sale mix with about
// one row in twenty a correction, card codes on the card rows.
bool transakcje(const QSqlDatabase &db, qint64 odId, qint64 ile, const QDate &od, int naDzien)
{
    const QString dzien = QStringLiteral("timestamp '%1' + ((i - %2) / %3) * interval '1 day' "
                                         "+ ((i - %2) % 1440) * interval '1 minute'")
                              .arg(od.toString(Qt::ISODate))
                              .arg(odId)
                              .arg(naDzien);
    const QString seria = QStringLiteral("generate_series(%1, %2) i").arg(odId).arg(odId + ile - 1);
    return bench::run(db, QStringLiteral(
                              "insert into transakcje (transakcjeid, typtransakcji, typdok, data, poztowid, ilosc, cenabrutto, "
                              "wartoscbrutto, wartoscnetto, vat, ean, idzrt, poztownazwa, danedod1, danedod2, primarydokid, nrtransterminal) "
                              "select i, (array['G','G','G','G','G','G','K','K','K','K1','T','W','X','O','Z','F','KP','KW','D','IP',"
                              "'GK','KK','TK','MN'])[1 + i % 24], (array[12, 12, 3, 29, 1])[1 + i % 5], ")
                              + dzien
                              + QStringLiteral(
                                  ", 9001 + i % 50, round((1 + i % 97) * 1.37, 2), "
                                  "6.59, round((1 + i % 97) * 1.37 * 6.59, 2), round((1 + i % 97) * 1.37 * 6.59 / 1.23, 2), 23, "
                                  "'59' || (1 + i % 50), 'Z' || (1 + i % 50), 'Towar ' || (1 + i % 50), "
                                  "(array['VISA', 'Visa', 'MC', 'BANK', ''])[1 + i % 5], 'NIP' || (i % 40), i, "
                                  "case when i % 7 = 0 then '' else 'T' || i end from ")
                              + seria)
        && bench::run(db, QStringLiteral("insert into fpldok (id, dokid, tabledok, formaplid, kwota) select i, i, 104, "
                                         "case when i % 25 = 0 then 908 when i % 3 = 0 then 902 else 901 end, 1 from ")
                              + seria);
}

// Five fuels and 45 shop goods in five groups, the payment forms, the day.
bool przygotuj(const QSqlDatabase &db)
{
    return bench::run(db, QStringLiteral(
                              "insert into grupypoztow (id, nazwa) select 100 + g, 'Grupa ' || g from generate_series(1, 6) g;"
                              "insert into poztow (id, nazwa, typpoztow, aktywny, grupaid) select 9000 + i, 'Towar ' || i, "
                              "case when i <= 5 then 1 else 2 end, 1, case when i <= 5 then 106 else 101 + i % 5 end "
                              "from generate_series(1, 50) i;"
                              "insert into formplat (id, nazwa, typ) values (901, 'Gotówka', 1), (902, 'Karta', 2), (908, 'Czek', 8)"))
        && transakcje(db, 1, kDzien, kDzienRaportu, kDzien);
}

// Adds the history of 'lat' years before the day, the first of them
// 'juzLat' years back being there already; vacuumed and analysed after
// filling, as the server's own upkeep leaves a station's tables by the time
// they hold it.
bool historia(const QSqlDatabase &db, int juzLat, int lat)
{
    const QDate od = kDzienRaportu.addYears(-lat);
    const QDate doDnia = kDzienRaportu.addYears(-juzLat);
    // Keys apart from the day's and from the other years'.
    const qint64 odId = 100000000 + qint64(juzLat) * 1000000;
    return transakcje(db, odId, od.daysTo(doDnia) * kHistoriaNaDzien, od, kHistoriaNaDzien)
        && bench::run(db, QStringLiteral("vacuum analyze transakcje"))
        && bench::run(db, QStringLiteral("vacuum analyze fpldok"));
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

// Every query's best time over the day, and the plain sum's under "".
std::map<QString, double> pomiar(const QSqlDatabase &db, const QVariantMap &params)
{
    std::map<QString, double> czasy;
    const auto prosta = [&] {
        db::SqlQuery q(db, kProsta);
        q.bind(QStringLiteral(":pDataOd"), kOd).bind(QStringLiteral(":pDataDo"), kDo);
        q.run();
        while (q.next()) {
        }
    };
    prosta();
    czasy[QString()] = czas(prosta);
    dailyreport::TdmZELTOExD5 d5(db);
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
        czasy[k] = czas(zapytanie);
    }
    return czasy;
}

int runAll(bench::BenchCluster &cluster)
{
    QSqlDatabase db = cluster.freshDatabase(QStringLiteral("vask_bench_d5_catalogue"));
    QString error;
    if (!db.isOpen() || !db::createStationSchema(db, &error) || !przygotuj(db) || !historia(db, 0, 1)) {
        std::printf("  the station could not be prepared: %s\n", qPrintable(error));
        return 1;
    }
    const QVariantMap params = {{QStringLiteral("pDataOd"), kOd}, {QStringLiteral("pDataDo"), kDo},
                                {QStringLiteral("pKod"), QStringLiteral("visa")}, {QStringLiteral("pKodBank"), QStringLiteral("BANK")},
                                {QStringLiteral("pTypDok"), QStringLiteral("G")}};
    try {
        const std::map<QString, double> rok = pomiar(db, params);
        if (!historia(db, 1, 5)) {
            std::printf("  the history could not be added\n");
            return 1;
        }
        const std::map<QString, double> piecLat = pomiar(db, params);
        std::printf("d5 catalogue: %d TRANSAKCJE rows of the day, after 1 and 5 years of %d a day (ms, ratio to the plain sum)\n",
                    kDzien, kHistoriaNaDzien);
        std::printf("  %-28s %8.1f       %8.1f\n", "plain grouped sum", rok.at(QString()), piecLat.at(QString()));
        double worst = 0, sumaRok = 0, sumaPiec = 0;
        QString worstName;
        for (const auto &[k, t1] : rok) {
            if (k.isEmpty())
                continue;
            const double t5 = piecLat.at(k);
            const double r1 = t1 / rok.at(QString());
            const double r5 = t5 / piecLat.at(QString());
            sumaRok += t1;
            sumaPiec += t5;
            std::printf("  %-28s %8.1f %5.2f %8.1f %5.2f%s\n", qPrintable(k), t1, r1, t5, r5,
                        std::max(r1, r5) <= kLimit ? "" : "  OVER");
            if (std::max(r1, r5) > worst) {
                worst = std::max(r1, r5);
                worstName = k;
            }
        }
        const double wzrost = sumaPiec / std::max(sumaRok, 0.001);
        std::printf("  %d queries; worst %s at %.2f of the plain sum (limit %.1f): %s\n", int(rok.size()) - 1,
                    qPrintable(worstName), worst, kLimit, worst <= kLimit ? "ok" : "OVER THE LIMIT");
        std::printf("  the day's catalogue %.1f ms after 1 year, %.1f ms after 5: %.2f (limit %.1f): %s\n", sumaRok, sumaPiec,
                    wzrost, kLimitWzrostu, wzrost <= kLimitWzrostu ? "ok" : "OVER THE LIMIT");
        return worst <= kLimit && wzrost <= kLimitWzrostu ? 0 : 1;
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
