// The card-issue summary's window: the opener of acRapWydaniaNaKarty.
#include "core/ui/moduleregistration.h"
#include "reports/cash/ui/fborozch.h"

namespace vask::reports {

ModuleRegistration BORozchModule()
{
    ModuleRegistration m;
    m.install = [](ModuleSession &s) { RegisterBoRozchOpeners(s.openers); };
    return m;
}

} // namespace vask::reports
