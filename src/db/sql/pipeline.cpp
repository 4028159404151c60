#include "db/sql/pipeline.h"

#include "core/util/currency.h"
#include "db/sql/connection.h"
#include "db/sql/preparednames.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "db/sql/typeoids.h"

#include <QDateTime>
#include <QSqlQuery>

#include <libpq-fe.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>

namespace vask::db {

namespace {

// Statements per sync point: the results of one batch wait in the socket
// buffers until the batch is sent, so a batch stays well below their size.
constexpr int kBatch = 64;

using namespace typeoid;

using Param = BoundText;

Param paramOf(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return {{}, true, false};
    switch (v.typeId()) {
    case QMetaType::QString: {
        const QString s = v.toString();
        if (s.isEmpty())
            return {{}, true, false};
        return {s.toUtf8(), false, false};
    }
    case QMetaType::QByteArray:
        return {v.toByteArray(), false, true};
    case QMetaType::Bool:
        return {v.toBool() ? QByteArrayLiteral("true") : QByteArrayLiteral("false"), false, false};
    case QMetaType::Double:
    case QMetaType::Float:
        return {QByteArray::number(v.toDouble(), 'g', 17), false, false};
    case QMetaType::QDateTime:
        return {v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toLatin1(), false, false};
    case QMetaType::QDate:
        return {v.toDate().toString(QStringLiteral("yyyy-MM-dd")).toLatin1(), false, false};
    case QMetaType::QTime:
        return {v.toTime().toString(QStringLiteral("HH:mm:ss.zzz")).toLatin1(), false, false};
    default:
        if (v.metaType() == QMetaType::fromType<Currency>())
            return {v.value<Currency>().toDecimalString().toLatin1(), false, false};
        return {v.toString().toUtf8(), false, false};
    }
}

QMetaType metaTypeOf(Oid type)
{
    switch (type) {
    case kBool:
        return QMetaType::fromType<bool>();
    case kBytea:
        return QMetaType::fromType<QByteArray>();
    case kInt8:
        return QMetaType::fromType<qlonglong>();
    case kInt2:
    case kInt4:
    case kOid:
        return QMetaType::fromType<int>();
    case kFloat4:
    case kFloat8:
        return QMetaType::fromType<double>();
    case kDate:
        return QMetaType::fromType<QDate>();
    case kTime:
        return QMetaType::fromType<QTime>();
    case kTimestamp:
    case kTimestampTz:
        return QMetaType::fromType<QDateTime>();
    default:
        return QMetaType::fromType<QString>();
    }
}

// The value as the Qt driver gives it for the same column (numerics as exact
// text, as the sessions ask for).
QVariant valueOf(const PGresult *res, int row, int col)
{
    const Oid type = PQftype(res, col);
    if (PQgetisnull(res, row, col))
        return QVariant(metaTypeOf(type));
    const char *val = PQgetvalue(res, row, col);
    switch (type) {
    case kBool:
        return QVariant(val[0] == 't');
    case kBytea: {
        size_t len = 0;
        unsigned char *raw = PQunescapeBytea(reinterpret_cast<const unsigned char *>(val), &len);
        QByteArray bytes(reinterpret_cast<const char *>(raw), qsizetype(len));
        PQfreemem(raw);
        return QVariant(bytes);
    }
    // The server writes integers in their plain decimal form; from_chars
    // reads it without the locale's look-ups (reads of thousands of rows).
    case kInt8: {
        qlonglong v = 0;
        std::from_chars(val, val + PQgetlength(res, row, col), v);
        return QVariant(v);
    }
    case kInt2:
    case kInt4: {
        int v = 0;
        std::from_chars(val, val + PQgetlength(res, row, col), v);
        return QVariant(v);
    }
    case kOid:
        return QVariant(int(std::strtol(val, nullptr, 10)));
    case kFloat4:
    case kFloat8:
        return QVariant(QByteArray(val).toDouble());
    case kDate:
        return QVariant(QDate::fromString(QString::fromLatin1(val), Qt::ISODate));
    case kTime:
        return QVariant(QTime::fromString(QString::fromLatin1(val), Qt::ISODate));
    case kTimestamp:
    case kTimestampTz:
        return QVariant(timestampValue(QString::fromLatin1(val), type == kTimestampTz));
    default:
        return QVariant(QString::fromUtf8(val));
    }
}

DbError errorOf(const PGresult *res, PGconn *conn)
{
    DbError e;
    if (res) {
        e.sqlState = QString::fromLatin1(PQresultErrorField(res, PG_DIAG_SQLSTATE));
        e.message = QString::fromUtf8(PQresultErrorMessage(res)).trimmed();
    }
    if (e.message.isEmpty())
        e.message = QString::fromUtf8(PQerrorMessage(conn)).trimmed();
    if (e.message.isEmpty())
        e.message = QStringLiteral("the statement failed without an error from the database");
    return e;
}

PreparedNames &prepared()
{
    static PreparedNames p("vask_pl_", 256);
    return p;
}

} // namespace

void settleConnection(const QSqlDatabase &db)
{
    PGconn *conn = pgConnection(db);
    if (!conn || PQtransactionStatus(conn) != PQTRANS_ACTIVE)
        return;
    QSqlQuery q(db);
    q.exec(QStringLiteral("select 1"));
    q.finish();
}

Pipeline::Pipeline(QSqlDatabase db) : m_db(std::move(db))
{
}

void Pipeline::add(const QString &sql, const QVariantList &params)
{
    m_statements.push_back({sql, params});
}

Pipeline::~Pipeline()
{
    // Sent and never collected: the connection is given back out of pipeline mode.
    if (m_streaming)
        run();
}

bool Pipeline::begin()
{
    m_results.clear();
    m_error = {};
    m_lost = false;
    m_pending.clear();
    m_sentStatements.clear();
    PGconn *conn = pgConnection(m_db);
    if (!conn || PQstatus(conn) != CONNECTION_OK) {
        m_error.message = QStringLiteral("no database connection");
        return false;
    }
    settleConnection(m_db);
    if (PQtransactionStatus(conn) == PQTRANS_ACTIVE || !PQenterPipelineMode(conn)) {
        m_error = errorOf(nullptr, conn);
        return false;
    }
    return true;
}

void Pipeline::sendBatch(size_t from, size_t to)
{
    PGconn *conn = pgConnection(m_db);
    const std::vector<Statement> &statements = m_sentStatements;
    Batch batch{from, from, {}};
    QHash<QString, QByteArray> newInBatch; // prepared in this batch, by text
    for (; batch.sent < to; ++batch.sent) {
        const Statement &s = statements[batch.sent];
        std::vector<Param> params;
        params.reserve(size_t(s.params.size()));
        for (const QVariant &v : s.params)
            params.push_back(paramOf(v));
        std::vector<const char *> values;
        std::vector<int> lengths, formats;
        for (const Param &p : params) {
            values.push_back(p.null ? nullptr : p.bytes.constData());
            lengths.push_back(int(p.bytes.size()));
            formats.push_back(p.binary ? 1 : 0);
        }
        QByteArray name = s.prepare ? prepared().find(conn, s.sql) : QByteArray();
        if (name.isEmpty() && s.prepare) {
            name = newInBatch.value(s.sql);
            if (name.isEmpty() && !prepared().full(conn)) {
                name = prepared().newName();
                if (!PQsendPrepare(conn, name.constData(), s.sql.toUtf8().constData(), int(params.size()), nullptr))
                    break;
                newInBatch.insert(s.sql, name);
                batch.preparing[batch.sent] = name;
            }
        }
        const bool sentOk = name.isEmpty()
            ? PQsendQueryParams(conn, s.sql.toUtf8().constData(), int(params.size()), nullptr, values.data(),
                                lengths.data(), formats.data(), 0)
            : PQsendQueryPrepared(conn, name.constData(), int(params.size()), values.data(), lengths.data(),
                                  formats.data(), 0);
        if (!sentOk)
            break;
    }
    if (batch.sent < to || !PQpipelineSync(conn)) {
        m_error = errorOf(nullptr, conn);
        m_lost = true;
    }
    m_pending.push_back(std::move(batch));
}

void Pipeline::collectBatch(const Batch &batch, bool &failed)
{
    PGconn *conn = pgConnection(m_db);
    const std::vector<Statement> &statements = m_sentStatements;
    for (size_t i = batch.from; i < batch.sent; ++i) {
        Result &r = m_results[i];
        if (const auto p = batch.preparing.find(i); p != batch.preparing.end()) {
            bool good = false, any = false;
            while (PGresult *res = PQgetResult(conn)) {
                any = true;
                const ExecStatusType st = PQresultStatus(res);
                good = st == PGRES_COMMAND_OK;
                if (st == PGRES_FATAL_ERROR) {
                    r.error = errorOf(res, conn);
                    failed = true;
                }
                PQclear(res);
            }
            if (good)
                prepared().add(conn, statements[i].sql, p->second);
            if (!any && PQstatus(conn) != CONNECTION_OK) {
                m_error = errorOf(nullptr, conn);
                m_lost = true;
                return;
            }
        }
        bool first = true;
        // One statement's results end with a null result.
        while (PGresult *res = PQgetResult(conn)) {
            if (first) {
                const ExecStatusType st = PQresultStatus(res);
                if (st == PGRES_TUPLES_OK || st == PGRES_COMMAND_OK) {
                    r.ok = !failed;
                    r.affected = std::atoi(PQcmdTuples(res));
                    const int rows = PQntuples(res), cols = PQnfields(res);
                    r.rows.reserve(size_t(rows));
                    for (int row = 0; row < rows; ++row) {
                        std::vector<QVariant> values;
                        values.reserve(size_t(cols));
                        for (int c = 0; c < cols; ++c)
                            values.push_back(valueOf(res, row, c));
                        r.rows.push_back(std::move(values));
                    }
                } else if (st != PGRES_PIPELINE_ABORTED) {
                    r.error = errorOf(res, conn);
                    failed = true;
                }
                first = false;
            }
            PQclear(res);
        }
        if (first && PQstatus(conn) != CONNECTION_OK) {
            m_error = errorOf(nullptr, conn);
            m_lost = true;
            return;
        }
    }
    if (m_lost)
        return; // its sync point never went
    // The sync point's own result.
    for (int nulls = 0;;) {
        PGresult *res = PQgetResult(conn);
        if (!res) {
            if (PQstatus(conn) != CONNECTION_OK || ++nulls > 2) {
                m_error = errorOf(nullptr, conn);
                m_lost = true;
                return;
            }
            continue;
        }
        const bool sync = PQresultStatus(res) == PGRES_PIPELINE_SYNC;
        PQclear(res);
        if (sync)
            return;
    }
}

void Pipeline::sendAdded()
{
    const size_t from = m_sentStatements.size();
    for (Statement &s : m_statements)
        m_sentStatements.push_back(std::move(s));
    m_statements.clear();
    for (size_t at = from; at < m_sentStatements.size() && !m_lost; at += kBatch)
        sendBatch(at, qMin(m_sentStatements.size(), at + size_t(kBatch)));
    if (!m_lost && PQflush(pgConnection(m_db)) != 0) {
        m_error = errorOf(nullptr, pgConnection(m_db));
        m_lost = true;
    }
}

bool Pipeline::finish()
{
    PGconn *conn = pgConnection(m_db);
    if (!PQexitPipelineMode(conn)) {
        // Whatever is still pending belongs to a batch cut off by a lost connection.
        while (PGresult *res = PQgetResult(conn))
            PQclear(res);
        PQexitPipelineMode(conn);
    }
    m_pending.clear();
    m_sentStatements.clear();
    if (m_lost) {
        m_results.clear();
        return false;
    }
    return true;
}

bool Pipeline::send()
{
    if (!m_streaming) {
        if (!begin())
            return false;
        m_streaming = true;
    }
    if (!m_lost)
        sendAdded();
    return !m_lost;
}

bool Pipeline::run()
{
    if (m_streaming) {
        // Sent before: the rest goes now, then every result in order.
        m_streaming = false;
        if (!m_lost)
            sendAdded();
        m_results.resize(m_sentStatements.size());
        bool failed = false; // a statement failed: the rest only report "not run"
        for (const Batch &b : m_pending) {
            if (m_lost)
                break;
            collectBatch(b, failed);
        }
        return finish();
    }
    std::vector<Statement> statements;
    statements.swap(m_statements);
    if (!begin())
        return false;
    m_sentStatements.swap(statements);
    m_results.resize(m_sentStatements.size());
    bool failed = false; // a statement failed: the rest only report "not run"
    // Batch after batch, each answered before the next goes.
    for (size_t from = 0; from < m_sentStatements.size() && !m_lost; from += kBatch) {
        sendBatch(from, qMin(m_sentStatements.size(), from + size_t(kBatch)));
        collectBatch(m_pending.back(), failed);
    }
    return finish();
}

namespace {

// A plain identifier: a letter or '_', then letters, digits or '_', 63 at most.
void checkSavepointName(const QString &n)
{
    const bool plain = !n.isEmpty() && n.size() <= 63 && !n.front().isDigit()
        && std::all_of(n.begin(), n.end(), [](QChar c) {
               return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_';
           });
    if (!plain)
        throw DbException(DbError{{}, QStringLiteral("Nieprawidłowa nazwa punktu zapisu: %1").arg(n)});
}

} // namespace

bool Pipeline::runUnderSavepoint(const QString &name)
{
    return runWithSavepoint(name, true, true);
}

bool Pipeline::runOpeningSavepoint(const QString &name)
{
    return runWithSavepoint(name, true, false);
}

bool Pipeline::runReleasingSavepoint(const QString &name)
{
    return runWithSavepoint(name, false, true);
}

bool Pipeline::runWithSavepoint(const QString &name, bool set, bool release)
{
    checkSavepointName(name);
    if (m_streaming)
        throw DbException(DbError{{}, QStringLiteral("pipeline already sent: no savepoint around it")});
    if (set)
        m_statements.insert(m_statements.begin(), Statement{QStringLiteral("SAVEPOINT ") + name, {}, false});
    if (release)
        m_statements.push_back(Statement{QStringLiteral("RELEASE SAVEPOINT ") + name, {}, false});
    if (!run())
        return false;
    Result opened;
    opened.ok = true;
    if (set) {
        opened = m_results.front();
        m_results.erase(m_results.begin());
    }
    Result released;
    released.ok = true;
    if (release) {
        released = m_results.back();
        m_results.pop_back();
    }
    if (!opened.ok) {
        // No savepoint: the transaction was aborted before, or there is none.
        m_error = opened.error;
        return false;
    }
    for (const Result &r : m_results) {
        if (r.ok)
            continue;
        m_error = r.error;
        std::vector<Result> results;
        results.swap(m_results);
        add(QStringLiteral("ROLLBACK TO SAVEPOINT ") + name, {});
        m_statements.back().prepare = false;
        add(QStringLiteral("RELEASE SAVEPOINT ") + name, {});
        m_statements.back().prepare = false;
        const DbError failure = m_error;
        run();
        results.swap(m_results);
        m_error = failure;
        return false;
    }
    if (!released.ok) {
        m_error = released.error;
        return false;
    }
    return true;
}

bool Pipeline::runTolerated()
{
    if (inTransaction(m_db))
        return runUnderSavepoint(QStringLiteral("vask_tolerowany"));
    if (!run())
        return false;
    for (const Result &r : m_results) {
        if (!r.ok) {
            m_error = r.error;
            return false;
        }
    }
    return true;
}

QString pipelineArray(const QVariantList &values, qsizetype first, qsizetype step)
{
    step = std::max<qsizetype>(step, 1);
    QString out;
    out.reserve((values.size() - first) / step * 8 + 2);
    out += QLatin1Char('{');
    // Texts quoted (they may hold commas, braces or spaces), as bindArray
    // writes them; numbers as they are.
    char digits[24];
    for (qsizetype i = first; i < values.size(); i += step) {
        if (i != first)
            out += QLatin1Char(',');
        const QVariant &v = values[i];
        if (v.isNull()) {
            out += QLatin1String("NULL");
            continue;
        }
        switch (v.typeId()) {
        case QMetaType::LongLong:
        case QMetaType::Int: {
            const qint64 n = v.typeId() == QMetaType::Int ? *static_cast<const int *>(v.constData())
                                                           : *static_cast<const qint64 *>(v.constData());
            const auto r = std::to_chars(digits, digits + sizeof digits, n);
            out += QLatin1StringView(digits, r.ptr - digits);
            continue;
        }
        case QMetaType::QString: {
            const QString &text = *static_cast<const QString *>(v.constData());
            if (text.isEmpty())
                out += QLatin1String("NULL");
            else
                appendArrayElement(out, text);
            continue;
        }
        default:
            break;
        }
        const Param p = paramOf(v);
        if (p.binary)
            throw DbException({QString(), QStringLiteral("bytes cannot be sent in an array")});
        if (p.null)
            out += QLatin1String("NULL");
        else
            appendArrayElement(out, QString::fromUtf8(p.bytes));
    }
    out += QLatin1Char('}');
    return out;
}

BoundText boundText(const QVariant &v)
{
    return paramOf(v);
}

QVariant libpqValue(const PGresult *res, int row, int column)
{
    return valueOf(res, row, column);
}

DbError libpqError(const PGresult *res, PGconn *conn)
{
    return errorOf(res, conn);
}

} // namespace vask::db
