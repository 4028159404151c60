/*
 * Carries out FTP operations through libcurl and interprets folder listings and paths. Each client
 * method builds its own Call, which sets up a curl handle from the login, runs one request and
 * releases everything on return, so no connection or state passes from one operation to the next.
 * Data moves through the Call's Body: the write callback fills it on downloads and listings, the
 * read callback drains it on uploads. Failures surface as FtpError, while parseFtpListing,
 * isSafeFtpName and joinFtpPath work on text alone and need no connection.
 */
#include "net/ftpclient.h"

#include <QUrl>

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace vask::net {

FtpError::FtpError(const QString &text) : std::runtime_error(text.toStdString()), m_text(text)
{
}

namespace ftpcurl {

void curlInit()
{
    // The global initialisation of curl has to happen once per process and before any handle is
    // made. The once flag holds this even when several threads make their first call together.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Body
{
    QByteArray data;
    qsizetype sent = 0;
};

// Curl treats a returned count that differs from the bytes it offered as a write error and aborts
// the transfer, so the full size must be reported.
size_t onWrite(char *data, size_t size, size_t count, void *user)
{
    static_cast<Body *>(user)->data.append(data, qsizetype(size * count));
    return size * count;
}

// Hands out the next piece, no larger than curl's buffer, and moves the mark. With 40000 bytes and
// a 16384-byte buffer the pieces are 16384, 16384 and 7232; a further call gives 0, which curl
// reads as the end of data.
size_t onRead(char *buffer, size_t size, size_t count, void *user)
{
    auto *b = static_cast<Body *>(user);
    const qsizetype n = qMin(qsizetype(size * count), b->data.size() - b->sent);
    memcpy(buffer, b->data.constData() + b->sent, size_t(n));
    b->sent += n;
    return size_t(n);
}

// A transfer goes one way, so the larger of the two counters is the one that moves. Returning 0
// lets curl continue; another value would normally abort the transfer.
int onProgress(void *user, curl_off_t, curl_off_t dlnow, curl_off_t, curl_off_t ulnow)
{
    const auto *login = static_cast<const FtpLogin *>(user);
    if (login->progress)
        login->progress(qint64(qMax(dlnow, ulnow)));
    return 0;
}

// An IPv6 address needs brackets in a URL, otherwise its colons would run into the port: ::1
// becomes [::1].
QString hostPart(const QString &host)
{
    return host.contains(QLatin1Char(':')) ? QLatin1Char('[') + host + QLatin1Char(']') : host;
}

// Absolute paths through "%2F" so that curl starts from the root, not from
// the login folder.
QByteArray urlOf(const FtpLogin &login, const QString &path, bool folder)
{
    QByteArray url = "ftp://" + QUrl::toPercentEncoding(hostPart(login.host), "[]:") + ':'
                     + QByteArray::number(login.port) + "/%2F";
    // Each part is encoded on its own so that the slashes between them stay separators. The file
    // "/dane/a b.txt" on port 21 ends as ":21/%2Fdane/a%20b.txt".
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QByteArrayList encoded;
    for (const QString &p : parts)
        encoded << QUrl::toPercentEncoding(p);
    url += encoded.join('/');
    // The closing slash tells curl that the path is a folder to enter or list, not a file to
    // fetch. The root has no parts and already ends in "%2F", so it gets none.
    if (folder && !encoded.isEmpty())
        url += '/';
    return url;
}

// FTP commands are text lines, so a line break inside a name would end the command early and turn
// the rest into another one. A null character would cut the text where it passes as a C string.
void refuseControlCharacters(const QString &path)
{
    for (QChar c : path)
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c.isNull())
            throw FtpError(QStringLiteral("Niedozwolony znak w ścieżce FTP"));
}

// Owns one curl handle and all that it points to. Curl keeps raw pointers to m_error, m_body and
// m_login, hence no copying, and the login given to the constructor must outlive the object.
class Call
{
public:
    explicit Call(const FtpLogin &login) : m_login(login)
    {
        curlInit();
        m_h = curl_easy_init();
        if (!m_h)
            throw FtpError(QStringLiteral("Nie udało się przygotować połączenia FTP"));
        m_user = login.user.toUtf8();
        m_password = login.password.toUtf8();
        curl_easy_setopt(m_h, CURLOPT_PROTOCOLS_STR, "ftp");
        curl_easy_setopt(m_h, CURLOPT_VERBOSE, 0L);
        // Keeps curl from using signals for its timeouts, which matters in a program with several
        // threads.
        curl_easy_setopt(m_h, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(m_h, CURLOPT_ERRORBUFFER, m_error);
        curl_easy_setopt(m_h, CURLOPT_USERNAME, m_user.constData());
        curl_easy_setopt(m_h, CURLOPT_PASSWORD, m_password.constData());
        curl_easy_setopt(m_h, CURLOPT_USE_SSL, long(CURLUSESSL_TRY));
        curl_easy_setopt(m_h, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(m_h, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(m_h, CURLOPT_FTP_FILEMETHOD, long(CURLFTPMETHOD_SINGLECWD));
        // A null pointer selects passive mode, where the client opens the data connection. The "-"
        // selects active mode with curl's default local address.
        curl_easy_setopt(m_h, CURLOPT_FTPPORT, login.passive ? nullptr : "-");
        curl_easy_setopt(m_h, CURLOPT_TRANSFERTEXT, login.binary ? 0L : 1L);
        curl_easy_setopt(m_h, CURLOPT_CONNECTTIMEOUT_MS, long(login.connectTimeoutMs));
        curl_easy_setopt(m_h, CURLOPT_SERVER_RESPONSE_TIMEOUT, 60L);
        // A transfer that stalls a minute ends; no limit on a slow but moving one.
        curl_easy_setopt(m_h, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(m_h, CURLOPT_LOW_SPEED_TIME, 60L);
        // Curl may take a proxy from environment variables; "*" switches proxies off, so a server
        // on this machine is reached directly.
        if (isLocal(login.host))
            curl_easy_setopt(m_h, CURLOPT_NOPROXY, "*");
        // Despite its name this must be 0 for curl to call onProgress at all.
        curl_easy_setopt(m_h, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(m_h, CURLOPT_XFERINFOFUNCTION, onProgress);
        curl_easy_setopt(m_h, CURLOPT_XFERINFODATA, &m_login);
        curl_easy_setopt(m_h, CURLOPT_WRITEFUNCTION, onWrite);
        curl_easy_setopt(m_h, CURLOPT_WRITEDATA, &m_body);
    }
    ~Call()
    {
        // The handle goes first because it still refers to the quote list, which curl does not
        // copy.
        curl_easy_cleanup(m_h);
        if (m_quote)
            curl_slist_free_all(m_quote);
    }
    Call(const Call &) = delete;
    Call &operator=(const Call &) = delete;

    CURL *handle() const { return m_h; }
    Body &body() { return m_body; }

    void url(const QByteArray &u)
    {
        m_url = u;
        curl_easy_setopt(m_h, CURLOPT_URL, m_url.constData());
    }
    void quote(const QByteArray &command)
    {
        m_quote = curl_slist_append(m_quote, command.constData());
        curl_easy_setopt(m_h, CURLOPT_QUOTE, m_quote);
    }
    CURLcode perform() { return curl_easy_perform(m_h); }
    void performOrThrow()
    {
        const CURLcode code = perform();
        if (code != CURLE_OK)
            throw FtpError(errorText(code));
    }
    // Joins curl's general text for the code with the detail from the error buffer, unless both
    // say the same. The password is masked because the detail may repeat what was exchanged; the
    // check for an empty one is needed since replacing an empty text would put asterisks between
    // all characters.
    QString errorText(CURLcode code) const
    {
        QString text = QString::fromUtf8(curl_easy_strerror(code));
        const QString detail = QString::fromUtf8(m_error).trimmed();
        if (!detail.isEmpty() && detail != text)
            text += QStringLiteral(": ") + detail;
        if (!m_login.password.isEmpty())
            text.replace(m_login.password, QStringLiteral("***"));
        return text;
    }

private:
    static bool isLocal(const QString &host)
    {
        return host == QLatin1String("localhost") || host.startsWith(QLatin1String("127.")) || host == QLatin1String("::1");
    }

    const FtpLogin &m_login;
    CURL *m_h = nullptr;
    QByteArray m_user, m_password, m_url;
    curl_slist *m_quote = nullptr;
    char m_error[CURL_ERROR_SIZE] = {};
    Body m_body;
};

class CurlFtpClient : public IFtpClient
{
public:
    // Asks for the folder in which the server places the user after login. Nothing is transferred,
    // and the path belongs to the handle, so it is copied into a QString before the Call ends.
    // Without an answer the root is assumed.
    QString entryPath(const FtpLogin &login) override
    {
        Call c(login);
        c.url(urlOf(login, QStringLiteral("/"), true));
        curl_easy_setopt(c.handle(), CURLOPT_NOBODY, 1L);
        c.performOrThrow();
        const char *path = nullptr;
        curl_easy_getinfo(c.handle(), CURLINFO_FTP_ENTRY_PATH, &path);
        const QString entry = path ? QString::fromUtf8(path) : QString();
        return entry.isEmpty() ? QStringLiteral("/") : entry;
    }

    bool folderExists(const FtpLogin &login, const QString &folder) override
    {
        refuseControlCharacters(folder);
        Call c(login);
        c.url(urlOf(login, folder, true));
        curl_easy_setopt(c.handle(), CURLOPT_NOBODY, 1L);
        const CURLcode code = c.perform();
        // These two codes mean that the server refused the folder, which includes one the user may
        // not enter. Other errors are thrown, so a lost connection is not mistaken for a missing
        // folder.
        if (code == CURLE_REMOTE_ACCESS_DENIED || code == CURLE_REMOTE_FILE_NOT_FOUND)
            return false;
        if (code != CURLE_OK)
            throw FtpError(c.errorText(code));
        return true;
    }

    // Returns the server's listing as raw bytes, in whatever format it uses; parseFtpListing turns
    // them into entries.
    QByteArray list(const FtpLogin &login, const QString &folder) override
    {
        refuseControlCharacters(folder);
        Call c(login);
        c.url(urlOf(login, folder, true));
        c.performOrThrow();
        return c.body().data;
    }

    QByteArray download(const FtpLogin &login, const QString &path) override
    {
        refuseControlCharacters(path);
        Call c(login);
        c.url(urlOf(login, path, false));
        c.performOrThrow();
        return c.body().data;
    }

    void upload(const FtpLogin &login, const QString &path, const QByteArray &data) override
    {
        refuseControlCharacters(path);
        Call c(login);
        c.url(urlOf(login, path, false));
        c.body().data = data;
        curl_easy_setopt(c.handle(), CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(c.handle(), CURLOPT_READFUNCTION, onRead);
        curl_easy_setopt(c.handle(), CURLOPT_READDATA, &c.body());
        // The size is announced in advance, so curl can tell an upload that ended short from a
        // complete one.
        curl_easy_setopt(c.handle(), CURLOPT_INFILESIZE_LARGE, curl_off_t(data.size()));
        c.performOrThrow();
    }

    void remove(const FtpLogin &login, const QString &path) override
    {
        refuseControlCharacters(path);
        Call c(login);
        // The deletion travels as a quoted command, which curl sends after login and before any
        // transfer. The URL therefore names just the root and no body is requested. A refused
        // command makes the whole call fail and throws.
        c.url(urlOf(login, QStringLiteral("/"), true));
        // The path is made absolute and its dots are resolved first, so "a/../b.txt" is sent as
        // "DELE /b.txt".
        c.quote("DELE " + joinFtpPath(QStringLiteral("/"), path).toUtf8());
        curl_easy_setopt(c.handle(), CURLOPT_NOBODY, 1L);
        c.performOrThrow();
    }

    QDateTime modified(const FtpLogin &login, const QString &path) override
    {
        refuseControlCharacters(path);
        Call c(login);
        c.url(urlOf(login, path, false));
        curl_easy_setopt(c.handle(), CURLOPT_NOBODY, 1L);
        // Curl asks the server for the time only when this option is set. If the server gives
        // none, the value stays -1 and the result is a null QDateTime, not an error.
        curl_easy_setopt(c.handle(), CURLOPT_FILETIME, 1L);
        c.performOrThrow();
        curl_off_t seconds = -1;
        curl_easy_getinfo(c.handle(), CURLINFO_FILETIME_T, &seconds);
        return seconds < 0 ? QDateTime() : QDateTime::fromSecsSinceEpoch(qint64(seconds));
    }

    qint64 size(const FtpLogin &login, const QString &path) override
    {
        refuseControlCharacters(path);
        Call c(login);
        c.url(urlOf(login, path, false));
        curl_easy_setopt(c.handle(), CURLOPT_NOBODY, 1L);
        c.performOrThrow();
        curl_off_t length = -1;
        curl_easy_getinfo(c.handle(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        // Curl reports -1 for an unknown length. This throws, so the caller cannot take it for an
        // empty file, whose size is 0.
        if (length < 0)
            throw FtpError(QStringLiteral("Serwer FTP nie podał rozmiaru pliku"));
        return qint64(length);
    }
};

// The rest of the line after 'fields' blank-separated fields; empty when the
// line has no more.
QString restAfterFields(const QString &line, int fields)
{
    // Walks the original line instead of joining split fields, so repeated blanks inside a name
    // survive. For "05-31-24 10:15AM 1024 my file.txt" and 3 fields it returns "my file.txt".
    // Blanks at the start of a name are lost.
    qsizetype i = 0;
    for (int f = 0; f < fields; ++f) {
        while (i < line.size() && line[i] == QLatin1Char(' '))
            ++i;
        if (i == line.size())
            return {};
        while (i < line.size() && line[i] != QLatin1Char(' '))
            ++i;
    }
    while (i < line.size() && line[i] == QLatin1Char(' '))
        ++i;
    return line.mid(i);
}

// Checks only the first digit and the two dashes. The length test comes first because it covers
// the positions read after it.
bool isDosDate(const QString &field)
{
    // 05-31-24 or 05-31-2024
    return field.size() >= 8 && field[0].isDigit() && field[2] == QLatin1Char('-') && field[5] == QLatin1Char('-');
}

} // namespace ftpcurl

using namespace ftpcurl;

// The client is created on first use and deliberately stays allocated, so it remains usable while
// other static objects are destroyed at exit. It has no fields, so callers share no state through
// it.
IFtpClient &curlFtpClient()
{
    static auto *client = new CurlFtpClient;
    return *client;
}

// Accepts two line formats, told apart line by line: the DOS style that begins with a date and the
// Unix style that begins with a type letter and permissions. Lines that fit neither, such as
// "total 12", are skipped without an error.
QList<FtpEntry> parseFtpListing(const QByteArray &listing)
{
    QList<FtpEntry> out;
    for (QByteArray raw : listing.split('\n')) {
        if (raw.endsWith('\r'))
            raw.chop(1);
        QString line = QString::fromUtf8(raw);
        line.replace(QLatin1Char('\t'), QLatin1Char(' '));
        const QStringList fields = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (fields.isEmpty())
            continue;
        FtpEntry e;
        if (isDosDate(fields[0])) {
            if (fields.size() < 4)
                continue;
            e.folder = fields[2].compare(QLatin1String("<DIR>"), Qt::CaseInsensitive) == 0;
            e.name = restAfterFields(line, 3);
        } else if (QStringLiteral("-dlbcps").contains(line[0]) && fields.size() >= 9) {
            // Eight fields stand before the name in this format, so "drwxr-xr-x 2 u g 4096 May 31
            // 10:15 Moje dane" gives the folder "Moje dane".
            e.folder = line[0] == QLatin1Char('d');
            e.name = restAfterFields(line, 8);
            if (line[0] == QLatin1Char('l')) {
                // A symbolic link is listed as "name -> target" and only the name is kept. It is
                // not marked as a folder, even when its target is one.
                const qsizetype arrow = e.name.indexOf(QLatin1String(" -> "));
                if (arrow >= 0)
                    e.name.truncate(arrow);
            }
        } else {
            continue;
        }
        if (e.name.isEmpty() || e.name == QLatin1String(".") || e.name == QLatin1String(".."))
            continue;
        out << e;
    }
    return out;
}

// Accepts a name only when it is a single path part. The backslash is refused too, since it
// separates folders on Windows.
bool isSafeFtpName(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (QChar c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.isNull())
            return false;
    return true;
}

// An absolute path ignores the folder. Dots are resolved as text without asking the server:
// "/dane/in" with "../out/./a.txt" gives "/dane/out/a.txt". A ".." at the root has no effect, and
// the result has no closing slash unless it is the root itself.
QString joinFtpPath(const QString &folder, const QString &path)
{
    const QString whole = path.startsWith(QLatin1Char('/')) ? path : folder + QLatin1Char('/') + path;
    QStringList parts;
    for (const QString &p : whole.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (p == QLatin1String("."))
            continue;
        if (p == QLatin1String("..")) {
            if (!parts.isEmpty())
                parts.removeLast();
            continue;
        }
        parts << p;
    }
    return QLatin1Char('/') + parts.join(QLatin1Char('/'));
}

} // namespace vask::net
