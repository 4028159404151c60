/*
 * Tests how messages travel between client and server, over TCP and through files. SendData frames
 * the text for TCP or writes it to a request file, keeps a copy on disk and starts the wait;
 * answers come back through ONLoadData, failures through OnError. The wait ends with the client's
 * DataOK or, after the permitted number of sends, with error 1, while an unreachable server gives
 * error 2. A simulated server and a manual clock let the tests run through long deadlines.
 */
#include "devices/fiscal/forcom/edorvanetermtransport.h"

#include "forcomharness.h"
#include "support/tempenv.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <unistd.h>

namespace vask::devices {
namespace {

using test::ForComHarness;
using vask::test::ForComSimulator;

TEST(ForComTransportTest, FrameCarriesTheNameAndTheLengthLittleEndian)
{
    const QByteArray text(300, 'x');
    const QByteArray frame = TdmEDorvaneTerminalTransport::BuildFrame(QStringLiteral("65A1C3F0.001"), text);
    ASSERT_EQ(frame.size(), 16 + 300);
    EXPECT_EQ(frame.left(12), QByteArray("65A1C3F0.001"));
    // 300 is 0x0000012C, so the bytes run 2C 01 00 00, lowest first. Twelve bytes of name and four
    // of length make the 16-byte header.
    EXPECT_EQ(frame.mid(12, 4), QByteArray::fromHex("2C010000"));
    EXPECT_EQ(frame.mid(16), text);
    // A 13-character name (workstation 1234): the frame carries its first 12.
    EXPECT_EQ(TdmEDorvaneTerminalTransport::BuildFrame(QStringLiteral("65A1C3F0.1234"), "a").left(12),
              QByteArray("65A1C3F0.123"));
}

TEST(ForComTransportTest, MessageNameIsLocalEpochSecondsInHexAndTheWorkstation)
{
    // The local wall-clock digits are counted as if they were UTC, so the expected number does not
    // depend on the time zone of the machine running the test.
    vask::test::ManualClock clock(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9, 600)));
    // 2024-03-05 14:07:09 counted as UTC is 1709647629; .600 rounds up.
    const QString hex = QString::number(1709647630LL, 16).toUpper();
    // The workstation is padded to at least three digits but not cut, so 1234 gives a name of 8 +
    // 1 + 4 = 13 characters, one more than a frame can carry.
    struct Case
    {
        int workstation;
        QString name;
    } cases[] = {{1, hex + QStringLiteral(".001")}, {7, hex + QStringLiteral(".007")}, {1234, hex + QStringLiteral(".1234")}};
    for (const Case &c : cases) {
        TdmEDorvaneTerminalTransport t(clock, c.workstation);
        EXPECT_EQ(t.MakeMessageName(), c.name) << c.workstation;
    }
    TdmEDorvaneTerminalTransport t(clock, 1234);
    EXPECT_EQ(t.MakeMessageName().size(), 13);
    // Early dates still give 8 digits.
    vask::test::ManualClock early(QDateTime(QDate(1970, 1, 2), QTime(0, 0)));
    // One day is 86400 seconds, 0x15180, filled up with zeros to eight digits.
    EXPECT_EQ(TdmEDorvaneTerminalTransport(early, 1).MakeMessageName(), QStringLiteral("00015180.001"));
}

TEST(ForComTransportTest, FrameReaderJoinsSplitFramesAndDropsBadLengths)
{
    const QByteArray a = ForComSimulator::frame("AAAAAAAA.001", "first");
    const QByteArray b = ForComSimulator::frame("BBBBBBBB.001", "second");
    QList<QByteArray> got;
    auto take = [&](const QByteArray &, const QByteArray &t) { got.append(t); };

    // The second frame breaks off inside its 12-byte name. Those ten bytes must stay in buf,
    // because the rest is appended to them before the next call.
    QByteArray buf = a + b.left(10);
    TdmEDorvaneTerminalTransport::TakeFrames(buf, take);
    EXPECT_EQ(got, QList<QByteArray>({"first"}));
    EXPECT_EQ(buf, b.left(10));
    buf += b.mid(10);
    TdmEDorvaneTerminalTransport::TakeFrames(buf, take);
    EXPECT_EQ(got, QList<QByteArray>({"first", "second"}));
    EXPECT_TRUE(buf.isEmpty());

    struct Case
    {
        const char *what;
        QByteArray header;
    } bad[] = {{"length 0", QByteArray::fromHex("00000000")}, {"length 16385", QByteArray::fromHex("01400000")},
               {"length 2^32-1", QByteArray::fromHex("FFFFFFFF")}};
    for (const Case &c : bad) {
        got.clear();
        // A valid frame follows the bad one and is lost with it: after a wrong length the start of
        // the next frame cannot be known, so the whole buffer goes.
        buf = QByteArray("XXXXXXXX.001") + c.header + "garbage" + a;
        TdmEDorvaneTerminalTransport::TakeFrames(buf, take);
        EXPECT_TRUE(got.isEmpty()) << c.what;
        EXPECT_TRUE(buf.isEmpty()) << c.what;
    }
    // The longest text there may be is taken.
    got.clear();
    buf = ForComSimulator::frame("CCCCCCCC.001", QByteArray(16384, 'z'));
    TdmEDorvaneTerminalTransport::TakeFrames(buf, take);
    ASSERT_EQ(got.size(), 1);
    EXPECT_EQ(got.first().size(), 16384);
}

