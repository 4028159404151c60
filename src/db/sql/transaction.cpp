#include "db/sql/transaction.h"

#include "db/sql/connection.h"
#include "db/sql/sqlquery.h"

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

Transaction::~Transaction()
{
    if (m_active)
        rollback();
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
    if (m_savepoint.isEmpty()) {
        m_db.rollback();
    } else {
        run(m_db, QStringLiteral("ROLLBACK TO SAVEPOINT ") + m_savepoint);
        run(m_db, QStringLiteral("RELEASE SAVEPOINT ") + m_savepoint);
    }
}

Savepoint::Savepoint(QSqlDatabase db) : m_db(std::move(db)), m_name(nextSavepointName())
{
    m_active = run(m_db, QStringLiteral("SAVEPOINT ") + m_name);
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
    return run(m_db, QStringLiteral("RELEASE SAVEPOINT ") + m_name);
}

void Savepoint::rollback()
{
    if (!m_active)
        return;
    m_active = false;
    run(m_db, QStringLiteral("ROLLBACK TO SAVEPOINT ") + m_name);
    run(m_db, QStringLiteral("RELEASE SAVEPOINT ") + m_name);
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
