// The internal issue printouts: 6 and 130 registered with the template list,
// 214 a row of the template factory.
#include "core/ui/moduleregistration.h"
#include "print/vorbenk.h"
#include "printouts/rw.h"

namespace vask::printouts {

ModuleRegistration RWPrintModule()
{
    ModuleRegistration m;
    // The factory is made by the start's print manager step.
    m.install = [](ModuleSession &) {
        RejestrujWzorzecRW();
        if (TTemplateFactory *f = TemplateFactory())
            DodajWzorceRW(*f);
    };
    return m;
}

} // namespace vask::printouts
