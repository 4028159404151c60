#include "core/ui/moduleregistration.h"
#include "purchases/edelivery/ui/cmiary.h"

namespace vask::purchases {

ModuleRegistration EDeliveryModule()
{
    ModuleRegistration m;
    m.install = [](ModuleSession &s) { RegisterMiaryOpeners(s.openers); };
    return m;
}

} // namespace vask::purchases
