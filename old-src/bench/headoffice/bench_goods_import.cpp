// The goods import with every step (barcodes, sets, weight and GTU codes,
// packaging, seasons): 20,000 head-office goods with 40,000 barcodes into an
// empty station, then a run after 200 of them changed. Each is printed
// beside its limit (120 s and 10 s) and beside plain SQL doing the same
// writes on the same databases in the same run: one read of the head
// office's goods and codes, one insert (or update) of the goods and one of
// their codes at the station, in one transaction.
//
// Usage: bench_goods_import [goods, default 20000] [socket folder]
// (without a folder it starts a throwaway cluster of its own)

#include "core/profiles/profilsupport.h"
#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "db/schema/headoffice/headofficeschema.h"
#include "db/schema/stationschema.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "headoffice/imppoztowkroki.h"
#include "headoffice/raportwykonania.h"
#include "platform/localzone.h"
#include "support/benchsupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

using namespace vask;

namespace {

// The goods with poztowid 1 to 200 are the changed ones. The second run also expects exactly this
// many renamed rows at the station, so a catalogue of fewer than 200 goods ends in the failure
// branch.
constexpr int kZmienione = 200;

// Good i gets head-office number i and two barcodes, through the integer division (k + 1) / 2: k =
// 1 and k = 2 both give good 1, as 5900000001 and 5800000001. The odd one repeats the good's own
// kodkresk. Everything carries one fixed datah, so that a later change can be told apart by its
// time. The chain stops at the first statement that fails.
bool katalogCentrali(const QSqlDatabase &c, int towary)
{
    return bench::run(c, QStringLiteral("insert into vat (vatid, symbol, wartosc) values (1, 1, 23)"))
           && bench::run(c, QStringLiteral("insert into miary (id, nazwa, nazwaskr) values (1, 'SZT', 'SZT')"))
           && bench::run(c, QStringLiteral("insert into poztowakt (poztowid, poztowhid, nazwa, typ, aktywny, vatid, jednsprzedid,"
                                           " jmzid, kodkresk, datah) select i, i, 'Towar ' || i, 2, 1, 1, 1, 1, '59' || lpad(i::text, 8, '0'),"
                                           " timestamp '2026-05-04 10:00' from generate_series(1, %1) i")
                                        .arg(towary))
           && bench::run(c, QStringLiteral("insert into kodkreskowyh (kodkreskowyhid, kodkreskowyid, tableid, recid, kod, aktywny,"
                                           " ilosc, datah) select k, k, 2, (k + 1) / 2, case when k % 2 = 1 then '59' else '58' end"
                                           " || lpad(((k + 1) / 2)::text, 8, '0'), 1, 1, timestamp '2026-05-04 10:00'"
                                           " from generate_series(1, %1) k")
                                        .arg(2 * towary));
}

// Appends ' nowy' to the name and moves datah to the present. Both matter: recznie picks the
// changed goods by a datah later than the catalogue's fixed stamp, and main counts the goods that
// arrived by the name's ending. Run it only after both full runs, or they would start from a
// catalogue that is already changed.
bool zmienTowary(const QSqlDatabase &c)
{
    return bench::run(c, QStringLiteral("update poztowakt set nazwa = nazwa || ' nowy', datah = localtimestamp"
                                        " where poztowid <= %1")
                             .arg(kZmienione));
}

// The same writes by hand; milliseconds, negative on failure.
double recznie(const QSqlDatabase &stacja, const QSqlDatabase &centrala, bool tylkoZmiany)
{
    // The clock covers the read at the head office, the building of the arrays, the writes and the
    // commit, as the import's figure also covers its whole run.
    QElapsedTimer t;
    t.start();
    try {
        // Without tylkoZmiany the whole catalogue is read; with it, only rows stamped after the
        // catalogue was filled, which are the ones zmienTowary touched.
        db::SqlQuery towary(centrala, QStringLiteral("select poztowid, nazwa, typ, aktywny, kodkresk from poztowakt")
                                          + (tylkoZmiany ? QStringLiteral(" where datah > timestamp '2026-05-04 10:00'") : QString()));
        towary.run();
        // One list per column, with the same index meaning the same good. Each pass of the loop
        // must append to all five, because unnest later pairs them by position and a missing entry
        // would shift the values onto another good.
        QList<qint32> ids, typy, aktywne;
        QStringList nazwy, kody;
        while (towary.next()) {
            ids << qint32(towary.integer(QStringLiteral("poztowid")));
            nazwy << towary.text(QStringLiteral("nazwa"));
            typy << qint32(towary.integer(QStringLiteral("typ")));
            aktywne << qint32(towary.integer(QStringLiteral("aktywny")));
            kody << towary.text(QStringLiteral("kodkresk"));
        }
        // The transaction is opened on the station alone and after the head office has been read,
        // so goods and codes become visible there together.
        auto tx = db::Transaction::begin(stacja);
        if (tylkoZmiany) {
            // Finds the rows by centralaid, which the full run wrote, so this branch needs an
            // earlier call with tylkoZmiany false on the same station database. The codes are left
            // out here, since zmienTowary changes none of them.
            db::SqlQuery u(stacja, QStringLiteral("update poztow p set nazwa = r.n, typpoztow = r.t, aktywny = r.a, kodkresk = r.k,"
                                                  " ostatniamodyfik = localtimestamp from unnest(:c::integer[], :n::varchar[],"
                                                  " :t::integer[], :a::integer[], :k::varchar[]) as r(c, n, t, a, k)"
                                                  " where p.centralaid = r.c"));
            u.bindArray(QStringLiteral(":c"), ids).bindArray(QStringLiteral(":n"), nazwy).bindArray(QStringLiteral(":t"), typy);
            u.bindArray(QStringLiteral(":a"), aktywne).bindArray(QStringLiteral(":k"), kody).run();
        } else {
            // Keeps the head office's poztowid in centralaid. The join for the codes below and the
            // update of a later run both depend on it.
            db::SqlQuery ins(stacja, QStringLiteral("insert into poztow (id, kod, centralaid, typpoztow, aktywny, nazwa, kodkresk, flg,"
                                                    " ostatniamodyfik) select 0, '', r.c, r.t, r.a, r.n, r.k, 0, localtimestamp"
                                                    " from unnest(:c::integer[], :n::varchar[], :t::integer[], :a::integer[],"
                                                    " :k::varchar[]) as r(c, n, t, a, k)"));
            ins.bindArray(QStringLiteral(":c"), ids).bindArray(QStringLiteral(":n"), nazwy).bindArray(QStringLiteral(":t"), typy);
            ins.bindArray(QStringLiteral(":a"), aktywne).bindArray(QStringLiteral(":k"), kody).run();
            // Only codes with tableid 2 are read, the value katalogCentrali gives to the codes of
            // goods. Their recid is still the head office's number of the good.
            db::SqlQuery c(centrala, QStringLiteral("select kodkreskowyid, recid, kod, ilosc from kodkreskowyakt where tableid = 2"));
            c.run();
            QList<qint32> klucze, recid, ilosci;
            QStringList kk;
            while (c.next()) {
                klucze << qint32(c.integer(QStringLiteral("kodkreskowyid")));
                recid << qint32(c.integer(QStringLiteral("recid")));
                kk << c.text(QStringLiteral("kod"));
                ilosci << qint32(c.integer(QStringLiteral("ilosc")));
            }
            // The join turns the head office's recid into the station's own id through centralaid,
            // so the goods must already be inserted in this transaction. A code whose good is not
            // at the station finds no partner and is left out without an error.
            db::SqlQuery k(stacja, QStringLiteral("insert into kodkreskowy (id, tableid, recid, kodkresk, ilosc, dodid, centralaid, data,"
                                                  " opcje) select 0, 2, p.id, r.k, r.i, 0, r.c, localtimestamp, 0"
                                                  " from unnest(:c::integer[], :r::integer[], :k::varchar[], :i::integer[])"
                                                  " as r(c, rid, k, i) join poztow p on p.centralaid = r.rid"));
            k.bindArray(QStringLiteral(":c"), klucze).bindArray(QStringLiteral(":r"), recid).bindArray(QStringLiteral(":k"), kk);
            k.bindArray(QStringLiteral(":i"), ilosci).run();
        }
        // The commit is inside the timed part, and a failure here ends in the handler below, as a
        // failed statement does, so that no time is reported for work that was not stored.
        tx.commitOrThrow();
    } catch (const std::exception &e) {
        std::fprintf(stderr, "plain SQL: %s\n", e.what());
        return -1;
    }
    // Nanoseconds to milliseconds, keeping the fraction: 1,500,000 ns gives 1.5.
    return double(t.nsecsElapsed()) / 1e6;
}

// The import's run; milliseconds, negative on failure.
double importuj()
{
    // Making the module and connecting it count towards the time; its destruction does not, as the
    // result is worked out before dm goes out of scope. The module finds its databases through the
    // global profile list, so main has to set that up first.
    QElapsedTimer t;
    t.start();
    headoffice::TImpPozTowFromCentrala dm({}, headoffice::PelneKrokiImportu());
    if (!dm.GetConnectedToDB()) {
        std::fprintf(stderr, "no connection: %s\n", qPrintable(dm.ConnectErrorMsg()));
        return -1;
    }
    // Both answers are asked for: the call's own result and the state the module holds after it.
    // Either one being false makes the run a failure.
    if (!dm.Imp_ALLandSaveImpDate() || !dm.ImportOK()) {
        std::fprintf(stderr, "import: %s\n", qPrintable(dm.ImpErrorMsg()));
        return -1;
    }
    return double(t.nsecsElapsed()) / 1e6;
}

// Gives -1 when the query yields no value, which cannot be mistaken for a count of 0.
long liczba(const QSqlDatabase &db, const QString &sql)
{
    return db::SqlQuery::scalar(db, sql).value_or(QVariant(-1)).toLongLong();
}

} // namespace

