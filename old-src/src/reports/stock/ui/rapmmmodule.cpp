// The inter-warehouse movement report's dialog behind acRapMM.
#include "core/ui/moduleregistration.h"
#include "reports/stock/ui/frapmm.h"

namespace vask::reports {

ModuleRegistration RapMMModule()
{
    ModuleRegistration m;
    m.install = [](ModuleSession &s) { RegisterRapMMOpeners(s.openers); };
    return m;
}

} // namespace vask::reports
