#pragma once

#include "db/sql/dberror.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <vector>

struct pg_conn;
struct pg_result;

namespace vask::db {

// Several statements sent together over the session's libpq connection in
// pipeline mode: one round trip for all of them, the results back in the
// order the statements were added. Placeholders are $1, $2, ... in each
// statement; values are sent as text (bytes as bytes), an empty text as NULL,
// and their types follow from where they stand, as for any bound value.
// Result values come back typed as the Qt driver types them (integers,
// numerics as exact text, date-times, bytes, ...).
//
// A statement that fails ends the pipeline there: the following ones are not
// run, and inside a transaction the transaction is aborted, so a caller that
// would go on after a failed statement must not send it in a pipeline.
// Outside a transaction the statements up to a sync point (every 64) form
// one transaction of their own: a failure undoes the ones before it too.
class Pipeline
{
public:
    struct Result
    {
        bool ok = false;        // false: failed, or not run after an earlier failure
        DbError error;          // why it failed (empty for one not run)
        int affected = 0;       // rows inserted, updated or deleted
        std::vector<std::vector<QVariant>> rows;
    };

    explicit Pipeline(QSqlDatabase db);
    // One sent and not run is run here, its results dropped.
    ~Pipeline();
    Pipeline(const Pipeline &) = delete;
    Pipeline &operator=(const Pipeline &) = delete;

    void add(const QString &sql, const QVariantList &params);
    int count() const { return int(m_statements.size()); }

    // Sends everything added since the last run and collects the results.
    // False when the pipeline could not be sent at all (no libpq connection,
    // a lost one); error() tells why and no result is filled.
    bool run();
    // Sends what was added so far and returns without waiting: the server
    // works through it while the caller prepares more (add, send again).
    // run() then sends the rest and collects every result, as if all had
    // been added before it. From the first send() to run() the connection is
    // the pipeline's alone: nothing else may use it. False when the pipeline
    // could not be sent (error() tells why; run() then fails too). Not with
    // runUnderSavepoint or runTolerated.
    bool send();
    // As run(), inside the open transaction under the savepoint 'name' (a
    // plain identifier, else it raises DbException), set before the first
    // statement and released after the last, still in one round trip. When a
    // statement fails, the transaction goes back to the savepoint (one more
    // round trip) and stays usable: what the statements did is undone, what
    // came before them is kept. False when a statement failed (error() is its
    // error, results() tell which) or the pipeline could not be sent; the
    // savepoint's own statements are not among the results.
    bool runUnderSavepoint(const QString &name);
    // As runUnderSavepoint, the savepoint left open when every statement
    // went through: what comes next (runReleasingSavepoint) runs in the same
    // subtransaction. A failure goes back to it and releases it, as there.
    bool runOpeningSavepoint(const QString &name);
    // As run(), then releases the savepoint 'name' that runOpeningSavepoint
    // left open, in the same round trip; a failure goes back to it (undoing
    // what was done since it was set) and releases it. With no statement
    // added it only releases it.
    bool runReleasingSavepoint(const QString &name);
    // The pipeline's execTolerated: inside a transaction under a savepoint of
    // its own (runUnderSavepoint), outside one as run(); false when a
    // statement failed, with error() telling why.
    bool runTolerated();
    const std::vector<Result> &results() const { return m_results; }
    const DbError &error() const { return m_error; }

private:
    bool runWithSavepoint(const QString &name, bool set, bool release);
    struct Statement
    {
        QString sql;
        QVariantList params;
        bool prepare = true; // kept prepared on the connection, by its text
    };
    // Statements sent up to one sync point, and those among them prepared
    // just before they went (by the name prepared).
    struct Batch
    {
        size_t from = 0;
        size_t sent = 0; // the end of what went out
        std::map<size_t, QByteArray> preparing;
    };
    bool begin();
    void sendBatch(size_t from, size_t to);
    void collectBatch(const Batch &batch, bool &failed);
    void sendAdded();
    bool finish();

    QSqlDatabase m_db;
    std::vector<Statement> m_statements;     // added, not sent
    std::vector<Statement> m_sentStatements; // sent in this run
    std::vector<Batch> m_pending;
    std::vector<Result> m_results;
    DbError m_error;
    bool m_streaming = false; // send() went before run()
    bool m_lost = false;
};

// The array, as text, of values[first], values[first + step], ...: each
// element exactly as a pipeline sends that value alone (an empty text and
// NULL as NULL), so that "$1::integer[]" stores what "$1" would. One bound
// value for a column of many rows, as unnest($1::integer[], ...) reads it.
QString pipelineArray(const QVariantList &values, qsizetype first = 0, qsizetype step = 1);

// A read the Qt driver streams leaves the connection busy until the driver's
// next statement collects the end of its result; anything that talks to libpq
// directly (a pipeline, a transaction check) must first let it finish. Does
// nothing on an idle connection.
void settleConnection(const QSqlDatabase &db);

// A value as the pipeline binds it: text (bytes for a byte array), an empty
// text or a null as NULL.
struct BoundText
{
    QByteArray bytes;
    bool null = false;
    bool binary = false;
};
BoundText boundText(const QVariant &v);

// A value of a libpq result as the pipeline gives it (typed as the Qt driver
// types it).
QVariant libpqValue(const pg_result *res, int row, int column);

// The error of a libpq result (or of the connection, without one), as the
// pipeline reports it.
DbError libpqError(const pg_result *res, pg_conn *conn);

} // namespace vask::db
