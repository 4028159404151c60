/*
 * Answers HTTP requests as the device service would, from a script the test sets beforehand. The
 * server's handler passes each request to the shared state, which checks key and path, then either
 * records a new task or finds the task polled and picks its step. Setters and tasks() reach the
 * same state under one mutex, so a script may be changed while requests come in.
 */
#include "support/deviceapisimulator.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>

#include <mutex>

namespace vask::test {

struct DeviceApiSimulator::State
{
    // Not recursive. answer() takes it for the whole request, so submit() and poll() run with it
    // held and must not lock again.
    std::mutex mutex;
    QString basePath;
    QMap<QString, QList<Step>> steps;
    QMap<QString, Reply> failingSubmissions;
    QByteArray configs = "[]";
    QByteArray key;
    QList<Task> tasks;

    Reply answer(const HttpTestServer::Request &r)
    {
        std::lock_guard lock(mutex);
        // Checked before the path, so a wrong key gets 401 even for an unknown resource. An empty
        // key turns the check off.
        if (!key.isEmpty() && r.header("x-api-key") != key)
            return Reply::json(401, message(QStringLiteral("Nieprawidłowy klucz API")));
        if (!r.path.startsWith(basePath + QLatin1Char('/')))
            return Reply::json(404, message(QStringLiteral("Nie ma takiego zasobu")));
        // The extra one skips the slash: "/device-api/tasks/1" leaves "tasks/1".
        const QString resource = r.path.mid(basePath.size() + 1);
        if (r.method == QLatin1String("GET") && resource == QLatin1String("configs"))
            return Reply::json(200, configs);
        if (!resource.startsWith(QLatin1String("tasks/")))
            return Reply::json(404, message(QStringLiteral("Nie ma takiego zasobu")));
        // What follows "tasks/" is a worker in a POST and a task's GUID in a GET.
        const QString id = resource.mid(6);
        if (r.method == QLatin1String("POST"))
            return submit(id, r.body);
        if (r.method == QLatin1String("GET"))
            return poll(id);
        return Reply::json(405, message(QStringLiteral("Niedozwolona metoda")));
    }

    Reply submit(const QString &worker, const QByteArray &body)
    {
        // A refused submission leaves no task behind, so tasks() lists accepted ones only.
        if (failingSubmissions.contains(worker))
            return failingSubmissions.value(worker);
        Task t;
        // Padded to twelve decimal digits: the first task ends in 000000000001. Tasks are never
        // removed, so the numbers do not repeat.
        t.guid = QStringLiteral("00000000-0000-4000-8000-%1").arg(tasks.size() + 1, 12, 10, QLatin1Char('0'));
        t.worker = worker;
        t.body = body;
        tasks << t;
        return Reply::json(200, QJsonDocument(QJsonObject{{QStringLiteral("guid"), t.guid},
                                                          {QStringLiteral("message"), QString()}})
                                    .toJson(QJsonDocument::Compact));
    }

    Reply poll(const QString &guid)
    {
        for (Task &t : tasks) {
            if (t.guid != guid)
                continue;
            // Looked up at each poll, so setSteps() also changes tasks already submitted, which
            // keep their poll count.
            const QList<Step> script = steps.value(t.worker, {Step{}});
            // With three steps, polls 0, 1, 2 and 3 take steps 0, 1, 2 and 2. An empty list gives
            // index -1, for which value() falls back to the default step.
            const Step step = script.value(qMin(t.polls, int(script.size()) - 1), Step{});
            // Counted before the reply is chosen, so a failing step uses up its turn too.
            ++t.polls;
            if (step.reply)
                return *step.reply;
            // The result object is pasted in as it stands, so it has to be valid JSON text.
            return Reply::json(200, "{\"taskId\":\"" + guid.toLatin1() + "\",\"taskStatus\":"
                                        + QByteArray::number(step.taskStatus)
                                        + ",\"resultDataObject\":" + step.resultDataObject + "}");
        }
        return Reply::json(404, message(QStringLiteral("Nie znaleziono zadania %1").arg(guid)));
    }
};

DeviceApiSimulator::Step DeviceApiSimulator::Step::failing(const Reply &reply)
{
    Step s;
    s.reply = reply;
    return s;
}

DeviceApiSimulator::DeviceApiSimulator(const QString &basePath) : m_state(std::make_shared<State>())
{
    m_state->basePath = basePath;
    // The handler holds its own reference to the state and not to this object, so the state lives
    // as long as the handler does.
    auto state = m_state;
    m_server = std::make_unique<HttpTestServer>([state](const HttpTestServer::Request &r) { return state->answer(r); });
}

DeviceApiSimulator::~DeviceApiSimulator() = default;

QString DeviceApiSimulator::url() const
{
    return m_server->base() + m_state->basePath;
}

void DeviceApiSimulator::setSteps(const QString &worker, const QList<Step> &steps)
{
    std::lock_guard lock(m_state->mutex);
    m_state->steps.insert(worker, steps);
}

void DeviceApiSimulator::failSubmissions(const QString &worker, const Reply &reply)
{
    std::lock_guard lock(m_state->mutex);
    m_state->failingSubmissions.insert(worker, reply);
}

void DeviceApiSimulator::setConfigs(const QByteArray &jsonArray)
{
    std::lock_guard lock(m_state->mutex);
    m_state->configs = jsonArray;
}

void DeviceApiSimulator::requireKey(const QByteArray &key)
{
    std::lock_guard lock(m_state->mutex);
    m_state->key = key;
}

QList<DeviceApiSimulator::Task> DeviceApiSimulator::tasks() const
{
    std::lock_guard lock(m_state->mutex);
    return m_state->tasks;
}

QList<HttpTestServer::Request> DeviceApiSimulator::requests() const
{
    return m_server->requests();
}

QByteArray DeviceApiSimulator::message(const QString &text)
{
    return QJsonDocument(QJsonObject{{QStringLiteral("message"), text}}).toJson(QJsonDocument::Compact);
}

} // namespace vask::test
