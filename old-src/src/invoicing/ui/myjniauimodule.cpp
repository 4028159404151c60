// The car wash's document browser.
#include "core/ui/actionopeners.h"
#include "core/ui/moduleregistration.h"
#include "invoicing/ui/myjniaprzegladdokrozch.h"

namespace vask::invoicing {

ModuleRegistration MyjniaUiModule()
{
    ModuleRegistration m;
    m.install = [](ModuleSession &s) {
        RegisterMyjniaOpeners(s.openers);
    };
    return m;
}

} // namespace vask::invoicing
