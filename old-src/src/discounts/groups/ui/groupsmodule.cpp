// The goods card and the goods dictionaries choose goods groups through the
// goods folder's seam; this module fills it with the groups dialogs.
#include "core/ui/moduleregistration.h"
#include "discounts/groups/ui/fgrupy.h"

namespace vask::discounts {

ModuleRegistration GroupsModule()
{
    ModuleRegistration m;
    m.install = [](ModuleSession &) { InstallGrupyTowarowe(); };
    return m;
}

} // namespace vask::discounts
