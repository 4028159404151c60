// Saves documents of a header and 20 lines through the storage objects, one
// client, and compares the rate with what the same cluster does otherwise:
//  - pgbench's built-in "simple-update" script with one client, run as a
//    child process (limit: at least 0.3 of its transactions a second);
//  - the same rows written by hand over libpq: BEGIN, the header's insert
//    returning its ID, the 20 lines' inserts in one pipeline, COMMIT
//    (limit: at least 0.8 of its documents a second).
// The three run in alternating rounds, so machine load falls on all of them;
// each figure is the total over the rounds.
//
// Usage: bench_storage_save [documents a round] [socket folder]   (without a
// socket folder it starts a throwaway cluster of its own)

#include "db/records/recordfamily.h"
#include "db/sql/connection.h"
#include "db/storage/storageobj.h"
#include "platform/localzone.h"
#include "support/benchsupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>

#include <libpq-fe.h>

#include <cstdio>
#include <memory>

using namespace vask;
using namespace vask::db;

namespace {

constexpr int kLines = 20;
constexpr int kRounds = 3;
constexpr int kPgbenchSeconds = 4;

// The record behind bench_nagl. TBenchNaglDAccess::Desc ties its members to the columns, so a
// change here has to be matched there, in kSchema and in the header insert of saveByHand.
struct TRecBenchNagl
{
    qint32 ID = 0;
    TText<20> Numer;
    QDateTime Data;
    Currency Wartosc;
};

struct TRecBenchPoz
{
    qint32 ID = 0;
    qint32 NaglID = 0;
    qint32 Lp = 0;
    TText<40> Nazwa;
    Currency Ilosc;
    Currency Cena;
};

class TBenchNaglDAccess : public TTableDAccess<TRecBenchNagl>
{
public:
    TBenchNaglDAccess() : TTableDAccess(Desc()) {}
    static const TableDesc<TRecBenchNagl> &Desc()
    {
        using R = TRecBenchNagl;
        // A function-local static is built once, on first use, and lives to the end of the
        // program, so the reference given to the base constructor stays valid.
        static const TableDesc<R> desc{
            "BenchNagl",
            {field("ID", &R::ID), field("Numer", &R::Numer), field("Data", &R::Data), field("Wartosc", &R::Wartosc)},
            {key({0}, "ID", &R::ID)}};
        return desc;
    }
};

class TBenchPozDAccess : public TTableDAccess<TRecBenchPoz>
{
public:
    TBenchPozDAccess() : TTableDAccess(Desc()) {}
    static const TableDesc<TRecBenchPoz> &Desc()
    {
        using R = TRecBenchPoz;
        static const TableDesc<R> desc{
            "BenchPoz",
            {field("ID", &R::ID), field("NaglID", &R::NaglID), field("Lp", &R::Lp), field("Nazwa", &R::Nazwa),
             field("Ilosc", &R::Ilosc), field("Cena", &R::Cena)},
            {key({0}, "ID", &R::ID), key({1}, "NaglID;ID", &R::NaglID, &R::ID)}};
        return desc;
    }
};

// Numbers by which the storage objects ask BenchPool for an accessor. GetAccess tests for kNagl
// alone and answers anything else with the lines' accessor.
constexpr quint16 kNagl = 1;
constexpr quint16 kPoz = 2;

// One shared accessor per table, as the database manager hands them out.
class BenchPool : public TStorageAccess
{
public:
    explicit BenchPool(const QSqlDatabase &db) : m_nagl(db, QStringLiteral("BENCH_NAGL")), m_poz(db, QStringLiteral("BENCH_POZ"))
    {
        // The accessors are given the addresses of the two tables, which are members and so exist
        // before this body runs. The destructor frees the accessors in its own body, while the
        // tables are still alive. Either pointer may be null, which ok() reports.
        m_naglAccess = NewOracleAccess<TBenchNaglDAccess>(&m_nagl);
        m_pozAccess = NewOracleAccess<TBenchPozDAccess>(&m_poz);
    }
    ~BenchPool() override
    {
        if (m_naglAccess)
            m_naglAccess->Free();
        if (m_pozAccess)
            m_pozAccess->Free();
    }
    bool ok() const { return m_naglAccess && m_pozAccess; }
    TVxlDBAccess *GetAccess(quint16 id) override { return id == kNagl ? m_naglAccess : m_pozAccess; }
    // Private requests get the shared accessor too. That is why both release calls do nothing:
    // freeing it on release would leave the next document with a dead pointer.
    TVxlDBAccess *GetPrivateAccess(quint16 id) override { return GetAccess(id); }
    void ReleaseAccessObj(TVxlDBAccess *) override {}
    void ReleasePrivateAccessObj(TVxlDBAccess *) override {}

private:
    TOraTable m_nagl, m_poz;
    TVxlDBAccess *m_naglAccess = nullptr;
    TVxlDBAccess *m_pozAccess = nullptr;
};

class TBenchPoz : public TRecStorage<TRecBenchPoz, TPozStorageObj>
{
public:
    explicit TBenchPoz(TStorageAccess &pool) : TRecStorage(pool, kPoz) {}
    void SetParentIDInRec(qint32 parentId) override { Rec->NaglID = parentId; }
};

class TBenchDoc : public TRecStorage<TRecBenchNagl, TComplexStorageObj>
{
public:
    explicit TBenchDoc(TStorageAccess &pool) : TRecStorage(pool, kNagl) {}
};

// Run in this order, as a trigger needs its table and fill_key to exist. An insert with id 0 or
// null gets the next value of the sequence named in the trigger's argument, so saveByHand can send
// 0 and read the header's key back with returning.
const char *const kSchema[] = {
    "create function fill_key() returns trigger language plpgsql as $$ "
    "begin if coalesce(new.id, 0) = 0 then new.id := nextval(tg_argv[0]::regclass); end if; return new; end $$",
    "create sequence seq_bench_nagl",
    "create sequence seq_bench_poz",
    "create table bench_nagl (id integer primary key, numer varchar(20), data timestamp, wartosc numeric(14,4))",
    "create table bench_poz (id integer primary key, naglid integer not null, lp integer, "
    "nazwa varchar(40), ilosc numeric(14,4), cena numeric(14,4))",
    "create index bench_poz_nagl on bench_poz (naglid, id)",
    "create trigger trig_bench_nagl before insert on bench_nagl for each row execute function fill_key('seq_bench_nagl')",
    "create trigger trig_bench_poz before insert on bench_poz for each row execute function fill_key('seq_bench_poz')",
};

// Documents a second through the storage objects.
bool saveThroughStorage(BenchPool &pool, int documents, qint64 &micros)
{
    QElapsedTimer t;
    t.start();
    for (int d = 0; d < documents; ++d) {
        OldObjectPtr<TBenchDoc> doc(new TBenchDoc(pool));
        doc->InitNew();
        doc->Rec->Numer = QStringLiteral("FV/%1").arg(d);
        doc->Rec->Data = QDateTime(QDate(2026, 12, 17), QTime(10, 0));
        // Raw values carry four decimals, like the numeric(14,4) columns: 1234500 is 123.45, 20000
        // is 2 and 58900 is 5.89, the amounts saveByHand sends as text.
        doc->Rec->Wartosc = Currency::fromRaw(1234500);
        for (int i = 0; i < kLines; ++i) {
            // There is no delete for the line here, as AddPoz hands it to doc. The header's Insert
            // below is the one save call for the whole document.
            auto *p = new TBenchPoz(pool);
            p->InitNew();
            p->Rec->Lp = i + 1;
            p->Rec->Nazwa = QStringLiteral("Towar %1").arg(i);
            p->Rec->Ilosc = Currency::fromRaw(20000);
            p->Rec->Cena = Currency::fromRaw(58900);
            doc->AddPoz(p);
        }
        if (doc->Insert() != DBStatus::Ok) {
            std::fprintf(stderr, "save failed: %s\n", qPrintable(doc->LastError()));
            return false;
        }
    }
    micros += t.nsecsElapsed() / 1000;
    return true;
}

// The result stays the caller's to clear. A null result counts as a failure, and the message is
// taken from the connection, which has one even then.
bool ok(PGresult *res, ExecStatusType want, PGconn *conn)
{
    const bool good = res && PQresultStatus(res) == want;
    if (!good)
        std::fprintf(stderr, "plain write failed: %s\n", PQerrorMessage(conn));
    return good;
}

// The same rows by hand, over libpq.
bool saveByHand(PGconn *conn, int documents, qint64 &micros)
{
    QElapsedTimer t;
    t.start();
    const char *headerSql = "insert into bench_nagl (id, numer, data, wartosc) values (0, $1, $2, $3) returning id";
    const char *lineSql = "insert into bench_poz (id, naglid, lp, nazwa, ilosc, cena) values (0, $1, $2, $3, $4, $5)";
    for (int d = 0; d < documents; ++d) {
        PGresult *res = PQexec(conn, "begin");
        const bool begun = ok(res, PGRES_COMMAND_OK, conn);
        PQclear(res);
        if (!begun)
            return false;
        const QByteArray numer = QByteArray("FV/") + QByteArray::number(d);
        const char *hv[] = {numer.constData(), "2026-12-17 10:00:00", "123.45"};
        res = PQexecParams(conn, headerSql, 3, nullptr, hv, nullptr, nullptr, 0);
        if (!ok(res, PGRES_TUPLES_OK, conn))
            return false;
        // PQgetvalue points into the result, so the id is copied before PQclear frees it.
        const QByteArray id(PQgetvalue(res, 0, 0));
        PQclear(res);
        // The pipeline can start only now, because the lines need the header's id. A document
        // therefore waits on the server four times: begin, header, the 20 lines together, commit.
        PQenterPipelineMode(conn);
        QByteArray lps[kLines], names[kLines];
        for (int i = 0; i < kLines; ++i) {
            lps[i] = QByteArray::number(i + 1);
            names[i] = QByteArray("Towar ") + QByteArray::number(i);
            const char *lv[] = {id.constData(), lps[i].constData(), names[i].constData(), "2", "5.89"};
            PQsendQueryParams(conn, lineSql, 5, nullptr, lv, nullptr, nullptr, 0);
        }
        // The sync marks the end of the batch and flushes it; when a line fails, the server skips
        // the rest up to this point.
        PQpipelineSync(conn);
        bool good = true;
        for (int i = 0; i < kLines; ++i) {
            // A statement's results end with a null, so the inner loop takes one result and stops,
            // and the outer one does this for the 20 lines. Lines skipped after a failure come
            // back with another status and clear good as well.
            while (PGresult *r = PQgetResult(conn)) {
                good = good && PQresultStatus(r) == PGRES_COMMAND_OK;
                PQclear(r);
            }
        }
        res = PQgetResult(conn); // the sync point
        PQclear(res);
        // Pipeline mode can be left only when its results have been read, and PQexec does not work
        // inside it, so the sync result is taken first and commit comes after.
        PQexitPipelineMode(conn);
        res = PQexec(conn, "commit");
        // A commit in a transaction that has failed rolls back and still ends as PGRES_COMMAND_OK,
        // so the earlier value of good has to be kept in the test.
        good = good && ok(res, PGRES_COMMAND_OK, conn);
        PQclear(res);
        if (!good)
            return false;
    }
    micros += t.nsecsElapsed() / 1000;
    return true;
}

// pgbench's transactions a second, or a negative value when it failed.
double pgbench(const QString &host, const QStringList &args)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral(VASK_PGBENCH),
            QStringList{QStringLiteral("-h"), host, QStringLiteral("-U"), QStringLiteral("postgres")} + args);
    // The limit is in milliseconds: ten minutes for a run meant to take a few seconds.
    if (!p.waitForFinished(600000) || p.exitCode() != 0) {
        std::fprintf(stderr, "pgbench failed:\n%s\n", p.readAll().constData());
        return -1;
    }
    const QString out = QString::fromLocal8Bit(p.readAll());
    static const QRegularExpression tps(QStringLiteral("tps = ([0-9.]+) \\(without initial connection time\\)"));
    const auto m = tps.match(out);
    // 0 stands for output without the expected line, and the caller takes 0 and -1 alike as a
    // failure. From "tps = 812.5 (without initial connection time)" the capture gives 812.5.
    return m.hasMatch() ? m.captured(1).toDouble() : 0;
}

} // namespace

