// The ERP exchange at the start: the module is made only while
// Kontur1\WebServOn is on (the start asks before it calls the hook), and its
// export timer runs from then on; nothing else would ever start it.
#include "core/ui/moduleregistration.h"
#include "core/ui/startuphooks.h"
#include "headoffice/erp/dmveritumwssupp.h"

namespace vask::headoffice::erp {

ModuleRegistration VeritumWSModule()
{
    ModuleRegistration m;
    m.startup = [](StartupHooks &hooks) {
        InstallVeritumWSFabryka();
        hooks.InitKon1WS = [] {
            TdmVeritumWSSupp *ws = InitVeritumWSSupp();
            if (ws && !ws->TimerActive())
                ws->StartTimer();
            return ws != nullptr;
        };
    };
    m.done = [] { DoneVeritumWSSupp(); };
    return m;
}

} // namespace vask::headoffice::erp
