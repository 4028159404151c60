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

#include <QStringList>
#include <QVariantList>

#include <utility>
#include <vector>

namespace vask::db {

class Pipeline;
class SqlQuery;

class WrittenRowsBase
{
public:
    // The columns insertOnlyStatement writes, in its order.
    const QStringList &columns() const { return m_columns; }
    // Every row's values, row after row, as bindRow binds them (empty texts
    // and NULLs alike sent as NULL).
    const QVariantList &values() const { return m_values; }
    // The stored values of those columns in the current row of 'query' (a
    // read of the stored columns by name), for addInsertBuilt: SQL NULL as an
    // invalid value.
    QVariantList storedValues(const SqlQuery &query) const;

protected:
    explicit WrittenRowsBase(const TableDescription &desc);
    void addRecord(const void *record);

private:
    const TableDescription &m_desc;
    std::vector<std::pair<size_t, bool>> m_fields; // field, its second value
    QStringList m_columns;
    QVariantList m_values;
    mutable QStringList m_storedNames; // the read storedValues last met
    mutable std::vector<int> m_storedIndex;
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

// The stored rows of the same table the rows are made from: for row i the ID
// of its source and the source's storedValues.
struct SourceRows
{
    QList<qint64> ids;
    std::vector<QVariantList> values;
};

// The same rows as addInsertRows writes, in one statement whose rows the
// server builds, so that wide rows need not travel: a column every row holds
// exactly as its source stores it (integers and texts) is copied from the
// source there, one with the same value in every row is sent once, the rest
// go as one set of rows in JSON, read by the table's own column types from
// the texts a pipeline would send. Without sources only the last two. Rows
// with bytes, or sources that do not match the rows, go by addInsertRows.
void addInsertBuilt(Pipeline &p, const QString &table, const WrittenRowsBase &rows, const SourceRows *sources = nullptr);

} // namespace vask::db
