// The payment-form reports: template 220 at the start, the openers of
// acFPLD5 and acRapZmianaFPL.
#include "core/ui/actionopeners.h"
#include "core/ui/moduleregistration.h"
#include "reports/cash/d5fpl.h"
#include "reports/cash/ui/fd5fpl.h"
#include "reports/cash/ui/frapzmianafpl.h"

namespace vask::reports {

// The startup hook registers just the report template, while install adds the openers to each
// session it is given.
ModuleRegistration D5FPLModule()
{
    ModuleRegistration m;
    m.startup = [](StartupHooks &) { RegisterD5FPL(); };
    m.install = [](ModuleSession &s) {
        s.openers.Register(QStringLiteral("acFPLD5"), [](ActionCall &call) {
            // A window already open for the action is raised and the call ends there, so a second
            // one is not created; both openers follow this order.
            if (call.host.bringToFront(call.action))
                return;
            call.host.showWindow(new TFD5FPL(call.host.mainWindow()), call.action, true);
        });
        s.openers.Register(QStringLiteral("acRapZmianaFPL"), [](ActionCall &call) {
            if (call.host.bringToFront(call.action))
                return;
            call.host.showWindow(new TFRapZmianaFPL(call.host.mainWindow()), call.action, false);
        });
    };
    return m;
}

} // namespace vask::reports
