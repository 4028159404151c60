#pragma once

// The order line editor's rules: the quantity proposed from recent sales and
// the days of cover, and the delivery date a line may take.

#include "core/util/currency.h"

#include <QDate>
#include <QSqlDatabase>

namespace vask::purchases {

// The goods' sales of the last okresDni days (sales lines whose till line is
// dated on or after today minus the period), whole; 0 when not positive.
Currency SprzedazOkresu(const QSqlDatabase &db, qint32 pozTowId, int okresDni, const QDate &dzis);

// What the sales of the period last for the days of cover.
Currency ProponowanaIlosc(Currency sprzedaz, int okresDni, Currency dniZapasu);
// The days of cover a typed quantity gives; 0 without sales.
Currency DniZapasu(Currency ilosc, Currency sprzedaz, int okresDni);

// The earliest delivery date: today + 2.
QDate NajwczesniejszaDostawa(const QDate &dzis);
// The date stored on confirming: no earlier than the earliest, a Saturday
// or a Sunday moved to the Monday after.
QDate DataDostawy(const QDate &wybrana, const QDate &dzis);

} // namespace vask::purchases
