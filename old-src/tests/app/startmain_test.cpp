/*
 * Checks how the program starts, ends and reports failures without a database server. VaskStart
 * takes its surroundings from VaskStartOptions, so the tests pass their own version, profile and
 * server functions, and flags set inside them show how far Run came before it stopped. The exit
 * code tells the kind of stop, while the wording is looked up in the recording prompt and the
 * error stream. The exit log, the profile list and the scheduler are shared by the process, so
 * tests remove or reset them themselves.
 */
#include "app/exitlog.h"
#include "app/simplecomponents.h"
#include "app/vaskstart.h"
#include "core/profiles/profilsupport.h"
#include "core/log/debugut.h"
#include "core/schedule/schedulerthread.h"
#include "db/session/odacdbmanager.h"
#include "app/apptestsupport.h"
#include "support/manualclock.h"
#include "support/testvalues.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace vask;
using namespace vask::app;
using namespace vask::test;
using vask::test::s;

namespace {

QStringList exitLogLines()
{
    QString path = QStringLiteral("vaskEXITER2.Log");
    // Changes the bare name into the full path in place, so reading and removing reach the same
    // file.
    MakeLogFilePath(path);
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"));
    // A closing line break leaves an empty last part after the split: "a\r\n" gives "a" and "".
    // Dropping empty parts makes the size the number of written lines.
    lines.removeAll(QString());
    return lines;
}

void removeExitLog()
{
    QString path = QStringLiteral("vaskEXITER2.Log");
    MakeLogFilePath(path);
    QFile::remove(path);
}

} // namespace

