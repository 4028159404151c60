// The goods-receipt printouts: rows of the template factory.
#include "core/ui/moduleregistration.h"
#include "print/vorbenk.h"
#include "printouts/pz.h"

namespace vask::printouts {

ModuleRegistration PZPrintModule()
{
    ModuleRegistration m;
    // The factory is made by the start's print manager step.
    m.install = [](ModuleSession &) {
        if (TTemplateFactory *f = TemplateFactory())
            DodajWzorcePZ(*f);
    };
    return m;
}

} // namespace vask::printouts
