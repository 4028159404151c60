// The fleet issue confirmation in the customer network's layout joins the
// template factory's built-in rows.
#include "core/ui/moduleregistration.h"
#include "print/vorbenk.h"
#include "printouts/dmwzflotawenk.h"

namespace vask::printouts {

ModuleRegistration WzFlotaWenkModule()
{
    ModuleRegistration m;
    m.install = [](ModuleSession &) {
        if (TTemplateFactory *factory = TemplateFactory())
            DodajWzorceWzFlotaWenk(*factory);
    };
    return m;
}

} // namespace vask::printouts
