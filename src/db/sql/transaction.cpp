/*
 * Opens, commits, releases and rolls back PostgreSQL transactions and savepoints on a shared
 * connection, through guards that settle themselves in their destructors and through free
 * functions for callers that work in separate steps. Each guard notes its connection's count of
 * ended transactions when it begins and compares it again before it sends a statement that settles
 * it. The commits and rollbacks of an outer transaction raise that count, so older guards on the
 * same connection go quiet. The tolerated and retried runs at the end are built on savepoints,
 * because one failed statement otherwise aborts everything done so far.
 */
#include "db/sql/transaction.h"

#include "db/sql/connection.h"
#include "db/sql/pipeline.h"
#include "db/sql/sqlquery.h"

#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlQuery>

#include <atomic>
#include <optional>

#include <libpq-fe.h>

namespace vask::db {

namespace {

QString nextSavepointName()
{
    // Shared by all threads and connections, hence atomic: the names run vask_sp_1, vask_sp_2 and
    // so on, and nested guards never hide each other's savepoint behind an equal name.
    static std::atomic<quint64> counter{0};
    return QStringLiteral("vask_sp_%1").arg(++counter);
}

bool run(const QSqlDatabase &db, const QString &sql, DbError *error = nullptr)
{
    QSqlQuery q(db);
    if (q.exec(sql))
        return true;
    if (error)
        *error = DbError::fromQSqlError(q.lastError());
    return false;
}

// How many outer transactions the helpers here have ended on each connection
// (by its name, which every copy of a handle shares). A guard notes the count
// when it begins: once the count has moved, the transaction it belonged to is
// over, whoever ended it, and the guard must send nothing more: a second
// ROLLBACK, a COMMIT of nothing that reads as success, or a rollback of a
// transaction begun on the connection since.
struct EndedTransactions
{
    // Connections used by different threads share the one map, so every read and write of the
    // count holds this.
    QMutex lock;
    QHash<QString, quint64> count;
};

EndedTransactions &endedTransactionsOfAll()
{
    static EndedTransactions e;
    return e;
}

quint64 endedTransactions(const QSqlDatabase &db)
{
    EndedTransactions &e = endedTransactionsOfAll();
    QMutexLocker locker(&e.lock);
    // A connection with no ended transaction yet reads as 0, and value() adds no entry for it.
    return e.count.value(db.connectionName());
}

void countEndedTransaction(const QSqlDatabase &db)
{
    EndedTransactions &e = endedTransactionsOfAll();
    QMutexLocker locker(&e.lock);
    ++e.count[db.connectionName()];
}

DbError endedError()
{
    return DbError{{}, QStringLiteral("Transakcja została zakończona przed zatwierdzeniem")};
}

// The name is joined into the SQL text, since SAVEPOINT takes no bound value, so it is checked
// first. One leading letter or underscore and up to 62 further characters make 63, the length
// PostgreSQL keeps of an identifier by default.
bool savepointName(const QString &name, DbError *error)
{
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,62}$"));
    if (identifier.match(name).hasMatch())
        return true;
    if (error)
        *error = DbError{{}, QStringLiteral("Nieprawidłowa nazwa punktu zapisu: %1").arg(name)};
    return false;
}

} // namespace

// Asks libpq for the state it already holds, which costs no round trip. Without a libpq connection
// the answer is false.
bool inTransaction(const QSqlDatabase &db)
{
    PGconn *conn = pgConnection(db);
    if (!conn)
        return false;
    const auto status = PQtransactionStatus(conn);
    // ACTIVE (a result still being read) says nothing about a transaction block.
    return status == PQTRANS_INTRANS || status == PQTRANS_INERROR;
}

// The count is read through m_db, as db has been moved from by then; this relies on m_db being
// declared before m_generation.
Transaction::Transaction(QSqlDatabase db) : m_db(std::move(db)), m_generation(endedTransactions(m_db))
{
    // An aborted transaction counts as open too: the SAVEPOINT is then refused, and the guard
    // stays inactive with the server's error in m_error.
    if (inTransaction(m_db)) {
        m_savepoint = nextSavepointName();
        m_active = run(m_db, QStringLiteral("SAVEPOINT ") + m_savepoint, &m_error);
    } else {
        m_active = m_db.transaction();
        if (!m_active)
            m_error = DbError::fromQSqlError(m_db.lastError());
    }
}

Transaction Transaction::begin(QSqlDatabase db)
{
    Transaction t(std::move(db));
    if (!t.m_active)
        throw DbException(t.m_error);
    return t;
}

Transaction::Transaction(Transaction &&other) noexcept
    : m_db(std::move(other.m_db)), m_savepoint(std::move(other.m_savepoint)), m_active(other.m_active),
      m_generation(other.m_generation), m_error(std::move(other.m_error))
{
    // Otherwise both guards would settle the same transaction, the moved-from one as soon as it is
    // destroyed.
    other.m_active = false;
}

