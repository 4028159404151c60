// The detailed RW statement: template 94 at the start, the opener of acRWSZ.
#include "core/ui/moduleregistration.h"
#include "reports/stock/rwsz.h"
#include "reports/stock/ui/frapRWsz.h"

namespace vask::reports {

ModuleRegistration RapRWSZModule()
{
    ModuleRegistration m;
    m.startup = [](StartupHooks &) { RegisterRapRWSZ(); };
    m.install = [](ModuleSession &s) { RegisterRapRWSZOpener(s.openers); };
    return m;
}

} // namespace vask::reports
