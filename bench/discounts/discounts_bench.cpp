// Times one run of the default discount calculator over a receipt of 20
// positions in SPRZ_POZYCJE for a contractor with item, goods-group and
// goods-kind rules whose variable parts and stop limits are on, a discount
// card read at the sale, 100,000 positions of sales history (or the number
// given) and 5,000 open invoices with deferred payments past their due date.
// The median of the runs is printed beside its limit.
//
// Usage: bench_discounts [history positions] [socket folder]   (100,000 by
// default; without a socket folder it starts a throwaway cluster of its own
// and removes it at the end)

#include "support/benchsupport.h"
#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "db/schema/stationschema.h"
#include "db/sql/sqlquery.h"
#include "discounts/calculators/dmrabatkartakontrah.h"
#include "discounts/discountparameters.h"
#include "discounts/pozycje.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <thread>
#include <vector>

using namespace vask;

namespace {

constexpr int kRepeats = 15;
constexpr int kPositions = 20;
constexpr double kLimitMs = 300.0;

// Items 1..20 in five goods groups (item 1 a fuel); contractor 1 of customer
// group 50 with both stop limits on; rules on items 1-7, on the groups and
// on the kinds, each with a fixed and a variable part; 10 positions a sales
// document; a numbered invoice with every item each month; the open invoices.
bool fill(const QSqlDatabase &db, int history)
{
    const int documents = std::max(1, history / 10);
    const QStringList sql = {
        QStringLiteral("insert into vat (id, wartosc) values (9001, 2300)"),
        QStringLiteral("insert into formplat (id, nazwa, typ) values (9101, 'gotówka', 1), (9102, 'przelew', 2)"),
        QStringLiteral("insert into poztow (id, nazwa, typpoztow, grupaid, obrot, vatid, opcje, maxrabatkwota) "
                       "select i, 'towar ' || i, case when i = 1 then 1 else 2 end, 100 + i % 5, 4000 + i, 9001, 0, "
                       "case when i % 4 = 0 then 0.5 else 0 end from generate_series(1, 20) i"),
        QStringLiteral("insert into kontrahent (id, nazwa, gk_id, typkontrah, opcje, maxlimit4rabatstalyon, "
                       "maxlimit4rabatstaly, maxlimit4rabatzmiennyon, maxlimit4rabatzmienny) "
                       "values (1, 'Flota', 50, 1, 0, 1, 100000000, 1, 100000000)"),
        QStringLiteral("insert into rabaty (kontrahid, kontrahtyp, typ, poztowid, sumowacrabaty, rabatstalyon, "
                       "rabatprocentowy, rabatwartosc, rabatzmiennyon, rabatzmiennyprocentowy, rabatzmiennywartosc, "
                       "rabatwartoscmax, obrotyiloscon, obrotystart, obrotydelta) "
                       "select 1, 1, 2, i, 1, 1, 1, 100, 1, 1, 10, 500, 0, 100, 250 from generate_series(1, 7) i "
                       "union all select 1, 1, 3, 100 + g, 0, 1, 1, 150, 1, 1, 20, 400, 1, 10, 25 from generate_series(0, 2) g "
                       "union all select 50, 101, 102, 2, 1, 1, 0, 10, 1, 0, 1, 30, 0, 1000, 500"),
        QStringLiteral("set session_replication_role = replica"),
        // Sales: documents an hour and a half apart from 2024-01-01.
        QStringLiteral("insert into nagldokrozch (id, typdok, nrdok, data, kontrahid, typtransakcji, standokumentu) "
                       "select i, 2, 'PA/' || i, timestamp '2024-01-01' + i * interval '90 minute', 1, "
                       "case when i % 50 = 0 then 'GK' else 'G' end, 0 from generate_series(1, %1) i").arg(documents),
        QStringLiteral("insert into pozdokrozch (id, nagldokrozchid, poztowid, ilosc, kwota) "
                       "select i, (i - 1) / 10 + 1, (i % 20) + 1, 1 + i % 3, 500 + i % 2000 "
                       "from generate_series(1, %1) i").arg(documents * 10),
        // Monthly invoices with every item over the period of the sales.
        QStringLiteral("insert into nagldokrozch (id, typdok, dotyczytypdok, nrdok, data, kontrahid, standokumentu) "
                       "select 2000000 + m, 1, 3, 'FV/' || m, timestamp '2024-01-01' + m * interval '1 month', 1, 0 "
                       "from generate_series(1, greatest(1, (%1 * 90 / 60 / 24 / 30))) m").arg(documents),
        QStringLiteral("insert into pozdokrozch (id, nagldokrozchid, poztowid, ilosc, kwota) "
                       "select 3000000 + n.id * 20 + i, n.id, i, 1, 100 from nagldokrozch n, generate_series(1, 20) i "
                       "where n.id > 2000000"),
        // The open invoices: due 14 days after their date, long past.
        QStringLiteral("insert into nagldokrozch (id, typdok, nrdok, data, kontrahid, resztadozaplaty, standokumentu) "
                       "select 4000000 + i, 1, 'FO/' || i, timestamp '2023-01-01' + i * interval '1 hour', 1, 100, 0 "
                       "from generate_series(1, 5000) i"),
        QStringLiteral("insert into fpldok (id, dokid, tabledok, formaplid, kwota, terminpl) "
                       "select i, 4000000 + i, 18, 9102, 100, 14 from generate_series(1, 5000) i"),
        QStringLiteral("set session_replication_role = origin"),
        QStringLiteral("insert into sprz_pozycje (stationid, paragid, poztowid, typpoztow, tankid, ilosc, cena, "
                       "cenabezrabatu, cenakartoteka, rabattyp, rabatwartosc, rabatreczny) "
                       "select 1, 1, i, case when i = 1 then 1 else 2 end, 0, 1, 6, 6, 6 + i * 0.01, 0, 0, 0 "
                       "from generate_series(1, %1) i").arg(kPositions),
        QStringLiteral("analyze"),
    };
    for (const QString &s : sql)
        if (!bench::run(db, s))
            return false;
    TRegAccess reg(std::make_shared<FixedSession>(db));
    reg.SetDefaultPath(QStringLiteral("\\GLOBAL"), false);
    const QString karty = QStringLiteral("Sprzedaz\\LoyalityCardPrefix");
    reg.WriteBool(karty, QStringLiteral("KartyRabatoweOn"), true);
    reg.WriteString(karty, QStringLiteral("LoyalityCardPrefix"), QStringLiteral("777"));
    reg.WriteInteger(karty, QStringLiteral("KtoryRabat"), 4);
    reg.WriteString(karty, QStringLiteral("ArtykulyRabatWart"), QStringLiteral("2"));
    reg.WriteBool(karty, QStringLiteral("ArtykulyRabatProc"), true);
    reg.WriteString(karty, QStringLiteral("PaliwaRabatWart"), QStringLiteral("0,05"));
    reg.WriteBool(karty, QStringLiteral("PaliwaRabatProc"), false);
    return true;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

int runAll(bench::BenchCluster &cluster, int history)
{
    QSqlDatabase db = cluster.freshDatabase(QStringLiteral("vask_bench_discounts"));
    QString error;
    if (!db.isOpen() || !db::createStationSchema(db, &error)) {
        std::fprintf(stderr, "no station database: %s\n", qPrintable(error));
        return 1;
    }
    std::printf("bench_discounts: %u cores, %d history positions, 5000 open invoices, %d positions a receipt\n",
                std::thread::hardware_concurrency(), history, kPositions);
    if (!fill(db, history))
        return 1;
    discounts::TDiscountParameters::ReadVariables(&db);

    std::vector<double> times;
    QString prices;
    for (int i = 0; i < kRepeats + 1; ++i) {
        discounts::TSprzPozycje positions(db, 1, 1);
        discounts::TdmRabatKartaKontrah calc(db);
        calc.SetKartaID(QStringLiteral("7770001"));
        calc.SetKontrahID(1);
        calc.SetCzyKontrahentaWybranoZKarty(true);
        calc.SetPozycje(&positions);
        QElapsedTimer t;
        t.start();
        calc.ObliczRabat();
        const double ms = double(t.nsecsElapsed()) / 1e6;
        if (i > 0) // the first run warms the caches of the server
            times.push_back(ms);
        if (i == 0) {
            db::SqlQuery q(db, QStringLiteral("select count(*), count(*) filter (where cena < cenakartoteka) from sprz_pozycje"));
            if (q.exec() && q.next())
                prices = QStringLiteral("%1 positions, %2 discounted").arg(q.text(0), q.text(1));
        }
    }
    const double m = median(times);
    const bool met = m <= kLimitMs;
    std::printf("after a run: %s\n", qPrintable(prices));
    std::printf("one ObliczRabat over %d positions: median %.1f ms of %d runs (limit %.0f ms)%s\n", kPositions, m,
                kRepeats, kLimitMs, met ? "" : "  NOT MET");
    return met ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    int history = 100000;
    QString socketFolder;
    bench::readArguments(app.arguments().mid(1), history, socketFolder);
    if (history < 1000) {
        std::fprintf(stderr, "usage: bench_discounts [history positions, at least 1000] [socket folder]\n");
        return 2;
    }
    bench::BenchCluster cluster(socketFolder);
    return cluster.ok() ? runAll(cluster, history) : 1;
}
