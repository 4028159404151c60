// The cash window joins the program: the action "KP KW" starts the
// context, whose browser keeps it until the window closes.
#include "cash/kpkwui/kpkwokna.h"
#include "core/ui/actionopeners.h"
#include "core/ui/moduleregistration.h"

namespace vask::cash {

ModuleRegistration KPKWModule()
{
    ModuleRegistration m;
    m.install = [](ModuleSession &s) {
        s.openers.RegisterModule(QStringLiteral("acKPKW"), [](int) -> TControlObj * {
            TKPKWSrodowisko e = ProgramoweSrodowiskoKPKW();
            PodlaczWyborKontrahenta(e);
            return new TcKPKW(std::move(e), std::make_unique<TwKPKWOkna>());
        });
    };
    return m;
}

} // namespace vask::cash
