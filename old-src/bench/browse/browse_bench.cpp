// Opens a browse window's query over the sales-document headers and compares
// it with the plain statement a hand-written list would run:
//  - the first screen shown (the query opened and the grid painted) against
//    the statement with LIMIT of one page;
//  - a locate of a document near the end of the order, by its key, against the
//    statement with LIMIT that starts the page at that document;
//  - a locate by a typed document number prefix (the search box), beside the
//    plain statement with the same condition and LIMIT;
//  - locates by the first 2, 4, 6 and 8 characters of that number, each under
//    200 ms: a short prefix that only old documents carry must not walk the
//    browse order's index down to them.
// Each pair is measured alternately, so load on the machine falls on both, and
// the median is printed beside its limit. It also prints the peak memory of a
// browse (open, locate, 40 pages down, a count) over 10,000 and over 1,000,000
// headers.
//
// Usage: bench_browse [rows] [socket folder]   (1,000,000 rows by default;
// without a socket folder it starts a throwaway cluster of its own and removes
// it at the end)

#include "platform/localzone.h"
#include "support/benchsupport.h"
#include "core/ui/searchdbgrid.h"
#include "db/schema/stationschema.h"
#include "db/sql/connection.h"
#include "db/sql/sqlquery.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <thread>

using namespace vask;
using namespace vask::db;

namespace {

constexpr int kRepeats = 15;
constexpr int kPage = 250;
constexpr double kLimitMs = 200.0;
constexpr double kLimitRatio = 3.0;
constexpr double kMemoryLimitRatio = 1.5;

const QString kBrowseSql = QStringLiteral(
    "select id, nrdok, data, kontrahnazwa, nip, miejscowosc, razemwartosc, razemvat, standokumentu, uzytkownikid "
    "from nagldokrozch where typdok = :typdok");
const QString kOrder = QStringLiteral(" order by data desc, id desc");

// Headers of one document kind, numbered FA/<n>/26, two minutes apart (the
// newest last), with the customer fields a list shows.
bool fill(const QSqlDatabase &db, int rows)
{
    return bench::run(db, QStringLiteral("truncate nagldokrozch cascade"))
        && bench::run(db, QStringLiteral("set session_replication_role = replica"))
        && bench::run(db, QStringLiteral(
               "insert into nagldokrozch (id, typdok, nrdok, data, kontrahid, kontrahnazwa, nip, miejscowosc, "
               "razemwartosc, razemvat, standokumentu, stanobcy, uzytkownikid, kasaid) "
               "select i, 1, 'FA/' || lpad(i::text, 7, '0') || '/26', "
               "timestamp '2020-01-01' + i * interval '2 minute' + interval '0.250001 second', "
               "i % 5000, 'Kontrahent ' || (i % 5000), lpad((i % 5000)::text, 10, '7'), 'Warszawa', "
               "i % 100000, i % 23000, 1, 0, 1, 1 from generate_series(1, %1) i").arg(rows))
        && bench::run(db, QStringLiteral("set session_replication_role = origin"))
        && bench::run(db, QStringLiteral("analyze nagldokrozch"));
}

double msSince(const QElapsedTimer &t) { return double(t.nsecsElapsed()) / 1e6; }

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// The plain statement: every value of every row read, as a hand-written list would.
double plainLimit(const QSqlDatabase &db, const QString &condition, const QVariantMap &binds, int *rows)
{
    QElapsedTimer t;
    t.start();
    SqlQuery q(db, QStringLiteral("select id, nrdok, data, kontrahnazwa, nip, miejscowosc, razemwartosc, razemvat, "
                                  "standokumentu, uzytkownikid from nagldokrozch where typdok = :typdok%1%2 limit %3")
                       .arg(condition, kOrder)
                       .arg(kPage));
    q.bind(QStringLiteral(":typdok"), 1);
    for (auto it = binds.cbegin(); it != binds.cend(); ++it)
        q.bind(it.key(), it.value());
    *rows = 0;
    if (!q.exec()) {
        std::fprintf(stderr, "plain statement: %s\n", qPrintable(q.error().message));
        return -1;
    }
    QVariant sink;
    while (q.next()) {
        for (int c = 0; c < 10; ++c)
            sink = q.value(c);
        ++*rows;
    }
    return msSince(t);
}

struct Browse
{
    explicit Browse(const QSqlDatabase &db)
    {
        query.setSession(db);
        query.setSQL(kBrowseSql);
        query.bindValue(QStringLiteral(":typdok"), 1);
        query.setOrderBy(QStringLiteral("data"), QStringLiteral("id"), Qt::DescendingOrder);
        grid.resize(900, 600);
        grid.setDataSource(&query);
        grid.show();
    }
    // The first screen: the query opened and the grid painted.
    bool open()
    {
        if (!query.Open())
            return false;
        grid.viewport()->repaint();
        return true;
    }
    bool locate(const QString &field, const QVariant &value, TVxlQuery::LocateOptions options)
    {
        if (!query.Locate(field, value, options))
            return false;
        grid.viewport()->repaint();
        return true;
    }
    QVariant current(int column) const { return query.data(query.index(query.currentRow(), column)); }

