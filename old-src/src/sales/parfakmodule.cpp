// The printout of invoices from receipts.
#include "core/ui/moduleregistration.h"
#include "sales/parfak.h"

namespace vask::sales {

ModuleRegistration ParFakModule()
{
    ModuleRegistration m;
    m.install = [](ModuleSession &s) {
        RegisterWydrukParFak();
    };
    return m;
}

} // namespace vask::sales
