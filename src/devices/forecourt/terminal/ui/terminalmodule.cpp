// The terminal's windows join the main form's actions; template 135 joins
// the print engine at the start.
#include "core/ui/moduleregistration.h"
#include "devices/forecourt/terminal/tankrap.h"

namespace vask::forecourt {

ModuleRegistration TerminalModule()
{
    ModuleRegistration m;
    m.startup = [](StartupHooks &) { RejestrujWydrukRapAnulPar(); };
    return m;
}

} // namespace vask::forecourt
