#pragma once

// The transfers of the demo station: in the evening of the last day the shop
// sends goods to the network's branch warehouse on an MM- and takes a carton
// of another article back from it on an MM+, both through the transfer
// module, in the fill's transaction. The branch is made when the station
// has none.

#include "core/util/clock.h"

#include <QDate>
#include <QSqlDatabase>

namespace vask::demo {

// The number of transfers written: 0 on a station without two shop
// articles in stock.
int StockTransfers(const QSqlDatabase &db, const Clock &clock, const QDate &lastDay, qint32 user);

} // namespace vask::demo
