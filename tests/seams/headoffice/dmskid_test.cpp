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
    // The log takes its time from this clock, which is why the expected line starts at
    // 10:00:00:000 while the sale itself carries 09:30.
    ScopedLogState stan(&clock);
    const QString plik = GetLogFolder() + QStringLiteral("SKID.log");
    // The old file is removed so that the whole content read back is this one line.
    QFile::remove(plik);
    auto skid = headoffice::CreateSKID(QSqlDatabase());
    skid->AddToQueue(11, *Currency::fromDecimalString(QStringLiteral("30")),
                     *Currency::fromDecimalString(QStringLiteral("5.89")), QDateTime(QDate(2024, 3, 5), QTime(9, 30)),
                     30, Currency::fromInt(100500));
    QFile f(plik);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The quantity and the price are printed with two decimals, so 30 becomes 30.00, but the
    // counter 100500 with none.
    EXPECT_EQ(QString::fromUtf8(f.readAll()),
              QStringLiteral("2024-03-05,10:00:00:000 - Brak eksportu do centrali, sprzedaż nie trafiła do kolejki: "
                             "PozTowID:11, Ilosc:30.00, CenaJedn:5.89, Data:2024-03-05 09:30:00, AutoID:30, "
                             "Licznik:100500\r\n"));
}
