// Walks a table in key order through the record-access layer and compares the
// time with the plain statements a hand-written loop would use:
//  - a key whose first column repeats about 100 times a value, and one whose
//    first column holds 10,000 rows a value, each against one ordered SELECT
//    of the same rows (limit: within 3x);
//  - a unique integer key, where every move fetches a group of one row,
//    against one indexed single-row SELECT per row, over the first 100,000
//    rows of the key (limit: within 2x).
// It runs at 10,000 rows and at the size given (default 1,000,000) and prints
// the peak memory of the walks at each size (limit: flat, within 2x of the
// 10,000-row walk) beside the rows the accessor held at most. Walk and
// comparison alternate in rounds, so machine load falls on both; each time is
// the total over the rounds, in microseconds.
//
// Usage: bench_records_walk [rows] [socket folder]   (without a socket folder
// it starts a throwaway cluster of its own and removes it at the end)

#include "db/records/recordfamily.h"
#include "db/sql/connection.h"
#include "db/sql/sqlquery.h"
#include "platform/localzone.h"
#include "support/benchsupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>

#include <cstdio>
#include <functional>

using namespace vask;
using namespace vask::db;

namespace {

constexpr int kRounds = 3;
constexpr int kUniqueSteps = 100000;

struct TRecWalk
{
    qint32 ID = 0;
    qint32 Grp = 0;
    qint32 Big = 0;
    TText<20> Name;
    Currency Amount;
    qint32 Code = 0;
};

class TWalkDAccess : public TTableDAccess<TRecWalk>
{
public:
    TWalkDAccess() : TTableDAccess(Desc()) {}
    static const TableDesc<TRecWalk> &Desc()
    {
        using R = TRecWalk;
        static const TableDesc<R> desc{
            "Walk",
            {
                field("ID", &R::ID),
                field("Grp", &R::Grp),
                field("Big", &R::Big),
                field("Name", &R::Name),
                field("Amount", &R::Amount),
                field("Code", &R::Code),
            },
            {
                key({0}, "ID", &R::ID),
                key({1}, "Grp", &R::Grp),
                key({2}, "Code", &R::Code),
                key({3}, "Big", &R::Big),
            }};
        return desc;
    }
};

bool fill(const QSqlDatabase &db, int rows)
{
    // Code is a permutation of 0..rows-1, so it is unique and out of the ID order.
    return bench::run(db, QStringLiteral("truncate walk"))
        && bench::run(db, QStringLiteral("insert into walk (id, grp, big, name, amount, code) "
                                         "select i, i / 100, i / 10000, 'name ' || i, i * 1.25, (i::bigint * 7919) % %1 "
                                         "from generate_series(0, %1 - 1) i").arg(rows))
        && bench::run(db, QStringLiteral("vacuum analyze walk"));
}

struct Timed
{
    qint64 us = 0;
    int rows = 0;
};

// The walk by a key, at most 'limit' rows.
Timed walk(TWalkDAccess &access, int keyNumber, int limit)
{
    QElapsedTimer t;
    t.start();
    Timed r;
    TRecWalk rec;
    for (qint16 st = access.GetFirst(&rec, keyNumber); st == DBStatus::Ok && r.rows < limit;
         st = access.GetNext(&rec, keyNumber))
        ++r.rows;
    r.us = t.nsecsElapsed() / 1000;
    return r;
}

void readRow(const QSqlQuery &q, TRecWalk &rec)
{
    rec.ID = q.value(0).toInt();
    rec.Grp = q.value(1).toInt();
    rec.Big = q.value(2).toInt();
    rec.Name = q.value(3).toString();
    rec.Amount = Currency::fromDecimalString(q.value(4).toString()).value_or(Currency());
    rec.Code = q.value(5).toInt();
}

// One ordered SELECT, streamed.
Timed orderedSelect(const QSqlDatabase &db, const QString &order)
{
    QElapsedTimer t;
    t.start();
    Timed r;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("select id, grp, big, name, amount, code from walk order by ") + order))
        return r;
    TRecWalk rec;
    while (q.next()) {
        readRow(q, rec);
        ++r.rows;
    }
    r.us = t.nsecsElapsed() / 1000;
    return r;
}

// One indexed single-row SELECT per code, in code order.
Timed singleRowLoop(const QSqlDatabase &db, int steps)
{
    QElapsedTimer t;
    t.start();
    Timed r;
    SqlQuery q(db, QStringLiteral("select id, grp, big, name, amount, code from walk where code = :c"));
    TRecWalk rec;
    for (int c = 0; c < steps; ++c) {
        q.bind(QStringLiteral(":c"), c);
        if (!q.exec())
            return r;
        while (q.next()) {
            rec.ID = qint32(q.integer(0));
            rec.Grp = qint32(q.integer(1));
            rec.Big = qint32(q.integer(2));
            rec.Name = q.text(3);
            rec.Amount = q.currency(4);
            rec.Code = qint32(q.integer(5));
            ++r.rows;
        }
    }
    r.us = t.nsecsElapsed() / 1000;
    return r;
}

