/*
 * Sends one HTTP request per call and returns the whole answer in memory. send() checks the
 * method, address, secret rule and headers before any curl handle exists, then sets up an easy
 * handle that run() drives through a multi handle of its own. While run() loops, onHeader and
 * onBody fill the Transfer on send()'s stack and stamp its lastActivity, which run() reads to
 * judge the read time-out. Failures leave as HttpError, and CurlHandles frees the curl objects on
 * every way out.
 */
#include "net/httpclient.h"

#include <QHostAddress>
#include <QUrl>

#include <curl/curl.h>

#include <chrono>
#include <memory>
#include <mutex>

namespace vask::net {

namespace {

void curlInit()
{
    // curl_easy_init would otherwise do the global set-up itself, which not every libcurl build
    // makes thread-safe. call_once lets one thread do it and holds other first callers until it is
    // done.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Accepts only the characters HTTP allows in a header name, so a name cannot smuggle in a colon,
// blank or line break: "X-Key" passes, "X Key" and "X:Key" fail, and so does an empty name.
bool isToken(const QByteArray &name)
{
    if (name.isEmpty())
        return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
                        || QByteArray("!#$%&'*+-.^_`|~").contains(c);
        if (!ok)
            return false;
    }
    return true;
}

// CR or LF would end the header line and turn the rest of the value into a header of its own; NUL
// would cut the line short, since curl_slist_append takes a C string. An empty value passes.
bool isCleanValue(const QByteArray &value)
{
    return !value.contains('\r') && !value.contains('\n') && !value.contains('\0');
}

// What the callbacks fill while the transfer runs.
struct Transfer
{
    HttpResponse response;
    // Bytes arrived: the read time-out counts from the last of them.
    std::chrono::steady_clock::time_point lastActivity;
};

// Runs as often as curl has a piece of the body. It must return the full byte count: any other
// number makes curl abort the transfer with a write error.
size_t onBody(char *data, size_t size, size_t count, void *user)
{
    auto *t = static_cast<Transfer *>(user);
    t->response.body.append(data, qsizetype(size * count));
    t->lastActivity = std::chrono::steady_clock::now();
    return size * count;
}

// curl calls this once per complete header line, the status line and the closing blank line
// included. The blank line matches neither branch, so it only counts as activity.
size_t onHeader(char *data, size_t size, size_t count, void *user)
{
    auto *t = static_cast<Transfer *>(user);
    t->lastActivity = std::chrono::steady_clock::now();
    const QByteArray line = QByteArray(data, qsizetype(size * count)).trimmed();
    if (line.startsWith("HTTP/")) {
        // A new status line (after "100 Continue" too): its headers start afresh.
        t->response.headers.clear();
        // "HTTP/1.1 404 Not Found" has blanks at 8 and 12, so the text is "Not Found". HTTP/2
        // sends no reason phrase: "HTTP/2 200" has no second blank after trimming, and the text
        // stays empty.
        const qsizetype first = line.indexOf(' ');
        const qsizetype second = first < 0 ? -1 : line.indexOf(' ', first + 1);
        t->response.statusText = second < 0 ? QString() : QString::fromLatin1(line.mid(second + 1));
    } else if (const qsizetype colon = line.indexOf(':'); colon > 0) {
        // Split at the first colon, so colons in the value stay. Repeated names are kept as
        // separate entries in order of arrival.
        t->response.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed(), false});
    }
    return size * count;
}

// Codes not listed, such as a reset connection or an empty reply, count as Transport. Timeout here
// covers curl's own connect and total limits; the read time-out is raised by run() itself.
HttpError::Kind kindOf(CURLcode code)
{
    switch (code) {
    case CURLE_COULDNT_CONNECT:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return HttpError::Kind::Connect;
    case CURLE_OPERATION_TIMEDOUT:
        return HttpError::Kind::Timeout;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
        return HttpError::Kind::Tls;
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
        return HttpError::Kind::Refused;
    default:
        return HttpError::Kind::Transport;
    }
}

