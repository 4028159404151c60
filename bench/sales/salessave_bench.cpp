// Saving sales documents against the server's own simple-update benchmark on
// the same cluster: 1,000 goods with three stock lots each; pgbench -i, then
// pgbench -N -c 1 -T 20; then one client saving delivery notes of 20 lines,
// each line drawing on two lots, with the lot lock of the save on, for 20 s
// of saving. The lots are set back after every pass over the goods (outside
// the measured time), so every line draws the rest of its oldest lot and
// part of the next. Limit: documents per second at least 30 % of pgbench's
// transactions per second.
//
// Usage: bench_sales_save [socket folder]   (without one it starts a
// throwaway cluster of its own and removes it at the end)

#include "db/schema/stationschema.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "sales/dmdokrozch.h"
#include "support/benchsupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>

#include <cstdio>

using namespace vask;

namespace {

constexpr int kTowary = 1000;
constexpr int kPozycje = 20;
constexpr double kSekundy = 20.0;
constexpr double kLimit = 0.30;

bool przygotuj(const QSqlDatabase &db)
{
    return bench::run(db, QStringLiteral("insert into formplat (id, aktywny, nazwa, typ) values (1, 1, 'Gotówka', 1)"))
        && bench::run(db, QStringLiteral("insert into vat (id, aktywna, wartosc, symbol) values (21, 1, 2300, 1)"))
        && bench::run(db, QStringLiteral("insert into magazyny (id, nazwa, typ) values (1, 'Sklep', 1), (2, 'Półka', 4)"))
        && bench::run(db, QStringLiteral("insert into kontrahent (id, nazwa) values (5, 'Odbiorca')"))
        && bench::run(db, QStringLiteral("insert into poztow (id, aktywny, nazwa, typpoztow, vatid, cenasprzedazy, "
                                         "jednsprzedid, stanaktglob, opcje) "
                                         "select i, 1, 'Towar ' || i, 2, 21, 200, 1, 1000000, 0 "
                                         "from generate_series(1, %1) i").arg(kTowary))
        && bench::run(db, QStringLiteral("insert into pozmag (id, poztowid, magazynid, ilosc, cenasprzedazy, datapowstania) "
                                         "select (i - 1) * 3 + n, i, 1, 0, 200, date '2026-01-01' + n "
                                         "from generate_series(1, %1) i, generate_series(1, 3) n").arg(kTowary))
        && bench::run(db, QStringLiteral("analyze"));
}

// Each pass starts from 0.5 in the oldest lot of every goods item.
bool odnowLoty(const QSqlDatabase &db)
{
    return bench::run(db, QStringLiteral("update pozmag set ilosc = case id % 3 when 1 then 0.5 else 100000 end where id % 3 <> 0"));
}

double pgbenchTps(const QString &host, const QString &baza)
{
    const QStringList wspolne{QStringLiteral("-h"), host, QStringLiteral("-p"), QStringLiteral("5432"),
                              QStringLiteral("-U"), QStringLiteral("postgres")};
    QProcess init;
    init.start(QStringLiteral(VASK_PGBENCH), wspolne + QStringList{QStringLiteral("-i"), QStringLiteral("-q"), baza});
    if (!init.waitForFinished(600000) || init.exitCode() != 0) {
        std::printf("  pgbench -i failed: %s\n", init.readAllStandardError().constData());
        return 0;
    }
    QProcess p;
    p.start(QStringLiteral(VASK_PGBENCH), wspolne + QStringList{QStringLiteral("-N"), QStringLiteral("-c"),
                                                                QStringLiteral("1"), QStringLiteral("-T"),
                                                                QStringLiteral("20"), baza});
    if (!p.waitForFinished(120000) || p.exitCode() != 0) {
        std::printf("  pgbench failed: %s\n", p.readAllStandardError().constData());
        return 0;
    }
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("tps = ([0-9.]+)")).match(out);
    return m.hasMatch() ? m.captured(1).toDouble() : 0;
}

int runAll(bench::BenchCluster &cluster)
{
    QSqlDatabase pg = cluster.freshDatabase(QStringLiteral("vask_bench_pgbench"));
    if (!pg.isOpen())
        return 1;
    pg.close();
    QSqlDatabase db = cluster.freshDatabase(QStringLiteral("vask_bench_sales"));
    QString error;
    if (!db.isOpen() || !db::createStationSchema(db, &error) || !przygotuj(db) || !odnowLoty(db)) {
        std::printf("  the station could not be prepared: %s\n", qPrintable(error));
        return 1;
    }

    std::printf("pgbench -N -c 1 -T 20 ...\n");
    const double tps = pgbenchTps(cluster.host(), QStringLiteral("vask_bench_pgbench"));
    if (tps <= 0)
        return 1;

    sales::TDokRozchSrodowisko sr;
    sr.SciezkaStanowiska = QStringLiteral("\\WORKSTATIONS\\BENCH");
    sr.TerminalID = 1;
    sales::TdmDokRozch d(db, sr);
    if (!sales::DokRozchPrzelaczniki().LockPozMagForUpdate) {
        std::printf("  the lot lock of the save is off\n");
        return 1;
    }
    std::printf("saving documents of %d lines for %.0f s ...\n", kPozycje, kSekundy);
    qint64 ns = 0;
    int dokumenty = 0;
    int towar = 0;
    while (ns < qint64(kSekundy * 1e9)) {
        d.Nowy();
        d.SetTypDok(3);
        d.SetUzytkownikID(1);
        d.SetDataSprz(QDateTime::currentDateTime());
        d.UstawKontrah(5, false);
        for (int p = 0; p < kPozycje; ++p)
            d.DodajPozSprz(1 + (towar + p) % kTowary, 0, 1, Currency::fromInt(1), Currency::fromInt(2));
        d.DodajFormaPl(1, 0, Currency::fromInt(2 * kPozycje));
        QElapsedTimer t;
        t.start();
        {
            db::Transaction tx(db);
            d.Zapisz(false);
            if (!tx.commit()) {
                std::printf("  commit failed\n");
                return 1;
            }
        }
        ns += t.nsecsElapsed();
        ++dokumenty;
        towar += kPozycje;
        if (towar % kTowary == 0 && !odnowLoty(db))
            return 1;
    }
    const double naSekunde = dokumenty / (double(ns) / 1e9);
    const double stosunek = naSekunde / tps;
    const bool met = stosunek >= kLimit;
    std::printf("  documents per second: %.1f (%d documents of %d lines, two lots a line)\n", naSekunde, dokumenty,
                kPozycje);
    std::printf("  pgbench -N tps: %.1f\n", tps);
    std::printf("  ratio: %.2f (limit at least %.2f)%s\n", stosunek, kLimit, met ? "" : "  NOT MET");
    return met ? 0 : 1;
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
