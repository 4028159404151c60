// The program-wide document numbering on the main session.
#include "core/ui/moduleregistration.h"
#include "core/ui/startuphooks.h"
#include "sales/doknrgen.h"

namespace vask::sales {

ModuleRegistration SalesModule()
{
    ModuleRegistration m;
    m.startup = [](StartupHooks &hooks) {
        hooks.InitDokNrGnr = [] { return InitDokNrGnr(); };
    };
    m.done = [] {
        DoneDokNrGnr();
    };
    return m;
}

} // namespace vask::sales