Transaction::~Transaction()
{
    if (m_active)
        rollback();
}

void Transaction::commitOrThrow()
{
    if (!commit())
        throw DbException(m_error.isError() ? m_error : DbError{{}, QStringLiteral("Brak otwartej transakcji do zatwierdzenia")});
}

bool Transaction::ended() const
{
    // The count catches an end through these helpers; the status one made
    // behind them (a raw ROLLBACK, a lost connection).
    return endedTransactions(m_db) != m_generation || !inTransaction(m_db);
}

bool Transaction::commit()
{
    if (!m_active)
        return false;
    if (ended()) {
        m_active = false;
        m_error = endedError();
        return false;
    }
    if (!m_savepoint.isEmpty()) {
        if (run(m_db, QStringLiteral("RELEASE SAVEPOINT ") + m_savepoint, &m_error)) {
            m_active = false;
            return true;
        }
        // m_active is still true here, so rollback() does its work. It passes no error target, so
        // m_error keeps the reason the release failed.
        rollback();
        return false;
    }
    m_active = false;
    const bool ok = m_db.commit();
    if (!ok) {
        m_error = DbError::fromQSqlError(m_db.lastError());
        // A COMMIT that fails ends the transaction; one that never reached
        // the server leaves it to roll back here.
        if (inTransaction(m_db))
            m_db.rollback();
    }
    // Counted after a failed COMMIT as well: savepoint guards still alive belong to a transaction
    // that is over.
    countEndedTransaction(m_db);
    return ok;
}

void Transaction::rollback()
{
    if (!m_active)
        return;
    // Cleared before anything is sent, so a later call or the destructor does not roll back again.
    m_active = false;
    if (ended())
        return;
    if (m_savepoint.isEmpty()) {
        m_db.rollback();
        countEndedTransaction(m_db);
    } else {
        // The order matters: in an aborted transaction RELEASE is refused until ROLLBACK TO has
        // made it usable. ROLLBACK TO keeps the savepoint itself, so the RELEASE then removes it.
        run(m_db, QStringLiteral("ROLLBACK TO SAVEPOINT ") + m_savepoint);
        run(m_db, QStringLiteral("RELEASE SAVEPOINT ") + m_savepoint);
    }
}

Savepoint::Savepoint(QSqlDatabase db) : Savepoint(std::move(db), nextSavepointName()) {}

// Does not check the name: it is either generated or has passed savepointName() in begin().
Savepoint::Savepoint(QSqlDatabase db, QString name)
    : m_db(std::move(db)), m_name(std::move(name)), m_generation(endedTransactions(m_db))
{
    m_active = run(m_db, QStringLiteral("SAVEPOINT ") + m_name, &m_error);
}

Savepoint Savepoint::begin(QSqlDatabase db, const QString &name)
{
    DbError refused;
    if (!savepointName(name, &refused))
        throw DbException(refused);
    Savepoint sp(std::move(db), name);
    if (!sp.m_active)
        throw DbException(sp.m_error);
    return sp;
}

Savepoint Savepoint::begin(QSqlDatabase db)
{
    Savepoint sp(std::move(db));
    if (!sp.m_active)
        throw DbException(sp.m_error);
    return sp;
}

Savepoint::Savepoint(Savepoint &&other) noexcept
    : m_db(std::move(other.m_db)), m_name(std::move(other.m_name)), m_active(other.m_active),
      m_generation(other.m_generation), m_error(std::move(other.m_error))
{
    other.m_active = false;
}

Savepoint::~Savepoint()
{
    if (m_active)
        rollback();
}

bool Savepoint::ended() const
{
    return endedTransactions(m_db) != m_generation || !inTransaction(m_db);
}

bool Savepoint::release()
{
    if (!m_active)
        return false;
    m_active = false;
    if (ended()) {
        m_error = endedError();
        return false;
    }
    return run(m_db, QStringLiteral("RELEASE SAVEPOINT ") + m_name, &m_error);
}

bool Savepoint::rollback()
{
    if (!m_active)
        return true;
    m_active = false;
    if (ended())
        return true;
    // The release is sent only once the rollback has succeeded, so m_error holds the first
    // failure.
    return run(m_db, QStringLiteral("ROLLBACK TO SAVEPOINT ") + m_name, &m_error)
           && run(m_db, QStringLiteral("RELEASE SAVEPOINT ") + m_name, &m_error);
}

// The driver's rollback goes first; a plain ROLLBACK follows only when that failed and libpq still
// reports an open block.
bool rollbackWholeTransaction(QSqlDatabase db)
{
    // Counted even with nothing open: a guard whose transaction was ended
    // behind the helpers is settled all the same.
    if (inTransaction(db) && !db.rollback() && inTransaction(db))
        run(db, QStringLiteral("ROLLBACK"));
    countEndedTransaction(db);
    return !inTransaction(db);
}

