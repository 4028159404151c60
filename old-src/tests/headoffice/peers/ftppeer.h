#pragma once

// The FTP server of the FTP tests (ftp_peer.py beside this file) serving a
// throwaway folder to one user and noting the commands it is sent; the test
// program defines VASK_FTP_PEER.

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QProcess>
#include <QString>

#include <gtest/gtest.h>

namespace vask::test {

class FtpPeer
{
public:
    FtpPeer(const QString &root, const QString &user, const QString &password)
        : m_root(root), m_commands(root + QStringLiteral(".commands"))
    {
        QDir().mkpath(root);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(VASK_FTP_PEER), root, user, password, m_commands});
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
    // The commands sent since the last call, each without its argument.
    QStringList takeCommands()
    {
        QFile f(m_commands);
        QStringList out;
        if (f.open(QIODevice::ReadOnly))
            for (const QByteArray &line : f.readAll().split('\n'))
                if (!line.isEmpty())
                    out << QString::fromUtf8(line);
        QFile::remove(m_commands);
        return out;
    }

private:
    QString m_root;
    QString m_commands;
    QProcess m_process;
    int m_port = 0;
};

} // namespace vask::test
