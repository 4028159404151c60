/*
 * Tests the FTP transfer from its parts up to whole sessions. Listing lines and paths are checked
 * as plain functions, the speed figures with a stub client and a clock moved by hand, and the rest
 * against an FTP server on loopback. The server tests share one peer, started once for the suite,
 * while the files in its root are rebuilt before each test, so a test may change them freely.
 * Results are mostly read from the transfer object's own members after a call, and those hold only
 * until the next one.
 */
#include "headoffice/dmftptransfer.h"

#include "peers/ftppeer.h"
#include "support/manualclock.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace vask;
using vask::headoffice::TdmFTPTransfer;

namespace {

struct ListingCase
{
    // Without its line end, which the test adds.
    const char *line;
    const char *name; // nullptr: left out
    // Not looked at when the name is null.
    bool folder;
};

// Empty: it only ties the parameter type to the suite.
class FtpListingLines : public ::testing::TestWithParam<ListingCase>
{
};

TEST_P(FtpListingLines, GiveTheWholeNameAfterTheFixedFields)
{
    const ListingCase c = GetParam();
    const QList<net::FtpEntry> entries = net::parseFtpListing(QByteArray(c.line) + "\r\n");
    // A line to be left out must give no entry at all, so there is nothing further to compare.
    if (!c.name) {
        EXPECT_TRUE(entries.isEmpty()) << c.line;
        return;
    }
    ASSERT_EQ(entries.size(), 1) << c.line;
    EXPECT_EQ(entries[0].name, QString::fromUtf8(c.name));
    EXPECT_EQ(entries[0].folder, c.folder);
}

// Covers Unix dates with a time or a year and DOS dates with two or four digits for the year.
// Blanks inside a name must survive, even two in a row; a link loses its arrow and target and
// counts as a file; the dot folders and the "total" line are dropped.
INSTANTIATE_TEST_SUITE_P(
    UnixAndDos, FtpListingLines,
    ::testing::Values(ListingCase{"drwxr-xr-x   2 ftp ftp  4096 May 31 22:00 ab", "ab", true},
                      ListingCase{"-rw-r--r--   1 ftp ftp    12 May 31  2024 x", "x", false},
                      ListingCase{"-rw-r--r--   1 ftp ftp    12 May 31 22:00 plik z  odstępami.txt",
                                  "plik z  odstępami.txt", false},
                      ListingCase{"lrwxrwxrwx   1 ftp ftp     5 May 31 22:00 nowe -> stare", "nowe", false},
                      ListingCase{"drwxr-xr-x   2 ftp ftp  4096 May 31 22:00 .", nullptr, false},
                      ListingCase{"drwxr-xr-x   2 ftp ftp  4096 May 31 22:00 ..", nullptr, false},
                      ListingCase{"total 12", nullptr, false},
                      ListingCase{"05-31-24  10:00PM       <DIR>          Nowy folder", "Nowy folder", true},
                      ListingCase{"05-31-2024  10:00PM               1234 a b.txt", "a b.txt", false},
                      ListingCase{"05-31-24  10:00PM       <DIR>          ..", nullptr, false}));

TEST(FtpPaths, JoinAndRefuse)
{
    // An absolute path replaces the folder, an empty one leaves it, and going up from the root
    // stays there. For "/a" with "./x/../y" the dot is dropped and x is cancelled by the step up,
    // which leaves "/a/y".
    const struct
    {
        const char *folder, *path, *joined;
    } joins[] = {{"/a/b", "c", "/a/b/c"}, {"/a/b", "/c", "/c"}, {"/a/b", "..", "/a"}, {"/", "..", "/"},
                 {"/a", "./x/../y", "/a/y"}, {"/", "", "/"}};
    for (const auto &j : joins)
        EXPECT_EQ(net::joinFtpPath(QString::fromUtf8(j.folder), QString::fromUtf8(j.path)), QString::fromUtf8(j.joined))
            << j.folder << " + " << j.path;

    // Both kinds of slash count as separators, and the last name starts with a NUL character.
    for (const QString &bad : {QString(), QStringLiteral("."), QStringLiteral(".."), QStringLiteral("../x"),
                               QStringLiteral("a\\b"), QStringLiteral("a/b"), QString(QChar(0)) + QStringLiteral("a")})
        EXPECT_FALSE(net::isSafeFtpName(bad)) << bad.toStdString();
    EXPECT_TRUE(net::isSafeFtpName(QStringLiteral("logo.2024.png")));
    // Two leading dots alone are no reason to refuse; only the exact names "." and ".." are.
    EXPECT_TRUE(net::isSafeFtpName(QStringLiteral("..a")));
}

// A client that moves the clock on while it "transfers".
class SlowFtp : public net::IFtpClient
{
public:
    explicit SlowFtp(test::ManualClock &clock) : m_clock(clock) {}
    QString entryPath(const net::FtpLogin &) override { return QStringLiteral("/"); }
    // Says yes to any folder, so connecting and changing folders cannot fail because of the stub.
    bool folderExists(const net::FtpLogin &, const QString &) override { return true; }
    QByteArray list(const net::FtpLogin &, const QString &) override { return {}; }
    QByteArray download(const net::FtpLogin &l, const QString &) override
    {
        // The time passes before the bytes are reported, so the transfer sees 4096 bytes over 2000
        // ms. The progress callback is called without a check, so the login must carry one.
        m_clock.sleepMs(2000);
        l.progress(4096);
        return QByteArray(4096, 'x');
    }
    void upload(const net::FtpLogin &l, const QString &, const QByteArray &data) override
    {
        m_clock.sleepMs(500);
        l.progress(data.size());
    }
    void remove(const net::FtpLogin &, const QString &) override {}
    QDateTime modified(const net::FtpLogin &, const QString &) override { return {}; }
    qint64 size(const net::FtpLogin &, const QString &) override { return 0; }

private:
    // Must be the very clock the transfer reads, or the sleeps would not show in its figures; it
    // also has to outlive this client.
    test::ManualClock &m_clock;
};

TEST(FtpTransferSpeed, ComesFromTheBytesAndTheClock)
{
    test::ManualClock clock;
    SlowFtp client(clock);
    QTemporaryDir dir;
    // The transfer gets only a pointer to the stub, which is declared earlier and so outlives it.
    TdmFTPTransfer ftp(&client, clock);
    ASSERT_TRUE(ftp.ConnectToServer(QStringLiteral("u"), QStringLiteral("p"), QStringLiteral("h"), 21));
    ASSERT_TRUE(ftp.DownloadFile(QStringLiteral("a"), dir.filePath(QStringLiteral("a"))));
    EXPECT_DOUBLE_EQ(ftp.KBReaded, 2.0); // 4 KB in 2 s
    // Nothing else moves the clock, so the start lies exactly the download's 2 seconds back.
    EXPECT_EQ(ftp.StartTime, clock.now().addMSecs(-2000));

    QFile local(dir.filePath(QStringLiteral("b")));
    ASSERT_TRUE(local.open(QIODevice::WriteOnly));
    local.write(QByteArray(1024, 'y'));
    // Closed before the upload, which opens the file by name and would otherwise miss data still
    // in the buffer.
    local.close();
    ASSERT_TRUE(ftp.UploadFile(local.fileName(), QStringLiteral("b")));
    EXPECT_DOUBLE_EQ(ftp.KBWrited, 2.0); // 1 KB in 0.5 s
    // An upload must leave the download's figure alone.
    EXPECT_DOUBLE_EQ(ftp.KBReaded, 2.0);
    // 5 KB in 2.5 seconds gives 2.0, and so does the mean of the two speeds.
    EXPECT_DOUBLE_EQ(ftp.AverageSpeed, 2.0);
}

// Without a connection the calls give false or an empty string and do not throw. The empty text
// differs from the "ERROR" that a connected transfer gives for a missing file.
TEST(FtpTransferDisconnected, DoesNothing)
{
    TdmFTPTransfer ftp;
    EXPECT_FALSE(ftp.ChangeDir(QStringLiteral("/a")));
    EXPECT_FALSE(ftp.GetFileNameList());
    EXPECT_FALSE(ftp.OperationCompleted);
    EXPECT_EQ(ftp.GetFileContent(QStringLiteral("a")), QString());
    EXPECT_EQ(ftp.CurrentDirectory(), QString());
    // The default " " host of the settings.
    EXPECT_FALSE(ftp.ConnectToServer(QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" "), 21));
}

