#pragma once

#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <optional>
#include <type_traits>

namespace vask::db {

// True while the connection is inside a transaction block (also an aborted one).
bool inTransaction(const QSqlDatabase &db);

// A transaction that rolls back unless commit() is reached, so an early return
// or an exception never leaves half a document. Inside an open transaction it
// becomes a savepoint of it, so guards nest.
//
//   auto tx = db::Transaction::begin(m_db);   // raises when it cannot start
//   ... statements ...
//   tx.commitOrThrow();
//
// A transaction held across calls (opened by one method, settled by another,
// rolled back should its owner go first) is a std::optional<Transaction>
// member: emplace() it, then commit() or reset() it.
//
// Whoever rolls the connection's whole transaction back (a callee giving up,
// through rollbackWholeTransaction) ends it for every guard open on it: those
// guards send nothing more, and commit() answers false ("Transakcja została
// zakończona przed zatwierdzeniem") instead of committing nothing as success.
class Transaction
{
public:
    explicit Transaction(QSqlDatabase db);
    // Begins one and raises DbException with the server's words when it
    // cannot (a lost connection, an aborted transaction of the caller's).
    static Transaction begin(QSqlDatabase db);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;
    // The moved-from guard is settled: it neither commits nor rolls back.
    Transaction(Transaction &&other) noexcept;
    Transaction &operator=(Transaction &&other) = delete;

    bool isActive() const { return m_active; }
    // False with error() filled when the server refused (everything is then
    // rolled back) or when the transaction was ended under the guard.
    bool commit();
    // As commit(), raising DbException on failure (after the rollback).
    void commitOrThrow();
    void rollback();
    const DbError &error() const { return m_error; }

private:
    bool ended() const;

    QSqlDatabase m_db;
    QString m_savepoint; // empty for an outer transaction
    bool m_active = false;
    quint64 m_generation = 0; // the connection's count of ended transactions when it began
    DbError m_error;
};

// A named savepoint inside the current transaction: release() keeps what was
// done after it, destruction without release() rolls back to it and leaves the
// transaction usable (once the transaction is gone, it does nothing). Several
// held at once are settled newest first: rolling back to an older one removes
// the newer ones. A savepoint per attempt of a retried piece of work:
//
//   for (int attempt = 0;; ++attempt) {
//       db::Savepoint sp = db::Savepoint::begin(m_db);
//       try { work(); sp.release(); break; }
//       catch (const db::DbException &e) { if (!busy(e) || attempt == limit) throw; }
//   }   // a failed attempt is rolled back to its savepoint as sp goes
class Savepoint
{
public:
    explicit Savepoint(QSqlDatabase db);
    // Sets one and raises DbException when it cannot (no open transaction,
    // or an aborted one).
    static Savepoint begin(QSqlDatabase db);
    // The same under a name of the caller's, for logs that must show it: a
    // plain identifier (letters, digits, '_', at most 63), else it raises.
    static Savepoint begin(QSqlDatabase db, const QString &name);
    Savepoint(Savepoint &&other) noexcept;
    Savepoint &operator=(Savepoint &&other) = delete;
    ~Savepoint();
    Savepoint(const Savepoint &) = delete;
    Savepoint &operator=(const Savepoint &) = delete;

    bool isActive() const { return m_active; }
    // False with error() filled when the server refused or when the
    // transaction was ended under the savepoint.
    bool release();
    // False with error() filled when the server refused (the transaction is
    // then aborted); true also when there was nothing to roll back.
    bool rollback();
    QString name() const { return m_name; }
    const DbError &error() const { return m_error; }

private:
    Savepoint(QSqlDatabase db, QString name);
    bool ended() const;

