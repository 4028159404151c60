// Sales and purchase by article joins the program: its printout is
// registered with the print engine before anything can ask for it.
#include "core/ui/moduleregistration.h"
#include "statements/sprzzak.h"

namespace vask::statements {

ModuleRegistration SprzZakPrintModule()
{
    ModuleRegistration m;
    m.startup = [](StartupHooks &) { RegisterSprzZakPrint(); };
    return m;
}

} // namespace vask::statements
