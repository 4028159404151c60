// The RW statements: templates 94, 95 and 150 at the start, the openers of
// acRWSZ, acRWZb and acRapWZZbZuzycie.
#include "core/ui/moduleregistration.h"
#include "reports/stock/rwsz.h"
#include "reports/stock/rwzb.h"
#include "reports/stock/ui/frapRWsz.h"

namespace vask::reports {

ModuleRegistration RapRWSZModule()
{
    ModuleRegistration m;
    m.startup = [](StartupHooks &) {
        RegisterRapRWSZ();
        RegisterRapRWZb();
    };
    m.install = [](ModuleSession &s) { RegisterRapRWSZOpener(s.openers); };
    return m;
}

} // namespace vask::reports
