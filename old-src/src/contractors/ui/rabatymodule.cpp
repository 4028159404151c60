// The contractor file and the customer discounts.
#include "contractors/ui/fbrowsekontrah.h"
#include "contractors/ui/frabatyall.h"
#include "core/ui/actionopeners.h"
#include "core/ui/moduleregistration.h"

namespace vask::contractors {

ModuleRegistration RabatyModule()
{
    ModuleRegistration m;
    // The session variables are read when install runs, not when RabatyModule is called. No done
    // step is set here.
    m.install = [](ModuleSession &s) {
        RegisterRabatyAllOpeners(s.openers);
        RegisterKontrahOpeners(s.openers, s.vars.TerminalID, s.vars.PlatnoscGotowka);
    };
    return m;
}

} // namespace vask::contractors
