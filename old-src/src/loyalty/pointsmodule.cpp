// The program-wide state of the points engine is read once the start has
// the global settings, so every engine made later works in the station's mode;
// a return or a correction to zero takes the sale's points back through it.
#include "core/settings/regaccess.h"
#include "core/ui/moduleregistration.h"
#include "loyalty/vxlpkt2.h"
#include "seams/loyalty/korektapunktow.h"

namespace vask::loyalty {

ModuleRegistration PointsModule()
{
    ModuleRegistration m;
    m.install = [](ModuleSession &s) {
        if (s.global)
            OdczytajStanVxlPkt2(*s.global);
    };
    m.startup = [](StartupHooks &) { SetKorektaPunktow(KorygujPunktyPoKorekcieDoZera); };
    m.done = [] { SetKorektaPunktow({}); };
    return m;
}

} // namespace vask::loyalty
