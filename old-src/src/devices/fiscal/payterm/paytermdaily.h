#pragma once

// The terminal's daily report from the main menu: the chosen terminal closes
// its day, the report is stored as it arrives and, for a terminal without a
// printer, printed on the fiscal printer. A failure is shown ("Błąd. " + the
// error, "Błąd terminala" without one).

#include "devices/fiscal/payterm/paytermrestmanager.h"

#include <QSqlDatabase>

#include <functional>
#include <memory>

namespace vask {
class ActionOpeners;
}

namespace vask::devices {

class TFiskRestManager;

// 'PayTerm' has its terminal set. 'fiskRest' empty: the program-wide fiscal
// facade, else one of its own. True when the report was made (and, where it
// is printed by the fiscal printer, printed); ReportId its stored header.
bool PayTermDailyReport(TPayTermRestManager &PayTerm, int &ReportId,
                        const std::function<std::unique_ptr<TFiskRestManager>()> &fiskRest = {});

// The opener of acPayTermDaily: chooses this workstation's terminal (nothing
// happens without one) and runs the report on 'session'; the facade uses
// 'host', the printing 'fiskRest' as above.
void RegisterPayTermDailyOpener(ActionOpeners &openers, QSqlDatabase session, qint32 workstation,
                                PayTermRestManagerHost host = {},
                                std::function<std::unique_ptr<TFiskRestManager>()> fiskRest = {});

} // namespace vask::devices
