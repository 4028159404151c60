#include "core/settings/sessionprovider.h"

#include <QThread>
#include <QThreadStorage>

#include <atomic>

namespace vask {

namespace {

// Closes a thread's connection in that thread when the thread ends.
struct ThreadConnection
{
    QString name;
    ~ThreadConnection()
    {
        if (!name.isEmpty())
            db::closeConnection(name);
    }
};

std::mutex g_mainMutex;
std::shared_ptr<SessionProvider> g_main;

} // namespace

struct ThreadSessions::Impl
{
    QThreadStorage<ThreadConnection *> connections;
    quint64 serial = 0;
};

ThreadSessions::ThreadSessions(db::ConnectionParams params, QString namePrefix)
    : d(std::make_unique<Impl>()), m_params(std::move(params)), m_prefix(std::move(namePrefix))
{
    static std::atomic<quint64> counter{0};
    d->serial = ++counter;
}

ThreadSessions::~ThreadSessions()
{
    // The calling thread's connection goes now; those of other threads go
    // when their threads end, which must be before this object is destroyed.
    if (d->connections.hasLocalData())
        d->connections.setLocalData(nullptr);
}

QSqlDatabase ThreadSessions::database()
{
    if (!d->connections.hasLocalData()) {
        auto *c = new ThreadConnection;
        c->name = QStringLiteral("%1_%2_%3")
                      .arg(m_prefix)
                      .arg(d->serial)
                      .arg(reinterpret_cast<quintptr>(QThread::currentThreadId()));
        db::openPostgres(c->name, m_params);
        d->connections.setLocalData(c);
    }
    return QSqlDatabase::database(d->connections.localData()->name, false);
}

std::shared_ptr<SessionProvider> MainSettingsSession()
{
    std::lock_guard lock(g_mainMutex);
    return g_main;
}

void SetMainSettingsSession(std::shared_ptr<SessionProvider> session)
{
    std::lock_guard lock(g_mainMutex);
    g_main = std::move(session);
}

} // namespace vask
