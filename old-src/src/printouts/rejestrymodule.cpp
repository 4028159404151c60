// The VAT registers and statements of a period: rows of the template factory.
#include "core/ui/moduleregistration.h"
#include "print/vorbenk.h"
#include "printouts/rejsprz.h"
#include "printouts/rejzak.h"
#include "printouts/spwal.h"
#include "printouts/szds.h"
#include "printouts/zzpz.h"

namespace vask::printouts {

ModuleRegistration RejestryModule()
{
    ModuleRegistration m;
    // The factory is made by the start's print manager step.
    m.install = [](ModuleSession &) {
        if (TTemplateFactory *f = TemplateFactory())
        {
            DodajWzorceRejSprz(*f);
            DodajWzorzecRejZak(*f);
            DodajWzorceSZDS(*f);
            DodajWzorzecSpWal(*f);
            DodajWzorzecZZPZ(*f);
        }
    };
    return m;
}

} // namespace vask::printouts
