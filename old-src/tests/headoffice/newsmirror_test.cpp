#include "headoffice/dmconnectftp.h"

#include "peers/ftppeer.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace vask;
using vask::headoffice::TdmConnectFTP;
using vask::headoffice::TNewsUstawienia;

namespace {

// The real client, with a listing line added and a download that breaks off.
class AlteredFtp : public net::IFtpClient
{
public:
    QString entryPath(const net::FtpLogin &l) override { return real().entryPath(l); }
    bool folderExists(const net::FtpLogin &l, const QString &f) override { return real().folderExists(l, f); }
    // The extra text is added to each listing, so the odd names turn up in the subfolders as well
    // as at the top.
    QByteArray list(const net::FtpLogin &l, const QString &f) override { return real().list(l, f) + extraLine; }
    QByteArray download(const net::FtpLogin &l, const QString &p) override
    {
        // The count is raised before the comparison, so the first download is number 1 and a
        // failAt of 0 never matches.
        if (++downloads == failAt)
            throw net::FtpError(QStringLiteral("Połączenie przerwane"));
        // The peer has no such file. Answering here means that a mirror which followed ../x would
        // really write something, and the test would see it.
        if (p.endsWith(QLatin1String("/x")))
            return "zly";
        return real().download(l, p);
    }
    void upload(const net::FtpLogin &l, const QString &p, const QByteArray &d) override { real().upload(l, p, d); }
    void remove(const net::FtpLogin &l, const QString &p) override { real().remove(l, p); }
    QDateTime modified(const net::FtpLogin &l, const QString &p) override { return real().modified(l, p); }
    qint64 size(const net::FtpLogin &l, const QString &p) override { return real().size(l, p); }

