#pragma once

#include "db/sql/dberror.h"

#include <QSqlDatabase>
#include <QSqlQueryModel>
#include <QVariantMap>

namespace vask {

// A query component of a form or data module: a select over a session, shown
// by views as a model, with a current row that bound controls follow. It never
// opens or closes the session; a form hands it one (TfVxlForm::SetDBSession).
//
// The row filter used by the search controls is a LIKE condition on one
// column: the column name must be one of the query's own columns and the text
// is always bound, never written into the statement.
class TVxlQuery : public QSqlQueryModel
{
    Q_OBJECT

public:
    enum LocateOption { loCaseInsensitive = 1, loPartialKey = 2 };
    Q_DECLARE_FLAGS(LocateOptions, LocateOption)

    enum FieldKind { fkUnknown, fkInteger, fkFloat, fkOther };

    explicit TVxlQuery(QObject *parent = nullptr);

    QSqlDatabase Session() const { return m_session; }
    // Takes the session; an open query is re-opened on it.
    void setSession(const QSqlDatabase &session);

    QString SQL() const { return m_sql; }
    void setSQL(const QString &sql) { m_sql = sql; }
    void bindValue(const QString &placeholder, const QVariant &value) { m_binds[placeholder] = value; }

    bool Open();
    void Close();
    bool Active() const { return m_active; }
    const db::DbError &lastDbError() const { return m_error; }

    // The rows whose column 'fieldName' contains 'text' without regard to case
    // ("%" and "_" in 'text' act as wildcards). False, and the rows unchanged,
    // when the column is not one of the query's or the query fails.
    bool setFilterLike(const QString &fieldName, const QString &text);
    // Removes the filter (re-opening when one was set).
    bool clearFilter();
    bool Filtered() const { return !m_filterField.isEmpty(); }

    int fieldIndex(const QString &fieldName) const;
    FieldKind fieldKind(const QString &fieldName) const;

    int currentRow() const { return m_currentRow; }
    void setCurrentRow(int row);
    // Moves to the first row whose column matches 'value'; false leaves the row.
    bool Locate(const QString &fieldName, const QString &value, LocateOptions options);
    // Moves by 'rows' (negative: back); answers whether the row changed.
    bool MoveBy(int rows);

signals:
    void currentRowChanged(int row);

private:
    bool run(const QString &filterField, const QString &filterText);

    QSqlDatabase m_session;
    QString m_sql;
    QVariantMap m_binds;
    bool m_active = false;
    QString m_filterField;
    QString m_filterText;
    int m_currentRow = -1;
    db::DbError m_error;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TVxlQuery::LocateOptions)

} // namespace vask
