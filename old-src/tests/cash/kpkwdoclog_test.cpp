/*
 * Checks the daily text log of KP and KW documents against a controlled clock: its opening line,
 * its time stamps, and the removal of old files.
 */
#include "../core/log/logtestsupport.h"

#include "cash/kpkwdoclog.h"
#include "core/util/appglobals.h"

#include <gtest/gtest.h>

namespace vask::cash {
namespace {

class KPKWDocLogTest : public test::LogTest
{
protected:
    void SetUp() override
    {
        LogTest::SetUp();
        m_kind = RodzajAplikacji;
        RodzajAplikacji = 2;
    }
    void TearDown() override
    {
        // The log is shared by the whole process, so it is freed while LogTest's clock and folder
        // are still in place and before the old application kind returns.
        FreeKPKWDocLog();
        RodzajAplikacji = m_kind;
        LogTest::TearDown();
    }
    QString body() const { return QString::fromUtf8(read(folder() + QStringLiteral("KPKWDoc_2024-03-05.log"))); }

private:
    quint8 m_kind = 0;
};

TEST_F(KPKWDocLogTest, BeginsWithTheStartedLineOnceAndWritesEachLineAtOnce)
{
    KPKWDocLog(QStringLiteral("Wystawienie dokumentu KasaId 3. Kwota KW: 100,00; Saldo: 0,00"));
    clock.advanceMs(5);
    KPKWDocLog(QStringLiteral("druga"));
    const QString text = body();
    const QString started = QStringLiteral("14:07:09:042 Started @ Vask Office ") + ExeVersionText();
    EXPECT_EQ(text.count(QStringLiteral("Started @ ")), 1) << text.toStdString();
    const qsizetype first = text.indexOf(QStringLiteral("14:07:09:042 Wystawienie dokumentu KasaId 3."));
    EXPECT_GT(first, text.indexOf(started));
    EXPECT_GT(text.indexOf(QStringLiteral("14:07:09:047 druga")), first);

    // Freeing ends the session. The next line goes to the same day's file, keeps the earlier text
    // and adds a second Started line.
    FreeKPKWDocLog();
    KPKWDocLog(QStringLiteral("po zwolnieniu"));
    EXPECT_EQ(body().count(QStringLiteral("Started @ ")), 2);
}

TEST_F(KPKWDocLogTest, KeepsItsFourteenDayFiles)
{
    ASSERT_TRUE(QDir().mkpath(folder()));
    // 2024 is a leap year, so on 5 March these names lie 12 and 11 days back. The first write
    // deletes 2024-02-22 and keeps 2024-02-23.
    for (const char *day : {"2024-02-22", "2024-02-23"})
        touch(folder() + QStringLiteral("KPKWDoc_%1.log").arg(QLatin1String(day)));
    KPKWDocLog(QStringLiteral("a"));
    EXPECT_EQ(files(), (QStringList{QStringLiteral("KPKWDoc_2024-02-23.log"), QStringLiteral("KPKWDoc_2024-03-05.log")}));
}

} // namespace
} // namespace vask::cash
