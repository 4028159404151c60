// The payment terminals' daily reports: the opener of acRapTerminal (no
// rights of its own; the terminal's closing command is another action).
#include "core/ui/actionopeners.h"
#include "core/ui/moduleregistration.h"
#include "reports/cash/rapterminal.h"
#include "reports/cash/ui/frapterminal.h"

namespace vask::reports {

ModuleRegistration RapTerminalModule()
{
    ModuleRegistration m;
    m.startup = [](StartupHooks &) { RegisterRapTerminalFunctions(); };
    m.install = [](ModuleSession &s) {
        s.openers.Register(QStringLiteral("acRapTerminal"), [](ActionCall &call) {
            if (call.host.bringToFront(call.action))
                return;
            call.host.showWindow(new TfRapTerminal(call.host.mainWindow()), call.action, false);
        });
    };
    return m;
}

} // namespace vask::reports
