// The transactions on discount cards' dialog behind acRapKartaRab.
#include "core/ui/moduleregistration.h"
#include "reports/cash/ui/frapkartarabwart.h"

namespace vask::reports {

ModuleRegistration RapKartaRabWartOknoModule()
{
    ModuleRegistration m;
    m.install = [](ModuleSession &s) { RegisterRapKartaRabWartOpeners(s.openers); };
    return m;
}

} // namespace vask::reports
