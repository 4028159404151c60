// The sales-margin statement in purchase mode: a month of 200,000 receipt
// lines and 20,000 invoice lines (single invoices, invoices made from
// receipts and from WZ, corrections) with their lots, every document kind
// asked for, filled into a print file (template 17), beside the bare
// statement run and read on the same connection in the same run. Medians
// of three runs each. Limits: the fill under 10 s and within 3 times the
// bare statement.
//
// Usage: bench_matsprz [socket folder]   (without one it starts a throwaway
// cluster of its own and removes it at the end)

#include "db/schema/stationschema.h"
#include "db/sql/sqlquery.h"
#include "platform/localzone.h"
#include "print/vorbenk.h"
#include "statements/matsprz.h"
#include "statements/ptmatsprz.h"
#include "support/benchsupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>

using namespace vask;
using statements::TPSMatSprz;

namespace {

QString S(const char *t) { return QString::fromUtf8(t); }

// Must stay below 300,000: the invoice and WZ lines take transaction ids from 300000 + i * 10 + l,
// and a receipt with the same id would be joined to their lots as well.
constexpr int kParagony = 200000;  // receipt lines, one transaction each
// Keep it a multiple of 4, so that the four kinds are equal in number (500 each), and at most
// 10,000: the refdok ids of the WZ invoices count up from 21, those of the receipt invoices from
// 100,020, and beyond that count the two ranges meet.
constexpr int kFaktury = 2000;     // invoices of 10 lines
constexpr int kPrzebiegi = 3;
constexpr double kLimitMs = 10000;
constexpr double kLimit = 3.0;

// December 2026, minute by minute over the lines.
QString chwila(const char *i, int n)
{
    // The span is divided by n first, so rows lie evenly: 200,000 receipts are 13.392 s apart,
    // 2,000 invoices 22 min 19.2 s. The WZ headers take an hour off this time to precede their
    // invoice, which puts the WZ of invoice 2 on 30 November.
    return QStringLiteral("timestamp '2026-12-01' + (%1) * (interval '31 days' / %2)").arg(QString::fromLatin1(i)).arg(n);
}

// Milliseconds of wall time for whole calls of f, so whatever f does besides its main work, such
// as building the SQL text or removing a file, is in the figure.
double mediana(const std::function<void()> &f)
{
    QList<double> t;
    for (int i = 0; i < kPrzebiegi; ++i) {
        QElapsedTimer e;
        e.start();
        f();
        t << double(e.nsecsElapsed()) / 1e6;
    }
    return bench::median(t);
}

// Goods 10001..11000 (the first five fuel) in 20 groups; two purchase lines and lots each.
// Receipts 1..200,000 take one lot each; invoices of four kinds by i % 4:
// single (their lines with lots of their own), made from receipts (linked
// line to line to receipts 1..5,000, which they took), made from WZ (the WZ
// lines have the lots), corrections of the single ones.
bool przygotuj(const QSqlDatabase &db)
{
    // The inserts below must agree on goods and lots. Lots 2g - 1 and 2g belong to goods 10000 +
    // g. Receipt i sells goods 10001 + i % 1000 from lot (1 + i % 1000) * 2 - i % 2: receipt 7
    // sells goods 10008 from lot 15, and the lot insert gives lot 15 the goods 10000 + (15 + 1) /
    // 2, the same. Invoice and WZ lines take the even lot.
    const QString par = QString::number(kParagony);
    // The last index, not the count: invoices are numbered from 0 and generate_series includes
    // both ends. Counting from 0 also lets correction i point at the single invoice i - 3, as 3 at
    // 0 and 7 at 4.
    const QString fv = QString::number(kFaktury - 1);
    // The chain stops at the first statement that fails. Fuel quantities are in hundredths: 3000 *
    // 659 / 100 = 19,770, while other goods cost 1 * 659. Lines of invoices made from receipts or
    // WZ carry transaction 0 and are tied to their source lines by refdok; invoice 1 gets receipts
    // 21..40, two a line. VACUUM cannot run inside a transaction block, so it has a call to
    // itself, and it comes last to give the planner statistics over the full tables.
    return bench::run(db, S(
               "insert into grupypoztow (id, nr, nazwa, dzialid) select 100 + g, g::text, 'Grupa ' || g, 1 + g % 4 "
               "from generate_series(1, 20) g;"
               "insert into poztow (id, nazwa, indtow, typpoztow, grupaid) select 10000 + i, 'Towar ' || i, 'T' || i, "
               "case when i <= 5 then 1 else 2 end, 101 + i % 20 from generate_series(1, 1000) i;"
               "insert into pozdokprzych (id, poztowid, ilosc, iloscsprz, cenajed, iloscpoksprz, zakupnetto, vatprocent) "
               "select i, 10000 + (i + 1) / 2, 100000, 100000, 150 + i % 97, case when i % 2 = 0 then 100000 else 0 end, "
               "case when i % 2 = 0 then 1700 + i % 50 else 0 end, 2300 from generate_series(1, 2000) i;"
               "insert into pozmag (id, poztowid, pozdokprzychid, ilosc, iloscpoczatkowa) "
               "select i, 10000 + (i + 1) / 2, i, 100000, 100000 from generate_series(1, 2000) i"))
        && bench::run(db, S("insert into nagltr (nagltrid, nrparagonu, fisk, data) select i, 'P' || i, 1, ") + chwila("i", kParagony)
                              + S(" from generate_series(1, ") + par + S(") i"))
        && bench::run(db, S("insert into poztrsprz (id, numer, poztowid, data, typdok, ilosc, dokwtornyid, uzytkownikid) "
                            "select i, i, 10001 + i % 1000, ") + chwila("i", kParagony)
                              + S(", 12, case when i % 1000 < 5 then 3000 else 1 end, 0, 1 + i % 5 from generate_series(1, ")
                              + par + S(") i"))
        && bench::run(db, S("insert into pozdokrozch (id, poztransakcid, nagltrid, poztowid, ilosc, cenajed, kwota, vatwartproc) "
                            "select i, i, i, 10001 + i % 1000, case when i % 1000 < 5 then 3000 else 1 end, 659, "
                            "case when i % 1000 < 5 then 19770 else 659 end, 2300 from generate_series(1, ") + par + S(") i"))
        && bench::run(db, S("insert into poztrpozmag (id, pozmagid, poztrid, ilosc) select i, (1 + i % 1000) * 2 - i % 2, i, "
                            "case when i % 1000 < 5 then 3000 else 1 end from generate_series(1, ") + par + S(") i"))
        // The invoices and, for those of WZ, their WZ (ids 2,000,000 up).
        && bench::run(db, S("insert into nagldokrozch (id, typdok, nrdok, data, dotyczytypdok, dotyczydokid, standokumentu, "
                            "kontrahid, uzytkownikid) select 1000000 + i, case when i % 4 = 3 then 10 else 1 end, 'F' || i, ")
                              + chwila("i", kFaktury)
                              + S(", (array[0, 12, 3, 0])[1 + i % 4], case when i % 4 = 3 then 1000000 + i - 3 end, "
                                  "case when i % 8 = 2 then 16777216 else 0 end, 1 + i % 30, 1 + i % 5 "
                                  "from generate_series(0, ") + fv + S(") i;"
                              "insert into nagldokrozch (id, typdok, nrdok, data, dotyczytypdok, dotyczydokid, standokumentu, "
                              "kontrahid, uzytkownikid) select 2000000 + i, 3, 'W' || i, ") + chwila("i", kFaktury)
                              + S(" - interval '1 hour', 0, 1000000 + i, 0, 1 + i % 30, 1 + i % 5 from generate_series(0, ") + fv
                              + S(") i where i % 4 = 2"))
        && bench::run(db, S("insert into pozdokrozch (id, nagldokrozchid, poztransakcid, poztowid, ilosc, cenajed, kwota, "
                            "vatwartproc, dodid) select 10000000 + i * 10 + l, 1000000 + i, "
                            "case when i % 4 = 0 then 300000 + i * 10 + l else 0 end, 10001 + (i * 10 + l) % 1000, "
                            "case when i % 4 = 3 then 0 when (i * 10 + l) % 1000 < 5 then 5000 else 2 end, 659, "
                            "case when i % 4 = 3 then 0 when (i * 10 + l) % 1000 < 5 then 32950 else 1318 end, 2300, "
                            "case when i % 4 = 3 then 10000000 + (i - 3) * 10 + l else 0 end "
                            "from generate_series(0, ") + fv + S(") i, generate_series(0, 9) l;"
                            "insert into pozdokrozch (id, nagldokrozchid, poztransakcid, poztowid, ilosc, cenajed, kwota, vatwartproc) "
                            "select 20000000 + i * 10 + l, 2000000 + i, 300000 + i * 10 + l, 10001 + (i * 10 + l) % 1000, "
                            "case when (i * 10 + l) % 1000 < 5 then 5000 else 2 end, 659, "
                            "case when (i * 10 + l) % 1000 < 5 then 32950 else 1318 end, 2300 "
                            "from generate_series(0, ") + fv + S(") i, generate_series(0, 9) l where i % 4 = 2;"
                            "insert into poztrpozmag (id, pozmagid, poztrid, ilosc) select 1000000 + i * 10 + l, "
                            "(1 + (i * 10 + l) % 1000) * 2, 300000 + i * 10 + l, "
                            "case when (i * 10 + l) % 1000 < 5 then 5000 else 2 end "
                            "from generate_series(0, ") + fv + S(") i, generate_series(0, 9) l where i % 4 in (0, 2)"))
        // Line to line: the WZ lines, and two receipts for each line of an
        // invoice made from receipts.
        && bench::run(db, S("insert into refdok (id_refdok, id_typ, id_rec, id_typdotyczy, id_recdotyczy) "
                            "select 1 + i * 10 + l, 9, 10000000 + i * 10 + l, 9, 20000000 + i * 10 + l "
                            "from generate_series(0, ") + fv + S(") i, generate_series(0, 9) l where i % 4 = 2;"
                            "insert into refdok (id_refdok, id_typ, id_rec, id_typdotyczy, id_recdotyczy) "
                            "select 100000 + i * 20 + l * 2 + k, 9, 10000000 + i * 10 + l, 9, 1 + (i * 20 + l * 2 + k) % "
                            "(") + par + S(" / 4) from generate_series(0, ") + fv
                              + S(") i, generate_series(0, 9) l, generate_series(0, 1) k where i % 4 = 1"))
        && bench::run(db, S("vacuum analyze"));
}

// The fill and the bare statement both run on these options, so a change here moves both timings
// and the ratio still compares like with like.
TPSMatSprz wszystko()
{
    TPSMatSprz o;
    o.DataOd = QDateTime(QDate(2026, 12, 1), QTime(0, 0));
    // The last second of the month is enough for the invoices: number 1999 is dated 23:37:40.8 on
    // this day.
    o.DataDo = QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59));
    // The bit index is the document type number itself. Of these, przygotuj writes only types 1, 3
    // and 12; its corrections have type 10 and are not in the list.
    for (int t : {1, 3, 4, 12, 18, 38, 47, 64})
        o.TypyDok.set(std::size_t(t));
    o.RodzajeFV = 3;
    o.FVZbWZGotowka = o.WZGotowka = o.RNKorektyPZ = o.MMMinus = o.Korekty = true;
    o.Zakup = o.Sprzedaz = o.Marza = true;
    o.Kryterium = 4;
    o.Paliwa = true;
    return o;
}

