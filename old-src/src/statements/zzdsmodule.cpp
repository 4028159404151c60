// The statement of sales documents' printouts, registered at start.
#include "core/ui/moduleregistration.h"
#include "statements/prnzzds.h"

namespace vask::statements {

ModuleRegistration ZZDSPrintModule()
{
    ModuleRegistration m;
    m.install = [](ModuleSession &) { ZarejestrujWydrukiZZDS(); };
    return m;
}

} // namespace vask::statements
