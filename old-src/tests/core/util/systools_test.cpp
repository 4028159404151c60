/*
 * Checks the system helpers against the real machine: the test executable's own version and
 * process, temporary folders, real delays and a started script. Where the real state cannot be
 * fixed, a test passes in its own, such as a folder standing for the process table or a fixed
 * present time for file ages. Files and folders live in QTemporaryDir objects, which remove them
 * when a test ends.
 */
#include "core/util/systools.h"
#include "core/util/appglobals.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <utime.h>

using namespace vask;

namespace {

QString ownExecutable() { return QCoreApplication::applicationFilePath(); }

// Creates the file with its folders and sets its modification time. It is closed after writing and
// opened again, because buffered data written out later would move the time back to the present. A
// failed ASSERT leaves this helper, not the calling test.
void touch(const QString &path, const QDateTime &written)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
    f.close();
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(written, QFileDevice::FileModificationTime));
}

// Sets the time of a folder, which QFile cannot open for writing. Creating or removing an entry
// renews the time of its folder, so call this after the contents are in place.
void setFolderTime(const QString &path, const QDateTime &written)
{
    struct utimbuf times{written.toSecsSinceEpoch(), written.toSecsSinceEpoch()};
    ASSERT_EQ(::utime(QFile::encodeName(path).constData(), &times), 0) << path.toStdString();
}

} // namespace

TEST(FileVersion, OwnExecutableGivesCompiledVersionInBothForms)
{
    // Starting at -1 makes a number that was not filled in visible. The build number varies, so it
    // is checked through the long text and its sign.
    int major = -1, minor = -1, release = -1, build = -1;
    QString text;
    GetFileVersionText(ownExecutable(), major, minor, release, build, true, text);
    EXPECT_EQ(text, "2.128");
    EXPECT_EQ(major, 2);
    EXPECT_EQ(minor, 128);
    EXPECT_EQ(release, 0);
    GetFileVersionText(ownExecutable(), major, minor, release, build, false, text);
    EXPECT_EQ(text, QStringLiteral("2.128.0 (Build: %1)").arg(build));
    EXPECT_GE(build, 0);
}

TEST(FileVersion, FileWithoutVersionLeavesNumbersAndGivesEmptyText)
{
    QTemporaryDir dir;
    const QString plain = dir.filePath("plain.bin");
    touch(plain, QDateTime::currentDateTime());
    // One file exists without a version, the other does not exist. Both clear the text yet leave
    // the four numbers as the caller had them.
    for (const QString &file : {plain, dir.filePath("missing.exe")}) {
        SCOPED_TRACE(file.toStdString());
        int major = 7, minor = 8, release = 9, build = 10;
        QString text = "old";
        GetFileVersionText(file, major, minor, release, build, false, text);
        EXPECT_TRUE(text.isEmpty());
        EXPECT_EQ(major, 7);
        EXPECT_EQ(minor, 8);
        EXPECT_EQ(release, 9);
        EXPECT_EQ(build, 10);
    }
}

TEST(FileVersion, VersionAndDateOfOwnExecutableAndLinkTimeOfOtherFileRaises)
{
    QString text;
    GetExeVersionAndDate(ownExecutable(), text);
    EXPECT_TRUE(QRegularExpression(R"(^2\.128\.0 \(Build: \d+\. \d{4}-\d\d-\d\d, \d\d:\d\d\)$)")
                    .match(text).hasMatch()) << text.toStdString();
    // The link time is the file's modification time. The extra 60 seconds tolerate small clock
    // differences.
    const QDateTime linked = GetExeLinkTime(ownExecutable());
    EXPECT_LE(linked, QDateTime::currentDateTime().addSecs(60));
    EXPECT_GT(linked, QDateTime(QDate(2020, 1, 1), QTime(0, 0)));
    EXPECT_EQ(linked, QFileInfo(ownExecutable()).lastModified());

    QTemporaryDir dir;
    EXPECT_THROW(GetExeLinkTime(dir.filePath("missing.exe")), EOSError);
    const QString plain = dir.filePath("plain.bin");
    touch(plain, QDateTime::currentDateTime());
    // Existing is not enough: a file that is no executable raises as well.
    EXPECT_THROW(GetExeLinkTime(plain), EOSError);
}

