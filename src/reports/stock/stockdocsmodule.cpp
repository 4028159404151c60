// The markdown document printout as a row of the template factory.
#include "core/ui/moduleregistration.h"
#include "print/vorbenk.h"
#include "reports/stock/przec.h"

namespace vask::reports {

ModuleRegistration StockDocsModule()
{
    ModuleRegistration m;
    m.install = [](ModuleSession &) {
        if (TTemplateFactory *factory = TemplateFactory())
            DodajWzorzecPrzec(*factory);
    };
    return m;
}

} // namespace vask::reports
