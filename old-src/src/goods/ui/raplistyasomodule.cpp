// The reports of the assortment list.
#include "core/ui/actionopeners.h"
#include "core/ui/moduleregistration.h"
#include "goods/ui/fraplistyaso.h"

namespace vask::goods {

ModuleRegistration RapListyAsoModule()
{
    ModuleRegistration m;
    m.install = [](ModuleSession &s) {
        RegisterRapListyAsoOpeners(s.openers);
    };
    return m;
}

} // namespace vask::goods
