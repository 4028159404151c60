// The printouts of issue documents join the template factory's built-in rows.
#include "core/ui/moduleregistration.h"
#include "print/vorbenk.h"
#include "printouts/flotawyd.h"
#include "printouts/ptdrozch.h"

namespace vask::printouts {

ModuleRegistration PTDRozchModule()
{
    ModuleRegistration m;
    m.install = [](ModuleSession &) {
        if (TTemplateFactory *factory = TemplateFactory()) {
            DodajWzorcePTDRozch(*factory);
            DodajWzorceFlotaWyd(*factory);
        }
    };
    return m;
}

} // namespace vask::printouts
