// The classic stocktaking on a large shop: a group of 5,000 goods with 10,000
// barcodes is opened (a line per goods item with its book quantity and
// prices) and, with 2,000 differences counted (1,000 short, 1,000 over), closed
// into its shortage issue and surplus receipt. Each is timed beside plain SQL
// writing the same rows on a copy of the same station, in the same run, and
// printed as the ratio of the medians of three runs. The close's documents
// go through the stocktaking's set-based way (every line of a document in a
// few statements).
//
// Usage: bench_stocktaking [socket folder]   (without one it starts a
// throwaway cluster of its own and removes it at the end)

#include "platform/localzone.h"
#include "support/benchsupport.h"

#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "corrections/dokprzych.h"
#include "db/schema/stationschema.h"
#include "db/session/odacdbmanager.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "db/storage/managerstorageaccess.h"
#include "sales/dmdokrozch.h"
#include "warehouse/stocktaking/dmremanent.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <thread>

using namespace vask;

namespace {

// Goods, receipts, receipt lines and batches each get ids 1 to this number; barcodes come to twice
// as many.
constexpr int kTowary = 5000;
// policz splits it evenly: goods 1 to 1000 are counted short and 1001 to 2000 over. It has to be
// even for equal halves and no larger than kTowary.
constexpr int kRoznice = 2000;
constexpr int kPrzebiegi = 3;

// Seeds an empty station so that goods i has receipt i, receipt line i and batch i; a join on them
// then meets one row per goods item. The chain stops at the first statement that fails, and
// bench::run prints that one.
bool stacja(const QSqlDatabase &db)
{
    // Worked for i = 7: the sales price is 107 on the goods and on the batch, the receipt price is
    // 57, and ten pieces give zakupnetto 57 * 10 / 100 = 5.70. Stock is 10 in the goods row, the
    // receipt line and the batch, so the totals agree.
    const QString n = QString::number(kTowary);
    // Barcodes fall in pairs, as (i + 1) / 2 is integer division: 1 and 2 go to goods 1, 9999 and
    // 10000 to goods 5000. The setval calls are needed because inserts with explicit ids leave a
    // sequence where it was; after them the next receipt id is 5001 and not one already taken. The
    // closing analyze gives the planner statistics on the bulk rows before anything is timed.
    return bench::run(db, QStringLiteral("insert into grupypoztow (id, nazwa, aktywny) values (901, 'Sklep', 1)"))
        && bench::run(db, QStringLiteral("insert into vat (id, wartosc, symbol) values (991, 2300, 1)"))
        && bench::run(db, QStringLiteral("insert into magazyny (id, nazwa, typ) values (1, 'Sklep', 1) on conflict (id) do nothing"))
        && bench::run(db, QStringLiteral("insert into miary (id, nazwaskr, nazwa) values (1, 'szt', 'szt.') on conflict (id) do nothing"))
        && bench::run(db, QStringLiteral("insert into poztow (id, nazwa, indtow, cenasprzedazy, jednsprzedid, jednzakupuid,"
                                         " vatid, typpoztow, grupaid, aktywny, pozmagid, stanaktglob)"
                                         " select i, 'Towar ' || i, 'T' || i, 100 + i % 900, 1, 1, 991, 2, 901, 1, i, 10"
                                         " from generate_series(1, %1) i").arg(n))
        && bench::run(db, QStringLiteral("insert into kodkreskowy (id, tableid, recid, kodkresk, ilosc)"
                                         " select i, 2, (i + 1) / 2, (5900000000000 + i)::text, 1"
                                         " from generate_series(1, %1) i").arg(2 * kTowary))
        && bench::run(db, QStringLiteral("insert into nagldokprzych (id, data, typdok)"
                                         " select i, timestamp '2026-01-01' + i * interval '1 second', 5"
                                         " from generate_series(1, %1) i").arg(n))
        && bench::run(db, QStringLiteral("insert into pozdokprzych (id, nagldokprzychid, poztowid, cenajed, ilosc, iloscsprz,"
                                         " zakupnetto, iloscpoksprz)"
                                         " select i, i, i, 50 + i % 500, 10, 10, (50 + i % 500) / 10.0, 10"
                                         " from generate_series(1, %1) i").arg(n))
        && bench::run(db, QStringLiteral("insert into pozmag (id, poztowid, pozdokprzychid, ilosc, iloscpoczatkowa,"
                                         " datapowstania, magazynid, cenasprzedazy)"
                                         " select i, i, i, 10, 10, timestamp '2026-01-01', 1, 100 + i % 900"
                                         " from generate_series(1, %1) i").arg(n))
        && bench::run(db, QStringLiteral("select setval('seq_nagldokprzych', %1)").arg(n))
        && bench::run(db, QStringLiteral("select setval('seq_pozdokprzych', %1)").arg(n))
        && bench::run(db, QStringLiteral("select setval('seq_pozmag', %1)").arg(n))
        && bench::run(db, QStringLiteral("select setval('seq_kodkreskowy', %1)").arg(2 * kTowary))
        && bench::run(db, QStringLiteral("analyze"));
}

// 1,000 lines one short, 1,000 one over, the rest as the book; all agreed.
bool policz(const QSqlDatabase &db)
{
    // The first matching branch of the case wins, so the second one means 1001 to 2000: goods 1000
    // gets 10 - 1 = 9, goods 1001 gets 11, goods 2001 stays at 10. No filter on the stocktaking is
    // needed while the database holds a single one.
    return bench::run(db, QStringLiteral("update pozrem set iloscakt = iloscewid"
                                         " + case when poztowid <= %1 then -1 when poztowid <= %2 then 1 else 0 end,"
                                         " uzgodnione = 1").arg(kRoznice / 2).arg(kRoznice));
}

// The same header and lines as the opening, in two statements.
bool otworzSQL(const QSqlDatabase &db)
{
    // The lines find their header as max(naglremid), which works because this transaction has just
    // written it. For goods 7 the book is 10, the purchase price is 57 * 10 / 10 = 57 from the
    // newest receipt, and the sales price is 107 from the first batch with stock. A receipt line
    // with iloscsprz 0 keeps its plain cenajed, which avoids dividing by zero.
    db::Transaction tx = db::Transaction::begin(db);
    const bool ok =
        bench::run(db, QStringLiteral("insert into naglrem (naglremid, data, status, grupaid) values (0, localtimestamp, 0, 901)"))
        && bench::run(db, QStringLiteral(
               "insert into pozrem (pozremid, naglremid, poztowid, iloscewid, uzgodnione, ean, dataodczytu, cenazak, cenajed)"
               " select 0, (select max(naglremid) from naglrem), t.id,"
               " (select coalesce(sum(ilosc), 0) from pozmag where poztowid = t.id), 0,"
               " coalesce(nullif(t.kodkresk, ''), (select min(kodkresk) from kodkreskowy where tableid = 2 and recid = t.id)),"
               " current_date,"
               " coalesce((select case when coalesce(p.iloscsprz, 0) = 0 then p.cenajed"
               "   else round(p.cenajed * p.ilosc / p.iloscsprz, 2) end from pozdokprzych p"
               "   join nagldokprzych n on n.id = p.nagldokprzychid where p.poztowid = t.id"
               "   order by n.data desc, p.id desc limit 1), 0),"
               " coalesce((select cenasprzedazy from pozmag where poztowid = t.id and ilosc <> 0 order by id limit 1),"
               "   t.cenasprzedazy)"
               " from poztow t where t.aktywny = 1 and t.grupaid = 901 and t.typpoztow not in (1, 8, 16, 32, 64, 128)"));
    return ok && tx.commit();
}

// The rows the close writes, by hand: the header, its sale lines and
// lines, each line's link to the batch it takes from, the batches taken
// from and the goods' stock; the receipt's header, lines, new batches and the
// goods' stock; the stocktaking's state.
bool zamknijSQL(const QSqlDatabase &db)
{
    // One statement writes all the shortages. Its r is read by several parts, and PostgreSQL
    // evaluates such a query once, so the nextval in it gives each line a single tr shared by
    // poztrsprz, pozdokrozch and poztrpozmag. The writing parts see the tables as they stood when
    // the statement began, which is why keys travel through r and the document's header is
    // inserted by an earlier statement.
    db::Transaction tx = db::Transaction::begin(db);
    // Goods 1 was counted 9 against 10: q is 1, and its batch and stanaktglob drop to 9. Goods
    // 1001 was counted 11: its receipt line has 1 piece at cenazak 51, zakupnetto is 51 * 1 / 100
    // = 0.51, and its stock rises to 11. Taking max(id) as the receipt's header relies on stacja
    // having moved the sequence past the seeded ids.
    const bool ok =
        bench::run(db, QStringLiteral("insert into nagldokrozch (id, typdok, typtransakcji, data, standokumentu)"
                                      " values (0, 18, 'MN', localtimestamp, 16)"))
        && bench::run(db, QStringLiteral("insert into nagltr (nagltrid, terminalnr, kontrahid, fisk) values (0, 1, 0, 0)"))
        && bench::run(db, QStringLiteral(
               "with r as (select r.poztowid, r.iloscewid - r.iloscakt as q, r.cenajed, t.pozmagid,"
               "                  nextval('seq_poztrsprz') as tr from pozrem r join poztow t on t.id = r.poztowid"
               "            where r.iloscewid > r.iloscakt),"
               " tr as (insert into poztrsprz (id, numer, poztowid, data, typdok, ilosc, cenajedn)"
               "        select r.tr, 0, r.poztowid, localtimestamp, 18, r.q, r.cenajed from r),"
               " poz as (insert into pozdokrozch (id, poztransakcid, nagldokrozchid, poztowid, ilosc, cenajed)"
               "         select 0, r.tr, (select max(id) from nagldokrozch), r.poztowid, r.q, r.cenajed from r),"
               " tpm as (insert into poztrpozmag (id, ilosc, pozmagid, poztrid) select 0, r.q, r.pozmagid, r.tr from r),"
               " lot as (update pozmag m set ilosc = m.ilosc - r.q from r where m.id = r.pozmagid)"
               " update poztow t set stanaktglob = t.stanaktglob - r.q, ostatniasprzedaz = localtimestamp"
               "   from r where t.id = r.poztowid"))
        && bench::run(db, QStringLiteral("insert into nagldokprzych (id, data, typdok, typtransakcji, transdesc, standokumentu)"
                                         " values (0, localtimestamp, 19, 'MP', 'I', 4)"))
        && bench::run(db, QStringLiteral("insert into pozdokprzych (id, nagldokprzychid, poztowid, ilosc, iloscsprz, cenajed,"
                                         " cenasprzed, zakupnetto) select 0, (select max(id) from nagldokprzych), r.poztowid,"
                                         " r.iloscakt - r.iloscewid, r.iloscakt - r.iloscewid, r.cenazak, r.cenajed,"
                                         " r.cenazak * (r.iloscakt - r.iloscewid) / 100 from pozrem r"
                                         " where r.iloscewid < r.iloscakt"))
        && bench::run(db, QStringLiteral("insert into pozmag (id, poztowid, pozdokprzychid, ilosc, iloscpoczatkowa,"
                                         " datapowstania, magazynid, cenasprzedazy) select 0, p.poztowid, p.id, p.iloscsprz,"
                                         " p.iloscsprz, localtimestamp, 1, p.cenasprzed from pozdokprzych p"
                                         " where p.nagldokprzychid = (select max(id) from nagldokprzych)"))
        && bench::run(db, QStringLiteral("update poztow t set stanaktglob = t.stanaktglob + p.iloscsprz,"
                                         " stanaktmagsp = coalesce(t.stanaktmagsp, 0) + p.iloscsprz from pozdokprzych p"
                                         " where p.nagldokprzychid = (select max(id) from nagldokprzych)"
                                         " and t.id = p.poztowid"))
        && bench::run(db, QStringLiteral("update naglrem set status = 1"));
    return ok && tx.commit();
}

// Seconds one run took to open and to close. A negative value means the step failed or was not
// reached, which main checks before it uses either number.
struct Czasy
{
    double otwarcie = -1, zamkniecie = -1;
};

// Times the stocktaking classes on a freshly seeded station; schema, seeding, wiring and counting
// lie outside the two timed stretches.
Czasy program(bench::BenchCluster &cluster, int k)
{
    Czasy c;
    QSqlDatabase db = cluster.freshDatabase(QStringLiteral("vask_bench_rem_%1").arg(k));
    QString error;
    if (!db.isOpen() || !db::createStationSchema(db, &error) || !stacja(db)) {
        std::fprintf(stderr, "no station database: %s\n", qPrintable(error));
        return c;
    }
    // pool and global are handed on as addresses, and the receipt factory below captures them by
    // reference. They have to outlive rem, which is why rem lives in an inner block further down.
    db::TOraDBManager manager;
    manager.Attach(db);
    db::TManagerStorageAccess pool(&manager);
    TRegAccess global(std::make_shared<FixedSession>(db));
    global.SetDefaultPath(QStringLiteral("\\GLOBAL"), false);
    warehouse::TRemanentSrodowisko env;
    env.UzytkownikID = [] { return 1; };
    env.KasaID = [] { return 1; };
    // Each call builds a new document object and passes its ownership to the caller. It works on
    // the same db handle as rem, so the document lands in the station being timed.
    env.NowyDokRozch = [&db] {
        sales::TDokRozchSrodowisko s;
        s.TerminalID = 1;
        s.SciezkaStanowiska = QStringLiteral("\\WORKSTATIONS\\1");
        return std::make_unique<sales::TdmDokRozch>(db, s);
    };
    env.NowyDokPrzych = [&]() -> std::unique_ptr<purchases::TdmDokPrzych> {
        corrections::TDokPrzychSrodowisko e;
        e.Pool = &pool;
        e.Globalne = &global;
        e.UzytkownikID = 1;
        return std::make_unique<corrections::TdmDokPrzychEngine>(db, e);
    };
    // Entries sent to this callback are dropped, and the plain SQL writes none either.
    env.Dziennik = [](const QString &, const QString &, const QString &, const QString &) {};
    warehouse::TWidokBezOkien widok(true, 901, [](const QString &t) { std::printf("  message: %s\n", qPrintable(t)); });
    {
        warehouse::TdmRemanent rem(db, widok, env);
        QElapsedTimer t;
        t.start();
        const qint32 nagl = rem.NowyRemanent(true);
        // The clock is read before the result is checked and before policz runs, so the counting
        // is not charged to the opening.
        c.otwarcie = double(t.nsecsElapsed()) / 1e9;
        // An id of 0 is taken as a failed opening. Returning a new Czasy drops the opening time as
        // well, so the whole run counts as failed.
        if (nagl == 0 || !policz(db))
            return Czasy{};
        t.restart();
        if (rem.ZamknijRemanent(nagl))
            c.zamkniecie = double(t.nsecsElapsed()) / 1e9;
    }
    // Done is called after the block has destroyed rem, whose receipts are given the pool over
    // this manager.
    manager.Done();
    return c;
}

// Seeds, counts and reads the clock at the same points as program, but on its own database:
// closing changes stock and batches, so on a shared station the second way would not start from
// the same rows.
Czasy sql(bench::BenchCluster &cluster, int k)
{
    Czasy c;
    QSqlDatabase db = cluster.freshDatabase(QStringLiteral("vask_bench_rem_sql_%1").arg(k));
    QString error;
    if (!db.isOpen() || !db::createStationSchema(db, &error) || !stacja(db))
        return c;
    QElapsedTimer t;
    t.start();
    if (!otworzSQL(db))
        return c;
    c.otwarcie = double(t.nsecsElapsed()) / 1e9;
    if (!policz(db))
        return Czasy{};
    t.restart();
    if (zamknijSQL(db))
        c.zamkniecie = double(t.nsecsElapsed()) / 1e9;
    return c;
}

} // namespace

