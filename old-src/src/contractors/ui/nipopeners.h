#pragma once

#include <QSqlDatabase>

namespace vask {
class ActionOpeners;
class TRegAccess;
}

namespace vask::contractors {

// What the program wires before its main window is made: the action
// "Konfiguracja pracy GUS/VIES" (its opener registered only while CzyGusSkonfigurowany), the
// please-wait window of the tax-identifier checks, and the import of the
// group customer list after every login.
void RegisterNipActions(ActionOpeners &openers, QSqlDatabase db, TRegAccess &global);
// Gives up the after-login import and the session it holds: at the module's
// end, before the main session closes.
void UnregisterNipActions();

} // namespace vask::contractors
