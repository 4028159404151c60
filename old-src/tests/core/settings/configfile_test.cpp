/*
 * Checks TConfigFile, which reads and writes settings below a default path in the station
 * database, and the objects and values the process holds for all its code. OpenConfigFiles needs
 * the main session set beforehand and an existing key for the workstation. The numbers and dates
 * loaded from settings stay in place until set again, so the last test puts them back.
 */
#include "core/settings/configfile.h"
#include "core/settings/regaccess.h"
#include "core/settings/stationvalues.h"
#include "support/testdatabase.h"

using namespace vask;

namespace {

class ConfigFileTest : public vask::test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        session = std::make_shared<FixedSession>(db());
    }
    std::shared_ptr<FixedSession> session;
};

} // namespace

TEST_F(ConfigFileTest, StringsThroughTheStationScope)
{
    auto cfg = TConfigFile::Init(QStringLiteral("\\GLOBAL"), true, session);
    EXPECT_EQ(cfg->RegObj()->SLevel, 500);
    // Holds old text on purpose: a read that finds nothing has to empty it.
    QString s = QStringLiteral("stare");
    EXPECT_FALSE(cfg->ReadStr(QStringLiteral("Sekcja"), QStringLiteral("Klucz"), false, s));
    EXPECT_TRUE(s.isEmpty());
    ASSERT_TRUE(cfg->WriteStr(QStringLiteral("Sekcja"), QStringLiteral("Klucz"), QStringLiteral("wartość")));
    EXPECT_TRUE(cfg->CreateSection(QStringLiteral("Sekcja")));
    ASSERT_TRUE(cfg->WriteStrNew(QStringLiteral("Sekcja"), QStringLiteral("Drugi"), QStringLiteral("x")));
    // The flag asks for upper case, which has to cover Polish letters too.
    EXPECT_TRUE(cfg->ReadStr(QStringLiteral("Sekcja"), QStringLiteral("Klucz"), true, s));
    EXPECT_EQ(s, QStringLiteral("WARTOŚĆ"));
    // The value was stored with the level of the scope it was written through.
    const auto level = db::SqlQuery::scalar(db(), "select securitylevel from rejestr where name = 'Klucz'");
    EXPECT_EQ(level->toInt(), 500);

    // Both start as true, so the call has to set them to false itself.
    bool a = true, b = true;
    auto app = TConfigFile::InitForApp(QStringLiteral("c:\\vask\\BOVask.x.exe"), a, b, session);
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    // The name is the part of the program file before its first dot: BOVask.x.exe gives BOVask.
    EXPECT_EQ(app->RegObj()->pDefaultPath(), QStringLiteral("USERS\\BOVask"));
    EXPECT_EQ(app->RegObj()->SLevel, 1000);
}

TEST_F(ConfigFileTest, ProcessWideObjectsAndStartValues)
{
    SetMainSettingsSession(session);
    EXPECT_FALSE(OpenConfigFiles(QStringLiteral("SERV")));
    EXPECT_EQ(WorkstationConfig(), nullptr);
    // Adds the workstation's key under WORKSTATIONS; without it the call above failed and left no
    // object behind.
    exec("insert into rejestr (id, parentkeyid, keytype, name, datatype) "
         "select 0, id, 'K', 'SERV', 'N' from rejestr where name = 'WORKSTATIONS'");
    ASSERT_TRUE(OpenConfigFiles(QStringLiteral("SERV")));
    ASSERT_NE(WorkstationConfig(), nullptr);
    ASSERT_NE(GlobalConfig(), nullptr);
    EXPECT_EQ(WorkstationConfig()->RegObj()->pDefaultPath(), QStringLiteral("\\WORKSTATIONS\\SERV"));

    TRegAccess local(session), global(session);
    local.SetDefaultPath(QStringLiteral("\\WORKSTATIONS\\SERV"), false);
    global.SetDefaultPath(QStringLiteral("\\GLOBAL"), false);
    // With nothing stored, the number is 0 and the date is the default one.
    LoadWorkstationNumber(local);
    EXPECT_EQ(WorkstationNumber(), 0);
    LoadVatZChangeDate(global);
    EXPECT_EQ(VatZChangeDate(), DefaultVatZChangeDate());
    ASSERT_TRUE(local.WriteInteger("Siec", "TerminalID", 12));
    ASSERT_TRUE(global.WriteDateTime("Dokumenty", "DataZmianyStawkiVATZ", QDateTime(QDate(2020, 1, 1), QTime(0, 0))));
    LoadWorkstationNumber(local);
    LoadVatZChangeDate(global);
    EXPECT_EQ(WorkstationNumber(), 12);
    EXPECT_EQ(VatZChangeDate(), QDateTime(QDate(2020, 1, 1), QTime(0, 0)));
    // These values belong to the process, so they are restored for the tests that follow.
    SetWorkstationNumber(0);
    SetVatZChangeDate(DefaultVatZChangeDate());
    CloseConfigFiles();
    SetMainSettingsSession(nullptr);
}
