// The fuellings report: template 219 at the start and the opener of
// acRaportTankowan.
#include "core/ui/actionopeners.h"
#include "core/ui/moduleregistration.h"
#include "reports/cash/raptankowania.h"
#include "reports/cash/ui/ftankowania.h"

namespace vask::reports {

ModuleRegistration RapTankowaniaModule()
{
    ModuleRegistration m;
    m.startup = [](StartupHooks &) { RegisterRapTankowania(); };
    m.install = [](ModuleSession &s) {
        s.openers.Register(QStringLiteral("acRaportTankowan"), [](ActionCall &call) {
            if (call.host.bringToFront(call.action))
                return;
            call.host.showWindow(new TfTankowania(call.host.mainWindow()), call.action, true);
        });
    };
    return m;
}

} // namespace vask::reports
