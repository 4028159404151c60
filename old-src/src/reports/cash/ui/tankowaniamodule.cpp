// The fuelling reports: template 219 at the start, the openers of
// acRaportTankowan and acBuferRep, and of acRapUsunieTank while the
// operations log holds a deleted fuelling.
#include "core/ui/actionopeners.h"
#include "core/ui/moduleregistration.h"
#include "reports/cash/raptankowania.h"
#include "reports/cash/raptankowaniafr.h"
#include "reports/cash/ui/ftankowania.h"
#include "reports/cash/ui/ftankowaniafr.h"

namespace vask::reports {

namespace {

template <class Okno>
void okno(ActionCall &call, bool mdi)
{
    if (call.host.bringToFront(call.action))
        return;
    call.host.showWindow(new Okno(call.host.mainWindow()), call.action, mdi);
}

} // namespace

ModuleRegistration RapTankowaniaModule()
{
    ModuleRegistration m;
    m.startup = [](StartupHooks &) { RegisterRapTankowania(); };
    m.install = [](ModuleSession &s) {
        s.openers.Register(QStringLiteral("acRaportTankowan"), [](ActionCall &call) { okno<TfTankowania>(call, true); });
        s.openers.Register(QStringLiteral("acBuferRep"), [](ActionCall &call) { okno<TMFBuferRep>(call, false); });
        const std::optional<qint64> usuniete = TRapUsunieTankDM(s.db).Liczba();
        if (usuniete && *usuniete > 0)
            s.openers.Register(QStringLiteral("acRapUsunieTank"),
                               [](ActionCall &call) { okno<TfrmRapUsunieTank>(call, false); });
    };
    return m;
}

} // namespace vask::reports
