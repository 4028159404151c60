// The corrections' printouts join the template factory's built-in rows.
#include "core/ui/moduleregistration.h"
#include "print/vorbenk.h"
#include "printouts/fvkor.h"

namespace vask::printouts {

ModuleRegistration FVKorPrintModule()
{
    ModuleRegistration m;
    m.install = [](ModuleSession &) {
        if (TTemplateFactory *factory = TemplateFactory())
            DodajWzorceFVKor(*factory);
    };
    return m;
}

} // namespace vask::printouts
