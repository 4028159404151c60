/*
 * Checks the buffered daily logs through the files they leave, using a manual clock for both the
 * time stamps and the flush timer. An entry put with true is written at once together with what
 * was buffered before it; other entries wait for the flush gap, a rename or the end of the log.
 * The first entry of an instance, and the first after a change of day, also writes a day header
 * and deletes old files unless headers are switched off. The last cases cover threads, deferrals
 * that hold entries back until they close, and the debug switch.
 */
#include "core/log/displog.h"
#include "logtestsupport.h"

#include <QFileInfo>

#include <stdexcept>
#include <thread>
#include <vector>

using namespace vask;
using vask::test::LogTest;

namespace {

// The header starts with a line break and ends with two empty lines, so it takes up four lines of
// the file; the thread test relies on that number.
QByteArray dayHeader(const char *moment)
{
    return QByteArray("\r\n----- DATA: ") + moment + " -----\r\n\r\n\r\n";
}

} // namespace

class DailyLogTest : public LogTest
{
protected:
    // Path of a day file of SprzTransaction.log. An underscore stands before the date, which the
    // files of WriteLogDays do not have.
    QString day(const char *date) const { return folder() + "SprzTransaction_" + date + ".log"; }
};

TEST_F(DailyLogTest, DefaultsOfBothKinds)
{
    TDDPumplog pump;
    EXPECT_EQ(pump.LogFileName(), "Pumplog.log");
    EXPECT_EQ(pump.LogDir(), folder());
    EXPECT_EQ(pump.MaxFileCount(), 40);
    EXPECT_EQ(pump.GetSaveGapEv(), 9);
    EXPECT_TRUE(pump.HeaderFooterON());
    EXPECT_EQ(pump.DayFileName(QDate(2024, 3, 5)), folder() + "Pumplog_2024-03-05.log");

    TVASKlog vask;
    EXPECT_EQ(vask.LogFileName(), "vask.log");
    // Only the file name of the given path is used; the folder stays the log folder, as the next
    // checks show.
    const auto named = TVASKlog::New("C:\\elsewhere\\SprzTransaction.log");
    EXPECT_EQ(named->LogFileName(), "SprzTransaction.log");
    EXPECT_EQ(named->DayFileName(QDate(2024, 3, 5)), day("2024-03-05"));

    // A gap below one tick is raised to 1.
    for (qint32 gap : {0, -5}) {
        pump.SetSaveGapEv(gap);
        EXPECT_EQ(pump.GetSaveGapEv(), 1);
    }
}

