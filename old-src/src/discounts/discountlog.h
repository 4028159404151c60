#pragma once

// The two switches of the discount log (Serwis\LogRabatyOverall and
// Serwis\LogRabatyDetailed), held here for the whole program: the shell sets
// them while its main form starts; every calculator reads them here. And the
// one writer of the calculators' lines, the sale-transaction log.

#include "core/util/currency.h"

#include <QString>

#include <functional>

namespace vask::discounts {

bool LogRabatyOverall();
bool LogRabatyDetailed();
void SetDiscountLogSwitches(bool overall, bool detailed);

// Where the calculators' lines go: "SprzTransaction.log" unless replaced (a
// test catches the lines). An empty writer puts the log back.
using DiscountLogWriter = std::function<void(const QString &line)>;
DiscountLogWriter SetDiscountLogWriter(DiscountLogWriter writer);
void WriteDiscountLog(const QString &line);
// An amount as the log lines show it: four decimals.
QString LogKwota(Currency c);

// How a calculator shows the zero-price refusal when its caller asked for a
// message: the forms' layer installs a writer that opens the message box;
// without one the text goes to the log only.
using DiscountMessageWriter = std::function<void(const QString &caption, const QString &text)>;
DiscountMessageWriter SetDiscountMessageWriter(DiscountMessageWriter writer);
void ShowDiscountMessage(const QString &caption, const QString &text);

} // namespace vask::discounts
