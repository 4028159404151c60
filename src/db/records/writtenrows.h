#pragma once

// Many rows of one table in few statements, for writers that would otherwise
// send one insert a row: the columns a table's description writes and a
// record's values of them exactly as insertOnlyStatement and bindRow have
// them, and the multi-row inserts of a pipeline.
//
//   QVariantList v;
//   for (const TRecPozPrzec &r : rows) appendWrittenValues(TPozPrzecDAccess::Desc(), r, v);
//   addInsertRows(p, "pozprzec", writtenColumnNames(TPozPrzecDAccess::Desc()), v);

#include "db/records/recordfamily.h"

#include <QStringList>
#include <QVariantList>

namespace vask::db {

class Pipeline;

// The columns insertOnlyStatement writes, in its order.
QStringList writtenColumnNames(const TableDescription &desc);
// The record's values of those columns appended to 'out', as bindRow binds
// them (empty texts and NULLs alike sent as NULL).
void appendWrittenValues(const TableDescription &desc, const void *record, QVariantList &out);
template <class R>
void appendWrittenValues(const TableDesc<R> &desc, const R &record, QVariantList &out)
{
    appendWrittenValues(static_cast<const TableDescription &>(desc), &record, out);
}
// Adds to 'p' the inserts of the rows whose values 'values' holds row after
// row (columns.size() each) into 'table' (a plain name), in statements of
// 128, 64, ..., 1 rows: the rows keep their order and a writer prepares at
// most eight statement texts a table, whatever its row counts.
void addInsertRows(Pipeline &p, const QString &table, const QStringList &columns, const QVariantList &values);

} // namespace vask::db
