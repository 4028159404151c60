/*
 * Drives the log writers and compares the files they leave with the expected text byte for byte,
 * under a manual clock that makes the time stamps exact. The settings under kLogKey are read once
 * and then kept for the process, so a case that changes them stores the values first and then
 * builds a ScopedLogState before it asks again. The cases go from the folder and the on/off
 * switch, through undated files, kept lines and dated files with their deletion, to an unwritable
 * folder and to threads sharing the writers.
 */
#include "core/log/debugut.h"
#include "core/log/loglines.h"
#include "core/log/displog.h"
#include "core/log/stacktrace.h"
#include "logtestsupport.h"
#include "platform/installpaths.h"

#include <QFileInfo>

#include <stdexcept>
#include <thread>
#include <vector>

using namespace vask;
using vask::test::LogTest;
using vask::test::kLogKey;

namespace {

// Builds the two lines that open a day file: the date and fifty dashes. The day comes first here
// but the year comes first in the file name, so 05-03-2024 opens the file whose name ends in
// 2024-03-05.log.
QByteArray header(const char *ddmmyyyy)
{
    return QByteArray(ddmmyyyy) + "\r\n" + QByteArray(50, '-') + "\r\n";
}

} // namespace

// --- The log folder ---------------------------------------------------------

class LogFolderWithoutKey : public LogTest
{
protected:
    // The empty body takes the place of the settings stored by LogTest, so the first read finds no
    // key.
    void configureRegistry() override {}
};

TEST_F(LogFolderWithoutKey, MissingKeyIsCreatedWithTheDefaults)
{
    // This call has to come first: it reads the settings and, finding none, stores the defaults
    // and makes the folder that the checks below look at.
    const QString folder = GetLogFolder();
    EXPECT_EQ(folder, platform::defaultLogDir());
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_TRUE(IsLoggingOn());
    platform::MachineSettings reg;
    // The default is stored in its Windows form, although GetLogFolder returned the mapped folder.
    EXPECT_EQ(reg.readString(kLogKey, "Log"), "c:\\vask\\log\\");
    EXPECT_EQ(reg.readInteger(kLogKey, "ZapisLogow"), 1);
}

TEST_F(LogTest, FolderValueIsMappedAndGetsATrailingSlash)
{
    // A missing final slash is added, nested folders are created, and a drive path is moved under
    // the install root without its first folder: C:\VASK\logi becomes logi/ there.
    const struct { QString value; QString folder; } rows[] = {
        {tmp() + "/logs", tmp() + "/logs/"},
        {tmp() + "/deep/er/logs/", tmp() + "/deep/er/logs/"},
        {"C:\\VASK\\logi", platform::installRoot() + "/logi/"},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.value.toStdString());
        ASSERT_TRUE(platform::MachineSettings().writeString(kLogKey, "Log", r.value));
        // Built after the value is stored, because the settings of the previous row would
        // otherwise still be in force.
        ScopedLogState fresh(&clock);
        EXPECT_EQ(GetLogFolder(), r.folder);
        EXPECT_TRUE(QFileInfo(r.folder).isDir());
    }
}

TEST_F(LogTest, SettingsAreReadOncePerProcess)
{
    EXPECT_EQ(GetLogFolder(), folder());
    // Both changes come after the first read, so neither the folder nor the switch may follow
    // them.
    platform::MachineSettings().writeString(kLogKey, "Log", tmp() + "/other/");
    platform::MachineSettings().writeInteger(kLogKey, "ZapisLogow", 0);
    EXPECT_EQ(GetLogFolder(), folder());
    EXPECT_TRUE(IsLoggingOn());
}

TEST_F(LogTest, EmptyFolderValueWritesToTheCurrentDirectory)
{
    ASSERT_TRUE(platform::MachineSettings().writeString(kLogKey, "Log", ""));
    const QString cwd = QDir::currentPath();
    ASSERT_TRUE(QDir().mkpath(tmp() + "/cwd"));
    // An empty folder value leaves the bare file name, which the system resolves against the
    // current directory. That directory belongs to the whole process, so it is put back below
    // before the test ends.
    ASSERT_TRUE(QDir::setCurrent(tmp() + "/cwd"));
    EXPECT_EQ(GetLogFolder(), "");
    AppendLogLine("x", "here.log");
    QDir::setCurrent(cwd);
    EXPECT_EQ(read(tmp() + "/cwd/here.log"), "2024-03-05  14:07 - x\r\n");
}

