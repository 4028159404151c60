#pragma once

// The program's one HTTP client: libcurl behind a small interface, so that
// every peer's client can be given a double and every path tested against a
// loopback server. TLS certificates are always checked, curl's verbose
// output is off, redirects are not followed.
//
// A request that carries a secret header (an access key) goes only over
// https or over plain http to this machine (127.0.0.0/8, ::1, localhost);
// any other address fails before anything is sent.

#include <QByteArray>
#include <QList>
#include <QString>

#include <atomic>
#include <stdexcept>

namespace vask::net {

struct HttpHeader
{
    QByteArray name;
    QByteArray value;
    // The value is an access key: it binds the request to the address rule
    // above and never appears in an error text.
    bool secret = false;
};

struct HttpRequest
{
    QByteArray method = "GET"; // GET, POST, PUT, PATCH, DELETE
    QString url;
    QList<HttpHeader> headers;
    QByteArray body; // sent with every method but GET
    // 0: libcurl's own limit (connect) or none (read, total).
    qint64 connectTimeoutMs = 30000;
    qint64 readTimeoutMs = 30000; // the longest silence once connected
    qint64 totalTimeoutMs = 0;
    // An answer of 500 or more raises (as a failed transfer does); a peer
    // whose 5xx bodies mean something (a SOAP fault) turns this off.
    bool raiseOnServerError = true;
    QString caFile; // certificate authorities; empty: the system's
    // Stops the transfer within a few milliseconds once it turns true.
    const std::atomic<bool> *cancel = nullptr;

    void addHeader(const QByteArray &name, const QByteArray &value, bool secret = false)
    {
        headers.append({name, value, secret});
    }
    bool carriesSecret() const;
};

// A request as the JSON peers take it: Accept "application/json", accept
// charset "UTF-8" and, for every method but GET, the body's content type
// "application/json".
HttpRequest jsonRequest(const QByteArray &method, const QString &url, const QByteArray &body = {});

struct HttpResponse
{
    int status = 0;
    QString statusText; // the reason phrase of the status line ("OK")
    QList<HttpHeader> headers;
    QByteArray body;

    // The first header of that name, without regard to case; empty when none.
    QByteArray header(const QByteArray &name) const;
};

class HttpError : public std::runtime_error
{
public:
    enum class Kind
    {
        Refused,     // the address rule or a malformed request: nothing was sent
        Connect,     // refused, unreachable, name not resolved
        Timeout,
        Tls,         // the certificate or the handshake failed
        Transport,   // the connection broke, the answer was no HTTP
        Cancelled,
        ServerError, // an answer of 500 or more
    };

    HttpError(Kind kind, const QString &text, int status = 0);
    Kind kind() const { return m_kind; }
    // The transport's words (libcurl's, or "HTTP 503 Service Unavailable").
    QString text() const { return m_text; }
    int status() const { return m_status; }

private:
    Kind m_kind;
    QString m_text;
    int m_status;
};

class IHttpClient
{
public:
    virtual ~IHttpClient() = default;
    // Sends the request and gives the answer, whatever its status below 500
    // (or any status when raiseOnServerError is off); raises HttpError when
    // no answer came. Safe to call from several threads at once.
    virtual HttpResponse send(const HttpRequest &request) = 0;
};

// The libcurl client. Never destroyed; holds no state between requests.
IHttpClient &curlHttpClient();

// The client a caller uses when it was given none.
inline IHttpClient &httpClientOr(IHttpClient *given)
{
    return given ? *given : curlHttpClient();
}

// True for a host of this machine: 127.0.0.0/8, ::1 and "localhost".
bool isLoopbackHost(const QString &host);
// The address rule for a request with a secret; the reason in 'why'.
bool isUrlAllowedForSecret(const QString &url, QString *why = nullptr);

} // namespace vask::net
