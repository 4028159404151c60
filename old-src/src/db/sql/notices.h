#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>

struct pg_conn;
struct pg_result;

namespace vask::db {

// A notice the server sent with a statement that succeeded, e.g. "column ...
// already exists, skipping" (SQLSTATE 42701) for ADD COLUMN IF NOT EXISTS.
struct ServerNotice
{
    QString sqlState;
    QString message;
};

// Collects the notices the server sends on one connection while it lives.
// Sessions keep notices off otherwise; this lets them through to itself and
// puts the connection back as it was on destruction. One per connection at a
// time, on the thread that uses the connection.
class NoticeRecorder
{
public:
    explicit NoticeRecorder(QSqlDatabase db);
    ~NoticeRecorder();
    NoticeRecorder(const NoticeRecorder &) = delete;
    NoticeRecorder &operator=(const NoticeRecorder &) = delete;

    // The notices since the last call, oldest first.
    QList<ServerNotice> take();

private:
    static void receive(void *self, const pg_result *result);

    QSqlDatabase m_db;
    pg_conn *m_conn = nullptr;
    void (*m_previous)(void *, const pg_result *) = nullptr;
    QString m_previousLevel;
    QList<ServerNotice> m_notices;
};

} // namespace vask::db
