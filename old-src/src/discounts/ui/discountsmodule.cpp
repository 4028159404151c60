// The discount engine: its questions and the variables it reads at start.
#include "core/ui/moduleregistration.h"
#include "core/ui/startuphooks.h"
#include "discounts/discountparameters.h"
#include "discounts/ui/discountprompt.h"

namespace vask::discounts {

ModuleRegistration DiscountsModule()
{
    ModuleRegistration m;
    m.startup = [](StartupHooks &hooks) {
        InstallDiscountPrompt();
        hooks.ReadDiscountVariables = [] { TDiscountParameters::ReadVariables(nullptr); };
    };
    return m;
}

} // namespace vask::discounts