// Owns the curl objects of one request. The easy handle has to leave the multi handle before
// either is cleaned up, which also drops a transfer that an exception interrupted. The header list
// is freed last because curl keeps only a pointer to it. Null members are allowed, so a
// half-finished set-up unwinds too.
struct CurlHandles
{
    CURL *easy = nullptr;
    CURLM *multi = nullptr;
    curl_slist *headers = nullptr;
    ~CurlHandles()
    {
        if (multi && easy)
            curl_multi_remove_handle(multi, easy);
        if (multi)
            curl_multi_cleanup(multi);
        if (easy)
            curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }
};

class CurlHttpClient : public IHttpClient
{
public:
    HttpResponse send(const HttpRequest &request) override
    {
        const QByteArray method = request.method.toUpper();
        static const QList<QByteArray> methods{"GET", "POST", "PUT", "PATCH", "DELETE"};
        // Compared after upper-casing, so "get" is taken as GET, while HEAD or OPTIONS is refused.
        if (!methods.contains(method))
            throw HttpError(HttpError::Kind::Refused,
                            QStringLiteral("Nieobsługiwana metoda HTTP %1").arg(QString::fromLatin1(method)));
        // Parsed just as isUrlAllowedForSecret() parses it, so the rule's verdict holds for the
        // host used below.
        const QUrl url(request.url.trimmed(), QUrl::TolerantMode);
        const QString scheme = url.scheme().toLower();
        if (!url.isValid() || url.host().isEmpty()
            || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
            throw HttpError(HttpError::Kind::Refused,
                            QStringLiteral("Nieprawidłowy adres %1").arg(url.toDisplayString(QUrl::RemoveUserInfo)));
        QString why;
        if (request.carriesSecret() && !isUrlAllowedForSecret(request.url, &why))
            throw HttpError(HttpError::Kind::Refused, why);
        // The error names the header but not its value, which may be the access key.
        for (const HttpHeader &h : request.headers)
            if (!isToken(h.name) || !isCleanValue(h.value))
                throw HttpError(HttpError::Kind::Refused,
                                QStringLiteral("Nieprawidłowy nagłówek %1").arg(QString::fromLatin1(h.name)));

        curlInit();
        CurlHandles c;
        c.easy = curl_easy_init();
        c.multi = curl_multi_init();
        if (!c.easy || !c.multi)
            throw HttpError(HttpError::Kind::Transport, QStringLiteral("libcurl: brak uchwytu"));
        CURL *h = c.easy;
        Transfer t;
        char errorBuffer[CURL_ERROR_SIZE] = {0};
        // curl gets the address as checked above, so that both read the same host.
        const QByteArray u = url.toString(QUrl::FullyEncoded).toUtf8();
        // With a secret, curl may speak only the scheme that the address rule has just passed.
        const QByteArray protocols = request.carriesSecret() ? scheme.toLatin1() : QByteArray("http,https");
        const QByteArray ca = request.caFile.toLocal8Bit();
        curl_easy_setopt(h, CURLOPT_URL, u.constData());
        curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, protocols.constData());
        // A 3xx comes back as an ordinary answer. Following it would carry the headers to an
        // address that was never checked.
        curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(h, CURLOPT_VERBOSE, 0L);
        // Without this curl may use SIGALRM to time out name lookups, which does not work with
        // several threads sending at once.
        curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorBuffer);
        curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
        // 2 demands that the certificate names the host; the check above covers only its chain.
        curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
        // This sets the lowest version accepted; newer ones are still negotiated.
        curl_easy_setopt(h, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
        if (!ca.isEmpty())
            curl_easy_setopt(h, CURLOPT_CAINFO, ca.constData());
        // A proxy of the environment would see a loopback request in plain text.
        if (isLoopbackHost(url.host()))
            curl_easy_setopt(h, CURLOPT_NOPROXY, "*");
        if (request.connectTimeoutMs > 0)
            curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, long(request.connectTimeoutMs));
        if (request.totalTimeoutMs > 0)
            curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, long(request.totalTimeoutMs));
        curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, onBody);
        curl_easy_setopt(h, CURLOPT_WRITEDATA, &t);
        curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, onHeader);
        curl_easy_setopt(h, CURLOPT_HEADERDATA, &t);

        for (const HttpHeader &header : request.headers) {
            // "Name;" is curl's way of sending a header with an empty value.
            const QByteArray line = header.value.isEmpty() ? header.name + ';' : header.name + ": " + header.value;
            // curl copies the string, so the line may end with this pass of the loop. An empty
            // value cannot go as "Name:", which tells curl to leave that header out.
            c.headers = curl_slist_append(c.headers, line.constData());
        }
        // No "Expect: 100-continue" wait before a larger body.
        c.headers = curl_slist_append(c.headers, "Expect:");
        curl_easy_setopt(h, CURLOPT_HTTPHEADER, c.headers);

        if (method == "GET") {
            curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
        } else {
            // CUSTOMREQUEST changes only the method word. PUT, PATCH or DELETE gets a body through
            // POSTFIELDS below, and without a body goes out as a bare request.
            if (method == "POST")
                curl_easy_setopt(h, CURLOPT_POST, 1L);
            else
                curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, method.constData());
            // A POST sets the fields even when empty; otherwise curl would ask its read callback,
            // by default standard input, for the body.
            if (method == "POST" || !request.body.isEmpty()) {
                // curl keeps the pointer and does not copy the body, so the request must stay
                // unchanged until run() returns. The explicit size lets the body contain NUL
                // bytes.
                curl_easy_setopt(h, CURLOPT_POSTFIELDS, request.body.constData());
                curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.body.size()));
            }
        }

        run(c, t, request, errorBuffer);
        long status = 0;
        curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
        t.response.status = int(status);
        // The trim matters when there is no reason phrase: "HTTP 503 " becomes "HTTP 503". The
        // answer's body and headers are dropped with the exception.
        if (request.raiseOnServerError && t.response.status >= 500)
            throw HttpError(HttpError::Kind::ServerError,
                            QStringLiteral("HTTP %1 %2").arg(t.response.status).arg(t.response.statusText).trimmed(),
                            t.response.status);
        // A member of a local is not moved by itself on return; without std::move the response
        // would be copied.
        return std::move(t.response);
    }

