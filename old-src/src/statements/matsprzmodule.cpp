// The sales-margin statement joins the program: its fifteen printouts are
// registered with the print engine before anything can ask for them.
#include "core/ui/moduleregistration.h"
#include "statements/ptmatsprz.h"

namespace vask::statements {

ModuleRegistration MatSprzPrintModule()
{
    ModuleRegistration m;
    m.startup = [](StartupHooks &) { RegisterMatSprzPrint(); };
    return m;
}

} // namespace vask::statements
