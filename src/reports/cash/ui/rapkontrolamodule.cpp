// The logins, the card-additions and the cashier discount reports: the
// openers of acRaportLogowan, acRaportDodaniaKartLoj and acKordelRaport (the
// action table shows the last only under its setting).
#include "core/ui/actionopeners.h"
#include "core/ui/moduleregistration.h"
#include "reports/cash/ui/frapkontrola.h"

namespace vask::reports {

namespace {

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
    m.install = [](ModuleSession &s) {
        s.openers.Register(QStringLiteral("acRaportLogowan"), [](ActionCall &call) { oknoKontroli<TfrmRapLogowan>(call); });
        s.openers.Register(QStringLiteral("acRaportDodaniaKartLoj"),
                           [](ActionCall &call) { oknoKontroli<TfrmRapDodaniaKart>(call); });
        s.openers.Register(QStringLiteral("acKordelRaport"), [](ActionCall &call) { oknoKontroli<TMainKordel>(call); });
    };
    return m;
}

} // namespace vask::reports