// The result is the process's exit code: 0 only when both limits hold, 1 for a failed setup, a
// failed fill, an exception or a missed limit.
int runAll(bench::BenchCluster &cluster)
{
    QSqlDatabase db = cluster.freshDatabase(S("vask_bench_matsprz"));
    QString error;
    // Evaluated left to right: the schema has to exist before przygotuj can insert into it.
    if (!db.isOpen() || !db::createStationSchema(db, &error) || !przygotuj(db)) {
        std::printf("  the month could not be prepared: %s\n", qPrintable(error));
        return 1;
    }
    try {
        QTemporaryDir dir;
        // QTemporaryDir::path() ends without a slash, so one is added for the folder argument. The
        // directory is deleted when 'dir' leaves the try block, on an exception too.
        if (!InitPrintManager(dir.path() + QLatin1Char('/'), dir.filePath(S("tmp")))) {
            std::printf("  the print engine could not be made\n");
            return 1;
        }
        statements::RegisterMatSprzPrint();
        statements::UstawSesjeMatSprz(db);
        TPSMatSprz o = wszystko();
        // Collects the codes of all four fills with |=, so a single failure is kept even if later
        // fills succeed. The combined value says only zero or not zero.
        int wynik = 0;
        qint64 bajty = 0;
        // Reading the size and removing the file belong to the timed call. Removal keeps the print
        // files from piling up over the runs; 'bajty' holds the size from the last one.
        const auto wypelnij = [&] {
            QString plik;
            wynik |= TemplatePrinter()->PrintToFile(statements::SzablonMatSprz(o), &o, plik, QString());
            bajty = QFile(plik).size();
            QFile::remove(plik);
        };
        int wiersze = 0;
        // Takes its text and parameters from the same options as the fill and reads to the last
        // row, so that fetching is timed along with execution.
        const auto goly = [&] {
            const auto t = statements::TekstZapytaniaMatSprz(o, false, nullptr);
            db::SqlQuery q(db, t->sql);
            for (const auto &[nazwa, wartosc] : t->parametry)
                q.bind(nazwa, wartosc);
            q.run();
            // Reset on each run; otherwise the count printed at the end would be the sum of four
            // runs.
            wiersze = 0;
            while (q.next())
                ++wiersze;
        };
        // One untimed run of each, so that first-time costs such as loading pages into the
        // server's cache stay out of both medians.
        wypelnij();
        goly();
        const double tWydruk = mediana(wypelnij);
        const double tGoly = mediana(goly);
        // Copied while the print manager is still up, because the message is printed only after
        // DonePrintManager.
        const QString blad = TemplatePrinter()->LastError();
        // An empty handle replaces the connection, so the statement module does not keep it after
        // runAll ends.
        statements::UstawSesjeMatSprz(QSqlDatabase());
        DonePrintManager();
        // Checked after the teardown, so a failed fill leaves the session and the print manager
        // released as well.
        if (wynik != 0) {
            std::printf("  the fill failed: %s\n", qPrintable(blad));
            return 1;
        }
        // The floor of 0.001 ms keeps the division defined if the bare median comes out as zero.
        const double r = tWydruk / std::max(tGoly, 0.001);
        std::printf("sales-margin statement, purchase mode: %d receipt lines, %d invoice lines (ms, medians of %d)\n",
                    kParagony, kFaktury * 10, kPrzebiegi);
        std::printf("  template 17 filled into a print file (%lld bytes)  %8.1f\n", qint64(bajty), tWydruk);
        std::printf("  the bare statement, %d rows read               %8.1f\n", wiersze, tGoly);
        // Both conditions count: a fill of 9,000 ms is under the time limit, but beside a bare
        // statement of 2,900 ms its ratio is 3.10 and the run fails.
        const bool ok = r <= kLimit && tWydruk < kLimitMs;
        std::printf("  ratio %.2f (limit %.1f), fill under %.0f ms: %s\n", r, kLimit, kLimitMs, ok ? "ok" : "OVER THE LIMIT");
        return ok ? 0 : 1;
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
    // Line buffering makes each result line appear at once even when the output goes to a pipe or
    // a file.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // readArguments wants a variable for a number of seconds; this bench has a fixed number of
    // runs and ignores it.
    int unused = 0;
    QString socketFolder;
    bench::readArguments(app.arguments().mid(1), unused, socketFolder);
    // Declared here so that it outlives the database handle, which is local to runAll.
    bench::BenchCluster cluster(socketFolder);
    return cluster.ok() ? runAll(cluster) : 1;
}
