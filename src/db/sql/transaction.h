#pragma once

#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>

namespace vask::db {

// True while the connection is inside a transaction block (also an aborted one).
bool inTransaction(const QSqlDatabase &db);

// A transaction that rolls back unless commit() is reached, so an early return
// or an exception never leaves half a document. Inside an open transaction it
// becomes a savepoint of it, so guards nest.
class Transaction
{
public:
    explicit Transaction(QSqlDatabase db);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    bool isActive() const { return m_active; }
    bool commit();
    void rollback();
    const DbError &error() const { return m_error; }

private:
    QSqlDatabase m_db;
    QString m_savepoint; // empty for an outer transaction
    bool m_active = false;
    DbError m_error;
};

// A named savepoint inside the current transaction: release() keeps what was
// done after it, destruction without release() rolls back to it and leaves the
// transaction usable.
class Savepoint
{
public:
    explicit Savepoint(QSqlDatabase db);
    ~Savepoint();
    Savepoint(const Savepoint &) = delete;
    Savepoint &operator=(const Savepoint &) = delete;

    bool isActive() const { return m_active; }
    bool release();
    void rollback();
    QString name() const { return m_name; }

private:
    QSqlDatabase m_db;
    QString m_name;
    bool m_active = false;
};

// The one way to run a statement whose failure the caller tolerates ("already
// exists", "log and go on", a look-up on a table that may be missing, a row
// that may be refused). PostgreSQL aborts the whole transaction on any error,
// so inside an open transaction the statement runs under a savepoint of its
// own: a failure rolls back to it and the caller's transaction goes on; on
// success the savepoint is released. Outside a transaction it simply runs.
//
// The query form returns rows: 'q' is prepared and bound by the caller, and
// after a true answer its rows are read as usual (the whole result is fetched
// when it runs, so releasing the savepoint does not cut it off). False with
// q.error() filled on failure.
//
//   SqlQuery q(db, "select nazwa from formplat where id = :id");
//   q.bind(":id", id);
//   if (!execTolerated(db, q)) return log(q.error());
//   if (q.next()) ...
bool execTolerated(const QSqlDatabase &db, SqlQuery &q);
// The statement form: 'sql' with its bound values; answers the failure, if any.
DbError execTolerated(const QSqlDatabase &db, const QString &sql, const QVariantMap &binds = {});

} // namespace vask::db
