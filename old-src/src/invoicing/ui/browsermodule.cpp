// The browser of the sales documents.
#include "core/ui/actionopeners.h"
#include "core/ui/moduleregistration.h"
#include "invoicing/ui/modprzegladdr.h"

namespace vask::invoicing {

ModuleRegistration BrowserModule()
{
    ModuleRegistration m;
    m.install = [](ModuleSession &s) {
        RegisterPrzegladDROpeners(s.openers);
    };
    return m;
}

} // namespace vask::invoicing