TEST(ExitLog, AThrowingLoopLeavesOneStampedLine)
{
    // The log stays on disk between runs, so an old line would make the count of one wrong.
    removeExitLog();
    const ManualClock clock(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
    const int code = RunMainLoop([]() -> int { throw std::runtime_error("Access violation"); }, &clock);
    EXPECT_EQ(code, kExitLoopException);
    const QStringList lines = exitLogLines();
    ASSERT_EQ(lines.size(), 1);
    // The stamp comes from the clock passed in, with the seconds cut off: 14:07:09 is written as
    // 14:07, with two spaces between the parts.
    EXPECT_EQ(s(lines[0]), "2024-03-05  14:07  Access violation");

    // A loop that ends normally passes its code on and writes nothing.
    EXPECT_EQ(RunMainLoop([] { return 0; }, &clock), 0);
    EXPECT_EQ(exitLogLines().size(), 1);
}

TEST(ProgramStart, AVersionMismatchShowsBothVersionsAndEndsBeforeTheDatabase)
{
    RecordingPrompt prompt;
    QString err;
    QTextStream errStream(&err);
    bool profileRead = false;
    VaskStartOptions o;
    o.env.prompt = &prompt;
    o.env.readProfile = [&] {
        profileRead = true;
        return TProfileValues();
    };
    // One minor version behind the 2.128.0 that the code reports. When the program's version goes
    // up, the expected text below has to follow.
    o.resourceVersion = [] { return ProgramVersion{2, 127, 0}; };
    o.err = &errStream;
    bool looped = false;
    VaskStart start(o);
    EXPECT_EQ(start.Run([&] {
        looped = true;
        return 0;
    }), kExitVersionMismatch);
    EXPECT_FALSE(looped);
    // The profile holds the connection data, so a profile that was not read means that no
    // connection was tried.
    EXPECT_FALSE(profileRead);
    const QString text = QStringLiteral("Wystąpiła niezgodność wersji pomiędzy kodem (2.128.0), a zasobami programu (2.127.0).");
    ASSERT_EQ(prompt.errors.size(), 1);
    EXPECT_TRUE(prompt.errors[0].endsWith(text)) << s(prompt.errors[0]);
    EXPECT_TRUE(err.contains(text)) << s(err);
}

TEST(ProgramStart, NoServerGivesTheConnectMessageAndANonZeroExit)
{
    QTemporaryDir nowhere;
    RecordingPrompt prompt;
    ManualClock clock{QDateTime(QDate(2024, 3, 5), QTime(12, 0))}; // the connect loop's waits move it on
    QString err;
    QTextStream errStream(&err);
    VaskStartOptions o;
    o.env.prompt = &prompt;
    o.env.clock = &clock;
    // An empty folder as the socket directory: there is nothing to connect to, although the
    // function below reports that the server was started.
    o.env.localServer = {nowhere.path(), 5432};
    o.env.startLocalServer = [](const db::MainODACVariables &, QString *) { return true; };
    o.env.readProfile = [] {
        TProfileValues p;
        p.ProfileName = QStringLiteral("Default");
        p.StationName = QStringLiteral("SERV");
        p.DBname = QStringLiteral("vask");
        p.User = QStringLiteral("vask");
        p.Pass = QStringLiteral("haslo");
        // Marks the profile as usable, so the start gets past it and fails at the connection
        // instead.
        p.ok = true;
        return p;
    };
    o.err = &errStream;
    bool looped = false;
    VaskStart start(o);
    const int code = start.Run([&] {
        looped = true;
        return 0;
    });
    EXPECT_EQ(code, kExitStartupError);
    EXPECT_FALSE(looped);
    EXPECT_TRUE(err.contains(QStringLiteral("NIE MOŻNA SIĘ POŁĄCZYĆ Z BAZĄ DANYCH!"))) << s(err);
    ASSERT_FALSE(prompt.errors.isEmpty());
    EXPECT_EQ(s(prompt.errors.last()), "Błąd uruchomienia: NIE MOŻNA SIĘ POŁĄCZYĆ Z BAZĄ DANYCH!");
    // The end ran after the failed start: nothing is left open.
    EXPECT_EQ(db::DBManager, nullptr);
    EXPECT_EQ(db::dmMainODAC, nullptr);
    EXPECT_EQ(GeneralScheduler, nullptr);
}

// The modules end once also when the start stops early, before anything
// of it is closed.
TEST(ProgramStart, TheModulesEndOnceAfterAStartThatStopped)
{
    RecordingPrompt prompt;
    QString err;
    QTextStream errStream(&err);
    VaskStartOptions o;
    o.env.prompt = &prompt;
    o.resourceVersion = [] { return ProgramVersion{2, 127, 0}; };
    o.err = &errStream;
    int done = 0;
    o.modulesDone = [&done] { ++done; };
    VaskStart start(o);
    EXPECT_EQ(start.Run([] { return 0; }), kExitVersionMismatch);
    EXPECT_EQ(done, 1);

    // A module that fails at its end is reported; the end goes on.
    o.resourceVersion = {};
    o.env.readProfile = [] { return TProfileValues(); };
    o.modulesDone = [] { throw std::runtime_error("koniec modułu"); };
    VaskStart failing(o);
    EXPECT_EQ(failing.Run([] { return 0; }), kExitStartupError);
    ASSERT_FALSE(prompt.errors.isEmpty());
    // The last error shown is the module's, and the null manager below shows that the exception
    // did not cut the cleanup short.
    EXPECT_EQ(s(prompt.errors.last()), "Błąd uruchomienia: koniec modułu");
    EXPECT_EQ(db::DBManager, nullptr);
}

// A mistyped -P= name stops the start with the names there are, before
// anything tries to connect with the empty profile.
TEST(ProgramStart, AnUnknownProfileNamesTheProfilesThereAreAndStopsBeforeTheDatabase)
{
    QTemporaryDir dir;
    TProfileList::Options po;
    po.appDir = dir.path() + QStringLiteral("/ap");
    po.appName = QStringLiteral("vask-office");
    // The arguments are given here and those of the process are switched off, so the command line
    // of the test program cannot choose the profile.
    po.arguments = {QStringLiteral("-P=Nieznany")};
    po.useProcessArguments = false;
    po.machineSettings = dir.path() + QStringLiteral("/machine.ini");
    SetProfileListGlobal(std::make_unique<TProfileList>(po));
    RecordingPrompt prompt;
    QString err;
    QTextStream errStream(&err);
    bool serverStarted = false;
    VaskStartOptions o;
    o.env.prompt = &prompt;
    o.env.readProfile = [] { return ReadDefaultProfile(); };
    o.env.startLocalServer = [&](const db::MainODACVariables &, QString *) {
        serverStarted = true;
        return true;
    };
    o.err = &errStream;
    bool looped = false;
    VaskStart start(o);
    const int code = start.Run([&] {
        looped = true;
        return 0;
    });
    // Taken back before the checks, so a failing ASSERT cannot leave the list, whose folder is
    // about to be deleted, to later tests.
    SetProfileListGlobal(nullptr);
    EXPECT_EQ(code, kExitStartupError);
    EXPECT_FALSE(looped);
    EXPECT_FALSE(serverStarted);
    const QString text = QStringLiteral("Nie ma profilu \"Nieznany\" (brak pliku ") + dir.path()
                         + QStringLiteral("/ap/Profile/Nieznany.VaskProfil). Istniejące profile: Centrala, Default, Install.");
    // The stream holds just the message, while the prompt puts "Błąd uruchomienia: " before it.
    // The three profiles are named although the test creates no profile files.
    EXPECT_EQ(s(err.trimmed()), s(text));
    ASSERT_EQ(prompt.errors.size(), 1);
    EXPECT_EQ(s(prompt.errors[0]), s(QStringLiteral("Błąd uruchomienia: ") + text));
    EXPECT_EQ(db::DBManager, nullptr);
}

namespace {
// Counts its runs through a pointer, so the number can still be read from the test's local
// variable, which has to outlive the task.
class CountingTask : public TSTask
{
public:
    explicit CountingTask(int *runs) : TSTask(1, QStringLiteral("licznik")), m_runs(runs) {}
    void Run() override { ++*m_runs; }
    int *m_runs;
};
} // namespace

TEST(SchedulerTimer, EachTickRunsTheGeneralScheduler)
{
    int runs = 0;
    CreateGeneralScheduler();
    // The task is handed over as a raw pointer and the test does not delete it.
    GeneralScheduler->Tasks->AddTask(new CountingTask(&runs));
    TSchedTreadTimer timer;
    timer.OnTimer();
    timer.OnTimer();
    EXPECT_EQ(runs, 2);
    FreeGeneralScheduler();
    timer.OnTimer(); // without a scheduler a tick does nothing
}