int main(int argc, char **argv)
{
    vask::platform::keepLocalTimeZoneLoaded();
    QCoreApplication app(argc, argv);
    // Line buffering shows each run's line at once, even when the output goes to a pipe or a file.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    int unused = 0;
    QString socketFolder;
    bench::readArguments(app.arguments().mid(1), unused, socketFolder);
    bench::BenchCluster cluster(socketFolder);
    if (!cluster.ok())
        return 1;
    std::printf("bench_stocktaking: %u cores, a group of %d goods with %d barcodes, %d differences, %d runs\n",
                std::thread::hardware_concurrency(), kTowary, 2 * kTowary, kRoznice, kPrzebiegi);
    QList<double> po, pz, so, sz;
    for (int k = 0; k < kPrzebiegi; ++k) {
        const Czasy p = program(cluster, k);
        const Czasy s = sql(cluster, k);
        // One failed step in either way ends the bench, so the medians below rest on the full
        // number of runs.
        if (p.otwarcie < 0 || p.zamkniecie < 0 || s.otwarcie < 0 || s.zamkniecie < 0) {
            std::printf("  run %d failed\n", k + 1);
            return 1;
        }
        std::printf("  run %d: opening %.2f s (SQL %.3f s), closing %.2f s (SQL %.3f s)\n", k + 1, p.otwarcie,
                    s.otwarcie, p.zamkniecie, s.zamkniecie);
        po << p.otwarcie;
        pz << p.zamkniecie;
        so << s.otwarcie;
        sz << s.zamkniecie;
    }
    // The ratio divides the two medians and is not taken run by run: openings of 1.2, 1.5 and 1.4
    // s against 0.4, 0.7 and 0.5 s give 1.4 / 0.5 = 2.8.
    std::printf("  opening: %.2f s, %.1f x plain SQL (%.3f s)\n", bench::median(po), bench::median(po) / bench::median(so),
                bench::median(so));
    std::printf("  closing: %.2f s, %.1f x plain SQL (%.3f s)\n", bench::median(pz), bench::median(pz) / bench::median(sz),
                bench::median(sz));
    return 0;
}
