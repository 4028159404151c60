// The cash report of a busy till against the same sums by hand: a till with
// no report yet, 200,000 payment rows (150,000 sales documents and 50,000
// till receipts over three payment forms), 20,000 cash-document positions
// (10,000 KP and KW of two positions), 5,000 transfers in and out and
// 10,000 currency batches (with 2,000 pay-outs). Measured, the median of
// five runs each: printout 197 filled into a print file with its built-in
// template, the sums only; the same sums as plain grouped SELECTs (payment
// forms, KP and KW by kind, transfers both ways, currency in and out,
// fiscal sum, cash flows, currency stock); StanKasyWaluty for PLN against
// its plain sum (the cash flows less the value of the stock) in one SELECT.
// The peak memory of the first and the last fill shows whether it stays flat.
// Limits: the fill within 4x the plain SELECTs, StanKasyWaluty within 2x its
// sum, the last fill's peak within 10 % (and 2 MB) of the first's.
//
// Usage: bench_cash_report [socket folder]   (without one it starts a
// throwaway cluster of its own and removes it at the end)

#include "platform/localzone.h"
#include "tills/dmrapkas.h"
#include "db/schema/stationschema.h"
#include "db/sql/sqlquery.h"
#include "print/printpaths.h"
#include "print/vorbenk.h"
#include "support/benchsupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

using namespace vask;

