// The payment-forms and payment-terms dictionaries.
#include "tills/payments/ui/modformyplat.h"
#include "core/ui/actionopeners.h"
#include "core/ui/moduleregistration.h"

namespace vask::cash {

ModuleRegistration PaymentsModule()
{
    ModuleRegistration m;
    m.install = [](ModuleSession &s) { RegisterFormyPlatOpeners(s.openers); };
    return m;
}

} // namespace vask::cash
