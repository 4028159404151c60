// The receivables as of a day against a plain sum of the same amounts: a
// station with 100,000 invoices on credit to 500 contractors, a fifth of
// them corrected, two payments each (200,000 payment rows), half of the
// payments booked on KP positions as well. Measured, the median of five
// runs each: quNalez as of the day read to its last row; the invoice values
// less the payments per contractor as one plain grouped SELECT.
// Limit: quNalez within 5x the plain query.
//
// Usage: bench_receivables_report [socket folder]   (without one it starts a
// throwaway cluster of its own and removes it at the end)

#include "cash/receivables/ptnalez.h"
#include "db/schema/stationschema.h"
#include "db/sql/sqlquery.h"
#include "platform/localzone.h"
#include "support/benchsupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>

using namespace vask;

namespace {

constexpr int kFaktury = 100000;
constexpr int kKontrahenci = 500;
constexpr int kPrzebiegi = 5;
constexpr double kLimit = 5.0;

bool przygotuj(const QSqlDatabase &db)
{
    const auto r = [&db](const QString &sql) { return bench::run(db, sql); };
    // A year of invoices, one every five minutes.
    const QString data = QStringLiteral("timestamp '2025-01-01 06:00' + i * interval '5 minutes'");
    return r(QStringLiteral("insert into kontrahent (id, aktywny, nazwa, nazwaskr, nip) select i, 1, 'Kontrahent ' || i, "
                            "'K' || (i % 100), '526' || i from generate_series(1, %1) i").arg(kKontrahenci))
        && r(QStringLiteral("insert into formplat (id, aktywny, nazwa, typ) values (901, 1, 'Przelew', 2)"))
        && r(QStringLiteral("insert into nagldokrozch (id, typdok, nrdok, data, kontrahid, razemwartosc, standokumentu) "
                            "select i, 1, 'FV/' || i, %2, 1 + i % %3, 10000 + i % 50000, 0 "
                            "from generate_series(1, %1) i").arg(kFaktury).arg(data).arg(kKontrahenci))
        && r(QStringLiteral("insert into fpldok (id, dokid, tabledok, formaplid, kwota, terminpl) "
                            "select i, i, 18, 901, (10000 + i % 50000) / 100.0, 14 + i % 3 * 7 "
                            "from generate_series(1, %1) i").arg(kFaktury))
        // Every fifth invoice corrected ten days later, to nine tenths of its value.
        && r(QStringLiteral("insert into nagldokrozch (id, typdok, nrdok, data, kontrahid, razemwartosc, standokumentu, "
                            "dotyczydokid) select %1 + i, 10, 'FVK/' || i, %2 + interval '10 days', 1 + i % %3, "
                            "(10000 + i % 50000) * 9 / 10, 0, i from generate_series(5, %1, 5) i")
                 .arg(kFaktury).arg(data).arg(kKontrahenci))
        // Two payments of a quarter each, the second a week after the first.
        && r(QStringLiteral("insert into platnosci (id, nagldokrozchid, wartosc, data, opis, uzytkownikid) "
                            "select 2 * i - k, i, (10000 + i % 50000) / 4, %2 + (7 * k + 3) * interval '1 day', "
                            "'Wpłata', 1 from generate_series(1, %1) i, generate_series(0, 1) k")
                 .arg(kFaktury).arg(data))
        // Half the payments booked on KP positions, ten to a cash document.
        && r(QStringLiteral("insert into nagldokkasa (id, nrdok, typdok, data, kontrahid, uzytkownikid, kwotarazem) "
                            "select j, 'KP/' || j, 9, timestamp '2025-01-01 06:00' + j * interval '50 minutes', "
                            "1 + j % %2, 1, 0 from generate_series(1, %1 / 10) j").arg(kFaktury).arg(kKontrahenci))
        && r(QStringLiteral("insert into pozdokkasa (id, nagldokid, nazwa, kwota, dotyczydokid, dotyczytypdokid, "
                            "platnoscid) select i, 1 + (i - 1) / 10, 'Zapłata FV/' || i, (10000 + i % 50000) / 4, i, 1, "
                            "2 * i from generate_series(1, %1) i").arg(kFaktury))
        && r(QStringLiteral("analyze"));
}

// The invoices' values less their payments per contractor.
const QString kSuma = QStringLiteral(
    "select d.kontrahid, sum(d.razemwartosc) / 100.0, sum(coalesce(p.wartosc, 0)) / 100.0 from nagldokrozch d "
    "left join (select nagldokrozchid, sum(wartosc) as wartosc from platnosci where data <= :data "
    "group by nagldokrozchid) p on p.nagldokrozchid = d.id where d.typdok = 1 and d.data <= :data group by d.kontrahid");

int runAll(bench::BenchCluster &cluster)
{
    QSqlDatabase db = cluster.freshDatabase(QStringLiteral("vask_bench_receivables"));
    QString error;
    if (!db.isOpen() || !db::createStationSchema(db, &error) || !przygotuj(db)) {
        std::printf("  the station could not be prepared: %s\n", qPrintable(error));
        return 1;
    }
    // The end of the year: every invoice issued, most of them not yet paid up.
    const QDateTime dzien = cash::KoniecDniaNalez(QDateTime(QDate(2025, 12, 31), QTime(12, 0)));
    cash::TdmNalez dm(db);
    QList<double> nalez, suma;
    qsizetype wiersze = 0, kontrahenci = 0;
    for (int i = 0; i < kPrzebiegi; ++i) {
        QElapsedTimer t;
        t.start();
        wiersze = dm.quNalez(dzien, Currency(), 0).size();
        nalez.append(t.nsecsElapsed() / 1e6);
        t.restart();
        db::SqlQuery q(db, kSuma);
        q.bind(QStringLiteral(":data"), dzien);
        q.run();
        kontrahenci = 0;
        while (q.next())
            ++kontrahenci;
        suma.append(t.nsecsElapsed() / 1e6);
    }
    const double n = bench::median(nalez), s = bench::median(suma), ratio = n / s;
    std::printf("receivables as of %s over %d invoices (a fifth corrected, two payments each, half on KP); "
                "median of %d runs:\n",
                qPrintable(dzien.toString(QStringLiteral("yyyy-MM-dd"))), kFaktury, kPrzebiegi);
    std::printf("  quNalez: %.1f ms (%lld unpaid invoices)\n", n, static_cast<long long>(wiersze));
    std::printf("  plain grouped sum per contractor: %.1f ms (%lld contractors)\n", s,
                static_cast<long long>(kontrahenci));
    std::printf("  ratio %.2f (limit at most %.1f)%s\n", ratio, kLimit, ratio <= kLimit ? "" : "  NOT MET");
    return ratio <= kLimit && wiersze > 0 ? 0 : 1;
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
