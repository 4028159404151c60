#include "core/settings/stationvars.h"
#include "app/startupprompt.h"
#include "app/vaskstart.h"
#include "platform/installpaths.h"
#include "print/printpaths.h"
#include "support/testvalues.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::app;
using vask::test::s;

TEST(StationKind, RodzajMapsEveryNamedValueAndTheRestToZero)
{
    struct Case
    {
        const char *value;
        bool exists;
        int kind;
    };
    const Case cases[] = {
        {"", false, 2},          {"PRYWATNA", true, 2}, {"INNA", true, 2},   {"PATRONATZRT", true, 1},
        {"WARSZTAT", true, 3},   {"OLEJ", true, 3},     {"BAR", true, 5},    {"MARKET", true, 6},
        {"STACJA", true, 0},     {"PATRONAT", true, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.value) + (c.exists ? " (set)" : " (missing)"));
        EXPECT_EQ(RodzajStacji(QString::fromLatin1(c.value), c.exists), c.kind);
    }
}

TEST(TemplateFolder, PTPathEndsInExactlyOneDelimiter)
{
    struct Case
    {
        const char *setting;
        const char *expected;
    };
    const Case cases[] = {
        {"C:\\vask\\pt", "C:\\vask\\pt\\"},
        {"C:\\vask\\pt\\", "C:\\vask\\pt\\"},
        {"C:\\vask\\pt\\\\", "C:\\vask\\pt\\"},
        {"C:\\vask\\pt/", "C:\\vask\\pt\\"},
        {" d:\\Wzory ", "d:\\Wzory\\"},
        {"/srv/vask/pt//", "/srv/vask/pt/"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.setting);
        const QString path = FolderWzorcowZUstawienia(QString::fromLatin1(c.setting));
        EXPECT_EQ(s(path), c.expected);
        const QString dir = platform::mapWindowsPath(path);
        EXPECT_TRUE(dir.endsWith(QLatin1Char('/'))) << s(dir);
        EXPECT_FALSE(dir.endsWith(QStringLiteral("//"))) << s(dir);
    }
    EXPECT_EQ(s(platform::mapWindowsPath(FolderWzorcowZUstawienia(QStringLiteral("C:\\vask\\pt\\\\")))),
              s(platform::installRoot() + QStringLiteral("/pt/")));
}

TEST(TemporaryFolder, FilesOlderThanADayGoAndYoungerOnesAndTheFolderStay)
{
    QTemporaryDir root;
    const QString dir = ProgramTempDir(root.path(), QStringLiteral("KASA1"));
    EXPECT_EQ(s(dir), s(root.path() + QStringLiteral("/tmp/KASA1/")));
    const QDateTime now(QDate(2024, 3, 5), QTime(12, 0));
    auto make = [&](const char *name, int hoursOld) {
        QFile f(dir + QString::fromLatin1(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
        f.flush(); // a write at closing would stamp the file anew
        ASSERT_TRUE(f.setFileTime(now.addSecs(-hoursOld * 3600), QFileDevice::FileModificationTime));
    };
    make("old.prt", 25);
    make("young.prt", 23);
    EXPECT_TRUE(CleanProgramTempDir(dir, now));
    EXPECT_FALSE(QFile::exists(dir + QStringLiteral("old.prt")));
    EXPECT_TRUE(QFile::exists(dir + QStringLiteral("young.prt")));
    EXPECT_TRUE(QDir(dir).exists());
}

TEST(TemporaryFolder, AStationNameCannotLeaveTheFolder)
{
    QTemporaryDir root;
    for (const char *name : {"..", "../x", "a/b", "", "."}) {
        SCOPED_TRACE(name);
        const QString dir = ProgramTempDir(root.path(), QString::fromLatin1(name));
        EXPECT_EQ(s(QFileInfo(QDir::cleanPath(dir)).absolutePath()), s(root.path() + QStringLiteral("/tmp"))) << s(dir);
    }
}

TEST(ProgramVersionCheck, AMismatchNamesBothVersions)
{
    EXPECT_EQ(s(VersionMismatchMessage({2, 128, 0}, {2, 127, 3})),
              "Wystąpiła niezgodność wersji pomiędzy kodem (2.128.0), a zasobami programu (2.127.3).");
    EXPECT_TRUE(VersionMismatchMessage({2, 128, 0}, {2, 128, 0}).isEmpty());
    // The build gives the executable the version the code is written for.
    EXPECT_EQ(s(ResourceVersion(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).text()),
              s(CodeVersion().text()));
}

TEST(ConsoleQuestions, OnlyAYesAnswerSaysYes)
{
    struct Case
    {
        const char *input;
        bool yes;
    };
    const Case cases[] = {{"t\n", true}, {"TAK\n", true}, {" y \n", true}, {"n\n", false}, {"", false}, {"tak-nie\n", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.input);
        QString input = QString::fromLatin1(c.input);
        QString output;
        QTextStream in(&input);
        QTextStream out(&output);
        ConsolePrompt prompt(in, out);
        EXPECT_EQ(prompt.askYesNo(QStringLiteral("Pytanie"), QStringLiteral("Dalej?")), c.yes);
        EXPECT_TRUE(output.startsWith(QStringLiteral("Pytanie: Dalej?"))) << s(output);
    }
}
