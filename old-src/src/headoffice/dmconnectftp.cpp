/*
 * Reads the mirror's settings and copies a remote FTP folder into a local one. SetHtmlFile drives
 * a run: it checks the settings, logs in, compares the marker's times and hands over to
 * GetFileFromFtp, which walks the tree through ListFileFtp and pobierz. The path members are
 * filled by SetHtmlFile and read by the walk, so the walk depends on that order. startNews puts
 * the run on a thread of its own and StopNews waits for it; the two share a mutex, and a stop flag
 * reaches the worker.
 */
#include "headoffice/dmconnectftp.h"

#include "core/log/debugut.h"
#include "core/profiles/secretcipher.h"
#include "core/settings/regaccess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSaveFile>

#include <mutex>

namespace vask::headoffice {

namespace {

const QString kWeb = QStringLiteral("WEBService");

void logMirror(const QString &text)
{
    WriteLogMode(QStringLiteral("NewsFTP.log"), text, 0, 0);
}

// Older settings wrote remote folders with "\".
QString remotePath(const QString &path)
{
    QString p = path.trimmed();
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return p;
}

} // namespace

TNewsUstawienia CzytajUstawieniaNews(TRegAccess &global)
{
    // Port is not read here, so it keeps the 21 of the struct. The one-blank default becomes empty
    // through the trimming.
    TNewsUstawienia u;
    const QString blank = QStringLiteral(" ");
    u.Host = global.ReadString(kWeb, QStringLiteral("Host"), blank).trimmed();
    u.Username = global.ReadString(kWeb, QStringLiteral("Username"), blank).trimmed();
    u.PassiveMode = global.ReadBool(kWeb, QStringLiteral("PassiveMode"), false);
    u.FtpPath = global.ReadString(kWeb, QStringLiteral("FtpPath"), blank).trimmed();
    u.DiscPath = global.ReadString(kWeb, QStringLiteral("DiscPath"), blank).trimmed();
    u.FileName = global.ReadString(kWeb, QStringLiteral("FileName"), blank).trimmed();
    const QString stored = global.ReadString(kWeb, QStringLiteral("Password"), blank);
    // When DeSzyfr gives nothing, the stored text decides: one that is not blank and does not
    // start with "#" is taken as a plain password, while one starting with "#" leaves Password
    // empty.
    const QString plain = DeSzyfr(stored);
    if (!plain.isEmpty()) {
        u.Password = plain;
    } else if (!stored.trimmed().isEmpty() && !stored.startsWith(QLatin1Char('#'))) {
        // A password an older version kept in plain text: sealed from now on.
        u.Password = stored.trimmed();
        const QString sealed = Szyfr(u.Password);
        if (!sealed.isEmpty())
            global.WriteString(kWeb, QStringLiteral("Password"), sealed);
    }
    return u;
}

TdmConnectFTP::TdmConnectFTP(TNewsUstawienia ustawienia, net::IFtpClient *client)
    : m_u(std::move(ustawienia)), m_client(net::ftpClientOr(client))
{
    // The login is put together once and serves every client call of this object. The client is
    // held by reference, so it has to outlive the object.
    m_login.host = m_u.Host;
    m_login.port = m_u.Port;
    m_login.user = m_u.Username;
    m_login.password = m_u.Password;
    m_login.passive = m_u.PassiveMode;
}

bool TdmConnectFTP::ConnectToFtp()
{
    m_connected = false;
    if (m_u.Host.isEmpty())
        return false;
    try {
        // Asking for the entry path doubles as the login test; the answer is the folder that
        // relative remote paths are joined to later.
        m_entry = m_client.entryPath(m_login);
        m_connected = true;
    } catch (const net::FtpError &e) {
        logMirror(QStringLiteral("Brak połączenia z serwerem FTP: ") + e.text());
    }
    return m_connected;
}

bool TdmConnectFTP::FileExistsCheck(const QString &FilePath)
{
    return QFileInfo(FilePath).isFile();
}

bool TdmConnectFTP::FtpFileExistsCheck(const QString &FileFTPPath)
{
    const QString path = net::joinFtpPath(m_entry, remotePath(FileFTPPath));
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    // Splits at the last slash: "/news/index.html" gives "/news" and "index.html". A slash at
    // position 0, as in "/index.html", would leave an empty folder, so the root is listed instead.
    const QString folder = slash <= 0 ? QStringLiteral("/") : path.left(slash);
    const QString name = path.mid(slash + 1);
    try {
        for (const net::FtpEntry &e : net::parseFtpListing(m_client.list(m_login, folder)))
            if (!e.folder && e.name == name)
                return true;
    } catch (const net::FtpError &e) {
        logMirror(QStringLiteral("Nie odczytano folderu %1: %2").arg(folder, e.text()));
    }
    // An unreadable folder answers the same as a missing file, so SetHtmlFile starts no mirror in
    // either case.
    return false;
}

bool TdmConnectFTP::SetHtmlFile()
{
    // FileName has to be a single name, because it is joined to both the remote and the local
    // folder.
    if (m_u.FileName.isEmpty() || !net::isSafeFtpName(m_u.FileName) || m_u.DiscPath.isEmpty())
        return false;
    // A relative folder (or a Windows one, "C:\...") would land wherever the
    // program happens to run.
    if (QDir::isRelativePath(m_u.DiscPath)) {
        logMirror(QStringLiteral("Folder wiadomości \"%1\" nie jest ścieżką bezwzględną, pominięto.").arg(m_u.DiscPath));
        return false;
    }
    if (!ConnectToFtp())
        return false;
    // These paths can be built only after the login, which supplies m_entry.
    DirectoryFtp = net::joinFtpPath(m_entry, remotePath(m_u.FtpPath));
    DirectoryDisc = m_u.DiscPath;
    PathToFtpFile = net::joinFtpPath(DirectoryFtp, m_u.FileName);
    PathToDiscFile = QDir(DirectoryDisc).filePath(m_u.FileName);
    if (!FtpFileExistsCheck(PathToFtpFile))
        return false;
    if (FileExistsCheck(PathToDiscFile)) {
        PlikHtmlDate = QFileInfo(PathToDiscFile).lastModified();
        try {
            PlikFtpHtmlDate = m_client.modified(m_login, PathToFtpFile);
        } catch (const net::FtpError &e) {
            logMirror(QStringLiteral("Nie odczytano daty pliku %1: %2").arg(PathToFtpFile, e.text()));
            return false;
        }
        // Only a strictly newer server marker starts a mirror. With both at 10:00 the run ends
        // here; with the server at 10:05 it goes on. A server time that cannot be used also ends
        // it.
        if (!PlikFtpHtmlDate.isValid() || !(PlikHtmlDate < PlikFtpHtmlDate))
            return false;
    }
    return GetFileFromFtp();
}

bool TdmConnectFTP::GetFileFromFtp()
{
    if (!ListFileFtp(DirectoryFtp, DirectoryDisc))
        return false;
    // The marker last: until it stands, the next run mirrors again.
    if (przerwany() || !pobierz(PathToFtpFile, PathToDiscFile))
        return false;
    // The local marker takes over the server's time, so the next run compares two server times and
    // a wrong local clock does not matter. If the time cannot be read, the mirror still counts as
    // done and the marker keeps its time of writing.
    try {
        const QDateTime remote = m_client.modified(m_login, PathToFtpFile);
        if (remote.isValid()) {
            QFile marker(PathToDiscFile);
            // ReadWrite does not truncate, so the marker's content stays while the time is set on
            // the open file.
            if (marker.open(QIODevice::ReadWrite))
                marker.setFileTime(remote, QFileDevice::FileModificationTime);
        }
    } catch (const net::FtpError &e) {
        logMirror(QStringLiteral("Nie odczytano daty pliku %1: %2").arg(PathToFtpFile, e.text()));
    }
    return true;
}

// The local folder is made before the listing, so an empty remote folder appears locally too.
// Local files that have gone from the server are left in place.
bool TdmConnectFTP::ListFileFtp(const QString &DirectoryFtpArg, const QString &DirectoryDiscArg)
{
    if (przerwany())
        return false;
    if (!QDir().mkpath(DirectoryDiscArg)) {
        logMirror(QStringLiteral("Nie utworzono folderu ") + DirectoryDiscArg);
        return false;
    }
    QList<net::FtpEntry> entries;
    try {
        entries = net::parseFtpListing(m_client.list(m_login, DirectoryFtpArg));
    } catch (const net::FtpError &e) {
        logMirror(QStringLiteral("Nie odczytano folderu %1: %2").arg(DirectoryFtpArg, e.text()));
        return false;
    }
    const QDir local(DirectoryDiscArg);
    for (const net::FtpEntry &e : entries) {
        // A refused name is only skipped; it does not fail the mirror as a broken listing or
        // download does.
        if (!net::isSafeFtpName(e.name)) {
            logMirror(QStringLiteral("Pominięto niedozwoloną nazwę \"%1\" w %2").arg(e.name, DirectoryFtpArg));
            continue;
        }
        const QString remote = net::joinFtpPath(DirectoryFtpArg, e.name);
        // A subfolder is mirrored whole before the next entry. The marker's own path is passed
        // over, as GetFileFromFtp fetches it at the end.
        if (e.folder) {
            if (!ListFileFtp(remote, local.filePath(e.name)))
                return false;
        } else if (remote != PathToFtpFile && !pobierz(remote, local.filePath(e.name))) {
            return false;
        }
    }
    return true;
}

bool TdmConnectFTP::pobierz(const QString &remote, const QString &local)
{
    if (przerwany())
        return false;
    try {
        // The file is held in memory whole and written only after the download succeeded, so a
        // failure leaves an earlier local copy as it was.
        const QByteArray data = m_client.download(m_login, remote);
        QSaveFile out(local);
        if (out.open(QIODevice::WriteOnly) && out.write(data) == data.size() && out.commit())
            return true;
        logMirror(QStringLiteral("Nie zapisano pliku %1: %2").arg(local, out.errorString()));
    } catch (const net::FtpError &e) {
        logMirror(QStringLiteral("Nie pobrano pliku %1: %2").arg(remote, e.text()));
    }
    return false;
}

thdCheckPath::thdCheckPath(TNewsUstawienia ustawienia, std::atomic<bool> *przerwij, net::IFtpClient *client)
    : m_u(std::move(ustawienia)), m_przerwij(przerwij), m_client(client)
{
    // Deletion is posted to the thread the object belongs to, which needs a running event loop
    // there; StopNews deletes the object directly when that has not happened yet.
    connect(this, &QThread::finished, this, &QObject::deleteLater);
}

void thdCheckPath::run()
{
    // Built inside run, so the whole mirror object lives on the worker thread. Its result is
    // dropped.
    TdmConnectFTP dm(m_u, m_client);
    dm.Przerwij = m_przerwij;
    dm.SetHtmlFile();
}

namespace {

// The mutex guards the started flag and the pointer. The stop flag is atomic because the worker
// reads it without the mutex.
std::mutex g_newsMutex;
bool g_newsStarted = false;
QPointer<thdCheckPath> g_news;
std::atomic<bool> g_newsStop{false};

} // namespace

void startNews(const TNewsUstawienia &ustawienia, net::IFtpClient *client)
{
    std::lock_guard lock(g_newsMutex);
    if (g_newsStarted)
        return;
    g_newsStarted = true;
    g_newsStop = false;
    g_news = new thdCheckPath(ustawienia, &g_newsStop, client);
    g_news->start();
}

void StopNews(bool przerwij)
{
    std::lock_guard lock(g_newsMutex);
    if (przerwij)
        g_newsStop = true;
    if (g_news) {
        // After wait the thread no longer runs, so the delete is allowed; it also drops a deletion
        // still posted. If the object has already deleted itself, the QPointer is null and this
        // part is skipped.
        g_news->wait();
        delete g_news.data();
    }
}

} // namespace vask::headoffice
