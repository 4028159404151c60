// The sales summary by transaction kind: a row of the template factory.
#include "core/ui/moduleregistration.h"
#include "print/vorbenk.h"
#include "printouts/zesttrans.h"

namespace vask::printouts {

ModuleRegistration ZestTransPrintModule()
{
    ModuleRegistration m;
    // The factory is made by the start's print manager step.
    m.install = [](ModuleSession &) {
        if (TTemplateFactory *f = TemplateFactory())
            DodajWzorzecZestTrans(*f);
    };
    return m;
}

} // namespace vask::printouts