private:
    // The multi interface lets the transfer stop at once when it is cancelled
    // or stays silent too long. The read time-out is measured on the steady
    // clock: it bounds a real socket, which no test clock could move.
    static void run(CurlHandles &c, Transfer &t, const HttpRequest &request, const char *errorBuffer)
    {
        using namespace std::chrono;
        curl_multi_add_handle(c.multi, c.easy);
        // Until this turns true only curl's connect and total limits apply, so a slow connection
        // is not taken for a silent server.
        bool connected = false;
        curl_off_t sent = 0;
        t.lastActivity = steady_clock::now();
        int running = 1;
        while (running) {
            if (curl_multi_perform(c.multi, &running) != CURLM_OK)
                throw HttpError(HttpError::Kind::Transport, QStringLiteral("libcurl: błąd obsługi połączenia"));
            // Tested before the cancel flag: a transfer that has just finished is kept even if
            // cancel was set meanwhile.
            if (!running)
                break;
            if (request.cancel && request.cancel->load())
                throw HttpError(HttpError::Kind::Cancelled, QStringLiteral("Przerwano"));
            // Stays 0 until the connection stands, then holds the time it took.
            curl_off_t connectTime = 0;
            curl_easy_getinfo(c.easy, CURLINFO_CONNECT_TIME_T, &connectTime);
            curl_off_t nowSent = 0;
            curl_easy_getinfo(c.easy, CURLINFO_SIZE_UPLOAD_T, &nowSent);
            // The callbacks see only incoming bytes, so upload progress is picked up here. With a
            // 30000 ms limit, an upload of two minutes passes as long as no gap between sent bytes
            // exceeds 30 seconds.
            if ((connectTime > 0 && !connected) || nowSent != sent) {
                connected = connected || connectTime > 0 || nowSent > 0;
                sent = nowSent;
                t.lastActivity = steady_clock::now();
            }
            if (connected && request.readTimeoutMs > 0
                && steady_clock::now() - t.lastActivity > milliseconds(request.readTimeoutMs))
                throw HttpError(HttpError::Kind::Timeout,
                                QStringLiteral("Przekroczony czas odczytu: brak danych przez %1 ms")
                                    .arg(request.readTimeoutMs));
            // Wakes early on socket activity, otherwise after 20 ms, which bounds how late a
            // cancel or a silence is noticed.
            curl_multi_poll(c.multi, nullptr, 0, 20, nullptr);
        }
        // curl_multi_perform reports only faults of the multi handle; the transfer's own result
        // comes solely through the DONE message.
        CURLcode code = CURLE_OK;
        int left = 0;
        while (CURLMsg *msg = curl_multi_info_read(c.multi, &left))
            if (msg->msg == CURLMSG_DONE)
                code = msg->data.result;
        if (code != CURLE_OK) {
            // The buffer holds the fuller text ("Failed to connect to ... port ...").
            throw HttpError(kindOf(code), QString::fromUtf8(errorBuffer[0] ? errorBuffer : curl_easy_strerror(code)));
        }
    }
};

} // namespace

