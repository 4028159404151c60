// Template 128 joins the print engine at the start.
#include "core/ui/moduleregistration.h"
#include "loyalty/tankuzgsald.h"

namespace vask::loyalty {

ModuleRegistration TankUzgSaldModule()
{
    ModuleRegistration m;
    m.startup = [](StartupHooks &) { RejestrujWydrukUzgSald(); };
    return m;
}

} // namespace vask::loyalty
