// The year-end clean-up of stocktakings on a large station: 1,000,000
// stocktaking lines (REMSTANEWID and REMSTANPOLICZONY) of headers that ended
// before the cut-off are removed in chunks of 10,000, each chunk its own
// transaction, with their headers; the lines of later headers stay. Prints
// the time beside its limit of 2 minutes.
//
// Usage: bench_year_end [lines] [socket folder]   (1,000,000 lines by default;
// without a socket folder it starts a throwaway cluster of its own and removes
// it at the end)

#include "platform/localzone.h"
#include "support/benchsupport.h"
#include "admin/zamrokuwork.h"
#include "db/schema/stationschema.h"
#include "db/sql/sqlquery.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <thread>

using namespace vask;

namespace {

// Handed to UsunRemanenty as its chunk size, and also the smallest number of lines main accepts,
// so that a run has at least one full chunk's worth to remove.
constexpr int kChunk = 10000;
constexpr double kLimitSeconds = 120.0;
constexpr int kHeaders = 1000;     // before the cut-off
constexpr int kLaterLines = 20000; // of 20 headers after it

// Six lines in ten go to REMSTANEWID, the rest to REMSTANPOLICZONY.
bool fill(const QSqlDatabase &db, int lines)
{
    // Dividing first drops the remainder, and the subtraction gives it to the other table, so the
    // two add up to 'lines' exactly, which runAll relies on: 10,005 lines give 6,000 and 4,005.
    const int ewid = lines / 10 * 6;
    const int policzony = lines - ewid;
    // The replica role keeps ordinary triggers and foreign key checks from firing during the bulk
    // inserts, and origin brings them back before the clean-up is timed. Header dates run from
    // 2025-01-01 to 2025-12-26 (i % 360 is at most 359), all before the cut-off, and ids 1001 to
    // 1020 lie after it. In the texts given to arg() the modulo sign needs the space behind it:
    // "%360" would be read as a place marker. The analyze steps give the planner statistics of the
    // filled tables. The first failing statement ends the chain.
    return bench::run(db, QStringLiteral("set session_replication_role = replica"))
        && bench::run(db, QStringLiteral("insert into remnagl (id, dataod, datado, stan) "
                                         "select i, timestamp '2025-01-01' + (i % 360) * interval '1 day', "
                                         "timestamp '2025-01-01' + (i % 360) * interval '1 day' + interval '2 hour', 2 "
                                         "from generate_series(1, %1) i").arg(kHeaders))
        && bench::run(db, QStringLiteral("insert into remnagl (id, dataod, datado, stan) "
                                         "select %1 + i, timestamp '2026-02-01', timestamp '2026-02-02', 2 "
                                         "from generate_series(1, 20) i").arg(kHeaders))
        && bench::run(db, QStringLiteral("insert into remstanewid (id, naglid, pozmagid, ilosc) "
                                         "select i, 1 + i % %2, i, 1 from generate_series(1, %1) i")
                              .arg(ewid).arg(kHeaders))
        && bench::run(db, QStringLiteral("insert into remstanpoliczony (id, naglid, data, poztowid, poztownazwa, ilosc) "
                                         "select i, 1 + i % %2, timestamp '2025-06-01', i, 'Towar ' || i, 1 "
                                         "from generate_series(1, %1) i")
                              .arg(policzony).arg(kHeaders))
        && bench::run(db, QStringLiteral("insert into remstanewid (id, naglid, pozmagid, ilosc) "
                                         "select %1 + i, %2 + 1 + i % 20, i, 1 from generate_series(1, %3) i")
                              .arg(ewid).arg(kHeaders).arg(kLaterLines))
        && bench::run(db, QStringLiteral("set session_replication_role = origin"))
        && bench::run(db, QStringLiteral("analyze remnagl"))
        && bench::run(db, QStringLiteral("analyze remstanewid"))
        && bench::run(db, QStringLiteral("analyze remstanpoliczony"));
}

// Answers -1 when the query yields no value, so that a failed count can't pass for the 0 rows
// runAll expects in remstanpoliczony. The table name goes into the SQL as it is, so pass literals
// only.
qint64 count(const QSqlDatabase &db, const char *table)
{
    return db::SqlQuery::scalar(db, QStringLiteral("select count(*) from ") + QLatin1String(table))
        .value_or(QVariant(-1))
        .toLongLong();
}

// Fills a fresh database, times the clean-up alone and then checks what is left. Answers the exit
// code of the program: 0 only when the right rows went and the limit was met, otherwise 1.
int runAll(bench::BenchCluster &cluster, int lines)
{
    QSqlDatabase db = cluster.freshDatabase(QStringLiteral("vask_bench_year_end"));
    QString error;
    if (!db.isOpen() || !db::createStationSchema(db, &error)) {
        std::fprintf(stderr, "no station database: %s\n", qPrintable(error));
        return 1;
    }
    std::printf("bench_year_end: %u cores, %d lines of %d headers before the cut-off, %d lines after it\n",
                std::thread::hardware_concurrency(), lines, kHeaders, kLaterLines);
    if (!fill(db, lines))
        return 1;

    TdmZamRokuWork work(db);
    int chunks = 0;
    // Only reports of step 1 are counted, so 'chunks' leaves the other steps out. The callback
    // holds references to locals and must not be called after runAll returns.
    work.SetOnProgress([&](int step, qint64) {
        chunks += step == 1;
        return true;
    });
    QElapsedTimer t;
    t.start();
    // Midnight of 1 January 2026 falls between the two groups of headers: the last of the early
    // ones ends on 26 December 2025, the later ones on 2 February 2026.
    const bool ok = work.UsunRemanenty(QDateTime(QDate(2026, 1, 1), QTime(0, 0)), kChunk);
    const double seconds = double(t.nsecsElapsed()) / 1e9;
    if (!ok) {
        std::printf("  the clean-up failed: %s\n", qPrintable(work.ErrorText()));
        return 1;
    }
    // The work's own figures are checked against the tables: all early lines and headers gone, the
    // 20,000 later lines and their 20 headers still there. The counts run after 'seconds' is taken
    // and don't add to it.
    const bool right = work.Removed(1) == lines && work.Removed(2) == kHeaders
        && count(db, "remstanewid") == kLaterLines && count(db, "remstanpoliczony") == 0 && count(db, "remnagl") == 20;
    // Strictly below the limit; a run of exactly 120 s counts as not met.
    const bool met = seconds < kLimitSeconds;
    std::printf("  removed %lld lines in %d chunks of %d and %lld headers: %.1f s (limit %.0f s)%s\n",
                static_cast<long long>(work.Removed(1)), chunks, kChunk, static_cast<long long>(work.Removed(2)),
                seconds, kLimitSeconds, met ? "" : "  NOT MET");
    if (!right)
        std::printf("  the clean-up removed the wrong rows\n");
    return met && right ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    vask::platform::keepLocalTimeZoneLoaded();
    QCoreApplication app(argc, argv);
    // Line buffering shows each printed line at once, also when the output goes to a pipe or a
    // file.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    int lines = 1000000;
    QString socketFolder;
    bench::readArguments(app.arguments().mid(1), lines, socketFolder);
    // Checked before the cluster is made, so a wrong call ends with 2 without starting a server.
    if (lines < kChunk) {
        std::fprintf(stderr, "usage: bench_year_end [lines, at least %d] [socket folder]\n", kChunk);
        return 2;
    }
    // Lives until main returns, so the server outlasts all the work in runAll.
    bench::BenchCluster cluster(socketFolder);
    return cluster.ok() ? runAll(cluster, lines) : 1;
}