    TVxlQuery query;
    TSearchDBGrid grid;
};

struct Pair
{
    std::vector<double> ours, plain;
    bool ok = true;
};

// Runs both sides alternately, the plain one first.
Pair measure(const std::function<double()> &plain, const std::function<double()> &ours)
{
    Pair p;
    for (int i = 0; i < kRepeats && p.ok; ++i) {
        const double a = plain();
        const double b = ours();
        p.ok = a >= 0 && b >= 0;
        p.plain.push_back(a);
        p.ours.push_back(b);
    }
    return p;
}

bool report(const char *what, const Pair &p, bool withLimits)
{
    if (!p.ok) {
        std::printf("  %s: failed\n", what);
        return false;
    }
    const double ours = median(p.ours);
    const double plain = median(p.plain);
    const double ratio = ours / std::max(plain, 0.001);
    if (!withLimits) {
        std::printf("  %-34s %8.2f ms, plain LIMIT %8.2f ms, ratio %.2f\n", what, ours, plain, ratio);
        return true;
    }
    const bool met = ours < kLimitMs && ratio <= kLimitRatio;
    std::printf("  %-34s %8.2f ms (limit %.0f ms), plain LIMIT %8.2f ms, ratio %.2f (limit %.0f)%s\n", what, ours,
                kLimitMs, plain, ratio, kLimitRatio, met ? "" : "  NOT MET");
    return met;
}

// A fresh browse window locating the newest document whose number starts with
// 'prefix' (the browse order's first); false when it is slow or wrong.
bool prefixLocate(const QSqlDatabase &db, const QString &prefix)
{
    QVariant expected;
    {
        SqlQuery q(db, QStringLiteral("select id from nagldokrozch where typdok = 1 and upper(nrdok) like upper(:p) || '%' "
                                      "order by data desc, id desc limit 1"));
        q.bind(QStringLiteral(":p"), prefix);
        if (!q.exec() || !q.next())
            return false;
        expected = q.value(0);
    }
    constexpr int repeats = 7;
    std::vector<double> times;
    bool right = true;
    for (int i = 0; i < repeats; ++i) {
        Browse b(db);
        if (!b.open())
            return false;
        QElapsedTimer t;
        t.start();
        if (!b.locate(QStringLiteral("nrdok"), prefix, TVxlQuery::loCaseInsensitive | TVxlQuery::loPartialKey))
            return false;
        times.push_back(msSince(t));
        right = right && b.current(0) == expected;
    }
    const double ms = median(times);
    const bool met = right && ms < kLimitMs;
    std::printf("  locate by prefix %-17s %8.2f ms (limit %.0f ms, median of %d)%s%s\n",
                qPrintable(QLatin1Char('"') + prefix + QLatin1Char('"')), ms, kLimitMs, repeats,
                right ? "" : "  WRONG ROW", met ? "" : "  NOT MET");
    return met;
}

// The timings over the table as filled now; false when a target is missed.
bool timings(const QSqlDatabase &db, int rows)
{
    // The document 1,000 rows before the end of the order (the oldest come last).
    const int nearEnd = 1000;
    QVariant endData;
    {
        SqlQuery q(db, QStringLiteral("select cast(data as text) from nagldokrozch where id = :id"));
        q.bind(QStringLiteral(":id"), nearEnd);
        if (!q.exec() || !q.next())
            return false;
        endData = q.value(0);
    }
    const QString number = QStringLiteral("fa/%1").arg(nearEnd, 7, 10, QLatin1Char('0'));
    int plainRows = 0;
    bool right = true;

    const Pair first = measure([&] { return plainLimit(db, {}, {}, &plainRows); },
                               [&] {
                                   Browse b(db);
                                   QElapsedTimer t;
                                   t.start();
                                   if (!b.open())
                                       return -1.0;
                                   const double ms = msSince(t);
                                   right = right && b.query.rowCount() == kPage && b.current(0).toInt() == rows;
                                   return ms;
                               });
    // A fresh browse window locating one document, timed from its first screen on.
    const auto locate = [&](const QString &field, const QVariant &value, TVxlQuery::LocateOptions options) {
        Browse b(db);
        if (!b.open())
            return -1.0;
        QElapsedTimer t;
        t.start();
        if (!b.locate(field, value, options))
            return -1.0;
        const double ms = msSince(t);
        right = right && b.current(0).toInt() == nearEnd;
        return ms;
    };
    const Pair byKey = measure(
        [&] {
            return plainLimit(db, QStringLiteral(" and (data, id) <= (:d, :k)"),
                              {{QStringLiteral(":d"), endData}, {QStringLiteral(":k"), nearEnd}}, &plainRows);
        },
        [&] { return locate(QStringLiteral("id"), nearEnd, {}); });
    const Pair byNumber = measure(
        [&] {
            return plainLimit(db, QStringLiteral(" and upper(nrdok) like upper(:n) || '%'"),
                              {{QStringLiteral(":n"), number}}, &plainRows);
        },
        [&] {
            return locate(QStringLiteral("nrdok"), number, TVxlQuery::loCaseInsensitive | TVxlQuery::loPartialKey);
        });
    std::printf("%d headers (medians of %d, page %d rows)\n", rows, kRepeats, kPage);
    bool met = report("first screen shown", first, true);
    met = report("locate by key near the end", byKey, true) && met;
    report("locate by typed number prefix", byNumber, false);
    for (const int length : {2, 4, 6, 8})
        met = prefixLocate(db, number.left(length)) && met;
    if (!right) {
        std::printf("  the browse showed the wrong rows\n");
        met = false;
    }
    return met;
}

// Peak memory of one browse session, in kB above what the process held before.
long browsePeak(const QSqlDatabase &db, int rows, long *peak)
{
    bench::resetPeak();
    const long before = bench::statusKb("VmRSS:");
    {
        Browse b(db);
        if (!b.open() || !b.locate(QStringLiteral("id"), std::max(1, rows / 2), {}))
            return -1;
        for (int i = 0; i < 40; ++i) {
            b.query.MoveBy(kPage);
            b.grid.viewport()->repaint();
        }
        if (b.query.RecordCount() != rows)
            return -1;
    }
    *peak = bench::peakKb();
    return *peak - before;
}

// Every figure over one fresh station database; the exit code of the program.
int runAll(bench::BenchCluster &cluster, int rows)
{
    QSqlDatabase db = cluster.freshDatabase(QStringLiteral("vask_bench_browse"));
    QString error;
    if (!db.isOpen() || !createStationSchema(db, &error)) {
        std::fprintf(stderr, "no station database: %s\n", qPrintable(error));
        return 1;
    }
    std::printf("bench_browse: %u cores\n", std::thread::hardware_concurrency());
    int rc = 0;
    long smallPeak = 0, largePeak = 0;
    const long smallGrowth = fill(db, 10000) ? browsePeak(db, 10000, &smallPeak) : -1;
    if (!fill(db, rows) || !timings(db, rows))
        rc = 1;
    const long largeGrowth = browsePeak(db, rows, &largePeak);
    if (smallGrowth < 0 || largeGrowth < 0) {
        std::printf("memory: the browse failed\n");
        return 1;
    }
    const double ratio = double(largePeak) / double(std::max(smallPeak, 1L));
    const bool met = ratio <= kMemoryLimitRatio;
    std::printf("memory of a browse (open, locate, 40 pages down, count):\n"
                "  peak RSS 10,000 headers %ld kB (+%ld kB while browsing), %d headers %ld kB "
                "(+%ld kB), ratio %.2f (limit %.1f)%s\n",
                smallPeak, smallGrowth, rows, largePeak, largeGrowth, ratio, kMemoryLimitRatio,
                met ? "" : "  NOT MET");
    return met ? rc : 1;
}

} // namespace

int main(int argc, char **argv)
{
    vask::platform::keepLocalTimeZoneLoaded();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const int rows = app.arguments().value(1, QStringLiteral("1000000")).toInt();
    if (rows < 20000) {
        std::fprintf(stderr, "usage: bench_browse [rows, at least 20000] [socket folder]\n");
        return 2;
    }
    bench::BenchCluster cluster(app.arguments().value(2));
    return cluster.ok() ? runAll(cluster, rows) : 1;
}
