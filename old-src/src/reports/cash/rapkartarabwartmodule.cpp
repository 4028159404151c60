// The transactions on discount cards: templates 108, 109 and 222 to 224 at
// the start.
#include "core/ui/moduleregistration.h"
#include "reports/cash/rapkartarabwart.h"

namespace vask::reports {

ModuleRegistration RapKartaRabWartModule()
{
    ModuleRegistration m;
    m.startup = [](StartupHooks &) { RegisterRapKartaRabWart(); };
    return m;
}

} // namespace vask::reports