TEST(Processes, CountsItselfByFileNameAndPathInAnyCase)
{
    // The canonical path has its symbolic links resolved, as has the target of a process's exe
    // link.
    const QString self = QFileInfo(ownExecutable()).canonicalFilePath();
    EXPECT_GE(CountProcessesByName(QFileInfo(self).fileName()), 1);
    EXPECT_GE(CountProcessesByName(QFileInfo(self).fileName().toUpper()), 1);
    EXPECT_GE(CountProcessesByName(self), 1);
    EXPECT_EQ(CountProcessesByName("no-such-program-name-x1y2"), 0);
    EXPECT_EQ(CountProcessesByName(""), 0);
}

TEST(Processes, CountsFromFakeProcessTableUsingExeLinkOrCommandLine)
{
    // Process 10 has just an exe link, 11 just a command line and 12 is another program; "self" is
    // not a number and is not counted. The link targets need not exist.
    QTemporaryDir proc;
    QDir root(proc.path());
    root.mkpath("10");
    root.mkpath("11");
    root.mkpath("12");
    root.mkpath("self");
    QFile::link("/usr/bin/sqlplus", root.filePath("10/exe"));
    QFile c11(root.filePath("11/cmdline"));
    ASSERT_TRUE(c11.open(QIODevice::WriteOnly));
    // The length is given because the data holds zero bytes: 16 for the path, 2 for "-s" and 2
    // terminators make 20.
    c11.write(QByteArray("/opt/ora/SqlPlus\0-s\0", 20));
    c11.close();
    QFile::link("/usr/bin/other", root.filePath("12/exe"));
    // A bare name is compared with the last part of the path, so it finds 10 and 11. A full path
    // finds just one of them, and part of a name finds none.
    const struct { const char *name; int count; } rows[] = {
        {"SQLPLUS", 2}, {"sqlplus", 2}, {"/usr/bin/SQLPLUS", 1}, {"/OPT/ORA/SQLPLUS", 1},
        {"other", 1}, {"sqlplu", 0}, {"self", 0},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(CountProcessesByName(r.name, proc.path()), r.count);
    }
}

TEST(Delay, ZeroWaitsAboutTwoMillisecondsAndMessagesAreServed)
{
    QElapsedTimer t;
    t.start();
    DelayMs(0, false);
    EXPECT_GE(t.elapsed(), 2);
    EXPECT_LT(t.elapsed(), 200);

    // A zero timer fires when the event loop runs. It is therefore still pending after the delay
    // without messages and is served during the next one.
    bool served = false;
    QTimer::singleShot(0, [&] { served = true; });
    DelayMs(20, false);
    EXPECT_FALSE(served);
    t.restart();
    DelayMs(30, true);
    EXPECT_TRUE(served);
    EXPECT_GE(t.elapsed(), 29);
}

TEST(TempFile, CreatesEmptyUniqueFileInFolder)
{
    QTemporaryDir dir;
    QString first, second;
    GetTempFileNameIn(dir.path(), first);
    GetTempFileNameIn(dir.path(), second);
    ASSERT_FALSE(first.isEmpty());
    EXPECT_NE(first, second);
    EXPECT_TRUE(QFileInfo(first).fileName().startsWith("tmp"));
    EXPECT_EQ(QFileInfo(first).absolutePath(), QFileInfo(dir.path()).absoluteFilePath());
    EXPECT_EQ(QFileInfo(first).size(), 0);

    // An empty or missing folder clears the name instead of leaving the old one.
    QString name = "old";
    GetTempFileNameIn("", name);
    EXPECT_TRUE(name.isEmpty());
    GetTempFileNameIn(dir.filePath("no/such/folder"), name);
    EXPECT_TRUE(name.isEmpty());
}

class DeleteOldFilesTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    // Passed to DeleteOldFiles as the present, which makes file ages exact to the minute.
    const QDateTime now = QDateTime(QDate(2024, 3, 5), QTime(12, 0));
    QString path(const char *p) const { return dir.filePath(QString::fromUtf8(p)); }
};

