// The fuels at 15 °C report's window behind acRapPal15C.
#include "core/ui/moduleregistration.h"
#include "reports/cash/ui/frmrappal15c.h"

namespace vask::reports {

ModuleRegistration RapPal15CModule()
{
    ModuleRegistration m;
    m.install = [](ModuleSession &s) { RegisterRapPal15COpeners(s.openers); };
    return m;
}

} // namespace vask::reports
