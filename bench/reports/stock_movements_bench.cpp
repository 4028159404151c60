// The stock movement report over a year of a busy station: 200,000 till
// receipt lines, each with its batch link and its receipt position, from
// 2,000 receipt lines of which one in fifty was corrected twice; through the
// report into the preview and into the CSV, beside one plain SELECT of the
// same rows (the lines, their batches and the receipt lines' unit cost) on
// the same database in the same run.
// Limit: the CSV within twice the SELECT; the program's memory during the
// CSV does not grow with the rows.
//
// Usage: bench_stock_movements [lines] [socket folder] [copy.csv]   (without a
// folder it starts a throwaway cluster of its own and removes it at the end; a
// name ending in ".csv" keeps a copy of the report's CSV there, to compare
// the output of two builds)

#include "db/schema/stationschema.h"
#include "db/sql/sqlquery.h"
#include "platform/localzone.h"
#include "print/report/vxlreport.h"
#include "reports/stock/rapruchmag.h"
#include "sales/reportvariables.h"
#include "support/benchsupport.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <thread>

using namespace vask;

namespace {

constexpr int kDomyslneLinie = 200000;
constexpr int kPrzyjecia = 2000;
constexpr double kLimit = 2.0;

bool przygotuj(const QSqlDatabase &db, int linie)
{
    const auto r = [&db](const QString &sql) { return bench::run(db, sql); };
    // A line every ~2.6 min of 2025 (at 200,000), spread over the batches.
    const QString chwila = QStringLiteral("timestamp '2025-01-01 00:00' + (i * interval '1 second' * (31536000 / %1))").arg(linie);
    return r(QStringLiteral("insert into kontrahent (id, aktywny, nazwa, externalcode2, nip) select i, 1, 'Dostawca ' || i,"
                            " 'D' || i, '' || (1000 + i) from generate_series(1, 5) i"))
        && r(QStringLiteral("insert into poztow (id, aktywny, nazwa, typpoztow) select i, 1, 'Towar ' || i,"
                            " case when i <= 3 then 1 else 2 end from generate_series(1, 40) i"))
        && r(QStringLiteral("insert into nagldokprzych (id, typdok, typtransakcji, nrdok, data, kontrahid, odbiorcadok)"
                            " select i, 5, 'D', 'PZ/' || i, timestamp '2024-12-01 06:00' + (i * interval '3.65 days'),"
                            " 1 + i % 5, 'FA/' || i from generate_series(1, 100) i"))
        && r(QStringLiteral("insert into pozdokprzych (id, nagldokprzychid, poztowid, ilosc, iloscsprz, iloscpoksprz,"
                            " zakupnetto, cenajed) select i, 1 + i % 100, 1 + i % 40, 1000, 1000, 1000, 4000, 400"
                            " from generate_series(1, %1) i").arg(kPrzyjecia))
        && r(QStringLiteral("insert into pozmag (id, poztowid, pozdokprzychid) select p.id, p.poztowid, p.id from pozdokprzych p"))
        // Two corrections of every fiftieth receipt line, in spring and autumn.
        && r(QStringLiteral("insert into naglkorprzych (naglkorprzychid, nagldokprzychid, numer, data, nrdokzak) values"
                            " (1, 1, 'PZK/1', '2025-04-01 09:00', 'KOR/1'), (2, 1, 'PZK/2', '2025-10-01 09:00', 'KOR/2')"))
        && r(QStringLiteral("insert into pozkorprzych (id, naglkorprzychid, pozdokprzychid, poztowid, iloscprzedk, cenazakupu,"
                            " zakupnetto) select k * 100000 + p.id, k, p.id, p.poztowid, 1000, 3 + k, 3000 + 1000 * k"
                            " from pozdokprzych p, generate_series(1, 2) k where p.id % 50 = 0"))
        && r(QStringLiteral("insert into poztrsprz (id, numer, poztowid, data, typdok, typtransakcji, ilosc)"
                            " select i, i, 1 + i % 40, %1, 12, 'G', 1 from generate_series(1, %2) i").arg(chwila).arg(linie))
        && r(QStringLiteral("insert into poztrpozmag (id, poztrid, pozmagid, ilosc)"
                            " select i, i, 1 + i % %1, case when i % 40 < 3 then 200 else 1 end from generate_series(1, %2) i")
                 .arg(kPrzyjecia).arg(linie))
        && r(QStringLiteral("insert into nagltr (nagltrid, nip) select i, '' from generate_series(1, %1) i").arg(linie / 4))
        && r(QStringLiteral("insert into pozdokrozch (id, poztransakcid, poztowid, poztownazwa, nagltrid)"
                            " select i, i, 1 + i % 40, 'Towar', 1 + (i - 1) / 4 from generate_series(1, %1) i").arg(linie))
        && r(QStringLiteral("analyze"));
}

const QDateTime kOd(QDate(2025, 1, 1), QTime(0, 0));
const QDateTime kDo(QDate(2025, 12, 31), QTime(23, 59, 59));

// The plain reading: every year's till line with its batch and the receipt
// line's unit cost, each value read, as the report's rows are.
qint64 zapytanie(const QSqlDatabase &db, qint64 &wiersze)
{
    QElapsedTimer t;
    t.start();
    db::SqlQuery q(db);
    q.raw().setForwardOnly(true);
    q.prepare(QStringLiteral(
        "select l.numer, l.data, t.nazwa, nd.nrdok, nd.data as datadost, nt.nip,"
        " round(m.ilosc * pd.zakupnetto / nullif(pd.iloscpoksprz, 0), 4) as netto, m.ilosc"
        " from poztrsprz l join pozdokrozch x on x.poztransakcid = l.id join poztrpozmag m on m.poztrid = l.id"
        " left join pozmag pm on pm.id = m.pozmagid left join poztow t on t.id = l.poztowid"
        " left join pozdokprzych pd on pd.id = pm.pozdokprzychid left join nagldokprzych nd on nd.id = pd.nagldokprzychid"
        " left join nagltr nt on nt.nagltrid = x.nagltrid"
        " where l.typdok in (12, 31) and l.data between :od and :do order by l.data, x.nagltrid"));
    q.bind(QStringLiteral(":od"), kOd).bind(QStringLiteral(":do"), kDo);
    q.run();
    wiersze = 0;
    while (q.next()) {
        for (int i = 0; i < 8; ++i)
            q.raw().value(i);
        ++wiersze;
    }
    return t.nsecsElapsed();
}

int runMovements(bench::BenchCluster &cluster, int linie, const QString &kopia)
{
    QSqlDatabase db = cluster.freshDatabase(QStringLiteral("vask_bench_stock_movements"));
    QString error;
    QElapsedTimer seed;
    seed.start();
    if (!db.isOpen() || !db::createStationSchema(db, &error) || !przygotuj(db, linie)) {
        std::printf("  the station could not be prepared: %s\n", qPrintable(error));
        return 1;
    }
    std::printf("seeded in %.1f s\n", seed.nsecsElapsed() / 1e9);
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;

    qint64 wiersze = 0;
    const qint64 sel = zapytanie(db, wiersze);
    QElapsedTimer t0;

    // The report's own statement walked alone, to tell its time from the engine's.
    t0.start();
    qint64 wierszeRaportu = 0;
    {
        reports::TStrumienRaportu strumien(db, reports::TRapRuchMag::oqRuchMag(),
                                           QVariantMap{{QStringLiteral(":beginDate"), kOd}, {QStringLiteral(":endDate"), kDo}});
        for (bool jest = strumien.first(); jest; jest = strumien.next())
            ++wierszeRaportu;
    }
    const qint64 instrukcja = t0.nsecsElapsed();
    reports::TRapRuchMag rap(db);
    const QString plik = dir.filePath(QStringLiteral("RapRuchMag.csv"));
    const long przed = bench::statusKb("VmRSS:");
    bench::resetPeak();
    QElapsedTimer t;
    t.start();
    rap.ExportReportCSV(kDo, kOd, [&](const QString &) { return plik; });
    const qint64 csv = t.nsecsElapsed();
    const long szczyt = bench::peakKb();
    if (!kopia.isEmpty() && ((QFile::exists(kopia) && !QFile::remove(kopia)) || !QFile::copy(plik, kopia)))
        std::printf("  the CSV could not be copied to %s\n", qPrintable(kopia));

    // The preview: the report prepared page by page, as the window shows it.
    TVxlReport raport;
    t.restart();
    int strony = 0;
    if (rap.Przygotuj(raport, kDo, kOd, false, nullptr))
        strony = int(raport.PrepareReport().pages.size());
    const qint64 podglad = t.nsecsElapsed();
    sales::ZwolnijZmienneRaportu(raport);

    const double stosunek = double(csv) / double(sel);
    const bool ok = stosunek <= kLimit && strony > 0;
    std::printf("a year of %d till receipt lines with batch links from %d receipt lines (%u cores):\n", linie,
                kPrzyjecia, std::thread::hardware_concurrency());
    std::printf("  plain SELECT of the same %lld rows %.1f ms, the report's CSV %.1f ms (%lld bytes),"
                " ratio %.2f (limit %.1f)%s\n",
                static_cast<long long>(wiersze), sel / 1e6, csv / 1e6, static_cast<long long>(QFile(plik).size()),
                stosunek, kLimit, ok ? "" : "  NOT MET");
    std::printf("  the report's statement alone %.1f ms (%lld rows), preview %.1f ms (%d pages)\n", instrukcja / 1e6,
                static_cast<long long>(wierszeRaportu), podglad / 1e6, strony);
    std::printf("  memory: %ld kB before the CSV, peak %ld kB during it\n", przed, szczyt);
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    vask::platform::keepLocalTimeZoneLoaded();
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    int linie = kDomyslneLinie;
    QString socketFolder;
    QStringList argumenty = app.arguments().mid(1);
    QString kopia;
    for (qsizetype i = argumenty.size() - 1; i >= 0; --i)
        if (argumenty.at(i).endsWith(QLatin1String(".csv")))
            kopia = argumenty.takeAt(i);
    bench::readArguments(argumenty, linie, socketFolder);
    if (linie <= 0)
        linie = kDomyslneLinie;
    bench::BenchCluster cluster(socketFolder);
    return cluster.ok() ? runMovements(cluster, linie, kopia) : 1;
}