TEST(ForComTransportTest, TwoFramesInOneWriteAndASplitFrameReachTheClientOnceInOrder)
{
    for (const bool together : {true, false}) {
        ForComHarness h;
        // Neither text has an FH or CA line; the transport passes on what is framed and leaves the
        // checking of the content to the client.
        h.sim.setResponder([](const QByteArray &) { return QList<QByteArray>{"eins", "zwei"}; });
        h.sim.setTogether(together);
        h.sim.setSplitAt(together ? 0 : 7);
        QList<QByteArray> got;
        QStringList log;
        h.transport.ONLoadData = [&](const QByteArray &t) { got.append(t); };
        h.transport.OnSaveLog = [&](const QString &l) { log.append(l); };
        ASSERT_TRUE(h.transport.SendData("FH\t6\n", 1, '6', 180));
        EXPECT_TRUE(h.transport.WaitForAnswer);
        EXPECT_TRUE(h.serveUntil([&] { return got.size() >= 2; })) << together;
        EXPECT_EQ(got, QList<QByteArray>({"eins", "zwei"})) << together;
        ASSERT_EQ(h.sim.receivedCount(), 1);
        const ForComSimulator::Frame sent = h.sim.received().first();
        EXPECT_EQ(sent.text, QByteArray("FH\t6\n"));
        EXPECT_EQ(QString::fromLatin1(sent.name), h.transport.FileInfo.Name);
        EXPECT_TRUE(log.contains(QStringLiteral("Wysłano [ ") + h.transport.FileInfo.Name + QStringLiteral(" (5) FH\t6\n ] ")))
            << log.join(QLatin1Char('|')).toStdString();
    }
}

TEST(ForComTransportTest, NoAnswerResendsUpToMaxSendRepeatThenErrorOne)
{
    for (const int repeat : {1, 2}) {
        ForComHarness h;
        h.stepMs = 500;
        h.sim.setMode(ForComSimulator::Mode::Silence);
        QList<int> errors;
        QStringList log;
        h.transport.OnError = [&](int code) { errors.append(code); };
        h.transport.OnSaveLog = [&](const QString &l) { log.append(l); };
        ASSERT_TRUE(h.transport.SendData("FH\t7\n", repeat, '7', 40));
        // The loop is bounded, so a transport that reports no error fails the check below instead
        // of hanging the test.
        for (int i = 0; i < 400 && errors.isEmpty(); ++i)
            h.clock.waitMs(5);
        EXPECT_EQ(errors, QList<int>({1})) << repeat;
        // repeat counts the sends in total, not those after the first: 2 means two sends, two
        // expired waits of 40 s, two log lines and a single error.
        EXPECT_EQ(h.transport.SendBuffer.SendCount, repeat);
        EXPECT_TRUE(h.serveUntil([&] { return h.sim.receivedCount() == repeat; }));
        EXPECT_EQ(log.count(QStringLiteral("Brak odpowiedzi  w czasie 40 sec ")), repeat);
        EXPECT_FALSE(h.transport.WaitTimerActive());
    }
}

TEST(ForComTransportTest, NoServerIsErrorTwoAndNotSent)
{
    ForComHarness h;
    h.transport.TCPIPInfo.Port = 1;   // nothing listens there
    QList<int> errors;
    QStringList log;
    h.transport.OnError = [&](int code) { errors.append(code); };
    h.transport.OnSaveLog = [&](const QString &l) { log.append(l); };
    EXPECT_FALSE(h.transport.SendData("FH\t7\n", 2, '7', 40));
    ASSERT_FALSE(errors.isEmpty());
    EXPECT_EQ(errors.last(), 2);
    EXPECT_FALSE(h.transport.WaitForAnswer);
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const QString &l) { return l.startsWith(QStringLiteral("NIE Wysłano [ ")); }));
}

