// The event file both the daily report and the SAP files write: where the
// folder setting puts it, what it holds, and a file that cannot be written
// answered with its reason.

#include "dailyreport/readyeve.h"

#include "core/settings/configfile.h"
#include "core/settings/sessionprovider.h"
#include "support/tempenv.h"
#include "support/testdatabase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>

namespace vask::test {

namespace {

class ReadyEveTest : public StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        config = TConfigFile::Init(QStringLiteral("\\GLOBAL"), false, std::make_shared<FixedSession>(db()));
    }
    void TearDown() override
    {
        config.reset();
        StationDatabaseTest::TearDown();
    }
    void folder(const QString &f) { config->WriteStr(QStringLiteral("SAP"), QStringLiteral("SAPEventDir"), f); }
    OldObjectPtr<TConfigFile> config;
};

// The folder as set, and the Windows programs' name of it with or without
// its last backslash, under this machine's root; a file there is replaced.
TEST_F(ReadyEveTest, TheFileGoesToTheMappedFolderAndHoldsTransmisja)
{
    ScopedInstallation instalacja;
    ASSERT_TRUE(QDir(instalacja.root()).mkpath(QStringLiteral("SAP/EVE")));
    const QString eve = instalacja.root() + QStringLiteral("/SAP/EVE");
    const QStringList ustawienia{eve, eve + QLatin1Char('/'), QStringLiteral("C:\\VASK\\SAP\\EVE"),
                                 QStringLiteral("c:\\vask\\SAP\\EVE\\")};
    for (const QString &ustawienie : ustawienia) {
        SCOPED_TRACE(ustawienie.toStdString());
        QFile stary(eve + QStringLiteral("/ready.eve"));
        ASSERT_TRUE(stary.open(QIODevice::WriteOnly));
        stary.write("stary plik, dłuższy niż nowy\r\n");
        stary.close();
        folder(ustawienie);
        EXPECT_EQ(dailyreport::SciezkaReadyEve(config.get()), eve + QStringLiteral("/ready.eve"));
        dailyreport::ZapiszReadyEve(config.get());
        QFile f(eve + QStringLiteral("/ready.eve"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray("Transmisja\r\n"));
    }
}

// No folder, or one of blanks, is the current folder, never the root of the
// file system.
TEST_F(ReadyEveTest, NoFolderIsTheCurrentOne)
{
    EXPECT_EQ(dailyreport::SciezkaReadyEve(nullptr), QStringLiteral("ready.eve"));
    EXPECT_EQ(dailyreport::SciezkaReadyEve(config.get()), QStringLiteral("ready.eve"));
    folder(QStringLiteral("   "));
    EXPECT_EQ(dailyreport::SciezkaReadyEve(config.get()), QStringLiteral("ready.eve"));
}

TEST_F(ReadyEveTest, AFolderThatIsNotThereAnswersWhy)
{
    QTemporaryDir katalog;
    ASSERT_TRUE(katalog.isValid());
    folder(katalog.filePath(QStringLiteral("brak")));
    try {
        dailyreport::ZapiszReadyEve(config.get());
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error &e) {
        const QString tekst = QString::fromUtf8(e.what());
        EXPECT_TRUE(tekst.startsWith(QStringLiteral("Nie zapisano pliku ready.eve: "))) << e.what();
        EXPECT_GT(tekst.size(), QStringLiteral("Nie zapisano pliku ready.eve: ").size()) << "the reason is given";
    }
    EXPECT_FALSE(QFile::exists(katalog.filePath(QStringLiteral("brak/ready.eve"))));
}

} // namespace

} // namespace vask::test
