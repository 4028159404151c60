// The probe-state printout: template 92 at the start and the opener of
// acDrukStanSond.
#include "contractors/sellerblocks.h"
#include "core/ui/moduleregistration.h"
#include "reports/stanysond/fstanysond.h"
#include "reports/stanysond/wydrukstanowsond.h"

namespace vask::reports {

ModuleRegistration StanySondModule()
{
    ModuleRegistration m;
    m.startup = [](StartupHooks &) {
        RegisterWydrukStanowSond();
        StanySondEnv().daneAjenta = [] { return contractors::DaneAjenta(0); };
    };
    m.done = [] { StanySondEnv().daneAjenta = {}; };
    m.install = [](ModuleSession &s) { RegisterStanySondOpeners(s.openers); };
    return m;
}

} // namespace vask::reports
