#pragma once

#include "core/util/currency.h"
#include "db/sql/sqlquery.h"
#include "db/upgrade/upgradestep.h"

#include <QVariantMap>

namespace vask::db::datastep {

// Runs a statement with its values; a database error raises EUpgradeDbError.
SqlQuery run(const QSqlDatabase &db, const QString &sql, const QVariantMap &binds = {});

// Runs a query and reads all its rows (by lower-case column name) before
// anything else runs on the connection: a query's rows arrive one at a time
// and the next statement on the same connection would cut them off.
QList<QVariantMap> fetchAll(const QSqlDatabase &db, const QString &sql, const QVariantMap &binds = {});

// A numeric value as a currency value (NULL as 0; a floating one
// through Currency::fromExtended; text that is no number raises). Products and
// quotients of these values are Currency's own (multipliedBy, mulDiv, ...).
Currency money(const QVariant &v);

// A numeric column as a currency value (NULL and empty as 0).
Currency money(const SqlQuery &q, const QString &column);

} // namespace vask::db::datastep
