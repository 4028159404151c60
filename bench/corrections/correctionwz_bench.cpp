// The correction of an invoice made from delivery notes against the least
// SQL of its work, on the same cluster: an invoice of 300 delivery notes of
// 3 positions each, every position sold from one stock batch, corrected in
// price on every position in one transaction. The writer corrects the
// invoice and, behind it, each delivery note (kind 29) with a markdown of
// the batch of each of its positions. The yardstick writes the same rows in
// one transaction with set-based statements: the invoice correction's header
// and positions, the 300 kind-29 headers and their 900 positions, the 900
// markdown headers and positions, and the corrected documents' states.
//
// Both roll back at the end of each run, so every run starts from the same
// invoice; the two alternate run by run and the medians are compared.
// Figure: delivery-note corrections per second, and their ratio to the
// yardstick's.
//
// Usage: bench_correction_wz [socket folder] (without one it starts a
// throwaway cluster of its own and removes it at the end). VASK_BENCH_RUNS
// sets the number of runs (7), VASK_BENCH_SCANS=1 lists the tables read by
// sequential scans most.

#include "corrections/korektarozch.h"
#include "db/schema/stationschema.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "platform/localzone.h"
#include "support/benchsupport.h"
#include "tills/dmwalutaobca.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>

using namespace vask;

