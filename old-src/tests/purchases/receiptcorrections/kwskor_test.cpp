// The sold-goods cost correction over the receipt of korektapzfixture.h,
// corrected by correction 50 of 2026-12-10 10:00: "Mleko" from 2.50 to 3.00
// a unit (value 25 -> 30), "ON" from 5.00 to 5.50 a litre (5000 -> 5500).

#include "korektapzfixture.h"

#include "db/sql/transaction.h"
#include "purchases/receiptcorrections/kwskor.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace vask::purchases::test {
namespace {

// The receipt is brought to the state after a price correction but with no cost correction
// recorded yet, so each test only adds sales and runs TKWSKor.
class KWSKorTest : public KorektaPZTest
{
protected:
    void SetUp() override
    {
        KorektaPZTest::SetUp();
        if (HasFatalFailure())
            return;
        // Freed before and after each test, so that no log is carried from one to the next.
        FreeKWSKorLog();
        // Dated exactly at the clock's now; this moment is the limit for the sales to be
        // corrected.
        exec(QStringLiteral("insert into naglkorprzych (naglkorprzychid, nagldokprzychid, numer, data)"
                            " values (50, 100, 'KPZ/1', '2026-12-10 10:00')"));
        // The correction's lines hold the prices from before, in zlotys. The prices after it stand
        // on the receipt's lines, updated next in grosze.
        exec(QStringLiteral("insert into pozkorprzych (naglkorprzychid, pozdokprzychid, iloscprzedk, cenazakupu,"
                            " zakupnetto) values (50, 200, 10, 2.5, 25), (50, 201, 1000, 5, 5000)"));
        exec(QStringLiteral("update pozdokprzych set cenajed = 300, zakupnetto = 30 where id = 200"));
        exec(QStringLiteral("update pozdokprzych set cenajed = 550, zakupnetto = 5500 where id = 201"));
    }
    void TearDown() override
    {
        FreeKWSKorLog();
        KorektaPZTest::TearDown();
    }

    std::string zapisane()
    {
        return rows("select poztrsprzid, nagldokprzychkorid, pozdokprzychid, cenazaknettoprzed, cenazaknettopo,"
                    " wartzakkor, ilosc from kwskor order by id");
    }
    QString log() const
    {
        // A missing file gives an empty string, which the tests take as nothing logged.
        QFile f(QDir(GetLogFolder()).filePath(QStringLiteral("KWSKor_2026-12-10.log")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    static QDateTime dzien(int d, int h = 12) { return QDateTime(QDate(2026, 12, d), QTime(h, 0)); }
};

TEST_F(KWSKorTest, RecordsSalesBeforeTheCorrectionOnlyAndFuelInLitres)
{
    sprzedaz(1, 300, 3, "2", dzien(5));
    sprzedaz(2, 301, 3, "1", dzien(10, 10));         // at the correction's time
    // Neither a sale at the limit nor one after it is corrected.
    sprzedaz(3, 301, 3, "1", dzien(11));
    // Sales of the types CK and DK are left out although their dates fit.
    sprzedaz(4, 300, 3, "1", dzien(5), QStringLiteral("CK"));
    sprzedaz(5, 301, 3, "1", dzien(5), QStringLiteral("DK"));
    sprzedaz(6, 302, 4, "1500", dzien(6));
    // A sale line no sales document holds.
    vask::test::addTransactionLine(db(), {.ID = 7, .PozTowID = 3, .Data = dzien(5), .PozMagID = 300, .Ilosc = C("1")});
    exec(QStringLiteral("insert into poztrpozmag (id, pozmagid, poztrid, ilosc) values (7, 300, 7, 1)"));

    TKWSKor(db()).ZapiszKWSPZKor(50);

    // Sale 1: (3.00 - 2.50) x 2 = 1.00. Sale 6: 1500 hundredths are 15 l, and (5.50 - 5.00) x 15 =
    // 7.50.
    EXPECT_EQ(zapisane(), "1 50 200 2.5000 3.0000 1.0000 2.0000 | 6 50 201 5.0000 5.5000 7.5000 15.0000");
    EXPECT_EQ(log(), QString());
}

TEST_F(KWSKorTest, LineWithNothingLeftTakesBothPricesFromItsUnitPrice)
{
    // With 0 left there is no quantity to spread a value over.
    exec(QStringLiteral("update pozdokprzych set iloscpoksprz = 0 where id = 200"));
    sprzedaz(1, 300, 3, "2", dzien(5));

    TKWSKor(db()).ZapiszKWSPZKor(50);

    // Both prices are the line's 300 grosze, so the difference is 0, yet the row is still written.
    EXPECT_EQ(zapisane(), "1 50 200 3.0000 3.0000 0.0000 2.0000");
}

// The second insert fails: the first is undone with it.
class KWSKorFailingTest : public KWSKorTest
{
protected:
    void SetUp() override
    {
        KWSKorTest::SetUp();
        if (HasFatalFailure())
            return;
        sprzedaz(1, 300, 3, "2", dzien(5));
        sprzedaz(6, 302, 4, "1500", dzien(6));
        // Sale 1 writes a quantity of 2 and passes; sale 6 writes 15 l and breaks the constraint.
        exec(QStringLiteral("alter table kwskor add constraint kwskor_test_ilosc check (ilosc < 10)"));
    }
};

TEST_F(KWSKorFailingTest, ByItselfRollsBackAndOnlyLogs)
{
    EXPECT_NO_THROW(TKWSKor(db()).ZapiszKWSPZKor(50));

    // The row of sale 1 is gone as well, and the transaction TKWSKor opened itself has been ended.
    EXPECT_EQ(zapisane(), "");
    EXPECT_FALSE(db::inTransaction(db()));
    const QString l = log();
    EXPECT_TRUE(l.contains(QStringLiteral("Started @ "))) << l.toStdString();
    EXPECT_TRUE(l.contains(QStringLiteral("ZapiszKWSPZKor NKPID:50 "))) << l.toStdString();
    EXPECT_TRUE(l.contains(QStringLiteral("kwskor_test_ilosc"))) << l.toStdString();
}

TEST_F(KWSKorFailingTest, InsideTheCallersTransactionTheFailureGoesOnAndTheCallerRollsBack)
{
    {
        auto tx = db::Transaction::begin(db());
        // A change of the caller's own (4 becomes 516), to show that it falls together with the
        // correction.
        exec(QStringLiteral("update nagldokprzych set standokumentu = standokumentu | 512 where id = 100"));
        EXPECT_THROW(TKWSKor(db()).ZapiszKWSPZKor(50), std::exception);
        // Nothing was ended here: the caller's guard settles it.
        EXPECT_TRUE(db::inTransaction(db()));
    }
    EXPECT_EQ(zapisane(), "");
    // Leaving the block destroyed the uncommitted guard, which rolled everything back.
    EXPECT_EQ(rows("select standokumentu from nagldokprzych where id = 100"), "4");
    // The log is a file, so the rollback does not take its entry away.
    EXPECT_TRUE(log().contains(QStringLiteral("ZapiszKWSPZKor NKPID:50 ")));
}

} // namespace
} // namespace vask::purchases::test
