// The excise-exemption report's window behind acRapAkcyza and the exempt
// fuel register's behind acRapAkcyzaPrzychRozch.
#include "core/ui/moduleregistration.h"
#include "reports/cash/ui/frapakcyza.h"
#include "reports/cash/ui/fraportakcyzy.h"

namespace vask::reports {

ModuleRegistration RaportAkcyzyModule()
{
    ModuleRegistration m;
    m.install = [](ModuleSession &s) {
        RegisterRaportAkcyzyOpeners(s.openers);
        RegisterRapAkcyzaOpeners(s.openers);
    };
    return m;
}

} // namespace vask::reports
