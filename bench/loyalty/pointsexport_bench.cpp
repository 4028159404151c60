// Exporting the station's card operations to the head office against plain
// SQL inserting the same rows there, in the same run: 10,000 ledger rows of
// 500 cards. Each export row is checked for a copy at the head office,
// inserted, deleted locally and committed on both sides; the plain run
// inserts the rows in one transaction. The two alternate for a few rounds
// and the medians are compared.
//
// Usage: bench_points_export [rows, default 10000] [socket folder]
// (without a folder it starts a throwaway cluster of its own)

#include "db/schema/headoffice/headofficeschema.h"
#include "db/schema/stationschema.h"
#include "db/sql/sqlquery.h"
#include "headoffice/impexpvxlpkt2.h"
#include "support/benchsupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>

using namespace vask;

namespace {

constexpr int kRundy = 5;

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

} // namespace

int main(int argc, char **argv)
{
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
    // The plain rows come from a copy of the ledger in the head office's own database.
    if (!bench::run(centrala, QStringLiteral("create table zrodlo (like vxlpkt2karty)")))
        return 1;
    QList<double> eksport, sql;
    for (int runda = 0; runda < kRundy; ++runda) {
        if (!wypelnij(stacja, wiersze) || !bench::run(centrala, QStringLiteral("delete from vxlpkt2karty")))
            return 1;
        headoffice::TVxlPkt2dmImpExp dm;
        dm.OraSessionLocal = stacja;
        dm.OraSessionCentrala = centrala;
        QElapsedTimer t;
        t.start();
        dm.ExportVxlPkt();
        eksport << double(t.nsecsElapsed()) / 1e6;
        dm.OraSessionLocal = QSqlDatabase();
        dm.OraSessionCentrala = QSqlDatabase();
        if (db::SqlQuery::scalar(centrala, QStringLiteral("select count(*) from vxlpkt2karty"))->toInt() != wiersze) {
            std::fprintf(stderr, "export left rows behind\n");
            return 1;
        }

        if (!bench::run(centrala, QStringLiteral("delete from zrodlo; insert into zrodlo select * from vxlpkt2karty;"
                                                 " delete from vxlpkt2karty")))
            return 1;
        db::SqlQuery czytaj(centrala, QStringLiteral("select dataopstacja, operacja, nadanepunkty, punkty, kodkresk,"
                                                     " nrdok, stacjaid, uzytkownikid from zrodlo order by 1"));
        czytaj.run();
        QList<QVariantList> zrodlo;
        while (czytaj.next())
            zrodlo << QVariantList{czytaj.value(0), czytaj.value(1), czytaj.value(2), czytaj.value(3),
                                   czytaj.value(4), czytaj.value(5), czytaj.value(6), czytaj.value(7)};
        t.restart();
        db::SqlQuery(centrala).run(QStringLiteral("begin"));
        db::SqlQuery ins(centrala, QStringLiteral("insert into vxlpkt2karty (vxlpkt2kartyid, dataop, dataopstacja,"
                                                  " operacja, nadanepunkty, punkty, kodkresk, nrdok, stacjaid,"
                                                  " uzytkownikid, flgstatus) values (0, localtimestamp, :d, :o, :n, :p,"
                                                  " :k, :nr, :s, :u, 4096)"));
        for (const QVariantList &r : zrodlo) {
            ins.bind(QStringLiteral(":d"), r[0]).bind(QStringLiteral(":o"), r[1]).bind(QStringLiteral(":n"), r[2]);
            ins.bind(QStringLiteral(":p"), r[3]).bind(QStringLiteral(":k"), r[4]).bind(QStringLiteral(":nr"), r[5]);
            ins.bind(QStringLiteral(":s"), r[6]).bind(QStringLiteral(":u"), r[7]).run();
        }
        db::SqlQuery(centrala).run(QStringLiteral("commit"));
        sql << double(t.nsecsElapsed()) / 1e6;
    }
    const double e = bench::median(eksport);
    const double s = bench::median(sql);
    std::printf("points export: %d rows, export %.0f ms, plain inserts %.0f ms (medians of %d rounds)\n", wiersze, e, s,
                kRundy);
    std::printf("ratio export / plain SQL: %.2f\n", s > 0 ? e / s : 0.0);
    return 0;
}
