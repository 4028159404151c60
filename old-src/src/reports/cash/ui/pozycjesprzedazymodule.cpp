// The open sale positions of the tills and the report of the deleted ones:
// the openers of acRaportAktPozSprz and acRaportSprzF8.
#include "admin/uprawnienia.h"
#include "core/ui/actionopeners.h"
#include "core/ui/moduleregistration.h"
#include "core/ui/prompt.h"
#include "reports/cash/ui/fpozycjesprzedazy.h"
#include "reports/cash/ui/frapdelpozsprz.h"

namespace vask::reports {

ModuleRegistration PozycjeSprzedazyModule()
{
    ModuleRegistration m;
    m.install = [](ModuleSession &s) {
        s.openers.Register(QStringLiteral("acRaportAktPozSprz"), [](ActionCall &call) {
            // Bit 16384 of section 0 bars the logged-in user from it.
            if (SprawdzUprawnienia(Right::all(0, 0x4000))) {
                prompt().message(call.host.mainWindow(), Prompt::Critical, QStringLiteral("Błąd"), RightsRefusalText(),
                                 Prompt::Ok);
                return;
            }
            TfrmPozycjeSprzedazy okno(call.host.mainWindow());
            okno.exec();
        });
        s.openers.Register(QStringLiteral("acRaportSprzF8"), [](ActionCall &call) {
            if (call.host.bringToFront(call.action))
                return;
            call.host.showWindow(new TfrmRapDelPozSprz(call.host.mainWindow()), call.action, false);
        });
    };
    return m;
}

} // namespace vask::reports
