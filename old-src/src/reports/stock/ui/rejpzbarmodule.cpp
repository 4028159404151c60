// The bar receipts register: template 160 at the start and the opener of
// acBarRejPZ.
#include "core/ui/actionopeners.h"
#include "core/ui/moduleregistration.h"
#include "reports/stock/rejpzbar.h"
#include "reports/stock/ui/frejpzbar.h"

namespace vask::reports {

ModuleRegistration RejPZBarModule()
{
    ModuleRegistration m;
    m.startup = [](StartupHooks &) { RegisterRejPZBar(); };
    m.install = [](ModuleSession &s) {
        s.openers.Register(QStringLiteral("acBarRejPZ"), [](ActionCall &call) {
            if (call.host.bringToFront(call.action))
                return;
            call.host.showWindow(new TFRejPZBar(call.host.mainWindow()), call.action, true);
        });
    };
    return m;
}

} // namespace vask::reports