bool HttpRequest::carriesSecret() const
{
    for (const HttpHeader &h : headers)
        if (h.secret)
            return true;
    return false;
}

// The method is stored as given, since send() upper-cases it. A method other than GET gets the
// content type even with an empty body.
HttpRequest jsonRequest(const QByteArray &method, const QString &url, const QByteArray &body)
{
    HttpRequest r;
    r.method = method;
    r.url = url;
    r.body = body;
    r.addHeader("Accept", "application/json");
    r.addHeader("Accept-Charset", "UTF-8");
    if (method.toUpper() != "GET")
        r.addHeader("Content-Type", "application/json");
    return r;
}

// A missing header and one with an empty value look the same here. For a name that repeats, walk
// the headers list.
QByteArray HttpResponse::header(const QByteArray &name) const
{
    for (const HttpHeader &h : headers)
        if (h.name.compare(name, Qt::CaseInsensitive) == 0)
            return h.value;
    return {};
}

HttpError::HttpError(Kind kind, const QString &text, int status)
    : std::runtime_error(text.toStdString()), m_kind(kind), m_text(text), m_status(status)
{
}

// The object is left on the heap on purpose, so code running during static destruction can still
// use it.
IHttpClient &curlHttpClient()
{
    static CurlHttpClient *client = new CurlHttpClient;
    return *client;
}

bool isLoopbackHost(const QString &host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    QHostAddress address;
    return address.setAddress(host) && address.isLoopback();
}

// https passes for any host, plain http only for a loopback one. The refusal text leaves out user
// info and query, as either may hold a key; 'why' is untouched when the address passes.
bool isUrlAllowedForSecret(const QString &url, QString *why)
{
    const QUrl u(url.trimmed(), QUrl::TolerantMode);
    const QString scheme = u.scheme().toLower();
    const bool ok = u.isValid() && !u.host().isEmpty()
                    && (scheme == QLatin1String("https")
                        || (scheme == QLatin1String("http") && isLoopbackHost(u.host())));
    if (!ok && why)
        *why = QStringLiteral("Klucz dostępu wysyłany jest tylko przez https albo do tego komputera; odrzucono adres %1")
                   .arg(u.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery));
    return ok;
}

} // namespace vask::net
