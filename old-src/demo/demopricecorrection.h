#pragma once

// The purchase-price correction of the demo station: the shop supplier grants
// 4 % off the first article of the opening delivery on the last afternoon,
// and the controller books it (the correction with its number, the line's
// values from before, the line repriced, the receipt marked corrected) in
// the fill's transaction.

#include "core/util/clock.h"

#include <QDate>
#include <QSqlDatabase>

namespace vask::demo {

// 1 when written; 0 on a station whose delivery has no article line.
int PurchasePriceCorrection(const QSqlDatabase &db, const Clock &clock, const QDate &lastDay, qint32 user,
                            qint32 delivery, qint32 paymentForm);

} // namespace vask::demo
