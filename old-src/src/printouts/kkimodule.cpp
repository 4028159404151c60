// The loyalty prize printouts: rows of the template factory.
#include "core/ui/moduleregistration.h"
#include "print/vorbenk.h"
#include "printouts/kki.h"

namespace vask::printouts {

ModuleRegistration KKIPrintModule()
{
    ModuleRegistration m;
    // The factory is made by the start's print manager step.
    m.install = [](ModuleSession &) {
        if (TTemplateFactory *f = TemplateFactory())
            DodajWzorceKKI(*f);
    };
    return m;
}

} // namespace vask::printouts
