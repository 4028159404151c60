// The import of a bank statement against the same rows inserted by hand: a
// statement of 10,000 credited transfers (with 2,000 debits between them) is
// read from its file, parsed and stored by TMT940 (one transaction, each
// line's contractor looked up by its account among 5,000 known accounts);
// then the same 10,000 rows go in by one prepared INSERT in one transaction.
// The median of five runs each. The peak memory of parsing a statement four
// times as long shows whether the reading stays linear in the file.
// Limits: the import within 3x the plain inserts; the long statement's peak
// growth within 5x the short one's (4x the file).
//
// Usage: bench_mt940_import [socket folder]   (without one it starts a
// throwaway cluster of its own and removes it at the end)

#include "cash/receivables/mt940.h"
#include "db/schema/stationschema.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "platform/localzone.h"
#include "support/benchsupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

using namespace vask;

namespace {

constexpr int kPrzelewy = 10000;
constexpr int kKonta = 5000;
constexpr int kPrzebiegi = 5;
constexpr double kLimitCzasu = 3.0;
constexpr double kLimitPamieci = 5.0;

QByteArray wyciag(int przelewy)
{
    QByteArray text = ":20:BENCH" + QByteArray::number(przelewy)
                      + "\r\n:25:PL61109010140000071219812874\r\n:28C:00001/1\r\n:60F:C250101PLN0,00\r\n";
    qint64 grosze = 0; // the closing balance, which the reader checks
    for (int i = 1; i <= przelewy; ++i) {
        grosze += (i % 5000 + 1) * 100 + i % 100;
        text += QStringLiteral(":61:2501020102C%1,%2NTRF//%3\r\n:86:020<00Przelew<20Zapłata za FV/%3/2025<21 termin\r\n"
                               "<27Firma handlowa %4<28 sp. z o.o.<30109010<31%5<32FIRMA %4\r\n")
                    .arg(i % 5000 + 1)
                    .arg(i % 100, 2, 10, QLatin1Char('0'))
                    .arg(i)
                    .arg(i % 300)
                    .arg(10000000 + i % (2 * kKonta))
                    .toLatin1();
        if (i % 5 == 0) {
            text += ":61:2501020102D10,00NTRF\r\n:86:020<20Oplata\r\n";
            grosze -= 1000;
        }
    }
    return text + (grosze < 0 ? ":62F:D" : ":62F:C")
           + QStringLiteral("250102PLN%1,%2\r\n-\r\n")
                 .arg(qAbs(grosze) / 100)
                 .arg(qAbs(grosze) % 100, 2, 10, QLatin1Char('0'))
                 .toLatin1();
}

// Parsing only: what the reading itself holds.
class Nic : public cash::TMT940Owner
{
public:
    void AddPrzelew(Currency, const QString &, const QString &, const QString &, const QString &, const QString &,
                    const QDate &) override
    {
        ++n;
    }
    bool Imported(const QString &) override { return false; }
    int n = 0;
};

long wzrostPamieci(const QString &plik)
{
    bench::resetPeak();
    const long przed = bench::peakKb();
    Nic nic;
    cash::CreateMT940Parser(1)->ParseFile(cash::ReadMT940File(plik, 1), &nic);
    return bench::peakKb() - przed;
}

int runAll(bench::BenchCluster &cluster)
{
    QSqlDatabase db = cluster.freshDatabase(QStringLiteral("vask_bench_mt940"));
    QString error;
    if (!db.isOpen() || !db::createStationSchema(db, &error)
        || !bench::run(db, QStringLiteral("insert into kontrahent (id, aktywny, nazwaskr) select i, 1, 'K' || i "
                                          "from generate_series(1, %1) i").arg(kKonta))
        || !bench::run(db, QStringLiteral("insert into rachkontr (id, kontrahentid, rachunek) "
                                          "select 0, i, (10901010000000 + i)::text from generate_series(1, %1) i")
                               .arg(kKonta))
        || !bench::run(db, QStringLiteral("analyze"))) {
        std::printf("  the station could not be prepared: %s\n", qPrintable(error));
        return 1;
    }
    QTemporaryDir dir;
    const QString plik = dir.filePath(QStringLiteral("wyciag.sta"));
    const QString dlugi = dir.filePath(QStringLiteral("dlugi.sta"));
    {
        QFile f(plik);
        QFile g(dlugi);
        if (!f.open(QIODevice::WriteOnly) || !g.open(QIODevice::WriteOnly))
            return 1;
        f.write(wyciag(kPrzelewy));
        g.write(wyciag(4 * kPrzelewy));
    }

    QList<double> importy, wstawienia;
    for (int r = 0; r < kPrzebiegi; ++r) {
        bench::run(db, QStringLiteral("truncate wyciag"));
        cash::TMT940 m(db, 1);
        m.FileName = plik;
        QElapsedTimer t;
        t.start();
        m.ReadPrzelewy();
        importy << t.nsecsElapsed() / 1e6;
        const qint64 n = db::integerValue(
            db::SqlQuery::scalar(db, QStringLiteral("select count(*) from wyciag")).value_or(QVariant()));
        if (n != kPrzelewy) {
            std::printf("  the import stored %lld lines, not %d\n", static_cast<long long>(n), kPrzelewy);
            return 1;
        }

        // The same rows, read back first so that only the inserts are timed.
        db::SqlQuery read(db, QStringLiteral("select kod, kontrahentid, rachunek, kontrahnazwa, kontrahnazwaskr, "
                                             "kwota, opis, data from wyciag order by id"));
        read.run();
        struct Row { QString kod; qint64 k; QString rach, nazwa, skr; Currency kwota; QString opis; QDateTime data; };
        QList<Row> rows;
        while (read.next())
            rows.append({read.text(0), read.integer(1), read.text(2), read.text(3), read.text(4), read.currency(5),
                         read.text(6), read.dateTime(7)});
        bench::run(db, QStringLiteral("truncate wyciag"));
        t.restart();
        db::Transaction tr = db::Transaction::begin(db);
        db::SqlQuery ins(db, QStringLiteral(
            "insert into wyciag (id, kod, kontrahentid, rachunek, kontrahnazwa, kontrahnazwaskr, kwota, opis, data) "
            "values (0, :kod, :k, :rach, :nazwa, :skr, :kwota, :opis, :data)"));
        for (const Row &row : rows) {
            ins.bind(QStringLiteral(":kod"), row.kod).bind(QStringLiteral(":k"), row.k);
            ins.bind(QStringLiteral(":rach"), row.rach).bind(QStringLiteral(":nazwa"), row.nazwa);
            ins.bind(QStringLiteral(":skr"), row.skr).bind(QStringLiteral(":kwota"), row.kwota);
            ins.bind(QStringLiteral(":opis"), row.opis).bind(QStringLiteral(":data"), row.data);
            ins.run();
        }
        tr.commitOrThrow();
        wstawienia << t.nsecsElapsed() / 1e6;
    }
    const double imp = bench::median(importy);
    const double ins = bench::median(wstawienia);
    const double ratio = imp / ins;
    std::printf("mt940 import of %d transfers: %.1f ms; the same rows by one prepared INSERT: %.1f ms; "
                "ratio %.2f (limit %.1f) %s\n",
                kPrzelewy, imp, ins, ratio, kLimitCzasu, ratio <= kLimitCzasu ? "ok" : "OVER");

    wzrostPamieci(plik); // the allocator's first growth is not the reading's
    const long krotki = std::max(1L, wzrostPamieci(plik));
    const long dlugiKb = wzrostPamieci(dlugi);
    const double mem = double(dlugiKb) / double(krotki);
    std::printf("peak memory of parsing: %ld kB for %lld bytes, %ld kB for %lld bytes; ratio %.2f (file 4x, limit %.1f) %s\n",
                krotki, static_cast<long long>(QFile(plik).size()), dlugiKb,
                static_cast<long long>(QFile(dlugi).size()), mem, kLimitPamieci, mem <= kLimitPamieci ? "ok" : "OVER");
    return ratio <= kLimitCzasu && mem <= kLimitPamieci ? 0 : 2;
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
