// The head-office queue before the exchange exists: a sale is only logged.

#include "seams/headoffice/dmskid.h"

#include "core/log/debugut.h"
#include "support/manualclock.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace vask;

TEST(SKIDTest, WithoutTheExchangeASaleIsLoggedAsNotQueued)
{
    test::ManualClock clock(QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
    // The log takes its time from the manual clock, which makes the 10:00:00:000 stamp in the
    // expected line exact.
    ScopedLogState stan(&clock);
    const QString plik = GetLogFolder() + QStringLiteral("SKID.log");
    // The whole file is compared below, so a line left by an earlier run would break the match.
    QFile::remove(plik);
    auto skid = headoffice::CreateSKID(QSqlDatabase());
    skid->AddToQueue(11, *Currency::fromDecimalString(QStringLiteral("30")),
                     *Currency::fromDecimalString(QStringLiteral("5.89")), QDateTime(QDate(2024, 3, 5), QTime(9, 30)),
                     30, Currency::fromInt(100500));
    QFile f(plik);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()),
              QStringLiteral("2024-03-05,10:00:00:000 - Brak eksportu do centrali, sprzedaż nie trafiła do kolejki: "
                             "PozTowID:11, Ilosc:30.00, CenaJedn:5.89, Data:2024-03-05 09:30:00, AutoID:30, "
                             "Licznik:100500\r\n"));
}

namespace {

// Stands in for a real queue and counts the sales handed to it. The counter belongs to the test
// because the module itself is destroyed at the end of each statement.
class CountingSKID : public headoffice::TdmSKID
{
public:
    explicit CountingSKID(int *calls) : m_calls(calls) {}
    void AddToQueue(qint32, Currency, Currency, const QDateTime &, qint32, Currency) override { ++*m_calls; }

private:
    int *m_calls;
};

} // namespace

TEST(SKIDTest, TheInstalledMakerGivesTheQueueUntilItIsRemoved)
{
    int calls = 0;
    // The setter returns the maker installed before, which is kept so that it can be put back.
    const headoffice::TSKIDFactory before = headoffice::SetSKIDFabryka(
        [&calls](const QSqlDatabase &) { return std::make_unique<CountingSKID>(&calls); });
    headoffice::CreateSKID(QSqlDatabase())->AddToQueue(1, Currency(), Currency(), QDateTime(), 0, Currency());
    EXPECT_EQ(calls, 1);
    // A maker that gives nothing leaves the logging module in its place.
    headoffice::SetSKIDFabryka([](const QSqlDatabase &) { return std::unique_ptr<headoffice::TdmSKID>(); });
    // The temporary module lives until the end of the full expression, so the cast pointer is
    // still valid when compared.
    EXPECT_NE(dynamic_cast<headoffice::TdmSKIDNull *>(headoffice::CreateSKID(QSqlDatabase()).get()), nullptr);
    headoffice::SetSKIDFabryka(before);
    // With the earlier maker back, the logging module is made again, and the count still at 1
    // shows that the counting one was not used.
    EXPECT_NE(dynamic_cast<headoffice::TdmSKIDNull *>(headoffice::CreateSKID(QSqlDatabase()).get()), nullptr);
    EXPECT_EQ(calls, 1);
}