class LoggingSwitchedOff : public LogTest
{
protected:
    void configureRegistry() override
    {
        // The base goes first so that the 0 for the switch is the last value stored.
        LogTest::configureRegistry();
        platform::MachineSettings().writeInteger(kLogKey, "ZapisLogow", 0);
    }
};

TEST_F(LoggingSwitchedOff, OnlyTheErrorAndExceptionWritersStillWrite)
{
    EXPECT_TRUE(IsLoggingOn()); // nothing read yet
    // IsLoggingOn does not read the settings itself and answers true until something else has read
    // them. This call does that, and only then does the 0 count.
    GetLogFolder();
    EXPECT_FALSE(IsLoggingOn());
    WriteLogFile("a.log", "x");
    WriteLogMode("a.log", "x", 0, 0);
    WriteLogDays("b.log", "x", 5);
    WriteLogDays("b.log", QStringList{"x"}, 5);
    {
        // The scope ends before the folder is listed, because the destructor is where the buffered
        // "y" would be written.
        TVASKlog log;
        log.Put("x", true);
        log.Put("y", false);
    }
    EXPECT_EQ(files(), QStringList());

    AppendLogLine("x", "vask_err.log");
    // The first argument and the exception are both null, and the entry still has to reach its
    // AWARIE file.
    TStackTrace::LogException(nullptr, "TRegAccess", "ReadData", nullptr);
    TStackTrace::LogWarrning("Terminal", "brak");
    EXPECT_EQ(files(),
              QStringList({"AWARIE_2024_03_05.LOG", "OSTRZEZENIA_2024_03_05.LOG", "vask_err.log"}));
}

TEST_F(LogTest, SwitchValueForms)
{
    // Any number but 0 switches logging on, and the words true and false are understood. Text that
    // is neither, such as "yes?", counts as on here, while the Debug setting takes the same text
    // as off.
    const struct { const char *text; bool on; } rows[] = {
        {"1", true}, {"0", false}, {"2", true}, {"false", false}, {"true", true}, {"yes?", true},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.text);
        platform::MachineSettings().writeString(kLogKey, "ZapisLogow", r.text);
        ScopedLogState fresh(&clock);
        GetLogFolder();
        EXPECT_EQ(IsLoggingOn(), r.on);
    }
}

TEST_F(LogTest, MakeLogFilePathNeverLeavesTheLogFolder)
{
    // MakeLogFilePath rewrites its argument in place. Plain sub-folders are kept and trailing
    // blanks cut, but a name with a drive, a leading slash or a step upwards shrinks to its last
    // part, so sub/../../a.log gives a.log. A bare ".." leaves no name at all, only the folder.
    const struct { const char *name; const char *inFolder; } rows[] = {
        {"a.log", "a.log"},
        {"a.log  \t", "a.log"},
        {"sub\\a.log", "sub/a.log"},
        {"sub/deeper/a.log", "sub/deeper/a.log"},
        {"D:\\temp\\a.log", "a.log"},
        {"c:a.log", "a.log"},
        {"/etc/passwd", "passwd"},
        {"../a.log", "a.log"},
        {"..\\..\\a.log", "a.log"},
        {"sub/../../a.log", "a.log"},
        {"..", ""},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.name);
        QString path = QString::fromUtf8(r.name);
        MakeLogFilePath(path);
        EXPECT_EQ(path, folder() + r.inFolder);
    }
    AppendLogLine("x", "../../escaped.log");
    EXPECT_TRUE(QFileInfo::exists(folder() + "escaped.log"));
    EXPECT_FALSE(QFileInfo::exists(tmp() + "/escaped.log"));
}

// --- WriteLogFile into one undated file --------------------------------------

