#pragma once

// The chosen terminal set on a facade: its worker number and, from its
// configuration, whether it has no printer of its own and whether a failed
// payment may be voided automatically.
//
//   TPayTermRestManager m;
//   if (WybierzTerminalPlatniczy(m, false, 0, session, workstation)) ... m.StartTransaction(...)

#include "devices/fiscal/payterm/paytermmulticonfiguration.h"
#include "devices/fiscal/payterm/paytermrestmanager.h"

namespace vask::devices {

// Copies the terminal into the facade (WorkerID 0 leaves its worker alone).
void UstawTerminalPlatniczy(TPayTermRestManager &PayTerm, const TPayTerminalSettings &Settings);

// Chooses as WybierzTerminalPlatniczy does and sets the terminal on the
// facade; false, with the facade as it was, when none was chosen. 'chosen'
// (when given) receives the choice. Database errors raise.
bool WybierzTerminalPlatniczy(TPayTermRestManager &PayTerm, bool AllWorkstations, qint32 PaymentMethodID,
                              QSqlDatabase session, qint32 workstation, const TPayTermBrowser &browser = {},
                              TPayTerminalSettings *chosen = nullptr);

} // namespace vask::devices
