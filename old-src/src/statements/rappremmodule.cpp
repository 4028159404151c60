// The premium-goods report joins the program: its printout is registered
// with the print engine before anything can ask for it.
#include "core/ui/moduleregistration.h"
#include "statements/rapprem.h"

namespace vask::statements {

ModuleRegistration RapPremPrintModule()
{
    ModuleRegistration m;
    m.startup = [](StartupHooks &) { RegisterRapPremPrint(); };
    return m;
}

} // namespace vask::statements
