// The markdown document and inter-warehouse transfer printouts as rows of
// the template factory; the shelf-label text printout registered at start.
#include "core/ui/moduleregistration.h"
#include "print/vorbenk.h"
#include "reports/stock/etykiety.h"
#include "reports/stock/mm.h"
#include "reports/stock/przec.h"

namespace vask::reports {

ModuleRegistration StockDocsModule()
{
    ModuleRegistration m;
    m.startup = [](StartupHooks &) { RegisterEtykiety(); };
    m.install = [](ModuleSession &) {
        if (TTemplateFactory *factory = TemplateFactory()) {
            DodajWzorzecPrzec(*factory);
            DodajWzorzecMM(*factory);
        }
    };
    return m;
}

} // namespace vask::reports
