// The statement of sales documents with the purchase cost (template 141) over
// a month of 20,000 single invoices and 100,000 receipts, every section
// included and printed in detail, each sale line with a purchase lot; beside
// one plain SELECT of the same reading (gross per document and rate, and the
// purchase value per transaction) on the same database in the same run.
// Limit: the printout under 60 s.
//
// Usage: bench_zzds_cost [socket folder]   (without one it starts a throwaway
// cluster of its own and removes it at the end)

#include "db/schema/stationschema.h"
#include "db/sql/sqlquery.h"
#include "platform/localzone.h"
#include "print/vorbenk.h"
#include "printouts/registerstation.h"
#include "statements/prnzzds.h"
#include "support/benchsupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>

using namespace vask;

namespace {

// Invoice i has id and transaction number i, so the count must stay below 101,001, where the other
// kinds begin. The dates limit it too: at 130 s a step, 20,000 invoices end on 31 March at
// 02:18:20.
constexpr int kFaktury = 20000;
// At 26 s a step these end at the same moment as the invoices; a larger count needs a shorter step
// to stay within March.
constexpr int kParagony = 100000;
// At most 1,000, since each kind has a block of 1,000 ids: kind n uses 100000 + n * 1000 + i. It
// may not exceed kFaktury either, because corrections 1..kInne refer to the invoices with those
// numbers.
constexpr int kInne = 200; // documents of each other kind
constexpr double kLimitMs = 60000.0;

// Fills the month in dependency order. The transaction lines of the documents are selected from
// their headers, and the lot links from all transaction lines, so the link insert has to follow
// the receipts. That gives 22,400 documents of two lines and 100,000 receipts of one, 144,800
// links in all.
bool przygotuj(const QSqlDatabase &db)
{
    const auto r = [&db](const QString &sql) { return bench::run(db, sql); };
    // Its own %1 is filled with the step before the text is put into an insert. Were it still
    // open, the next arg() would write the row count there instead of into %2.
    const QString okres = QStringLiteral("timestamp '2026-03-01 00:05' + (i * interval '%1 seconds')");
    return r(QStringLiteral("insert into kontrahent (id, aktywny, nazwa, nip, miejscowosc, kodpoczt, ulicanumer) "
                            "select i, 1, 'Odbiorca ' || i, '111-' || i, 'Kraków', '30-001', 'Polna ' || i "
                            "from generate_series(1, 500) i"))
        && r(QStringLiteral("insert into poztow (id, aktywny, nazwa, typpoztow) select i, 1, 'Towar ' || i, "
                            "case when i <= 3 then 1 else 2 end from generate_series(1, 40) i"))
        // One receipt of goods, a lot per goods item at 4.00.
        && r(QStringLiteral("insert into nagldokprzych (id, typdok, nrdok, data) values (1, 5, 'PZ/1', '2026-02-01')"))
        && r(QStringLiteral("insert into pozdokprzych (id, nagldokprzychid, poztowid, ilosc, iloscsprz, cenajed, zakupnetto,"
                            " iloscpok, iloscpoksprz, vatprocent, dodid) select i, 1, i, 1000000, 1000000, 400, 0, 0, 0,"
                            " 2300, 0 from generate_series(1, 40) i"))
        && r(QStringLiteral("insert into pozmag (id, poztowid, pozdokprzychid, ilosc, iloscpoczatkowa, jedsprzedid, pozmmid) "
                            "select i, i, i, 1000000, 1000000, 0, 0 from generate_series(1, 40) i"))
        // Single invoices of two lines, transaction numbers 1..20000.
        && r(QStringLiteral("insert into nagldokrozch (id, typdok, nrdok, data, kontrahid, kontrahnazwa, nip, dotyczytypdok,"
                            " standokumentu, nrtransakcji, uzytkownikid) select i, 1, 'FV/' || i || '/2026', %1, 1 + i %% 500,"
                            " 'Odbiorca ' || (1 + i %% 500), '111-' || (1 + i %% 500), 0, 0, i, 1 from generate_series(1, %2) i")
                 .arg(okres.arg(130)).arg(kFaktury).replace(QStringLiteral("%%"), QStringLiteral("%")))
        // Every other kind: WZ on credit and in cash, RW, RN, MM, debit notes,
        // collective invoices, and corrections of the first invoices.
        && r(QStringLiteral("insert into nagldokrozch (id, typdok, nrdok, data, kontrahid, kontrahnazwa, dotyczytypdok,"
                            " standokumentu, nrtransakcji, typtransakcji, previd, dotyczydokid) "
                            "select 100000 + k.n * 1000 + i, k.typ, k.pref || '/' || i, %1, 1 + i %% 500, 'Odbiorca',"
                            " k.dtd, k.stan, 100000 + k.n * 1000 + i, k.tt, k.prev * i, k.prev * i"
                            " from generate_series(1, %2) i, (values (1, 3, 'WZ', 0, 0, '', 0), (2, 3, 'WZG', 0, 16777216, '', 0),"
                            " (3, 4, 'RW', 0, 0, '', 0), (4, 18, 'RN', 0, 0, 'MN', 0), (5, 18, 'RNPZ', 0, 0, 'CK', 0),"
                            " (6, 18, 'MM', 0, 0, 'IW', 0), (7, 38, 'NO', 0, 0, '', 0), (8, 1, 'FVZ', 3, 0, '', 0),"
                            " (9, 1, 'FVZG', 3, 16777216, '', 0), (10, 1, 'FVP', 12, 0, '', 0), (11, 10, 'FVK', 0, 2048, '', 1),"
                            " (12, 65, 'AN', 0, 2048, '', 1)) k(n, typ, pref, dtd, stan, tt, prev)")
                 .arg(okres.arg(12000)).arg(kInne).replace(QStringLiteral("%%"), QStringLiteral("%")))
        && r(QStringLiteral("insert into poztrsprz (id, numer, poztowid, data, typdok, vatsymbol, dokwtornyid, ilosc) "
                            "select n.nrtransakcji * 2 + l, n.nrtransakcji, 1 + (n.id + l) % 40, n.data, n.typdok, 1, 0, 1 "
                            "from nagldokrozch n, generate_series(0, 1) l"))
        && r(QStringLiteral("insert into pozdokrozch (id, nagldokrozchid, poztowid, ilosc, kwota, vatwartproc, vatsymbol,"
                            " cenajed, cenajednprzedrabatem, poztransakcid, dodid) "
                            "select n.nrtransakcji * 2 + l, n.id, 1 + (n.id + l) % 40, case when (n.id + l) % 40 < 3 then 2000 else 1 end,"
                            " case when n.typdok in (10, 65) then 500 else 1200 end, 2300, 1, 600, 620, n.nrtransakcji * 2 + l,"
                            " case when n.previd > 0 then n.previd * 2 + l else 0 end from nagldokrozch n, generate_series(0, 1) l"))
        // Receipts of one line, numbers 1,000,001 on; every tenth invoiced.
        && r(QStringLiteral("insert into poztrsprz (id, numer, poztowid, data, typdok, vatsymbol, dokwtornyid, ilosc) "
                            "select 3000000 + i, 1000000 + i, 1 + i %% 40, %1, 12, 1, case when i %% 10 = 0 then 1 else 0 end, 1"
                            " from generate_series(1, %2) i")
                 .arg(okres.arg(26)).arg(kParagony).replace(QStringLiteral("%%"), QStringLiteral("%")))
        && r(QStringLiteral("insert into nagltr (nagltrid, nrparagonu, data, kontrahid) select 1000000 + i, 'PA/' || i, %1, 0"
                            " from generate_series(1, %2) i").arg(okres.arg(26)).arg(kParagony))
        && r(QStringLiteral("insert into pozdokrozch (id, poztransakcid, nagltrid, poztowid, ilosc, kwota, vatwartproc, vatsymbol,"
                            " cenajed, cenajednprzedrabatem) select 3000000 + i, 3000000 + i, 1000000 + i, 1 + i %% 40,"
                            " case when i %% 40 < 3 then 2000 else 1 end, 1500, 2300, 1, 750, 750 from generate_series(1, %1) i")
                 .arg(kParagony).replace(QStringLiteral("%%"), QStringLiteral("%")))
        && r(QStringLiteral("insert into poztrpozmag (id, poztrid, pozmagid, ilosc) select p.id, p.id, p.poztowid, 1 from poztrsprz p"))
        && r(QStringLiteral("analyze"));
}

// The same reading in one statement: gross per document and rate, and the
// purchase value of each document's transaction.
qint64 zapytanie(const QSqlDatabase &db, qint64 &wiersze)
{
    // Started before the query is made, so preparing, executing and fetching are all in the
    // result.
    QElapsedTimer t;
    t.start();
    // Invoices also have rows in poztrsprz, and the filter on type 12 keeps them out of the
    // receipt half. Cost is summed per transaction in a subquery of its own, so joining lots
    // cannot multiply the gross. An invoice of two lines at 1200 gives one row with gross 24.00
    // and cost 2 * 4.00 = 8.00; a receipt gives 15.00 and 4.00. The left join with coalesce keeps
    // documents without lots, at cost 0.
    db::SqlQuery q(db, QStringLiteral(
        "select d.id, d.vatsymbol, d.brutto, coalesce(z.koszt, 0) koszt from ("
        " select n.id, n.nrtransakcji numer, p.vatsymbol, sum(round(p.kwota::numeric/100, 2)) brutto"
        " from nagldokrozch n join pozdokrozch p on p.nagldokrozchid = n.id"
        " where n.data >= :od and n.data < :do and length(n.nrdok) > 0 group by n.id, n.nrtransakcji, p.vatsymbol"
        " union all"
        " select t.numer, t.numer, p.vatsymbol, sum(round(p.kwota::numeric/100, 2)) from poztrsprz t"
        " join pozdokrozch p on p.poztransakcid = t.id where t.data >= :od and t.data < :do and t.typdok = 12"
        " group by t.numer, p.vatsymbol) d"
        " left join (select t.numer, sum(round(m.ilosc * pdp.cenajed / 100.0, 4)) koszt from poztrsprz t"
        " join poztrpozmag m on m.poztrid = t.id join pozmag pm on pm.id = m.pozmagid"
        " join pozdokprzych pdp on pdp.id = pm.pozdokprzychid group by t.numer) z on z.numer = d.numer"
        " order by d.id, d.vatsymbol"));
    // A half-open period: midnight of 1 April is excluded, so no last second has to be named as in
    // opcje().
    q.bind(QStringLiteral(":od"), QDateTime(QDate(2026, 3, 1), QTime(0, 0)))
        .bind(QStringLiteral(":do"), QDateTime(QDate(2026, 4, 1), QTime(0, 0)));
    // -1 cannot be a time, so the caller tells a failed query by a negative result.
    if (!q.exec())
        return -1;
    wiersze = 0;
    // Every row is fetched, since the printout has to read its data too; with this data that is
    // 122,400 rows, one per document or receipt, as there is a single VAT symbol.
    while (q.next())
        ++wiersze;
    return t.nsecsElapsed();
}

// Covers the same March as zapytanie, which the ratio of the two times depends on.
statements::TPSZZDS opcje()
{
    statements::TPSZZDS o;
    o.aOdData = QDateTime(QDate(2026, 3, 1), QTime(0, 0));
    o.aDoData = QDateTime(QDate(2026, 3, 31), QTime(23, 59, 59));
    o.aKoszt = o.aPaliwo = true;
    // Each entry holds two pointers to members of the options, one for including the section and
    // one for its details. Going through the list sets both flags for every section it has, so a
    // section added there is measured without a change here.
    for (const auto &s : statements::SekcjeZZDS())
        o.*(s.Wlaczona) = o.*(s.Szczegoly) = true;
    return o;
}

// Gives the exit code: 0 when the printout keeps its limit, 1 for a missed limit or any failure
// before it.
int runZZDS(bench::BenchCluster &cluster)
{
    QSqlDatabase db = cluster.freshDatabase(QStringLiteral("vask_bench_zzds"));
    QString error;
    // The conditions run in order and stop at the first failure, so rows are inserted only into a
    // finished schema.
    if (!db.isOpen() || !db::createStationSchema(db, &error) || !przygotuj(db)) {
        std::printf("  the station could not be prepared: %s\n", qPrintable(error));
        return 1;
    }
    // The agent's name, the record layer and an empty template folder.
    bench::RegisterStation stacja(db);
    // Nothing has been handed to the statement module yet, so leaving here needs no reset.
    if (!stacja.ok())
        return 1;
    // The module works on this connection until the call with an empty handle below; the printout
    // must lie between the two.
    statements::UstawSrodowiskoZZDS(db, nullptr);
    statements::ZarejestrujWydrukiZZDS();

    // Declared before the printer, which gets its address: locals are destroyed in reverse order,
    // so the factory outlives it.
    TTemplateFactory factory;
    TTemplatePrinter printer(&factory);
    QString plik = stacja.file(QStringLiteral("ZZDKSWINKOSZT.PRT"));
    statements::TPSZZDS o = opcje();

    qint64 wiersze = 0;
    // Runs first and only once, so it bears the cost of pages not yet in the server's cache, and
    // the printout after it may find them there. Swapping the two would shift the ratio.
    const qint64 sel = zapytanie(db, wiersze);
    QElapsedTimer t;
    t.start();
    const int kod = printer.PrintToFile(statements::WydrukZZDKSWINKOSZT, &o, plik, QString());
    // Taken before the file size is read and the module is reset, so neither is in the printout's
    // time.
    const qint64 wyd = t.nsecsElapsed();
    const qint64 bajty = QFile(plik).size();

    // Comes before the check of the results, so the module lets go of the connection on the
    // failure path as well.
    statements::UstawSrodowiskoZZDS(QSqlDatabase(), nullptr);
    if (sel < 0 || kod != 0) {
        std::printf("  the SELECT or the printout failed (%d): %s\n", kod, qPrintable(printer.LastError()));
        return 1;
    }
    // Nanoseconds to milliseconds: 62,000,000,000 ns is 62,000 ms and misses the limit. Only the
    // printout's time decides; the ratio to the SELECT is printed for comparison.
    const bool ok = wyd / 1e6 <= kLimitMs;
    std::printf("a month of %d invoices, %d receipts and %d documents of each other kind, every section in detail:\n",
                kFaktury, kParagony, kInne);
    std::printf("  template 141 with the purchase cost: plain SELECT of the same reading %.1f ms (%lld rows), printout"
                " %.1f ms (%lld bytes), ratio %.1f (limit %.0f ms)%s\n",
                sel / 1e6, static_cast<long long>(wiersze), wyd / 1e6, static_cast<long long>(bajty),
                double(wyd) / double(sel), kLimitMs, ok ? "" : "  NOT MET");
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    vask::platform::keepLocalTimeZoneLoaded();
    QCoreApplication app(argc, argv);
    // With line buffering, what was printed before a crash or a kill is not lost in the buffer.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // Takes the seconds argument that readArguments fills; the bench does each measurement once,
    // whatever its value.
    int unused = 0;
    QString socketFolder;
    bench::readArguments(app.arguments().mid(1), unused, socketFolder);
    // Lives until main returns, after runZZDS has dropped its handle to the database.
    bench::BenchCluster cluster(socketFolder);
    return cluster.ok() ? runZZDS(cluster) : 1;
}
