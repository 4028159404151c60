#pragma once

#include "db/sql/dberror.h"

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

struct pg_result;

namespace vask::db {

class Transaction;

// The rows of one read streamed from the server in batches, every value as
// the server's text: no QVariant a value, no result a row. A cursor declared
// over the statement inside a transaction (its own, or a savepoint of the
// caller's) is read 'batch' rows a fetch, so memory stays flat whatever the
// rows; between fetches the connection is idle and other statements may run
// on it. Placeholders are $1, $2, ...; values bound as the pipeline binds
// them.
//
// With 'readAhead' the next batch is asked for as soon as the walk reaches
// a batch, so the server writes it while the caller works through this one;
// the connection is then the stream's alone until the rows end or the stream
// closes: a statement run on it meanwhile cuts the stream off, and the next
// fetch raises DbException rather than passing for the end of the rows.
//
// The cursor is closed and the transaction settled at the end of the rows,
// by close(), by a failure and by destruction, so the connection is left as
// it was found on every path. A failure (starting or fetching) raises
// DbException after that; inside a transaction of the caller's, that
// transaction stays usable.
class RowStream
{
public:
    enum ReadAhead { Fetched, Ahead };
    RowStream(QSqlDatabase db, const QString &sql, const QVariantList &params = {}, int batch = 5000,
              ReadAhead readAhead = Fetched);
    ~RowStream();
    RowStream(const RowStream &) = delete;
    RowStream &operator=(const RowStream &) = delete;

    int columnCount() const { return int(m_names.size()); }
    const QByteArray &columnName(int column) const { return m_names[size_t(column)]; }
    // The column's type (pg_type.oid, named in typeoids.h).
    unsigned columnType(int column) const { return m_types[size_t(column)]; }

    // Moves to the next row (the first at the first call); false past the
    // last, the cursor then closed.
    bool next();
    // The current row's values, valid until the next call of next().
    bool isNull(int column) const;
    std::string_view text(int column) const;
    // The value typed as the Qt driver types it (slower than text()).
    QVariant value(int column) const;

    // Stops early: the rest is never fetched, the cursor is closed and the
    // transaction committed, as on destruction (it is rolled back only when
    // the server aborted it). Nothing happens once closed.
    void close();
    bool isOpen() const { return m_open; }

private:
    void fetch();
    void askAhead();
    bool collectAhead(DbError &error);
    enum Ending { Ended, Stopped, Failed };
    void finish(Ending ending);
    [[noreturn]] void fail(const DbError &error);

    QSqlDatabase m_db;
    std::unique_ptr<Transaction> m_tx;
    QByteArray m_fetch, m_close;
    std::vector<QByteArray> m_names;
    std::vector<unsigned> m_types;
    pg_result *m_res = nullptr;
    int m_batch = 0;
    int m_row = -1, m_rows = 0;
    bool m_open = false;
    bool m_last = false; // the batch held is the last
    bool m_readAhead = false;
    bool m_asked = false; // the next batch asked for, not collected
};

// 'sql' with its named placeholders (":name", the keys of 'binds') numbered
// $1, $2, ... and their values in that order in 'params'; a name used twice
// is one number. Quoted texts, quoted names and "::" casts are left alone.
QString numberedPlaceholders(const QString &sql, const QVariantMap &binds, QVariantList &params);

} // namespace vask::db
