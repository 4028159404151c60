#pragma once

// The purchase orders of the demo station: the shop supplier's goods listed
// with its codes from the opening delivery, a confirmed order of three of them
// for the day after the run, and the station's demand of the last day.

#include "core/util/clock.h"

#include <QSqlDatabase>

namespace vask::db {
class TDokNrGen;
}

namespace vask::demo {

// How many orders were confirmed (0 or 1); nothing without the delivery.
int SupplierOrders(const QSqlDatabase &db, const Clock &clock, db::TDokNrGen *numbering, qint32 shopDelivery);

} // namespace vask::demo
