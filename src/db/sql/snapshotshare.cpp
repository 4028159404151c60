/*
 * Lets further connections read the same moment of the database as an open transaction.
 * exportSnapshot has the server publish that transaction's snapshot and packs its id with the
 * login details; a SnapshotConnection logs in with them and adopts the id in a read-only
 * transaction of its own. PostgreSQL accepts an id only while the exporting transaction is still
 * open, so that one must not end before the SnapshotConnection is constructed.
 */
#include "db/sql/snapshotshare.h"

#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"

#include <QRegularExpression>

#include <atomic>

namespace vask::db {

namespace {

// The timeout the first connection was opened with, 10 s when it has none.
int connectTimeout(const QSqlDatabase &db)
{
    // The option has to start the string or follow a semicolon, so a longer name ending in the
    // same word does not match: "a=1; connect_timeout=5" gives 5.
    static const QRegularExpression timeout(QStringLiteral("(?:^|;)\\s*connect_timeout\\s*=\\s*(\\d+)"));
    const QRegularExpressionMatch m = timeout.match(db.connectOptions());
    return m.hasMatch() ? m.captured(1).toInt() : 10;
}

QString nextConnectionName()
{
    // Qt registers connections by name across the process; the atomic counter keeps names distinct
    // between threads.
    static std::atomic<quint64> counter{0};
    return QStringLiteral("vask_snapshot_%1").arg(++counter);
}

} // namespace

std::optional<SnapshotShare> exportSnapshot(const QSqlDatabase &db, DbError *error)
{
    DbError e;
    std::optional<SnapshotShare> share;
    if (!db.isOpen()) {
        e.message = QStringLiteral("Brak połączenia z bazą danych");
    } else if (!inTransaction(db)) {
        e.message = QStringLiteral("Brak otwartej transakcji do udostępnienia");
    } else {
        // The export only when it is sound: pg_export_snapshot is not called
        // for a transaction that would share the wrong picture.
        SqlQuery q(db, QStringLiteral(
            "select case when txid_current_if_assigned() is null"
            " and current_setting('transaction_isolation') in ('repeatable read', 'serializable')"
            " then pg_export_snapshot() end as snapshot, current_setting('TimeZone') as zone"));
        if (!q.exec() || !q.next()) {
            e = q.error().isError() ? q.error() : DbError{{}, QStringLiteral("Brak odpowiedzi serwera")};
        } else if (q.isNull(QStringLiteral("snapshot"))) {
            // A null snapshot is the query's refusal: the transaction is below repeatable read, or
            // already has a transaction id, and its uncommitted writes would be invisible to the
            // other connection.
            e.message = QStringLiteral("Transakcja nie czyta jednej chwili albo już coś zapisała");
        } else {
            SnapshotShare s;
            s.params.host = db.hostName();
            // Qt reports -1 for a port that was not set.
            s.params.port = db.port() > 0 ? db.port() : 5432;
            s.params.database = db.databaseName();
            s.params.user = db.userName();
            s.params.password = db.password();
            s.params.connectTimeoutSecs = connectTimeout(db);
            s.params.timeZone = q.text(QStringLiteral("zone"));
            s.snapshot = q.text(QStringLiteral("snapshot"));
            share = std::move(s);
        }
    }
    // Written on success too, which clears an error left from an earlier call.
    if (error)
        *error = e;
    return share;
}

SnapshotConnection::SnapshotConnection(const SnapshotShare &share) : m_name(nextConnectionName())
{
    m_db = openPostgres(m_name, share.params, &m_error);
    if (!m_db.isOpen()) {
        close();
        return;
    }
    // SET TRANSACTION SNAPSHOT takes no bound value: the id is the server's
    // own, and it goes in only when it is hex digits and dashes.
    static const QRegularExpression snapshotId(QStringLiteral("^[0-9A-Fa-f]+(?:-[0-9A-Fa-f]+)+$"));
    if (!snapshotId.match(share.snapshot).hasMatch()) {
        m_error = DbError{{}, QStringLiteral("Niepoprawny identyfikator migawki: %1").arg(share.snapshot)};
        close();
        return;
    }
    DbError failed;
    SqlQuery q(m_db);
    // PostgreSQL wants the isolation level and then the snapshot set before the transaction's
    // first query. The chain stops at the first failure, so q.error() belongs to the command that
    // failed.
    if (!beginTransaction(m_db, &failed))
        m_error = failed;
    else if (!q.exec(QStringLiteral("set transaction isolation level repeatable read, read only"))
             || !q.exec(QStringLiteral("set transaction snapshot '%1'").arg(share.snapshot)))
        m_error = q.error();
    if (m_error.isError())
        close();
}

SnapshotConnection::~SnapshotConnection() { close(); }

void SnapshotConnection::close()
{
    if (m_db.isOpen() && inTransaction(m_db))
        rollbackWholeTransaction(m_db);
    // Qt expects no handle to a connection when it is removed, so the member is emptied first.
    m_db = QSqlDatabase();
    closeConnection(m_name);
}

} // namespace vask::db