int main(int argc, char **argv)
{
    vask::platform::keepLocalTimeZoneLoaded();
    QCoreApplication app(argc, argv);
    int documents = 1000;
    QString folder;
    bench::readArguments(app.arguments().mid(1), documents, folder);
    bench::BenchCluster cluster(folder);
    if (!cluster.ok())
        return 1;
    const QString dbName = QStringLiteral("vask_bench_storage");
    int rc = 0;
    {
        QSqlDatabase db = cluster.freshDatabase(dbName);
        bool ready = db.isOpen();
        for (const char *sql : kSchema)
            ready = ready && bench::run(db, QString::fromUtf8(sql));
        const QByteArray conninfo = QStringLiteral("host=%1 user=postgres dbname=%2").arg(cluster.host(), dbName).toUtf8();
        // PQconnectdb gives back a connection object even when connecting fails, so the status is
        // tested below and PQfinish is called at the end in either case.
        PGconn *plain = PQconnectdb(conninfo.constData());
        ready = ready && PQstatus(plain) == CONNECTION_OK
            && QProcess::execute(QStringLiteral(VASK_PGBENCH),
                                 {QStringLiteral("-h"), cluster.host(), QStringLiteral("-U"), QStringLiteral("postgres"),
                                  QStringLiteral("-i"), QStringLiteral("-q"), QStringLiteral("-s"), QStringLiteral("1"), dbName})
                == 0;
        std::unique_ptr<BenchPool> pool;
        if (ready) {
            pool = std::make_unique<BenchPool>(db);
            ready = pool->ok();
        }
        if (!ready) {
            rc = 1;
        } else {
            qint64 storageUs = 0, plainUs = 0;
            double tpsSum = 0;
            // A first small round warms the caches and the prepared statements.
            saveThroughStorage(*pool, 50, storageUs);
            saveByHand(plain, 50, plainUs);
            // Both savers add to these totals, so the warm-up's time has to be cleared here.
            storageUs = plainUs = 0;
            for (int round = 0; round < kRounds && rc == 0; ++round) {
                const double tps = pgbench(cluster.host(),
                                           {QStringLiteral("-n"), QStringLiteral("-b"), QStringLiteral("simple-update"),
                                            QStringLiteral("-c"), QStringLiteral("1"), QStringLiteral("-T"),
                                            QString::number(kPgbenchSeconds), dbName});
                if (tps <= 0 || !saveThroughStorage(*pool, documents, storageUs) || !saveByHand(plain, documents, plainUs))
                    rc = 1;
                tpsSum += tps;
            }
            if (rc == 0) {
                // With 3 rounds of 1000 documents in 6,000,000 us the rate is 3000 * 1e6 / 6e6 =
                // 500 a second, printed beside 2000 us a document. qMax keeps the divisor above
                // zero.
                const double storageRate = double(kRounds) * documents * 1e6 / double(qMax<qint64>(storageUs, 1));
                const double plainRate = double(kRounds) * documents * 1e6 / double(qMax<qint64>(plainUs, 1));
                const double tps = tpsSum / kRounds;
                std::printf("documents of a header and %d lines, %d rounds of %d, one client\n", kLines, kRounds, documents);
                std::printf("  storage objects:        %8.1f documents/s (%lld us a document)\n", storageRate,
                            storageUs / (qint64(kRounds) * documents));
                std::printf("  plain pipelined writes: %8.1f documents/s (%lld us a document)\n", plainRate,
                            plainUs / (qint64(kRounds) * documents));
                std::printf("  pgbench simple-update:  %8.1f tps, one client\n", tps);
                // At 500 documents a second, pgbench at 1000 tps gives 0.50 and plain writes at
                // 600 give 0.83, so both limits are met. A missed limit is printed and leaves rc
                // as it is.
                const double vsPgbench = storageRate / tps, vsPlain = storageRate / plainRate;
                std::printf("  against simple-update:  ratio %.2f (limit at least 0.30) %s\n", vsPgbench,
                            vsPgbench >= 0.3 ? "met" : "MISSED");
                std::printf("  against plain writes:   ratio %.2f (limit at least 0.80) %s\n", vsPlain,
                            vsPlain >= 0.8 ? "met" : "MISSED");
            }
        }
        // Users go before what they use: the pool's tables were built on db, and Qt wants no
        // handle left on a connection when it is removed, so db is emptied before closeConnection.
        pool.reset();
        PQfinish(plain);
        db = QSqlDatabase();
        closeConnection(dbName);
    }
    return rc;
}