struct Peak
{
    long kb = 0;
    int rowsHeld = 0;
};

Peak peakOf(TWalkDAccess &access, int keyNumber, int rows)
{
    bench::resetPeak();
    access.ResetPeakRowsHeld();
    walk(access, keyNumber, rows);
    return {bench::peakKb(), access.PeakRowsHeld()};
}

struct Comparison
{
    const char *name;
    int key;
    int limit; // rows the walk takes
    std::function<Timed()> plain;
    const char *plainName;
    double maxRatio;
};

} // namespace

int main(int argc, char **argv)
{
    vask::platform::keepLocalTimeZoneLoaded();
    QCoreApplication app(argc, argv);
    int size = 1000000;
    QString folder;
    bench::readArguments(app.arguments().mid(1), size, folder);
    bench::BenchCluster cluster(folder);
    if (!cluster.ok())
        return 1;
    const QString dbName = QStringLiteral("vask_bench_records");
    int rc = 0;
    {
        QSqlDatabase db = cluster.freshDatabase(dbName);
        // Each key has the index its pages need: its columns and the row's ID.
        if (!db.isOpen()
            || !bench::run(db, QStringLiteral("create table walk (id integer primary key, grp integer, big integer, "
                                              "name varchar(20), amount numeric(14,4), code integer)"))
            || !bench::run(db, QStringLiteral("create index walk_grp on walk (grp, id)"))
            || !bench::run(db, QStringLiteral("create index walk_big on walk (big, id)"))
            || !bench::run(db, QStringLiteral("create unique index walk_code on walk (code)"))) {
            rc = 1;
        } else {
            TOraTable table(db, QStringLiteral("WALK"));
            TWalkDAccess access;
            if (!access.Init(&table)) {
                rc = 1;
            } else {
                std::vector<int> sizes{10000};
                if (size != 10000)
                    sizes.push_back(size);
                std::vector<Peak> peaks;
                for (int rows : sizes) {
                    if (!fill(db, rows)) {
                        rc = 1;
                        break;
                    }
                    // Memory first, before any comparison has held a large result.
                    peaks.push_back(peakOf(access, 3, rows));
                    const Peak unique = peakOf(access, 2, qMin(rows, kUniqueSteps));
                    const int steps = qMin(rows, kUniqueSteps);
                    const Comparison comparisons[] = {
                        {"key with 100 rows a value", 1, rows, [&] { return orderedSelect(db, QStringLiteral("grp, id")); },
                         "one ordered SELECT", 3.0},
                        {"key with 10,000 rows a value", 3, rows, [&] { return orderedSelect(db, QStringLiteral("big, id")); },
                         "one ordered SELECT", 3.0},
                        {"unique integer key", 2, steps, [&] { return singleRowLoop(db, steps); }, "single-row SELECT loop", 2.0},
                    };
                    std::printf("%d rows\n", rows);
                    for (const Comparison &c : comparisons) {
                        Timed w, p;
                        for (int round = 0; round < kRounds; ++round) {
                            const Timed a = walk(access, c.key, c.limit);
                            const Timed b = c.plain();
                            w.us += a.us;
                            w.rows = a.rows;
                            p.us += b.us;
                            p.rows = b.rows;
                        }
                        const double ratio = double(w.us) / double(qMax<qint64>(p.us, 1));
                        std::printf("  %-29s walk %10lld us, %-22s %10lld us: ratio %.2f (limit %.0f) %s\n", c.name, w.us,
                                    c.plainName, p.us, ratio, c.maxRatio, ratio <= c.maxRatio ? "met" : "MISSED");
                        if (w.rows != c.limit || p.rows != c.limit) {
                            std::printf("  row counts differ: walk %d, plain %d, expected %d\n", w.rows, p.rows, c.limit);
                            rc = 1;
                        }
                    }
                    std::printf("  peak memory, walk by the 10,000-row key: %ld kB, %d rows held at most\n",
                                peaks.back().kb, peaks.back().rowsHeld);
                    std::printf("  peak memory, walk by the unique key:     %ld kB, %d rows held at most\n", unique.kb,
                                unique.rowsHeld);
                }
                if (peaks.size() == 2) {
                    const double ratio = double(peaks[1].kb) / double(qMax<long>(peaks[0].kb, 1));
                    std::printf("peak memory %d rows against 10,000 rows: ratio %.2f (limit 2, flat) %s\n", sizes[1], ratio,
                                ratio <= 2.0 ? "met" : "MISSED");
                }
            }
        }
        db = QSqlDatabase();
        closeConnection(dbName);
    }
    return rc;
}
