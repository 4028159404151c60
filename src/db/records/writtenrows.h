#pragma once

// Many rows of one table in few statements, for writers that would otherwise
// send one insert a row: the columns a table's description writes and the
// records' values of them exactly as insertOnlyStatement and bindRow have
// them, and the multi-row inserts of a pipeline.
//
//   WrittenRows<TRecPozPrzec> rows(TPozPrzecDAccess::Desc());
//   for (const TRecPozPrzec &r : lines) rows.add(r);
//   addInsertRows(p, "pozprzec", rows);

#include "db/records/recordfamily.h"

#include <QHash>
#include <QSqlDatabase>
#include <QStringList>
#include <QVariantList>

#include <utility>
#include <vector>

namespace vask::db {

class Pipeline;

class WrittenRowsBase
{
public:
    // The columns insertOnlyStatement writes, in its order.
    const QStringList &columns() const { return m_columns; }
    // Every row's values, row after row, as bindRow binds them (empty texts
    // and NULLs alike sent as NULL).
    const QVariantList &values() const { return m_values; }

protected:
    explicit WrittenRowsBase(const TableDescription &desc);
    void addRecord(const void *record);

private:
    const TableDescription &m_desc;
    std::vector<std::pair<size_t, bool>> m_fields; // field, its second value
    QStringList m_columns;
    QVariantList m_values;
};

template <class R>
class WrittenRows : public WrittenRowsBase
{
public:
    explicit WrittenRows(const TableDesc<R> &desc) : WrittenRowsBase(desc) {}
    void add(const R &record) { addRecord(&record); }
};

// Adds to 'p' the inserts of the rows into 'table' (a plain name), in
// statements of 128, 64, ..., 1 rows, so that the rows keep their order and
// a writer prepares few statement texts a table whatever its row counts. A
// column NULL in all rows of a statement is written as null, one with the
// same value in all of them is sent once.
void addInsertRows(Pipeline &p, const QString &table, const WrittenRowsBase &rows);

// The catalogue's types of the columns of some tables (without lengths or
// scales: "character varying", "numeric"), by table and column in lower case.
class ColumnTypes
{
public:
    // The type of 'column' of 'table'; raises AccessError for one not read.
    const QString &of(const QString &table, const QString &column) const;

private:
    friend ColumnTypes columnTypes(const QSqlDatabase &db, const QStringList &tables);
    QHash<QString, QHash<QString, QString>> m_types;
};

// The column types of 'tables' (plain names), read from the catalogue in one
// round trip for those not read before on this server session (none when
// all were). Read them before a pipeline's first send(), which keeps the
// connection to itself.
ColumnTypes columnTypes(const QSqlDatabase &db, const QStringList &tables);

// As addInsertRows, the rows in one statement whatever their count: one
// array a column, "insert into t (...) select u.c0, ... from
// unnest($1::integer[], ...) u(c0, ...)", so it binds one value a column
// instead of one a column and row, and its text and plan depend only on
// which columns are NULL (written as null) or equal (sent once) in every
// row. Each element is what a pipeline would send for the value alone; the
// rows keep their order.
void addInsertArrays(Pipeline &p, const QString &table, const WrittenRowsBase &rows, const ColumnTypes &types);

} // namespace vask::db