TEST_F(DeleteOldFilesTest, DeletesMatchingFilesOlderThanWholeHours)
{
    // Age is cut to whole hours and must exceed the limit. With a limit of 1, 119 minutes count as
    // 1 and stay, while 120 count as 2 and go.
    const struct { const char *file; int minutesOld; quint32 hours; bool recursive; bool deleted; } rows[] = {
        {"a.log", 59, 0, false, false},
        {"b.log", 60, 0, false, true},
        {"c.log", 119, 1, false, false},
        {"d.log", 120, 1, false, true},
        {"e.txt", 600, 0, false, false},      // does not match the mask
        {"sub/f.log", 600, 0, false, false},  // below the folder, not recursive
        {"deep/g.log", 600, 0, true, true},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.file);
        touch(path(r.file), now.addSecs(-60 * r.minutesOld));
        EXPECT_TRUE(DeleteOldFiles(dir.path(), r.hours, "*.log", r.recursive, now));
        EXPECT_EQ(!QFile::exists(path(r.file)), r.deleted);
        // A file that was kept must not be there for the next row's call.
        QFile::remove(path(r.file));
    }
}

TEST_F(DeleteOldFilesTest, DeletesEmptyOldFoldersAndReportsFailureButGoesOn)
{
    QDir(dir.path()).mkpath("empty/inner");
    QDir(dir.path()).mkpath("young");
    QDir(dir.path()).mkpath("locked");
    touch(path("locked/x.log"), now.addDays(-2));
    touch(path("z.log"), now.addDays(-2));
    // Times are set after the files are made, since adding x.log renews the time of "locked".
    // "young" keeps its real creation time, which lies after the fixed present.
    setFolderTime(path("empty/inner"), now.addDays(-2));
    setFolderTime(path("empty"), now.addDays(-2));
    setFolderTime(path("locked"), now.addDays(-2));
    // Without write permission on the folder its entries cannot be removed. A superuser is not
    // bound by this, and isWritable then stays true, so the failure checks are skipped.
    QFile(path("locked")).setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const bool root = QFileInfo(path("locked")).isWritable();

    const bool ok = DeleteOldFiles(dir.path(), 24, "*", true, now);
    // Write permission is given back so that the temporary folder can be removed.
    QFile(path("locked")).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (!root) {
        EXPECT_FALSE(ok);
        EXPECT_TRUE(QFile::exists(path("locked/x.log")));
    }
    EXPECT_FALSE(QFile::exists(path("z.log")));
    EXPECT_FALSE(QFile::exists(path("empty/inner")));
    EXPECT_TRUE(QFile::exists(path("young")));
}

TEST_F(DeleteOldFilesTest, DoesNotFollowLinkedFolders)
{
    QTemporaryDir outside;
    // Old enough and matching the mask, so it would be deleted if the search went through the
    // link.
    touch(QDir(outside.path()).filePath("keep.log"), now.addDays(-5));
    ASSERT_TRUE(QFile::link(outside.path(), path("link")));
    EXPECT_TRUE(DeleteOldFiles(dir.path(), 0, "*.log", true, now));
    EXPECT_TRUE(QFile::exists(QDir(outside.path()).filePath("keep.log")));
}

TEST(AppGlobals, VersionTextOfRunningProgramAndFontName)
{
    int major = 0, minor = 0, release = 0, build = 0;
    QString longText;
    GetFileVersionText(ownExecutable(), major, minor, release, build, false, longText);
    EXPECT_EQ(ExeVersionText(), longText);
    EXPECT_TRUE(ExeVersionText().startsWith("2.128.0 (Build: "));
    EXPECT_EQ(UIFontName(), "Segoe UI");
}

TEST(ShellExecute, MissingFileGivesZeroAndProgramGivesItsProcessId)
{
    QTemporaryDir dir;
    EXPECT_EQ(ShellExecuteGetPID(dir.filePath("missing"), {}, 1), 0u);
    // The blank in the name shows that the path is not split into words.
    const QString script = dir.filePath("run me.sh");
    const QString marker = dir.filePath("ran");
    QFile f(script);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\ntouch \"$1\"\n");
    // Closed before the start, because Linux refuses to execute a file that is open for writing.
    f.close();
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_GT(ShellExecuteGetPID(script, {marker}, 1), 0u);
    // The process id comes back while the script may still be running, so the marker is awaited
    // for up to 200 * 10 ms = 2 seconds.
    for (int i = 0; i < 200 && !QFile::exists(marker); ++i)
        QThread::msleep(10);
    EXPECT_TRUE(QFile::exists(marker));
}
