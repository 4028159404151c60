// Times one run of the default discount calculator over a receipt of 20
// positions, in memory as the sales documents hand them over and in
// SPRZ_POZYCJE, for a contractor with item, goods-group and goods-kind rules
// whose variable parts and stop limits are on, a discount card read at the
// sale, 100,000 positions of sales history (or the number given) and 5,000
// open invoices with deferred payments past their due date. The median of
// the runs is printed with the round trips and statements of one run, beside
// the least SQL that reads what the calculation needs, written by hand and
// sent in one round trip on the same database, timed the same way in the
// same run. Limits: under 50 ms and at most 3 times that SQL.
//
// Usage: bench_discounts [history positions] [socket folder]   (100,000 by
// default; without a socket folder it starts a throwaway cluster of its own
// and removes it at the end)

#include "platform/localzone.h"
#include "support/benchsupport.h"
#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "db/schema/stationschema.h"
#include "db/sql/pipeline.h"
#include "db/sql/roundtrips.h"
#include "db/sql/sqlquery.h"
#include "discounts/calculators/dmrabatkartakontrah.h"
#include "discounts/discountparameters.h"
#include "discounts/pozycje.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <memory>
#include <optional>
#include <cstdio>
#include <thread>
#include <vector>

using namespace vask;

namespace {

constexpr int kRepeats = 15;
constexpr int kPositions = 20;
constexpr double kLimitMs = 50.0;
constexpr double kLimitRatio = 3.0;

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

// The least SQL the calculation must read, written by hand and sent in one
// round trip, its statements prepared once: the positions (when they are in
// SPRZ_POZYCJE); the items with their VAT rate and the contractor; his and
// his customer group's rules of the items, their goods groups and kinds;
// his overdue debt; each item's rule with the date of the last numbered
// invoice with it and the turnover since then; the discount card's settings.
class Yardstick
{
public:
    explicit Yardstick(QSqlDatabase db) : m_db(std::move(db)) {}

