#include "workstationsettings.h"

#include "devices/fiscal/deviceapitools.h"
#include "platform/installpaths.h"
#include "support/tempenv.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QThread>

#include <gtest/gtest.h>

#include <optional>

using namespace vask;
using namespace vask::devices;

namespace {

class DeviceApiToolsTest : public test::WorkstationSettingsTest
{
protected:
    void SetUp() override
    {
        WorkstationSettingsTest::SetUp();
        ResetDeviceApiTools();
        host();
    }
    void TearDown() override
    {
        ResetDeviceApiTools();
        WorkstationSettingsTest::TearDown();
    }

    // The fake machine: 'running' answers each process count in turn (the
    // last one again when they run out); starts are recorded.
    void host()
    {
        DeviceApiHost h;
        h.countProcesses = [this](const QString &name) {
            countedNames << name;
            const int n = running.isEmpty() ? 0 : running.size() > 1 ? running.takeFirst() : running.first();
            return n;
        };
        h.startProgram = [this](const QString &program, const QString &folder) {
            starts << program + QStringLiteral(" in ") + folder;
            return qint64(4242);
        };
        h.clock = &logs.clock;
        SetDeviceApiHost(h);
    }
    void setFolder(const QString &path)
    {
        ASSERT_TRUE(local->WriteString(QStringLiteral("RESTService\\DeviceAPI"), QStringLiteral("DeviceApiPath"), path));
        GetDeviceApiPath(local.get());
    }
    void setUruchom(bool on)
    {
        ASSERT_TRUE(local->WriteBool(QStringLiteral("RESTService\\DeviceAPI"), QStringLiteral("DeviceApiUruchom"), on));
        GetDeviceApiUruchom(local.get());
    }
    // An executable file with that mode; its folder gets 'folderMode'.
    static QString program(const QString &path, QFile::Permissions mode, QFile::Permissions folderMode,
                           const QByteArray &content = "#!/bin/sh\nexit 0\n")
    {
        const QFileInfo info(path);
        QDir().mkpath(info.absolutePath());
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
        f.write(content);
        f.close();
        EXPECT_TRUE(f.setPermissions(mode));
        EXPECT_TRUE(QFile::setPermissions(info.absolutePath(), folderMode));
        return path;
    }

    static constexpr QFile::Permissions kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
        | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;

