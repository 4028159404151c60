#pragma once

#include "db/sql/dberror.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QVariantMap>

#include <memory>

namespace vask {

namespace db {
class SqlQuery;
}

// A query component of a form or data module: a select over a session, shown
// by views as a model, with a current row that bound controls follow. It never
// opens or closes the session; a form hands it one (TfVxlForm::SetDBSession).
//
// The model holds a window of the result, never the whole of it: Open fetches
// the first page (FetchRows rows), scrolling fetches the pages after and before
// the window, and a long window drops rows at its far end (never the current
// row), so a browse over a million rows costs what one over a hundred does.
// Rows are numbered within the window: row 0 is the first row held, not
// necessarily the first of the result.
//
// With setOrderBy the rows come in keyset pages (each page continues from the
// sort and key values of the last row held), so a page or a locate far into
// the result costs no more than one at its start. Without it pages are counted
// from the start of the statement's own order, which suits short lists.
//
// The row filter used by the search controls is a LIKE condition on one
// column. Every column name given to the query (filter, order, locate) must be
// one of the query's own columns; values are always bound, never written into
// the statement.
class TVxlQuery : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum LocateOption { loCaseInsensitive = 1, loPartialKey = 2 };
    Q_DECLARE_FLAGS(LocateOptions, LocateOption)

    enum FieldKind { fkUnknown, fkInteger, fkFloat, fkOther };

    explicit TVxlQuery(QObject *parent = nullptr);
    ~TVxlQuery() override;

    QSqlDatabase Session() const { return m_session; }
    // Takes the session; an open query is re-opened on it.
    void setSession(const QSqlDatabase &session);

    QString SQL() const { return m_sql; }
    void setSQL(const QString &sql);
    void bindValue(const QString &placeholder, const QVariant &value) { m_binds[placeholder] = value; }
    void clearBindValues() { m_binds.clear(); }

    // Orders the rows by 'sortField' (none when empty), then by 'keyField',
    // which must identify a row and never be NULL; NULL sort values come last
    // ascending and first descending. Rows are then fetched in keyset pages:
    // leave the statement without an ORDER BY of its own, so the server can
    // walk an index. Takes effect at the next Open; Open fails when a field is
    // not a column of the query.
    void setOrderBy(const QString &sortField, const QString &keyField,
                    Qt::SortOrder order = Qt::AscendingOrder);
    QString SortField() const { return m_sortField; }
    QString KeyField() const { return m_keyField; }

    // Rows fetched by one round trip (250); a page is never shorter than 10.
    int FetchRows() const { return m_fetchRows; }
    void setFetchRows(int rows) { m_fetchRows = std::max(10, rows); }
    // Rows read from the server since Open, every page counted.
    qint64 rowsFetched() const { return m_rowsFetched; }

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

    QSqlRecord record() const { return m_record; }
    int fieldIndex(const QString &fieldName) const;
    FieldKind fieldKind(const QString &fieldName) const;

    // The number of rows of the result (with the filter), counted by the
    // server each time it is asked; -1 when closed or the count fails.
    qint64 RecordCount();

    int currentRow() const { return m_currentRow; }
    void setCurrentRow(int row);
    // Moves to the first row of the result whose column matches 'value'
    // (exactly, or as a prefix with loPartialKey; without regard to case with
    // loCaseInsensitive), found by a query; the window moves to it when it
    // lies outside. False leaves the row; so does a value the column's type
    // cannot hold (letters for an integer column).
    bool Locate(const QString &fieldName, const QVariant &value, LocateOptions options);
    // Moves by 'rows' (negative: back), fetching as needed; answers whether the
    // row changed.
    bool MoveBy(int rows);
    // Moves to the first row of the result, fetching it when the window starts later.
    bool First();

    // Fetching at the ends of the window. fetchBefore answers the rows added
    // (inserted at row 0, so every row number grows by that much).
    bool canFetchMore(const QModelIndex &parent = {}) const override;
    void fetchMore(const QModelIndex &parent = {}) override;
    bool canFetchBefore() const { return m_active && !m_atStart; }
    int fetchBefore();

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

signals:
    // The current record changed. Rows fetched or dropped before it renumber
    // it without this signal (the model's row signals tell of those).
    void currentRowChanged(int row);

private:
    struct Position;
    using Row = QVariantList;

    bool keyed() const { return !m_keyField.isEmpty(); }
    bool run(const QString &filterField, const QString &filterText);
    bool loadColumns();
    QString column(const QString &name) const;
    QString baseSql() const;
    db::SqlQuery &statement(const QString &sql);
    bool select(const QString &sql, const QVariantMap &binds, int limit, QList<Row> *rows, bool cached = true);
    bool firstMatch(const QString &condition, const QString &prefixOf, const QVariantMap &binds, QList<Row> *found);
    bool fetchFrom(const Position *from, bool inclusive, bool forward, int limit, QList<Row> *rows);
    bool fetchOffset(qint64 offset, int limit, QList<Row> *rows);
    Position positionOf(const Row &row) const;
    bool matchCondition(int column, const QVariant &value, LocateOptions options, QString *condition,
                        QVariant *bound, QString *prefixOf) const;
    int rowOfKey(const QVariant &key) const;
    void trim(bool front);
    void resetRows(QList<Row> rows, int current, bool atStart, bool atEnd, qint64 firstPos);
    void fail(const db::DbError &error);

    QSqlDatabase m_session;
    QString m_sql;
    QVariantMap m_binds;
    QString m_sortField;
    QString m_keyField;
    bool m_descending = false;
    int m_fetchRows = 250;

    bool m_active = false;
    QString m_filterField;
    QString m_filterText;
    QSqlRecord m_record;          // the statement's own columns, without the hidden ones
    bool m_columnsKnown = false;
    QList<Row> m_rows;            // each row: the columns, then (keyed) the sort and key values as text
    bool m_atStart = true;
    bool m_atEnd = true;
    qint64 m_firstPos = 0;        // unkeyed: the offset of row 0 in the result
    qint64 m_rowsFetched = 0;
    int m_currentRow = -1;
    db::DbError m_error;
    QHash<QString, std::shared_ptr<db::SqlQuery>> m_statements;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TVxlQuery::LocateOptions)

} // namespace vask
