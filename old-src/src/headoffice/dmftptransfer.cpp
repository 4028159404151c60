/*
 * Runs single FTP operations for a caller that wants true or false and an error text instead of
 * exceptions. An operation joins the given name to the remembered folder and calls the client with
 * a freshly built login. start, fail and finish keep the shared state: start resets the two flags,
 * fail adds a text and marks the failure, finish turns the flags into the answer. ConnectToServer
 * has to succeed first; GetFileSize differs from the rest in raising its errors.
 */
#include "headoffice/dmftptransfer.h"

#include "core/log/debugut.h"

#include <QFile>
#include <QSaveFile>

namespace vask::headoffice {

TdmFTPTransfer::TdmFTPTransfer(net::IFtpClient *client, const Clock &clock)
    : m_client(net::ftpClientOr(client)), m_clock(clock)
{
}

TdmFTPTransfer::~TdmFTPTransfer()
{
    Disconnect();
}

QString TdmFTPTransfer::ErrorMsg()
{
    // Hands the text out and empties the member in one step.
    return std::exchange(m_errmsg, QString());
}

net::FtpLogin TdmFTPTransfer::login()
{
    // Built anew for each client call, so a change of mode takes effect with the next one.
    net::FtpLogin l;
    l.host = m_host;
    l.port = m_port;
    l.user = m_user;
    l.password = m_password;
    l.passive = !m_active;
    l.binary = ModeBinary();
    // Speed is counted from m_startNs, so transferStarted has to come before the transfer: 2048000
    // bytes after 4 seconds are 2000 KB, or 500 KB per second. A zero time is skipped to avoid
    // dividing by it.
    l.progress = [this](qint64 bytes) {
        const double seconds = double(m_clock.monotonicNs() - m_startNs) / 1e9;
        if (seconds > 0) {
            AverageSpeed = double(bytes) / 1024.0 / seconds;
            if (m_lastSpeed)
                *m_lastSpeed = AverageSpeed;
        }
    };
    return l;
}

void TdmFTPTransfer::fail(const QString &text)
{
    m_errmsg += QStringLiteral(" [") + text + QStringLiteral("] ");
    TransFailure = true;
}

bool TdmFTPTransfer::start()
{
    // The flags are reset but the error text is not. Without a connection the operation answers
    // false and adds no text.
    OperationCompleted = false;
    TransFailure = false;
    return m_connected;
}

bool TdmFTPTransfer::finish(bool ok)
{
    // An earlier fail wins even over finish(true): ChangeDir to a missing folder ends with
    // OperationCompleted true, TransFailure true and the answer false.
    if (ok)
        OperationCompleted = true;
    return OperationCompleted && !TransFailure;
}

void TdmFTPTransfer::transferStarted(double *last)
{
    StartTime = m_clock.now();
    // The monotonic time measures the speed, so setting the system clock during a transfer does
    // not distort it; StartTime is the wall-clock time.
    m_startNs = m_clock.monotonicNs();
    m_lastSpeed = last;
    OperationCompleted = false;
}

bool TdmFTPTransfer::ConnectToServer(const QString &user, const QString &password, const QString &host, int port)
{
    // The old texts and the old connection go first, so a failed login leaves the module
    // disconnected with only its own error.
    m_errmsg.clear();
    Disconnect();
    m_user = user;
    m_password = password;
    m_host = host.trimmed();
    m_port = port;
    if (m_host.isEmpty()) {
        fail(QStringLiteral("Nie podano serwera FTP"));
        return false;
    }
    try {
        MainFolder = m_client.entryPath(login());
        m_folder = MainFolder;
        m_connected = true;
    } catch (const net::FtpError &e) {
        fail(e.text());
    }
    return m_connected;
}

void TdmFTPTransfer::Disconnect()
{
    // Only the remembered state is dropped; there is no open session to close.
    m_connected = false;
    m_folder.clear();
}

QString TdmFTPTransfer::CurrentDirectory() const
{
    return m_connected ? m_folder : QString();
}

bool TdmFTPTransfer::ChangeDir(const QString &aDir)
{
    if (!start())
        return false;
    const QString target = net::joinFtpPath(m_folder, aDir);
    try {
        // m_folder moves only after the server confirmed the target, so a failure leaves the
        // current folder as it was.
        if (m_client.folderExists(login(), target))
            m_folder = target;
        else
            fail(QStringLiteral("Brak folderu %1 na serwerze FTP").arg(target));
        return finish(true);
    } catch (const net::FtpError &e) {
        fail(e.text());
        return finish(false);
    }
}

bool TdmFTPTransfer::ChangeDirUp()
{
    if (!start())
        return false;
    const QString before = m_folder;
    const QString target = net::joinFtpPath(m_folder, QStringLiteral(".."));
    // At the top the join gives the same folder back, which is reported as a failure. Otherwise
    // the parent is worked out from the path alone, without a call to the server.
    if (target == before) {
        fail(QStringLiteral("Folder %1 nie ma folderu nadrzędnego").arg(before));
        return finish(true);
    }
    m_folder = target;
    return finish(true);
}

bool TdmFTPTransfer::UploadFile(const QString &LocalFile, const QString &RemoteFile)
{
    if (!start())
        return false;
    QFile f(LocalFile);
    // The local file is opened before the transfer starts, so an unreadable one causes no remote
    // call.
    if (!f.open(QIODevice::ReadOnly)) {
        fail(QStringLiteral("Nie można odczytać pliku %1: %2").arg(LocalFile, f.errorString()));
        return finish(false);
    }
    const QByteArray data = f.readAll();
    transferStarted(&KBWrited);
    try {
        m_client.upload(login(), net::joinFtpPath(m_folder, RemoteFile), data);
        // Success empties the whole accumulated text, including errors of earlier operations.
        m_errmsg.clear();
        return finish(true);
    } catch (const net::FtpError &e) {
        fail(e.text());
        return finish(false);
    }
}

bool TdmFTPTransfer::DownloadFile(const QString &RemoteFile, const QString &LocalFile)
{
    if (!start())
        return false;
    transferStarted(&KBReaded);
    try {
        const QByteArray data = m_client.download(login(), net::joinFtpPath(m_folder, RemoteFile));
        // The target is replaced only by the commit, so a failed write leaves an existing local
        // file untouched.
        QSaveFile out(LocalFile);
        if (!out.open(QIODevice::WriteOnly) || out.write(data) != data.size() || !out.commit()) {
            fail(QStringLiteral("Nie można zapisać pliku %1: %2").arg(LocalFile, out.errorString()));
            return finish(false);
        }
        m_errmsg.clear();
        return finish(true);
    } catch (const net::FtpError &e) {
        fail(e.text());
        return finish(false);
    }
}

bool TdmFTPTransfer::DeleteFile(const QString &aFile)
{
    if (!start())
        return false;
    try {
        m_client.remove(login(), net::joinFtpPath(m_folder, aFile));
        m_errmsg.clear();
        return finish(true);
    } catch (const net::FtpError &e) {
        fail(e.text());
        return finish(false);
    }
}

bool TdmFTPTransfer::list(bool folders)
{
    // Cleared before the connection check, so a failed listing leaves no names from an earlier
    // one.
    NameList.clear();
    if (!start())
        return false;
    try {
        for (const net::FtpEntry &e : net::parseFtpListing(m_client.list(login(), m_folder)))
            if (e.folder == folders)
                NameList << e.name;
        return finish(true);
    } catch (const net::FtpError &e) {
        fail(e.text());
        return finish(false);
    }
}

bool TdmFTPTransfer::GetFileNameList()
{
    return list(false);
}

bool TdmFTPTransfer::GetDirNameList()
{
    return list(true);
}

bool TdmFTPTransfer::EmptyDir(const QString &aDir)
{
    if (!ChangeDir(aDir))
        return false;
    bool all = GetFileNameList();
    // DeleteFile stands before the "&&", so the remaining files are still tried after one failed.
    // Subfolders are not touched.
    for (const QString &name : QStringList(NameList))
        all = DeleteFile(name) && all;
    // Called on its own line so that the folder is left even when a deletion failed.
    const bool up = ChangeDirUp();
    return all && up;
}

QString TdmFTPTransfer::GetFileContent(const QString &RemoteFile)
{
    if (!m_connected)
        return {};
    try {
        const QByteArray data = m_client.download(login(), net::joinFtpPath(m_folder, RemoteFile));
        // Cuts at the first line feed, and the trimming removes a carriage return: "12\r\nabc"
        // gives "12".
        const qsizetype end = data.indexOf('\n');
        return QString::fromUtf8(end < 0 ? data : data.left(end)).trimmed();
    } catch (const net::FtpError &e) {
        fail(e.text());
        return QStringLiteral("ERROR");
    }
}

qint64 TdmFTPTransfer::GetFileSize(const QString &RemoteFile)
{
    if (!m_connected)
        throw net::FtpError(QStringLiteral("Brak połączenia z serwerem FTP"));
    return m_client.size(login(), net::joinFtpPath(m_folder, RemoteFile));
}

void TdmFTPTransfer::_InternetAutodial()
{
    WriteLogMode(QStringLiteral("FTP.log"), QStringLiteral("Połączenie wdzwaniane nie jest obsługiwane, pominięto."),
                 0, 0);
}

void TdmFTPTransfer::_InternetAutodialHangup()
{
    WriteLogMode(QStringLiteral("FTP.log"),
                 QStringLiteral("Rozłączanie połączenia wdzwanianego nie jest obsługiwane, pominięto."), 0, 0);
}

} // namespace vask::headoffice
