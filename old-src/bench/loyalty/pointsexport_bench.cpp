// Exporting the station's card operations to the head office against plain
// SQL doing the same work on the same two databases, in the same run: 10,000
// ledger rows of 500 cards. The plain work is the least SQL for it: one read
// of the station's rows (with their award goods' head-office id), one insert
// of all of them at the head office that skips a row already there (the
// export's duplicate check) and one delete at the station, the head office
// committed first. The bare insert without the check is timed too. They
// alternate for a few rounds and the medians are compared (limit 2x).
//
// Usage: bench_points_export [rows, default 10000] [socket folder]
// (without a folder it starts a throwaway cluster of its own)

#include "db/schema/headoffice/headofficeschema.h"
#include "db/schema/stationschema.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "headoffice/impexpvxlpkt2.h"
#include "platform/localzone.h"
#include "support/benchsupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>

using namespace vask;

namespace {

// Each round times the export, the checked insert and the bare insert once, so every median is
// taken over five values.
constexpr int kRundy = 5;

// Replaces the ledger with the same rows each time, so all timed runs move equal data. Row 3 gets
// operation 6, 4 points, card 7001000000003 and document PAR 3; row 501 shares its card with row
// 1. Times are a second apart and document numbers differ, so no two rows look like duplicates.
// Operation 7 is never produced, which lets the reading below take every row and leave the station
// empty.
bool wypelnij(const QSqlDatabase &db, int wiersze)
{
    return bench::run(db, QStringLiteral("delete from vxlpkt2karty"))
        && bench::run(db, QStringLiteral("insert into vxlpkt2karty (vxlpkt2kartyid, dataop, dataopstacja, operacja,"
                                         " nadanepunkty, punkty, kodkresk, nrdok, stacjaid, uzytkownikid)"
                                         " select 0, ts, ts, case when i % 3 = 0 then 6 else 1 end, i % 50 + 1,"
                                         " i % 50 + 1, '7001' || lpad((i % 500)::text, 9, '0'), 'PAR ' || i, 3, 1"
                                         " from (select i, timestamp '2026-05-04 00:00' + i * interval '1 second' ts"
                                         " from generate_series(1, %1) i) s")
                                  .arg(wiersze));
}

// The station's rows moved to the head office by hand; the milliseconds, or
// a negative value when something failed.
double recznie(const QSqlDatabase &stacja, const QSqlDatabase &centrala, bool sprawdzaj)
{
    // Covers the read, both writes and both commits. The refill and the counting are done by main
    // outside this time.
    QElapsedTimer t;
    t.start();
    try {
        // The left join keeps operations that have no award good, with 0 as its number; an inner
        // join would drop them. The columns are fetched by position below, so the select list and
        // the indexes 0 to 11 have to change together.
        db::SqlQuery czytaj(stacja, QStringLiteral("select k.vxlpkt2kartyid, k.dataopstacja, k.operacja, k.nadanepunkty,"
                                                   " k.punkty, k.kodkresk, k.primarypktid, k.stacjaid, k.uzytkownikid,"
                                                   " k.typdok, k.nrdok, coalesce(pt.centralaid, 0)"
                                                   " from vxlpkt2karty k left join poztow pt on pt.id = k.nagrodapoztowid"
                                                   " where k.operacja <> 7"));
        czytaj.run();
        // One list per column, filled in step, since unnest joins the values of a row by their
        // position. The ids are kept for the delete and are not sent to the head office.
        QStringList d, k, nr;
        QList<qint32> ids, o, n, p, pp, s, u, typ, g;
        while (czytaj.next()) {
            ids << qint32(czytaj.integer(0));
            // The time travels as text and becomes a timestamp again through the cast of :d in the
            // insert.
            d << db::bindableValue(czytaj.value(1)).toString();
            o << qint32(czytaj.integer(2));
            n << qint32(czytaj.integer(3));
            p << qint32(czytaj.integer(4));
            k << czytaj.text(5);
            pp << qint32(czytaj.integer(6));
            s << qint32(czytaj.integer(7));
            u << qint32(czytaj.integer(8));
            typ << qint32(czytaj.integer(9));
            nr << czytaj.text(10);
            g << qint32(czytaj.integer(11));
        }
        auto txC = db::Transaction::begin(centrala);
        // The station's time is kept in dataopstacja, while dataop gets the head office's present
        // time. The optional check compares times by whole seconds, so 10:00:05.2 and 10:00:05.9
        // count as equal, and a null document number equals an empty one. It sees only rows that
        // were there before the statement began, so two equal rows within one batch would both go
        // in.
        db::SqlQuery ins(centrala,
                         QStringLiteral("insert into vxlpkt2karty (vxlpkt2kartyid, dataop, dataopstacja, operacja,"
                                        " nadanepunkty, punkty, kodkresk, primarypktid, stacjaid, uzytkownikid, typdok,"
                                        " nrdok, flgstatus, nagrodapoztowid) select 0, localtimestamp, r.d, r.o, r.n, r.p,"
                                        " r.k, r.pp, r.s, r.u, r.t, r.nr, 4096, r.g from unnest(:d::timestamp[],"
                                        " :o::integer[], :n::integer[], :p::integer[], :k::varchar[], :pp::integer[],"
                                        " :s::integer[], :u::integer[], :t::integer[], :nr::varchar[], :g::integer[])"
                                        " as r(d, o, n, p, k, pp, s, u, t, nr, g)")
                             + (sprawdzaj ? QStringLiteral(" where not exists (select 1 from vxlpkt2karty c"
                                                           " where c.kodkresk = r.k and date_trunc('second',"
                                                           " c.dataopstacja) = date_trunc('second', r.d)"
                                                           " and c.operacja = r.o and c.punkty = r.p"
                                                           " and c.nadanepunkty = r.n and coalesce(c.nrdok, '')"
                                                           " = coalesce(r.nr, '') and c.typdok = r.t"
                                                           " and c.stacjaid = r.s and c.uzytkownikid = r.u"
                                                           " and c.nagrodapoztowid = r.g)")
                                          : QString()));
        // The same bindings serve both forms of the statement: the check refers to the columns of
        // r and adds no parameter of its own.
        ins.bindArray(QStringLiteral(":d"), d).bindArray(QStringLiteral(":o"), o).bindArray(QStringLiteral(":n"), n);
        ins.bindArray(QStringLiteral(":p"), p).bindArray(QStringLiteral(":k"), k).bindArray(QStringLiteral(":pp"), pp);
        ins.bindArray(QStringLiteral(":s"), s).bindArray(QStringLiteral(":u"), u).bindArray(QStringLiteral(":t"), typ);
        ins.bindArray(QStringLiteral(":nr"), nr).bindArray(QStringLiteral(":g"), g).run();
        // Deletes by the ids that were read, not the whole table, so a row of operation 7 or one
        // added after the read stays at the station.
        auto txL = db::Transaction::begin(stacja);
        db::SqlQuery del(stacja, QStringLiteral("delete from vxlpkt2karty where vxlpkt2kartyid = any(:ids::integer[])"));
        del.bindArray(QStringLiteral(":ids"), ids).run();
        // The order decides what a failure between the two commits leaves behind. With the head
        // office first, the rows are then in both places and the duplicate check can skip them
        // next time; the other way round they would be gone from the station without having been
        // stored.
        txC.commitOrThrow();
        txL.commitOrThrow();
    } catch (const std::exception &e) {
        std::fprintf(stderr, "plain SQL: %s\n", e.what());
        return -1;
    }
    return double(t.nsecsElapsed()) / 1e6;
}

// Holds only if both tables were emptied beforehand, as main does before each timed run. A row
// skipped or stored twice shows in the first count, a row not deleted in the second.
bool przeniesiono(const QSqlDatabase &stacja, const QSqlDatabase &centrala, int wiersze)
{
    return db::SqlQuery::scalar(centrala, QStringLiteral("select count(*) from vxlpkt2karty"))->toInt() == wiersze
           && db::SqlQuery::scalar(stacja, QStringLiteral("select count(*) from vxlpkt2karty"))->toInt() == 0;
}

} // namespace

