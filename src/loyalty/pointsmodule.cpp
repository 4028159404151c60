// The program-wide state of the points engine is read once the start has
// the global settings, so every engine made later works in the station's mode.
#include "core/settings/regaccess.h"
#include "core/ui/moduleregistration.h"
#include "loyalty/vxlpkt2.h"

namespace vask::loyalty {

ModuleRegistration PointsModule()
{
    ModuleRegistration m;
    m.install = [](ModuleSession &s) {
        if (s.global)
            OdczytajStanVxlPkt2(*s.global);
    };
    return m;
}

} // namespace vask::loyalty
