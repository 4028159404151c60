// The invoicing of delivery notes.
#include "core/ui/actionopeners.h"
#include "core/ui/moduleregistration.h"
#include "invoicing/ui/ffakturwzlista.h"

namespace vask::invoicing {

ModuleRegistration FakturWZModule()
{
    ModuleRegistration m;
    m.install = [](ModuleSession &s) {
        RegisterFakturowanieWZOpeners(s.openers);
    };
    return m;
}

} // namespace vask::invoicing
