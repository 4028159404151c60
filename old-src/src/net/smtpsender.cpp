/*
 * Hands one finished message to an SMTP server in a blocking libcurl transfer. WyslijSmtp works on
 * a copy of the process-wide options taken under the lock, so a change made meanwhile affects only
 * later sends. readMessage feeds curl from an UploadState on the sender's stack. The result code
 * is then sorted by isConnectError: session failures are thrown, other failures are returned as
 * text, and an empty string means success.
 */
#include "net/smtpsender.h"

#include <QMutex>

#include <curl/curl.h>

#include <cstring>

namespace vask::net {

namespace {

// Guards g_smtpOptions; the accessors copy the whole struct while holding it.
QMutex g_smtpLock;
TSmtpTransportOptions g_smtpOptions;

struct UploadState
{
    QByteArray data;
    qsizetype pos = 0;
};

// Gives curl the next piece and moves pos on; returning 0 marks the end of the message. 100 bytes
// with room for 64 go as 64, 36, 0.
size_t readMessage(char *buffer, size_t size, size_t count, void *user)
{
    auto *state = static_cast<UploadState *>(user);
    const qsizetype room = qsizetype(size * count);
    const qsizetype n = std::min(room, state->data.size() - state->pos);
    if (n <= 0)
        return 0;
    memcpy(buffer, state->data.constData() + state->pos, size_t(n));
    state->pos += n;
    return size_t(n);
}

// Errors of reaching the server and setting up the session, as opposed to
// errors while the message goes out.
bool isConnectError(CURLcode code)
{
    // A refused login belongs here because it comes before the sender and recipients are named, so
    // no part of the message has gone out.
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_USE_SSL_FAILED:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_LOGIN_DENIED:
    case CURLE_URL_MALFORMAT:
        return true;
    default:
        return false;
    }
}

} // namespace

void SetSmtpTransportOptions(const TSmtpTransportOptions &options)
{
    QMutexLocker lock(&g_smtpLock);
    g_smtpOptions = options;
}

TSmtpTransportOptions SmtpTransportOptions()
{
    QMutexLocker lock(&g_smtpLock);
    return g_smtpOptions;
}

void MessagesendInitializeISO(QChar &VHeaderEncoding, QString &VCharSet)
{
    VHeaderEncoding = QLatin1Char('B');
    VCharSet = QStringLiteral("Windows-1250");
}

QString WyslijSmtp(const TSmtpWysylka &w)
{
    const TSmtpTransportOptions options = SmtpTransportOptions();
    // A port without an entry maps to itself. The TLS mode below follows the configured port: 465
    // mapped to 2465 still dials smtps.
    const int port = options.PortMap.value(w.Port, w.Port);
    const bool implicitTls = w.Tls && w.Port == 465;
    const QByteArray url = QStringLiteral("%1://%2:%3")
                               .arg(implicitTls ? QStringLiteral("smtps") : QStringLiteral("smtp"), w.Host)
                               .arg(port)
                               .toUtf8();
    CURL *curl = curl_easy_init();
    if (!curl)
        throw ESmtpError("curl_easy_init");
    UploadState upload;
    upload.data = w.Wiadomosc;
    curl_slist *rcpt = nullptr;
    // Each string is copied into the list, but curl only keeps a pointer to the list, so it is
    // freed after curl_easy_perform.
    for (const QString &r : w.Odbiorcy)
        rcpt = curl_slist_append(rcpt, ("<" + r.toUtf8() + ">").constData());
    const QByteArray from = "<" + w.Nadawca.toUtf8() + ">";
    const QByteArray user = w.Uzytkownik.toUtf8();
    const QByteArray pass = w.Haslo.toUtf8();
    const QByteArray ca = options.CaFile.toLocal8Bit();
    char errorBuffer[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, from.constData());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, rcpt);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, readMessage);
    curl_easy_setopt(curl, CURLOPT_READDATA, &upload);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, long(options.ConnectTimeoutMs));
    curl_easy_setopt(curl, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!ca.isEmpty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, ca.constData());
    // CURLUSESSL_ALL makes the transfer fail when STARTTLS is not offered, instead of going on in
    // plain text. smtps is encrypted from the first byte and needs no upgrade.
    if (w.Tls && !implicitTls)
        curl_easy_setopt(curl, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
    // On a plain session without PlainAuth the user name is ignored and the session goes on
    // without a login.
    if (!user.isEmpty() && (w.Tls || w.PlainAuth)) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, pass.constData());
    }
    const CURLcode code = curl_easy_perform(curl);
    curl_slist_free_all(rcpt);
    curl_easy_cleanup(curl);
    if (code == CURLE_OK)
        return QString();
    // The buffer has the fuller text but may be empty. The number is the last resort, because an
    // empty result would read as success.
    QString error = QString::fromUtf8(errorBuffer[0] ? errorBuffer : curl_easy_strerror(code));
    if (error.isEmpty())
        error = QStringLiteral("SMTP %1").arg(int(code));
    if (isConnectError(code))
        throw ESmtpError(error.toStdString());
    return error;
}

} // namespace vask::net
