// The KSeF configuration.
#include "core/ui/actionopeners.h"
#include "core/ui/moduleregistration.h"
#include "invoicing/ui/mainksefwindow.h"

namespace vask::invoicing {

// Besides the configuration opener, installing this module puts the KSeF printouts into the sales
// engine, inside RegisterKsefOpeners.
ModuleRegistration KsefModule()
{
    ModuleRegistration m;
    m.install = [](ModuleSession &s) {
        RegisterKsefOpeners(s.openers);
    };
    return m;
}

} // namespace vask::invoicing