namespace {

constexpr int kDokumenty = 150000;
constexpr int kParagony = 50000;
constexpr int kDokKasa = 10000;
constexpr int kPrzesuniecia = 5000;
constexpr int kPartie = 10000;
constexpr int kRozchody = 2000;
constexpr int kPrzebiegi = 5;
constexpr double kLimitWydruku = 4.0;
constexpr double kLimitStanu = 2.0;

bool przygotuj(const QSqlDatabase &db)
{
    const auto r = [&db](const QString &sql) { return bench::run(db, sql); };
    // A year of the till, a row every few minutes.
    const QString data = QStringLiteral("timestamp '2025-01-01 06:00' + i * interval '2 minutes'");
    return r(QStringLiteral("insert into kasa (id, nazwa, kwota) values (901, 'Kasa główna', 0), (902, 'Sejf', 0)"))
        && r(QStringLiteral("insert into formplat (id, aktywny, nazwa, typ) values (901, 1, 'Gotówka', 1), "
                            "(902, 1, 'Karta', 4), (903, 1, 'Przelew', 2)"))
        && r(QStringLiteral("insert into waluta (walutaid, nazwa, skrot) values (901, 'Euro', 'EUR'), (902, 'Dolar', 'USD')"))
        && r(QStringLiteral("insert into kontrahent (id, aktywny, nazwa, nip) select 900 + i, 1, 'Kontrahent ' || i, "
                            "'526025' || i from generate_series(1, 50) i"))
        && r(QStringLiteral("insert into nagldokrozch (id, typdok, dotyczytypdok, nrdok, data, datasprzedazy, kasaid, "
                            "kontrahid, standokumentu) select i, 1, 0, 'FV/' || i, %2, %2, 901, 901 + i % 50, 0 "
                            "from generate_series(1, %1) i").arg(kDokumenty).arg(data))
        && r(QStringLiteral("insert into pozdokrozch (id, nagldokrozchid, poztowid, ilosc, kwota) "
                            "select i, i, 1, 1, 1000 + i % 5000 from generate_series(1, %1) i").arg(kDokumenty))
        && r(QStringLiteral("insert into fpldok (id, dokid, tabledok, formaplid, kwota, terminpl) "
                            "select i, i, 18, 901 + i % 3, (1000 + i % 5000) / 100.0, case when i % 3 = 2 then 14 else 0 end "
                            "from generate_series(1, %1) i").arg(kDokumenty))
        // Till receipts with their fiscal numbers.
        && r(QStringLiteral("insert into nagltr (nagltrid, nrparagonu, data) select %1 + i, 'P' || i, %3 "
                            "from generate_series(1, %2) i").arg(kDokumenty).arg(kParagony).arg(data))
        && r(QStringLiteral("insert into poztrsprz (id, numer, data, typdok, kasaid) select %1 + i, i, %3, 12, 901 "
                            "from generate_series(1, %2) i").arg(kDokumenty).arg(kParagony).arg(data))
        && r(QStringLiteral("insert into pozdokrozch (id, poztransakcid, nagltrid, poztowid, ilosc, kwota) "
                            "select %1 + i, %1 + i, %1 + i, 1, 1, 500 + i % 3000 from generate_series(1, %2) i")
                 .arg(kDokumenty).arg(kParagony))
        && r(QStringLiteral("insert into fpldok (id, dokid, tabledok, formaplid, kwota, terminpl) "
                            "select %1 + i, %1 + i, 104, 901 + i % 2, (500 + i % 3000) / 100.0, 0 "
                            "from generate_series(1, %2) i").arg(kDokumenty).arg(kParagony))
        // KP and KW, a card KP and a cash-back KW among them.
        && r(QStringLiteral("insert into nagldokkasa (id, nrdok, typdok, data, kontrahnazwa, nip, standok, kwotarazem, "
                            "rodzajtransakcji, kasaid) select i, 'K/' || i, 8 + i % 2, %2, 'Kontrahent', '123', "
                            "case when i % 50 = 0 then 1 else 0 end, 2 * (2000 + i % 700), "
                            "case when i % 7 = 0 then 'Z' when i % 7 = 1 then 'C' else null end, 901 "
                            "from generate_series(1, %1) i").arg(kDokKasa).arg(data))
        && r(QStringLiteral("insert into pozdokkasa (id, nagldokid, nazwa, kwota) select i, (i + 1) / 2, 'Pozycja ' || i, "
                            "2000 + ((i + 1) / 2) % 700 from generate_series(1, %1) i").arg(2 * kDokKasa))
        && r(QStringLiteral("insert into przesmk (id, data, nrdok, kasaidod, kasaiddo, kwota) select i, %2, 'MK/' || i, "
                            "case when i % 2 = 0 then 901 else 902 end, case when i % 2 = 0 then 902 else 901 end, "
                            "100 + i % 900 from generate_series(1, %1) i").arg(kPrzesuniecia).arg(data))
        && r(QStringLiteral("insert into walutaprzych (walutaprzychid, data, walutaid, kurs, ilosc, zostalo, kasaid) "
                            "select i, %2, 901 + i % 2, 4.0 + (i % 40) / 100.0, 10 + i % 90, "
                            "case when i % 4 = 0 then 0 else 5 + i % 5 end, 901 from generate_series(1, %1) i")
                 .arg(kPartie).arg(data))
        && r(QStringLiteral("insert into walutarozch (walutarozchid, data, walutaid, kurs, ilosc, kasaid) "
                            "select i, %2, 901 + i % 2, 4.0 + (i % 40) / 100.0, 5, 901 from generate_series(1, %1) i")
                 .arg(kRozchody).arg(data))
        && r(QStringLiteral("analyze"));
}

// The payment rows the report counts, as the data source filters them.
const char *kFpl = " f.kasaid = :kasa and f.data between :od and :do and octet_length(coalesce(f.nrdok, '')) > 0"
                   " and coalesce(f.dotyczytypdok, 0) <> 12"
                   " and not (f.typdok in (1, 10) and coalesce(f.dotyczytypdok, 0) = 3"
                   "          and (coalesce(f.standokumentu, 0) & 16777216) <> 0)"
                   " and not (f.typdok in (3, 29) and (coalesce(f.standokumentu, 0) & 16777216) = 0)";

// The cash flows less the value of the currency held: the till's PLN by hand.
const QString &stanPln()
{
    static const QString s = QStringLiteral(
        "select coalesce((select sum(f.kwota) from fpl f where f.typ = 1 and coalesce(f.terminpl, 0) = 0 and")
        + QLatin1String(kFpl) + QStringLiteral("), 0)"
        " + coalesce((select sum(case when n.typdok = 9 then p.kwota else -p.kwota end) from nagldokkasa n"
        "   join pozdokkasa p on p.nagldokid = n.id"
        "   where n.kasaid = :kasa and n.data between :od and :do and (coalesce(n.standok, 0) & 1) = 0), 0) / 100.0"
        " + coalesce((select sum(m.kwota) from przesmk m where m.kasaiddo = :kasa and m.data between :od and :do), 0)"
        " - coalesce((select sum(m.kwota) from przesmk m where m.kasaidod = :kasa and m.data between :od and :do), 0)"
        " - coalesce((select sum(round(zostalo * kurs, 4)) from walutaprzych where kasaid = :kasa), 0)");
    return s;
}

// The sums of printout 197 without the details, each as one grouped SELECT.
const QStringList &sumy()
{
    static const QStringList s = {
        QStringLiteral("select f.formaplid, f.nazwa, f.typ, coalesce(f.terminpl, 0) = 0, sum(f.kwota) from fpl f where")
            + QLatin1String(kFpl) + QStringLiteral(" group by 1, 2, 3, 4"),
        QStringLiteral("select n.typdok, coalesce(n.rodzajtransakcji, '') in ('Z', 'C'), sum(n.kwotarazem) from nagldokkasa n"
                       " where n.kasaid = :kasa and n.data between :od and :do and (coalesce(n.standok, 0) & 1) = 0 group by 1, 2"),
        QStringLiteral("select m.kasaidod = :kasa, sum(m.kwota) from przesmk m where m.data between :od and :do"
                       " and (m.kasaidod = :kasa or m.kasaiddo = :kasa) group by 1"),
        QStringLiteral("select walutaid, kurs, sum(ilosc), sum(round(ilosc * kurs, 4)) from walutaprzych"
                       " where kasaid = :kasa and data between :od and :do group by 1, 2"),
        QStringLiteral("select walutaid, kurs, sum(ilosc), sum(round(ilosc * kurs, 4)) from walutarozch"
                       " where kasaid = :kasa and data between :od and :do group by 1, 2"),
        QStringLiteral("select (select sum(p.kwota) from pozdokrozch p join poztrsprz s on s.id = p.poztransakcid"
                       " join nagltr t on t.nagltrid = p.nagltrid where s.typdok in (12, 31) and s.kasaid = :kasa"
                       " and s.data between :od and :do and coalesce(t.nrparagonu, '') <> ''),"
                       " (select sum(p.kwota) from pozdokrozch p join nagldokrozch d on d.id = p.nagldokrozchid"
                       " join nagltr t on t.nagltrid = p.nagltrid where d.kasaid = :kasa and d.data between :od and :do"
                       " and coalesce(t.nrparagonu, '') <> '')"),
        QStringLiteral("select walutaid, kurs, sum(zostalo) from walutaprzych where kasaid = :kasa group by 1, 2"),
        // The closing cash of the balance table.
        stanPln(),
    };
    return s;
}

qint64 reczne(const QSqlDatabase &db, const QStringList &zapytania, const QDateTime &od, const QDateTime &doo)
{
    QElapsedTimer t;
    t.start();
    for (const QString &sql : zapytania) {
        db::SqlQuery q(db, sql);
        q.bind(QStringLiteral(":kasa"), 901).bind(QStringLiteral(":od"), od).bind(QStringLiteral(":do"), doo);
        q.run();
        while (q.next()) {
        }
    }
    return t.nsecsElapsed();
}

int runAll(bench::BenchCluster &cluster)
{
    QSqlDatabase db = cluster.freshDatabase(QStringLiteral("vask_bench_cash_report"));
    QString error;
    if (!db.isOpen() || !db::createStationSchema(db, &error) || !przygotuj(db)) {
        std::printf("  the station could not be prepared: %s\n", qPrintable(error));
        return 1;
    }
    QTemporaryDir dir;
    SetPTPath(dir.path());
    SetPrintTempDir(dir.filePath(QStringLiteral("tmp")));
    cash::RegisterWydrukiRapKas();
    TTemplateFactory factory;
    TTemplatePrinter printer(&factory);
    const QString plik = dir.filePath(QStringLiteral("RK.PRT"));

    cash::TRapKasowyParams p;
    p.KasaID = 901;
    p.KasaNazwa = QStringLiteral("Kasa główna");
    p.UzytkownikID = 1;
    p.Sesja = db;
    // The period the source reads: the whole history of a till without a report.
    const QDateTime od(QDate(1899, 12, 30), QTime(0, 0));
    const QDateTime doo = QDateTime::currentDateTime();

    QList<double> wydruk, sql, stan, stanSql;
    long pierwszy = 0, ostatni = 0;
    qint64 bajty = 0;
    Currency gotowka, reczna;
    for (int i = 0; i < kPrzebiegi; ++i) {
        QString nazwa = plik;
        bench::resetPeak();
        QElapsedTimer t;
        t.start();
        const int wynik = printer.PrintToFile(cash::WydrukRapKasowyTmp, &p, nazwa, QStringLiteral("PLIK"));
        wydruk.append(t.nsecsElapsed() / 1e6);
        (i == 0 ? pierwszy : ostatni) = bench::peakKb();
        if (wynik != 0) {
            std::printf("  printout 197 failed: %d %s\n", wynik, qPrintable(printer.LastError()));
            return 1;
        }
        bajty = QFile(nazwa).size();
        sql.append(reczne(db, sumy(), od, doo) / 1e6);

        t.restart();
        if (!cash::StanKasyWaluty(901, 0, gotowka, db)) {
            std::printf("  StanKasyWaluty failed\n");
            return 1;
        }
        stan.append(t.nsecsElapsed() / 1e6);
        t.restart();
        db::SqlQuery q(db, stanPln());
        q.bind(QStringLiteral(":kasa"), 901).bind(QStringLiteral(":od"), od).bind(QStringLiteral(":do"), QDateTime::currentDateTime());
        q.run();
        reczna = q.next() ? q.currency(0) : Currency();
        stanSql.append(t.nsecsElapsed() / 1e6);
    }
    const double w = bench::median(wydruk), s = bench::median(sql), k = bench::median(stan), ks = bench::median(stanSql);
    const double rw = w / s, rk = k / ks;
    const bool pamiec = ostatni <= pierwszy + std::max(2048L, pierwszy / 10);
    const bool zgodne = gotowka == reczna;
    std::printf("cash report of a till with %d payment rows, %d cash-document positions, %d transfers, "
                "%d currency batches; median of %d runs:\n",
                kDokumenty + kParagony, 2 * kDokKasa, kPrzesuniecia, kPartie, kPrzebiegi);
    std::printf("  printout 197 filled (sums, built-in template): %.1f ms (%lld bytes)\n", w,
                static_cast<long long>(bajty));
    std::printf("  the same sums as %lld plain grouped SELECTs: %.1f ms; ratio %.2f (limit at most %.1f)%s\n",
                static_cast<long long>(sumy().size()), s, rw, kLimitWydruku, rw <= kLimitWydruku ? "" : "  NOT MET");
    std::printf("  StanKasyWaluty(PLN): %.1f ms; its plain sum: %.1f ms; ratio %.2f (limit at most %.1f)%s\n", k, ks, rk,
                kLimitStanu, rk <= kLimitStanu ? "" : "  NOT MET");
    std::printf("  PLN held: %s, by hand %s%s\n", qPrintable(gotowka.toDecimalString(2)),
                qPrintable(reczna.toDecimalString(2)), zgodne ? "" : "  DIFFERENT");
    std::printf("  peak memory of the fill: first %ld kB, last %ld kB%s\n", pierwszy, ostatni, pamiec ? "" : "  NOT FLAT");
    return rw <= kLimitWydruku && rk <= kLimitStanu && pamiec && zgodne ? 0 : 1;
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
