// The purchase register (template 53) over a month of 1,000 goods receipts
// with 10,000 positions and a stock lot each, beside one plain SELECT of the
// same sums on the same database in the same run. Measured, the best of
// three runs each. Limits: the printout under 3 s and within 10 times its
// SELECT.
//
// Usage: bench_zzpz [socket folder]   (without one it starts a throwaway
// cluster of its own and removes it at the end)

#include "platform/localzone.h"
#include "registerstation.h"

#include "db/records/dataczas.h"
#include "db/schema/stationschema.h"
#include "db/sql/sqlquery.h"
#include "print/vorbenk.h"
#include "printouts/zzpz.h"
#include "support/benchsupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <cstdio>

using namespace vask;

namespace {

// Receipt i is dated 1 March 00:05 plus i times 2,600 seconds, which puts the last one on 31 March
// at 02:18:20. Up to 1,030 receipts fit before the 23:59:59 bound; later ones would drop out of
// the measured month.
constexpr int kPrzyjecia = 1000;
// Also the step between position ids, i * 10 + l with l from 0 to 9: receipt 1 owns 10 to 19,
// receipt 2 owns 20 to 29, so ids stay unique at any value.
constexpr int kPozycjeNaPrzyjecie = 10;
constexpr int kPrzebiegi = 3;
constexpr double kLimitStosunku = 10.0;
constexpr double kLimitMs = 3000.0;

// Order matters at the end: the lots are selected from pozdokprzych, so the positions must be in
// place first, and each lot takes over its position's id. The modulo expressions stay within the
// rows inserted earlier, suppliers 1001 to 1020 and goods 1001 to 1050. A failing statement stops
// the chain and returns false.
bool przygotujPrzyjecia(const QSqlDatabase &db)
{
    const auto r = [&db](const QString &sql) { return bench::run(db, sql); };
    // Receipts spread over March 2026 from 20 suppliers, every tenth position
    // bought in cartons of 12 and sold by the piece.
    return r(QStringLiteral("insert into miary (id, nazwa) values (901, 'l'), (902, 'szt'), (903, 'karton')"))
        && r(QStringLiteral("insert into miaryzal (id, jedzakid, jedsprzedid, wielkosc) values (901, 903, 902, 12)"))
        && r(QStringLiteral("insert into kontrahent (id, aktywny, nazwa) select 1000 + i, 1, 'Dostawca ' || i "
                            "from generate_series(1, 20) i"))
        && r(QStringLiteral("insert into poztow (id, aktywny, nazwa, typpoztow) select 1000 + i, 1, 'Towar ' || i, "
                            "case when i <= 2 then 1 else 2 end from generate_series(1, 50) i"))
        && r(QStringLiteral("insert into nagldokprzych (id, nrdok, data, kontrahid, typdok, standokumentu) "
                            "select i, 'PZ/' || i || '/2026', timestamp '2026-03-01 00:05' + (i * interval '2600 seconds'), "
                            "1001 + i % 20, 5, 0 from generate_series(1, %1) i").arg(kPrzyjecia))
        && r(QStringLiteral("insert into pozdokprzych (id, nagldokprzychid, poztowid, cenajed, cenasprzed, vatsymbol, "
                            "vatprocent, jedzakupuid) select i * %2 + l, i, 1001 + (i + l) % 50, 4800, 599, "
                            "(array[1, 2])[1 + l % 2], (array[2300, 800])[1 + l % 2], case when l = 0 then 903 else 902 end "
                            "from generate_series(1, %1) i, generate_series(0, %2 - 1) l")
                 .arg(kPrzyjecia).arg(kPozycjeNaPrzyjecie))
        && r(QStringLiteral("insert into pozmag (id, poztowid, pozdokprzychid, ilosc, iloscpoczatkowa, jedsprzedid, pozmmid) "
                            "select p.id, p.poztowid, p.id, 24, 24, 902, 0 from pozdokprzych p"))
        && r(QStringLiteral("analyze"));
}

// The result has one row per receipt, and reading all 1,000 of them is part of the time. With 24
// pieces at 599 in each lot, a receipt sums to 10 x 24 x 599 = 143,760 and the month to
// 143,760,000. A failed execution gives -1 and leaves suma alone.
qint64 zapytanie(const QSqlDatabase &db, qint64 &suma)
{
    QElapsedTimer t;
    t.start();
    db::SqlQuery q(db, QStringLiteral(
        "select n.id, sum(m.iloscpoczatkowa * p.cenasprzed) as suma from nagldokprzych n "
        "join pozdokprzych p on p.nagldokprzychid = n.id join pozmag m on m.pozdokprzychid = p.id and m.pozmmid = 0 "
        "where n.typdok = 5 and n.data between :od and :do group by n.id"));
    // These bounds have to agree with DataOd, DataDo and CzasDo in runZZPZ, or the ratio would
    // compare different sets of receipts.
    q.bind(QStringLiteral(":od"), QDateTime(QDate(2026, 3, 1), QTime(0, 0)))
        .bind(QStringLiteral(":do"), QDateTime(QDate(2026, 3, 31), QTime(23, 59, 59)));
    if (!q.exec())
        return -1;
    suma = 0;
    while (q.next())
        suma += q.integer(QStringLiteral("suma"));
    return t.nsecsElapsed();
}

// The record and the path are copies, so whatever the printer does to them through the pointer or
// the name, the next round starts from the same values.
qint64 wypelnij(TTemplatePrinter &printer, printouts::TPSZZPZ p, QString plik, qint64 &bajty)
{
    // Without this, a run that wrote nothing could report the size of the file from the round
    // before.
    QFile::remove(plik);
    QElapsedTimer t;
    t.start();
    const int kod = printer.PrintToFile(printouts::WydrukZZPZ, &p, plik, QString());
    // The clock is read before the file size is looked up, so only the printing is timed.
    const qint64 ns = t.nsecsElapsed();
    bajty = QFile(plik).size();
    if (kod != 0) {
        std::printf("  the printout answered %d\n", kod);
        return -1;
    }
    return ns;
}

int runZZPZ(bench::BenchCluster &cluster)
{
    QSqlDatabase db = cluster.freshDatabase(QStringLiteral("vask_bench_zzpz"));
    QString error;
    if (!db.isOpen() || !db::createStationSchema(db, &error) || !przygotujPrzyjecia(db)) {
        std::printf("  the station could not be prepared: %s\n", qPrintable(error));
        return 1;
    }
    // Has to exist before anything is printed: it sets the global settings, the database manager
    // and the registers' session. It also owns the temporary folder that holds the output file, so
    // plik is usable only during its lifetime.
    bench::RegisterStation stacja(db);
    if (!stacja.ok())
        return 1;
    TTemplateFactory factory;
    printouts::DodajWzorzecZZPZ(factory);
    TTemplatePrinter printer(&factory);
    const QString plik = stacja.file(QStringLiteral("ZZPZ.PRT"));

    printouts::TPSZZPZ p;
    p.DataOd = db::DateTimeToData(QDateTime(QDate(2026, 3, 1), QTime(0, 0)));
    p.DataDo = db::DateTimeToData(QDateTime(QDate(2026, 3, 31), QTime(0, 0)));
    p.CzasDo = db::TCzas{0, 59, 59, 23};

    qint64 sel = -1, wyd = -1, suma = 0, bajty = 0;
    // The starting -1 stands for no measurement and is replaced by the first time; later times
    // count only when lower.
    const auto najlepszy = [](qint64 &naj, qint64 ns) { naj = naj < 0 ? ns : std::min(naj, ns); };
    for (int i = 0; i < kPrzebiegi; ++i) {
        const qint64 a = zapytanie(db, suma);
        const qint64 b = wypelnij(printer, p, plik, bajty);
        // One failed measurement ends the benchmark with exit code 1, so the figures below rest on
        // complete rounds.
        if (a < 0 || b < 0)
            return 1;
        najlepszy(sel, a);
        najlepszy(wyd, b);
    }

    const double stosunek = double(wyd) / double(sel);
    // Times are in nanoseconds, hence the division by 1e6 for the millisecond limit. A SELECT of
    // 30 ms allows a printout of up to 300 ms; from 300 ms of SELECT upwards the 3,000 ms limit is
    // the tighter one.
    const bool ok = stosunek <= kLimitStosunku && wyd / 1e6 <= kLimitMs;
    std::printf("a month of %d receipts with %d positions and their lots, best of %d runs:\n", kPrzyjecia,
                kPrzyjecia * kPozycjeNaPrzyjecie, kPrzebiegi);
    std::printf("  template 53, the purchase register: SELECT of the sums %.1f ms (%lld), printout %.1f ms (%lld bytes), "
                "ratio %.1f (limits %.0f ms, %.0fx)%s\n",
                sel / 1e6, static_cast<long long>(suma), wyd / 1e6, static_cast<long long>(bajty), stosunek, kLimitMs,
                kLimitStosunku, ok ? "" : "  NOT MET");
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    vask::platform::keepLocalTimeZoneLoaded();
    QCoreApplication app(argc, argv);
    // Line buffering makes each finished line appear at once, even when the output goes to a pipe
    // or a file.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    int unused = 0;
    QString socketFolder;
    bench::readArguments(app.arguments().mid(1), unused, socketFolder);
    bench::BenchCluster cluster(socketFolder);
    // The exit code is 0 only if the cluster came up, every round succeeded and both limits were
    // met.
    return cluster.ok() ? runZZPZ(cluster) : 1;
}
