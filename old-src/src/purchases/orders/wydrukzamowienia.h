#pragma once

// The printing of a purchase order: template 40, the printouts' supplier
// order (src/printouts/zamd.h), on the report printer.

#include <QtGlobal>

namespace vask::purchases {

// Template 40 of an order on the report printer, titled "Zamówienie"; 0
// printed, else the engine's code (-2 without the program's printer).
int DrukujZamowienie(qint32 zamowienieId);

} // namespace vask::purchases
