/*
 * Serves scripted HTTP or HTTPS replies on loopback from a thread of its own. Each accepted socket
 * gets a reader that collects one request, asks the shared State for its reply and sends, delays,
 * withholds or cuts it. State is held by shared_ptr in the server object and in the socket
 * callbacks, and its mutex lets the test's thread change scripts and read requests while
 * connections are served. For TLS, a certificate authority and a server certificate are made with
 * the openssl program on first use and kept for the process.
 */
#include "support/httptestserver.h"

#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QMap>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

#include <mutex>

namespace vask::test {

// Shared by the test's thread and the server's thread; the mutex guards all three of the other
// fields.
struct HttpTestServer::State
{
    mutable std::mutex mutex;
    Handler handler;
    QMap<QString, QList<Reply>> scripts; // "METHOD path"
    QList<Request> requests;

    // Takes the request's reply: its script's next, the handler's, or 404.
    Reply replyTo(const Request &r)
    {
        // The handler is copied under the lock but called after it is released, so it may itself
        // call requests() or script() without deadlock.
        Handler h;
        {
            std::lock_guard lock(mutex);
            // Recorded before a reply is chosen, so requests later answered with silence, a close
            // or 404 are counted too.
            requests << r;
            const auto it = scripts.find(r.method + QLatin1Char(' ') + r.path);
            // The last reply of a script is never used up: with 503 then 200, the first request
            // gets 503 and all later ones 200. An empty script falls through to the handler.
            if (it != scripts.end() && !it->isEmpty())
                return it->size() > 1 ? it->takeFirst() : it->first();
            h = handler;
        }
        if (h)
            return h(r);
        return Reply::text(404, "Not Found");
    }
};

namespace {

// The throwaway authority and the server's certificate and key, made once
// per process in a temporary folder.
struct Certyfikaty
{
    // Removes the folder with all keys when this object is destroyed, so it must outlive the paths
    // handed out.
    QTemporaryDir dir;
    QString ca, cert, key;
    QString error;

