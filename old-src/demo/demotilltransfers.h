#pragma once

// The cash moved between the station's tills: each morning of the run the
// counter's first till hands the second its change float, and each evening
// the second till's cash and the self-service terminal's go back to the
// first, all through the transfer entity, numbered, in the fill's
// transaction.

#include "core/util/clock.h"

#include <QDate>
#include <QSqlDatabase>

#include <vector>

namespace vask::demo {

// The number of transfers written: 0 with fewer than two tills.
int TillTransfers(const QSqlDatabase &db, const Clock &clock, const QDate &from, const QDate &to,
                  const std::vector<qint32> &tills, qint32 user);

} // namespace vask::demo
