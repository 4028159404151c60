#pragma once

// The news mirror: a folder of the head office's FTP server copied into a
// local folder when the server's marker file is newer than the local one
// (or the local one is missing). It runs once, on a thread of its own
// (thdCheckPath), touching no window.
//
// Every local path stays under DiscPath: a listed name that is empty, "." or
// "..", or holds "/", "\" or NUL is refused. Subfolders are made; each file
// comes under a temporary name and is renamed; the marker comes last, so a
// mirror that broke off runs again whole the next time.

#include "net/ftpclient.h"

#include <QDateTime>
#include <QString>
#include <QThread>

#include <atomic>
#include <functional>

namespace vask {
class TRegAccess;
}

namespace vask::headoffice {

// The section WEBService of the global settings.
struct TNewsUstawienia
{
    QString Host;
    int Port = 21;
    QString Username;
    QString Password;
    bool PassiveMode = false;
    QString FtpPath;
    QString DiscPath;
    QString FileName;
};

// Reads the section; the password is deciphered, and a plain one an older
// version left is stored enciphered from now on.
TNewsUstawienia CzytajUstawieniaNews(TRegAccess &global);

class TdmConnectFTP
{
public:
    explicit TdmConnectFTP(TNewsUstawienia ustawienia, net::IFtpClient *client = nullptr);

    // Logs in with the settings; false on any error (a blank host too).
    bool ConnectToFtp();
    static bool FileExistsCheck(const QString &FilePath);
    // The remote file is listed in its folder.
    bool FtpFileExistsCheck(const QString &FileFTPPath);
    // The whole check-and-mirror run; quiet on every failure. True when the
    // tree was mirrored.
    bool SetHtmlFile();
    bool GetFileFromFtp();
    // One remote folder into one local folder, recursively; false at the
    // first failure.
    bool ListFileFtp(const QString &DirectoryFtp, const QString &DirectoryDisc);

    QDateTime PlikHtmlDate;
    QDateTime PlikFtpHtmlDate;
    QString DirectoryDisc;
    QString DirectoryFtp;
    QString PathToFtpFile;
    QString PathToDiscFile;
    // Set from another thread: the mirror stops before its next file.
    std::atomic<bool> *Przerwij = nullptr;

private:
    bool pobierz(const QString &remote, const QString &local);
    bool przerwany() const { return Przerwij && Przerwij->load(); }

    TNewsUstawienia m_u;
    net::IFtpClient &m_client;
    net::FtpLogin m_login;
    QString m_entry;
    bool m_connected = false;
};

// The one run of the mirror; frees itself when done.
class thdCheckPath : public QThread
{
    Q_OBJECT
public:
    thdCheckPath(TNewsUstawienia ustawienia, std::atomic<bool> *przerwij, net::IFtpClient *client = nullptr);

protected:
    void run() override;

private:
    TNewsUstawienia m_u;
    std::atomic<bool> *m_przerwij;
    net::IFtpClient *m_client;
};

// Starts the mirror once per process; later calls do nothing. StopNews
// waits for a running mirror, stopping it before its next file unless told
// to let it finish (the program's end stops it).
void startNews(const TNewsUstawienia &ustawienia, net::IFtpClient *client = nullptr);
void StopNews(bool przerwij = true);

} // namespace vask::headoffice
