// Saving a sales document against the least SQL of its work, on the same
// cluster: 1,000 goods with three stock lots each; a delivery note of 20
// lines, each line drawing on two lots, saved by the sales-document engine
// with the lot lock of the save on; and minimal_save.sql, the same rows
// written by hand in one round trip, run by pgbench with one client. The two
// alternate in rounds of a few seconds each, so that load on the machine
// lands on both. The lots are set back before every round and after every
// pass over the goods (outside the measured time), so every line of a saved
// document draws the rest of its oldest lot and part of the next.
// Limit: documents per second at least 0.67 of the script's transactions per
// second.
//
// Then building the same document (20 positions priced from their lots and
// the customer's discounts) is timed against the statements that read what
// building needs.
//
// Usage: bench_sales_save [seconds of saving, default 20] [socket folder]
// (without a folder it starts a throwaway cluster of its own and removes it
// at the end)

#include "db/schema/stationschema.h"
#include "db/session/datasetdumps.h"
#include "db/sql/connection.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "platform/localzone.h"
#include "sales/dmdokrozch.h"
#include "support/benchsupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <libpq-fe.h>

#include <algorithm>
#include <cstdio>

using namespace vask;

namespace {

constexpr int kTowary = 1000;
constexpr int kPozycje = 20;
constexpr int kRundy = 10;
constexpr double kLimit = 0.67;
constexpr int kBudowy = 200;

bool przygotuj(const QSqlDatabase &db)
{
    // The starter rows give the cash form 1 and the shelf warehouse 1.
    return bench::run(db, QStringLiteral("insert into vat (id, aktywna, wartosc, symbol) values (21, 1, 2300, 1)"))
        && bench::run(db, QStringLiteral("insert into kontrahent (id, nazwa) values (5, 'Odbiorca')"))
        && bench::run(db, QStringLiteral("insert into poztow (id, aktywny, nazwa, typpoztow, vatid, cenasprzedazy, "
                                         "jednsprzedid, stanaktglob, stanaktmagsp, opcje) "
                                         "select i, 1, 'Towar ' || i, 2, 21, 200, 1, 1000000, 1000000, 0 "
                                         "from generate_series(1, %1) i").arg(kTowary))
        && bench::run(db, QStringLiteral("insert into pozmag (id, poztowid, magazynid, ilosc, cenasprzedazy, datapowstania) "
                                         "select (i - 1) * 3 + n, i, 1, 0, 200, date '2026-01-01' + n "
                                         "from generate_series(1, %1) i, generate_series(1, 3) n").arg(kTowary))
        && bench::run(db, QStringLiteral("analyze"));
}

// Each pass starts from 0.5 in the oldest lot of every goods item.
bool odnowLoty(const QSqlDatabase &db)
{
    return bench::run(db, QStringLiteral("update pozmag set ilosc = case id % 3 when 1 then 0.5 else 100000 end "
                                         "where id % 3 <> 0"));
}

// CPU time of the server process behind 'db' in nanoseconds, from
// /proc/<pid>/schedstat; -1 when it cannot be read (a server elsewhere).
qint64 serverCpuNs(const QSqlDatabase &db)
{
    const int pid = PQbackendPID(db::pgConnection(db));
    QFile f(QStringLiteral("/proc/%1/schedstat").arg(pid));
    if (pid <= 0 || !f.open(QIODevice::ReadOnly))
        return -1;
    bool ok = false;
    const qint64 ns = f.readAll().split(' ').value(0).toLongLong(&ok);
    return ok ? ns : -1;
}

// The script's transactions per second over 'sekundy', 0 when pgbench failed.
double skrypt(const QString &host, const QString &baza, int sekundy, int &transakcje)
{
    QProcess p;
    p.start(QStringLiteral(VASK_PGBENCH),
            {QStringLiteral("-h"), host, QStringLiteral("-p"), QStringLiteral("5432"), QStringLiteral("-U"),
             QStringLiteral("postgres"), QStringLiteral("-n"), QStringLiteral("-c"), QStringLiteral("1"),
             QStringLiteral("-T"), QString::number(sekundy), QStringLiteral("-f"),
             QStringLiteral(VASK_SALES_SCRIPT), baza});
    if (!p.waitForFinished(120000) || p.exitCode() != 0) {
        std::printf("  pgbench failed: %s\n", p.readAllStandardError().constData());
        return 0;
    }
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    const QRegularExpressionMatch n =
        QRegularExpression(QStringLiteral("number of transactions actually processed: ([0-9]+)")).match(out);
    transakcje = n.hasMatch() ? n.captured(1).toInt() : 0;
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("tps = ([0-9.]+)")).match(out);
    return m.hasMatch() ? m.captured(1).toDouble() : 0;
}

