// Walks a table in key order through the record-access layer and compares the
// time with the plain statements a hand-written loop would use:
//  - a key whose first column repeats (about 100 rows a value) against one
//    ordered SELECT of the same rows;
//  - a unique integer key, where every move fetches a group of one row,
//    against one indexed single-row SELECT per row.
// It also prints the peak memory of each walk for 10,000 and 100,000 rows.
//
// Usage: bench_records_walk [socket folder]   (without one it starts a
// throwaway cluster of its own and removes it at the end)

#include "db/records/recordfamily.h"
#include "db/sql/connection.h"
#include "db/sql/sqlquery.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

#include <cstdio>

using namespace vask;
using namespace vask::db;

namespace {

struct TRecWalk
{
    qint32 ID = 0;
    qint32 Grp = 0;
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
                field("Name", &R::Name),
                field("Amount", &R::Amount),
                field("Code", &R::Code),
            },
            {
                key({0}, "ID", &R::ID),
                key({1}, "Grp", &R::Grp),
                key({2}, "Code", &R::Code),
            }};
        return desc;
    }
};

// Peak resident memory since the last reset, in kB.
void resetPeak()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

long peakKb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

bool run(const QSqlDatabase &db, const QString &sql)
{
    SqlQuery q(db);
    if (q.exec(sql))
        return true;
    std::fprintf(stderr, "%s\n  %s\n", qPrintable(sql), qPrintable(q.error().message));
    return false;
}

bool fill(const QSqlDatabase &db, int rows)
{
    // Code is a permutation of 0..rows-1, so it is unique and out of the ID order.
    return run(db, QStringLiteral("truncate walk"))
        && run(db, QStringLiteral("insert into walk (id, grp, name, amount, code) "
                                  "select i, i / 100, 'name ' || i, i * 1.25, (i * 7919) %% %1 "
                                  "from generate_series(0, %1 - 1) i").arg(rows).replace(QStringLiteral("%%"), QStringLiteral("%")))
        && run(db, QStringLiteral("analyze walk"));
}

struct WalkResult
{
    qint64 ms = 0;
    int rows = 0;
    long peak = 0;
};

WalkResult walk(TWalkDAccess &access, int keyNumber)
{
    resetPeak();
    QElapsedTimer t;
    t.start();
    WalkResult r;
    TRecWalk rec;
    for (qint16 st = access.GetFirst(&rec, keyNumber); st == DBStatus::Ok; st = access.GetNext(&rec, keyNumber))
        ++r.rows;
    r.ms = t.elapsed();
    r.peak = peakKb();
    return r;
}

void readRow(SqlQuery &q, TRecWalk &rec)
{
    rec.ID = qint32(q.integer(0));
    rec.Grp = qint32(q.integer(1));
    rec.Name = q.text(2);
    rec.Amount = q.currency(3);
    rec.Code = qint32(q.integer(4));
}

WalkResult orderedSelect(const QSqlDatabase &db)
{
    QElapsedTimer t;
    t.start();
    WalkResult r;
    SqlQuery q(db, QStringLiteral("select id, grp, name, amount, code from walk order by grp, id"));
    if (!q.exec())
        return r;
    TRecWalk rec;
    while (q.next()) {
        readRow(q, rec);
        ++r.rows;
    }
    r.ms = t.elapsed();
    return r;
}

WalkResult singleRowLoop(const QSqlDatabase &db, int rows)
{
    QElapsedTimer t;
    t.start();
    WalkResult r;
    SqlQuery q(db, QStringLiteral("select id, grp, name, amount, code from walk where code = :c"));
    TRecWalk rec;
    for (int c = 0; c < rows; ++c) {
        q.bind(QStringLiteral(":c"), c);
        if (!q.exec())
            return r;
        while (q.next()) {
            readRow(q, rec);
            ++r.rows;
        }
    }
    r.ms = t.elapsed();
    return r;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QString script = QStringLiteral(VASK_PGCLUSTER_SCRIPT);
    QString host = app.arguments().value(1);
    const bool ownCluster = host.isEmpty();
    if (ownCluster) {
        // The script makes the folder itself, readable by the server's user.
        host = QDir::tempPath() + QStringLiteral("/vask-bench-%1").arg(QCoreApplication::applicationPid());
        if (QProcess::execute(script, {QStringLiteral("start"), host}) != 0) {
            std::fprintf(stderr, "could not start a cluster with %s\n", qPrintable(script));
            return 1;
        }
    }
    int rc = 0;
    {
        ConnectionParams admin{host, 5432, QStringLiteral("postgres"), QStringLiteral("postgres"), QString(), 10, {}};
        QSqlDatabase a = openPostgres(QStringLiteral("admin"), admin);
        run(a, QStringLiteral("drop database if exists vask_bench_records"));
        run(a, QStringLiteral("create database vask_bench_records"));
        a = QSqlDatabase();
        closeConnection(QStringLiteral("admin"));

        ConnectionParams p = admin;
        p.database = QStringLiteral("vask_bench_records");
        QSqlDatabase db = openPostgres(QStringLiteral("bench"), p);
        if (!db.isOpen()
            || !run(db, QStringLiteral("create table walk (id integer primary key, grp integer, "
                                       "name varchar(20), amount numeric(14,4), code integer)"))
            || !run(db, QStringLiteral("create index walk_grp on walk (grp)"))
            || !run(db, QStringLiteral("create unique index walk_code on walk (code)"))) {
            rc = 1;
        } else {
            TOraTable table(db, QStringLiteral("WALK"));
            TWalkDAccess access;
            if (!access.Init(&table)) {
                rc = 1;
            } else {
                for (int rows : {10000, 100000}) {
                    if (!fill(db, rows)) {
                        rc = 1;
                        break;
                    }
                    const WalkResult byGroup = walk(access, 1);
                    const WalkResult byCode = walk(access, 2);
                    const WalkResult select = orderedSelect(db);
                    const WalkResult loop = singleRowLoop(db, rows);
                    std::printf("%d rows\n", rows);
                    std::printf("  key with ~100 rows a value: walk %lld ms, one ordered SELECT %lld ms, ratio %.2f (limit 3)\n",
                                byGroup.ms, select.ms, double(byGroup.ms) / double(qMax<qint64>(select.ms, 1)));
                    std::printf("  unique integer key:         walk %lld ms, single-row SELECT loop %lld ms, ratio %.2f (limit 2)\n",
                                byCode.ms, loop.ms, double(byCode.ms) / double(qMax<qint64>(loop.ms, 1)));
                    std::printf("  peak memory of the walks:   %ld kB and %ld kB\n", byGroup.peak, byCode.peak);
                    if (byGroup.rows != rows || byCode.rows != rows || select.rows != rows || loop.rows != rows) {
                        std::printf("  row counts differ: %d %d %d %d\n", byGroup.rows, byCode.rows, select.rows, loop.rows);
                        rc = 1;
                    }
                }
            }
        }
        db = QSqlDatabase();
        closeConnection(QStringLiteral("bench"));
    }
    if (ownCluster)
        QProcess::execute(script, {QStringLiteral("stop"), host});
    return rc;
}
