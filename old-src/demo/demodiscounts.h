#pragma once

// The till's discounts on the demo station: some shop lines of plain
// receipts were sold less a discount, a percent given by hand or an amount
// a unit given by the till, as the till leaves them (the price before the
// discount, the kind and the value beside the price paid), priced from no
// base price.

#include <QSqlDatabase>

namespace vask::demo {

// The number of lines marked.
int TillDiscounts(const QSqlDatabase &db);

// The premium goods: some shop lines of plain receipts recommended by the
// cashier who sold them (no recommender of their own). The number of lines
// marked.
int TillPremiums(const QSqlDatabase &db);

// The station's settings that offer the premium-goods report and the sales
// at purchase or sale prices by article.
void OfferedReports(const QSqlDatabase &db);

} // namespace vask::demo
