// The stock and document report printouts: their templates at the start.
#include "core/ui/moduleregistration.h"
#include "reports/stock/pzkor.h"

namespace vask::reports {

ModuleRegistration StockReportsModule()
{
    ModuleRegistration m;
    m.startup = [](StartupHooks &) { RegisterPZKor(); };
    return m;
}

} // namespace vask::reports