TEST(ForComTransportTest, EveryMessageLeavesAPrivateCopy)
{
    vask::test::ScopedInstallation install;
    ForComHarness h;
    const QString dir = h.transport.CopyFolder();
    QDir().mkpath(dir);
    QFile old(dir + QStringLiteral("00000001.001"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    ASSERT_TRUE(old.open(QIODevice::ReadWrite));
    // The file time can be set only on an open file. The content was written and closed before, so
    // no later flush moves the time back to now.
    old.setFileTime(QDateTime::currentDateTime().addDays(-8), QFileDevice::FileModificationTime);
    old.close();

    ASSERT_TRUE(h.transport.SendData("FH\t5\n", 1, '5', 15));
    const QString copy = dir + h.transport.FileInfo.Name;
    QFile f(copy);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("FH\t5\n"));
    EXPECT_EQ(QFileInfo(dir).permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup | QFile::WriteGroup
                                              | QFile::ExeGroup | QFile::ExeOther),
              QFile::Permissions());
    // The old file was placed there after the harness was made, so its removal happens during
    // SendData.
    EXPECT_FALSE(QFile::exists(old.fileName())) << "copies older than 7 days go";
}

TEST(ForComTransportTest, FileModeWritesTheRequestAndTakesOnlyOurOwnAnswerFile)
{
    vask::test::ScopedInstallation install;
    ForComHarness h;
    h.transport.SetWorkMode(TEDorvaneWorkMode::File);
    h.transport.Connect();
    QList<QByteArray> got;
    // The client takes the answer 106 only.
    h.transport.ONLoadData = [&](const QByteArray &t) {
        // A delivered answer does not end the wait by itself; that takes the client's call to
        // DataOK.
        got.append(t);
        if (t.startsWith("FH\t106"))
            h.transport.DataOK();
    };
    ASSERT_TRUE(h.transport.SendData("FH\t6\n", 1, '6', 180));
    const QString name = h.transport.FileInfo.Name;
    // In file mode the bare text is written without the 16-byte header, and the file name does the
    // job of the name field.
    QFile req(QDir(install.root()).filePath(QStringLiteral("REQ/") + name));
    ASSERT_TRUE(req.open(QIODevice::ReadOnly));
    EXPECT_EQ(req.readAll(), QByteArray("FH\t6\n"));

    QDir().mkpath(h.transport.FileInfo.ANSPatch);
    const QString ans = h.transport.FileInfo.ANSPatch + name;
    auto answer = [&](const QByteArray &text) {
        QFile f(ans);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    };
    answer("FH\t106\nobcy\n");
    // Giving a file away needs privileges, so without them this block is skipped rather than
    // failed. The group argument -1 leaves the group as it is.
    if (::chown(QFile::encodeName(ans).constData(), ::getuid() + 1000, gid_t(-1)) == 0) {
        h.transport.TimerWaitTick();
        EXPECT_TRUE(got.isEmpty()) << "another user's file is no answer";
        EXPECT_TRUE(h.transport.WaitForAnswer);
    }
    // Rewriting the file would keep its foreign owner, so it is removed and created anew as our
    // own.
    QFile::remove(ans);
    answer("FH\t999\n");
    h.transport.TimerWaitTick();
    EXPECT_EQ(got, QList<QByteArray>({"FH\t999\n"}));
    EXPECT_FALSE(QFile::exists(ans)) << "a refused answer goes";
    EXPECT_TRUE(h.transport.WaitForAnswer);
    EXPECT_TRUE(h.transport.WaitTimerActive()) << "the wait goes on";
    // The refused file is gone, so another tick finds nothing and does not deliver it a second
    // time.
    h.transport.TimerWaitTick();
    EXPECT_EQ(got.size(), 1);

    answer("FH\t106\nIA\t1\n");
    h.transport.TimerWaitTick();
    EXPECT_EQ(got.size(), 2);
    EXPECT_FALSE(h.transport.WaitForAnswer);
    EXPECT_FALSE(QFile::exists(ans));
    EXPECT_FALSE(h.transport.WaitTimerActive());
}

} // namespace
} // namespace vask::devices
