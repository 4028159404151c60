// The supplier order's printout: a row of the template factory.
#include "core/ui/moduleregistration.h"
#include "print/vorbenk.h"
#include "printouts/zamd.h"

namespace vask::printouts {

ModuleRegistration ZamDPrintModule()
{
    ModuleRegistration m;
    // The factory is made by the start's print manager step.
    m.install = [](ModuleSession &) {
        if (TTemplateFactory *f = TemplateFactory())
            DodajWzorzecZamD(*f);
    };
    return m;
}

} // namespace vask::printouts