class FtpTransferServer : public ::testing::Test
{
protected:
    // Runs once for the suite, so the peer and its port stay the same across the tests.
    static void SetUpTestSuite()
    {
        s_dir = new QTemporaryDir;
        s_peer = new test::FtpPeer(s_dir->filePath(QStringLiteral("root")), QStringLiteral("stacja"),
                                   QStringLiteral("tajne-haslo"));
    }
    static void TearDownTestSuite()
    {
        // The peer goes first, because its root lies inside the temporary folder.
        delete s_peer;
        delete s_dir;
    }
    void SetUp() override
    {
        QDir root(s_peer->root());
        // Clears what the previous test left, including files it uploaded; mkpath below then
        // creates the root again along with the subfolders.
        root.removeRecursively();
        QDir().mkpath(root.filePath(QStringLiteral("ab/cd")));
        QDir().mkpath(root.filePath(QStringLiteral("nowy folder")));
        // The two texts serve the first-line test: one has CR LF line ends, the other blanks
        // around its first line.
        write(QStringLiteral("x"), "jeden\r\ndwa\r\n");
        write(QStringLiteral("plik z odstępami.txt"), "  pierwsza  \nkolejna\n");
        write(QStringLiteral("ab/1.txt"), "1");
        write(QStringLiteral("ab/2.txt"), "2");
    }
    // The file is closed when f goes out of scope, so the data is on disk before the test starts.
    static void write(const QString &name, const QByteArray &data)
    {
        QFile f(QDir(s_peer->root()).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
    }
    // The default is the password the peer was given in SetUpTestSuite; pass another to have the
    // login refused.
    bool connect(TdmFTPTransfer &ftp, const QString &password = QStringLiteral("tajne-haslo"))
    {
        return ftp.ConnectToServer(QStringLiteral("stacja"), password, QStringLiteral("127.0.0.1"), s_peer->port());
    }

    static QTemporaryDir *s_dir;
    static test::FtpPeer *s_peer;
    // A new local folder per test, unlike the shared one of the server.
    QTemporaryDir m_local;
};

QTemporaryDir *FtpTransferServer::s_dir = nullptr;
test::FtpPeer *FtpTransferServer::s_peer = nullptr;

TEST_F(FtpTransferServer, ListsShortNamesAndNamesWithBlanksInBothModes)
{
    for (bool active : {false, true}) {
        TdmFTPTransfer ftp;
        // The mode is set before connecting, and the listing must come out the same with either
        // data channel.
        ftp.setActive(active);
        ASSERT_TRUE(connect(ftp)) << ftp.ErrorMsg().toStdString();
        EXPECT_EQ(ftp.MainFolder, QStringLiteral("/"));
        ASSERT_TRUE(ftp.GetFileNameList()) << active;
        QStringList files = ftp.NameList;
        // Sorted because the order of a listing is up to the server.
        files.sort();
        EXPECT_EQ(files, QStringList({QStringLiteral("plik z odstępami.txt"), QStringLiteral("x")})) << active;
        ASSERT_TRUE(ftp.GetDirNameList()) << active;
        // The second call must replace the list: a file name left from the first would fail the
        // comparison.
        QStringList dirs = ftp.NameList;
        dirs.sort();
        EXPECT_EQ(dirs, QStringList({QStringLiteral("ab"), QStringLiteral("nowy folder")})) << active;
    }
}

TEST_F(FtpTransferServer, UploadsDownloadsAndDeletes)
{
    TdmFTPTransfer ftp;
    ASSERT_TRUE(connect(ftp));
    const QString local = m_local.filePath(QStringLiteral("wysyłka.zip"));
    QFile f(local);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The length is given because the data has a zero byte in the middle, where a plain C string
    // would end. It counts 16 written bytes and the literal's closing zero. The CR LF and the 0xFF
    // byte would show up any text conversion on the way.
    const QByteArray content("PK\x03\x04\r\n\x00\xff binarne", 17);
    f.write(content);
    f.close();

    // The upload below names no folder, so it must land in the one changed to here.
    ASSERT_TRUE(ftp.ChangeDir(QStringLiteral("nowy folder")));
    ASSERT_TRUE(ftp.UploadFile(local, QStringLiteral("wysyłka.zip"))) << ftp.ErrorMsg().toStdString();
    QFile onServer(QDir(s_peer->root()).filePath(QStringLiteral("nowy folder/wysyłka.zip")));
    ASSERT_TRUE(onServer.open(QIODevice::ReadOnly));
    EXPECT_EQ(onServer.readAll(), content);
    EXPECT_EQ(ftp.GetFileSize(QStringLiteral("wysyłka.zip")), content.size());

    const QString back = m_local.filePath(QStringLiteral("z powrotem"));
    // Uses an absolute path this time, which must work whatever the current folder is.
    ASSERT_TRUE(ftp.DownloadFile(QStringLiteral("/nowy folder/wysyłka.zip"), back));
    QFile b(back);
    ASSERT_TRUE(b.open(QIODevice::ReadOnly));
    EXPECT_EQ(b.readAll(), content);

    ASSERT_TRUE(ftp.DeleteFile(QStringLiteral("wysyłka.zip")));
    EXPECT_FALSE(onServer.exists());
    // Deleting the same name again must fail and set TransFailure.
    EXPECT_FALSE(ftp.DeleteFile(QStringLiteral("wysyłka.zip")));
    EXPECT_TRUE(ftp.TransFailure);
}

TEST_F(FtpTransferServer, TheModesReachTheServerAfterTlsWasAskedFor)
{
    const QString local = m_local.filePath(QStringLiteral("linie.txt"));
    QFile f(local);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("a\r\nb\r\n");
    f.close();
    const struct
    {
        bool binary, active;
        const char *type, *channel;
    } cases[] = {{true, false, "TYPE I", "EPSV"}, {false, false, "TYPE A", "EPSV"}, {true, true, "TYPE I", "EPRT"}};
    for (const auto &c : cases) {
        TdmFTPTransfer ftp;
        ftp.setModeBinary(c.binary);
        ftp.setActive(c.active);
        ASSERT_TRUE(connect(ftp));
        // Throws away the commands sent while connecting, so that the list taken after the upload
        // starts with the upload's own.
        s_peer->takeCommands();
        ASSERT_TRUE(ftp.UploadFile(local, QStringLiteral("linie.txt"))) << ftp.ErrorMsg().toStdString();
        const QStringList sent = s_peer->takeCommands();
        EXPECT_TRUE(sent.contains(QString::fromLatin1(c.type))) << sent.join(QLatin1Char('|')).toStdString();
        // Compared by its start, as EPRT is followed by an address and port.
        EXPECT_TRUE(std::any_of(sent.begin(), sent.end(),
                                [&](const QString &s) { return s.startsWith(QString::fromLatin1(c.channel)); }))
            << sent.join(QLatin1Char('|')).toStdString();
        // TLS is asked for first; this server has none, so it goes on in plain text.
        EXPECT_TRUE(sent.value(0).startsWith(QStringLiteral("AUTH"))) << sent.join(QLatin1Char('|')).toStdString();
    }
}

TEST_F(FtpTransferServer, ChangesFoldersAndEmptiesOneBelowTheRoot)
{
    TdmFTPTransfer ftp;
    ASSERT_TRUE(connect(ftp));
    EXPECT_FALSE(ftp.ChangeDirUp()); // already at the root
    // A failed change must leave the current folder as it was, which the next line checks.
    EXPECT_FALSE(ftp.ChangeDir(QStringLiteral("brak")));
    EXPECT_EQ(ftp.CurrentDirectory(), QStringLiteral("/"));
    ASSERT_TRUE(ftp.ChangeDir(QStringLiteral("ab")));
    ASSERT_TRUE(ftp.ChangeDir(QStringLiteral("cd")));
    EXPECT_EQ(ftp.CurrentDirectory(), QStringLiteral("/ab/cd"));
    ASSERT_TRUE(ftp.ChangeDirUp());
    ASSERT_TRUE(ftp.ChangeDirUp());
    EXPECT_EQ(ftp.CurrentDirectory(), QStringLiteral("/"));

    // Takes a name relative to the current folder and must come back to it. The files 1.txt and
    // 2.txt go, but the subfolder cd stays.
    EXPECT_TRUE(ftp.EmptyDir(QStringLiteral("ab"))) << ftp.ErrorMsg().toStdString();
    EXPECT_EQ(ftp.CurrentDirectory(), QStringLiteral("/"));
    EXPECT_EQ(QDir(QDir(s_peer->root()).filePath(QStringLiteral("ab"))).entryList(QDir::Files), QStringList());
    EXPECT_TRUE(QFileInfo::exists(QDir(s_peer->root()).filePath(QStringLiteral("ab/cd"))));
}

TEST_F(FtpTransferServer, FirstLineErrorTextAndWrongPassword)
{
    TdmFTPTransfer ftp;
    ASSERT_TRUE(connect(ftp));
    // Only the first line is returned, without its CR.
    EXPECT_EQ(ftp.GetFileContent(QStringLiteral("x")), QStringLiteral("jeden"));
    // Blanks at both ends of the line are cut off.
    EXPECT_EQ(ftp.GetFileContent(QStringLiteral("plik z odstępami.txt")), QStringLiteral("pierwsza"));
    EXPECT_EQ(ftp.GetFileContent(QStringLiteral("brak.txt")), QStringLiteral("ERROR"));
    // Kept in a variable because reading the message also clears it, as the second read shows.
    const QString error = ftp.ErrorMsg();
    EXPECT_TRUE(error.startsWith(QStringLiteral(" ["))) << error.toStdString();
    EXPECT_EQ(ftp.ErrorMsg(), QString());

    TdmFTPTransfer wrong;
    EXPECT_FALSE(connect(wrong, QStringLiteral("zle-haslo-123")));
    EXPECT_FALSE(wrong.Connected());
    const QString text = wrong.ErrorMsg();
    EXPECT_FALSE(text.isEmpty());
    // The text may end up in front of a user or in a log, so it must not contain the password that
    // was tried.
    EXPECT_FALSE(text.contains(QStringLiteral("zle-haslo-123"))) << text.toStdString();
}

} // namespace
