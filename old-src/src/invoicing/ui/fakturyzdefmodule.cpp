// The approval of collective invoices.
#include "core/ui/actionopeners.h"
#include "core/ui/moduleregistration.h"
#include "invoicing/ui/fakwzdokzdef.h"

namespace vask::invoicing {

ModuleRegistration FakturyZdefModule()
{
    ModuleRegistration m;
    m.install = [](ModuleSession &s) {
        RegisterFakturyZdefOpeners(s.openers);
    };
    return m;
}

} // namespace vask::invoicing
