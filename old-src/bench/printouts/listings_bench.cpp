// The listings of a station's year and month against a plain SELECT of the
// same sums on the same database: the card-issue listing (template 67) of
// 10,000 fleet fuellings of a year, 40 vehicles of 8 customers, by customer
// with the vehicles as subgroups; and the cashier's takings by goods kind
// (template 62) of a month of 20,000 sale lines. Measured, the best of three
// runs each. Limits: each printout under 3 s and within 10 times its SELECT.
//
// Usage: bench_listings [socket folder]   (without one it starts a
// throwaway cluster of its own and removes it at the end)

#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "db/schema/stationschema.h"
#include "db/session/odacdbmanager.h"
#include "db/sql/sqlquery.h"
#include "platform/localzone.h"
#include "print/printpaths.h"
#include "print/vorbenk.h"
#include "printouts/borozch.h"
#include "printouts/rapkas.h"
#include "support/benchsupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

using namespace vask;

namespace {

constexpr int kTankowania = 10000;
constexpr int kAuta = 40;
constexpr int kKontrahenci = 8;
constexpr int kLinie = 20000;
constexpr int kPrzebiegi = 3;
constexpr double kLimitCzasu = 3.0;
constexpr double kLimitKrotnosci = 10.0;

bool przygotuj(const QSqlDatabase &db)
{
    const auto r = [&db](const QString &sql) { return bench::run(db, sql); };
    return r(QStringLiteral("insert into uzytkownik (id, aktywny, imie, nazwisko) values (1, 1, 'Anna', 'Nowak')"))
        && r(QStringLiteral("insert into kontrahent (id, aktywny, nazwa, nip, regon) select k, 1, 'Firma transportowa ' || k,"
                            " '52602502' || lpad(k::text, 2, '0'), '1200001' || k from generate_series(1, %1) k")
                 .arg(kKontrahenci))
        && r(QStringLiteral("insert into poztow (id, aktywny, nazwa, nazwaskr, indtow, typpoztow) values"
                            " (1, 1, 'Olej napędowy', 'ON', 'ON', 1), (2, 1, 'Benzyna 95', 'PB95', 'PB95', 1)"))
        && r(QStringLiteral("insert into poztow (id, aktywny, nazwa, indtow, typpoztow) select 10 + i, 1, 'Artykuł ' || i,"
                            " 'A' || i, case when i % 5 = 0 then 8 else 2 end from generate_series(1, 20) i"))
        && r(QStringLiteral("insert into auto (id, aktywny, kontrahid, nrrej, nrinw) select a, 1, (a - 1) % %2 + 1,"
                            " 'KR ' || (1000 + a), 'I' || a from generate_series(1, %1) a").arg(kAuta).arg(kKontrahenci))
        && r(QStringLiteral("insert into bokierowca (id, aktywny, kontrahid, nrewid, nazwisko, imie, vip) select a, 1,"
                            " (a - 1) % %2 + 1, a::text, 'Kierowca' || a, 'Jan', 0 from generate_series(1, %1) a")
                 .arg(kAuta).arg(kKontrahenci))
        // A fuelling every 52 minutes of the year, each vehicle's odometer
        // growing by its turns.
        && r(QStringLiteral("insert into nagldokrozch (id, typdok, nrdok, data, kontrahid, idauto, idkierowca,"
                            " nrkartaauto, licznikkm) select i, 3, 'WZ/' || i || '/2026',"
                            " timestamp '2026-01-01 06:00' + i * interval '52 minutes', ((i % %2)) % %3 + 1, i % %2 + 1,"
                            " i % %2 + 1, '70' || (i % %2 + 1), 10000 + (i / %2) * 450 from generate_series(1, %1) i")
                 .arg(kTankowania).arg(kAuta).arg(kKontrahenci))
        && r(QStringLiteral("insert into pozdokrozch (id, nagldokrozchid, poztowid, ilosc, cenajed, lp) select i, i,"
                            " i % 2 + 1, 3000 + (i % 17) * 100, 640 + i % 3, 1 from generate_series(1, %1) i")
                 .arg(kTankowania))
        // The month's sale lines: fuel, articles and services.
        && r(QStringLiteral("insert into poztrsprz (id, numer, poztowid, data, typdok, uzytkownikid, ilosc, cenajedn,"
                            " rabattyp, rabatwartosc) select i, i, case when i % 3 = 0 then 1 else 10 + i % 20 + 1 end,"
                            " timestamp '2026-03-01 00:00' + i * interval '2 minutes', 12, 1,"
                            " case when i % 3 = 0 then 4000 else 2 end, 650 + i % 7, 0, 0 from generate_series(1, %1) i")
                 .arg(kLinie));
}

qint64 najlepszy(const std::function<qint64()> &f)
{
    qint64 naj = -1;
    for (int i = 0; i < kPrzebiegi; ++i) {
        const qint64 ns = f();
        if (ns < 0)
            return -1;
        naj = naj < 0 ? ns : std::min(naj, ns);
    }
    return naj;
}

// The plain SELECT of the listing's sums: per customer, vehicle and product.
qint64 selectTankowan(const QSqlDatabase &db)
{
    QElapsedTimer t;
    t.start();
    db::SqlQuery q(db, QStringLiteral(
                           "select kon.nazwa, a.nrrej, pt.nazwa as towar, sum(p.ilosc / 100) as ilosc,"
                           " sum(round(p.cenajed / 100.0 * p.ilosc / 100, 2)) as wartosc"
                           " from nagldokrozch n join pozdokrozch p on p.nagldokrozchid = n.id join poztow pt on pt.id = p.poztowid"
                           " left join kontrahent kon on kon.id = n.kontrahid left join auto a on a.id = n.idauto"
                           " where n.data between :od and :do and coalesce(n.nrkartaauto, '') not in ('', '0') and n.typdok <> 18"
                           " group by kon.nazwa, a.nrrej, pt.nazwa order by 1, 2, 3"));
    q.bind(QStringLiteral(":od"), QDateTime(QDate(2026, 1, 1), QTime(0, 0)))
        .bind(QStringLiteral(":do"), QDateTime(QDate(2026, 12, 31), QTime(23, 59)));
    q.run();
    int n = 0;
    while (q.next())
        n += q.text(QStringLiteral("towar")).isEmpty() ? 0 : 1;
    return n > 0 ? t.nsecsElapsed() : -1;
}

// The plain SELECT of the takings: per goods kind.
qint64 selectUtargu(const QSqlDatabase &db)
{
    QElapsedTimer t;
    t.start();
    db::SqlQuery q(db, QStringLiteral(
                           "select pt.typpoztow, sum(round(case when pt.typpoztow = 1 then s.ilosc / 100 else s.ilosc end"
                           " * s.cenajedn / 100.0, 2)) as wartosc from poztrsprz s join poztow pt on pt.id = s.poztowid"
                           " where s.data between :od and :do and s.uzytkownikid = 1 and s.typdok not in (4, 18)"
                           " group by pt.typpoztow order by 1"));
    q.bind(QStringLiteral(":od"), QDateTime(QDate(2026, 3, 1), QTime(0, 0)))
        .bind(QStringLiteral(":do"), QDateTime(QDate(2026, 3, 31), QTime(23, 59)));
    q.run();
    int n = 0;
    while (q.next())
        ++n;
    return n > 0 ? t.nsecsElapsed() : -1;
}

qint64 drukuj(TTemplatePrinter &printer, quint16 id, void *record, const QString &plik)
{
    QString nazwa = plik;
    QFile::remove(nazwa);
    QElapsedTimer t;
    t.start();
    const int kod = printer.PrintToFile(id, record, nazwa, QString());
    const qint64 ns = t.nsecsElapsed();
    if (kod != 0) {
        std::printf("  the printout of template %u answered %d: %s\n", unsigned(id), kod, qPrintable(printer.LastError()));
        return -1;
    }
    return ns;
}

bool ocen(const char *co, qint64 wydruk, qint64 select)
{
    const double s = wydruk / 1e9, x = select > 0 ? double(wydruk) / double(select) : 0;
    const bool ok = wydruk > 0 && select > 0 && s < kLimitCzasu && x <= kLimitKrotnosci;
    std::printf("  %-44s %8.3f s  SELECT %8.3f s  %6.1fx  %s\n", co, s, select / 1e9, x, ok ? "ok" : "ABOVE THE LIMIT");
    return ok;
}

int runAll(bench::BenchCluster &cluster)
{
    QSqlDatabase db = cluster.freshDatabase(QStringLiteral("vask_bench_listings"));
    QString error;
    if (!db.isOpen() || !db::createStationSchema(db, &error) || !przygotuj(db)) {
        std::printf("  the station could not be prepared: %s\n", qPrintable(error));
        return 1;
    }
    auto reg = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db));
    if (!reg->SetDefaultPath(QStringLiteral("\\GLOBAL"), false))
        return 1;
    reg->WriteString(QStringLiteral("Ajent"), QStringLiteral("Nazwa"), QStringLiteral("Stacja Paliw Ajent sp. z o.o."));
    SetGlobalRegAccess(std::move(reg));
    db::TOraDBManager manager;
    if (!manager.Attach(db))
        return 1;
    db::DBManager = &manager;
    QTemporaryDir dir;
    SetPTPath(dir.path());
    SetPrintTempDir(dir.filePath(QStringLiteral("tmp")));
    printouts::UstawSrodowiskoBORozch(db, nullptr);
    printouts::UstawSrodowiskoRapKas(db, nullptr);
    printouts::RejestrujBORozch();
    TTemplateFactory factory;
    printouts::DodajWzorceRapKas(factory);
    TTemplatePrinter printer(&factory);
    const QString plik = dir.filePath(QStringLiteral("LISTA.PRT"));

    printouts::TPSBORozch lista;
    lista.OdData = QDateTime(QDate(2026, 1, 1), QTime(0, 0));
    lista.DoData = QDateTime(QDate(2026, 12, 31), QTime(23, 59));
    lista.Kryt = 1;
    lista.SortOut = 1;
    lista.SortIn = 3;
    lista.SortInIn = 1;
    printouts::TPSUtargKas utarg;
    utarg.DataOd = db::TData{1, 3, 2026};
    utarg.DataDo = db::TData{31, 3, 2026};
    utarg.CzasDo = db::TCzas{0, 59, 59, 23};
    utarg.KasjerID = 1;

    std::printf("bench_listings: best of %d runs\n", kPrzebiegi);
    bool ok = ocen("card-issue listing 67, 10,000 fuellings",
                   najlepszy([&] { return drukuj(printer, printouts::WydrukBORozch, &lista, plik); }),
                   najlepszy([&] { return selectTankowan(db); }));
    ok = ocen("takings 62, 20,000 sale lines", najlepszy([&] { return drukuj(printer, printouts::WydrukRozKas, &utarg, plik); }),
              najlepszy([&] { return selectUtargu(db); }))
         && ok;
    db::DBManager = nullptr;
    manager.Done();
    SetGlobalRegAccess(nullptr);
    return ok ? 0 : 1;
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

