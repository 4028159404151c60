// Template 127 joins the print engine at the start.
#include "core/ui/moduleregistration.h"
#include "loyalty/vxlpkt2dok.h"

namespace vask::loyalty {

ModuleRegistration AwardsModule()
{
    ModuleRegistration m;
    m.startup = [](StartupHooks &) { RejestrujWydrukWydaniaNagrody(); };
    return m;
}

} // namespace vask::loyalty
