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

#include <string>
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

// As WrittenRows for addInsertArrays alone, without a QVariant a value: each
// column kept as the elements of its array, written from the record by the
// field's text writer (the kinds without one through their QVariant, as
// pipelineArray writes it), so the arrays sent are the ones the rows'
// QVariants would give. For tables of at most 100 written columns.
//
//   WrittenArrays<TRecPozPrzec> rows(TPozPrzecDAccess::Desc());
//   for (const TRecPozPrzec &r : lines) rows.add(r);
//   addInsertArrays(p, "pozprzec", rows, types);
class WrittenArraysBase
{
public:
    const QStringList &columns() const { return m_columns; }
    qsizetype rowCount() const { return m_rows; }
    // Column c's array as text ("{1,NULL,\"a\"}"), as pipelineArray writes it.
    QString array(qsizetype c) const;
    // Whether every row's value of column c is NULL, or the same one.
    bool allNull(qsizetype c) const { return m_data[size_t(c)].allNull; }
    bool allSame(qsizetype c) const { return m_data[size_t(c)].same; }
    // The first row's value of column c as bound alone (an empty text: NULL).
    QString firstValue(qsizetype c) const;

protected:
    explicit WrittenArraysBase(const TableDescription &desc);
    void addRecord(const void *record);

private:
    struct Column
    {
        size_t field = 0;
        bool second = false;
        std::string elements; // in UTF-8, joined by commas, without braces
        size_t firstSize = 0;
        ElementCache cache;
        bool allNull = true;
        bool same = true;
    };
    const TableDescription &m_desc;
    std::vector<Column> m_data;
    QStringList m_columns;
    qsizetype m_rows = 0;
};

template <class R>
class WrittenArrays : public WrittenArraysBase
{
public:
    explicit WrittenArrays(const TableDesc<R> &desc) : WrittenArraysBase(desc) {}
    void add(const R &record) { addRecord(&record); }
};

// addInsertArrays of rows kept as arrays: the same statement and values as
// for a WrittenRows of the same records. Raises AccessError for more than 100
// columns.
void addInsertArrays(Pipeline &p, const QString &table, const WrittenArraysBase &rows, const ColumnTypes &types);

} // namespace vask::db
