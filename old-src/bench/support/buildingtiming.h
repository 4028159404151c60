#pragma once

// Building a sales document as a till builds it, timed and counted, beside the
// least SQL that building reads. For a benchmark that builds documents (and
// saves them); header-only, so that bench/support itself links no engine.
//
//   const bench::BuildingFigures b = bench::timeBuilding(d, db, 5, lines);
//   const double sql = bench::timeBuildingSql(db, 5, lines);
//   std::printf("building: %.2f ms, %d round trips (the SQL it reads: %.2f ms)\n", b.ms, b.roundTrips, sql);

#include "core/util/currency.h"
#include "db/sql/pipeline.h"
#include "db/sql/roundtrips.h"
#include "db/sql/sqlquery.h"

#include <QElapsedTimer>
#include <QList>
#include <QSqlDatabase>

#include <cstdio>
#include <vector>

namespace vask::bench {

// One line of the document: goods item, warehouse, quantity.
struct BuildingLine
{
    qint32 towar = 0;
    qint32 magazyn = 0;
    Currency ilosc;
};

struct BuildingFigures
{
    double ms = 0;
    int roundTrips = 0;
    int statements = 0;
};

// Nowy, the contractor with his discounts (when kontrah > 0) and each line at
// the price of stock, as DodajPozSprz reads it (the goods row, its VAT rate,
// the warehouse, the stock, the current lot and, when that lot does not cover
// the line, the lots' prices); the time and what the connection 'db' sent.
// 'Document' is sales::TdmDokRozch, set up as for a save (type, user, date
// after Nowy are the caller's: 'afterNowy' is called between). The document
// is left as built, for the caller to save or drop.
template <class Document, class AfterNowy>
BuildingFigures timeBuilding(Document &d, const QSqlDatabase &db, qint32 kontrah, const std::vector<BuildingLine> &lines,
                             AfterNowy afterNowy)
{
    BuildingFigures f;
    db::RoundTripCounter rt(db);
    QElapsedTimer t;
    t.start();
    d.Nowy();
    afterNowy();
    if (kontrah > 0)
        d.UstawKontrah(kontrah, true);
    for (const BuildingLine &l : lines)
        d.DodajPozSprz(l.towar, 0, l.magazyn, l.ilosc);
    f.ms = double(t.nsecsElapsed()) / 1e6;
    f.roundTrips = rt.roundTrips();
    f.statements = rt.statements();
    return f;
}

template <class Document>
BuildingFigures timeBuilding(Document &d, const QSqlDatabase &db, qint32 kontrah, const std::vector<BuildingLine> &lines)
{
    return timeBuilding(d, db, kontrah, lines, [] {});
}

// The least SQL that building those lines reads, written by hand and sent in
// one round trip: each line's goods row with its VAT rate, whether the
// warehouse exists, the stock there and the current lot; the lots' prices of
// the lines' goods; the contractor's row with his discounts and his group and
// item discount rules. Milliseconds, or -1 (and a message) on an error.
inline double timeBuildingSql(const QSqlDatabase &db, qint32 kontrah, const std::vector<BuildingLine> &lines)
{
    QList<qint32> towary, magazyny;
    for (const BuildingLine &l : lines) {
        towary << l.towar;
        magazyny << l.magazyn;
    }
    const QString k = QString::number(kontrah);
    db::Pipeline p(db);
    p.add(QStringLiteral(
              "select l.n, t.nazwa, t.typpoztow, t.opcje, t.vatid, t.sww, t.kodkresk, t.cenasprzedazy, t.pozmagid, "
              "v.symbol, v.wartosc, exists (select 1 from magazyny m where m.id = l.magazyn) as magazyn, "
              "(select coalesce(sum(s.ilosc), 0) from pozmag s where s.poztowid = t.id and s.magazynid = l.magazyn) as stan, "
              "b.id, b.ilosc, b.cenasprzedazy "
              "from unnest($1::integer[], $2::integer[]) with ordinality l(towar, magazyn, n) "
              "join poztow t on t.id = l.towar left join vat v on v.id = t.vatid "
              "left join pozmag b on b.id = t.pozmagid and t.pozmagid > 0 order by l.n"),
          {db::arrayValue(towary), db::arrayValue(magazyny)});
    p.add(QStringLiteral(
              "select s.poztowid, s.magazynid, coalesce(s.cenasprzedazy, 0), sum(s.ilosc), min(s.datapowstania) "
              "from pozmag s join (select distinct * from unnest($1::integer[], $2::integer[])) l(towar, magazyn) "
              "on s.poztowid = l.towar and s.magazynid = l.magazyn where s.ilosc > 0 "
              "group by 1, 2, 3 order by 1, 2, 5, 3"),
          {db::arrayValue(towary), db::arrayValue(magazyny)});
    if (kontrah > 0) {
        p.add(QStringLiteral("select nip, nazwa, regon, miejscowosc, kodpoczt, ulicanumer, odbiorcadok, poczta, kodkraju, "
                             "opcje, rabatma, rabatpaliwowartosc, rabatpaliwotyp, rabatuslugawartosc, rabatuslugatyp, "
                             "rabatartykulwartosc, rabatartykultyp from kontrahent where id = $1::integer"),
              {k});
        p.add(QStringLiteral("select r.typ, r.poztowid, r.rabatprocentowy, r.rabatwartosc from rabaty r "
                             "where r.typ in (2, 3) and r.kontrahid = $1::integer order by r.id"),
              {k});
    }
    QElapsedTimer t;
    t.start();
    if (!p.run()) {
        std::fprintf(stderr, "building SQL: %s\n", qPrintable(p.error().message));
        return -1;
    }
    const double ms = double(t.nsecsElapsed()) / 1e6;
    for (const db::Pipeline::Result &r : p.results())
        if (!r.ok) {
            std::fprintf(stderr, "building SQL: %s\n", qPrintable(r.error.message));
            return -1;
        }
    return ms;
}

} // namespace vask::bench
