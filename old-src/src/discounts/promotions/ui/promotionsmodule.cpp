// The definitions of promotions.
#include "core/ui/actionopeners.h"
#include "core/ui/moduleregistration.h"
#include "discounts/promotions/ui/fpromoadmin.h"

namespace vask::discounts {

ModuleRegistration PromotionsModule()
{
    ModuleRegistration m;
    // Building the registration just stores this step; the opener is registered when the step
    // runs, into that session's openers.
    m.install = [](ModuleSession &s) {
        RegisterPromocjeOpeners(s.openers);
    };
    return m;
}

} // namespace vask::discounts
