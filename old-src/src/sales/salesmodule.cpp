// The program-wide document numbering on the main session.
#include "core/ui/moduleregistration.h"
#include "core/ui/startuphooks.h"
#include "db/storage/doknrgen.h"

namespace vask::sales {

ModuleRegistration SalesModule()
{
    ModuleRegistration m;
    m.startup = [](StartupHooks &hooks) {
        hooks.InitDokNrGnr = [] { return db::InitDokNrGnr(); };
    };
    m.done = [] {
        db::DoneDokNrGnr();
    };
    return m;
}

} // namespace vask::sales
