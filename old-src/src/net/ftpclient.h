#pragma once

// The program's FTP client: libcurl behind a small interface, one login per
// call, so that what keeps a current folder (the transfer module) keeps it
// itself and every path can be tested against a loopback server. curl's
// verbose output is off and the password never reaches an error text; TLS is
// taken when the server offers it (certificates checked).

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <stdexcept>

namespace vask::net {

struct FtpLogin
{
    QString host;
    int port = 21;
    QString user;
    QString password;
    bool passive = true;
    bool binary = true;
    qint64 connectTimeoutMs = 30000;
    // Called with the bytes moved so far while a transfer runs.
    std::function<void(qint64)> progress;
};

class FtpError : public std::runtime_error
{
public:
    explicit FtpError(const QString &text);
    QString text() const { return m_text; }

private:
    QString m_text;
};

// Paths are absolute ("/a/b"); the server's root is "/".
class IFtpClient
{
public:
    virtual ~IFtpClient() = default;
    // Logs in and gives the folder the server puts the user in.
    virtual QString entryPath(const FtpLogin &login) = 0;
    // Whether the folder can be entered.
    virtual bool folderExists(const FtpLogin &login, const QString &folder) = 0;
    // The raw LIST of a folder.
    virtual QByteArray list(const FtpLogin &login, const QString &folder) = 0;
    virtual QByteArray download(const FtpLogin &login, const QString &path) = 0;
    virtual void upload(const FtpLogin &login, const QString &path, const QByteArray &data) = 0;
    virtual void remove(const FtpLogin &login, const QString &path) = 0;
    // Invalid when the server does not say.
    virtual QDateTime modified(const FtpLogin &login, const QString &path) = 0;
    virtual qint64 size(const FtpLogin &login, const QString &path) = 0;
};

// The libcurl client. Never destroyed; holds no state between calls.
IFtpClient &curlFtpClient();

inline IFtpClient &ftpClientOr(IFtpClient *given)
{
    return given ? *given : curlFtpClient();
}

// One entry of a LIST answer, Unix or DOS layout.
struct FtpEntry
{
    QString name;
    bool folder = false;
};

// The name is the whole rest of the line after the layout's fixed fields (so
// blanks and short names stay); "." and "..", "total" lines and lines of no
// known layout are left out; a link keeps the name before " -> ".
QList<FtpEntry> parseFtpListing(const QByteArray &listing);

// A name that may be joined to a local folder: not empty, not "." or "..",
// without "/", "\" or NUL.
bool isSafeFtpName(const QString &name);

// "/a/b" + "c" -> "/a/b/c"; "/a/b" + "/c" -> "/c"; "." and ".." resolved.
QString joinFtpPath(const QString &folder, const QString &path);

} // namespace vask::net
