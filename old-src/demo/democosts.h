#pragma once

// The cost documents of the demo station: the month's electricity invoice
// still to pay and the window cleaning, paid on the spot.

#include "core/util/clock.h"

#include <QDate>
#include <QSqlDatabase>

namespace vask::demo {

// Nothing on a station without two contractors.
void CostDocuments(const QSqlDatabase &db, const Clock &clock, const QDate &lastDay, qint32 user);

} // namespace vask::demo
