// The extended promotion import against the same rows inserted by hand:
// 2,000 promotions of 50 conditions (one product each) and one profit, over
// 5,000 goods, read from documents of 200 promotions. Measured, the median
// of three rounds each, alternating: the import of the documents (reading
// them included), and the same promotion, position and profit rows as
// prepared INSERTs, one transaction per promotion. Limit: the import within
// 3x the plain inserts.
//
// Usage: bench_promo_import [socket folder]   (without one it starts a
// throwaway cluster of its own and removes it at the end)

#include "db/schema/stationschema.h"
#include "db/sql/sqlquery.h"
#include "db/sql/statementcache.h"
#include "db/sql/transaction.h"
#include "devices/fiscal/forcom/dmimpfcpromo.h"
#include "platform/localzone.h"
#include "support/benchsupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>

using namespace vask;

namespace {

// The import and the plain inserts both derive their rows from these sizes, so one run writes 2000
// * 50 = 100,000 positions and 2,000 profits by either way.
constexpr int kPromocje = 2000;
constexpr int kWarunki = 50;
constexpr int kTowary = 5000;
// Must divide kPromocje exactly: dokumenty() fills every document with this many promotions
// without checking the total again. 2000 / 200 gives 10 documents.
constexpr int kWDokumencie = 200;
constexpr int kPrzebiegi = 3;
constexpr double kLimit = 3.0;

// Product index for a condition, shared by the documents and the plain inserts so that both refer
// to the same goods. Promotion 99 takes 4950 to 4999 and promotion 100 wraps back to 0 to 49, so a
// promotion never repeats a product and each product ends up in 20 promotions.
int towar(int promo, int warunek)
{
    return (promo * kWarunki + warunek) % kTowary;
}

// Builds the import's input as XML in memory, before any timing starts. The values have to mirror
// the constants in recznie(): 21600 and 79200 seconds after midnight are its 06:00 and 22:00, and
// the thresholds 2,50 and 1,5, written with a decimal comma, are its 2.5 and 1.5.
QList<QByteArray> dokumenty()
{
    QList<QByteArray> docs;
    for (int first = 0; first < kPromocje; first += kWDokumencie) {
        QByteArray x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Transfer><Entities>";
        for (int p = first; p < first + kWDokumencie; ++p) {
            x += "<LoyaltyPromo><Id>" + QByteArray::number(1000 + p) + "</Id><Name>Promocja " + QByteArray::number(p)
                 + "</Name><BeginDate><year>2026</year><month>1</month><day>1</day></BeginDate>"
                   "<BeginTimeFromMidnightInSeconds>21600</BeginTimeFromMidnightInSeconds>"
                   "<EndDate><year>2026</year><month>12</month><day>31</day></EndDate>"
                   "<EndTimeFromMidnightInSeconds>79200</EndTimeFromMidnightInSeconds>"
                   "<Repeatability>true</Repeatability><Conditions>";
            // Condition ids run from 1 to 50, the same numbers recznie() binds as posid. The
            // article is named by its code, K7 for index 7, whereas the plain inserts bind the
            // product's id directly.
            for (int w = 0; w < kWarunki; ++w)
                x += "<Item><Id>" + QByteArray::number(w + 1)
                     + "</Id><ConditionType>ProductPurchase</ConditionType>"
                       "<ProductQuantityThreshold>1</ProductQuantityThreshold>"
                       "<ProductValueThreshold>2,50</ProductValueThreshold><Articles><Item><ArticleId>K"
                     + QByteArray::number(towar(p, w)) + "</ArticleId></Item></Articles></Item>";
            x += "</Conditions><Profits><Item><Id>" + QByteArray::number(1 + p)
                 + "</Id><ProfitType>DiscountForSoldArticle</ProfitType><DiscountType>Value</DiscountType>"
                   "<DiscountValue>1,5</DiscountValue></Item></Profits></LoyaltyPromo>";
        }
        docs.append(x + "</Entities></Transfer>");
    }
    return docs;
}

// Empties the tables before each timed pass. Both ways write the same promotion ids every time, so
// rows left behind would add to the next count and sum. PostgreSQL refuses VACUUM inside a
// transaction block, so no transaction may be open on this connection here.
bool wyczysc(const QSqlDatabase &db)
{
    return bench::run(db, QStringLiteral("truncate promo, promopos, promoprofits")) && bench::run(db, QStringLiteral("vacuum analyze promo"))
        && bench::run(db, QStringLiteral("vacuum analyze promopos"));
}

// Returns the elapsed nanoseconds for all documents, parsing included. Messages are added to the
// caller's list, which is not cleared between rounds, so an error in any round still counts at the
// end.
qint64 importuj(const QSqlDatabase &db, const QList<QByteArray> &docs, QStringList &errors)
{
    QElapsedTimer t;
    t.start();
    for (const QByteArray &d : docs)
        devices::ImportPromoXml(d, db, true, &errors);
    return t.nsecsElapsed();
}

// The yardstick: writes the rows through three cached statements and returns nanoseconds. The
// clock starts after the SQL texts and dates are built, but the first use of each statement falls
// inside the measured time.
qint64 recznie(const QSqlDatabase &db)
{
    db::StatementCache cache;
    const QString promo = QStringLiteral(
        "insert into promo (promoid, aktywny, startdate, enddate, type, nr, name, minval, powtazalna)"
        " values (:id, 0, :start, :end, 0, :nr, :name, 0, 1)");
    const QString pos = QStringLiteral(
        "insert into promopos (promoposid, posid, promoid, productid, ean, ilosc, promoval, conditiontype, kwota,"
        " paymentguid, numberacceptanceregexp, receiptvaluethresholdoffset, receiptvaluethreshold,"
        " visitfreqperiod, visitfreqthresholdoffset, visitfreqthreshold, paymentvalue, promotype)"
        " values (0, :posid, :promoid, :productid, null, 1, 0, 2, 2.5, null, null, 0, 0, 0, 0, 0, 0, 4)");
    const QString profit = QStringLiteral(
        "insert into promoprofits (id, promoid, profittype, discounttype, discountvalue, percentagediscount,"
        " productid, articlequantity, articlesellprice, giftid, giftquantity, accomplishmenttype,"
        " ticketactivationafterdays, ticketexpiresafterdays) values (:id, :promoid, 11, 20, 1.5, 0, 0, 0, 0, 0, 0, 0, 0, 0)");
    const QDateTime start(QDate(2026, 1, 1), QTime(6, 0)), end(QDate(2026, 12, 31), QTime(22, 0));
    QElapsedTimer t;
    t.start();
    for (int p = 0; p < kPromocje; ++p) {
        // One transaction holds 52 inserts: the promotion, its 50 positions and its profit. A
        // failure leaves by exception and is caught in runAll().
        db::Transaction tx = db::Transaction::begin(db);
        const int id = 1000 + p;
        cache.query(db, promo)
            .bind(QStringLiteral(":id"), id)
            .bind(QStringLiteral(":start"), start)
            .bind(QStringLiteral(":end"), end)
            .bind(QStringLiteral(":nr"), QString::number(id))
            .bind(QStringLiteral(":name"), QStringLiteral("Promocja %1").arg(p))
            .run();
        // 10001 + index is the id runAll() gave the product with code K and that index, so index 7
        // is product 10008, code K7.
        for (int w = 0; w < kWarunki; ++w)
            cache.query(db, pos)
                .bind(QStringLiteral(":posid"), w + 1)
                .bind(QStringLiteral(":promoid"), id)
                .bind(QStringLiteral(":productid"), 10001 + towar(p, w))
                .run();
        cache.query(db, profit).bind(QStringLiteral(":id"), 1 + p).bind(QStringLiteral(":promoid"), id).run();
        tx.commitOrThrow();
    }
    return t.nsecsElapsed();
}

int runAll(bench::BenchCluster &cluster)
{
    QSqlDatabase db = cluster.freshDatabase(QStringLiteral("vask_bench_promo_import"));
    QString error;
    // The series from 0 to 4999 creates ids 10001 to 15000 with codes K0 to K4999, which covers
    // every index towar() can return.
    if (!db.isOpen() || !db::createStationSchema(db, &error)
        || !bench::run(db, QStringLiteral("insert into poztow (id, aktywny, nazwa, kod) select 10001 + i, 1, "
                                          "'Towar ' || i, 'K' || i from generate_series(0, %1) i").arg(kTowary - 1))
        || !bench::run(db, QStringLiteral("analyze poztow"))) {
        std::printf("  the station could not be prepared: %s\n", qPrintable(error));
        return 1;
    }
    const QList<QByteArray> docs = dokumenty();
    qint64 bajty = 0;
    for (const QByteArray &d : docs)
        bajty += d.size();
    QList<double> imp, sql;
    QString wiersze, wierszeRecznie;
    QStringList errors;
    // The two ways alternate within a round, each starting from empty tables, so a slow spell of
    // the machine is less likely to burden only one of them.
    for (int i = 0; i < kPrzebiegi; ++i) {
        if (!wyczysc(db))
            return 1;
        imp.append(importuj(db, docs, errors) / 1e6);
        // Row count and product sum serve as a cheap fingerprint, read before the next emptying
        // removes the rows. The plain inserts give 100000 and 1250050000, since each id from 10001
        // to 15000 occurs 20 times.
        wiersze = db::SqlQuery::scalar(db, QStringLiteral("select count(*) || ' ' || sum(productid) from promopos"))
                      .value_or(QVariant()).toString();
        if (!wyczysc(db))
            return 1;
        try {
            sql.append(recznie(db) / 1e6);
        } catch (const std::exception &e) {
            std::printf("  the plain inserts failed: %s\n", e.what());
            return 1;
        }
        wierszeRecznie = db::SqlQuery::scalar(db, QStringLiteral("select count(*) || ' ' || sum(productid) from promopos"))
                             .value_or(QVariant()).toString();
    }
    const double a = bench::median(imp), b = bench::median(sql), r = a / b;
    // Speed alone does not pass: the import must also report no errors and match the fingerprint
    // of the last round's plain inserts.
    const bool zgodne = errors.isEmpty() && wiersze == wierszeRecznie;
    std::printf("extended promotion import: %d promotions of %d conditions and a profit, %lld documents (%.1f MB), "
                "median of %d rounds:\n",
                kPromocje, kWarunki, static_cast<long long>(docs.size()), bajty / 1e6, kPrzebiegi);
    std::printf("  import: %.0f ms (%.3f ms a promotion)\n", a, a / kPromocje);
    std::printf("  the same rows by prepared INSERTs, a transaction a promotion: %.0f ms\n", b);
    std::printf("  ratio %.2f (limit at most %.1f)%s\n", r, kLimit, r <= kLimit ? "" : "  NOT MET");
    std::printf("  positions: import %s, by hand %s%s\n", qPrintable(wiersze), qPrintable(wierszeRecznie),
                zgodne ? "" : "  DIFFERENT");
    if (!errors.isEmpty())
        std::printf("  first error: %s\n", qPrintable(errors.first()));
    // The exit status carries the verdict: 2400 ms against 1000 ms is a ratio of 2.40 and returns
    // 0 if the rows agree, while differing rows return 1 at any speed.
    return r <= kLimit && zgodne ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    vask::platform::keepLocalTimeZoneLoaded();
    QCoreApplication app(argc, argv);
    // Line buffering makes each result line appear at once even when the output goes to a pipe; it
    // has to be set before anything is printed.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // readArguments() also takes a number, which this benchmark has no use for.
    int unused = 0;
    QString socketFolder;
    bench::readArguments(app.arguments().mid(1), unused, socketFolder);
    bench::BenchCluster cluster(socketFolder);
    return cluster.ok() ? runAll(cluster) : 1;
}
