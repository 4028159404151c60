#pragma once

#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"

#include <QSqlDatabase>

namespace vask::discounts {

// Runs a look-up of a calculator. Inside the run's transaction it gets a
// savepoint of its own, so a failed look-up ends only that look-up and the
// positions saved so far stay; the failure is raised.
inline void openQuery(const QSqlDatabase &db, db::SqlQuery &q)
{
    if (!db::execTolerated(db, q))
        throw db::DbException(q.error());
}

} // namespace vask::discounts
