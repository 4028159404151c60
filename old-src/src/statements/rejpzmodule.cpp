// The purchase register joins the program: its three printouts are
// registered with the print engine before anything can ask for them.
#include "core/ui/moduleregistration.h"
#include "statements/rejpz.h"

namespace vask::statements {

ModuleRegistration RejPZPrintModule()
{
    ModuleRegistration m;
    m.startup = [](StartupHooks &) { RegisterRejPZPrint(); };
    return m;
}

} // namespace vask::statements
