// The cashier's reports: rows of the template factory.
#include "core/ui/moduleregistration.h"
#include "print/vorbenk.h"
#include "printouts/rapkas.h"

namespace vask::printouts {

ModuleRegistration RapKasPrintModule()
{
    ModuleRegistration m;
    // The factory is made by the start's print manager step.
    m.install = [](ModuleSession &) {
        if (TTemplateFactory *f = TemplateFactory())
            DodajWzorceRapKas(*f);
    };
    return m;
}

} // namespace vask::printouts
