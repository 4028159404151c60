/*
 * Drives the simulator through the program's own HTTP client, so both the answers and the way that
 * client reports them are checked. Each test sets a script, submits a task, then polls it by the
 * GUID it was given. One test follows normal progress through the statuses, the other the key
 * check and the failing answers, some of which come back as responses and some as exceptions.
 */
#include "support/deviceapisimulator.h"

#include "net/httpclient.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace vask::test {
namespace {

using Step = DeviceApiSimulator::Step;
using Reply = HttpTestServer::Reply;

class DeviceApiSimulatorTest : public ::testing::Test
{
protected:
    // Made anew for each test, so scripts, tasks and recorded requests do not carry over.
    DeviceApiSimulator sim;

    net::HttpResponse send(const QByteArray &method, const QString &resource, const QByteArray &body = {},
                           const QByteArray &key = "klucz")
    {
        net::HttpRequest r = net::jsonRequest(method, sim.url() + QLatin1Char('/') + resource, body);
        r.addHeader("x-api-key", key, true);
        // Short, because the silent step makes the client wait this long before it gives up.
        r.readTimeoutMs = 300;
        return net::curlHttpClient().send(r);
    }
    QJsonObject json(const net::HttpResponse &a) { return QJsonDocument::fromJson(a.body).object(); }
};

TEST_F(DeviceApiSimulatorTest, ATaskWalksItsWorkersStepsAndItsLastStepRepeats)
{
    // Three steps but four polls below: the fourth must repeat status 10 with the same result.
    sim.setSteps(QStringLiteral("1"), {{9, "null", {}}, {8, "null", {}}, {10, "{\"printerStatus\":3}", {}}});
    const QByteArray envelope = "{\"command\":12,\"data\":{},\"url\":\"\"}";
    const net::HttpResponse submitted = send("POST", QStringLiteral("tasks/1"), envelope);
    ASSERT_EQ(submitted.status, 200);
    const QString guid = json(submitted).value(QStringLiteral("guid")).toString();
    EXPECT_FALSE(guid.isEmpty());
    EXPECT_TRUE(json(submitted).contains(QStringLiteral("message")));

    struct Poll
    {
        int status;
        // Null here means the answer must hold a JSON null, not an empty object.
        const char *result;
    } polls[] = {{9, nullptr}, {8, nullptr}, {10, "{\"printerStatus\":3}"}, {10, "{\"printerStatus\":3}"}};
    for (const Poll &p : polls) {
        const net::HttpResponse a = send("GET", QStringLiteral("tasks/") + guid);
        // An assertion, since the body of a failed poll has nothing to compare.
        ASSERT_EQ(a.status, 200);
        const QJsonObject o = json(a);
        EXPECT_EQ(o.value(QStringLiteral("taskId")).toString(), guid);
        EXPECT_EQ(o.value(QStringLiteral("taskStatus")).toInt(), p.status);
        if (p.result)
            EXPECT_EQ(QJsonDocument(o.value(QStringLiteral("resultDataObject")).toObject()).toJson(QJsonDocument::Compact),
                      QByteArray(p.result));
        else
            EXPECT_TRUE(o.value(QStringLiteral("resultDataObject")).isNull());
    }

    // A worker without steps ends at once; a second task starts its steps afresh.
    const QString other = json(send("POST", QStringLiteral("tasks/2"), envelope)).value(QStringLiteral("guid")).toString();
    // The default step: status 10 on the first poll.
    EXPECT_EQ(json(send("GET", QStringLiteral("tasks/") + other)).value(QStringLiteral("taskStatus")).toInt(), 10);
    const QString again = json(send("POST", QStringLiteral("tasks/1"), envelope)).value(QStringLiteral("guid")).toString();
    EXPECT_NE(again, guid);
    // Worker 1's first task stood at its last step, yet this one begins at 9. The position belongs
    // to the task, not to the worker.
    EXPECT_EQ(json(send("GET", QStringLiteral("tasks/") + again)).value(QStringLiteral("taskStatus")).toInt(), 9);

    const net::HttpResponse unknown = send("GET", QStringLiteral("tasks/nie-ma"));
    EXPECT_EQ(unknown.status, 404);
    EXPECT_EQ(json(unknown).value(QStringLiteral("message")).toString(), QStringLiteral("Nie znaleziono zadania nie-ma"));

    const QList<DeviceApiSimulator::Task> tasks = sim.tasks();
    ASSERT_EQ(tasks.size(), 3);
    EXPECT_EQ(tasks[0].worker, QStringLiteral("1"));
    EXPECT_EQ(tasks[0].body, envelope);
    // Counts the four polls of the first task only; polls of later tasks and of the unknown GUID
    // do not add to it.
    EXPECT_EQ(tasks[0].polls, 4);
    EXPECT_EQ(tasks[1].worker, QStringLiteral("2"));
    EXPECT_EQ(sim.requests().first().path, QStringLiteral("/device-api/tasks/1"));
}

TEST_F(DeviceApiSimulatorTest, TheKeyTheWorkerListAndFailingAnswers)
{
    // The same key send() uses by default, so only the call that passes "inny" is refused.
    sim.requireKey("klucz");
    sim.setConfigs("[{\"serviceType\":2,\"name\":\"Posnet\",\"type\":1}]");
    const net::HttpResponse wrongKey = send("GET", QStringLiteral("configs"), {}, "inny");
    EXPECT_EQ(wrongKey.status, 401);
    EXPECT_FALSE(json(wrongKey).value(QStringLiteral("message")).toString().isEmpty());
    EXPECT_EQ(send("GET", QStringLiteral("configs")).body, "[{\"serviceType\":2,\"name\":\"Posnet\",\"type\":1}]");

    sim.failSubmissions(QStringLiteral("3"), Reply::text(400, "Bad Request"));
    const net::HttpResponse refused = send("POST", QStringLiteral("tasks/3"), "{}");
    EXPECT_EQ(refused.status, 400);
    // The body is plain text, so a caller looking for a message in it finds no JSON at all.
    EXPECT_TRUE(QJsonDocument::fromJson(refused.body).isNull());
    sim.failSubmissions(QStringLiteral("4"), Reply::json(500, "{}"));
    // The client hands back 400, 401 and 404 as responses but raises on 500, so callers need both
    // paths.
    EXPECT_THROW(send("POST", QStringLiteral("tasks/4"), "{}"), net::HttpError);
    // Neither refused submission may count as a task.
    EXPECT_TRUE(sim.tasks().isEmpty());

    // One ordinary step, one reply with its own status and one that never answers, taken in that
    // order by the three polls below.
    sim.setSteps(QStringLiteral("1"),
                 {Step{6, "null", {}}, Step::failing(Reply::json(404, DeviceApiSimulator::message(QStringLiteral("Brak")))),
                  Step::failing(Reply::silence())});
    const QString guid = json(send("POST", QStringLiteral("tasks/1"), "{}")).value(QStringLiteral("guid")).toString();
    EXPECT_EQ(json(send("GET", QStringLiteral("tasks/") + guid)).value(QStringLiteral("taskStatus")).toInt(), 6);
    const net::HttpResponse gone = send("GET", QStringLiteral("tasks/") + guid);
    EXPECT_EQ(gone.status, 404);
    EXPECT_EQ(json(gone).value(QStringLiteral("message")).toString(), QStringLiteral("Brak"));
    try {
        send("GET", QStringLiteral("tasks/") + guid);
        ADD_FAILURE() << "no time-out";
    } catch (const net::HttpError &e) {
        // Compared as integers so that a mismatch prints numbers. The kind tells a time-out from
        // other transport errors.
        EXPECT_EQ(int(e.kind()), int(net::HttpError::Kind::Timeout)) << e.what();
    }
}

} // namespace
} // namespace vask::test
