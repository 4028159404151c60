// The excise-exemption report's window behind acRapAkcyza.
#include "core/ui/moduleregistration.h"
#include "reports/cash/ui/fraportakcyzy.h"

namespace vask::reports {

ModuleRegistration RaportAkcyzyModule()
{
    ModuleRegistration m;
    m.install = [](ModuleSession &s) { RegisterRaportAkcyzyOpeners(s.openers); };
    return m;
}

} // namespace vask::reports
