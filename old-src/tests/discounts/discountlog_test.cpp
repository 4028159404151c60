/*
 * Checks where the discount calculators' log lines and messages end up, and how discount amounts
 * are rounded. Log lines go to a replaceable writer, by default the sale transaction log, whose
 * file the fixture lets the test read. The rounding tests need no database or log and compare
 * exact decimal values. The writer and the log are shared by the whole process, so each test has
 * to put them back.
 */
#include "discounts/discountlog.h"
#include "discounts/discountround.h"

#include "../core/log/logtestsupport.h"
#include "db/session/datasetdumps.h"

#include <stdexcept>

#include <gtest/gtest.h>

namespace vask::discounts {
namespace {

class DiscountLogTest : public vask::test::LogTest
{
protected:
    void TearDown() override
    {
        // The log object outlives a single test, so it is released before the base class takes
        // down its own part.
        db::FreeSprzTransactionLog();
        LogTest::TearDown();
    }
};

TEST_F(DiscountLogTest, LinesGoToTheSaleTransactionLogUnlessReplaced)
{
    QStringList caught;
    auto old = SetDiscountLogWriter([&](const QString &line) { caught << line; });
    WriteDiscountLog(QStringLiteral("złapana"));
    // The writer holds a reference to caught and has to be taken out before caught goes out of
    // scope.
    SetDiscountLogWriter(old);
    EXPECT_EQ(caught, QStringList{QStringLiteral("złapana")});

    WriteDiscountLog(QStringLiteral("dmRabatKartaKontrah.ObliczRabat"));
    // With no message writer installed, the message becomes a log line of the form "title: text".
    ShowDiscountMessage(QStringLiteral("Rabaty"), QStringLiteral("bez okna"));
    // Releasing the log finishes the file before it is read.
    db::FreeSprzTransactionLog();
    ASSERT_TRUE(files().contains(QStringLiteral("SprzTransaction_2024-03-05.log"))) << files().join(',').toStdString();
    const QString body = QString::fromUtf8(read(folder() + QStringLiteral("SprzTransaction_2024-03-05.log")));
    EXPECT_TRUE(body.contains(QStringLiteral("dmRabatKartaKontrah.ObliczRabat\r\n"))) << body.toStdString();
    EXPECT_TRUE(body.contains(QStringLiteral("Rabaty: bez okna\r\n"))) << body.toStdString();
    EXPECT_FALSE(body.contains(QStringLiteral("złapana")));
}

// The size of the number gets 0.5001 of the last place added and is then cut, with the sign put
// back. For 2.6749 that is 267.49 + 0.5001 = 267.9901, so 2.67.
TEST(DiscountRoundTest, TwoDecimalsByTheBiasedHalfUpRule)
{
    const auto c = [](const char *t) { return *Currency::fromDecimalString(QString::fromLatin1(t)); };
    struct Case
    {
        const char *value;
        const char *rounded;
    } cases[] = {
        {"2.675", "2.68"}, {"2.6749", "2.67"}, {"-2.675", "-2.68"}, {"-2.6749", "-2.67"},
        {"-2.6751", "-2.68"}, {"0", "0"}, {"5.4", "5.40"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.value);
        EXPECT_EQ(RoundDec2(c(k.value)), c(k.rounded));
    }
    EXPECT_EQ(PercentOf2(c("6"), c("5")), c("0.30"));
    EXPECT_EQ(PercentOf2(c("4.99"), c("3")), c("0.15"));  // 0.1497
    // 2.49 grosze + 0.5001 = 2.9901, cut to 2.
    EXPECT_EQ(PercentOf2(c("0.83"), c("3")), c("0.02"));  // 0.0249 plus the bias is still below the half
    // 2.49995 grosze + 0.5001 = 3.00005, cut to 3, where plain half-up would give 2.
    EXPECT_EQ(PercentOf2(c("4.9999"), c("0.5")), c("0.03")); // 0.0249995: the bias lifts it
    // Other places by the same rule, on exact ratios of currency units.
    EXPECT_EQ(RoundDecRatio(0, 24999, 10000), c("3"));      // 2.4999 + 0.5001
    EXPECT_EQ(RoundDecRatio(0, -25, 10), c("-3"));
    EXPECT_EQ(RoundDecRatio(4, 1, 3), c("0.3333"));
    EXPECT_EQ(RoundDecRatio(4, 49995, 1000000000), c("0.0001")); // 0.49995 of the fourth place: the bias lifts it
    EXPECT_EQ(RoundDecRatio(2, 26745, -10000), c("-2.67"));
    // A zero divisor is reported by an exception, not by a zero result.
    EXPECT_THROW(RoundDecRatio(2, 1, 0), std::domain_error);
}

TEST(DiscountRoundTest, RabatyAmountsAreKeptInHundredths)
{
    const auto c = [](const char *t) { return *Currency::fromDecimalString(QString::fromLatin1(t)); };
    // One struct serves both directions: reading goes from zapisana to wartosc, saving goes back.
    // Reading keeps four places, so 12.345 / 100 = 0.12345 becomes 0.1235.
    struct Case
    {
        const char *zapisana;
        const char *wartosc;
    } const odczyt[] = {{"250", "2.50"}, {"-250", "-2.50"}, {"12.345", "0.1235"}, {"-12.345", "-0.1235"}, {"0", "0"}};
    for (const Case &k : odczyt) {
        SCOPED_TRACE(k.zapisana);
        EXPECT_EQ(WartoscRabatu(c(k.zapisana)), c(k.wartosc));
    }
    // Typed values are stored as whole hundredths, halves away from zero on both sides.
    const Case zapis[] = {{"156", "1.555"}, {"-156", "-1.555"}, {"155", "1.5549"}, {"-155", "-1.5549"}, {"1250", "12.5"}};
    for (const Case &k : zapis) {
        SCOPED_TRACE(k.wartosc);
        EXPECT_EQ(ZapisRabatu(c(k.wartosc)), c(k.zapisana));
    }
}

} // namespace
} // namespace vask::discounts
