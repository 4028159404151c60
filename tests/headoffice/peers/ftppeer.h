#pragma once

// The FTP server of the FTP tests (ftp_peer.py beside this file) serving a
// throwaway folder to one user; the test program defines VASK_FTP_PEER.

#include <QDir>
#include <QProcess>
#include <QString>

#include <gtest/gtest.h>

namespace vask::test {

class FtpPeer
{
public:
    FtpPeer(const QString &root, const QString &user, const QString &password) : m_root(root)
    {
        QDir().mkpath(root);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(VASK_FTP_PEER), root, user, password});
        // The port comes once the server listens.
        if (m_process.waitForReadyRead(60000))
            m_port = m_process.readLine().trimmed().toInt();
        if (m_port <= 0)
            ADD_FAILURE() << "the FTP test server gave no port within 60 s: " << m_process.errorString().toStdString();
    }
    ~FtpPeer()
    {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(10000))
            m_process.kill();
        m_process.waitForFinished(10000);
    }
    FtpPeer(const FtpPeer &) = delete;
    FtpPeer &operator=(const FtpPeer &) = delete;

    int port() const { return m_port; }
    QString root() const { return m_root; }

private:
    QString m_root;
    QProcess m_process;
    int m_port = 0;
};

} // namespace vask::test