bool beginTransaction(const QSqlDatabase &db, DbError *error)
{
    // transaction() is not const, so a copy is used; copies of a handle share one connection.
    QSqlDatabase handle(db);
    if (handle.transaction())
        return true;
    if (error)
        *error = DbError::fromQSqlError(handle.lastError());
    return false;
}

// When the COMMIT fails and the block is still open, the count stays as it was, so a guard on it
// can still roll back.
bool commitWholeTransaction(const QSqlDatabase &db, DbError *error)
{
    QSqlDatabase handle(db);
    const bool committed = handle.commit();
    if (!committed && error)
        *error = DbError::fromQSqlError(handle.lastError());
    // A refused COMMIT of an aborted transaction ends it all the same.
    if (committed || !inTransaction(handle))
        countEndedTransaction(handle);
    return committed;
}

bool setSavepoint(const QSqlDatabase &db, const QString &name, DbError *error)
{
    return savepointName(name, error) && run(db, QStringLiteral("SAVEPOINT ") + name, error);
}

bool rollbackToSavepoint(const QSqlDatabase &db, const QString &name, DbError *error)
{
    return savepointName(name, error) && run(db, QStringLiteral("ROLLBACK TO SAVEPOINT ") + name, error);
}

bool execTolerated(const QSqlDatabase &db, SqlQuery &q)
{
    std::optional<Savepoint> sp;
    // Uses the constructor that does not raise: in an aborted transaction the savepoint stays
    // inactive, the statement then fails, and the caller finds that failure in q.
    if (inTransaction(db))
        sp.emplace(db);
    if (!q.exec())
        return false; // the savepoint's destructor rolls back to it
    if (sp)
        sp->release();
    return true;
}

DbError execTolerated(const QSqlDatabase &db, const QString &sql, const QVariantMap &binds)
{
    SqlQuery q(db, sql);
    for (auto it = binds.begin(); it != binds.end(); ++it)
        q.bind(it.key(), it.value());
    return execTolerated(db, q) ? DbError() : q.error();
}

DbError execToleratedInOneTrip(const QSqlDatabase &db, const QString &sql, const QVariantList &params)
{
    // Fixes the layout of the results: in a transaction the savepoint is 0, the statement 1 and
    // the release 2; outside one the statement is 0.
    const bool tx = inTransaction(db);
    const QString name = nextSavepointName();
    Pipeline p(db);
    if (tx)
        p.add(QStringLiteral("SAVEPOINT ") + name, {});
    p.add(sql, params);
    if (tx)
        p.add(QStringLiteral("RELEASE SAVEPOINT ") + name, {});
    if (!p.run())
        return p.error();
    const std::vector<Pipeline::Result> &r = p.results();
    if (tx && !r[0].ok)
        return r[0].error; // an aborted transaction: no savepoint was set
    const Pipeline::Result &statement = r[tx ? 1 : 0];
    if (!statement.ok) {
        if (tx)
            execScript(db, QStringLiteral("ROLLBACK TO SAVEPOINT %1; RELEASE SAVEPOINT %1").arg(name));
        return statement.error;
    }
    if (tx && !r[2].ok)
        return r[2].error;
    return {};
}

JoinedTransaction JoinedTransaction::begin(QSqlDatabase db)
{
    // With a transaction already open m_own stays empty, which turns commitOrThrow() and
    // rollback() into no-ops. An aborted one is joined without complaint here; the next statement
    // reports it.
    JoinedTransaction tx;
    if (!inTransaction(db))
        tx.m_own.emplace(Transaction::begin(std::move(db)));
    return tx;
}

void JoinedTransaction::commitOrThrow()
{
    if (m_own)
        m_own->commitOrThrow();
}

void JoinedTransaction::rollback()
{
    if (m_own)
        m_own->rollback();
}

int retryOnBusy(const QSqlDatabase &db, const BusyRetry &retry, const std::function<void()> &work)
{
    for (int retries = 0;; ++retries) {
        // Stands outside the try, so a savepoint that cannot be set goes straight to the caller
        // and is never taken for a busy row.
        Savepoint sp = retry.savepoint.isEmpty() ? Savepoint::begin(db) : Savepoint::begin(db, retry.savepoint);
        try {
            work();
            if (!sp.release())
                throw DbException(sp.error());
            return retries;
        } catch (const DbException &e) {
            // Comes before isBusy and beforeRetry, so the row locks of the failed try are gone
            // before the wait begins.
            sp.rollback();
            const bool busy = retry.isBusy ? retry.isBusy(e) : e.error().is(OraError::ResourceBusy);
            // With retry.retries = 2, failures at retries 0 and 1 call beforeRetry with 1 and 2,
            // and a failure at 2 is rethrown: three tries in all.
            if (!busy || retries >= retry.retries)
                throw;
            if (retry.beforeRetry)
                retry.beforeRetry(e, retries + 1);
        }
        // Any other exception leaves through the savepoint's destructor,
        // which rolls back to it.
    }
}

} // namespace vask::db
