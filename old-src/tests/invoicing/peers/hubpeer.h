/*
 * Runs a Python hub server as a child process for as long as the object lives, and gives tests its
 * address, its certificate authority and its log. The constructor prepares the files, starts the
 * server and reads the port from its first output line; the destructor ends it by closing its
 * input. Check port() before use, since 0 means that the server never reported one.
 */
#pragma once

// The KSeF hub stand-in (ksef_hub.py) as a test object; for HTTPS a throwaway
// certificate authority and a server certificate for 127.0.0.1 signed by it.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace vask::test {

class HubPeer
{
public:
    // 'folder' keeps the certificates, the log and the PDF the hub hands out.
    HubPeer(const QString &scheme, const QString &folder, int status = 200, const QByteArray &pdf = "%PDF-1.4 hub\n")
        : m_folder(folder), m_scheme(scheme)
    {
        m_log = folder + QStringLiteral("/hub_") + scheme + QStringLiteral(".log");
        // The name depends on the scheme alone, so a log left by an earlier object in this folder
        // would otherwise mix with the new one.
        QFile::remove(m_log);
        const QString pdfFile = folder + QStringLiteral("/hub.pdf");
        QFile f(pdfFile);
        if (f.open(QIODevice::WriteOnly))
            f.write(pdf);
        // Closing writes out the buffered bytes before the server is given the path.
        f.close();
        // The certificates must exist before the process starts. With another scheme their paths
        // are passed all the same, though no files are made for them.
        if (scheme == QLatin1String("https"))
            makeCertificates();
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral("/usr/bin/python3"),
                        {QStringLiteral(VASK_HUB_PEER), scheme, cert(), key(), m_log, QString::number(status), pdfFile});
        if (m_process.waitForReadyRead(20000))
            m_port = m_process.readLine().trimmed().toInt();
    }
    ~HubPeer()
    {
        m_process.closeWriteChannel();
        // The server gets ten seconds to end by itself and is then killed, so a hung one cannot
        // block the tests.
        if (!m_process.waitForFinished(10000))
            m_process.kill();
    }
    int port() const { return m_port; }
    QString base() const { return QStringLiteral("%1://127.0.0.1:%2/api").arg(m_scheme).arg(m_port); }
    QString caFile() const { return m_folder + QStringLiteral("/ca.pem"); }
    QString log() const
    {
        QFile f(m_log);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

private:
    QString cert() const { return m_folder + QStringLiteral("/hub.pem"); }
    QString key() const { return m_folder + QStringLiteral("/hub.key"); }
    static void openssl(const QStringList &args)
    {
        QProcess p;
        p.start(QStringLiteral("openssl"), args);
        p.waitForFinished(60000);
    }
    void makeCertificates()
    {
        // A second object in the same folder reuses the certificate, and with it the authority
        // that signed it.
        if (QFile::exists(cert()))
            return;
        const QString caKey = m_folder + QStringLiteral("/ca.key"), csr = m_folder + QStringLiteral("/hub.csr");
        const QString ext = m_folder + QStringLiteral("/hub.ext");
        openssl({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", caKey, "-out", caFile(), "-days", "1",
                 "-subj", "/CN=Vask test CA"});
        openssl({"req", "-newkey", "rsa:2048", "-nodes", "-keyout", key(), "-out", csr, "-subj", "/CN=127.0.0.1"});
        QFile e(ext);
        if (e.open(QIODevice::WriteOnly))
            e.write("subjectAltName=IP:127.0.0.1\n");
        e.close();
        openssl({"x509", "-req", "-in", csr, "-CA", caFile(), "-CAkey", caKey, "-CAcreateserial", "-out", cert(),
                 "-days", "1", "-extfile", ext});
    }

    QString m_folder, m_scheme, m_log;
    QProcess m_process;
    int m_port = 0;
};

} // namespace vask::test
