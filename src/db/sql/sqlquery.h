#pragma once

#include "core/util/currency.h"
#include "db/sql/dberror.h"

#include <QDateTime>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace vask::db {

// How a date-time travels to the server, for SqlQuery and the record layer
// alike: as this machine's local wall time without a zone ("yyyy-MM-dd
// HH:mm:ss.zzz"), which a timestamp column stores as it stands, whatever the
// server's own zone. (The session's TimeZone is this machine's, see
// openPostgres, so a timestamptz column reads it in the same zone.) A
// date-time given in UTC or another zone is turned into local time first; a
// date travels as "yyyy-MM-dd". Any other value is returned unchanged.
QVariant bindableValue(const QVariant &value);

// A prepared statement with bound values: the one way SQL is run. Values are
// always bound, never spliced into the text. The database's own habits are kept
// here: an empty text is bound as NULL and a NULL text reads back as empty;
// numerics travel as decimal text so money never passes through a double.
//
//   SqlQuery q(db, "select nazwa from kontrahent where id = :id");
//   q.bind(":id", 5);
//   q.run();                     // or: if (!q.exec()) return q.error();
//   while (q.next()) use(q.text(0));
class SqlQuery
{
public:
    explicit SqlQuery(const QSqlDatabase &db);
    SqlQuery(const QSqlDatabase &db, const QString &sql);

    // Sets the statement. It is sent when exec() runs: as a server-side prepared
    // statement when values are bound, as a plain statement otherwise (DDL and
    // other statements that cannot be prepared take that road).
    bool prepare(const QString &sql);

    SqlQuery &bind(const QString &placeholder, const QVariant &value);
    SqlQuery &bind(const QString &placeholder, const QString &text);
    SqlQuery &bind(const QString &placeholder, const char *text);
    SqlQuery &bind(const QString &placeholder, Currency value);
    SqlQuery &bindNull(const QString &placeholder, QMetaType type);
    // A list as one array value ("{1,2,3}"), which the statement casts to its
    // array type and reads with any(): "where id = any(:ids::bigint[])". The
    // elements are written by the program, never spliced from input: numbers
    // as digits, texts quoted (an empty text is a NULL element).
    SqlQuery &bindArray(const QString &placeholder, const QList<qint64> &values);
    SqlQuery &bindArray(const QString &placeholder, const QList<qint32> &values);
    SqlQuery &bindArray(const QString &placeholder, const QList<Currency> &values);
    SqlQuery &bindArray(const QString &placeholder, const QStringList &values);

    // Runs the prepared statement; false with error() filled on failure.
    bool exec();
    // Prepares and runs a statement that takes no values.
    bool exec(const QString &sql);
    // As exec(), for a failure the caller does not handle itself: raises
    // DbException with the server's words and SQLSTATE.
    void run();
    void run(const QString &sql);

    bool next() { return m_query.next(); }
    int numRowsAffected() const { return m_query.numRowsAffected(); }
    QSqlRecord record() const { return m_query.record(); }
    // The names of the result's columns, in order; taken from the driver once
    // while the statement's text stays.
    const QStringList &columnNames() const;
    const DbError &error() const { return m_error; }

    // Columns by name are found once per statement text: the driver rebuilds
    // the whole record for every lookup by name.
    QVariant value(int column) const { return m_query.value(column); }
    QVariant value(const QString &column) const;
    bool isNull(int column) const { return m_query.isNull(column); }
    bool isNull(const QString &column) const;
    // The column's index in the current result, -1 when it has none: for a
    // loop over many rows that reads its columns by index.
    int columnIndex(const QString &column) const;

    QString text(int column) const { return m_query.value(column).toString(); }
    QString text(const QString &column) const { return value(column).toString(); }
    // Numbers: NULL reads as 0; a value that is no number of that kind (a
    // fraction read as an integer, NaN, out of range) raises DbException
    // rather than passing for 0. An integral numeric ("12.00") is an integer.
    qint64 integer(int column) const;
    qint64 integer(const QString &column) const;
    Currency currency(int column) const;
    Currency currency(const QString &column) const;
    QDateTime dateTime(int column) const { return m_query.value(column).toDateTime(); }
    QDateTime dateTime(const QString &column) const { return value(column).toDateTime(); }

    // Runs 'sql' and answers the first column of its first row (invalid when no row).
    static std::optional<QVariant> scalar(const QSqlDatabase &db, const QString &sql,
                                          const QVariantMap &binds = {}, DbError *error = nullptr);

    QSqlQuery &raw() { return m_query; }

private:
    void setBinding(const QString &placeholder, const QVariant &value);

    QSqlQuery m_query;
    QString m_sql;
    QList<QPair<QString, QVariant>> m_binds;
    bool m_prepared = false;
    DbError m_error;
    mutable QHash<QString, int> m_columns; // of the statement's results, by name
    mutable QStringList m_names;           // the same in order
};

// A result value read as SqlQuery reads its columns: NULL as 0, exact
// numerics from their text; raises DbException for a value that is no
// number of that kind (for values read another way, such as a Pipeline's).
qint64 integerValue(const QVariant &value);
Currency currencyValue(const QVariant &value);

// A timestamp's text as the server writes it ("2025-01-03 02:24:00", with a
// fraction, "+01" after a timestamptz, "infinity") read as the Qt driver
// reads a timestamp column: local wall time, a timestamptz at its instant in
// local time; a text it cannot read gives an invalid QDateTime. The plain
// whole-second form, nearly every one, skips the general date parser.
QDateTime timestampValue(QStringView text, bool withZone = false);

// Runs a script of several statements (DDL files, PL/pgSQL bodies in $$
// quotes) as one round trip, the server running them in order and stopping at
// the first that fails; answers that failure (with its SQLSTATE), or no error.
// The driver's own exec reports such a script by its first statement only,
// so a later failure would pass unseen.
DbError execScript(const QSqlDatabase &db, const QString &script);

// The array value bindArray sends, as text: "{1,2,3}", texts quoted (for a
// log line that must show what was sent).
QString arrayValue(const QList<qint64> &values);
QString arrayValue(const QList<qint32> &values);
QString arrayValue(const QList<Currency> &values);
QString arrayValue(const QStringList &values);
// Appends 'text' to an array's text as one quoted element, '"' and '\\'
// escaped (an empty text is written as NULL by the caller).
void appendArrayElement(QString &out, QStringView text);

} // namespace vask::db
