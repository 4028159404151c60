// The expiry-date and not-sold goods reports: templates 121 and 122 at the
// start and the openers of acRapExpDate and acRapNotSaled.
#include "core/ui/moduleregistration.h"
#include "reports/stock/rapexpdate.h"
#include "reports/stock/ui/frapexpdate.h"

namespace vask::reports {

ModuleRegistration RapExpDateModule()
{
    ModuleRegistration m;
    m.startup = [](StartupHooks &) { RegisterRapExpDate(); };
    m.install = [](ModuleSession &s) { RegisterRapExpDateOpeners(s.openers); };
    return m;
}

} // namespace vask::reports
