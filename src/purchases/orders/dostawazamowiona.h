#pragma once

// A goods receipt taken in against a confirmed order: the orders that may be
// received, the receipt built from one, and its save, which closes the order
// (state 8, its quantities released) in the receipt's own transaction, so a
// failed save leaves the order confirmed and a failed close saves nothing.

#include "purchases/orders/zamowienia.h"
#include "purchases/receipts/zapiszdostawe.h"

#include <optional>

namespace vask::purchases {

// Confirmed orders only, newest first.
std::vector<TWierszZamowienia> ZamowieniaDoPrzyjecia(const QSqlDatabase &db);

// The sale price (hundredths) of the goods' current stock batch; nothing
// without one.
std::optional<qint32> GetCurrCenaSprz(const QSqlDatabase &db, qint32 pozTowId);

// The receipt of kind 5 from the order's lines, each at its current batch's
// sale price where there is one; the caller owns it.
OldObjectPtr<sales::TeDostawa> DostawaZZamowienia(const QSqlDatabase &db, sales::TeZamowienie &zamowienie);

// Saves the receipt through the booking save; true when it was committed
// together with the order's close.
bool ZapiszDostaweZamowienia(TZapisDostawySrodowisko env, sales::TeZamowienie &zamowienie,
                             sales::TeDostawa &dostawa, const TNaglowekDostawy &naglowek, qint32 &id);

} // namespace vask::purchases
