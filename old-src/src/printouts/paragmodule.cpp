// The receipt and its cancellation's confirmation: a registered template
// and a row of the template factory.
#include "core/ui/moduleregistration.h"
#include "print/printtemp.h"
#include "print/vorbenk.h"
#include "printouts/parag.h"

namespace vask::printouts {

ModuleRegistration ParagPrintModule()
{
    ModuleRegistration m;
    m.install = [](ModuleSession &) {
        if (TTemplateFactory *factory = TemplateFactory())
            DodajWzorceAnulPar(*factory);
        RegisterPrintTemp(90, PTDRozch_SzablonParagonu);
    };
    return m;
}

} // namespace vask::printouts