    QByteArray extraLine;
    int failAt = 0;
    int downloads = 0;

private:
    static net::IFtpClient &real() { return net::curlFtpClient(); }
};

class NewsMirrorTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_dir = new QTemporaryDir;
        s_peer = new test::FtpPeer(s_dir->filePath(QStringLiteral("root")), QStringLiteral("news"),
                                   QStringLiteral("haslo-wiadomosci"));
    }
    // The peer goes first because it serves a folder inside s_dir.
    static void TearDownTestSuite()
    {
        delete s_peer;
        delete s_dir;
    }
    void SetUp() override
    {
        // Tests may delete remote files, such as the marker, so the whole tree is put up again
        // each time.
        QDir(s_peer->root()).removeRecursively();
        put(QStringLiteral("strona/index.html"), "<html>Aktualności</html>");
        put(QStringLiteral("strona/logo.2024.png"), "PNG");
        put(QStringLiteral("strona/img/zdjęcie 1.jpg"), "JPG");
        put(QStringLiteral("strona/img/male/a1.gif"), "GIF");
        put(QStringLiteral("strona/znacznik.txt"), "2024-05-31");
        remoteMarkerTime = QDateTime(QDate(2024, 5, 31), QTime(12, 0), QTimeZone::utc());
        QFile marker(remote(QStringLiteral("strona/znacznik.txt")));
        // Opened for reading and writing because a write-only open would empty the file, and
        // setFileTime() needs it open.
        ASSERT_TRUE(marker.open(QIODevice::ReadWrite));
        ASSERT_TRUE(marker.setFileTime(remoteMarkerTime, QFileDevice::FileModificationTime));
    }
    static QString remote(const QString &rel) { return QDir(s_peer->root()).filePath(rel); }
    static void put(const QString &rel, const QByteArray &data)
    {
        const QString path = remote(rel);
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
    }
    // The target folder does not exist at this point; the mirror or localMarker() has to create
    // it. The port is asked from the running peer.
    TNewsUstawienia settings() const
    {
        TNewsUstawienia u;
        u.Host = QStringLiteral("127.0.0.1");
        u.Port = s_peer->port();
        u.Username = QStringLiteral("news");
        u.Password = QStringLiteral("haslo-wiadomosci");
        u.PassiveMode = true;
        u.FtpPath = QStringLiteral("strona");
        u.DiscPath = m_local.filePath(QStringLiteral("wiadomosci"));
        u.FileName = QStringLiteral("znacznik.txt");
        return u;
    }
    // Empty settings stand for the usual ones, recognised by an empty host. A new object for each
    // call means that a later run can rely only on what is on disk.
    bool mirror(net::IFtpClient *client = nullptr, TNewsUstawienia u = {})
    {
        if (u.Host.isEmpty())
            u = settings();
        TdmConnectFTP dm(u, client);
        return dm.SetHtmlFile();
    }
    // Lists from the temporary folder and not from wiadomosci inside it, so a file that landed
    // beside the target shows up too. The iterator promises no order, hence the sort.
    QStringList localFiles() const
    {
        QStringList out;
        const QDir root(m_local.path());
        QDirIterator it(m_local.path(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            out << root.relativeFilePath(it.next());
        out.sort();
        return out;
    }
    // The text differs from the server's, so a replaced marker can be told from one that was left
    // alone.
    void localMarker(const QDateTime &time)
    {
        QDir().mkpath(m_local.filePath(QStringLiteral("wiadomosci")));
        QFile f(m_local.filePath(QStringLiteral("wiadomosci/znacznik.txt")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("stary");
        f.flush(); // the write would stamp the file again when it closes
        ASSERT_TRUE(f.setFileTime(time, QFileDevice::FileModificationTime));
    }

    static QTemporaryDir *s_dir;
    static test::FtpPeer *s_peer;
    QTemporaryDir m_local;
    QDateTime remoteMarkerTime;
};

QTemporaryDir *NewsMirrorTest::s_dir = nullptr;
test::FtpPeer *NewsMirrorTest::s_peer = nullptr;

// Kept in sorted order, since it is compared directly with the result of localFiles().
const QStringList kWholeTree{QStringLiteral("wiadomosci/img/male/a1.gif"), QStringLiteral("wiadomosci/img/zdjęcie 1.jpg"),
                             QStringLiteral("wiadomosci/index.html"), QStringLiteral("wiadomosci/logo.2024.png"),
                             QStringLiteral("wiadomosci/znacznik.txt")};

TEST_F(NewsMirrorTest, AnOlderLocalMarkerBringsTheWholeTreeOnceAndANewerOneNothing)
{
    localMarker(remoteMarkerTime.addSecs(-60));
    ASSERT_TRUE(mirror());
    EXPECT_EQ(localFiles(), kWholeTree);
    QFile marker(m_local.filePath(QStringLiteral("wiadomosci/znacznik.txt")));
    ASSERT_TRUE(marker.open(QIODevice::ReadOnly));
    EXPECT_EQ(marker.readAll(), QByteArray("2024-05-31"));
    // The local marker takes over the server's time and not the time of the download; this is what
    // makes the next comparison come out equal.
    EXPECT_EQ(QFileInfo(marker).lastModified().toUTC(), remoteMarkerTime);
    EXPECT_EQ(QFile(m_local.filePath(QStringLiteral("wiadomosci/img/zdjęcie 1.jpg"))).size(), 3);

    // The marker now as old as the server's, then newer: nothing comes.
    for (const QDateTime &t : {remoteMarkerTime, remoteMarkerTime.addSecs(3600)}) {
        // The removed page serves as a probe: a mirror that ran would bring it back. The marker
        // cannot show this by its presence, because localMarker() has just written it.
        QFile::remove(m_local.filePath(QStringLiteral("wiadomosci/index.html")));
        localMarker(t);
        EXPECT_FALSE(mirror());
        EXPECT_FALSE(QFile::exists(m_local.filePath(QStringLiteral("wiadomosci/index.html"))));
    }
}

TEST_F(NewsMirrorTest, NothingComesWithoutTheRemoteMarkerOrAServer)
{
    // A folder of the family's Windows programs is no folder here.
    TNewsUstawienia windows = settings();
    windows.DiscPath = QStringLiteral("C:\\vask\\wiadomosci");
    EXPECT_FALSE(mirror(nullptr, windows));
    EXPECT_FALSE(QFileInfo::exists(windows.DiscPath));

    // The rest of the remote tree is still there and there is no local marker, yet without the
    // server's marker nothing may be fetched.
    QFile::remove(remote(QStringLiteral("strona/znacznik.txt")));
    EXPECT_FALSE(mirror());
    EXPECT_EQ(localFiles(), QStringList());

    // The settings' defaults: a single space everywhere.
    TNewsUstawienia blank;
    blank.Host = QStringLiteral(" ");
    blank.FtpPath = blank.DiscPath = blank.FileName = QStringLiteral(" ");
    TdmConnectFTP dm(blank);
    EXPECT_FALSE(dm.ConnectToFtp());
    EXPECT_FALSE(dm.SetHtmlFile());
    EXPECT_EQ(localFiles(), QStringList());
}

TEST_F(NewsMirrorTest, ANameLeadingOutOfTheFolderIsRefused)
{
    AlteredFtp ftp;
    // The first name would land one level up, beside wiadomosci in the temporary folder; the
    // second contains a backslash. Both are skipped without failing the run, which still brings
    // the whole regular tree.
    ftp.extraLine = "-rw-r--r--   1 ftp ftp     3 May 31 22:00 ../x\r\n"
                    "-rw-r--r--   1 ftp ftp     3 May 31 22:00 a\\b\r\n";
    ASSERT_TRUE(mirror(&ftp));
    EXPECT_EQ(localFiles(), kWholeTree);
    EXPECT_FALSE(QFile::exists(m_local.filePath(QStringLiteral("x"))));
}

TEST_F(NewsMirrorTest, AMirrorBrokenOffRunsAgainWhole)
{
    AlteredFtp ftp;
    // Downloads 1 and 2 are stored and the third throws; the exception must end as a false result
    // and not leave SetHtmlFile().
    ftp.failAt = 3;
    EXPECT_FALSE(mirror(&ftp));
    // Two files came, the marker did not.
    EXPECT_EQ(localFiles().size(), 2);
    // The marker has to come after the other files. If it were stored before the break, the next
    // run would find equal times and leave the tree incomplete.
    EXPECT_FALSE(QFile::exists(m_local.filePath(QStringLiteral("wiadomosci/znacznik.txt"))));
    ASSERT_TRUE(mirror());
    EXPECT_EQ(localFiles(), kWholeTree);
}

// The files are checked straight after StopNews(false), so that call must let a started mirror
// finish before it returns. The second start must do nothing although the local folder has been
// deleted, so the fact that it already ran is remembered outside that folder.
TEST_F(NewsMirrorTest, TheThreadMirrorsOnceAfterTheFirstStart)
{
    headoffice::startNews(settings());
    headoffice::StopNews(false);
    EXPECT_EQ(localFiles(), kWholeTree);
    QDir(m_local.path()).removeRecursively();
    headoffice::startNews(settings());
    headoffice::StopNews(false);
    EXPECT_EQ(localFiles(), QStringList());
}

} // namespace
