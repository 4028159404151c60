#pragma once

// The bar's raw materials on the demo station: rolls bought in bags of 50
// and milk in cartons of 12 l, and the morning's delivery of both from the
// first supplier.

#include "core/util/clock.h"

#include <QDate>
#include <QSqlDatabase>

namespace vask::demo {

// Nothing on a station without a supplier; the raw materials it made.
int RawMaterialDelivery(const QSqlDatabase &db, const Clock &clock, const QDate &lastDay);
// The bar stock snapshot of the last day's noon, after the delivery (what
// the bar stock report shows); nothing without a last day.
void BarStockSnapshot(const QSqlDatabase &db, const QDate &lastDay);

} // namespace vask::demo
