#include "db/sql/rowstream.h"

#include "db/sql/connection.h"
#include "db/sql/pipeline.h"
#include "db/sql/transaction.h"

#include <QLoggingCategory>

#include <libpq-fe.h>

#include <atomic>

namespace vask::db {

namespace {

Q_LOGGING_CATEGORY(lcRowStream, "vask.db.rowstream")

QByteArray nextCursorName()
{
    static std::atomic<quint64> counter{0};
    return QByteArrayLiteral("vask_rs_") + QByteArray::number(++counter);
}

// A command of the stream's own (no values), run and checked.
DbError runCommand(PGconn *conn, const QByteArray &sql)
{
    PGresult *res = PQexec(conn, sql.constData());
    const ExecStatusType status = PQresultStatus(res);
    DbError e;
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        e = libpqError(res, conn);
    PQclear(res);
    return e;
}

} // namespace

RowStream::RowStream(QSqlDatabase db, const QString &sql, const QVariantList &params, int batch, ReadAhead readAhead)
    : m_db(std::move(db)), m_batch(batch > 0 ? batch : 5000), m_readAhead(readAhead == Ahead)
{
    PGconn *conn = pgConnection(m_db);
    if (!conn || PQstatus(conn) != CONNECTION_OK)
        throw DbException(DbError{QString(), QStringLiteral("Brak połączenia z bazą danych")});
    settleConnection(m_db);
    m_tx = std::make_unique<Transaction>(Transaction::begin(m_db));
    m_open = true;
    const QByteArray name = nextCursorName();
    m_fetch = QByteArrayLiteral("fetch forward ") + QByteArray::number(m_batch) + QByteArrayLiteral(" from ") + name;
    m_close = QByteArrayLiteral("close ") + name;

    // A cursor is planned for its first tenth by default, which can pick a
    // slower plan for reading every row; only the declaration sees the
    // setting, and the caller's value comes back after it.
    QByteArray previous;
    {
        PGresult *res = PQexec(conn, "select current_setting('cursor_tuple_fraction'),"
                                     " set_config('cursor_tuple_fraction', '1', true)");
        if (PQresultStatus(res) == PGRES_TUPLES_OK && PQntuples(res) == 1)
            previous = QByteArray(PQgetvalue(res, 0, 0));
        else {
            const DbError e = libpqError(res, conn);
            PQclear(res);
            fail(e);
        }
        PQclear(res);
    }

    std::vector<BoundText> bound;
    bound.reserve(size_t(params.size()));
    std::vector<const char *> values;
    std::vector<int> lengths, formats;
    for (const QVariant &v : params)
        bound.push_back(boundText(v));
    for (const BoundText &b : bound) {
        values.push_back(b.null ? nullptr : b.bytes.constData());
        lengths.push_back(int(b.bytes.size()));
        formats.push_back(b.binary ? 1 : 0);
    }
    const QByteArray declare = QByteArrayLiteral("declare ") + name + QByteArrayLiteral(" no scroll cursor for ") + sql.toUtf8();
    PGresult *res = PQexecParams(conn, declare.constData(), int(values.size()), nullptr, values.data(), lengths.data(),
                                 formats.data(), 0);
    if (PQresultStatus(res) != PGRES_COMMAND_OK) {
        const DbError e = libpqError(res, conn);
        PQclear(res);
        fail(e);
    }
    PQclear(res);
    const char *restore = "select set_config('cursor_tuple_fraction', $1, true)";
    const char *value = previous.constData();
    res = PQexecParams(conn, restore, 1, nullptr, &value, nullptr, nullptr, 0);
    const bool restored = PQresultStatus(res) == PGRES_TUPLES_OK;
    const DbError e = restored ? DbError() : libpqError(res, conn);
    PQclear(res);
    if (!restored)
        fail(e);
    fetch();
}

RowStream::~RowStream()
{
    if (m_open)
        finish(Stopped);
}

void RowStream::fetch()
{
    if (m_res)
        PQclear(m_res);
    m_res = nullptr;
    m_row = -1;
    m_rows = 0;
    PGconn *conn = pgConnection(m_db);
    if (!conn)
        fail(DbError{QString(), QStringLiteral("Brak połączenia z bazą danych")});
    if (m_asked) {
        DbError e;
        if (!collectAhead(e))
            fail(e);
    } else {
        // A read the Qt driver streamed meanwhile must end before the fetch.
        settleConnection(m_db);
        m_res = PQexec(conn, m_fetch.constData());
        if (PQresultStatus(m_res) != PGRES_TUPLES_OK)
            fail(libpqError(m_res, conn));
    }
    m_rows = PQntuples(m_res);
    m_last = m_rows < m_batch;
    if (m_names.empty()) {
        const int n = PQnfields(m_res);
        for (int c = 0; c < n; ++c) {
            m_names.emplace_back(PQfname(m_res, c));
            m_types.push_back(PQftype(m_res, c));
        }
    }
}

void RowStream::askAhead()
{
    PGconn *conn = pgConnection(m_db);
    // Not asked: the next fetch asks and waits, as without reading ahead.
    m_asked = conn && PQtransactionStatus(conn) == PQTRANS_INTRANS && PQsendQuery(conn, m_fetch.constData()) == 1;
}

bool RowStream::collectAhead(DbError &error)
{
    m_asked = false;
    PGconn *conn = pgConnection(m_db);
    PGresult *res = conn ? PQgetResult(conn) : nullptr;
    // The end of that answer, so the connection is idle again.
    if (res)
        while (PGresult *rest = PQgetResult(conn))
            PQclear(rest);
    // Anything but the fetch's own rows: another statement took the
    // connection (and the fetch's answer with it).
    const ExecStatusType status = PQresultStatus(res);
    if (status == PGRES_TUPLES_OK && size_t(PQnfields(res)) == m_types.size()) {
        m_res = res;
        return true;
    }
    error = res && status == PGRES_FATAL_ERROR
        ? libpqError(res, conn)
        : DbError{QString(), QStringLiteral("Odczyt wierszy przerwany: inne polecenie użyło połączenia w trakcie odczytu")};
    PQclear(res);
    return false;
}

bool RowStream::next()
{
    if (!m_open)
        return false;
    if (++m_row < m_rows) {
        if (m_row == 0 && m_readAhead && !m_last)
            askAhead();
        // The server's next batch is read off the socket as it comes, so it
        // never waits on a full buffer.
        else if (m_asked && (m_row & 255) == 0)
            PQconsumeInput(pgConnection(m_db));
        return true;
    }
    if (!m_last) {
        fetch();
        if (++m_row < m_rows) {
            if (m_readAhead && !m_last)
                askAhead();
            return true;
        }
    }
    finish(Ended);
    return false;
}

bool RowStream::isNull(int column) const
{
    // No row (before the first, past the last): nothing, as a null.
    return m_row < 0 || m_row >= m_rows || PQgetisnull(m_res, m_row, column) != 0;
}

std::string_view RowStream::text(int column) const
{
    if (m_row < 0 || m_row >= m_rows)
        return {};
    return {PQgetvalue(m_res, m_row, column), size_t(PQgetlength(m_res, m_row, column))};
}

QVariant RowStream::value(int column) const
{
    if (m_row < 0 || m_row >= m_rows)
        return {};
    return libpqValue(m_res, m_row, column);
}

void RowStream::close()
{
    if (m_open)
        finish(Stopped);
}

void RowStream::finish(Ending ending)
{
    if (m_res)
        PQclear(m_res);
    m_res = nullptr;
    m_row = -1;
    m_rows = 0;
    m_open = false;
    PGconn *conn = pgConnection(m_db);
    DbError e;
    // A batch asked for and never read: its answer is taken off the connection.
    if (m_asked && conn) {
        m_asked = false;
        while (PGresult *rest = PQgetResult(conn))
            PQclear(rest);
    }
    // In a transaction of the caller's the cursor would outlive the savepoint.
    if (conn && PQtransactionStatus(conn) == PQTRANS_INTRANS)
        e = runCommand(conn, m_close);
    // Committed unless the server aborted it, a stop or a lost batch too: a
    // statement someone ran on the connection between two fetches ran inside
    // the stream's transaction and is kept.
    const bool aborted = !conn || PQtransactionStatus(conn) != PQTRANS_INTRANS;
    if (!aborted && !e.isError()) {
        if (!m_tx->commit())
            e = m_tx->error();
    } else {
        m_tx->rollback();
    }
    m_tx.reset();
    if (ending == Ended && e.isError())
        throw DbException(e);
    if (ending == Stopped && e.isError())
        qCWarning(lcRowStream).noquote() << "the row stream could not be settled:" << e.message;
}

void RowStream::fail(const DbError &error)
{
    if (m_open)
        finish(Failed);
    throw DbException(error);
}

QString numberedPlaceholders(const QString &sql, const QVariantMap &binds, QVariantList &params)
{
    params.clear();
    QStringList order;
    QString out;
    out.reserve(sql.size());
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = sql[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const qsizetype end = sql.indexOf(c, i + 1);
            const qsizetype to = end < 0 ? n : end + 1;
            out += QStringView(sql).mid(i, to - i);
            i = to;
            continue;
        }
        if (c == QLatin1Char(':') && i + 1 < n && sql[i + 1] == QLatin1Char(':')) {
            out += QLatin1String("::");
            i += 2;
            continue;
        }
        if (c == QLatin1Char(':') && i + 1 < n && (sql[i + 1].isLetter() || sql[i + 1] == QLatin1Char('_'))) {
            qsizetype j = i + 1;
            while (j < n && (sql[j].isLetterOrNumber() || sql[j] == QLatin1Char('_')))
                ++j;
            const QString name = sql.mid(i, j - i);
            if (binds.contains(name)) {
                qsizetype k = order.indexOf(name);
                if (k < 0) {
                    order << name;
                    params << binds.value(name);
                    k = order.size() - 1;
                }
                out += QLatin1Char('$') + QString::number(k + 1);
                i = j;
                continue;
            }
        }
        out += c;
        ++i;
    }
    return out;
}

} // namespace vask::db
