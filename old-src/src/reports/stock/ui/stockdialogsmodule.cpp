// The stock reports with a dialog: their templates at the start and the
// openers of their actions; the fleet event printouts, which the events
// browser prints.
#include "core/ui/moduleregistration.h"
#include "reports/stock/bilmagdok.h"
#include "reports/stock/bilmagdoksprz.h"
#include "reports/stock/boev.h"
#include "reports/stock/magvat.h"
#include "reports/stock/matsur.h"
#include "reports/stock/przepal.h"
#include "reports/stock/rejrw.h"
#include "reports/stock/ui/fbilmagdok.h"

namespace vask::reports {

ModuleRegistration StockReportDialogsModule()
{
    ModuleRegistration m;
    m.startup = [](StartupHooks &) {
        RegisterBilMagDok();
        RegisterBilMagDokSprz();
        RegisterMagVAT();
        RegisterRejRW();
        RegisterMatSur();
        RegisterBOEv();
        RegisterZestPrzepal();
    };
    m.install = [](ModuleSession &s) { RegisterStockReportOpeners(s.openers); };
    return m;
}

} // namespace vask::reports
