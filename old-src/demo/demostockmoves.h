#pragma once

// The stock correction of the demo station: the evening count after the last
// day finds two shop articles short (broken on the shelf) and one over, and
// the stock movement engine books them as an RN and a PN with its batch, in
// the fill's transaction.

#include "core/util/clock.h"
#include "warehouse/stockmoves/modkorstmag.h"

#include <QDate>
#include <QSqlDatabase>

namespace vask::demo {

// The stock movement engine of the fill: the first workstation, no till,
// nothing printed, the open stocktaking left alone, dated by 'at'.
warehouse::TKorStMagSrodowisko DemoStockMovesEnvironment(const QSqlDatabase &db, db::TOraDBManager &locks,
                                                         const Clock &at, qint32 user);

// Nothing on a station without three shop articles in stock.
void StockCorrection(const QSqlDatabase &db, const Clock &clock, const QDate &lastDay, qint32 user);

} // namespace vask::demo
