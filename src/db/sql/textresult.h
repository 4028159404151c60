#pragma once

#include "db/sql/dberror.h"

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <string_view>
#include <vector>

struct pg_result;

namespace vask::db {

// The rows of one statement run on the session's libpq connection, kept as
// the server's texts: no QVariant a value, no record a row. For reads of
// thousands of values that a writer turns into its own records at once.
// Placeholders are $1, $2, ...; values bound as the pipeline binds them. The
// statement is kept prepared on the connection by its text (prepared on its
// first run in a server session), so it is planned once, as the driver's
// statements are. It runs inside the transaction open on the connection,
// like any statement of the session.
//
// A failure raises DbException; inside a transaction the transaction is then
// aborted, as after any failed statement.
class TextResult
{
public:
    TextResult(const QSqlDatabase &db, const QString &sql, const QVariantList &params = {});
    ~TextResult();
    TextResult(const TextResult &) = delete;
    TextResult &operator=(const TextResult &) = delete;

    int rowCount() const { return m_rows; }
    int columnCount() const { return int(m_names.size()); }
    // The column of that name (case ignored), -1 for none.
    int column(QStringView name) const;
    const QByteArray &columnName(int column) const { return m_names[size_t(column)]; }
    // The column's type (pg_type.oid, named in typeoids.h).
    unsigned columnType(int column) const { return m_types[size_t(column)]; }
    // Rows inserted, updated or deleted.
    int affected() const { return m_affected; }

    bool isNull(int row, int column) const;
    std::string_view text(int row, int column) const;
    // The value typed as the Qt driver types it (slower than text()).
    QVariant value(int row, int column) const;
    // The value of an integer column; NULL as 0. Anything else (no integer
    // type, a text that is no number) raises DbException.
    qint64 integer(int row, int column) const;

private:
    pg_result *m_res = nullptr;
    std::vector<QByteArray> m_names;
    std::vector<unsigned> m_types;
    int m_rows = 0;
    int m_affected = 0;
};

} // namespace vask::db
