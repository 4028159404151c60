#pragma once

#include "db/sql/connection.h"

#include <QSqlDatabase>
#include <QString>

#include <memory>
#include <mutex>

namespace vask {

// Where the settings store, the operations log and their kin get their
// database connection. A QSqlDatabase may only be used from the thread that
// opened it, and the settings accessors are shared by worker threads, so a
// provider hands out the connection of the calling thread.
class SessionProvider
{
public:
    virtual ~SessionProvider() = default;
    // The calling thread's connection; it may be closed (a lost session).
    virtual QSqlDatabase database() = 0;
    // A name for log lines.
    virtual QString sessionName() const = 0;
};

// One existing connection, used as it is (by the thread that opened it).
class FixedSession : public SessionProvider
{
public:
    explicit FixedSession(QSqlDatabase db) : m_db(std::move(db)) {}
    QSqlDatabase database() override { return m_db; }
    QString sessionName() const override { return m_db.connectionName(); }

private:
    QSqlDatabase m_db;
};

// Opens one connection per thread from the same parameters, on first use in
// that thread; a thread's connection is closed when the thread ends. Destroy
// it only after the other threads that used it have ended.
class ThreadSessions : public SessionProvider
{
public:
    ThreadSessions(db::ConnectionParams params, QString namePrefix);
    ~ThreadSessions() override;
    QSqlDatabase database() override;
    QString sessionName() const override { return m_prefix; }

private:
    struct Impl;
    std::unique_ptr<Impl> d;
    db::ConnectionParams m_params;
    QString m_prefix;
};

// The session that new settings accessors, stores and the operations log bind
// to when nobody gives them another: set by the program once the database is
// open, empty before that (they are then simply not bound).
std::shared_ptr<SessionProvider> MainSettingsSession();
void SetMainSettingsSession(std::shared_ptr<SessionProvider> session);

} // namespace vask