TEST_F(LogTest, UndatedLineFormats)
{
    // The withNumbers flag decides the shape of the line. With it, a comma precedes the text and "
    // |" plus four numbers follow; without it the text joins the milliseconds directly, so the
    // caller brings its own separator. The smallest integer is written as a subtraction because
    // 2147483648 does not fit an int literal.
    const struct {
        QTime time; const char *text; qint32 n[4]; bool withNumbers; const char *line;
    } rows[] = {
        {QTime(14, 7, 9, 42), " - x", {0, 0, 0, 0}, false, "2024-03-05,14:07:09:042 - x"},
        {QTime(14, 7, 9, 42), "x", {0, 0, 0, 0}, false, "2024-03-05,14:07:09:042x"},
        {QTime(14, 7, 9, 42), "its text", {12, 0, 3, 0}, true, "2024-03-05,14:07:09:042,its text  |12,0,3,0"},
        {QTime(0, 0, 0, 0), "", {-1, 2147483647, -2147483647 - 1, 0}, true,
         "2024-03-05,00:00:00:000,  |-1,2147483647,-2147483648,0"},
        {QTime(9, 5, 7, 4), " zażółć", {0, 0, 0, 0}, false, "2024-03-05,09:05:07:004 zażółć"},
        {QTime(23, 59, 59, 999), " - x", {0, 0, 0, 0}, false, "2024-03-05,23:59:59:999 - x"},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.line);
        // The writer appends, so the line of the previous row has to go before the whole file can
        // be compared.
        QFile::remove(folder() + "a.log");
        clock.setNow(QDate(2024, 3, 5), r.time);
        // The two zeros after the numbers are the text mode and the days to keep; zero days
        // selects the undated file.
        WriteLogFile("a.log", QString::fromUtf8(r.text), r.n[0], r.n[1], r.n[2], r.n[3], 0, 0,
                     r.withNumbers);
        EXPECT_EQ(read(folder() + "a.log"), QByteArray(r.line) + "\r\n");
    }
}

// Lines kept for a piece of work go to the file in one append, each as
// WriteLogMode writes it at the moment it was put, past midnight too.
TEST_F(LogTest, KeptLinesAreWrittenTogetherEachAtItsMoment)
{
    clock.setNow(QDate(2024, 3, 5), QTime(23, 59, 59, 990));
    {
        TLogLines lines(QStringLiteral("k.log"));
        lines.Add(QStringLiteral(" a"));
        clock.advanceMs(5);
        lines.Add(QStringLiteral(" b"));
        lines.Add(QStringLiteral(" b2"));
        // 23:59:59:995 plus 10 ms is 00:00:00:005 of March 6. Each line keeps the date and time of
        // its Add, and as the file is undated both days end up in it.
        clock.advanceMs(10);
        lines.Add(QStringLiteral(" c"));
        // Nothing is on disk yet: the append happens when lines goes out of scope.
        EXPECT_FALSE(QFile::exists(folder() + "k.log"));
    }
    EXPECT_EQ(read(folder() + "k.log"), "2024-03-05,23:59:59:990 a\r\n2024-03-05,23:59:59:995 b\r\n"
                                        "2024-03-05,23:59:59:995 b2\r\n2024-03-06,00:00:00:005 c\r\n");
}

TEST_F(LogTest, ShortFormsAndDefaults)
{
    // Called with the text alone, WriteLogFile adds four zeros as numbers, whereas the other two
    // forms write no number part. Days of 0 or -3 both mean the undated file, so all four lines
    // meet in a.log.
    WriteLogFile("a.log", "x");
    WriteLogMode("a.log", " m", 0, 0);
    WriteLogDays("a.log", " d", 0);
    WriteLogDays("a.log", " d", -3);
    EXPECT_EQ(read(folder() + "a.log"), "2024-03-05,14:07:09:042,x  |0,0,0,0\r\n"
                                        "2024-03-05,14:07:09:042 m\r\n"
                                        "2024-03-05,14:07:09:042 d\r\n"
                                        "2024-03-05,14:07:09:042 d\r\n");
}

