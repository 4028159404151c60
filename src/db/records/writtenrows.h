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

} // namespace vask::db
