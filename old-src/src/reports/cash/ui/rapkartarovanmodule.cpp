// The fuel on discount cards: template 107 at the start and the opener of
// acRapKarta.
#include "core/ui/moduleregistration.h"
#include "reports/cash/rapkartarovan.h"
#include "reports/cash/ui/frapkartarovan.h"

namespace vask::reports {

ModuleRegistration RapKartaRovanModule()
{
    ModuleRegistration m;
    m.startup = [](StartupHooks &) { RegisterRapKartaRovan(); };
    m.install = [](ModuleSession &s) { RegisterRapKartaRovanOpeners(s.openers); };
    return m;
}

} // namespace vask::reports
