// The sales document dialog as other modules show it.
#include "core/ui/moduleregistration.h"
#include "sales/ui/fdokrozch.h"

namespace vask::sales {

ModuleRegistration DokRozchModule()
{
    ModuleRegistration m;
    m.install = [](ModuleSession &s) {
        ZarejestrujPokazDokRozch();
    };
    return m;
}

} // namespace vask::sales
