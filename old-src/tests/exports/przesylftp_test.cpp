// The wholesale export's upload through the head office's FTP module, against
// the loopback FTP server of the FTP tests.
#include "exports/accounting/przesylftp.h"

#include "headoffice/peers/ftppeer.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vask::exports::accounting {
namespace {

TEST(PrzesylFTPCentraliTest, SendsTheArchiveAndRefusesAWrongPassword)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The server's root is a folder inside the test's own, so an uploaded file can be read
    // straight from the disk.
    test::FtpPeer peer(dir.filePath(QStringLiteral("root")), QStringLiteral("hurt"), QStringLiteral("tajne"));
    ASSERT_GT(peer.port(), 0);
    const QString lokalny = dir.filePath(QStringLiteral("0042_240531-2200.zip"));
    {
        QFile f(lokalny);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Fourteen bytes take in the literal's closing zero, so the transfer has to carry a zero
        // byte as well.
        f.write(QByteArray("PK\x03\x04 archiwum", 14));
    }

    // The refused login has an object of its own, so nothing of it can carry over into the good
    // one.
    const auto zle = PrzesylFTPCentrali();
    EXPECT_FALSE(zle->ConnectToServer(QStringLiteral("hurt"), QStringLiteral("zle"), QStringLiteral("127.0.0.1"), peer.port()));

    const auto ftp = PrzesylFTPCentrali();
    ASSERT_TRUE(ftp->ConnectToServer(QStringLiteral("hurt"), QStringLiteral("tajne"), QStringLiteral("127.0.0.1"), peer.port()));
    EXPECT_TRUE(ftp->UploadFile(lokalny, QStringLiteral("/0042_240531-2200.zip")));
    QFile wyslany(peer.root() + QStringLiteral("/0042_240531-2200.zip"));
    ASSERT_TRUE(wyslany.open(QIODevice::ReadOnly));
    EXPECT_EQ(wyslany.readAll(), QByteArray("PK\x03\x04 archiwum", 14));
    // A local file that does not exist gives false, even on a connection that has just worked.
    EXPECT_FALSE(ftp->UploadFile(dir.filePath(QStringLiteral("brak.zip")), QStringLiteral("/brak.zip")));
}

} // namespace
} // namespace vask::exports::accounting