    test::ScopedInstallation installation;
    test::DeviceLogCapture logs;
    QList<int> running;
    QStringList countedNames;
    QStringList starts;
};

TEST_F(DeviceApiToolsTest, BeforeTheFirstReadingNothingIsStarted)
{
    EXPECT_EQ(GetDeviceApiPath(), QStringLiteral(".\\DeviceApi\\")); // no workstation accessor yet
    EXPECT_FALSE(GetDeviceApiUruchom());
    program(installation.root() + QStringLiteral("/DeviceApi/DeviceApi.exe"), kOwnerOnly, kOwnerOnly);
    running = {0};
    EXPECT_TRUE(RunDeviceApi());
    EXPECT_TRUE(starts.isEmpty());
    EXPECT_EQ(logs.clock.waits(), 0);
    EXPECT_EQ(logs.text("FiskRest"), QString());
}

TEST_F(DeviceApiToolsTest, TheFolderKeepsItsTextAndLiesUnderTheInstallationRoot)
{
    const QString root = installation.root();
    struct Case
    {
        const char *stored;
        const char *kept;
        QString program;
    } cases[] = {
        {".\\DeviceApi\\", ".\\DeviceApi\\", root + "/DeviceApi/DeviceApi.exe"},
        {".\\DeviceApi", ".\\DeviceApi\\", root + "/DeviceApi/DeviceApi.exe"},
        {"c:\\vask\\Serwis\\Api", "c:\\vask\\Serwis\\Api\\", root + "/Serwis/Api/DeviceApi.exe"},
        {"D:\\Program Files\\DeviceApi\\", "D:\\Program Files\\DeviceApi\\", root + "/Program Files/DeviceApi/DeviceApi.exe"},
        {"DeviceApi/", "DeviceApi/", root + "/DeviceApi/DeviceApi.exe"},
        {"/opt/deviceapi", "/opt/deviceapi\\", "/opt/deviceapi/DeviceApi.exe"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored);
        setFolder(QString::fromUtf8(c.stored));
        EXPECT_EQ(GetDeviceApiPath().toStdString(), c.kept);
        EXPECT_EQ(DeviceApiProgramPath().toStdString(), c.program.toStdString());
    }
}

TEST_F(DeviceApiToolsTest, OnlyAProgramInsideTheRootThatOnlyItsOwnerMayWriteIsStarted)
{
    const QString root = installation.root();
    const QString outside = installation.root() + QStringLiteral("-outside");
    QDir().mkpath(outside);
    program(outside + QStringLiteral("/DeviceApi.exe"), kOwnerOnly, kOwnerOnly);
    QDir().mkpath(root + QStringLiteral("/Link"));
    QFile::link(outside + QStringLiteral("/DeviceApi.exe"), root + QStringLiteral("/Link/DeviceApi.exe"));

    const QString above = QStringLiteral(".\\..\\") + QFileInfo(outside).fileName() + QStringLiteral("\\");
    struct Case
    {
        QString folder;
        std::function<void()> make;
        const char *refusal; // empty: started
    } cases[] = {
        {".\\DeviceApi\\", [&] { program(root + "/DeviceApi/DeviceApi.exe", kOwnerOnly, kOwnerOnly); }, ""},
        {".\\Brak\\", [] {}, "brak pliku"},
        {".\\Link\\", [] {}, "poza folderem instalacji"},
        {above, [] {}, "poza folderem instalacji"},
        {".\\Grupa\\", [&] { program(root + "/Grupa/DeviceApi.exe", kOwnerOnly | QFile::WriteGroup, kOwnerOnly); },
         "mogą zmieniać inni"},
        {".\\Inni\\", [&] { program(root + "/Inni/DeviceApi.exe", kOwnerOnly | QFile::WriteOther, kOwnerOnly); },
         "mogą zmieniać inni"},
        {".\\Folder\\", [&] { program(root + "/Folder/DeviceApi.exe", kOwnerOnly, kOwnerOnly | QFile::WriteOther); },
         "folder"},
        {".\\Dane\\", [&] { program(root + "/Dane/DeviceApi.exe", QFile::ReadOwner | QFile::WriteOwner, kOwnerOnly); },
         "nie jest plikiem wykonywalnym"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.folder.toStdString());
        c.make();
        setFolder(c.folder);
        starts.clear();
        const bool started = StartDeviceApi();
        const QString refusal = DeviceApiStartRefusal(DeviceApiProgramPath());
        if (*c.refusal == 0) {
            EXPECT_TRUE(started);
            EXPECT_EQ(refusal, QString());
            const QString canonical = QFileInfo(DeviceApiProgramPath()).canonicalFilePath();
            EXPECT_EQ(starts, QStringList{canonical + QStringLiteral(" in ") + QFileInfo(canonical).absolutePath()});
        } else {
            EXPECT_FALSE(started);
            EXPECT_TRUE(starts.isEmpty());
            EXPECT_TRUE(refusal.contains(QString::fromUtf8(c.refusal))) << refusal.toStdString();
            EXPECT_TRUE(logs.text("FiskRest").contains(QStringLiteral("RUN DEVICEAPI nie uruchomiono: ") + refusal));
        }
    }
    QDir(outside).removeRecursively();
}

TEST_F(DeviceApiToolsTest, RunStartsTheServiceOnlyWhenItIsDownAndTheFlagIsOn)
{
    program(installation.root() + QStringLiteral("/DeviceApi/DeviceApi.exe"), kOwnerOnly, kOwnerOnly);
    setFolder(QStringLiteral(".\\DeviceApi\\"));
    struct Case
    {
        const char *name;
        bool uruchom;
        QList<int> running; // the counts in turn
        bool result;
        int startsMade;
        int waitedMs;
    } cases[] = {
        {"flag off, service down", false, {0}, true, 0, 0},
        {"service runs", true, {1}, true, 0, 0},
        {"started and running after the wait", true, {0, 1}, true, 1, 5000},
        {"started but still down", true, {0, 0}, false, 1, 5000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        setUruchom(c.uruchom);
        running = c.running;
        starts.clear();
        countedNames.clear();
        const qint64 waitedBefore = logs.clock.waitedMs();
        const int runLinesBefore = int(logs.text("FiskRest").count(QStringLiteral("RUN DEVICEAPI")));
        EXPECT_EQ(RunDeviceApi(), c.result);
        EXPECT_EQ(starts.size(), c.startsMade);
        EXPECT_EQ(logs.clock.waitedMs() - waitedBefore, c.waitedMs);
        EXPECT_EQ(logs.text("FiskRest").count(QStringLiteral("RUN DEVICEAPI")) - runLinesBefore, c.startsMade);
        for (const QString &name : countedNames)
            EXPECT_EQ(name, QStringLiteral("DeviceApi.exe"));
    }
}

TEST_F(DeviceApiToolsTest, ARefusedProgramIsLoggedAndTheRunStillWaitsAndAnswers)
{
    program(installation.root() + QStringLiteral("/DeviceApi/DeviceApi.exe"), kOwnerOnly | QFile::WriteOther, kOwnerOnly);
    setFolder(QStringLiteral(".\\DeviceApi\\"));
    setUruchom(true);
    running = {0};
    EXPECT_FALSE(RunDeviceApi());
    EXPECT_TRUE(starts.isEmpty());
    EXPECT_EQ(logs.clock.waitedMs(), 5000);
    const QString log = logs.text("FiskRest");
    const qsizetype run = log.indexOf(QStringLiteral(" RUN DEVICEAPI\r\n"));
    EXPECT_GE(run, 0) << log.toStdString();
    EXPECT_GT(log.indexOf(QStringLiteral("RUN DEVICEAPI nie uruchomiono: plik ")), run);
}

// A service whose program is not installed is not waited for: each call
// answers at once, the absence logged once, and the start is told why.
TEST_F(DeviceApiToolsTest, AnAbsentProgramIsNotWaitedForAndLoggedOnce)
{
    setFolder(QStringLiteral(".\\DeviceApi\\"));
    setUruchom(true);
    running = {0};
    EXPECT_TRUE(DeviceApiUnavailable().startsWith(QStringLiteral("brak usługi urządzeń (brak pliku ")))
        << DeviceApiUnavailable().toStdString();
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(RunDeviceApi());
    EXPECT_TRUE(starts.isEmpty());
    EXPECT_EQ(logs.clock.waits(), 0);
    EXPECT_EQ(logs.text("FiskRest").count(QStringLiteral("RUN DEVICEAPI nie uruchomiono: brak pliku ")), 1);

    // Running from elsewhere, or not to be started: nothing is missing.
    running = {1};
    EXPECT_EQ(DeviceApiUnavailable(), QString());
    running = {0};
    setUruchom(false);
    EXPECT_EQ(DeviceApiUnavailable(), QString());
    setUruchom(true);
    program(installation.root() + QStringLiteral("/DeviceApi/DeviceApi.exe"), kOwnerOnly, kOwnerOnly);
    EXPECT_EQ(DeviceApiUnavailable(), QString());
}

TEST_F(DeviceApiToolsTest, TheMachinesStartRunsTheProgramWithoutArgumentsInItsFolder)
{
    const QString folder = installation.root() + QStringLiteral("/DeviceApi");
    const QString marker = installation.root() + QStringLiteral("/started.txt");
    program(folder + QStringLiteral("/DeviceApi.exe"), kOwnerOnly, kOwnerOnly,
            QByteArray("#!/bin/sh\necho \"$# $(pwd)\" > '") + marker.toUtf8() + "'\n");
    setFolder(QStringLiteral(".\\DeviceApi\\"));
    DeviceApiHost machine;
    machine.clock = &logs.clock;
    SetDeviceApiHost(machine);
    ASSERT_TRUE(StartDeviceApi());
    // The program runs on its own: wait for its whole line.
    QString line;
    for (QDeadlineTimer deadline(10000); !line.endsWith(QLatin1Char('\n')) && !deadline.hasExpired();
         QThread::msleep(20)) {
        QFile f(marker);
        if (f.open(QIODevice::ReadOnly))
            line = QString::fromUtf8(f.readAll());
    }
    EXPECT_EQ(line.trimmed(), QStringLiteral("0 ") + QFileInfo(folder).canonicalFilePath());
}

} // namespace
