#pragma once

namespace vask {
class ActionOpeners;
class TControlObj;
} // namespace vask

namespace vask::statements {

// The sales VAT register's module object with its dialog.
TControlObj *UtworzModRejSprz();
// The opener of "acRejVATSprz" (the launcher's auto-run).
void ZarejestrujRejSprz(ActionOpeners &openers);

} // namespace vask::statements
