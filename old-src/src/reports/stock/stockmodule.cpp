// The stock and document report printouts: their templates at the start,
// and the D1 report, the sales and stock statement and the stock levels
// as rows of the template factory.
#include "core/ui/moduleregistration.h"
#include "print/vorbenk.h"
#include "reports/stock/aktstmag.h"
#include "reports/stock/bilansmag.h"
#include "reports/stock/d1.h"
#include "reports/stock/pzkor.h"
#include "reports/stock/raplisty.h"
#include "reports/stock/sprzzap.h"
#include "reports/stock/zapdost.h"

namespace vask::reports {

ModuleRegistration StockReportsModule()
{
    ModuleRegistration m;
    m.startup = [](StartupHooks &) {
        RegisterPZKor();
        RegisterZapDost();
        RegisterRapListy();
        RegisterBilansMag();
    };
    m.install = [](ModuleSession &) {
        if (TTemplateFactory *factory = TemplateFactory()) {
            DodajWzorzecD1(*factory);
            DodajWzorceSprzZap(*factory);
            DodajWzorceAktStMag(*factory);
        }
    };
    return m;
}

} // namespace vask::reports
