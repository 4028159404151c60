// The excise-exemption report's window behind acRapAkcyza and the exempt
// fuel register's and its opening states' behind acRapAkcyzaPrzychRozch and
// acRapAkcyzaPrzychRozchStan.
#include "core/ui/moduleregistration.h"
#include "reports/cash/ui/frapakcyza.h"
#include "reports/cash/ui/fraportakcyzy.h"
#include "reports/cash/ui/fstanpoczakcyza.h"

namespace vask::reports {

ModuleRegistration RaportAkcyzyModule()
{
    ModuleRegistration m;
    m.install = [](ModuleSession &s) {
        RegisterRaportAkcyzyOpeners(s.openers);
        RegisterRapAkcyzaOpeners(s.openers);
        RegisterStanPoczAkcyzaOpeners(s.openers);
    };
    return m;
}

} // namespace vask::reports
