// The stock turnover at purchase prices (template 203) over a year of a busy
// station: 3,000,000 sale transaction lines with their batch links, 30,000
// issue documents of every counted kind with 300,000 positions, 20,000
// receipt lines with their batches, 365 daily stock and bar snapshots; beside one
// plain SELECT over the same rows (the year's lines' batch-link quantity
// times the unit cost) on the same database in the same run.
// Limit: the fill within twice the SELECT; the program's memory does not
// grow with the rows.
//
// Usage: bench_stock_turnover [socket folder] [copy.prt]   (without a folder
// it starts a throwaway cluster of its own and removes it at the end; a name
// ending in ".prt" keeps a copy of the fill's file there, to compare two
// builds' output)

#include "db/schema/stationschema.h"
#include "db/sql/sqlquery.h"
#include "platform/localzone.h"
#include "print/vorbenk.h"
#include "reports/stock/bilmagdok.h"
#include "support/benchsupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <thread>

using namespace vask;

namespace {

constexpr int kLinie = 3000000;
constexpr int kDokumenty = 30000;
constexpr int kPrzyjecia = 20000;
constexpr double kLimit = 2.0;

bool przygotuj(const QSqlDatabase &db)
{
    const auto r = [&db](const QString &sql) { return bench::run(db, sql); };
    // A line every 10.5 s of 2025; every tenth one is a document's position.
    const QString chwila = QStringLiteral("timestamp '2025-01-01 00:00' + (i * interval '10.5 seconds')");
    return r(QStringLiteral("insert into kontrahent (id, aktywny, nazwa, typkontrah) select i, 1, 'Odbiorca ' || i,"
                            " case when i <= 2 then 4 else 1 end from generate_series(1, 10) i"))
        // Fuels, goods, a composite and two raw materials.
        && r(QStringLiteral("insert into poztow (id, aktywny, nazwa, typpoztow) select i, 1, 'Towar ' || i,"
                            " case when i <= 3 then 1 when i = 38 then 128 when i > 38 then 64 else 2 end"
                            " from generate_series(1, 40) i"))
        && r(QStringLiteral("insert into nagldokprzych (id, typdok, typtransakcji, nrdok, data, odbiorcadok)"
                            " select i, case when i % 10 = 0 then 19 else 5 end, case when i % 20 = 0 then 'IP'"
                            " when i % 10 = 0 then 'MP' else '' end, 'PZ/' || i, timestamp '2025-01-01 06:00' + (i * interval '3.65 days'),"
                            " '' || (i % 3) from generate_series(1, 100) i"))
        && r(QStringLiteral("insert into pozdokprzych (id, nagldokprzychid, poztowid, ilosc, iloscsprz, cenajed, zakupnetto,"
                            " iloscpoksprz, vatprocent) select i, 1 + i % 100, 1 + i % 40, 1000, 1000, 450, 4000, 1000, 2300"
                            " from generate_series(1, %1) i").arg(kPrzyjecia))
        && r(QStringLiteral("insert into pozmag (id, poztowid, pozdokprzychid, ilosc, iloscpoczatkowa, datapowstania)"
                            " select p.id, p.poztowid, p.id, 0, 1000, h.data from pozdokprzych p"
                            " join nagldokprzych h on h.id = p.nagldokprzychid"))
        // Every counted kind in turn: invoices (outside and internal), WZ
        // on credit and in cash, RW, RN, MM-, WZ, RW and invoice
        // corrections of the document before, raw-material issues.
        && r(QStringLiteral("insert into nagldokrozch (id, typdok, typtransakcji, nrdok, data, datasprzedazy, kontrahid,"
                            " dotyczytypdok, dotyczydokid, standokumentu, nrtransakcji, mpk)"
                            " select i, k.typ, k.tt, 'D/' || i, timestamp '2025-01-01 00:00' + (i * interval '1050 seconds'),"
                            " timestamp '2025-01-01 00:00' + (i * interval '1050 seconds'), 1 + i % 10, 0,"
                            " case when k.kor then i - 1 else 0 end, k.stan, case when k.typ = 17 then i * 100 else 0 end, '' || (i % 4)"
                            " from generate_series(1, %1) i join (values (0, 1, '', false, 0), (1, 3, '', false, 0),"
                            " (2, 3, '', false, 16777216), (3, 4, 'Z', false, 0), (4, 18, 'MN', false, 0), (5, 18, 'IW', false, 0),"
                            " (6, 29, '', true, 2048), (7, 30, '', true, 2048), (8, 10, '', true, 2048), (9, 47, '', false, 0),"
                            " (10, 64, '', false, 0), (11, 17, '', false, 0)) k(n, typ, tt, kor, stan) on k.n = i % 12")
                 .arg(kDokumenty))
        && r(QStringLiteral("insert into poztrsprz (id, numer, poztowid, data, typdok, typtransakcji, ilosc)"
                            " select i, i, 1 + i % 40, %1, case when i % 10 = 0 then 4 else 12 end, 'G', 1"
                            " from generate_series(1, %2) i").arg(chwila).arg(kLinie))
        && r(QStringLiteral("insert into poztrpozmag (id, poztrid, pozmagid, ilosc)"
                            " select i, i, 1 + i % %1, case when i % 40 < 3 then 2000 else 1 end from generate_series(1, %2) i")
                 .arg(kPrzyjecia).arg(kLinie))
        && r(QStringLiteral("insert into pozdokrozch (id, nagldokrozchid, poztransakcid, poztowid, ilosc, kwota)"
                            " select i, 1 + i / 100, i, 1 + i % 40, 1, 550 from generate_series(10, %1, 10) i").arg(kLinie))
        // A snapshot at every day's end, a row per goods item, and the bar's.
        && r(QStringLiteral("insert into nagstanmag (id, data) select d, timestamp '2025-01-01 23:59:59' + ((d - 1) * interval '1 day')"
                            " from generate_series(1, 365) d"))
        && r(QStringLiteral("insert into stany (stanyid, naglid, pozdokprzychid, poztowid, ilosc, brutto)"
                            " select (d - 1) * 40 + g, d, g, g, 500, 2000 from generate_series(1, 365) d, generate_series(1, 40) g"))
        && r(QStringLiteral("insert into barnaglstany (id, data) select d, timestamp '2025-01-01 23:59:59'"
                            " + ((d - 1) * interval '1 day') from generate_series(1, 365) d"))
        && r(QStringLiteral("insert into nagldokprzychs (nagldokprzychsid, typdok, datawyst, nrfv)"
                            " select i, (array[44, 45, 46, 63])[1 + i % 4], timestamp '2025-01-01 08:00' + ((i - 1) * interval '1 day'),"
                            " 'FV/' || i from generate_series(1, 365) i"))
        && r(QStringLiteral("insert into pozdokprzychs (pozdokprzychsid, nagldokprzychsid, poztowid, ilosc, cenazak, iloscsprz)"
                            " select i, i, 39 + i % 2, 10, 2.5, 10 from generate_series(1, 365) i"))
        && r(QStringLiteral("analyze"));
}

// The plain reading: the year's lines' issue value by the schema's unit cost.
qint64 zapytanie(const QSqlDatabase &db, QString &suma)
{
    QElapsedTimer t;
    t.start();
    db::SqlQuery q(db, QStringLiteral(
        "select sum(round(m.ilosc * vask_cena_zak_jsprz(pdp.zakupnetto, pdp.iloscpoksprz, pdp.cenajed, pdp.ilosc,"
        " pdp.iloscsprz), 4)) as wartosc from poztrsprz t join poztrpozmag m on m.poztrid = t.id"
        " join pozmag pm on pm.id = m.pozmagid join pozdokprzych pdp on pdp.id = pm.pozdokprzychid"
        " where t.data between :od and :do"));
    q.bind(QStringLiteral(":od"), QDateTime(QDate(2025, 1, 1), QTime(0, 0)))
        .bind(QStringLiteral(":do"), QDateTime(QDate(2025, 12, 31), QTime(23, 59, 59)));
    if (!q.exec() || !q.next())
        return -1;
    suma = q.text(QStringLiteral("wartosc"));
    return t.nsecsElapsed();
}

// Each figure's own time, to see where the fill spends it.
void szczegoly(const QSqlDatabase &db, const reports::TPTSBilMagDok &p)
{
    using R = reports::RuchBilMag;
    reports::TBilMagDok dm(db);
    const auto czas = [](const char *nazwa, auto &&f) {
        QElapsedTimer t;
        t.start();
        f();
        std::printf("    %-14s %8.1f ms\n", nazwa, t.nsecsElapsed() / 1e6);
    };
    czas("StanMag od", [&] { reports::StanMagWartosc(db, p.DataOd.addSecs(-1)); });
    czas("StanMag do", [&] { reports::StanMagWartosc(db, p.DataDo); });
    czas("StanMagSur", [&] { reports::StanMagSurWartosc(db, p.DataDo); });
    const struct
    {
        const char *nazwa;
        R r;
        int typ;
    } ruchy[] = {{"PZ", R::PZ, 0},           {"PN", R::PN, 0},         {"MMPlus", R::MMPlus, 0},
                 {"RN", R::RN, 0},           {"MMMinus", R::MMMinus, 0}, {"Sprz", R::Sprz, 0},
                 {"RW", R::RW, 0},           {"WZ", R::WZ, 0},         {"WZGotowka", R::WZGotowka, 0},
                 {"PZKIlosc", R::PZKIlosc, 0}, {"SprzKor", R::SprzKor, 0}, {"SprzWew", R::SprzWew, 0},
                 {"SprzWewKor", R::SprzWewKor, 0}, {"RWKor", R::RWKor, 0}, {"WZKor", R::WZKor, 0},
                 {"WZKorGotowka", R::WZKorGotowka, 0}, {"SprzSur", R::SprzSur, 0}, {"PrzychSur", R::PrzychSur, 44},
                 {"RozchSur", R::RozchSur, 47}};
    for (const auto &r : ruchy)
        czas(r.nazwa, [&] { dm.Ruch(r.r, p.DataOd, p.DataDo, r.typ); });
    czas("grouped passes", [&] { dm.RuchyZbiorcze(p.DataOd, p.DataDo); });
    for (int b = 1; b <= 4; ++b)
        czas("block", [&] {
            dm.OtworzBlok(reports::BlokBilMag(b), p.DataOd, p.DataDo);
            dm.ZamknijBlok();
        });
}

int runTurnover(bench::BenchCluster &cluster, const QString &kopia)
{
    QSqlDatabase db = cluster.freshDatabase(QStringLiteral("vask_bench_stock_turnover"));
    QString error;
    QElapsedTimer seed;
    seed.start();
    if (!db.isOpen() || !db::createStationSchema(db, &error) || !przygotuj(db)) {
        std::printf("  the station could not be prepared: %s\n", qPrintable(error));
        return 1;
    }
    std::printf("seeded in %.1f s\n", seed.nsecsElapsed() / 1e9);
    QTemporaryDir dir;
    if (!dir.isValid() || !InitPrintManager(dir.path() + QLatin1Char('/'), dir.filePath(QStringLiteral("tmp"))))
        return 1;
    reports::RegisterBilMagDok();
    reports::BilMagDokEnv().db = db;
    reports::BilMagDokEnv().pola = {[] { return QStringLiteral("Stacja Paliw Ajent sp. z o.o."); },
                                    [] { return QStringLiteral("Kraków"); }, [] { return QStringLiteral("Jan Nowak"); }, nullptr};
    reports::BilMagDokEnv().SymbolStacji = [] { return QStringLiteral("KR01"); };

    QString suma;
    const qint64 sel = zapytanie(db, suma);
    reports::TPTSBilMagDok p{QDateTime(QDate(2025, 12, 31), QTime(23, 59, 59)), QDateTime(QDate(2025, 1, 1), QTime(0, 0))};
    QString plik = dir.filePath(QStringLiteral("BILMAGDOK.PRT"));
    const long przed = bench::statusKb("VmRSS:");
    bench::resetPeak();
    QElapsedTimer t;
    t.start();
    const int kod = TemplatePrinter()->PrintToFile(reports::kBilMagDok, &p, plik, QString());
    const qint64 wyd = t.nsecsElapsed();
    const long szczyt = bench::peakKb();
    const QString blad = TemplatePrinter()->LastError();
    if (!kopia.isEmpty()) {
        QFile::remove(kopia);
        if (!QFile::copy(plik, kopia))
            std::printf("  the copy %s could not be written\n", qPrintable(kopia));
    }
    reports::BilMagDokEnv() = {};
    DonePrintManager();
    if (sel < 0 || kod != 0) {
        std::printf("  the SELECT or the fill failed (%d): %s\n", kod, qPrintable(blad));
        return 1;
    }
    const double stosunek = double(wyd) / double(sel);
    const bool ok = stosunek <= kLimit;
    std::printf("a year of %d sale lines with batch links, %d issue documents, %d receipt lines, 365 snapshots"
                " (%u cores):\n",
                kLinie, kDokumenty, kPrzyjecia, std::thread::hardware_concurrency());
    std::printf("  plain SELECT of the year's issue value %.1f ms (%s), template 203 for the year %.1f ms (%lld bytes),"
                " ratio %.2f (limit %.1f)%s\n",
                sel / 1e6, qPrintable(suma), wyd / 1e6, static_cast<long long>(QFile(plik).size()), stosunek, kLimit,
                ok ? "" : "  NOT MET");
    std::printf("  memory: %ld kB before the fill, peak %ld kB during it\n", przed, szczyt);
    if (qEnvironmentVariableIsSet("VASK_BENCH_DETAIL"))
        szczegoly(db, p);
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    vask::platform::keepLocalTimeZoneLoaded();
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    int unused = 0;
    QString socketFolder;
    QStringList args = app.arguments().mid(1);
    QString kopia;
    for (auto it = args.begin(); it != args.end();) {
        if (it->endsWith(QLatin1String(".prt"), Qt::CaseInsensitive)) {
            kopia = *it;
            it = args.erase(it);
        } else {
            ++it;
        }
    }
    bench::readArguments(args, unused, socketFolder);
    bench::BenchCluster cluster(socketFolder);
    return cluster.ok() ? runTurnover(cluster, kopia) : 1;
}
