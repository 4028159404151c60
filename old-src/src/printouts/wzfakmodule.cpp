// The invoice's delivery-note list and its CSV: rows of the template factory.
#include "core/ui/moduleregistration.h"
#include "print/vorbenk.h"
#include "printouts/wzfak.h"

namespace vask::printouts {

ModuleRegistration WZFakModule()
{
    ModuleRegistration m;
    // The factory is made by the start's print manager step.
    m.install = [](ModuleSession &) {
        if (TTemplateFactory *f = TemplateFactory())
            DodajWzorceWZFak(*f);
    };
    return m;
}

} // namespace vask::printouts
