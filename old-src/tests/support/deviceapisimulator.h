#pragma once

// The local device service on loopback, on the shared test server: a command
// POSTed to "<base>/tasks/<worker>" becomes a task with a GUID, and each GET
// of "<base>/tasks/<guid>" answers the next step of the worker's script (its
// last step repeats), so a test runs a task through its statuses. Also
// "<base>/configs", the access key check and failing answers in place of
// any step: 404 with a message, 4xx without JSON, 500, silence, a closed
// socket.

#include "support/httptestserver.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace vask::test {

class DeviceApiSimulator
{
public:
    using Reply = HttpTestServer::Reply;

    // One answer to a poll: the task status with its result object (JSON
    // text, "null" for none), or a reply of its own in place of the answer.
    struct Step
    {
        int taskStatus = 10;
        QByteArray resultDataObject = "null";
        std::optional<Reply> reply;

        static Step failing(const Reply &reply);
    };

    // A submitted task.
    struct Task
    {
        QString guid;
        QString worker;
        QByteArray body; // the envelope as sent
        int polls = 0;
    };

    explicit DeviceApiSimulator(const QString &basePath = QStringLiteral("/device-api"));
    ~DeviceApiSimulator();
    DeviceApiSimulator(const DeviceApiSimulator &) = delete;
    DeviceApiSimulator &operator=(const DeviceApiSimulator &) = delete;

    // "http://127.0.0.1:<port><base path>", the FiskUrl of a test.
    QString url() const;

    // The steps of the worker's tasks; without them a task ends at once with
    // status 10 and no result object.
    void setSteps(const QString &worker, const QList<Step> &steps);
    // Submissions to the worker get this reply instead of a task.
    void failSubmissions(const QString &worker, const Reply &reply);
    // The body of GET <base>/configs; "[]" until set.
    void setConfigs(const QByteArray &jsonArray);
    // Requests without this x-api-key get 401 with a message; empty: any key.
    void requireKey(const QByteArray &key);

    QList<Task> tasks() const;
    // Every request, also refused ones, with its headers and body.
    QList<HttpTestServer::Request> requests() const;
    HttpTestServer &server() { return *m_server; }

    // {"message":"<text>"}, the service's failure answer.
    static QByteArray message(const QString &text);

    struct State;

private:
    std::shared_ptr<State> m_state;
    std::unique_ptr<HttpTestServer> m_server;
};

} // namespace vask::test