TEST_F(LogTest, TextModes)
{
    // Mode 1 keeps the characters from the space to 0x7F and writes others as <XX>; mode 2 writes
    // each character as two hex digits. Both use only the low byte, so in mode 2 "ł" and "B" look
    // the same, 42. Mode 3 leaves the text as mode 0 does.
    const struct { quint8 mode; QString text; const char *written; } rows[] = {
        {0, QString("a\tb"), "a\tb"},
        {1, QString("a\tb"), "a<09>b"},
        {1, QString::fromUtf8("café"), "caf<E9>"},
        {1, QString::fromUtf8("ł"), "<42>"}, // U+0142: only the low eight bits
        {1, QString(" ~\x7f"), " ~\x7f"},
        {1, QString("\r\n"), "<0D><0A>"},
        {2, QString("AB"), "4142"},
        {2, QString::fromUtf8("\tł"), "0942"},
        {2, QString(), ""},
        {3, QString("a\tb"), "a\tb"},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.written);
        QFile::remove(folder() + "m.log");
        WriteLogMode("m.log", r.text, r.mode, 0);
        EXPECT_EQ(read(folder() + "m.log"), QByteArray("2024-03-05,14:07:09:042") + r.written + "\r\n");
    }
}

// --- AppendLogLine -----------------------------------------------------------

TEST_F(LogTest, AppendLogLineFormat)
{
    // The seconds are cut, not rounded: 23:59:59.999 is still 23:59 of the same day.
    const struct { QDate date; QTime time; const char *line; } rows[] = {
        {QDate(2024, 3, 5), QTime(14, 7, 9, 42), "2024-03-05  14:07 - x"},
        {QDate(2024, 12, 31), QTime(9, 5), "2024-12-31  09:05 - x"},
        {QDate(2025, 1, 1), QTime(0, 0), "2025-01-01  00:00 - x"},
        {QDate(2024, 3, 5), QTime(23, 59, 59, 999), "2024-03-05  23:59 - x"},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.line);
        QFile::remove(folder() + "vask_err.log");
        clock.setNow(r.date, r.time);
        AppendLogLine("x", "vask_err.log");
        EXPECT_EQ(read(folder() + "vask_err.log"), QByteArray(r.line) + "\r\n");
    }
    // The clock still stands at the last row's time, so this line repeats 23:59 and shows that the
    // file is extended, not replaced.
    AppendLogLine("y", "vask_err.log");
    EXPECT_EQ(read(folder() + "vask_err.log"),
              "2024-03-05  23:59 - x\r\n2024-03-05  23:59 - y\r\n");
}

// --- Per-day files -----------------------------------------------------------

TEST_F(LogTest, DayFileNames)
{
    // The date goes in front of the extension, and a name without one gets .log. The ending .json
    // is not taken as an extension: it stays in the name and .log is added after the date. A drive
    // path is cut to its file name.
    const struct { const char *name; const char *file; } rows[] = {
        {"BOZapDok.log", "BOZapDok2024-03-05.log"},
        {"vaskProfil_.log", "vaskProfil_2024-03-05.log"},
        {"Trace", "Trace2024-03-05.log"},
        {"Trace.txt", "Trace2024-03-05.txt"},
        {"a.json", "a.json2024-03-05.log"},
        {"D:\\x\\BOZapDok.log", "BOZapDok2024-03-05.log"},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.name);
        WriteLogDays(r.name, "x", 5);
        EXPECT_TRUE(QFileInfo::exists(folder() + r.file)) << files().join(' ').toStdString();
    }
    WriteLogDays("sub/Trace", "x", 5);
    EXPECT_EQ(QDir(folder() + "sub").entryList(QDir::Files), QStringList()); // no sub-folder made
}

TEST_F(LogTest, DayFileHeaderAndLines)
{
    // Day files pad the time with spaces where undated files use zeros, so 9:05:07.042 appears as
    // " 9: 5: 7. 42". The number part differs too: it is separated by spaces instead of commas.
    clock.setNow(QDate(2024, 3, 5), QTime(9, 5, 7, 42));
    WriteLogDays("BOZapDok.log", "first", 30);
    clock.setNow(QDate(2024, 3, 5), QTime(14, 17, 19, 2));
    WriteLogFile("BOZapDok.log", "second", 1, -2, 3, 4, 0, 30, true);
    WriteLogFile("BOZapDok.log", "a\tb", 0, 0, 0, 0, 1, 30, false);
    EXPECT_EQ(read(folder() + "BOZapDok2024-03-05.log"),
              header("05-03-2024") + " 9: 5: 7. 42 first\r\n"
                                     "14:17:19.  2 second  |  1 -2 3 4\r\n"
                                     "14:17:19.  2 a<09>b\r\n");

    // The first line of the next day goes to a new file with its own header.
    clock.setNow(QDate(2024, 3, 5), QTime(23, 59, 59, 999));
    WriteLogDays("BOZapDok.log", "late", 30);
    // One millisecond after 23:59:59.999 the date is March 6, and the date at the moment of the
    // call picks the file.
    clock.advanceMs(1);
    WriteLogDays("BOZapDok.log", "early", 30);
    EXPECT_EQ(read(folder() + "BOZapDok2024-03-06.log"), header("06-03-2024") + " 0: 0: 0.  0 early\r\n");
    EXPECT_TRUE(read(folder() + "BOZapDok2024-03-05.log").endsWith("23:59:59.999 late\r\n"));
}