    QSqlDatabase m_db;
    QString m_name;
    bool m_active = false;
    quint64 m_generation = 0;
    DbError m_error;
};

// Rolls back the connection's whole transaction, the callers' part with it:
// for a failure after which nothing of the work may be committed by anyone.
// It settles every guard still open on it: none rolls back a second time or
// commits, and none touches a transaction begun on the connection later.
// True when no transaction is left open on the connection.
bool rollbackWholeTransaction(QSqlDatabase db);

// For session objects whose callers begin, commit and roll back in separate
// calls (StartTransaction, Commit, Rollback): the guards' statements, and an
// end counted as rollbackWholeTransaction's is, so that a guard still open on
// the connection settles instead of sending more. Document writers use the
// guards. False with 'error' filled when the server refused.
bool beginTransaction(const QSqlDatabase &db, DbError *error = nullptr);
bool commitWholeTransaction(const QSqlDatabase &db, DbError *error = nullptr);
// Named savepoints set and rolled back to in separate calls. A name must be
// an identifier (letters, digits, '_'): anything else is refused unsent.
bool setSavepoint(const QSqlDatabase &db, const QString &name, DbError *error = nullptr);
bool rollbackToSavepoint(const QSqlDatabase &db, const QString &name, DbError *error = nullptr);

// Runs 'work' under a savepoint of the open transaction and answers what it
// answers: what it did is kept when it returns, rolled back when it raises
// (the exception goes on to the caller; the transaction stays usable).
//
//   db::withSavepoint(m_db, [&] { insertTheOptionalRow(); });
template <class Work>
decltype(auto) withSavepoint(const QSqlDatabase &db, Work &&work)
{
    Savepoint sp = Savepoint::begin(db);
    if constexpr (std::is_void_v<decltype(work())>) {
        work();
        if (!sp.release())
            throw DbException(sp.error());
    } else {
        decltype(auto) result = work();
        if (!sp.release())
            throw DbException(sp.error());
        return result;
    }
}

// The caller's transaction when one is open, else one of its own: work that
// must be all or nothing by itself and becomes part of the caller's work when
// called inside one. Joined, it sets no savepoint and settles nothing: the
// caller commits or rolls back; its own rolls back unless committed.
//
//   auto tx = db::JoinedTransaction::begin(m_db);
//   ... statements ...
//   tx.commitOrThrow();   // joined: nothing to do
class JoinedTransaction
{
public:
    // Raises DbException when it has to begin one and cannot.
    static JoinedTransaction begin(QSqlDatabase db);

    // True when it began the transaction itself.
    bool owned() const { return m_own.has_value(); }
    // Its own: commits, raising DbException on failure (after the rollback).
    void commitOrThrow();
    // Its own: rolls back now.
    void rollback();

private:
    JoinedTransaction() = default;
    std::optional<Transaction> m_own;
};

// Runs 'work' under a savepoint when the connection is inside a transaction
// (as withSavepoint: a failure rolls back to it and goes on to the caller,
// the transaction stays usable), and simply runs it outside one, where each
// statement is its own transaction anyway.
template <class Work>
decltype(auto) withSavepointInTransaction(const QSqlDatabase &db, Work &&work)
{
    if (inTransaction(db))
        return withSavepoint(db, std::forward<Work>(work));
    return work();
}

// How a piece of work is tried again while a row it needs is locked by another
// session ("resource busy", a NOWAIT lock that failed).
struct BusyRetry
{
    // Tries after the first.
    int retries = 0;
    // Between two tries, after the failed one was rolled back to its
    // savepoint: the wait, a log line, letting go of what the try held.
    // 'retry' counts from 1.
    std::function<void(const DbException &e, int retry)> beforeRetry;
    // Which failures are a busy row; ResourceBusy when not given.
    std::function<bool(const DbException &e)> isBusy;
    // The savepoint's name, for logs that must show it; generated when empty.
    QString savepoint;
};

// Runs 'work' inside the open transaction under a savepoint per attempt: an
// attempt that fails on a busy row is rolled back to its savepoint (nothing
// it locked is held through the wait) and tried again, at most
// retry.retries times. Any other failure, or the last try's, is rolled back to
// its savepoint and goes on to the caller. Answers the retries it took.
// Raises DbException when no savepoint can be set (no open transaction).
int retryOnBusy(const QSqlDatabase &db, const BusyRetry &retry, const std::function<void()> &work);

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
// The same for a statement with $1, $2, ... placeholders and its values (sent
// as Pipeline sends them), in one round trip: the savepoint, the statement
// and the release go together, and only a failed statement costs a second,
// the roll back to the savepoint. Outside a transaction the statement runs
// alone. Answers the failure, if any; rows are not read.
DbError execToleratedInOneTrip(const QSqlDatabase &db, const QString &sql, const QVariantList &params);

} // namespace vask::db