namespace {

constexpr int kNoty = 300;
constexpr int kPozycje = 3;
const int kRundy = qEnvironmentVariableIntValue("VASK_BENCH_RUNS") > 0 ? qEnvironmentVariableIntValue("VASK_BENCH_RUNS") : 7;

// The invoice 1 of the notes 2 .. 301; position p of note n (ID n * 10 + p)
// is sale line n * 10 + p of batch n * 10 + p, and the invoice's position of
// it has ID 100000 + n * 10 + p.
// Runs 'sql' with one row for every position of every note: i the note,
// p (or q) the position.
bool poPozycjach(const QSqlDatabase &db, const QString &sql, const char *p = "p")
{
    return bench::run(db, (sql + QStringLiteral(" from generate_series(2, %1) i, generate_series(1, %2) %3"))
                              .arg(kNoty + 1)
                              .arg(kPozycje)
                              .arg(QLatin1String(p)));
}

bool przygotuj(const QSqlDatabase &db)
{
    const QString n = QString::number(kNoty + 1);
    return bench::run(db, QStringLiteral("insert into vat (id, aktywna, wartosc, symbol) values (21, 1, 2300, 1)"))
        && bench::run(db, QStringLiteral("insert into poztow (id, aktywny, nazwa, typpoztow, vatid, cenasprzedazy, "
                                         "jednsprzedid, opcje) values (1, 1, 'Olej', 2, 21, 500, 1, 0), "
                                         "(2, 1, 'Płyn', 2, 21, 500, 1, 0), (3, 1, 'Smar', 2, 21, 500, 1, 0)"))
        && bench::run(db, QStringLiteral("insert into nagldokrozch (id, typdok, nrdok, data, kontrahid, dotyczytypdok, "
                                         "standokumentu, razemwartosc, razemvat, typtransakcji, dotyczydokid) "
                                         "values (1, 1, 'FV/1', timestamp '2026-01-05 10:00', 5, 3, 0, 450000, 0, "
                                         "'K', 0)"))
        && bench::run(db, QStringLiteral("insert into nagldokrozch (id, typdok, nrdok, data, kontrahid, "
                                         "standokumentu, razemwartosc, razemvat, typtransakcji, dotyczydokid) "
                                         "select i, 3, 'WZ/' || i, timestamp '2026-01-02 10:00', 5, 8, 1500, 0, "
                                         "'W', 1 from generate_series(2, %1) i").arg(n))
        && poPozycjach(db, QStringLiteral("insert into pozdokrozch (id, poztransakcid, nagldokrozchid, poztowid, "
                                         "poztownazwa, ilosc, vatwartproc, vatsymbol, cenajed, cenajednprzedrabatem, "
                                         "rabatproc, rabatwartosc, jedsprzedid, lp, kwota, dotyczypozid) "
                                         "select i * 10 + p, i * 10 + p, i, p, 'Towar', 1, 2300, 1, 500, 500, 0, 0, "
                                         "1, p, 500, 0"))
        && poPozycjach(db, QStringLiteral("insert into pozdokrozch (id, poztransakcid, nagldokrozchid, poztowid, "
                                         "poztownazwa, ilosc, vatwartproc, vatsymbol, cenajed, cenajednprzedrabatem, "
                                         "rabatproc, rabatwartosc, jedsprzedid, lp, kwota, dotyczypozid) "
                                         "select 100000 + i * 10 + p, 0, 1, p, 'Towar', 1, 2300, 1, 500, 500, 0, 0, "
                                         "1, (i - 2) * %2 + p, 500, 0"))
        && poPozycjach(db, QStringLiteral("insert into poztrsprz (id, numer, poztowid, ilosc, typdok, pozmagid) "
                                         "select i * 10 + p, i, p, 1, 3, i * 10 + p"))
        && poPozycjach(db, QStringLiteral("insert into pozmag (id, poztowid, magazynid, ilosc, cenasprzedazy, "
                                         "datapowstania) select i * 10 + p, p, 1, 10, 500, date '2026-01-01' "))
        && poPozycjach(db, QStringLiteral("insert into poztrpozmag (id, pozmagid, poztrid, ilosc) "
                                         "select i * 10 + p, i * 10 + p, i * 10 + p, 1"))
        && poPozycjach(db, QStringLiteral("insert into refdok (id_refdok, id_rec, id_typ, id_typdotyczy, id_recdotyczy) "
                                         "select i * 10 + p, 100000 + i * 10 + p, 9, 9, i * 10 + p "))
        && bench::run(db, QStringLiteral("select setval('seq_nagldokrozch', 1000000); "
                                         "select setval('seq_pozdokrozch', 1000000)"))
        && bench::run(db, QStringLiteral("analyze"));
}

// The writer's run: the invoice loaded, every price cut, written, rolled
// back. Seconds of the write, or -1.
double silnik(const QSqlDatabase &db)
{
    corrections::TKorektaRozchSrodowisko env;
    env.Waluta = [] { return std::make_unique<cash::TdmWalutaObcaNull>(); };
    env.UzytkownikID = 1;
    corrections::TdmKorektaRozchEngine k(0, db, env);
    k.KorygujDok(1, false);
    for (invoicing::TPozKorekty &w : k.vtPozKorekty)
        w.CenaPo = Currency::fromHundredths(450);
    QElapsedTimer t;
    t.start();
    db::Transaction tx = db::Transaction::begin(db);
    try {
        k.ZapiszKorekte(false);
    } catch (const std::exception &e) {
        std::printf("  the correction failed: %s\n", e.what());
        return -1;
    }
    const double s = double(t.nsecsElapsed()) / 1e9;
    tx.rollback();
    return s;
}

// The same rows by hand, rolled back. Seconds, or -1.
double sql(const QSqlDatabase &db)
{
    const QString n = QString::number(kNoty + 1);
    QElapsedTimer t;
    t.start();
    db::Transaction tx = db::Transaction::begin(db);
    const bool ok =
        bench::run(db, QStringLiteral("insert into nagldokrozch (id, typdok, nrdok, data, kontrahid, dotyczytypdok, "
                                      "standokumentu, razemwartosc, typtransakcji, dotyczydokid, previd) "
                                      "values (900000, 10, 'FK/1', localtimestamp, 5, 3, 0, 405000, 'KK', 1, 1)"))
        && poPozycjach(db, QStringLiteral("insert into pozdokrozch (id, poztransakcid, nagldokrozchid, poztowid, "
                                         "poztownazwa, ilosc, vatwartproc, vatsymbol, cenajed, cenajednprzedrabatem, "
                                         "rabatproc, rabatwartosc, jedsprzedid, lp, kwota, dotyczypozid, dodid) "
                                         "select 900000 + i * 10 + q, 0, 900000, q, 'Towar', 1, 2300, 1, 450, 450, 0, "
                                         "0, 1, (i - 2) * %2 + q, 450, 100000 + i * 10 + q, 100000 + i * 10 + q "), "q")
        && bench::run(db, QStringLiteral("insert into nagldokrozch (id, typdok, nrdok, data, kontrahid, "
                                         "standokumentu, razemwartosc, typtransakcji, dotyczydokid, previd) "
                                         "select 800000 + i, 29, 'WK/' || i, localtimestamp, 5, 0, 1350, 'WK', i, i "
                                         "from generate_series(2, %1) i")
                                  .arg(n))
        && poPozycjach(db, QStringLiteral("insert into pozdokrozch (id, poztransakcid, nagldokrozchid, poztowid, "
                                         "poztownazwa, ilosc, vatwartproc, vatsymbol, cenajed, cenajednprzedrabatem, "
                                         "rabatproc, rabatwartosc, jedsprzedid, lp, kwota, dotyczypozid, dodid) "
                                         "select 800000 + i * 10 + q, 0, 800000 + i, q, 'Towar', 1, 2300, 1, 450, 450, "
                                         "0, 0, 1, q, 450, i * 10 + q, i * 10 + q "), "q")
        && poPozycjach(db, QStringLiteral("insert into naglprzec (id, nrdok, data, uzytkownikid, stan, typdok) "
                                         "select 700000 + i * 10 + q, 'P/' || i || '/' || q, localtimestamp, 1, 0, 1 "), "q")
        && poPozycjach(db, QStringLiteral("insert into pozprzec (id, naglid, poztowid, poztownazwa, cenaold, cenanew, "
                                         "ilosc, jmsprzid, pozmagid) select 700000 + i * 10 + q, 700000 + i * 10 + q, "
                                         "q, 'Towar', 500, 450, 1, 1, i * 10 + q "), "q")
        && bench::run(db, QStringLiteral("update nagldokrozch set standokumentu = standokumentu + 4 "
                                         "where id between 1 and %1")
                                  .arg(n));
    const double s = double(t.nsecsElapsed()) / 1e9;
    tx.rollback();
    return ok ? s : -1;
}

int runAll(bench::BenchCluster &cluster)
{
    QSqlDatabase db = cluster.freshDatabase(QStringLiteral("vask_bench_correction_wz"));
    QString error;
    if (!db.isOpen() || !db::createStationSchema(db, &error) || !przygotuj(db)) {
        std::printf("  the station could not be prepared: %s\n", qPrintable(error));
        return 1;
    }
    // A first run of each keeps its statements prepared for the rest; one
    // more of the writer is traced for its round trips.
    if (silnik(db) < 0 || sql(db) < 0)
        return 1;
    int rt = 0;
    {
        bench::RoundTrips trace(db);
        if (silnik(db) < 0)
            return 1;
        rt = trace.take();
    }
    std::printf("%d interleaved runs: an invoice of %d delivery notes of %d positions, every price cut, in one "
                "transaction (rolled back after each run)\n",
                kRundy, kNoty, kPozycje);
    QList<double> naS, sqlNaS;
    for (int r = 0; r < kRundy; ++r) {
        const double s = sql(db);
        const double e = silnik(db);
        if (s <= 0 || e <= 0)
            return 1;
        sqlNaS << kNoty / s;
        naS << kNoty / e;
        std::printf("  run %d: writer %.1f note corrections/s (%.2f s), plain SQL %.1f/s (%.3f s)\n", r + 1,
                    naS.last(), e, sqlNaS.last(), s);
    }
    if (qEnvironmentVariableIsSet("VASK_BENCH_SCANS")) {
        db::SqlQuery q(db, QStringLiteral("select relname, seq_scan, seq_tup_read from pg_stat_user_tables "
                                          "where seq_tup_read > 10000 order by seq_tup_read desc limit 12"));
        q.run();
        while (q.next())
            std::printf("    %s: %lld scans, %lld rows\n", qPrintable(q.text(0)), q.integer(1), q.integer(2));
    }
    const double m = bench::median(naS);
    const double ms = bench::median(sqlNaS);
    std::printf("  delivery-note corrections per second: %.1f (median of the runs)\n", m);
    std::printf("  plain SQL of the same rows: %.1f per second (median of the runs)\n", ms);
    std::printf("  ratio: %.3f; the writer's round trips: %d in all, %.2f a note correction (plain SQL: 9 in all)\n",
                m / ms, rt, double(rt) / kNoty);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    vask::platform::keepLocalTimeZoneLoaded();
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    int unused = 0;
    QString socketFolder;
    bench::readArguments(app.arguments().mid(1), unused, socketFolder);
    bench::BenchCluster cluster(socketFolder);
    return cluster.ok() ? runAll(cluster) : 1;
}
