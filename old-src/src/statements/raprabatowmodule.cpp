// The discounts report joins the program: its printout is registered with
// the print engine before anything can ask for it.
#include "core/ui/moduleregistration.h"
#include "statements/raprabatow.h"

namespace vask::statements {

ModuleRegistration RapRabatowPrintModule()
{
    ModuleRegistration m;
    m.startup = [](StartupHooks &) { RegisterRapRabatowPrint(); };
    return m;
}

} // namespace vask::statements
