// The stock and document report printouts: their templates at the start.
#include "core/ui/moduleregistration.h"
#include "reports/stock/pzkor.h"
#include "reports/stock/raplisty.h"
#include "reports/stock/zapdost.h"

namespace vask::reports {

ModuleRegistration StockReportsModule()
{
    ModuleRegistration m;
    m.startup = [](StartupHooks &) {
        RegisterPZKor();
        RegisterZapDost();
        RegisterRapListy();
    };
    return m;
}

} // namespace vask::reports
