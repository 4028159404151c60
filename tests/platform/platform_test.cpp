/*
 * Checks how Windows-style names work on this platform: paths under c:\vask move below the install
 * root, relative names are screened, and registry-like keys are kept in a file. The settings test
 * writes through one object and reads through another, so it covers the file and not just memory.
 */
#include "platform/installpaths.h"
#include "platform/machinesettings.h"
#include "support/tempenv.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace vask::platform;

// The prefix matches in either case and backslashes turn into slashes, but the tail keeps its
// case, as in Faktura.ima. A path that is already in Unix form comes back unchanged.
TEST(InstallPaths, WindowsFoldersMapUnderTheRoot)
{
    const QString root = installRoot();
    EXPECT_EQ(root, vask::test::temporaryRoot());
    EXPECT_EQ(defaultLogDir(), root + "/log/");
    EXPECT_EQ(mapWindowsPath("c:\\vask\\log\\"), root + "/log/");
    EXPECT_EQ(mapWindowsPath("C:\\VASK\\pt\\Faktura.ima"), root + "/pt/Faktura.ima");
    EXPECT_EQ(mapWindowsPath("c:\\vask"), root + "/");
    EXPECT_EQ(mapWindowsPath("/var/log/vask/"), "/var/log/vask/");
}

TEST(InstallPaths, SafeRelativeNames)
{
    // Two dots count only as a whole path part, so x..y passes.
    for (const char *ok : {"a.log", "sub/a.log", "x..y"})
        EXPECT_TRUE(isSafeRelativeName(ok)) << ok;
    for (const char *bad : {"", "/etc/passwd", "../a", "a/../../b", "c:\\x", "..\\a"})
        EXPECT_FALSE(isSafeRelativeName(bad)) << bad;
}

TEST(MachineSettings, KeysAndValuesRoundTripInTheFile)
{
    MachineSettings s;
    EXPECT_FALSE(s.keyExists("\\Software\\Velox\\Log"));
    EXPECT_EQ(s.readString("\\Software\\Velox\\Log", "LogDir", "dflt"), "dflt");
    ASSERT_TRUE(s.writeString("\\Software\\Velox\\Log", "LogDir", "c:\\vask\\log\\"));
    ASSERT_TRUE(s.writeInteger("Software\\Velox\\Vask\\Profiles\\Stacja", "Port", 1521));
    ASSERT_TRUE(s.writeBinary("Software\\Velox\\Vask\\Profiles\\Stacja", "Bin", QByteArray("\x01\x02", 2)));

    // The first object is still alive, so its writes must reach the file without waiting for its
    // destructor. A leading backslash in a key makes no difference.
    MachineSettings again(MachineSettings::defaultFilePath());
    EXPECT_EQ(again.readString("Software\\Velox\\Log", "LogDir"), "c:\\vask\\log\\");
    EXPECT_EQ(again.readInteger("\\Software\\Velox\\Vask\\Profiles\\Stacja", "Port"), 1521);
    EXPECT_EQ(again.readBinary("\\Software\\Velox\\Vask\\Profiles\\Stacja", "Bin"), QByteArray("\x01\x02", 2));
    EXPECT_EQ(again.subKeys("\\Software\\Velox\\Vask\\Profiles"), QStringList{"Stacja"});
    EXPECT_TRUE(again.valueNames("\\Software\\Velox\\Vask\\Profiles\\Stacja").contains("Port"));
    ASSERT_TRUE(again.deleteKey("\\Software\\Velox\\Vask\\Profiles\\Stacja"));
    EXPECT_FALSE(again.keyExists("\\Software\\Velox\\Vask\\Profiles\\Stacja"));
    EXPECT_TRUE(again.keyExists("\\Software\\Velox\\Log"));
}
