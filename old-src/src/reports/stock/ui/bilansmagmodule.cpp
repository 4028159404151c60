// The stock balance's dialog behind acBilMag.
#include "core/ui/moduleregistration.h"
#include "reports/stock/ui/fbilansmag.h"

namespace vask::reports {

ModuleRegistration BilansMagModule()
{
    ModuleRegistration m;
    m.install = [](ModuleSession &s) { RegisterBilansMagOpeners(s.openers); };
    return m;
}

} // namespace vask::reports
