// The terminal's daily report joins the main menu.
#include "core/ui/moduleregistration.h"
#include "devices/fiscal/payterm/paytermdaily.h"

namespace vask::devices {

ModuleRegistration PayTermDailyModule()
{
    ModuleRegistration m;
    m.install = [](ModuleSession &s) { RegisterPayTermDailyOpener(s.openers, s.db, s.vars.TerminalID); };
    return m;
}

} // namespace vask::devices
