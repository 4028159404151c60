// The car wash's printouts.
#include "core/ui/moduleregistration.h"
#include "invoicing/myjniadokrozch.h"

namespace vask::invoicing {

ModuleRegistration MyjniaModule()
{
    ModuleRegistration m;
    m.install = [](ModuleSession &s) {
        RegisterMyjniaWydruki();
    };
    return m;
}

} // namespace vask::invoicing
