/*
 * Runs one statement straight through libpq and keeps its result in text form, to be read by row
 * and column. The constructor does all the work: it settles the connection, binds the parameters,
 * prepares the text or finds it prepared, runs it and copies out names, types and counts. The
 * readers then look only at m_res, which the object owns until it is destroyed.
 */
#include "db/sql/textresult.h"

#include "db/sql/connection.h"
#include "db/sql/pipeline.h"
#include "db/sql/preparednames.h"
#include "db/sql/typeoids.h"

#include <libpq-fe.h>

#include <charconv>

namespace vask::db {

namespace {

PreparedNames &preparedTexts()
{
    static PreparedNames p("vask_tr_", 64);
    return p;
}

} // namespace

TextResult::TextResult(const QSqlDatabase &db, const QString &sql, const QVariantList &params)
{
    PGconn *conn = pgConnection(db);
    if (!conn || PQstatus(conn) != CONNECTION_OK)
        throw DbException(DbError{QString(), QStringLiteral("Brak połączenia z bazą danych")});
    // A read the Qt driver streamed meanwhile must end first.
    settleConnection(db);

    // The arrays below hold pointers into these byte arrays, so 'bound' is filled first and must
    // stay unchanged until the statement has run.
    std::vector<BoundText> bound;
    bound.reserve(size_t(params.size()));
    for (const QVariant &v : params)
        bound.push_back(boundText(v));
    std::vector<const char *> values;
    std::vector<int> lengths, formats;
    for (const BoundText &b : bound) {
        values.push_back(b.null ? nullptr : b.bytes.constData());
        lengths.push_back(int(b.bytes.size()));
        formats.push_back(b.binary ? 1 : 0);
    }
    const int n = int(values.size());
    QByteArray name = preparedTexts().find(conn, sql);
    // An empty name means the text is not prepared on this connection yet. When the registry is
    // full for the connection, the name stays empty and the statement runs unprepared through
    // PQexecParams.
    if (name.isEmpty() && !preparedTexts().full(conn)) {
        const QByteArray candidate = preparedTexts().newName();
        PGresult *p = PQprepare(conn, candidate.constData(), sql.toUtf8().constData(), n, nullptr);
        const bool ok = PQresultStatus(p) == PGRES_COMMAND_OK;
        // The error has to be read before PQclear frees the result, and the name is registered
        // only after success, so a failed text is not later run under a name the server does not
        // know.
        const DbError e = ok ? DbError() : libpqError(p, conn);
        PQclear(p);
        if (!ok)
            throw DbException(e);
        preparedTexts().add(conn, sql, candidate);
        name = candidate;
    }
    m_res = name.isEmpty()
        ? PQexecParams(conn, sql.toUtf8().constData(), n, nullptr, values.data(), lengths.data(), formats.data(), 0)
        : PQexecPrepared(conn, name.constData(), n, values.data(), lengths.data(), formats.data(), 0);
    const ExecStatusType status = PQresultStatus(m_res);
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
        const DbError e = libpqError(m_res, conn);
        // A constructor that throws gets no destructor call, so the result must be freed here.
        PQclear(m_res);
        m_res = nullptr;
        throw DbException(e);
    }
    m_rows = PQntuples(m_res);
    const char *tuples = PQcmdTuples(m_res);
    // Commands without a row count give an empty text, which leaves m_affected at its initial
    // value.
    std::from_chars(tuples, tuples + qstrlen(tuples), m_affected);
    const int columns = PQnfields(m_res);
    for (int c = 0; c < columns; ++c) {
        m_names.emplace_back(PQfname(m_res, c));
        m_types.push_back(PQftype(m_res, c));
    }
}

TextResult::~TextResult()
{
    if (m_res)
        PQclear(m_res);
}

// Ignores case and answers the first match when two columns share a name, or -1 when there is
// none.
int TextResult::column(QStringView name) const
{
    // The server names columns in lower case unless quoted.
    for (size_t c = 0; c < m_names.size(); ++c)
        if (QLatin1StringView(m_names[c]).compare(name, Qt::CaseInsensitive) == 0)
            return int(c);
    return -1;
}

// A row outside the result counts as NULL, which is why integer() answers 0 for it.
bool TextResult::isNull(int row, int column) const
{
    return row < 0 || row >= m_rows || PQgetisnull(m_res, row, column) != 0;
}

// The view points into m_res and is valid only while this object lives. NULL and empty text look
// alike here; isNull() tells them apart.
std::string_view TextResult::text(int row, int column) const
{
    if (row < 0 || row >= m_rows)
        return {};
    return {PQgetvalue(m_res, row, column), size_t(PQgetlength(m_res, row, column))};
}

QVariant TextResult::value(int row, int column) const
{
    if (row < 0 || row >= m_rows)
        return {};
    return libpqValue(m_res, row, column);
}

qint64 TextResult::integer(int row, int column) const
{
    if (isNull(row, column))
        return 0;
    using namespace typeoid;
    const unsigned type = columnType(column);
    const std::string_view t = text(row, column);
    qint64 v = 0;
    const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    // Stricter than SqlQuery::integer: the column itself must be of an integer type, so a numeric
    // "12.00" raises here though it reads as 12 there. The text must also be used up to its end.
    if ((type != kInt2 && type != kInt4 && type != kInt8) || r.ec != std::errc() || r.ptr != t.data() + t.size())
        throw DbException(DbError{QString(), QStringLiteral("niepoprawna wartość liczbowa (liczba całkowita): '%1'")
                                                 .arg(QString::fromUtf8(t.data(), qsizetype(t.size())))});
    return v;
}

} // namespace vask::db
