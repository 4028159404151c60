#pragma once

// The FTP transfer module: connect, move between remote folders, list, send,
// fetch and delete files, with one accumulated error text. Every operation
// answers true or false; the module keeps the current folder itself (each
// call of the client logs in anew), so a folder is "changed" only when it
// can be entered.

#include "core/util/clock.h"
#include "net/ftpclient.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

namespace vask::headoffice {

class TdmFTPTransfer
{
public:
    explicit TdmFTPTransfer(net::IFtpClient *client = nullptr, const Clock &clock = systemClock());
    ~TdmFTPTransfer();
    TdmFTPTransfer(const TdmFTPTransfer &) = delete;
    TdmFTPTransfer &operator=(const TdmFTPTransfer &) = delete;

    bool OperationCompleted = false;
    bool TransFailure = false;
    // Speeds in KB per second: of the running transfer, of the last download
    // and of the last upload.
    double AverageSpeed = 0;
    double KBReaded = 0;
    double KBWrited = 0;
    QDateTime StartTime;
    QStringList NameList;
    QString MainFolder;
    // The caller's log; the module itself writes nothing to it.
    std::function<void(const QString &)> LogProc;

    // The accumulated error text; reading clears it.
    QString ErrorMsg();
    bool ModeBinary() const { return m_mode == 1; }
    void setModeBinary(bool binary) { m_mode = binary ? 1 : 0; }
    bool Active() const { return m_active; }
    void setActive(bool active) { m_active = active; }

    bool ConnectToServer(const QString &user, const QString &password, const QString &host, int port);
    bool Connected() const { return m_connected; }
    void Disconnect();
    QString CurrentDirectory() const;

    bool ChangeDir(const QString &aDir);
    bool ChangeDirUp();
    bool UploadFile(const QString &LocalFile, const QString &RemoteFile);
    bool DownloadFile(const QString &RemoteFile, const QString &LocalFile);
    bool DeleteFile(const QString &aFile);
    bool GetFileNameList();
    bool GetDirNameList();
    bool EmptyDir(const QString &aDir);
    // The first line, trimmed; empty when not connected or the file is
    // empty; "ERROR" on any error.
    QString GetFileContent(const QString &RemoteFile);
    // Raises net::FtpError.
    qint64 GetFileSize(const QString &RemoteFile);

    // Windows dial-up: nothing to dial here, the calls are only logged.
    void _InternetAutodial();
    void _InternetAutodialHangup();

private:
    net::FtpLogin login();
    bool start();
    bool finish(bool ok);
    void fail(const QString &text);
    bool list(bool folders);
    void transferStarted(double *last);

    net::IFtpClient &m_client;
    const Clock &m_clock;
    QString m_errmsg;
    quint8 m_mode = 1;
    bool m_active = false;
    bool m_connected = false;
    QString m_user, m_password, m_host;
    int m_port = 21;
    QString m_folder;
    qint64 m_startNs = 0;
    double *m_lastSpeed = nullptr;
};

} // namespace vask::headoffice
