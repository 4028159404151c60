#pragma once

#include "core/util/currency.h"
#include "db/sql/sqlquery.h"
#include "db/upgrade/upgradestep.h"

#include <QVariantMap>

namespace vask::db::datastep {

// Runs a statement with its values; a database error raises EUpgradeDbError.
SqlQuery run(const QSqlDatabase &db, const QString &sql, const QVariantMap &binds = {});

// A numeric column as a currency value (NULL and empty as 0).
Currency money(const SqlQuery &q, const QString &column);

// a * b, exact, rounded half away from zero to 'decimals' (0..4).
Currency mul(Currency a, Currency b, int decimals = 4);
// a / b, rounded half away from zero to 4 decimals; b of 0 raises std::domain_error.
Currency div(Currency a, Currency b);

} // namespace vask::db::datastep
