#pragma once

// The demo station's stocktaking of the shop goods: opened on the evening of
// the run's last day, counted (most goods as the book has them, a few short,
// one found over) and closed into its shortage issue and surplus receipt.

#include <QDateTime>
#include <QSqlDatabase>

namespace vask::demo {

// Raises std::runtime_error with the first message the stocktaking showed.
void DemoStocktaking(const QSqlDatabase &db, const QDateTime &at, qint32 user, qint32 till);

} // namespace vask::demo
