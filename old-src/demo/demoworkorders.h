#pragma once

// The work orders of the demo station: the fleet workshop's two mechanics,
// an order for all of them on diesel and autogas with a diesel issue of the
// last day booked against it, and one for one mechanic on Pb95.

#include "core/util/clock.h"

#include <QDate>
#include <QSqlDatabase>

namespace vask::demo {

// Nothing on a station without the fuels or without a day.
void WorkOrders(const QSqlDatabase &db, const Clock &clock, const QDate &lastDay, qint32 user);

} // namespace vask::demo
