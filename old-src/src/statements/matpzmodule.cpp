// The purchase-versus-sale statement joins the program: its three printouts
// are registered with the print engine before anything can ask for them.
#include "core/ui/moduleregistration.h"
#include "statements/matpz.h"

namespace vask::statements {

ModuleRegistration MatPZPrintModule()
{
    ModuleRegistration m;
    m.startup = [](StartupHooks &) { RegisterMatPZPrint(); };
    return m;
}

} // namespace vask::statements
