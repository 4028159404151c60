#pragma once

// A small HTTP/1.1 server on loopback (plain http, or https under a
// throwaway certificate authority) for the peers' simulators and the HTTP
// client's tests. It serves on a thread of its own, so the client under test
// may block on it; it records every request (method, path, query, headers as
// sent, body) and answers from scripts per method and path, then from a
// handler, else with 404. One request per connection.
//
// With Tls the server presents a certificate for 127.0.0.1 and localhost
// signed by a certificate authority made (with openssl) once per test
// process; a client trusts it through caFile() and no other.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>
#include <memory>

class QThread;
class QTcpServer;

namespace vask::test {

class HttpTestServer
{
public:
    struct Request
    {
        QString method;
        QString path;  // without the query
        QString query; // after "?"
        QList<QPair<QByteArray, QByteArray>> headers; // names as the client sent them
        QByteArray body;

        // The first header of that name, without regard to case; null when none.
        QByteArray header(const QByteArray &name) const;
        bool hasHeader(const QByteArray &name) const;
    };

    struct Reply
    {
        enum class Kind
        {
            Answer,
            Silence, // reads the request and never answers
            Close,   // reads the request and closes the connection without a word
        };
        Kind kind = Kind::Answer;
        int status = 200;
        QByteArray body;
        QByteArray contentType = "application/json; charset=utf-8";
        QList<QPair<QByteArray, QByteArray>> headers;
        int delayMs = 0; // before the answer goes out

        static Reply json(int status, const QByteArray &body);
        static Reply text(int status, const QByteArray &body); // text/plain: no JSON
        static Reply silence();
        static Reply closeConnection();
    };

    // Runs on the server's thread for a request no script answers.
    using Handler = std::function<Reply(const Request &)>;

    enum class Transport { Plain, Tls };

    explicit HttpTestServer(Handler handler = {}, Transport transport = Transport::Plain);
    ~HttpTestServer();
    HttpTestServer(const HttpTestServer &) = delete;
    HttpTestServer &operator=(const HttpTestServer &) = delete;

    quint16 port() const { return m_port; }
    QString base() const; // "http://127.0.0.1:<port>", "https://..." with Tls
    // The throwaway authority's certificate (PEM file) that signed the
    // server's; empty for a plain server.
    QString caFile() const;

    void setHandler(Handler handler);
    // The replies to 'method' 'path', one a request in order; the last one
    // then answers every further request.
    void script(const QString &method, const QString &path, const QList<Reply> &replies);
    void clearScripts();

    QList<Request> requests() const;
    int requestCount() const;
    void clearRequests();

    // The answer's status line text for a status ("OK", "Not Found").
    static QByteArray reasonOf(int status);

    struct State;

private:
    std::shared_ptr<State> m_state;
    QThread *m_thread = nullptr;
    QTcpServer *m_server = nullptr;
    quint16 m_port = 0;
    bool m_tls = false;
};

} // namespace vask::test
