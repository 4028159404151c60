#pragma once

namespace vask {
class ActionOpeners;
class TControlObj;
} // namespace vask

namespace vask::statements {

// The sales-margin module object with its dialog on the program's session.
TControlObj *UtworzModMatSprz();
// The opener of "acMatSprz" (the launcher's auto-run).
void ZarejestrujMatSprz(ActionOpeners &openers);

} // namespace vask::statements
