/*
 * Runs the curl client against a local test server and compares both ends: the request as the
 * server received it, and the answer or HttpError the caller got. The server replies through a
 * handler or from a script for one method and path, and keeps the requests it saw; loops that
 * count them clear the list before each case. The tests cover a plain exchange, the border between
 * answers and errors, where a secret header may travel, and a cancel from another thread.
 */
#include "net/httpclient.h"

#include "support/httptestserver.h"

#include <QElapsedTimer>
#include <QTcpServer>

#include <gtest/gtest.h>

#include <thread>

namespace vask::net {
namespace {

using test::HttpTestServer;
using Reply = HttpTestServer::Reply;

// Turns a QString into a std::string, which gtest prints as readable text when a comparison fails.
std::string s(const QString &v)
{
    return v.toStdString();
}

// Sets an environment variable for the life of the object.
class EnvValue
{
public:
    // The old value is read in the initialisers, before the body overwrites it. The separate flag
    // is needed because qgetenv gives an empty array both for an unset variable and for an empty
    // one.
    EnvValue(const char *name, const QByteArray &value) : m_name(name), m_old(qgetenv(name)), m_had(qEnvironmentVariableIsSet(name))
    {
        qputenv(name, value);
    }
    ~EnvValue()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; a string literal does.
    const char *m_name;
    QByteArray m_old;
    bool m_had;
};

// Asks the system for a free port by listening on port 0. The probe closes when the function
// returns, so a connection to that port is then refused.
quint16 closedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

class HttpClientTest : public ::testing::Test
{
protected:
    HttpTestServer server;
    IHttpClient &http = curlHttpClient();

