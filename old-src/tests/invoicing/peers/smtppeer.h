/*
 * Runs a Python mail server as a child process and lets tests read what it received. The
 * constructor makes the certificate if needed, starts the server and waits for its port; received
 * mails and the login log are then read from a folder of files. The destructor closes the server's
 * input and waits for it to end.
 */
#pragma once

// The mail server of the e-mail tests (smtp_peer.py beside this file) with a
// throwaway certificate; the test program defines VASK_SMTP_PEER.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace vask::test {

// A mail server of python3-aiosmtpd with a throwaway certificate.
class SmtpPeer
{
public:
    SmtpPeer(const QString &mode, const QString &folder) : m_out(folder + QStringLiteral("/mail_") + mode)
    {
        QDir().mkpath(m_out);
        m_cert = folder + QStringLiteral("/cert.pem");
        const QString key = folder + QStringLiteral("/key.pem");
        // Peers in the same folder share one certificate. It is self-signed, so the file from
        // cert() also serves a client as its authority file.
        if (!QFileInfo::exists(m_cert)) {
            QProcess openssl;
            openssl.start(QStringLiteral("openssl"), {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key,
                                                      "-out", m_cert, "-days", "1", "-subj", "/CN=localhost", "-addext",
                                                      "subjectAltName=DNS:localhost"});
            openssl.waitForFinished(60000);
        }
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral("/usr/bin/python3"),
                        {QStringLiteral(VASK_SMTP_PEER), mode, m_cert, key, m_out});
        // The port comes once the server answered its own probe (smtp_peer.py).
        if (m_process.waitForReadyRead(60000))
            m_port = m_process.readLine().trimmed().toInt();
        // A constructor cannot use the ASSERT macros, as they return a value-less result, so the
        // failure is just recorded here. Tests check port() themselves before going on.
        if (m_port <= 0)
            ADD_FAILURE() << "the SMTP test server (" << mode.toStdString() << ") gave no port within 60 s: "
                          << m_process.errorString().toStdString();
    }
    ~SmtpPeer()
    {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(10000))
            m_process.kill();
    }
    int port() const { return m_port; }
    QString cert() const { return m_cert; }
    QStringList messages() const
    {
        QStringList out;
        // The names come sorted, Qt's default order for entryList.
        for (const QString &name : QDir(m_out).entryList({QStringLiteral("*.eml")}, QDir::Files))
            out << m_out + QLatin1Char('/') + name;
        return out;
    }
    QString authLog() const
    {
        QFile f(m_out + QStringLiteral("/auth.log"));
        // A missing log reads as an empty string, which the tests take to mean that nobody logged
        // in.
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

private:
    QString m_out, m_cert;
    QProcess m_process;
    int m_port = 0;
};

} // namespace vask::test
