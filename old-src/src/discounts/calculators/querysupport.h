#pragma once

#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace vask::discounts {

// Runs a look-up of a calculator. Inside the run's transaction it gets a
// savepoint of its own, so a failed look-up ends only that look-up and the
// positions saved so far stay; the failure is raised.
inline void openQuery(const QSqlDatabase &db, db::SqlQuery &q)
{
    if (!db::execTolerated(db, q))
        throw db::DbException(q.error());
}

// A look-up of a module prepared once on its connection and run again with
// new values; made anew when the module moves to another connection.
class TModuleQuery
{
public:
    explicit TModuleQuery(QString sql) : m_sql(std::move(sql)) {}

    db::SqlQuery &on(const QSqlDatabase &db)
    {
        if (!m_query || m_connection != db.connectionName()) {
            m_query = std::make_unique<db::SqlQuery>(db, m_sql);
            m_connection = db.connectionName();
        }
        return *m_query;
    }

private:
    QString m_sql;
    QString m_connection;
    std::unique_ptr<db::SqlQuery> m_query;
};

// One row of a set-based read, its columns named as the statement that read
// it lists them, and read as SqlQuery reads its rows: the same reader serves
// a look-up's own statement and the set-based one.
class TWierszZbiorczy
{
public:
    TWierszZbiorczy(const std::vector<QVariant> &values, const QStringList &columns)
        : m_values(values), m_columns(columns)
    {
    }
    QVariant value(const QString &column) const;
    bool isNull(const QString &column) const
    {
        const QVariant v = value(column);
        return !v.isValid() || v.isNull();
    }
    qint64 integer(const QString &column) const { return db::integerValue(value(column)); }
    Currency currency(const QString &column) const { return db::currencyValue(value(column)); }
    QString text(const QString &column) const { return value(column).toString(); }
    QDateTime dateTime(const QString &column) const { return value(column).toDateTime(); }

private:
    const std::vector<QVariant> &m_values;
    const QStringList &m_columns;
};

// The set-based reads of one step of a calculation run, sent together in one
// round trip: a run reads what all its positions need in a few statements
// instead of a look-up per position and rule. Placeholders are $1, $2, ...;
// a list travels as an array value (db::arrayValue) cast in the statement.
class TOdczytZbiorczy
{
public:
    using Czytnik = std::function<void(const TWierszZbiorczy &)>;

    explicit TOdczytZbiorczy(QSqlDatabase db) : m_db(std::move(db)) {}
    // 'columns' names the statement's result columns in their order;
    // 'read' gets each row once the step has run, and 'after' (if any)
    // follows its last row.
    void add(const QString &sql, const QStringList &columns, const QVariantList &params, Czytnik read,
             std::function<void()> after = {});
    // Runs the step; raises db::DbException when a statement failed, before
    // any row is handed on.
    void run();

private:
    struct Odczyt
    {
        QStringList columns;
        Czytnik read;
        std::function<void()> after;
    };
    QSqlDatabase m_db;
    std::vector<std::pair<QString, QVariantList>> m_statements;
    std::vector<Odczyt> m_reads;
};

// Runs the set-based reads of a run ('reads' raises on a failed statement).
// Inside a transaction they share one savepoint, so a failure leaves the
// transaction as it was; false then, and the run looks up what it needs one
// by one as it would without them.
bool pobierzZbiorczo(const QSqlDatabase &db, const std::function<void()> &reads);

} // namespace vask::discounts
