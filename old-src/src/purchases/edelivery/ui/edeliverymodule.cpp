/*
 * Builds the registration whose install step registers the unit window openers and sets the
 * electronic delivery opener, which the done step clears again.
 */
#include "core/ui/moduleregistration.h"
#include "purchases/edelivery/ui/cmiary.h"
#include "purchases/edelivery/ui/dlgelekdost.h"
#include "purchases/receipts/elekdostawa.h"

namespace vask::purchases {

ModuleRegistration EDeliveryModule()
{
    ModuleRegistration m;
    m.install = [](ModuleSession &s) {
        RegisterMiaryOpeners(s.openers);
        SetElekDostawa(OtworzElekDostawe);
    };
    m.done = [] { SetElekDostawa(nullptr); };
    return m;
}

} // namespace vask::purchases
