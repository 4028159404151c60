// The stock movement and stock levels reports' dialogs behind acRapRuchMag
// and acRapStanyObrotyMag.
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