TEST_F(LogTest, SeveralDayFileLinesAtOnce)
{
    clock.setNow(QDate(2024, 3, 5), QTime(9, 5, 7, 42));
    WriteLogDays("Pkt.log", QStringList{"first", "second"}, 30);
    WriteLogDays("Pkt.log", QStringList{"third"}, 30);
    // An empty list adds nothing. With 0 days, as in the next call, a list is dropped, whereas a
    // single line would go to the undated file.
    WriteLogDays("Pkt.log", QStringList{}, 30);
    WriteLogDays("Pkt.log", QStringList{"never"}, 0);
    EXPECT_EQ(read(folder() + "Pkt2024-03-05.log"), header("05-03-2024") + " 9: 5: 7. 42 first\r\n"
                                                                           " 9: 5: 7. 42 second\r\n"
                                                                           " 9: 5: 7. 42 third\r\n");
    EXPECT_FALSE(QFileInfo::exists(folder() + "Pkt.log"));
}

TEST_F(LogTest, DayFilesBeyondRetentionAllDeleted)
{
    const QDate today(2024, 3, 5);
    // At least 21 days stay, today included, however small the value is; a larger value is taken
    // as it is. With 5, today and the 20 days before it remain and 80 of the 100 old files go;
    // with 30, 29 old files remain.
    const struct { qint32 daysToKeep; int kept; } rows[] = {
        {5, 21}, {20, 21}, {21, 21}, {30, 30},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.daysToKeep);
        // Emptied for each row, so that the call below writes the first line of the day's file,
        // which is the moment when old files are deleted.
        QDir(folder()).removeRecursively();
        QDir().mkpath(folder());
        for (int back = 1; back <= 100; ++back)
            touch(folder() + "Trace" + today.addDays(-back).toString("yyyy-MM-dd") + ".log");
        // Files of other logs and other names stay.
        for (const char *other : {"TraceX2000-01-01.log", "Trace_2000-01-01.log", "Trace2000-01-01.txt",
                                  "Trace.log", "Trace2000-13-01.log", "aTrace2000-01-01.log"})
            touch(folder() + other);
        WriteLogDays("Trace", "x", r.daysToKeep);

        // These names all miss the pattern of Trace, a valid date and .log: one has month 13, one
        // has no date, and others differ in the ending or in the letters around Trace.
        QStringList expected{"Trace.log", "Trace2000-01-01.txt", "Trace2000-13-01.log",
                             "TraceX2000-01-01.log", "Trace_2000-01-01.log", "aTrace2000-01-01.log"};
        for (int back = 0; back < r.kept; ++back)
            expected << "Trace" + today.addDays(-back).toString("yyyy-MM-dd") + ".log";
        expected.sort();
        EXPECT_EQ(files(), expected);
    }
}

TEST_F(LogTest, LaterLinesOfTheDayDeleteNothing)
{
    WriteLogDays("Trace", "x", 30);
    // Put there after the day's first line, so a deletion run by the second line would show.
    touch(folder() + "Trace2024-01-01.log");
    WriteLogDays("Trace", "y", 30);
    EXPECT_TRUE(QFileInfo::exists(folder() + "Trace2024-01-01.log"));
}

