// The cash documents' printouts and the transfer form: rows of the template
// factory.
#include "core/ui/moduleregistration.h"
#include "print/vorbenk.h"
#include "printouts/kpkw.h"

namespace vask::printouts {

ModuleRegistration KPKWPrintModule()
{
    ModuleRegistration m;
    // The factory is made by the start's print manager step.
    m.install = [](ModuleSession &) {
        if (TTemplateFactory *f = TemplateFactory())
            DodajWzorceKPKW(*f);
    };
    return m;
}

} // namespace vask::printouts