// The order of the steps carries the comparison: fill the head office, run the import and the
// plain SQL in full, change the goods, then run both again. Each pair of runs thus starts from the
// same catalogue.
int main(int argc, char **argv)
{
    vask::platform::keepLocalTimeZoneLoaded();
    QCoreApplication app(argc, argv);
    int towary = 20000;
    QString folder;
    bench::readArguments(app.arguments().mid(1), towary, folder);
    bench::BenchCluster cluster(folder);
    if (!cluster.ok())
        return 1;
    // Two stations and one head office: the import writes to stacja and the plain SQL to reczna,
    // so each full run starts from an empty station and neither meets the other's rows.
    QSqlDatabase stacja = cluster.freshDatabase(QStringLiteral("bench_goods_station"));
    QSqlDatabase centrala = cluster.freshDatabase(QStringLiteral("bench_goods_headoffice"));
    QSqlDatabase reczna = cluster.freshDatabase(QStringLiteral("bench_goods_station_sql"));
    QString error;
    if (!stacja.isOpen() || !centrala.isOpen() || !reczna.isOpen() || !db::createStationSchema(stacja, &error)
        || !db::createStationSchema(reczna, &error) || !db::createHeadOfficeSchema(centrala, &error)) {
        std::fprintf(stderr, "schema: %s\n", qPrintable(error));
        return 1;
    }
    if (!katalogCentrali(centrala, towary))
        return 1;

    // The module connects through profiles: a folder of the run's own.
    QTemporaryDir profile;
    TProfileList::Options options;
    options.appDir = profile.path() + QLatin1Char('/');
    options.useProcessArguments = false;
    SetProfileListGlobal(std::make_unique<TProfileList>(options));
    // The database names here and in the next profile must be the same as those given to
    // freshDatabase above, otherwise the import would work on other databases than the ones
    // counted below.
    ProfileListGlobal()->WriteProfileNET(QStringLiteral("Default"), QStringLiteral("SERV"), QStringLiteral("postgres"),
                                         QStringLiteral("haslo"), QStringLiteral("bench_goods_station"), cluster.host(),
                                         QStringLiteral("5432"), true);
    ProfileListGlobal()->WriteProfileNET(QStringLiteral("Centrala"), QStringLiteral("SERV"), QStringLiteral("postgres"),
                                         QStringLiteral("haslo"), QStringLiteral("bench_goods_headoffice"), cluster.host(),
                                         QStringLiteral("5432"), true);
    // Both databases get a key for SERV, the same name that the two profiles are written with.
    for (const QSqlDatabase &d : {stacja, centrala}) {
        TRegAccess reg(std::make_shared<FixedSession>(d));
        reg.CreateKey(QStringLiteral("\\WORKSTATIONS"), QStringLiteral("SERV"));
    }
    // The callback takes the import's reports and drops them.
    headoffice::UstawRaportWykonania([](const QString &, const QString &, const QString &) {});

    const double pelny = importuj();
    // Counted before the plain SQL runs, though that writes to its own station. Every good has two
    // codes, so 20,000 goods must give 40,000; a quick run that left codes out is refused instead
    // of being printed as a good time.
    const long kodyStacji = liczba(stacja, QStringLiteral("select count(*) from kodkreskowy where tableid = 2"));
    const double pelnySql = recznie(reczna, centrala, false);
    if (pelny < 0 || pelnySql < 0 || kodyStacji != 2L * towary) {
        std::fprintf(stderr, "first run: %ld codes at the station\n", kodyStacji);
        return 1;
    }
    if (!zmienTowary(centrala))
        return 1;
    // The second import works on the station the first one filled, and the plain update on the one
    // filled by the plain insert.
    const double zmiany = importuj();
    const double zmianySql = recznie(reczna, centrala, true);
    // No name ends in ' nowy' before zmienTowary, so this counts just the goods whose change
    // reached the import's station. The plain SQL is judged by its return value alone.
    const long zmienione = liczba(stacja, QStringLiteral("select count(*) from poztow where nazwa like '% nowy'"));
    if (zmiany < 0 || zmianySql < 0 || zmienione != kZmienione) {
        std::fprintf(stderr, "second run: %ld goods changed\n", zmienione);
        return 1;
    }
    // The times are held in milliseconds and printed in seconds. The limits are only printed
    // beside them: the exit code tells whether the runs worked, not whether they were fast enough.
    std::printf("goods import, %d goods with %d barcodes into an empty station: %.1f s (limit 120 s), plain SQL of the"
                " same writes %.2f s\n",
                towary, 2 * towary, pelny / 1000, pelnySql / 1000);
    std::printf("goods import, %d of them changed: %.2f s (limit 10 s), plain SQL of the same writes %.3f s\n", kZmienione,
                zmiany / 1000, zmianySql / 1000);
    // Lets go of the global profile list while its temporary folder still exists, as the folder
    // goes only when main returns.
    SetProfileListGlobal(nullptr);
    return 0;
}
