// The sectioned accounting file of a busy day: 1,500 receipts of 3 lines,
// 100 invoices of 5 lines, 20 invoice corrections, 30 returns, every sale
// line drawing from two stock batches; the whole run of the driver beside
// one plain SELECT of the same rows (documents, positions, batch links,
// goods) with every column read, on the same database in the same run.
// Limit: the run within twice the SELECT; peak memory printed beside it.
//
// Usage: bench_sectioned_export [socket folder]   (without one it starts a
// throwaway cluster of its own and removes it at the end)

#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "db/schema/stationschema.h"
#include "db/sql/sqlquery.h"
#include "exports/sectioned/tessel3export.h"
#include "platform/localzone.h"
#include "support/benchsupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <cstdio>

using namespace vask;

namespace {

// Header ids are laid out in ranges: receipts from 1, invoices from 10001, corrections from 20001,
// returns from 30001. Each count must stay below 10000, or two kinds of document would claim the
// same id.
constexpr int kParagony = 1500;
constexpr int kFaktury = 100;
// At most kFaktury: correction i refers to invoice 10000 + i and copies its positions, so a
// correction past the last invoice would have no lines.
constexpr int kKorekty = 20;
// At most kParagony, because return i refers to receipt i and repeats the goods item of its first
// line.
constexpr int kZwroty = 30;
constexpr double kLimitRazy = 2.0;

// SQL text, pasted into the statements through arg() rather than bound, so that intervals can be
// added to it. The latest stamps still fall inside the 24 hours read below: receipt 1500 at 18:30,
// invoice 100 at 17:40, correction 20 at 02:20 and return 30 at 03:30.
const QString kDzien = QStringLiteral("timestamp '2026-03-05 06:00'");

bool przygotuj(const QSqlDatabase &db)
{
    // The calls are chained with &&, so the first failing statement ends the set-up and gives
    // false. In strings that go through arg(), the modulo sign needs its space: "i %2" would be
    // taken for the second placeholder and replaced by the row count.
    const auto r = [&db](const QString &sql) { return bench::run(db, sql); };
    // Only this day's dictionaries.
    return r(QStringLiteral("delete from miary; delete from grupypoztow; delete from formplat; delete from kontrahent;"
                            " delete from poztow"))
        && r(QStringLiteral("insert into miary (id, aktywny, nazwa, nazwaskr) values (1, 1, 'litr', 'l'), (2, 1, 'sztuka', 'szt')"))
        && r(QStringLiteral("insert into grupypoztow (id, aktywny, nazwa, nr) values (1, 1, 'OLEJE', 'G1'), (2, 1, 'NAPOJE', 'G2')"))
        && r(QStringLiteral("insert into formplat (id, aktywny, nazwa, typ) values (1, 1, 'GOTÓWKA', 1), (2, 1, 'Karta', 4)"))
        && r(QStringLiteral("insert into kontrahent (id, aktywny, nazwa, nip, miejscowosc, kodpoczt, ulicanumer)"
                            " select i, 1, 'Odbiorca ' || i, '111-' || i, 'Kraków', '30-001', 'Polna ' || i"
                            " from generate_series(1, 50) i"))
        && r(QStringLiteral("insert into poztow (id, aktywny, nazwa, typpoztow, grupaid, jednsprzedid)"
                            " select i, 1, 'Towar ' || i, case when i <= 3 then 1 else 2 end, case when i <= 3 then 0"
                            " else 1 + i % 2 end, case when i <= 3 then 1 else 2 end from generate_series(1, 40) i"))
        // Two receipts of stock: two batches of every goods item.
        && r(QStringLiteral("insert into nagldokprzych (id, typdok, nrdok, odbiorcadok, data) values"
                            " (1, 5, 'PZ/1', 'WZ/1', '2026-02-01'), (2, 5, 'PZ/2', 'WZ/2', '2026-02-02')"))
        && r(QStringLiteral("insert into pozdokprzych (id, nagldokprzychid, poztowid, ilosc, iloscsprz, cenajed,"
                            " zakupnetto, iloscpok, iloscpoksprz, vatprocent, dodid)"
                            " select b * 100 + i, b, i, 1000000, 1000000, 300 + b * 10, 0, 0, 0, 2300, 0"
                            " from generate_series(1, 40) i, generate_series(1, 2) b"))
        && r(QStringLiteral("insert into pozmag (id, poztowid, pozdokprzychid, ilosc, iloscpoczatkowa, jedsprzedid, pozmmid,"
                            " datapowstania) select id, poztowid, id, 1000000, 1000000, 0, 0, '2026-02-01'::timestamp + "
                            " nagldokprzychid * interval '1 day' from pozdokprzych"))
        // Receipts: lines 1..4500, three per receipt, half paid by card.
        && r(QStringLiteral("insert into nagldokrozch (id, typdok, nrdok, data, dotyczytypdok, standokumentu)"
                            " select i, 12, 'P' || i, %1 + i * interval '30 seconds', 0, 0 from generate_series(1, %2) i")
                 .arg(kDzien)
                 .arg(kParagony))
        && r(QStringLiteral("insert into poztrsprz (id, numer, poztowid, data, typdok, vatwartproc, vatsymbol, formapl,"
                            " jedsprzedid, ilosc, cenajedn) select (n.id - 1) * 3 + l, n.id, 1 + ((n.id * 3 + l) % 40), n.data,"
                            " 12, 2300, 1, 1 + n.id % 2, 1, 1, 500 from nagldokrozch n, generate_series(1, 3) l"
                            " where n.typdok = 12"))
        // Invoices: 100 of 5 lines, lines 100001 on.
        && r(QStringLiteral("insert into nagldokrozch (id, typdok, nrdok, data, datasprzedazy, kontrahid, dotyczytypdok,"
                            " standokumentu) select 10000 + i, 1, i || '/26', %1 + i * interval '7 minutes', %1,"
                            " 1 + i % 50, 0, 0 from generate_series(1, %2) i")
                 .arg(kDzien)
                 .arg(kFaktury))
        && r(QStringLiteral("insert into poztrsprz (id, numer, poztowid, data, typdok, vatwartproc, vatsymbol, formapl,"
                            " jedsprzedid, ilosc, cenajedn) select 100000 + (n.id - 10000) * 5 + l, 50000 + n.id,"
                            " 1 + ((n.id + l) % 40), n.data, 1, 2300, 1, 1, 1, 1, 500"
                            " from nagldokrozch n, generate_series(1, 5) l where n.typdok = 1"))
        // Invoice corrections of the first 20 invoices, every other one in quantity.
        && r(QStringLiteral("insert into nagldokrozch (id, typdok, nrdok, data, datasprzedazy, kontrahid, dotyczytypdok,"
                            " dotyczydokid, standokumentu) select 20000 + i, 10, 'K' || i || '/26',"
                            " %1 + interval '20 hours' + i * interval '1 minute', %1, 1 + i % 50, 0, 10000 + i,"
                            " case when i % 2 = 0 then 2048 else 0 end from generate_series(1, %2) i")
                 .arg(kDzien)
                 .arg(kKorekty))
        // Returns of the first 30 receipts' first lines, each its own sale line.
        && r(QStringLiteral("insert into nagldokrozch (id, typdok, nrdok, data, datasprzedazy, dotyczytypdok, dotyczydokid,"
                            " standokumentu) select 30000 + i, 17, 'Z' || i, %1 + i * interval '30 seconds',"
                            " %1 + interval '21 hours' + i * interval '1 minute', 0, i, 0 from generate_series(1, %2) i")
                 .arg(kDzien)
                 .arg(kZwroty))
        && r(QStringLiteral("insert into poztrsprz (id, numer, poztowid, data, typdok, vatwartproc, vatsymbol, formapl,"
                            " jedsprzedid, ilosc, cenajedn) select 200000 + (n.id - 30000), 90000 + n.id,"
                            " 1 + (((n.id - 30000) * 3 + 1) % 40), n.datasprzedazy, 17, 2300, 1, 1, 1, -1, 500"
                            " from nagldokrozch n where n.typdok = 17"))
        // The positions: receipts' and invoices' on their sale lines.
        && r(QStringLiteral("insert into pozdokrozch (id, nagldokrozchid, poztransakcid, poztowid, ilosc, kwota,"
                            " vatwartproc, vatsymbol, cenajed, cenajednprzedrabatem, jedsprzedid, lp, dodid, dotyczypozid)"
                            " select s.id, case when s.typdok = 12 then s.numer else s.numer - 50000 end, s.id, s.poztowid,"
                            " case when t.typpoztow = 1 then 2000 else 1 end, case when t.typpoztow = 1 then 10000 else 500 end,"
                            " 2300, 1, 500, 520, t.jednsprzedid, 1 + (s.id - 1) % 5, 0, 0"
                            " from poztrsprz s join poztow t on t.id = s.poztowid where s.typdok in (1, 12)"))
        && r(QStringLiteral("insert into pozdokrozch (id, nagldokrozchid, poztransakcid, poztowid, ilosc, kwota,"
                            " vatwartproc, vatsymbol, cenajed, cenajednprzedrabatem, jedsprzedid, lp, dodid, dotyczypozid)"
                            " select 300000 + p.id, n.id, 0, p.poztowid, case when n.id % 2 = 0 then 0 else p.ilosc end,"
                            " case when n.id % 2 = 0 then 0 else p.kwota - 20 end, 2300, 1, 480, 500, p.jedsprzedid, p.lp,"
                            " p.id, p.id from nagldokrozch n join pozdokrozch p on p.nagldokrozchid = n.dotyczydokid"
                            " where n.typdok = 10"))
        && r(QStringLiteral("insert into pozdokrozch (id, nagldokrozchid, poztransakcid, poztowid, ilosc, kwota,"
                            " vatwartproc, vatsymbol, cenajed, cenajednprzedrabatem, jedsprzedid, lp, dodid, dotyczypozid)"
                            " select 400000 + n.id, n.id, s.id, s.poztowid, 1, 500, 2300, 1, 500, 520,"
                            " (select jednsprzedid from poztow where id = s.poztowid), 1, (n.id - 30000 - 1) * 3 + 1, 0"
                            " from nagldokrozch n join poztrsprz s on s.id = 200000 + (n.id - 30000) where n.typdok = 17"))
        && r(QStringLiteral("insert into fpldok (id, dokid, tabledok, formaplid, terminpl, kwota, kwotavat)"
                            " select n.id, n.id, 18, 1 + n.id % 2, 14, 100, 0 from nagldokrozch n where n.typdok in (1, 10, 17)"))
        // Two batches behind every sale line.
        && r(QStringLiteral("insert into poztrpozmag (id, poztrid, pozmagid, ilosc) select s.id * 2 + b, s.id, b * 100 + s.poztowid,"
                            " case when t.typpoztow = 1 then 1000 else 0.5 end from poztrsprz s join poztow t on t.id = s.poztowid,"
                            " generate_series(1, 2) b"))
        && r(QStringLiteral("analyze"));
}

// The rows the export reads, every column of them, in one statement.
qint64 zapytanie(const QSqlDatabase &db, qint64 &wiersze)
{
    // Started before the statement is built, so preparing, executing and fetching are all in the
    // measured time.
    QElapsedTimer t;
    t.start();
    // The batch joins double the rows: 4,500 receipt, 500 invoice and 30 return positions with two
    // links each give 10,060 rows. Correction positions carry poztransakcid 0 and find no partner
    // in the inner join to poztrsprz. The window is tested on the sale line's date, which for a
    // return is the header's datasprzedazy.
    db::SqlQuery q(db, QStringLiteral(
        "select n.*, p.*, s.*, t.*, g.*, m.*, ptm.*, pm.*, pdp.*, nd.*"
        " from pozdokrozch p join poztrsprz s on s.id = p.poztransakcid"
        " left join nagldokrozch n on n.id = p.nagldokrozchid"
        " join poztow t on t.id = p.poztowid left join grupypoztow g on g.id = t.grupaid"
        " left join miary m on m.id = p.jedsprzedid"
        " left join poztrpozmag ptm on ptm.poztrid = s.id left join pozmag pm on pm.id = ptm.pozmagid"
        " left join pozdokprzych pdp on pdp.id = pm.pozdokprzychid left join nagldokprzych nd on nd.id = pdp.nagldokprzychid"
        " where s.data between :od and :do order by n.data, n.id, p.id, pm.id"));
    // The same bounds as DataOd and DataDo of the export, starting at kDzien. Change them
    // together, or the two timings cover different data.
    q.bind(QStringLiteral(":od"), QDateTime(QDate(2026, 3, 5), QTime(6, 0)))
        .bind(QStringLiteral(":do"), QDateTime(QDate(2026, 3, 6), QTime(6, 0)));
    if (!q.exec())
        return -1;
    // Reset here so that the count is that of one pass, not a sum over the calls. After a failed
    // exec the caller's old value stays.
    wiersze = 0;
    // Columns are read by position because the statement selects ten whole tables, in which names
    // such as id occur more than once.
    const int kolumny = q.record().count();
    qint64 suma = 0;
    while (q.next()) {
        ++wiersze;
        // Converting each value to text makes the pass pay for reading the columns, not just for
        // stepping over rows. A null converts to an empty string and adds 0.
        for (int i = 0; i < kolumny; ++i)
            suma += q.raw().value(i).toString().size();
    }
    // The sum of lengths cannot be negative here; testing it makes the result depend on the values
    // read. A failure is therefore told apart by the -1 returned after exec.
    return suma >= 0 ? t.nsecsElapsed() : -1;
}

// Gives the exit status of the process: 0 when the export keeps the limit, 1 when it exceeds it or
// when a step fails. The set-up happens once, and the three measured rounds then work on the same
// rows.
int runSectioned(bench::BenchCluster &cluster)
{
    QSqlDatabase db = cluster.freshDatabase(QStringLiteral("vask_bench_sectioned"));
    QString error;
    // The order matters: the rows need the tables, and the tables need an open connection. The
    // short circuit skips whatever follows a failed step.
    if (!db.isOpen() || !db::createStationSchema(db, &error) || !przygotuj(db)) {
        std::printf("  the station could not be prepared: %s\n", qPrintable(error));
        return 1;
    }
    // Settings go through the same connection as the measured data. Declared before the export,
    // which is handed its address, so it is destroyed after it.
    TRegAccess reg(std::make_shared<FixedSession>(db));
    if (!reg.SetDefaultPath(QStringLiteral("\\GLOBAL"), false))
        return 1;
    reg.WriteString(QStringLiteral("Redu3\\Dokumenty"), QStringLiteral("KodStacji"), QStringLiteral("7"));
    // Removes the folder with the exported file when it goes out of scope, so the file's size has
    // to be read before this function returns.
    QTemporaryDir katalog;
    exports::sectioned::TeTessel3Export e({db, &reg});
    // Period and target are set once, ahead of the loop, so the three runs work with the same
    // settings.
    e.DataOd = QDateTime(QDate(2026, 3, 5), QTime(6, 0));
    e.DataDo = QDateTime(QDate(2026, 3, 6), QTime(6, 0));
    e.SetDir(katalog.path());
    e.FileName = QStringLiteral("STACJA1_2026-03-05_06-00-00.txt");

    qint64 wiersze = 0;
    // The first reading warms the cache for both.
    zapytanie(db, wiersze);
    QList<double> sel, eks;
    long szczyt = 0;
    // SELECT and export alternate, so a slow spell of the machine tends to touch both sides and
    // not just one.
    for (int i = 0; i < 3; ++i) {
        const qint64 s = zapytanie(db, wiersze);
        // Placed after the SELECT and before the export, so the peak read below does not count
        // what the SELECT used. It also stands before the timer starts, which keeps its own cost
        // out of the export's time.
        bench::resetPeak();
        QElapsedTimer t;
        t.start();
        try {
            e.RunDokEksport();
        } catch (const std::exception &ex) {
            std::printf("  the export failed: %s\n", ex.what());
            return 1;
        }
        // Nanoseconds to milliseconds. Taken before the peak is read, so that reading is not
        // timed.
        eks << t.nsecsElapsed() / 1e6;
        // Keeps the highest of the three peaks, while the times are reduced to a median.
        szczyt = std::max(szczyt, bench::peakKb());
        // Checked before the value is stored, so the -1 of a failed SELECT cannot enter the
        // median.
        if (s < 0) {
            std::printf("  the SELECT failed\n");
            return 1;
        }
        sel << s / 1e6;
    }
    // The middle of three values ignores one outlier: 40, 41 and 90 ms give 41.
    const double s = bench::median(sel), x = bench::median(eks);
    const qint64 bajty = QFile(e.Sciezka()).size();
    // The limit itself still passes: with a SELECT of 50 ms, an export of 100 ms is accepted and
    // one of 101 ms is not.
    const bool ok = x <= s * kLimitRazy;
    std::printf("a day of %d receipts of 3 lines, %d invoices of 5 lines, %d invoice corrections, %d returns,"
                " two batches a sale line:\n",
                kParagony, kFaktury, kKorekty, kZwroty);
    // The casts match %lld, which expects long long whatever type qint64 stands for on the
    // platform.
    std::printf("  plain SELECT of the same rows %.1f ms (%lld rows); the export %.1f ms (%lld bytes), ratio %.2f"
                " (limit %.1f)%s; peak memory %ld kB\n",
                s, static_cast<long long>(wiersze), x, static_cast<long long>(bajty), x / s, kLimitRazy,
                ok ? "" : "  NOT MET", szczyt);
    return ok ? 0 : 1;
}

} // namespace

// The exit status lets a calling script see a missed limit as well as a cluster that did not come
// up.
int main(int argc, char **argv)
{
    vask::platform::keepLocalTimeZoneLoaded();
    QCoreApplication app(argc, argv);
    // Line buffering brings each finished line out at once, also when the output goes to a pipe or
    // a file.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // readArguments also fills a number, which this bench has no use for.
    int unused = 0;
    QString socketFolder;
    bench::readArguments(app.arguments().mid(1), unused, socketFolder);
    // Created after the application object and therefore destroyed before it.
    bench::BenchCluster cluster(socketFolder);
    return cluster.ok() ? runSectioned(cluster) : 1;
}