// Any failure ends the whole bench with 1 and without figures, so the medians printed at the end
// come from complete rounds.
int main(int argc, char **argv)
{
    vask::platform::keepLocalTimeZoneLoaded();
    QCoreApplication app(argc, argv);
    int wiersze = 10000;
    QString folder;
    bench::readArguments(app.arguments().mid(1), wiersze, folder);
    bench::BenchCluster cluster(folder);
    if (!cluster.ok())
        return 1;
    QSqlDatabase stacja = cluster.freshDatabase(QStringLiteral("bench_points_station"));
    QSqlDatabase centrala = cluster.freshDatabase(QStringLiteral("bench_points_headoffice"));
    QString error;
    if (!stacja.isOpen() || !centrala.isOpen() || !db::createStationSchema(stacja, &error)
        || !db::createHeadOfficeSchema(centrala, &error)) {
        std::fprintf(stderr, "schema: %s\n", qPrintable(error));
        return 1;
    }
    // One value a round in each: the export's time, the plain SQL with the check, the plain SQL
    // without it, and the export's CPU time.
    QList<double> eksport, sql, goly, cpu;
    // The three ways take turns within a round instead of running in blocks, so a slow spell of
    // the machine falls on all of them and not on one alone.
    for (int runda = 0; runda < kRundy; ++runda) {
        // Both sides are reset before every timed run. Rows left at the head office would be taken
        // for duplicates by the check, and the final counts would no longer match.
        if (!wypelnij(stacja, wiersze) || !bench::run(centrala, QStringLiteral("delete from vxlpkt2karty")))
            return 1;
        // A new object each round, given its two connections before the clock starts, so that
        // neither its making nor this setup counts as export time.
        headoffice::TVxlPkt2dmImpExp dm;
        dm.OraSessionLocal = stacja;
        dm.OraSessionCentrala = centrala;
        QElapsedTimer t;
        // Read before the clock starts and again after the elapsed time is taken, so the reading
        // itself stays out of the wall time. The difference is this client's share of the work;
        // what the database server spends is not in it.
        const qint64 cpu0 = bench::threadCpuNs();
        t.start();
        dm.ExportVxlPkt();
        eksport << double(t.nsecsElapsed()) / 1e6;
        cpu << double(bench::threadCpuNs() - cpu0) / 1e6;
        // The object gives up its handles on both connections before the same connections are used
        // for the counts and the plain SQL.
        dm.OraSessionLocal = QSqlDatabase();
        dm.OraSessionCentrala = QSqlDatabase();
        // A short time means nothing if rows were missed, so the export has to pass the same count
        // as the plain SQL does.
        if (!przeniesiono(stacja, centrala, wiersze)) {
            std::fprintf(stderr, "export left rows behind\n");
            return 1;
        }
        // First with the duplicate check, then without it. The difference between the two shows
        // what the check costs.
        for (const bool sprawdzaj : {true, false}) {
            if (!wypelnij(stacja, wiersze) || !bench::run(centrala, QStringLiteral("delete from vxlpkt2karty")))
                return 1;
            // The result is added to its list only after the test below, so the -1 of a failed run
            // never reaches a median.
            const double ms = recznie(stacja, centrala, sprawdzaj);
            if (ms < 0 || !przeniesiono(stacja, centrala, wiersze)) {
                std::fprintf(stderr, "plain SQL left rows behind\n");
                return 1;
            }
            (sprawdzaj ? sql : goly) << ms;
        }
    }
    const double e = bench::median(eksport);
    const double s = bench::median(sql);
    const double g = bench::median(goly);
    std::printf("points export: %d rows, export %.0f ms, plain SQL %.0f ms, bare insert without the check %.0f ms"
                " (medians of %d rounds)\n",
                wiersze, e, s, g, kRundy);
    std::printf("client CPU of the export: %.0f ms\n", bench::median(cpu));
    // A ratio is printed as 0.00 when its divisor is not above zero, which avoids dividing by it.
    // An export of 300 ms against 200 ms of plain SQL gives 1.50. The limit of 2 is shown for
    // comparison and does not change the exit code.
    std::printf("ratio export / plain SQL: %.2f (limit 2), export / bare insert: %.2f\n", s > 0 ? e / s : 0.0,
                g > 0 ? e / g : 0.0);
    return 0;
}
