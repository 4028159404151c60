#pragma once

#include "db/sql/dberror.h"

#include <QSqlDatabase>
#include <QStringList>

namespace vask::db {

// The station's tables that grow all day and whose row estimates decide the
// plans of the document save, the building of a document and the browsers.
QStringList hotTables();

// Analyses each of 'tables' whose planner estimate of its rows is far from
// the live rows the server's statistics count (a station that started empty
// and was filled, an import): a plan made from the stale estimate would read
// a whole table for a few rows. Answers the tables analysed; on failure
// 'error' is filled and the tables analysed until then are answered.
QStringList analyzeStaleEstimates(const QSqlDatabase &db, const QStringList &tables = hotTables(),
                                  DbError *error = nullptr);

} // namespace vask::db