    // Each step needs the files of the one before: the authority's key and self-signed
    // certificate, then the server's key and request, then the certificate signed from both.
    Certyfikaty()
    {
        const QString d = dir.path() + QLatin1Char('/');
        ca = d + QStringLiteral("ca.pem");
        cert = d + QStringLiteral("server.pem");
        key = d + QStringLiteral("server.key");
        QFile ext(d + QStringLiteral("server.ext"));
        if (ext.open(QIODevice::WriteOnly))
            ext.write("subjectAltName=IP:127.0.0.1,DNS:localhost\nbasicConstraints=CA:FALSE\n"
                      "keyUsage=digitalSignature,keyEncipherment\nextendedKeyUsage=serverAuth\n");
        // Closing flushes the text to disk before the openssl process reads it in the last step.
        ext.close();
        // Shared by both key-making calls. "-nodes" leaves the keys unencrypted, so neither
        // openssl nor QSslKey needs a passphrase.
        const QStringList ec = {QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                                QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};
        run(QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + ec
            + QStringList{QStringLiteral("-keyout"), d + QStringLiteral("ca.key"), QStringLiteral("-out"), ca,
                          QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                          QStringLiteral("/CN=Vask test CA"), QStringLiteral("-addext"),
                          QStringLiteral("basicConstraints=critical,CA:TRUE"), QStringLiteral("-addext"),
                          QStringLiteral("keyUsage=critical,keyCertSign,cRLSign")});
        run(QStringList{QStringLiteral("req")} + ec
            + QStringList{QStringLiteral("-keyout"), key, QStringLiteral("-out"), d + QStringLiteral("server.csr"),
                          QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1")});
        run({QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"), d + QStringLiteral("server.csr"),
             QStringLiteral("-CA"), ca, QStringLiteral("-CAkey"), d + QStringLiteral("ca.key"),
             QStringLiteral("-CAcreateserial"), QStringLiteral("-out"), cert, QStringLiteral("-days"),
             QStringLiteral("2"), QStringLiteral("-extfile"), d + QStringLiteral("server.ext")});
    }

    void run(const QStringList &args)
    {
        // After a failure the remaining steps are skipped, so 'error' keeps the first cause.
        if (!error.isEmpty())
            return;
        QProcess p;
        p.start(QStringLiteral("openssl"), args);
        // waitForFinished is also false when openssl could not be started, so a missing program is
        // reported here too.
        if (!p.waitForFinished(30000) || p.exitCode() != 0)
            error = QStringLiteral("openssl ") + args.join(QLatin1Char(' ')) + QStringLiteral(": ")
                    + QString::fromLocal8Bit(p.readAllStandardError());
    }
};

const Certyfikaty &certyfikaty()
{
    // A function-local static is built once even with several threads calling; the others wait for
    // it. A failure ends the process, as no TLS test could go on.
    static Certyfikaty c;
    if (!c.error.isEmpty())
        qFatal("%s", qPrintable(c.error));
    return c;
}

QSslConfiguration konfiguracjaTls()
{
    const Certyfikaty &c = certyfikaty();
    QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
    QFile cert(c.cert), key(c.key);
    cert.open(QIODevice::ReadOnly);
    key.open(QIODevice::ReadOnly);
    conf.setLocalCertificate(QSslCertificate(cert.readAll(), QSsl::Pem));
    // The key is read as an EC key, matching the "-newkey ec" used to make it.
    conf.setPrivateKey(QSslKey(key.readAll(), QSsl::Ec, QSsl::Pem));
    // The server asks clients for no certificate; whether the client checks the server's is up to
    // the client.
    conf.setPeerVerifyMode(QSslSocket::VerifyNone);
    return conf;
}

// Writes one whole response. The body's length is always stated and the connection then closed, so
// headers in the reply should not repeat these two. disconnectFromHost() sends what is still
// waiting before it closes.
void answer(QTcpSocket *socket, const HttpTestServer::Reply &o)
{
    QByteArray r = "HTTP/1.1 " + QByteArray::number(o.status) + ' ' + HttpTestServer::reasonOf(o.status) + "\r\n";
    if (!o.contentType.isEmpty())
        r += "Content-Type: " + o.contentType + "\r\n";
    for (const auto &h : o.headers)
        r += h.first + ": " + h.second + "\r\n";
    r += "Content-Length: " + QByteArray::number(o.body.size()) + "\r\nConnection: close\r\n\r\n";
    r += o.body;
    socket->write(r);
    socket->disconnectFromHost();
}

// One connection: reads one request, answers it as its reply says.
void serve(QTcpSocket *socket, std::shared_ptr<HttpTestServer::State> state)
{
    // Held by shared_ptr because the lambda below is copied, once for the signal and perhaps once
    // for the queued call; all copies must add to the same bytes.
    auto buffer = std::make_shared<QByteArray>();
    const auto read = [socket, state, buffer] {
        buffer->append(socket->readAll());
        // One request per connection: anything that arrives after it is read and ignored.
        if (socket->property("answered").toBool())
            return;
        // Until the blank line after the headers has come, nothing is parsed; the next readyRead
        // tries again from the start of the buffer.
        const qsizetype end = buffer->indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QList<QByteArray> lines = buffer->left(end).split('\n');
        HttpTestServer::Request z;
        qsizetype length = 0;
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines[i].trimmed();
            const qsizetype colon = line.indexOf(':');
            if (colon <= 0)
                continue;
            z.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
        }
        // A missing header converts to 0, so such a request counts as having no body.
        length = z.header("Content-Length").toLongLong();
        // A client that sends this header may hold its body back until told to go on. The property
        // keeps the interim response from being sent again as the body arrives in pieces.
        if (z.header("Expect").compare("100-continue", Qt::CaseInsensitive) == 0
            && !socket->property("continued").toBool()) {
            socket->setProperty("continued", true);
            socket->write("HTTP/1.1 100 Continue\r\n\r\n");
        }
        // The 4 is the blank-line mark: with 'end' at 100 and a length of 20 the request is whole
        // at 124 bytes.
        if (buffer->size() < end + 4 + length)
            return;
        // Set before the reply is chosen, so bytes arriving during a delay or a silence do not
        // start a second answer.
        socket->setProperty("answered", true);

        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        z.method = QString::fromLatin1(first.value(0));
        const QString target = QString::fromLatin1(first.value(1));
        // "/a?x=1" gives path "/a" and query "x=1", neither of them percent-decoded. Scripts are
        // looked up by the path alone. value() gives an empty text where the request line is too
        // short.
        const qsizetype q = target.indexOf(QLatin1Char('?'));
        z.path = q < 0 ? target : target.left(q);
        z.query = q < 0 ? QString() : target.mid(q + 1);
        z.body = buffer->mid(end + 4, length);

        const HttpTestServer::Reply o = state->replyTo(z);
        switch (o.kind) {
        case HttpTestServer::Reply::Kind::Silence:
            return; // the client gives up, or the server ends
        case HttpTestServer::Reply::Kind::Close:
            socket->abort();
            // abort() may already have asked for deletion through the disconnected signal; asking
            // twice is harmless.
            socket->deleteLater();
            return;
        case HttpTestServer::Reply::Kind::Answer:
            break;
        }
        // With the socket as context the timer's call is dropped if the client has gone and the
        // socket was deleted meanwhile.
        if (o.delayMs > 0)
            QTimer::singleShot(o.delayMs, socket, [socket, o] { answer(socket, o); });
        else
            answer(socket, o);
    };
    QObject::connect(socket, &QTcpSocket::readyRead, socket, read);
    QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    // A TLS connection is handed over after its handshake, when the request
    // may already be waiting.
    if (socket->bytesAvailable() > 0)
        QMetaObject::invokeMethod(socket, read, Qt::QueuedConnection);
}

} // namespace

QByteArray HttpTestServer::Request::header(const QByteArray &name) const
{
    // The first header of that name wins, in any letter case. A present but empty one comes back
    // as an empty, non-null array and a missing one as null, which is how hasHeader() tells them
    // apart.
    for (const auto &h : headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second.isNull() ? QByteArray("") : h.second;
    return {};
}

bool HttpTestServer::Request::hasHeader(const QByteArray &name) const
{
    return !header(name).isNull();
}

HttpTestServer::Reply HttpTestServer::Reply::json(int status, const QByteArray &body)
{
    Reply r;
    r.status = status;
    r.body = body;
    return r;
}

HttpTestServer::Reply HttpTestServer::Reply::text(int status, const QByteArray &body)
{
    Reply r = json(status, body);
    r.contentType = "text/plain; charset=utf-8";
    return r;
}

HttpTestServer::Reply HttpTestServer::Reply::silence()
{
    Reply r;
    r.kind = Kind::Silence;
    return r;
}

HttpTestServer::Reply HttpTestServer::Reply::closeConnection()
{
    Reply r;
    r.kind = Kind::Close;
    return r;
}

// The server is set up here and moved to its thread before that thread starts; listening begins
// there through a blocking call. The first TLS server of a process also waits for the certificates
// to be made.
HttpTestServer::HttpTestServer(Handler handler, Transport transport)
    : m_state(std::make_shared<State>()), m_tls(transport == Transport::Tls)
{
    m_state->handler = std::move(handler);
    m_thread = new QThread;
    if (m_tls) {
        auto *tls = new QSslServer;
        tls->setSslConfiguration(konfiguracjaTls());
        m_server = tls;
    } else {
        m_server = new QTcpServer;
    }
    // Possible only because the server has no parent; from here on its signals and sockets are
    // handled on the new thread.
    m_server->moveToThread(m_thread);
    m_thread->start();
    auto state = m_state;
    QTcpServer *server = m_server;
    QMetaObject::invokeMethod(
        m_server,
        [server, state] {
            // A TLS connection is pending only once its handshake is done.
            QObject::connect(server, &QTcpServer::pendingConnectionAvailable, server, [server, state] {
                while (QTcpSocket *s = server->nextPendingConnection()) {
                    // As children of the server, connections left open, such as silenced ones, are
                    // deleted with it.
                    s->setParent(server);
                    serve(s, state);
                }
            });
            // Port 0 lets the system choose a free port, so several servers can run side by side.
            server->listen(QHostAddress::LocalHost, 0);
        },
        Qt::BlockingQueuedConnection);
    // The blocking call has returned, so listen() is over and the port can be read.
    m_port = m_server->serverPort();
}

HttpTestServer::~HttpTestServer()
{
    QTcpServer *server = m_server;
    // The server and its sockets must be deleted on the thread they belong to, while its event
    // loop still runs; only then is the thread stopped, waited for and deleted.
    QMetaObject::invokeMethod(
        m_server, [server] { delete server; }, Qt::BlockingQueuedConnection);
    m_thread->quit();
    m_thread->wait();
    delete m_thread;
}

QString HttpTestServer::base() const
{
    return (m_tls ? QStringLiteral("https://127.0.0.1:%1") : QStringLiteral("http://127.0.0.1:%1")).arg(m_port);
}

QString HttpTestServer::caFile() const
{
    // Empty for a plain HTTP server, which makes no certificates.
    return m_tls ? certyfikaty().ca : QString();
}

void HttpTestServer::setHandler(Handler handler)
{
    std::lock_guard lock(m_state->mutex);
    m_state->handler = std::move(handler);
}

void HttpTestServer::script(const QString &method, const QString &path, const QList<Reply> &replies)
{
    std::lock_guard lock(m_state->mutex);
    // Replaces a script already set for the same method and path, including its remaining replies.
    // The method must match in letter case, and the path carries no query.
    m_state->scripts.insert(method + QLatin1Char(' ') + path, replies);
}

void HttpTestServer::clearScripts()
{
    std::lock_guard lock(m_state->mutex);
    m_state->scripts.clear();
}

QList<HttpTestServer::Request> HttpTestServer::requests() const
{
    std::lock_guard lock(m_state->mutex);
    // A copy taken under the lock, so the test can go through it while more requests come in.
    return m_state->requests;
}

int HttpTestServer::requestCount() const
{
    std::lock_guard lock(m_state->mutex);
    return int(m_state->requests.size());
}

void HttpTestServer::clearRequests()
{
    std::lock_guard lock(m_state->mutex);
    m_state->requests.clear();
}

// A status not listed still gives a valid status line, as in "HTTP/1.1 418 Status".
QByteArray HttpTestServer::reasonOf(int status)
{
    switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 204: return "No Content";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 409: return "Conflict";
    case 500: return "Internal Server Error";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

} // namespace vask::test
