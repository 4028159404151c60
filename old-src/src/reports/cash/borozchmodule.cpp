// The card-issue summary: its CSV template 184 at the start.
#include "core/ui/moduleregistration.h"
#include "reports/cash/borozchcsv.h"

namespace vask::reports {

ModuleRegistration BORozchCSVModule()
{
    ModuleRegistration m;
    m.startup = [](StartupHooks &) { RejestrujBORozchCSV(); };
    return m;
}

} // namespace vask::reports
