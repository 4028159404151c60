// The VAT register of sales invoices (template 7) and the listing of sales in
// currency forms (template 65) over a month of 5,000 invoices of 3 positions
// each, every invoice paid in a currency form whose rate changes mid-month,
// each beside one plain SELECT of the same sums on the same database in the
// same run. Measured, the best of three runs each. Limits: each printout
// under 3 s and within 10 times its SELECT.
//
// Usage: bench_registers [socket folder]   (without one it starts a
// throwaway cluster of its own and removes it at the end)

#include "platform/localzone.h"
#include "registerstation.h"

#include "db/records/dataczas.h"
#include "db/schema/stationschema.h"
#include "db/session/odacdbmanager.h"
#include "db/sql/sqlquery.h"
#include "print/printpaths.h"
#include "print/vorbenk.h"
#include "printouts/rejsprz.h"
#include "printouts/spwal.h"
#include "support/benchsupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

using namespace vask;

namespace {

// Sets both the number of invoices generated and the number odczytRejestru expects back. Invoice i
// is dated 1 March 00:05 plus i times 530 seconds, so the last one, 30 days 16:06:40 later, lands
// on 31 March at 16:11:40. Above 5,053 the later invoices would fall outside the measured month.
constexpr int kFaktury = 5000;
constexpr int kPrzebiegi = 3;
constexpr double kLimitStosunku = 10.0;
constexpr double kLimitMs = 3000.0;

// The statements are joined with &&, so the first failure ends the fill and returns false.
// Clearing vat keeps the fixed ids 1 to 7 from colliding with rows already there. Position ids are
// i * 3 + l and cannot overlap: invoice 1 takes 3 to 5, invoice 2 takes 6 to 8. The second rate
// row, of 16 March 12:00, leaves 2,526 invoices before it and 2,474 after. The closing analyze
// gives the planner statistics on the freshly loaded tables.
bool przygotujRejestry(const QSqlDatabase &db)
{
    const auto r = [&db](const QString &sql) { return bench::run(db, sql); };
    // Invoices spread over March 2026, 3 positions each at three rates.
    return r(QStringLiteral("delete from vat"))
        && r(QStringLiteral("insert into vat (id, aktywna, wartosc, symbol) values (1, 1, 2300, 1), (2, 1, 800, 2), "
                            "(3, 1, 500, 4), (4, 1, 0, 8), (5, 1, 0, 16), (6, 1, 0, 32), (7, 1, 0, 64)"))
        && r(QStringLiteral("insert into formplat (id, aktywny, nazwa, typ) values (900, 1, 'EUR', 129)"))
        && r(QStringLiteral("insert into przelwal (id, formplatid, przelzl, przelwal, data) values "
                            "(900, 900, 430, 100, '2026-02-20'), (901, 900, 425, 100, '2026-03-16 12:00')"))
        && r(QStringLiteral("insert into nagldokrozch (id, typdok, nrdok, data, datasprzedazy, kontrahnazwa, nip, "
                            "miejscowosc, kodpoczt, ulicanumer, standokumentu, dotyczytypdok, razemwartosc, razemvat, "
                            "platnikid, previd) select i, 1, 'FV/' || i || '/2026', "
                            "timestamp '2026-03-01 00:05' + (i * interval '530 seconds'), "
                            "timestamp '2026-03-01 00:05' + (i * interval '530 seconds'), 'Klient ' || i, '5260250274', "
                            "'Kraków', '30-001', 'Polna 3', 0, 0, 3690, 303, 0, 0 from generate_series(1, %1) i")
                 .arg(kFaktury))
        && r(QStringLiteral("insert into pozdokrozch (id, nagldokrozchid, lp, poztowid, poztownazwa, ilosc, vatwartproc, "
                            "vatsymbol, cenajed, kwota) select i * 3 + l, i, l + 1, 0, 'Towar', 1, "
                            "(array[2300, 800, 0])[l + 1], (array[1, 2, 64])[l + 1], 1230, 1230 "
                            "from generate_series(1, %1) i, generate_series(0, 2) l").arg(kFaktury))
        && r(QStringLiteral("insert into fpldok (id, dokid, tabledok, formaplid, kwota, kwotavat, terminpl) "
                            "select i, i, 18, 900, 36.90, 3.03, 0 from generate_series(1, %1) i").arg(kFaktury))
        && r(QStringLiteral("analyze"));
}

// Returns the nanoseconds spent preparing, executing and reading the whole result, or -1 if
// execution fails, which leaves suma as it was. The statement has to use both :od and :do and call
// its total suma.
qint64 zapytanie(const QSqlDatabase &db, const QString &sql, qint64 &suma)
{
    QElapsedTimer t;
    t.start();
    db::SqlQuery q(db, sql);
    q.bind(QStringLiteral(":od"), QDateTime(QDate(2026, 3, 1), QTime(0, 0)))
        .bind(QStringLiteral(":do"), QDateTime(QDate(2026, 3, 31), QTime(23, 59, 59)));
    if (!q.exec())
        return -1;
    // The caller hands in the same variable every round, so without this reset the total would
    // grow with each run.
    suma = 0;
    while (q.next())
        suma += q.integer(QStringLiteral("suma"));
    return t.nsecsElapsed();
}

// The record travels as an untyped pointer, so the compiler cannot catch a mismatch: WydrukRejSprz
// goes with a TPSRejSprz, WydrukSpWal with a TPSSpWal. A non-zero answer from the printer becomes
// -1.
qint64 wypelnijRejestr(TTemplatePrinter &printer, quint16 wzorzec, void *record, const QString &plik, qint64 &bajty)
{
    QString nazwa = plik;
    // Both templates print to the same path, so a leftover file could lend its size to the next
    // printout. Removing it before the clock starts keeps the deletion out of the time.
    QFile::remove(nazwa);
    QElapsedTimer t;
    t.start();
    const int kod = printer.PrintToFile(wzorzec, record, nazwa, QString());
    const qint64 ns = t.nsecsElapsed();
    bajty = QFile(nazwa).size();
    if (kod != 0) {
        std::printf("  the printout of template %u answered %d\n", unsigned(wzorzec), kod);
        return -1;
    }
    return ns;
}

// The register's data alone: the source's Open, without the laying out.
qint64 odczytRejestru(TTemplatePrinter &printer, printouts::TPSRejSprz p)
{
    QElapsedTimer t;
    t.start();
    printouts::TPrintSourceRejSprz s(printouts::WydrukRejSprz, &printer);
    // p was taken by value, so SetParams gets a private copy and the caller's record stays the
    // same for the next round.
    if (!s.SetParams(&p))
        return -1;
    s.Open();
    // Counted before Close, while the source still holds its documents. A number other than
    // kFaktury turns the time into -1, so a quick but incomplete read cannot count as a result.
    const bool ok = s.Dokumenty().size() == size_t(kFaktury);
    s.Close();
    return ok ? t.nsecsElapsed() : -1;
}

// Locals go in reverse order: the printer before the factory it points to, and both before the
// station withdraws the global settings and database manager.
int runRegisters(bench::BenchCluster &cluster)
{
    QSqlDatabase db = cluster.freshDatabase(QStringLiteral("vask_bench_registers"));
    QString error;
    if (!db.isOpen() || !db::createStationSchema(db, &error) || !przygotujRejestry(db)) {
        std::printf("  the station could not be prepared: %s\n", qPrintable(error));
        return 1;
    }
    bench::RegisterStation stacja(db);
    if (!stacja.ok())
        return 1;
    TTemplateFactory factory;
    printouts::DodajWzorceRejSprz(factory);
    printouts::DodajWzorzecSpWal(factory);
    TTemplatePrinter printer(&factory);
    const QString plik = stacja.file(QStringLiteral("REJ.PRT"));

    printouts::TPSRejSprz rej;
    rej.DataOd = db::DateTimeToData(QDateTime(QDate(2026, 3, 1), QTime(0, 0)));
    rej.DataDo = db::DateTimeToData(QDateTime(QDate(2026, 3, 31), QTime(0, 0)));
    // The hour is the last member, so this is 23:59:59. DataDo carries only the day; together they
    // match the :do bound in zapytanie, and both sides cover the same span.
    rej.CzasDo = db::TCzas{0, 59, 59, 23};
    printouts::TPSSpWal wal;
    wal.DataOd = rej.DataOd;
    wal.DataDo = rej.DataDo;
    wal.CzasDo = rej.CzasDo;
    const QString sqlRej = QStringLiteral(
        "select p.vatsymbol, sum(p.kwota) as suma from pozdokrozch p join nagldokrozch n on n.id = p.nagldokrozchid "
        "where n.typdok = 1 and n.data between :od and :do group by p.vatsymbol");
    // The fill stores 36.90 per payment, so the sum is multiplied by 100 and rounded to be read as
    // an integer. Both statements then reach the same total: 5,000 x 3 x 1,230 = 5,000 x 3,690 =
    // 18,450,000.
    const QString sqlWal = QStringLiteral(
        "select f.formaplid, round(sum(f.kwota) * 100) as suma from fpldok f join nagldokrozch n on n.id = f.dokid "
        "and f.tabledok = 18 where n.typdok in (1, 2) and n.data between :od and :do group by f.formaplid");

    qint64 sRej = -1, sWal = -1, wRej = -1, wWal = -1, oRej = -1, sumaRej = 0, sumaWal = 0, bRej = 0, bWal = 0;
    // A negative value means no time yet, so the first run is taken as it is; without that test
    // std::min would keep -1 for good. Times of 50, 40 and 45 leave 40.
    const auto najlepszy = [](qint64 &naj, qint64 ns) { naj = naj < 0 ? ns : std::min(naj, ns); };
    // Each round takes all five measurements in turn, so a passing load on the machine can touch
    // both sides, and the minimum drops slow rounds such as one with cold caches.
    for (int i = 0; i < kPrzebiegi; ++i) {
        const qint64 a = zapytanie(db, sqlRej, sumaRej);
        const qint64 b = wypelnijRejestr(printer, printouts::WydrukRejSprz, &rej, plik, bRej);
        const qint64 c = zapytanie(db, sqlWal, sumaWal);
        const qint64 d = wypelnijRejestr(printer, printouts::WydrukSpWal, &wal, plik, bWal);
        const qint64 e = odczytRejestru(printer, rej);
        if (a < 0 || b < 0 || c < 0 || d < 0 || e < 0)
            return 1;
        najlepszy(oRej, e);
        najlepszy(sRej, a);
        najlepszy(wRej, b);
        najlepszy(sWal, c);
        najlepszy(wWal, d);
    }

    const auto wiersz = [](const char *co, qint64 sel, qint64 wyd, qint64 bajty, qint64 suma) {
        // Both limits must hold. With a SELECT of 20 ms, a printout of 150 ms gives 7.5 and
        // passes; one of 250 ms gives 12.5 and is NOT MET although far below 3,000 ms.
        const double stosunek = double(wyd) / double(sel);
        const bool ok = stosunek <= kLimitStosunku && wyd / 1e6 <= kLimitMs;
        std::printf("  %s: SELECT of the sums %.1f ms (%lld grosze), printout %.1f ms (%lld bytes), ratio %.1f "
                    "(limits %.0f ms, %.0fx)%s\n",
                    co, sel / 1e6, static_cast<long long>(suma), wyd / 1e6, static_cast<long long>(bajty), stosunek,
                    kLimitMs, kLimitStosunku, ok ? "" : "  NOT MET");
        return ok;
    };
    std::printf("a month of %d invoices of 3 positions, best of %d runs:\n", kFaktury, kPrzebiegi);
    const bool a = wiersz("template 7, the sales register", sRej, wRej, bRej, sumaRej);
    std::printf("    of which the register's data (its source's Open): %.1f ms\n", oRej / 1e6);
    // Kept in its own variable so that this line is printed even when the first printout missed
    // its limits; the && comes only afterwards.
    const bool b = wiersz("template 65, the currency sales", sWal, wWal, bWal, sumaWal);
    return a && b ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    vask::platform::keepLocalTimeZoneLoaded();
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // readArguments also fills in a number, which has no use here because the data size is fixed
    // by kFaktury.
    int unused = 0;
    QString socketFolder;
    bench::readArguments(app.arguments().mid(1), unused, socketFolder);
    bench::BenchCluster cluster(socketFolder);
    return cluster.ok() ? runRegisters(cluster) : 1;
}
