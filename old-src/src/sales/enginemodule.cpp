// The document engine: the workstation in the sale-transaction headers, the loyalty defaults.
#include "core/ui/moduleregistration.h"
#include "sales/wendrakloyalty.h"
#include "sales/zapnagltr.h"

namespace vask::sales {

ModuleRegistration EngineModule()
{
    ModuleRegistration m;
    m.install = [](ModuleSession &s) {
        // Sale-transaction headers carry the workstation and its fiscal printer.
        SetZapNaglTRUstawienia({s.vars.TerminalID, s.vars.NumerDrukFisk, QString()});
        UstawDomyslneWendrakLoyalty(s.global);
    };
    return m;
}

} // namespace vask::sales
