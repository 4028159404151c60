#pragma once

// An in-memory table shaped after a query: the query's columns become the
// table's fields and its rows the table's rows. A query whose parameters
// match nothing still gives its layout, so callers get an empty table of the
// right fields to fill themselves.

#include "db/session/datasetdumps.h"
#include "db/sql/sqlquery.h"

#include <QStringList>

namespace vask::purchases {

class TdmQueryToVT
{
public:
    TdmQueryToVT();

    // Runs the prepared query (values bound by the caller), replaces the
    // table's fields by the query's columns and its rows by the query's.
    // A failing query raises db::DbException and leaves the table empty.
    void InitVT(db::SqlQuery &query);
    // Empties 'myVT' and, when 'zrodlo' is given (an open data set), adds
    // each of its fields that 'myVT' does not have yet, with its name and
    // kind; fields already there keep their definitions.
    static void InitVT(db::TMemDataSet &myVT, const db::TDumpDataSet *zrodlo);
    // The current record of 'Source' into the current record of
    // 'Destination' (in edit or insert state) by field name: read-only
    // fields of the destination are left alone; text goes into a decimal
    // field as the number it reads as (empty when it reads as none).
    static void CopyRecord(const db::TDumpDataSet &Source, db::TMemDataSet &Destination);

    db::TMemDataSet &VT() { return m_vt; }
    const db::TMemDataSet &VT() const { return m_vt; }
    // The field names in the query's order.
    QStringList FieldNames() const;

private:
    db::TMemDataSet m_vt;
};

} // namespace vask::purchases
