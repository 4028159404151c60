// The non-stop stocktaking joins the engines at the start: their
// program-wide stock-movement hook.
#include "core/ui/moduleregistration.h"
#include "seams/warehouse/modiloscoczekiwana.h"
#include "warehouse/nonstop/dmrem.h"

namespace vask::warehouse {

ModuleRegistration NonStopModule()
{
    ModuleRegistration m;
    m.startup = [](StartupHooks &) { SetModIloscOczekiwanaRem(ModIloscOczekiwanaRemProgramu); };
    m.done = [] { SetModIloscOczekiwanaRem({}); };
    return m;
}

} // namespace vask::warehouse
