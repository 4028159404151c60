/*
 * Runs HttpTestServer against two clients: the program's curl client for the scripted answers and
 * the TLS trust, and a bare QTcpSocket where the bytes on the wire matter. Each test starts a
 * server of its own, gives it scripts or a handler, sends requests from the test's thread and then
 * compares the answers with what the server recorded. Scripts, handler and recorded requests last
 * as long as the server, so the order of the steps within a test decides which answer comes.
 */
#include "support/httptestserver.h"

#include "net/httpclient.h"

#include <QTcpSocket>

#include <gtest/gtest.h>

namespace vask::test {
namespace {

using Reply = HttpTestServer::Reply;

// Sends one request without a body and gives back its status; the answer's body goes to 'body'
// unless that is null. 'path' is appended to the base as it stands, so it may carry a query.
int statusOf(HttpTestServer &server, const QString &method, const QString &path, QByteArray *body = nullptr)
{
    net::HttpRequest r;
    r.method = method.toLatin1();
    r.url = server.base() + path;
    r.raiseOnServerError = false;
    const net::HttpResponse a = net::curlHttpClient().send(r);
    if (body)
        *body = a.body;
    return a.status;
}

TEST(HttpTestServer, ScriptsAnswerInTurnThenTheirLastAgainThenTheHandlerThen404)
{
    HttpTestServer server;
    server.script(QStringLiteral("GET"), QStringLiteral("/tasks/g1"),
                  {Reply::json(200, "{\"taskStatus\":9}"), Reply::json(200, "{\"taskStatus\":10}")});
    QByteArray body;
    EXPECT_EQ(statusOf(server, QStringLiteral("GET"), QStringLiteral("/tasks/g1"), &body), 200);
    EXPECT_EQ(body, "{\"taskStatus\":9}");
    // Two replies are scripted and the first is spent, so both passes get the last one: it is
    // repeated, not used up.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(statusOf(server, QStringLiteral("GET"), QStringLiteral("/tasks/g1"), &body), 200);
        EXPECT_EQ(body, "{\"taskStatus\":10}");
    }
    // Another method on the same path is not scripted.
    EXPECT_EQ(statusOf(server, QStringLiteral("POST"), QStringLiteral("/tasks/g1"), &body), 404);
    EXPECT_EQ(body, "Not Found");

    // The handler echoes the parts of the request, so the body compared below also shows that
    // "/a/b?c=d" was split into the path "/a/b" and the query "c=d".
    server.setHandler([](const HttpTestServer::Request &r) {
        return Reply::text(409, r.method.toLatin1() + ' ' + r.path.toLatin1() + '?' + r.query.toLatin1());
    });
    EXPECT_EQ(statusOf(server, QStringLiteral("DELETE"), QStringLiteral("/a/b?c=d"), &body), 409);
    EXPECT_EQ(body, "DELETE /a/b?c=d");
    server.clearScripts();
    // The path scripted before now falls through to the handler, hence 409 and no longer 200.
    EXPECT_EQ(statusOf(server, QStringLiteral("GET"), QStringLiteral("/tasks/g1"), &body), 409);
    // Three scripted GETs, the POST answered 404, the DELETE and the last GET make six; the DELETE
    // is the fifth, at index 4.
    EXPECT_EQ(server.requestCount(), 6);
    EXPECT_EQ(server.requests().at(4).method, QStringLiteral("DELETE"));
}

TEST(HttpTestServer, OverTlsTheClientTrustsOnlyTheThrowawayAuthority)
{
    HttpTestServer server({}, HttpTestServer::Transport::Tls);
    server.script(QStringLiteral("POST"), QStringLiteral("/k"), {Reply::json(200, "{\"ok\":1}")});
    ASSERT_TRUE(server.base().startsWith(QStringLiteral("https://127.0.0.1:")));
    net::HttpRequest r;
    r.method = "POST";
    r.url = server.base() + QStringLiteral("/k");
    r.body = "{}";
    r.addHeader("Authorization", "ApiKey tajny", true);
    struct Case
    {
        const char *name;
        QString ca;
        bool ok;
    } cases[] = {
        {"the authority given", server.caFile(), true},
        {"the system's authorities", QString(), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        r.caFile = c.ca;
        // The count below is per case, so what the case before left must go first.
        server.clearRequests();
        try {
            const net::HttpResponse a = net::curlHttpClient().send(r);
            EXPECT_TRUE(c.ok);
            EXPECT_EQ(a.body, "{\"ok\":1}");
            ASSERT_EQ(server.requestCount(), 1);
            EXPECT_EQ(server.requests().first().header("Authorization"), "ApiKey tajny");
        } catch (const net::HttpError &e) {
            EXPECT_FALSE(c.ok) << e.what();
            EXPECT_EQ(e.kind(), net::HttpError::Kind::Tls);
            // The handshake fails before the request is sent, so the server has nothing to record
            // and the Authorization header never left the client.
            EXPECT_EQ(server.requestCount(), 0);
        }
    }
    EXPECT_TRUE(HttpTestServer().caFile().isEmpty());
}

TEST(HttpTestServer, AClientAskingFor100ContinueGetsItAndADelayedAnswerComesLate)
{
    HttpTestServer server;
    Reply late = Reply::json(200, "{}");
    late.delayMs = 200;
    server.script(QStringLiteral("POST"), QStringLiteral("/x"), {late});
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, server.port());
    ASSERT_TRUE(socket.waitForConnected(5000));
    // Only the headers go out at first; the four bytes of the body wait until the interim answer
    // has come.
    socket.write("POST /x HTTP/1.1\r\nHost: a\r\nContent-Length: 4\r\nExpect: 100-continue\r\n\r\n");
    ASSERT_TRUE(socket.waitForReadyRead(5000));
    EXPECT_EQ(socket.readAll(), "HTTP/1.1 100 Continue\r\n\r\n");
    QElapsedTimer took;
    took.start();
    socket.write("body");
    QByteArray answer;
    // The answer may arrive in pieces, so they are gathered until the blank line and the body are
    // there, or until 5 s bring nothing more.
    while (!answer.contains("\r\n\r\n{}") && socket.waitForReadyRead(5000))
        answer += socket.readAll();
    // The reply is held for 200 ms; the bound of 150 leaves room for coarse timers.
    EXPECT_GE(took.elapsed(), 150);
    EXPECT_TRUE(answer.startsWith("HTTP/1.1 200 OK\r\n")) << answer.toStdString();
    ASSERT_EQ(server.requestCount(), 1);
    EXPECT_EQ(server.requests().first().body, "body");
}

} // namespace
} // namespace vask::test