TEST(TDebugUtLogDefaults, ProgramFileAndLogFolder)
{
    test::ManualClock clock;
    ScopedLogState state(&clock);
    TDebugUtLog log;
    // On Linux this link leads to the running program, whose folder and file name are the defaults
    // of a new TDebugUtLog.
    const QFileInfo program(QFileInfo("/proc/self/exe").symLinkTarget());
    EXPECT_EQ(log.fileDir(), program.absolutePath() + "/");
    EXPECT_EQ(log.fileName(), program.fileName());
    EXPECT_EQ(log.MaxFileCount(), 21);
    EXPECT_EQ(log.DefPath(), GetLogFolder());

    log.SetLogFileName("/x/y/Rep.log");
    EXPECT_EQ(log.fileDir(), "/x/y/");
    EXPECT_EQ(log.DayFileName(QDate(2024, 3, 5)), "/x/y/Rep2024-03-05.log");
    // A bare name gets neither folder nor extension here, unlike in WriteLogDays, which turns
    // Trace into Trace2024-03-05.log. A path that ends in a slash gets the name _Log and the
    // extension .log.
    log.SetLogFileName("Rep");
    EXPECT_EQ(log.DayFileName(QDate(2024, 3, 5)), "Rep2024-03-05");
    log.SetLogFileName("/x/");
    EXPECT_EQ(log.DayFileName(QDate(2024, 3, 5)), "/x/_Log2024-03-05.log");
}

// --- Failures ------------------------------------------------------------------

class UnwritableLogFolder : public LogTest
{
protected:
    void configureRegistry() override
    {
        // A plain file where the folder should be: not creatable, whoever runs the test.
        touch(tmp() + "/blocker");
        ASSERT_TRUE(platform::MachineSettings().writeString(kLogKey, "Log", tmp() + "/blocker/log"));
    }
};

TEST_F(UnwritableLogFolder, UnwritableLogFolderLosesTheLineAndRaisesNothing)
{
    // The folder is still reported although it could not be made; the loss shows only at each
    // write.
    EXPECT_EQ(GetLogFolder(), tmp() + "/blocker/log/");
    // The TVASKlog lives inside the block, so its destructor, which tries to write the buffered
    // "y", is covered as well.
    EXPECT_NO_THROW({
        WriteLogFile("a.log", "x");
        WriteLogDays("a.log", "x", 5);
        AppendLogLine("x", "vask_err.log");
        const Exception e("boom");
        TStackTrace::LogException(nullptr, "TRegAccess", "ReadData", &e);
        TStackTrace::LogWarrning("a", "b");
        TVASKlog log;
        log.Put("x", true);
        log.Put("y");
    });
    EXPECT_FALSE(QFileInfo::exists(tmp() + "/blocker/log"));
    // Also shows that no writer fell back to some other place directly under tmp().
    EXPECT_EQ(QDir(tmp()).entryList(QDir::Files), QStringList{"blocker"});
}

// --- Threads -------------------------------------------------------------------

TEST_F(LogTest, ThreadsNeverMixTheSharedDayWriter)
{
    constexpr int kThreads = 4, kLines = 150;
    std::vector<std::thread> threads;
    // Each thread has its own file name and days to keep, so the shared writer is switched over
    // between calls; a mix-up would put a line into another thread's file. The thread number is
    // captured by value because the loop goes on changing it.
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < kLines; ++i) {
                WriteLogDays(QString("T%1.log").arg(t), QString("t%1 line %2").arg(t).arg(i), 5 + t);
                WriteLogMode("all.log", QString(" t%1 line %2").arg(t).arg(i), 0, 0);
            }
        });
    for (auto &th : threads)
        th.join();
    for (int t = 0; t < kThreads; ++t) {
        SCOPED_TRACE(t);
        const QList<QByteArray> lines = read(folder() + "T" + QString::number(t) + "2024-03-05.log").split('\n');
        // Stops the test on a wrong count, since the loop below indexes the lines.
        ASSERT_EQ(lines.size(), kLines + 3); // header, dashes, lines, and the empty rest
        for (int i = 0; i < kLines; ++i)
            EXPECT_EQ(lines[i + 2], QString("14: 7: 9. 42 t%1 line %2\r").arg(t).arg(i).toUtf8());
    }
    const QList<QByteArray> all = read(folder() + "all.log").split('\n');
    // The order between threads is open in the common file, so only the count, 4 * 150 lines and
    // the empty rest, and both ends of each line are checked.
    ASSERT_EQ(all.size(), kThreads * kLines + 1);
    for (int i = 0; i < kThreads * kLines; ++i)
        EXPECT_TRUE(all[i].startsWith("2024-03-05,14:07:09:042 t") && all[i].endsWith("\r")) << i;
}
