/*
 * Builds a month of station data in a throwaway database and gives the benchmarks that include it
 * a shared stopwatch. stacja is the entry point: it opens the database, creates the schema, has
 * przygotuj insert the rows in bulk with generate_series, then has raporty make the reports over
 * them. The order is fixed, because the reports are made from readings and documents that must
 * already be there. The row keys and times are computed from the constants, so each run fills the
 * same data. mediana stands apart and times whatever the benchmark hands it.
 */
#pragma once

// The station's day that the daily report's printout benchmarks fill: 3,000
// receipts, 300 sales documents and 100 cash documents a day for 31 days,
// one daily report a day.

#include "db/schema/stationschema.h"
#include "db/sql/sqlquery.h"
#include "support/benchsupport.h"

#include <QDate>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QString>

#include <cstdio>
#include <exception>
#include <functional>

namespace vask::bench::d5 {

constexpr int kDni = 31;
// The three daily counts also set the spacing of rows in chwila, which divides 86000 by them as
// integers. A count must therefore lie between 1 and 86000: zero fails in SQL, and anything larger
// gives a step of 0 seconds, putting the whole day's rows at 06:00.
constexpr int kParagonyNaDzien = 3000;
constexpr int kDokumentyNaDzien = 300;
constexpr int kKasoweNaDzien = 100;
constexpr int kPrzebiegi = 5;
constexpr double kLimit = 2.0;
// In milliseconds, the unit mediana returns, whereas kLimit is a plain ratio.
constexpr double kLimitMs = 3000;
inline const QDate kPierwszy(2026, 11, 15);

inline QString S(const char *t) { return QString::fromLatin1(t); }

// The moment of row 'seria' of a series spread 'naDzien' a day over the days.
inline QString chwila(const char *seria, int naDzien)
{
    // The row number has to start at 0, so callers whose keys start higher pass an expression such
    // as (i - 50000000), with its own parentheses because it is pasted in front of / and %. With
    // 3,000 a day the step is 86000 / 3000 = 28 seconds: row 2999 falls 83,972 seconds after
    // 06:00, at 05:19:32 the next morning, and row 3000 opens the second day at 06:00. Since the
    // steps add up to less than 86,400 seconds, no row crosses into the next day's readings.
    return QStringLiteral("timestamp '%1 06:00' + (%2 / %3) * interval '1 day' + (%2 % %3) * interval '1 second' * (86000 / %3)")
        .arg(kPierwszy.toString(Qt::ISODate), QLatin1String(seria))
        .arg(naDzien);
}

// Stops at the first statement that fails and returns false, leaving the earlier rows in place.
// Keys are kept in separate ranges because receipts and sales documents share pozdokrozch and
// fpldok: receipt rows start at 50000000, document lines at 10000000, document payments at
// 20000000. Amounts must agree across tables: a document's two lines of 6590 make its 13180, paid
// as 131.80, and a fuel receipt's 19770 is paid as 197.70.
inline bool przygotuj(const QSqlDatabase &db)
{
    // Receipts over the whole period, 31 * 3000 = 93,000. The series below end at this count less
    // one, since they start at offset 0.
    const int par = kDni * kParagonyNaDzien;
    const int dok = kDni * kDokumentyNaDzien;
    const int kas = kDni * kKasoweNaDzien;
    // Readings count from 1, unlike the rows of chwila: reading 1 is at 06:00 on the first day and
    // reading 32 at 06:00 on 2026-12-16. One more reading than days is needed, as each report lies
    // between two of them. The text refers to i, so the select using it must name its series i.
    const QString odczyty = QStringLiteral("timestamp '%1 06:00' + (i - 1) * interval '1 day'").arg(kPierwszy.toString(Qt::ISODate));
    // Goods 9001 to 9005 are the fuels, in group 106, and the rest go to groups 101 to 105. The
    // later inserts rely on this split: i % 50 < 5 picks a fuel and gives it the larger quantity.
    // The foreign currency rows come after the cash documents because they join them for date and
    // till. The closing vacuum runs as a call of its own, since PostgreSQL refuses it inside a
    // transaction block.
    return bench::run(db, S(
               "insert into grupypoztow (id, nr, nazwa) select 100 + g, g::text, 'Grupa ' || g from generate_series(1, 6) g;"
               "insert into poztow (id, nazwa, typpoztow, grupaid) select 9000 + i, 'Towar ' || i, case when i <= 5 then 1 else 2 end, "
               "case when i <= 5 then 106 else 101 + i % 5 end from generate_series(1, 50) i;"
               "insert into formplat (id, nazwa, typ) values (901, 'Gotówka', 1), (902, 'Przelew', 2), (904, '0', 4), (905, '7', 4), "
               "(908, 'Czek', 8), (964, 'Bony', 64);"
               "insert into kasa (id, nazwa) values (91, 'Kasa 1'), (92, 'Kasa 2');"
               "insert into waluta (walutaid, nazwa, skrot, aktywny) values (91, 'Euro', 'EUR', 1);"))
        && bench::run(db, S("insert into naglodczyty (id, data) select i, ") + odczyty + S(" from generate_series(1, ")
                              + QString::number(kDni + 1) + S(") i"))
        && bench::run(db, S("insert into odczytyzbiorniki (id, odczytid, poztowid, poztownazwa, zbiorniknr, zbiorniknazwa, "
                            "stanslupacieczy, stanfaktyczny) select o * 10 + z, o, 9001 + z % 5, 'Towar ' || (1 + z % 5), z::text, "
                            "'Z' || z, 1000 + z, 1000000 + o * 100 from generate_series(1, ")
                              + QString::number(kDni + 1) + S(") o, generate_series(1, 8) z"))
        && bench::run(db, S("insert into odczytyliczniki (id, odczytid, paliwoid, poztownazwa, dystrybutorid, dystrnruzytk, wazid, "
                            "licznik) select o * 100 + d * 10 + w, o, 9001 + (d + w) % 5, 'Towar ' || (1 + (d + w) % 5), d, d, w, "
                            "1000000 + o * 50000 from generate_series(1, ")
                              + QString::number(kDni + 1) + S(") o, generate_series(1, 4) d, generate_series(1, 4) w"))
        && bench::run(db, S("insert into tankarch (id, nrdystr, wazid, iloscedit, datakoniec) select 50000000 + i, 1 + i % 4, 1 + i / 4 % 4, "
                            "20 + i % 30, ") + chwila("i", kParagonyNaDzien) + S(" from generate_series(0, ") + QString::number(par - 1)
                              + S(") i"))
        // Receipts: one till line each, fuel or goods, paid in cash, by card or with vouchers.
        && bench::run(db, S("insert into nagltr (nagltrid, nrparagonu, fisk, data, datafisk) select i, 'P' || i, 1, ")
                              + chwila("(i - 50000000)", kParagonyNaDzien) + S(", ") + chwila("(i - 50000000)", kParagonyNaDzien)
                              + S(" from generate_series(50000000, ") + QString::number(50000000 + par - 1) + S(") i"))
        && bench::run(db, S("insert into poztrsprz (id, numer, poztowid, data, typdok, ilosc, kasaid) select i, i, 9001 + i % 50, ")
                              + chwila("(i - 50000000)", kParagonyNaDzien) + S(", 12, case when i % 50 < 5 then 3000 else 1 end, 91 + i % 2 "
                                                                  "from generate_series(50000000, ") + QString::number(50000000 + par - 1) + S(") i"))
        && bench::run(db, S("insert into pozdokrozch (id, poztransakcid, nagltrid, poztowid, poztownazwa, ilosc, cenajednprzedrabatem, "
                            "cenajed, kwota, vatwartproc) select i, i, i, 9001 + i % 50, 'Towar ' || (1 + i % 50), "
                            "case when i % 50 < 5 then 3000 else 1 end, 659, 659, case when i % 50 < 5 then 19770 else 659 end, 2300 "
                            "from generate_series(50000000, ") + QString::number(50000000 + par - 1) + S(") i"))
        && bench::run(db, S("insert into fpldok (id, dokid, tabledok, formaplid, kwota, terminpl) select i, i, 104, "
                            "(array[901, 901, 904, 905, 964])[1 + i % 5], case when i % 50 < 5 then 197.70 else 6.59 end, 0 "
                            "from generate_series(50000000, ") + QString::number(50000000 + par - 1) + S(") i"))
        // Sales documents: invoices, corrections, delivery notes, internal and fleet issues, two lines each.
        && bench::run(db, S("insert into nagldokrozch (id, typdok, nrdok, data, dotyczytypdok, dotyczydokid, standokumentu, "
                            "typtransakcji, kontrahid, kontrahnazwa, nip, razemwartosc, kasaid) select 1000000 + i, "
                            "(array[1, 1, 3, 3, 10, 4, 3])[1 + i % 7], 'D' || i || '/2026', ")
                              + chwila("i", kDokumentyNaDzien)
                              + S(", 0, case when i % 7 = 4 then 1000000 + i - 4 end, case when i % 14 = 2 then 16777216 else 0 end, "
                                  "(array[null, 'L', null, null, null, 'Z', 'F'])[1 + i % 7], null, 'Klient ' || i % 20, "
                                  "'NIP' || i % 20, 13180, 91 + i % 2 from generate_series(0, ") + QString::number(dok - 1) + S(") i"))
        && bench::run(db, S("insert into pozdokrozch (id, nagldokrozchid, poztowid, poztownazwa, ilosc, cenajednprzedrabatem, "
                            "cenajed, kwota, vatwartproc) select 10000000 + i * 2 + l, 1000000 + i, 9001 + (i + l) % 50, "
                            "'Towar ' || (1 + (i + l) % 50), 1000, 659, 659, 6590, 2300 from generate_series(0, ")
                              + QString::number(dok - 1) + S(") i, generate_series(0, 1) l"))
        && bench::run(db, S("insert into fpldok (id, dokid, tabledok, formaplid, kwota, terminpl) select 20000000 + i, 1000000 + i, 18, "
                            "(array[902, 901, 904, 908])[1 + i % 4], 131.80, case when i % 4 = 0 then 14 else 0 end "
                            "from generate_series(0, ") + QString::number(dok - 1) + S(") i"))
        // Cash documents: receipts, payments and deposits, some in euro.
        && bench::run(db, S("insert into nagldokkasa (id, nrdok, typdok, data, kasaid, standok, rodzajtransakcji) select i, 'K' || i, "
                            "case when i % 3 = 0 then 9 else 8 end, ") + chwila("(i - 70000000)", kKasoweNaDzien)
                              + S(", 91 + i % 2, case when i % 9 = 1 then 8 else 0 end, case when i % 12 = 0 then 'Z' end "
                                  "from generate_series(70000000, ") + QString::number(70000000 + kas - 1) + S(") i"))
        && bench::run(db, S("insert into pozdokkasa (id, nagldokid, nazwa, kwota) select i, i, 'Pozycja ' || i, 10000 + i % 100 "
                            "from generate_series(70000000, ") + QString::number(70000000 + kas - 1) + S(") i"))
        && bench::run(db, S("insert into walutaprzych (walutaprzychid, data, walutaid, kurs, ilosc, typdokid, dokid, pozdokid, kasaid) "
                            "select i, n.data, 91, 4.3, 10, 59, i, i, n.kasaid from generate_series(70000000, ")
                              + QString::number(70000000 + kas - 1) + S(") i join nagldokkasa n on n.id = i where i % 15 = 0 and n.typdok = 9"))
        && bench::run(db, S("vacuum analyze"));
}

// The reports of the days, the last one printed.
inline qint32 raporty(const QSqlDatabase &db)
{
    qint32 id = 0;
    for (int d = 1; d <= kDni; ++d) {
        // Day d runs from reading d to reading d + 1, so the last report, 31, closes with reading
        // 32. The day number also serves as the report's number.
        db::SqlQuery q(db, S("select created5.createrapd5(:od, :do, 1, :nr, 0, 0, 1) as id"));
        q.bind(S(":od"), d).bind(S(":do"), d + 1).bind(S(":nr"), QString::number(d));
        q.run();
        if (!q.next())
            return 0;
        // Overwritten on each pass, so just the last day's id reaches the caller. A day that
        // yields no row ends the loop with 0.
        id = q.raw().value(S("id")).toInt();
    }
    return id;
}

// The median in milliseconds of kPrzebiegi timed calls. There is no warm-up here: a caller that
// wants caches filled first runs f once itself, as the companions benchmark does.
inline double mediana(const std::function<void()> &f)
{
    QList<double> t;
    for (int i = 0; i < kPrzebiegi; ++i) {
        QElapsedTimer e;
        e.start();
        f();
        t << double(e.nsecsElapsed()) / 1e6;
    }
    return bench::median(t);
}

// A fresh database 'nazwa' with the station's schema, the days' rows and
// their reports: the last report's id; 0 (after saying why) when a step failed.
inline qint32 stacja(bench::BenchCluster &cluster, const char *nazwa, QSqlDatabase &db)
{
    // Assigned to the caller's own handle, which it goes on using for its measurements after this
    // returns.
    db = cluster.freshDatabase(S(nazwa));
    QString error;
    // Evaluated left to right: the inserts need the tables, and the schema needs an open
    // connection.
    if (!db.isOpen() || !db::createStationSchema(db, &error) || !przygotuj(db)) {
        std::printf("  the station could not be prepared: %s\n", qPrintable(error));
        return 0;
    }
    // Exceptions from making the reports end here as a message and a 0, so a caller can test the
    // id alone and needs no try block around this call.
    try {
        const qint32 id = raporty(db);
        if (!id)
            std::printf("  the reports could not be made\n");
        return id;
    } catch (const std::exception &e) {
        std::printf("  the reports could not be made: %s\n", e.what());
        return 0;
    }
}

} // namespace vask::bench::d5
