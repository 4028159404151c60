/*
 * Follows the write-back switch from the station settings into TMultiLangManager and on to the
 * language file. The manager takes the switch from the global accessor when it is constructed, so
 * each state of the settings is checked with a new manager.
 */
#include "core/settings/multilangman.h"
#include "core/settings/regaccess.h"
#include "support/testdatabase.h"

#include <QFile>
#include <QTemporaryDir>

using namespace vask;

namespace {

class MultiLangSwitchTest : public vask::test::StationDatabaseTest
{
protected:
    void TearDown() override
    {
        // The process-wide accessors and session use the test database, so they are released
        // before the base class takes it down.
        FreeGlobalRegs();
        SetMainSettingsSession(nullptr);
        StationDatabaseTest::TearDown();
    }
};

} // namespace

TEST_F(MultiLangSwitchTest, WriteBackSwitchIsReadFromTheStationSettings)
{
    QTemporaryDir dir;
    const QString app = dir.path() + QStringLiteral("/prog");
    // Reads the file anew on each call; a file not yet created gives an empty string.
    auto fileText = [&] {
        QFile f(app + QStringLiteral(".PL"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    };

    // Without the global accessor the switch is off.
    {
        TMultiLangManager m(app, QStringLiteral("PL"));
        EXPECT_FALSE(m.ZapiszNoweZmienne());
    }
    SetMainSettingsSession(std::make_shared<FixedSession>(db()));
    ASSERT_TRUE(InitGlobalReg(true));
    {
        TMultiLangManager m(app, QStringLiteral("PL"));
        // The accessor now exists but the value doesn't, and a missing value also means off.
        EXPECT_FALSE(m.ZapiszNoweZmienne());
    }
    ASSERT_TRUE(GlobalRegAccess()->WriteBool(QStringLiteral("Siec\\StacjaKonf"), QStringLiteral("ZapiszNoweZmienneLang"), true));
    TMultiLangManager m(app, QStringLiteral("PL"));
    EXPECT_TRUE(m.ZapiszNoweZmienne());
    // The common texts missing from "Main" are written there, without the mark.
    EXPECT_TRUE(fileText().contains(QStringLiteral("[Main]\r\nsZamknij=Zamknij\r\n")));
    // No text has been asked for yet, so creating the manager was enough to write these entries.
    EXPECT_TRUE(fileText().contains(QStringLiteral("sAutodata=A&utodata\r\n")));
    QString caption = QStringLiteral("Tytuł");
    // This form names the section itself, so no SetSection call is needed.
    EXPECT_EQ(m.GetTxt(QStringLiteral("fForm"), QStringLiteral("sTytul"), caption), QStringLiteral("Tytuł"));
    EXPECT_TRUE(fileText().contains(QStringLiteral("[fForm]\r\nsTytul=Tytuł\r\n")));
}