    bool run(bool positions)
    {
        QList<qint32> items;
        for (int i = 1; i <= kPositions; ++i)
            items << i;
        const QString k = QStringLiteral("1");
        const QString ids = db::arrayValue(items);
        db::Pipeline p(m_db);
        if (positions)
            p.add(QStringLiteral("select * from sprz_pozycje where stationid = $1::integer and paragid = $2::integer order by id"),
                  {k, k});
        p.add(QStringLiteral(
                  "select t.id, t.grupaid, t.typpoztow, t.opcje, t.maxrabatkwota, t.obrot, v.wartosc, k.gk_id, "
                  "k.typkontrah, k.opcje as kopcje, k.maxlimit4rabatstalyon, k.maxlimit4rabatstaly, "
                  "k.maxlimit4rabatzmiennyon, k.maxlimit4rabatzmienny from poztow t left join vat v on v.id = t.vatid "
                  "cross join kontrahent k where t.id = any($2::integer[]) and k.id = $1::integer"),
              {k, ids});
        p.add(QStringLiteral(
                  "select r.* from rabaty r join kontrahent k on k.id = $1::integer "
                  "where ((r.kontrahtyp = 1 and r.kontrahid = k.id) or (r.kontrahtyp = 101 and r.kontrahid = k.gk_id)) "
                  "and exists (select 1 from poztow t where t.id = any($2::integer[]) and "
                  "((r.typ in (1, 2, 106, 108) and r.poztowid = t.id) or (r.typ = 3 and r.poztowid = t.grupaid) "
                  " or (r.typ = 102 and r.poztowid = t.typpoztow)))"),
              {k, ids});
        p.add(QStringLiteral(
                  "select coalesce(sum(n.resztadozaplaty), 0)::numeric / 100 from nagldokrozch n "
                  "where n.kontrahid = $1::integer and n.typdok = 1 and n.resztadozaplaty > 0 "
                  "and (coalesce(n.standokumentu, 0) & 1) = 0 and exists (select 1 from fpldok f "
                  "join formplat fp on fp.id = f.formaplid where f.dokid = n.id and f.tabledok = 18 and fp.typ = 2 "
                  "and n.data::date + coalesce(f.terminpl, 0) < current_date)"),
              {k});
        // Each item's rule (the first of the contractor's item, group and
        // kind rules, then his customer group's), the last numbered invoice
        // with the item, and the rule's turnover since: the sales after the
        // earliest of those dates read once, by their documents.
        p.add(QStringLiteral(
                  "with r as materialized (select t.id as item, x.* from poztow t join kontrahent k on k.id = $1::integer "
                  "  cross join lateral (select x.* from rabaty x where "
                  "    (x.kontrahtyp = 1 and x.kontrahid = k.id or x.kontrahtyp = 101 and x.kontrahid = k.gk_id) and "
                  "    (x.typ = 2 and x.poztowid = t.id or x.typ = 3 and x.poztowid = t.grupaid "
                  "     or x.typ = 102 and x.poztowid = t.typpoztow) "
                  "    order by x.kontrahtyp, case x.typ when 2 then 1 when 3 then 2 else 3 end, x.stacjatyp, x.id limit 1) x "
                  "  where t.id = any($2::integer[])), "
                  "d as materialized (select p.poztowid as item, max(n.data) as d from nagldokrozch n "
                  "  join pozdokrozch p on p.nagldokrozchid = n.id where n.kontrahid = $1::integer and n.typdok = 1 "
                  "  and n.dotyczytypdok = 3 and coalesce(n.nrdok, '') <> '' and (coalesce(n.standokumentu, 0) & 5) = 0 "
                  "  and p.poztowid = any($2::integer[]) group by p.poztowid), "
                  "s as materialized (select n.data, pt.id, pt.grupaid, pt.typpoztow, "
                  "  case when right(n.typtransakcji, 1) = 'K' then -1 else 1 end * p.kwota::numeric / 100 as wk, "
                  "  case when right(n.typtransakcji, 1) = 'K' then -1 else 1 end "
                  "    * case when pt.typpoztow = 1 then p.ilosc / 100 else p.ilosc end as wi "
                  "  from nagldokrozch n cross join lateral (select p.kwota, p.ilosc, p.poztowid from pozdokrozch p "
                  "    where p.nagldokrozchid = n.id offset 0) p join poztow pt on pt.id = p.poztowid "
                  "  where n.kontrahid = $1::integer and n.data > (select min(d) from d) "
                  "  and n.typtransakcji in ('G', 'GK', 'K', 'KK', 'Y', 'YK', 'T', 'TK', 'W', 'WK', 'O', 'OK')), "
                  "k as (select r.item, r.typ, r.poztowid as poz, r.obrotyiloscon as il, d.d from r "
                  "  join d on d.item = r.item where r.rabatzmiennyon = 1), "
                  "o as (select k.item, case when k.il = 0 then s.wk else s.wi end as w from k join s "
                  "    on k.typ = 2 and s.id = k.poz and s.data > k.d "
                  "  union all select k.item, case when k.il = 0 then s.wk else s.wi end from k join s "
                  "    on k.typ = 3 and s.grupaid = k.poz and s.data > k.d "
                  "  union all select k.item, case when k.il = 0 then s.wk else s.wi end from k join s "
                  "    on k.typ = 102 and s.typpoztow = k.poz and s.data > k.d) "
                  "select r.item, r.id, d.d, o.w from r left join d on d.item = r.item "
                  "left join (select item, sum(w) as w from o group by item) o on o.item = r.item"),
              {k, ids});
        p.add(QStringLiteral(
                  "select v.name, v.datatype, v.datas, v.datai, v.datal, v.dataf from rejestr g "
                  "join rejestr s on s.parentkeyid = g.id join rejestr l on l.parentkeyid = s.id "
                  "join rejestr v on v.parentkeyid = l.id "
                  "where upper(g.name) = 'GLOBAL' and g.parentkeyid = 0 and upper(s.name) = 'SPRZEDAZ' "
                  "and upper(l.name) = 'LOYALITYCARDPREFIX'"),
              {});
        if (!p.run()) {
            std::fprintf(stderr, "yardstick: %s\n", qPrintable(p.error().message));
            return false;
        }
        for (const db::Pipeline::Result &r : p.results())
            if (!r.ok) {
                std::fprintf(stderr, "yardstick: %s\n", qPrintable(r.error.message));
                return false;
            }
        return true;
    }

private:
    QSqlDatabase m_db;
};

struct Figures
{
    double ms = 0;
    int roundTrips = 0;
    int statements = 0;
};

// The receipt's positions as the sales documents hand them over in memory.
void fillMemory(const QSqlDatabase &db, discounts::TMemPozycje &p)
{
    db::SqlQuery q(db, QStringLiteral("select id, poztowid, typpoztow, tankid, ilosc, cenakartoteka "
                                      "from sprz_pozycje where stationid = 1 and paragid = 1 order by id"));
    q.run();
    while (q.next())
        p.AppendPosition({{QStringLiteral("ID"), q.integer(0)}, {QStringLiteral("PozTowID"), q.integer(1)},
                          {QStringLiteral("TypPozTow"), q.integer(2)}, {QStringLiteral("TankID"), q.integer(3)},
                          {QStringLiteral("Ilosc"), QVariant::fromValue(q.currency(4))},
                          {QStringLiteral("CenaKartoteka"), QVariant::fromValue(q.currency(5))},
                          {QStringLiteral("CenaBezRabatu"), QVariant::fromValue(q.currency(5))},
                          {QStringLiteral("Cena"), QVariant::fromValue(q.currency(5))},
                          {QStringLiteral("RabatTyp"), 0}, {QStringLiteral("RabatWartosc"), QVariant::fromValue(Currency())},
                          {QStringLiteral("CenaBazowa"), QVariant::fromValue(Currency())},
                          {QStringLiteral("Odchylenie"), QVariant::fromValue(Currency())},
                          {QStringLiteral("OdchylenieProc"), 0}, {QStringLiteral("CenaDystr"), QVariant::fromValue(Currency())}});
}

// The median of the runs over the receipt in memory or in SPRZ_POZYCJE, and
// what the first measured run sent the server.
Figures measure(const QSqlDatabase &db, bool table)
{
    std::vector<double> times;
    Figures f;
    for (int i = 0; i < kRepeats + 1; ++i) {
        std::unique_ptr<discounts::TPozycje> positions;
        if (table) {
            positions = std::make_unique<discounts::TSprzPozycje>(db, 1, 1);
        } else {
            auto m = std::make_unique<discounts::TMemPozycje>();
            fillMemory(db, *m);
            positions = std::move(m);
        }
        discounts::TdmRabatKartaKontrah calc(db);
        calc.SetKartaID(QStringLiteral("7770001"));
        calc.SetKontrahID(1);
        calc.SetCzyKontrahentaWybranoZKarty(true);
        calc.SetPozycje(positions.get());
        std::optional<db::RoundTripCounter> rt;
        if (i == 1)
            rt.emplace(db);
        QElapsedTimer t;
        t.start();
        calc.ObliczRabat();
        const double ms = double(t.nsecsElapsed()) / 1e6;
        if (rt) {
            f.roundTrips = rt->roundTrips();
            f.statements = rt->statements();
        }
        if (i > 0) // the first run warms the caches of the server
            times.push_back(ms);
    }
    f.ms = median(times);
    return f;
}

double yardstickMs(const QSqlDatabase &db, bool positions)
{
    Yardstick y(db);
    std::vector<double> times;
    for (int i = 0; i < kRepeats + 1; ++i) {
        QElapsedTimer t;
        t.start();
        if (!y.run(positions))
            return -1;
        if (i > 0)
            times.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    return median(times);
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

    bool met = true;
    for (const bool table : {false, true}) {
        const Figures f = measure(db, table);
        const double sql = yardstickMs(db, table);
        if (sql <= 0)
            return 1;
        const double ratio = f.ms / sql;
        const bool ok = f.ms < kLimitMs && ratio <= kLimitRatio;
        met = met && ok;
        std::printf("one ObliczRabat over %d positions %s: median %.1f ms of %d runs (limit %.0f ms), "
                    "%d round trips, %d statements\n",
                    kPositions, table ? "in SPRZ_POZYCJE" : "in memory", f.ms, kRepeats, kLimitMs, f.roundTrips,
                    f.statements);
        std::printf("  the SQL it reads: median %.2f ms; ratio %.1f (limit %.0f)%s\n", sql, ratio, kLimitRatio,
                    ok ? "" : "  NOT MET");
    }
    db::SqlQuery q(db, QStringLiteral("select count(*), count(*) filter (where cena < cenakartoteka) from sprz_pozycje"));
    if (q.exec() && q.next())
        std::printf("after the runs: %s positions in SPRZ_POZYCJE, %s discounted\n", qPrintable(q.text(0)),
                    qPrintable(q.text(1)));
    return met ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    vask::platform::keepLocalTimeZoneLoaded();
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
