/*
 * Checks three parts of the platform layer: mapping Windows paths to the install root, a settings
 * file addressed by registry-style keys, and the pinning of the local time zone. The zone test
 * changes TZ for the whole process and puts it back at its end.
 */
#include "platform/installpaths.h"
#include "platform/localzone.h"
#include "platform/machinesettings.h"
#include "support/tempenv.h"

#include <QFile>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

using namespace vask::platform;

// The c:\vask prefix matches in any case, but the rest keeps its own: Faktura.ima stays
// capitalised, as file names here are case-sensitive. A path that is already in Unix form passes
// unchanged.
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

// Two dots are refused only as a whole path part, so "x..y" is a plain name. Drive letters and
// backslashes are refused too, although Linux would take them as ordinary characters.
TEST(InstallPaths, SafeRelativeNames)
{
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

    // A second object reads the file while the first still exists, so writes must reach the disk
    // without waiting for its destructor. Keys match with or without the leading backslash.
    MachineSettings again(MachineSettings::defaultFilePath());
    EXPECT_EQ(again.readString("Software\\Velox\\Log", "LogDir"), "c:\\vask\\log\\");
    EXPECT_EQ(again.readInteger("\\Software\\Velox\\Vask\\Profiles\\Stacja", "Port"), 1521);
    EXPECT_EQ(again.readBinary("\\Software\\Velox\\Vask\\Profiles\\Stacja", "Bin"), QByteArray("\x01\x02", 2));
    EXPECT_EQ(again.subKeys("\\Software\\Velox\\Vask\\Profiles"), QStringList{"Stacja"});
    EXPECT_TRUE(again.valueNames("\\Software\\Velox\\Vask\\Profiles\\Stacja").contains("Port"));
    ASSERT_TRUE(again.deleteKey("\\Software\\Velox\\Vask\\Profiles\\Stacja"));
    EXPECT_FALSE(again.keyExists("\\Software\\Velox\\Vask\\Profiles\\Stacja"));
    // Deleting one profile leaves other branches alone.
    EXPECT_TRUE(again.keyExists("\\Software\\Velox\\Log"));
}

namespace {

// Gives the local offset in seconds east of UTC. localtime_r need not look at TZ again by itself,
// hence the tzset calls after direct changes of the variable.
long offsetAt(time_t t)
{
    tm parts{};
    localtime_r(&t, &parts);
    return parts.tm_gmtoff;
}

} // namespace

// The program pins the machine's zone once at its start; a zone the user set is theirs.
TEST(LocalZone, AnUnsetZoneBecomesTheMachinesFileAndASetOneStays)
{
    const char *was = std::getenv("TZ");
    // Copied because later setenv and unsetenv calls may invalidate the pointer from getenv.
    const std::optional<std::string> saved = was ? std::optional<std::string>(was) : std::nullopt;
    const time_t summer = 1751328000; // 2025-07-01
    const time_t winter = 1735689600; // 2025-01-01

    ::unsetenv("TZ");
    ::tzset();
    // Taken before pinning as the reference: naming the zone file must not shift local time, in
    // summer or in winter.
    const long summerUnset = offsetAt(summer), winterUnset = offsetAt(winter);
    keepLocalTimeZoneLoaded();
    ASSERT_NE(std::getenv("TZ"), nullptr);
    EXPECT_STREQ(std::getenv("TZ"), ":/etc/localtime");
    EXPECT_EQ(offsetAt(summer), summerUnset);
    EXPECT_EQ(offsetAt(winter), winterUnset);

    // The empty string is a set value as well and must not be replaced.
    for (const char *own : {"Europe/Warsaw", "", "UTC0"}) {
        ::setenv("TZ", own, 1);
        keepLocalTimeZoneLoaded();
        EXPECT_STREQ(std::getenv("TZ"), own);
    }
    ::setenv("TZ", "Europe/Warsaw", 1);
    ::tzset();
    // Warsaw is two hours ahead of UTC in summer: 2 x 3600.
    EXPECT_EQ(offsetAt(summer), 7200);

    // Unset and empty differ, so a variable that was missing is removed again, not set to "".
    if (saved)
        ::setenv("TZ", saved->c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
}
