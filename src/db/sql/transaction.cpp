#include "db/sql/transaction.h"

#include "db/sql/connection.h"
#include "db/sql/sqlquery.h"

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

} // namespace

bool inTransaction(const QSqlDatabase &db)
{
    PGconn *conn = pgConnection(db);
    if (!conn)
        return false;
    const auto status = PQtransactionStatus(conn);
    // ACTIVE (a result still being read) says nothing about a transaction block.
    return status == PQTRANS_INTRANS || status == PQTRANS_INERROR;
}

Transaction::Transaction(QSqlDatabase db) : m_db(std::move(db))
{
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
      m_error(std::move(other.m_error))
{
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

bool Transaction::commit()
{
    if (!m_active)
        return false;
    bool ok;
    if (m_savepoint.isEmpty()) {
        ok = m_db.commit();
        if (!ok)
            m_error = DbError::fromQSqlError(m_db.lastError());
    } else {
        ok = run(m_db, QStringLiteral("RELEASE SAVEPOINT ") + m_savepoint, &m_error);
    }
    if (!ok) {
        rollback();
        return false;
    }
    m_active = false;
    return true;
}

void Transaction::rollback()
{
    if (!m_active)
        return;
    m_active = false;
    if (!inTransaction(m_db))
        return; // rolled back as a whole already
    if (m_savepoint.isEmpty()) {
        m_db.rollback();
    } else {
        run(m_db, QStringLiteral("ROLLBACK TO SAVEPOINT ") + m_savepoint);
        run(m_db, QStringLiteral("RELEASE SAVEPOINT ") + m_savepoint);
    }
}

Savepoint::Savepoint(QSqlDatabase db) : Savepoint(std::move(db), nextSavepointName()) {}

Savepoint::Savepoint(QSqlDatabase db, QString name) : m_db(std::move(db)), m_name(std::move(name))
{
    m_active = run(m_db, QStringLiteral("SAVEPOINT ") + m_name, &m_error);
}

Savepoint Savepoint::begin(QSqlDatabase db, const QString &name)
{
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,62}$"));
    if (!identifier.match(name).hasMatch())
        throw DbException(DbError{{}, QStringLiteral("Nieprawidłowa nazwa punktu zapisu: %1").arg(name)});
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
      m_error(std::move(other.m_error))
{
    other.m_active = false;
}

Savepoint::~Savepoint()
{
    if (m_active)
        rollback();
}

bool Savepoint::release()
{
    if (!m_active)
        return false;
    m_active = false;
    return run(m_db, QStringLiteral("RELEASE SAVEPOINT ") + m_name, &m_error);
}

bool Savepoint::rollback()
{
    if (!m_active)
        return true;
    m_active = false;
    if (!inTransaction(m_db))
        return true;
    return run(m_db, QStringLiteral("ROLLBACK TO SAVEPOINT ") + m_name, &m_error)
           && run(m_db, QStringLiteral("RELEASE SAVEPOINT ") + m_name, &m_error);
}

void rollbackWholeTransaction(QSqlDatabase db)
{
    if (!inTransaction(db))
        return;
    if (!db.rollback())
        run(db, QStringLiteral("ROLLBACK"));
}

bool execTolerated(const QSqlDatabase &db, SqlQuery &q)
{
    std::optional<Savepoint> sp;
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

} // namespace vask::db
