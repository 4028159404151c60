// The logins and the card-additions reports: the openers of acRaportLogowan
// and acRaportDodaniaKartLoj.
#include "core/ui/actionopeners.h"
#include "core/ui/moduleregistration.h"
#include "reports/cash/ui/frapkontrola.h"

namespace vask::reports {

namespace {

// Raises the window already open for this action and builds an Okno on the main window only when
// there is none; the check comes first so a repeated call makes no second window.
template <class Okno>
void oknoKontroli(ActionCall &call)
{
    if (call.host.bringToFront(call.action))
        return;
    call.host.showWindow(new Okno(call.host.mainWindow()), call.action, false);
}

} // namespace

ModuleRegistration RapKontrolaModule()
{
    ModuleRegistration m;
    // No window is built at install: each opener creates its own when its action is called.
    m.install = [](ModuleSession &s) {
        s.openers.Register(QStringLiteral("acRaportLogowan"), [](ActionCall &call) { oknoKontroli<TfrmRapLogowan>(call); });
        s.openers.Register(QStringLiteral("acRaportDodaniaKartLoj"),
                           [](ActionCall &call) { oknoKontroli<TfrmRapDodaniaKart>(call); });
    };
    return m;
}

} // namespace vask::reports