TEST_F(DailyLogTest, FirstEntryOfAnInstanceWritesTheDayHeader)
{
    // Makes the log folder, because the test opens a file in it before any log exists.
    GetLogFolder();
    {
        QFile f(day("2024-03-05"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("earlier\r\n");
    }
    auto log = TVASKlog::New("SprzTransaction.log");
    log->Put("one", true);
    clock.advanceMs(5);
    log->Put("two", true);
    log.reset();
    // The header belongs to the instance, not to the file: a second instance on the same day adds
    // another one, stamped with the time of its own first entry, 047. Existing content stays in
    // front.
    auto again = TVASKlog::New("SprzTransaction.log");
    again->Put(QString::fromUtf8("trzy – zażółć"), true);
    EXPECT_EQ(read(day("2024-03-05")),
              "earlier\r\n" + dayHeader("2024-03-05 14:07:09:042") + "14:07:09:042 one\r\n"
                  "14:07:09:047 two\r\n" + dayHeader("2024-03-05 14:07:09:047")
                  + QString::fromUtf8("14:07:09:047 trzy – zażółć\r\n").toUtf8());
}

TEST_F(DailyLogTest, NoDayHeaderWhenSwitchedOff)
{
    auto log = TVASKlog::New("BoHarmonogramPracy.log");
    log->SetHeaderFooterON(false);
    clock.setNow(QDate(2024, 3, 5), QTime(9, 5, 7, 4));
    log->Put("a", true);
    EXPECT_EQ(read(folder() + "BoHarmonogramPracy_2024-03-05.log"), "09:05:07:004 a\r\n");
}

TEST_F(DailyLogTest, BufferedEntriesWaitForTheFlushGap)
{
    auto log = TVASKlog::New("SprzTransaction.log");
    // Made at 1 000 000 ms = tick 18181; 9 ticks later is tick 18190, which
    // ends at 1 000 504 ms.
    log->Put("a");
    clock.advanceMs(200);
    log->Put("b");
    clock.advanceMs(250); // 1 000 450 ms: tick 18190, not past it
    log->Put("c");
    // The header went out with the first entry although "a" itself is still waiting.
    EXPECT_EQ(read(day("2024-03-05")), dayHeader("2024-03-05 14:07:09:042"));
    // 1 000 550 ms. The entry that finds the gap exceeded is written along with the waiting ones,
    // so "d" does not stay behind.
    clock.advanceMs(100); // tick 18191
    log->Put("d");
    EXPECT_EQ(read(day("2024-03-05")), dayHeader("2024-03-05 14:07:09:042")
                                           + "14:07:09:042 a\r\n14:07:09:242 b\r\n"
                                             "14:07:09:492 c\r\n14:07:09:592 d\r\n");

    // The timer was restarted with the gap at that write.
    log->SetSaveGapEv(2);
    log->Put("e");
    // 1 001 100 ms is tick 18201, past 18191 + 9 = 18200, so the next call writes the buffer. Its
    // empty text starts the write but adds no line of its own.
    clock.advanceMs(55 * 10);
    log->Put("");
    EXPECT_TRUE(read(day("2024-03-05")).endsWith("14:07:09:592 e\r\n"));
    // 1 001 210 ms is tick 18203, exactly 18201 + 2. The gap has to be exceeded, not just reached,
    // so "f" waits.
    clock.advanceMs(55 * 2);
    log->Put("f");
    EXPECT_TRUE(read(day("2024-03-05")).endsWith("14:07:09:592 e\r\n"));
    // 1 001 265 ms is tick 18204, past 18203, and both entries are written.
    clock.advanceMs(55);
    log->Put("g");
    EXPECT_TRUE(read(day("2024-03-05")).endsWith("14:07:10:252 f\r\n14:07:10:307 g\r\n"));
}

TEST_F(DailyLogTest, BufferedEntriesFlushedOnDestruction)
{
    {
        auto log = TVASKlog::New("SprzTransaction.log");
        log->Put("a", true);
        log->Put("kept in the buffer");
        EXPECT_FALSE(read(day("2024-03-05")).contains("kept"));
    }
    EXPECT_TRUE(read(day("2024-03-05")).endsWith("14:07:09:042 a\r\n14:07:09:042 kept in the buffer\r\n"));

    // An instance that never logged leaves no file behind.
    { TVASKlog unused; }
    EXPECT_FALSE(QFileInfo::exists(folder() + "vask_2024-03-05.log"));
}

TEST_F(DailyLogTest, ALogLivingToTheProgramEndKeepsItsBufferedEntries)
{
    // Reads the settings and makes the folder in this process, before the child process of the
    // exit test starts.
    GetLogFolder();
    EXPECT_EXIT(
        {
            static TVASKlog log;
            log.SetLogFileName("AtExit.log");
            log.Put("bye");
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
    // The block ran in a child process, where std::exit destroys the static log and so writes its
    // buffer. The file is all that comes back to this process.
    EXPECT_TRUE(read(folder() + "AtExit_2024-03-05.log").endsWith("-----\r\n\r\n\r\n14:07:09:042 bye\r\n"));
}

TEST_F(DailyLogTest, EntriesBufferedAtMidnightLandInTheNewDayAheadOfItsHeader)
{
    clock.setNow(QDate(2024, 3, 5), QTime(23, 59, 59, 900));
    auto log = TVASKlog::New("SprzTransaction.log");
    log->Put("first", true);
    log->Put("late");
    // Moves the clock to 00:00:00:050 of March 6 while "late" is still buffered.
    clock.advanceMs(150);
    log->Put("early");
    EXPECT_EQ(read(day("2024-03-05")), dayHeader("2024-03-05 23:59:59:900") + "23:59:59:900 first\r\n");
    // The buffer is written to the new day's file before the header, and only the line break that
    // opens the header separates the two. The entry "early" is not there yet; it waits in the
    // buffer.
    EXPECT_EQ(read(day("2024-03-06")), "23:59:59:900 late" + dayHeader("2024-03-06 00:00:00:050"));
    // An empty entry put with true writes the buffer without adding a line.
    log->Put("", true);
    EXPECT_TRUE(read(day("2024-03-06")).endsWith("-----\r\n\r\n\r\n00:00:00:050 early\r\n"));
}

TEST_F(DailyLogTest, DayFilesBeyondRetentionAllDeleted)
{
    const QDate today(2024, 3, 5);
    // With headers on, two files fewer than the maximum stay, but at least today's: 14 keeps today
    // and the 11 days before, while 3, 2 and -5 keep one. With headers off nothing is deleted, and
    // all 101 files remain.
    const struct { qint32 maxFileCount; bool header; int kept; } rows[] = {
        {14, true, 12}, {40, true, 38}, {3, true, 1}, {2, true, 1}, {-5, true, 1}, {14, false, 101},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(testing::Message() << r.maxFileCount << (r.header ? " header" : " no header"));
        QDir(folder()).removeRecursively();
        QDir().mkpath(folder());
        for (int back = 0; back <= 100; ++back)
            touch(day(today.addDays(-back).toString("yyyy-MM-dd").toUtf8()));
        for (const char *other : {"SprzTransaction_2000-01-01.txt", "SprzTransaction2000-01-01.log",
                                  "SprzTransactionX_2000-01-01.log", "SprzTransaction.log"})
            touch(folder() + other);

        auto log = TVASKlog::New("SprzTransaction.log");
        // Both settings have to be in place before the first entry, because that is when the
        // deletion runs.
        log->SetMaxFileCount(r.maxFileCount);
        log->SetHeaderFooterON(r.header);
        log->Put("x", true);

        QStringList expected{"SprzTransaction_2000-01-01.txt", "SprzTransaction2000-01-01.log",
                             "SprzTransactionX_2000-01-01.log", "SprzTransaction.log"};
        for (int back = 0; back < r.kept; ++back)
            expected << "SprzTransaction_" + today.addDays(-back).toString("yyyy-MM-dd") + ".log";
        expected.sort();
        EXPECT_EQ(files(), expected);
        EXPECT_TRUE(read(day("2024-03-05")).endsWith(" x\r\n"));
    }
}

TEST_F(DailyLogTest, DeletionRunsOnlyOnAChangeOfDay)
{
    auto log = TVASKlog::New("SprzTransaction.log");
    log->SetMaxFileCount(14);
    log->Put("x", true);
    touch(day("2024-01-01"));
    log->Put("y", true);
    EXPECT_TRUE(QFileInfo::exists(day("2024-01-01")));
    // The next day's first entry runs the deletion again. Only three dated files exist by then,
    // fewer than the 12 that a maximum of 14 keeps, so it is the date in the name that decides and
    // not the number of files.
    clock.advanceMs(24 * 3600 * 1000);
    log->Put("z", true);
    EXPECT_FALSE(QFileInfo::exists(day("2024-01-01")));
    EXPECT_TRUE(QFileInfo::exists(day("2024-03-05")));
}

TEST_F(DailyLogTest, RenamingWritesTheBufferToTheOldFileFirst)
{
    auto log = TVASKlog::New("SprzTransaction.log");
    log->Put("a", true);
    log->Put("b");
    log->SetLogFileName("SprzTransaction.log"); // same name: the buffer stays
    EXPECT_FALSE(read(day("2024-03-05")).contains(" b"));
    // A new name first writes the waiting "b" to the old file. The folder part is dropped and the
    // extension .txt is kept.
    log->SetLogFileName("sub\\Other.txt");
    EXPECT_TRUE(read(day("2024-03-05")).endsWith("14:07:09:042 a\r\n14:07:09:042 b\r\n"));
    log->Put("c", true);
    // No header here: the instance already wrote its header for this day, and a new name does not
    // bring another.
    EXPECT_EQ(read(folder() + "Other_2024-03-05.txt"), "14:07:09:042 c\r\n");
}

TEST_F(DailyLogTest, LogDirIsCreatedAndUsed)
{
    auto log = TVASKlog::New("a.log");
    log->SetLogDir(tmp() + "/x/y");
    // The folder, with its parents, is made by SetLogDir itself and not by the first entry.
    EXPECT_TRUE(QFileInfo(tmp() + "/x/y").isDir());
    log->Put("a", true);
    EXPECT_EQ(log->LogDir(), tmp() + "/x/y/");
    EXPECT_TRUE(QFileInfo::exists(tmp() + "/x/y/a_2024-03-05.log"));
}

TEST_F(DailyLogTest, MissingFolderLosesEntriesWithoutCreatingIt)
{
    auto log = TVASKlog::New("a.log");
    // Removed after the log was made. Put does not create the folder again, so the entry is lost
    // without an exception.
    QDir(folder()).removeRecursively();
    EXPECT_NO_THROW(log->Put("a", true));
    EXPECT_FALSE(QFileInfo::exists(folder()));
}

TEST_F(DailyLogTest, GetHEX)
{
    const unsigned char bytes[] = {0x00, 0x1F, 0xA0};
    const char text[] = "Ab\tc";
    static unsigned char big[20000];
    // The length is in bytes, so the two bytes of "ł" give one character. A null pointer or a
    // length below 1 gives an empty text, and more than 16384 bytes only the dots. Exactly 16384
    // bytes are still written out, as 32768 hex digits.
    const struct { const void *p; int len; bool hex; QString result; } rows[] = {
        {bytes, 3, true, "001FA0"},
        {bytes, 1, true, "00"},
        {text, 4, false, "Ab\tc"},
        {"\xc5\x82", 2, false, QString::fromUtf8("ł")},
        {bytes, 0, true, ""},
        {bytes, -1, true, ""},
        {nullptr, 3, true, ""},
        {big, 20000, true, " ...... "},
        {big, 16385, false, " ...... "},
        {big, 16384, true, QString(2 * 16384, QLatin1Char('0'))},
    };
    for (const auto &r : rows) {
        // The result is cut to ten characters, as the longest row would fill the message with
        // 32768 zeros.
        SCOPED_TRACE(testing::Message() << r.len << " " << r.result.left(10).toStdString());
        EXPECT_EQ(TDDPumplog::GetHEX(r.p, r.len, r.hex), r.result);
    }
}

TEST_F(DailyLogTest, ThreadsSharingOneLogKeepWholeLines)
{
    constexpr int kThreads = 4, kLines = 200;
    auto log = TVASKlog::New("SprzTransaction.log");
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&log, t] {
            // Every third entry is put with true, so direct writes and buffered entries from four
            // threads cross each other.
            for (int i = 0; i < kLines; ++i)
                log->Put(QString("t%1 line %2").arg(t).arg(i), i % 3 == 0);
        });
    for (auto &th : threads)
        th.join();
    // Ends the log so that entries still buffered are in the file before it is read.
    log.reset();
    QList<QByteArray> lines = read(day("2024-03-05")).split('\n');
    // Four header lines, 800 entries and the empty rest after the last line break make 805.
    ASSERT_EQ(lines.size(), 4 + kThreads * kLines + 1);
    lines = lines.mid(4, kThreads * kLines);
    // The order between threads is open. Comparing sorted lists still shows a lost, doubled or
    // torn line.
    std::sort(lines.begin(), lines.end());
    QList<QByteArray> expected;
    for (int t = 0; t < kThreads; ++t)
        for (int i = 0; i < kLines; ++i)
            expected << QString("14:07:09:042 t%1 line %2\r").arg(t).arg(i).toUtf8();
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(lines, expected);
}

// Entries put on a thread while a deferral is open there wait for the
// outermost one to close, then go to each log's file in one write at the
// times they were put; another thread's entries do not wait.
TEST_F(DailyLogTest, EntriesOfADeferralAreWrittenWhenItClosesAtTheirTimes)
{
    auto sprz = TVASKlog::New("SprzTransaction.log");
    auto gen = TVASKlog::New("GeneratorDok.log");
    const QString genDay = folder() + "GeneratorDok_2024-03-05.log";
    {
        TLogDeferral outer;
        sprz->Put("one", true);
        clock.advanceMs(5);
        gen->Put("g1", true);
        {
            // Closing the inner deferral writes nothing, because the outer one is still open.
            TLogDeferral inner;
            sprz->Put("two", false);
        }
        // Not even the day header is written while the entries wait, so neither file exists.
        EXPECT_EQ(read(day("2024-03-05")), "<missing>");
        EXPECT_EQ(read(genDay), "<missing>");
        // This thread has no deferral open, so its entry is written at once and brings the day
        // header of the shared log with it.
        std::thread other([&] { sprz->Put("other", true); });
        other.join();
        EXPECT_EQ(read(day("2024-03-05")), dayHeader("2024-03-05 14:07:09:047") + "14:07:09:047 other\r\n");
        clock.advanceMs(3);
        sprz->Put("three", true);
    }
    // The held entries follow "other" although "one" is older, since the file is in order of
    // writing while each entry keeps its own time. The one put with false is written at the close
    // too.
    EXPECT_EQ(read(day("2024-03-05")), dayHeader("2024-03-05 14:07:09:047")
                                           + "14:07:09:047 other\r\n14:07:09:042 one\r\n14:07:09:047 two\r\n"
                                             "14:07:09:050 three\r\n");
    // The header has the time of the entry, 047, although the write took place at 050.
    EXPECT_EQ(read(genDay), dayHeader("2024-03-05 14:07:09:047") + "14:07:09:047 g1\r\n");
}

// An exception leaving the deferral's scope writes its entries, and a log
// that goes while the deferral is open writes its own first.
TEST_F(DailyLogTest, DeferredEntriesSurviveAnExceptionAndTheirLogsEnd)
{
    auto sprz = TVASKlog::New("SprzTransaction.log");
    try {
        // The deferral is destroyed while the exception leaves the try block, and that writes its
        // entry.
        TLogDeferral d;
        sprz->Put("before the error", true);
        throw std::runtime_error("save failed");
    } catch (const std::runtime_error &) {
    }
    EXPECT_EQ(read(day("2024-03-05")), dayHeader("2024-03-05 14:07:09:042") + "14:07:09:042 before the error\r\n");

    const QString other = folder() + "Inny_2024-03-05.log";
    TLogDeferral d;
    auto inny = TVASKlog::New("Inny.log");
    inny->Put("last words", true);
    EXPECT_EQ(read(other), "<missing>");
    // The log ends before the deferral does, so its entries have to go out now, while the log
    // still exists.
    inny.reset();
    EXPECT_EQ(read(other), dayHeader("2024-03-05 14:07:09:042") + "14:07:09:042 last words\r\n");
}

TEST_F(DailyLogTest, DebugLinesOnlyWhenTheSettingSwitchesThemOn)
{
    // The normal lines and the error log are written whatever the setting;
    // the debug lines only with "Debug" 1 while logging is on.
    const struct { const char *debug; int logging; bool on; } rows[] = {
        {nullptr, 1, false}, {"0", 1, false}, {"1", 1, true}, {"true", 1, true},
        {"yes?", 1, false}, {"1", 0, false},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(std::string(r.debug ? r.debug : "(absent)") + " logging " + std::to_string(r.logging));
        platform::MachineSettings reg;
        // Clears the Debug value of the previous row, so that a null entry really means an absent
        // value. The folder goes with it and is stored again.
        reg.deleteKey(vask::test::kLogKey);
        ASSERT_TRUE(reg.writeString(vask::test::kLogKey, "Log", folder()));
        reg.writeInteger(vask::test::kLogKey, "ZapisLogow", r.logging);
        if (r.debug)
            reg.writeString(vask::test::kLogKey, "Debug", r.debug);
        QFile::remove(day("2024-03-05"));
        QFile::remove(folder() + "vask_err.log");
        // Has to follow the stored values. IsLogDebugOn then reads the settings itself, where
        // IsLoggingOn would need an earlier call to have done so.
        ScopedLogState fresh(&clock);
        // Asked before anything else of the process: the settings are read.
        EXPECT_EQ(IsLogDebugOn(), r.on);
        {
            auto log = TVASKlog::New("SprzTransaction.log");
            // Without the day header the file holds nothing but the entries and can be compared
            // whole.
            log->SetHeaderFooterON(false);
            log->Put("zwykla", true);
            log->PutDebug("szczegol", true);
            // Put without true, so it is written when the scope ends.
            log->Put("koniec");
        }
        AppendLogLine("blad", "vask_err.log");
        const QByteArray normal = "14:07:09:042 zwykla\r\n";
        const QByteArray debug = r.on ? "14:07:09:042 szczegol\r\n" : "";
        // With logging off there is no file at all, and Debug set to 1 does not change that.
        EXPECT_EQ(read(day("2024-03-05")),
                  r.logging ? normal + debug + "14:07:09:042 koniec\r\n" : QByteArray("<missing>"));
        EXPECT_EQ(read(folder() + "vask_err.log"), "2024-03-05  14:07 - blad\r\n");
    }
}
