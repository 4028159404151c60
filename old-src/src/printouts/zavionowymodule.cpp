// The loyalty programme's enrolment form: a row of the template factory.
#include "core/ui/moduleregistration.h"
#include "print/vorbenk.h"
#include "printouts/zavionowy.h"

namespace vask::printouts {

ModuleRegistration ZavioNowyPrintModule()
{
    ModuleRegistration m;
    m.install = [](ModuleSession &) {
        if (TTemplateFactory *factory = TemplateFactory())
            DodajWzorceZavioNowy(*factory);
    };
    return m;
}

} // namespace vask::printouts
