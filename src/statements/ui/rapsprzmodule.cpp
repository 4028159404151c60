// The detailed statement of sales documents joins the program: its menu
// action starts the sales report's module object of kind 52, which opens
// the options dialog; the dialog keeps it until it closes.
#include "core/ui/actionopeners.h"
#include "core/ui/moduleregistration.h"
#include "statements/ui/fszds.h"

namespace vask::statements {

TControlObj *UtworzModSzczZestSprz(std::function<TSrodowiskoSZDS()> srodowisko)
{
    return new TModRapSprz(kRapSprzSzczegolowe, [srodowisko = std::move(srodowisko)](TModZestawienia &m) {
        return std::make_unique<TUIRapSprz>(m, srodowisko);
    });
}

void ZarejestrujRapSprz(ActionOpeners &openers, std::function<TSrodowiskoSZDS()> srodowisko)
{
    openers.RegisterModule(QStringLiteral("acSzczZestSprz"),
                           [srodowisko = std::move(srodowisko)](int) { return UtworzModSzczZestSprz(srodowisko); });
}

ModuleRegistration RapSprzUIModule()
{
    ModuleRegistration m;
    m.install = [](ModuleSession &s) { ZarejestrujRapSprz(s.openers); };
    return m;
}

} // namespace vask::statements