    HttpRequest request(const QString &path, const QByteArray &method = "GET") const
    {
        HttpRequest r;
        r.method = method;
        r.url = server.base() + path;
        return r;
    }
};

TEST_F(HttpClientTest, RequestsArriveAsSentAndAnswersComeBackWhole)
{
    // Other tests here set their own time-outs, so the defaults are checked separately.
    const HttpRequest defaults;
    EXPECT_EQ(defaults.connectTimeoutMs, 30000);
    EXPECT_EQ(defaults.readTimeoutMs, 30000);
    EXPECT_TRUE(defaults.raiseOnServerError);

    // Above 1 MiB curl would wait for "100 Continue" unless told not to.
    const QByteArray large = "{\"text\":\"" + QByteArray(1536 * 1024, 'x') + "\"}";
    // The expected path and query are given as they travel on the wire. Escapes already in the
    // target stay as they are (%C5%BC does not become %25C5%25BC), while braces and spaces get
    // encoded.
    struct Case
    {
        const char *method;
        const char *target; // path and query
        QByteArray body;
        const char *path;
        const char *query;
    } cases[] = {
        {"GET", "/device-api/tasks/1f2e?x=1&y=%C5%BC", {}, "/device-api/tasks/1f2e", "x=1&y=%C5%BC"},
        // A task identifier in braces is sent, encoded, not refused.
        {"GET", "/tasks/{3f2504e0} x", {}, "/tasks/%7B3f2504e0%7D%20x", ""},
        {"POST", "/device-api/tasks/1", "{\"command\":12,\"data\":{},\"url\":\"\"}", "/device-api/tasks/1", ""},
        {"POST", "/big", large, "/big", ""},
        {"POST", "/empty", {}, "/empty", ""},
        {"PUT", "/configs/2", "{\"a\":1}", "/configs/2", ""},
        {"DELETE", "/tasks/9", {}, "/tasks/9", ""},
    };
    // The letters outside ASCII show that the body comes back byte for byte.
    Reply answer = Reply::json(201, "{\"guid\":\"abc\",\"message\":\"zażółć\"}");
    answer.headers = {{"X-Task", "7"}};
    server.setHandler([answer](const HttpTestServer::Request &) { return answer; });
    const QByteArray key(256, 'K');
    for (const Case &c : cases) {
        SCOPED_TRACE(c.method + std::string(" ") + c.target);
        server.clearRequests();
        HttpRequest r = jsonRequest(c.method, server.base() + QString::fromLatin1(c.target), c.body);
        r.addHeader("x-api-key", key, true);
        // Given a plain "Name:" with no value, libcurl drops the header, so an empty one needs
        // special handling to be sent at all.
        r.addHeader("X-Empty", "");
        const HttpResponse a = http.send(r);
        EXPECT_EQ(a.status, 201);
        EXPECT_EQ(s(a.statusText), "Created");
        EXPECT_EQ(a.body, answer.body);
        // Header names are looked up without regard to case; the server sent X-Task and
        // Content-Type.
        EXPECT_EQ(a.header("x-task"), "7");
        EXPECT_EQ(a.header("CONTENT-TYPE"), "application/json; charset=utf-8");

        // Exactly one request per send, so nothing is repeated behind the caller's back. This is
        // an ASSERT because first() needs a non-empty list.
        ASSERT_EQ(server.requestCount(), 1);
        const HttpTestServer::Request got = server.requests().first();
        EXPECT_EQ(s(got.method), c.method);
        EXPECT_EQ(s(got.path), c.path);
        EXPECT_EQ(s(got.query), c.query);
        EXPECT_EQ(got.body, c.body);
        EXPECT_EQ(got.header("x-api-key"), key); // as it stands, not URL-encoded
        EXPECT_EQ(got.header("Accept"), "application/json");
        EXPECT_EQ(got.header("Accept-Charset"), "UTF-8");
        // The type follows the method, not the body: an empty POST or DELETE still carries it, a
        // GET does not.
        EXPECT_EQ(got.header("Content-Type"), got.method == QLatin1String("GET") ? QByteArray() : "application/json");
        // Checked apart from the value, since a comparison with "" alone might not tell an empty
        // header from a missing one.
        EXPECT_TRUE(got.hasHeader("X-Empty"));
        EXPECT_EQ(got.header("X-Empty"), "");
        EXPECT_FALSE(got.hasHeader("Expect"));
    }
}

TEST_F(HttpClientTest, StatusesBelow500AnswerAndWorseOnesAndDeadPeersRaise)
{
    // Status 0 marks a row that must raise. The loop needs no separate "no error" check: an answer
    // in such a row fails the status comparison, and an error in any other row fails the first
    // check in the catch block.
    struct Case
    {
        const char *name;
        Reply reply;
        bool raiseOnServerError;
        int status;                // of the answer; 0: it raises
        HttpError::Kind kind;      // when it raises
        const char *text;          // a part of the error text
    } cases[] = {
        {"200", Reply::json(200, "{\"taskStatus\":10}"), true, 200, {}, ""},
        {"404 with a message", Reply::json(404, "{\"message\":\"No task\"}"), true, 404, {}, ""},
        {"4xx without JSON", Reply::text(400, "Bad things"), true, 400, {}, ""},
        {"500", Reply::json(500, "{\"message\":\"boom\"}"), true, 0, HttpError::Kind::ServerError,
         "HTTP 500 Internal Server Error"},
        {"503", Reply::text(503, ""), true, 0, HttpError::Kind::ServerError, "HTTP 503 Service Unavailable"},
        {"500 to a peer whose faults are bodies", Reply::text(500, "<Fault/>"), false, 500, {}, ""},
        {"a closed socket", Reply::closeConnection(), true, 0, HttpError::Kind::Transport, "Empty reply"},
        {"silence past the read time-out", Reply::silence(), true, 0, HttpError::Kind::Timeout, "300 ms"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server.script(QStringLiteral("GET"), QStringLiteral("/t"), {c.reply});
        HttpRequest r = request(QStringLiteral("/t"));
        r.readTimeoutMs = 300;
        r.totalTimeoutMs = 10000; // a read time-out that never fires fails, not hangs
        r.raiseOnServerError = c.raiseOnServerError;
        QElapsedTimer took;
        took.start();
        try {
            const HttpResponse a = http.send(r);
            EXPECT_EQ(a.status, c.status);
            EXPECT_EQ(a.body, c.reply.body);
        } catch (const HttpError &e) {
            EXPECT_EQ(c.status, 0) << e.what();
            EXPECT_EQ(int(e.kind()), int(c.kind)) << e.what();
            EXPECT_TRUE(e.text().contains(QString::fromLatin1(c.text))) << e.what();
            // Only a server error carries an HTTP status; time-outs and broken connections report
            // 0.
            EXPECT_EQ(e.status(), c.kind == HttpError::Kind::ServerError ? c.reply.status : 0);
        }
        // Well below the total limit of 10000 ms, so a silent case that ended by that limit would
        // fail here.
        EXPECT_LT(took.elapsed(), 5000);
        if (c.reply.kind == Reply::Kind::Silence) {
            // The time-out must not fire early either.
            EXPECT_GE(took.elapsed(), 300);
        }
    }

    SCOPED_TRACE("a refused connection carries curl's words");
    HttpRequest r;
    // Nothing listens on this port, so the failure comes while connecting, before any HTTP is
    // exchanged.
    r.url = QStringLiteral("http://127.0.0.1:%1/x").arg(closedPort());
    try {
        http.send(r);
        ADD_FAILURE() << "no error";
    } catch (const HttpError &e) {
        EXPECT_EQ(int(e.kind()), int(HttpError::Kind::Connect));
        EXPECT_TRUE(e.text().contains(QStringLiteral("127.0.0.1"))) << e.what();
    }
}

TEST_F(HttpClientTest, AnAccessKeyGoesOnlyOverHttpsOrToThisMachine)
{
    // The first 12 characters are unlike the filler after them, so a search for them shows whether
    // an error text leaks the key. The whole key is 12 + 244 = 256 bytes.
    const QByteArray key = "Tajny0Klucz1" + QByteArray(244, 'k');
    const QString port = QString::number(server.port());
    struct Case
    {
        QString url;
        bool allowed;
        bool reachable; // the test server answers it
    } cases[] = {
        {server.base() + QStringLiteral("/tasks/1"), true, true},
        {QStringLiteral("http://localhost:%1/tasks/1").arg(port), true, true},
        {QStringLiteral("http://LOCALHOST:%1/tasks/1").arg(port), true, true},
        {QStringLiteral("http://127.5.6.7:1/tasks/1"), true, false},
        {QStringLiteral("http://[::1]:1/tasks/1"), true, false},
        {QStringLiteral("https://device.example.com/tasks/1"), true, false},
        {QStringLiteral("http://device.example.com/tasks/1"), false, false},
        {QStringLiteral("http://10.0.0.5:5000/device-api/tasks/1"), false, false},
        {QStringLiteral("http://127.0.0.1.example.com/tasks/1"), false, false},
        {QStringLiteral("http://127.0.0.1@10.0.0.5/tasks/1"), false, false},
        {QStringLiteral("http://[::ffff:10.0.0.5]/tasks/1"), false, false},
        {QStringLiteral("ftp://127.0.0.1/tasks/1"), false, false},
        {QStringLiteral("127.0.0.1:5000/tasks"), false, false},
        {QString(), false, false},
    };
    // A proxy of the environment must not get a loopback request.
    EnvValue proxy("http_proxy", QStringLiteral("http://127.0.0.1:%1").arg(closedPort()).toUtf8());
    server.script(QStringLiteral("GET"), QStringLiteral("/tasks/1"), {Reply::json(200, "{}")});
    for (const Case &c : cases) {
        SCOPED_TRACE(s(c.url));
        QString why;
        EXPECT_EQ(isUrlAllowedForSecret(c.url, &why), c.allowed);
        // The reason is filled in only on refusal.
        EXPECT_EQ(why.isEmpty(), c.allowed);
        if (!c.allowed && !c.url.isEmpty()) {
            EXPECT_TRUE(why.contains(QStringLiteral("odrzucono adres"))) << s(why);
        }
        // Allowed addresses that the test server does not answer are checked by the rule alone.
        // Refused ones do go on to send, which must apply the same rule by itself.
        if (!c.reachable && c.allowed)
            continue;
        server.clearRequests();
        HttpRequest r;
        r.url = c.url;
        r.connectTimeoutMs = 500;
        r.addHeader("x-api-key", key, true);
        try {
            EXPECT_EQ(http.send(r).status, 200);
            EXPECT_EQ(server.requestCount(), 1);
            EXPECT_EQ(server.requests().value(0).header("x-api-key"), key);
        } catch (const HttpError &e) {
            EXPECT_FALSE(c.allowed) << e.what();
            // Refused, not Connect or Timeout: the address is judged before a connection is tried.
            EXPECT_EQ(int(e.kind()), int(HttpError::Kind::Refused));
            EXPECT_FALSE(e.text().contains(QString::fromLatin1(key.left(12)))) << e.what();
        }
    }

    SCOPED_TRACE("a header that would split the request is refused, nothing sent");
    server.clearRequests();
    HttpRequest r;
    r.url = server.base() + QStringLiteral("/tasks/1");
    // The line break would end the key's header and start a second one, X-Other, chosen by the
    // value.
    r.addHeader("x-api-key", key + "\r\nX-Other: 1", true);
    EXPECT_THROW(http.send(r), HttpError);
    EXPECT_EQ(server.requestCount(), 0);
}

TEST_F(HttpClientTest, ACancelStopsASilentTransferAtOnce)
{
    server.script(QStringLiteral("GET"), QStringLiteral("/slow"), {Reply::silence()});
    // Atomic because one thread sets it while send reads it on another. It must outlive the
    // transfer, as the request holds only its address.
    std::atomic<bool> cancel{false};
    HttpRequest r = request(QStringLiteral("/slow"));
    // The read time-out must not be what ends this transfer; the error kind below has to be
    // Cancelled.
    r.readTimeoutMs = 0;
    r.cancel = &cancel;
    std::thread stopper([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        cancel = true;
    });
    QElapsedTimer took;
    took.start();
    try {
        http.send(r);
        ADD_FAILURE() << "no error";
    } catch (const HttpError &e) {
        EXPECT_EQ(int(e.kind()), int(HttpError::Kind::Cancelled)) << e.what();
    }
    // Must come before the end of the test, since destroying a thread that was not joined ends the
    // program.
    stopper.join();
    EXPECT_LT(took.elapsed(), 3000);
    // The request had reached the server, so the cancel stopped a running transfer and not one
    // that had yet to start.
    EXPECT_EQ(server.requestCount(), 1);
}

} // namespace
} // namespace vask::net
