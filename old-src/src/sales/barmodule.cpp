// The bar's order printout.
#include "core/ui/moduleregistration.h"
#include "sales/drbar.h"

namespace vask::sales {

ModuleRegistration BarModule()
{
    ModuleRegistration m;
    m.install = [](ModuleSession &s) {
        RegisterWydrukBarZamowienie();
    };
    return m;
}

} // namespace vask::sales
