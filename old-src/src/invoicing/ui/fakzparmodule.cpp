// Invoices from receipts.
#include "core/ui/actionopeners.h"
#include "core/ui/moduleregistration.h"
#include "invoicing/ui/ffakzpar.h"

namespace vask::invoicing {

ModuleRegistration FakZParModule()
{
    ModuleRegistration m;
    // Calling this function registers nothing yet; the openers are added when install runs with a
    // session.
    m.install = [](ModuleSession &s) {
        RegisterFakZParOpeners(s.openers);
    };
    return m;
}

} // namespace vask::invoicing
