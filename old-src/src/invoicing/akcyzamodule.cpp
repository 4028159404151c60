// The printout of the excise exemption.
#include "core/ui/moduleregistration.h"
#include "invoicing/zwolakcyza.h"

namespace vask::invoicing {

ModuleRegistration AkcyzaModule()
{
    ModuleRegistration m;
    m.install = [](ModuleSession &s) {
        RegisterZwolAkcyza();
    };
    return m;
}

} // namespace vask::invoicing
