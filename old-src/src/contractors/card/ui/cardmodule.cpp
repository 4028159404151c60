// The contractor card's window as other modules open it.
#include "contractors/card/ui/kartakontrahokno.h"
#include "core/ui/moduleregistration.h"

namespace vask::contractors {

ModuleRegistration KartaModule()
{
    ModuleRegistration m;
    m.install = [](ModuleSession &s) {
        InstalujKarteKontrah();
    };
    return m;
}

} // namespace vask::contractors
