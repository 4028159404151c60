// The stock movement report's dialog behind acRapRuchMag.
#include "core/ui/moduleregistration.h"
#include "reports/stock/ui/fruchmag.h"

namespace vask::reports {

ModuleRegistration RuchMagModule()
{
    ModuleRegistration m;
    m.install = [](ModuleSession &s) { RegisterRuchMagOpeners(s.openers); };
    return m;
}

} // namespace vask::reports
