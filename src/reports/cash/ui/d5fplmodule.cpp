// The payment forms by daily report: template 220 at the start and the
// opener of acFPLD5.
#include "core/ui/actionopeners.h"
#include "core/ui/moduleregistration.h"
#include "reports/cash/d5fpl.h"
#include "reports/cash/ui/fd5fpl.h"

namespace vask::reports {

ModuleRegistration D5FPLModule()
{
    ModuleRegistration m;
    m.startup = [](StartupHooks &) { RegisterD5FPL(); };
    m.install = [](ModuleSession &s) {
        s.openers.Register(QStringLiteral("acFPLD5"), [](ActionCall &call) {
            if (call.host.bringToFront(call.action))
                return;
            call.host.showWindow(new TFD5FPL(call.host.mainWindow()), call.action, true);
        });
    };
    return m;
}

} // namespace vask::reports