struct Zapisy
{
    sales::TdmDokRozch &d;
    QSqlDatabase db;
    int towar = 0;

    void zbuduj()
    {
        d.Nowy();
        d.SetTypDok(3);
        d.SetUzytkownikID(1);
        d.SetDataSprz(QDateTime::currentDateTime());
        d.UstawKontrah(5, false);
        for (int p = 0; p < kPozycje; ++p)
            d.DodajPozSprz(1 + (towar + p) % kTowary, 0, 1, Currency::fromInt(1), Currency::fromInt(2));
        d.DodajFormaPl(1, 0, Currency::fromInt(2 * kPozycje));
    }
    // Saves one built document; false when the commit failed.
    bool zapisz()
    {
        db::Transaction tx(db);
        d.Zapisz(false);
        return tx.commit();
    }
    bool dalej()
    {
        towar += kPozycje;
        return towar % kTowary != 0 || odnowLoty(db);
    }
};

int runAll(bench::BenchCluster &cluster, int sekundy)
{
    // pgbench times in whole seconds: a round lasts at least one.
    const int runda = std::max(1, (sekundy + kRundy / 2) / kRundy);
    const QString baza = QStringLiteral("vask_bench_sales");
    QSqlDatabase db = cluster.freshDatabase(baza);
    QString error;
    if (!db.isOpen() || !db::createStationSchema(db, &error) || !przygotuj(db) || !odnowLoty(db)) {
        std::printf("  the station could not be prepared: %s\n", qPrintable(error));
        return 1;
    }
    sales::TDokRozchSrodowisko sr;
    sr.SciezkaStanowiska = QStringLiteral("\\WORKSTATIONS\\BENCH");
    sr.TerminalID = 1;
    sales::TdmDokRozch d(db, sr);
    if (!sales::DokRozchPrzelaczniki().LockPozMagForUpdate) {
        std::printf("  the lot lock of the save is off\n");
        return 1;
    }
    Zapisy z{d, db};

    // The first saves prepare the statements the module keeps; one save
    // after them is traced for its round trips.
    for (int i = 0; i < 20; ++i) {
        z.zbuduj();
        if (!z.zapisz() || !z.dalej())
            return 1;
    }
    // Analysed once documents are there, as a station's tables are after a
    // day: the plans kept so far were made over empty document tables.
    if (!bench::run(db, QStringLiteral("analyze")))
        return 1;
    int rtZapisu = 0;
    QStringList zapytania;
    {
        z.zbuduj();
        bench::RoundTrips rt(db);
        if (!z.zapisz())
            return 1;
        rtZapisu = rt.take(&zapytania);
        if (!z.dalej())
            return 1;
    }

    std::printf("%d rounds of %d s: pgbench -f minimal_save.sql -c 1, then the engine's saves ...\n", kRundy,
                runda);
    QList<double> dokNaS, tpsRund;
    qint64 nsRazem = 0, cpuRazem = 0, serwerRazem = 0;
    bool serwerZnany = true;
    int dokumenty = 0, transakcje = 0;
    for (int r = 0; r < kRundy; ++r) {
        if (!odnowLoty(db))
            return 1;
        int t = 0;
        const double tps = skrypt(cluster.host(), baza, runda, t);
        if (tps <= 0)
            return 1;
        tpsRund << tps;
        transakcje += t;
        if (!odnowLoty(db))
            return 1;
        z.towar = 0;
        qint64 ns = 0, cpu = 0;
        int n = 0;
        while (ns < qint64(runda) * 1000000000) {
            z.zbuduj();
            const qint64 s0 = serverCpuNs(db);
            QElapsedTimer timer;
            timer.start();
            const qint64 c0 = bench::threadCpuNs();
            if (!z.zapisz()) {
                std::printf("  commit failed\n");
                return 1;
            }
            cpu += bench::threadCpuNs() - c0;
            ns += timer.nsecsElapsed();
            const qint64 s1 = serverCpuNs(db);
            serwerZnany = serwerZnany && s0 >= 0 && s1 >= 0;
            serwerRazem += s1 - s0;
            ++n;
            if (!z.dalej())
                return 1;
        }
        dokNaS << n / (double(ns) / 1e9);
        nsRazem += ns;
        cpuRazem += cpu;
        dokumenty += n;
        std::printf("  round %d: script %.1f tps, saves %.1f documents/s\n", r + 1, tps, dokNaS.last());
    }
    db::FreeSprzTransactionLog();

    const double naSekunde = bench::median(dokNaS);
    const double tps = bench::median(tpsRund);
    const double stosunek = naSekunde / tps;
    const bool met = stosunek >= kLimit;
    std::printf("  documents per second: %.1f (median of the rounds; %d documents of %d lines, two lots a line)\n",
                naSekunde, dokumenty, kPozycje);
    std::printf("  minimal script tps: %.1f (median of the rounds; %d transactions, one round trip each)\n", tps,
                transakcje);
    std::printf("  ratio: %.2f (limit at least %.2f)%s\n", stosunek, kLimit, met ? "" : "  NOT MET");
    std::printf("  per save: %.2f ms, of it %.2f ms client CPU", double(nsRazem) / dokumenty / 1e6,
                double(cpuRazem) / dokumenty / 1e6);
    if (serwerZnany)
        std::printf(" and %.2f ms of the server process's CPU", double(serwerRazem) / dokumenty / 1e6);
    std::printf("; %d round trips (the script: 1)\n", rtZapisu);
    if (qEnvironmentVariableIsSet("VASK_BENCH_SQL"))
        for (const QString &q : zapytania)
            std::printf("    %s\n", qPrintable(q));

    // Building: 20 positions priced from their lots, then the customer's
    // discounts; the statements that read the same goods, lots and terms are
    // the yardstick. The tables are analysed after the rounds filled them.
    if (!odnowLoty(db) || !bench::run(db, QStringLiteral("analyze")))
        return 1;
    const auto buduj = [&](int start) {
        d.Nowy();
        d.SetTypDok(3);
        d.SetUzytkownikID(1);
        d.SetDataSprz(QDateTime::currentDateTime());
        d.UstawKontrah(5, false);
        for (int p = 0; p < kPozycje; ++p)
            d.DodajPozSprz(1 + (start + p) % kTowary, 0, 1, Currency::fromInt(1));
        d.DodajRabaty4Kontrah(5);
    };
    buduj(0);
    int rtBudowy = 0;
    {
        bench::RoundTrips rt(db);
        buduj(kPozycje);
        rtBudowy = rt.take();
    }
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < kBudowy; ++i)
        buduj(i * kPozycje);
    const double msBudowy = double(timer.nsecsElapsed()) / kBudowy / 1e6;

    db::SqlQuery towary(db, QStringLiteral(
        "select t.id, t.nazwa, t.typpoztow, t.opcje, t.cenasprzedazy, t.jednsprzedid, v.wartosc, v.symbol, "
        "l.id, l.ilosc, l.cenasprzedazy from poztow t join vat v on v.id = t.vatid "
        "left join pozmag l on l.poztowid = t.id and l.magazynid = 1 and l.ilosc > 0 "
        "where t.id = any(cast(:ids as integer[])) order by t.id, l.datapowstania, l.id"));
    db::SqlQuery rabaty(db, QStringLiteral(
        "select k.rabatma, k.rabatartykulwartosc, k.rabatartykultyp, r.poztowid, r.typ, r.rabatprocentowy, "
        "r.rabatwartosc from kontrahent k left join rabaty r on r.kontrahid = k.id and r.typ in (2, 3) "
        "where k.id = :id order by r.id"));
    timer.restart();
    for (int i = 0; i < kBudowy; ++i) {
        QList<qint64> ids;
        for (int p = 0; p < kPozycje; ++p)
            ids << 1 + (i * kPozycje + p) % kTowary;
        towary.bindArray(QStringLiteral(":ids"), ids);
        towary.run();
        while (towary.next()) {
        }
        rabaty.bind(QStringLiteral(":id"), 5);
        rabaty.run();
        while (rabaty.next()) {
        }
    }
    const double msSql = double(timer.nsecsElapsed()) / kBudowy / 1e6;
    std::printf("  building %d positions priced from their lots, with the customer's discounts: %.2f ms, "
                "%d round trips (%.1f a position); the reads it needs: %.2f ms, 2 round trips (%.1fx)\n",
                kPozycje, msBudowy, rtBudowy, double(rtBudowy) / kPozycje, msSql, msBudowy / msSql);
    return met ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    vask::platform::keepLocalTimeZoneLoaded();
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    int sekundy = 20;
    QString socketFolder;
    bench::readArguments(app.arguments().mid(1), sekundy, socketFolder);
    bench::BenchCluster cluster(socketFolder);
    return cluster.ok() ? runAll(cluster, sekundy) : 1;
}
