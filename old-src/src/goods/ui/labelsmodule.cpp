// The printing of labels.
#include "core/settings/stationvars.h"
#include "core/ui/actionopeners.h"
#include "core/ui/moduleregistration.h"
#include "goods/ui/frmprintlabel.h"

namespace vask::goods {

ModuleRegistration LabelsModule()
{
    ModuleRegistration m;
    m.install = [](ModuleSession &s) {
        // The station's variables are read each time this callable runs, not at installation, so
        // the number isn't fixed at start-up.
        RegisterEtykietyOpeners(s.openers, [] { return StationVars().TerminalID; });
    };
    return m;
}

} // namespace vask::goods
