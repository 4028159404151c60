// The program-wide state of the points engine is read once the start has
// the global settings, so every engine made later works in the station's mode;
// a correction to zero takes the sale's points back through it.
#include "core/settings/regaccess.h"
#include "core/ui/moduleregistration.h"
#include "corrections/korektarozch.h"
#include "loyalty/vxlpkt2.h"

namespace vask::loyalty {

ModuleRegistration PointsModule()
{
    ModuleRegistration m;
    m.install = [](ModuleSession &s) {
        if (s.global)
            OdczytajStanVxlPkt2(*s.global);
        corrections::SetPunktyPoKorekcieDoZera([](qint32 nr) { KorygujPunktyPoKorekcieDoZera(nr); });
    };
    return m;
}

} // namespace vask::loyalty
