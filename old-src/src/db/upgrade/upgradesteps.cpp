/*
 * Maps each minor version to a factory for the step that reaches it. The driver asks has(n) and
 * then create(n) for every version it passes through; the steps themselves are built only at that
 * moment.
 */
#include "db/upgrade/upgradesteps.h"

#include "db/upgrade/dm_250_251.h"
#include "db/upgrade/dm_251_252.h"
#include "db/upgrade/dm_252_253.h"
#include "db/upgrade/dm_261_262.h"
#include "db/upgrade/dm_263_276.h"
#include "db/upgrade/dm_280_290.h"
#include "db/upgrade/dm_290_2100.h"
#include "db/upgrade/dm_2100_2105.h"
#include "db/upgrade/dm_2105_2128.h"

namespace vask::db {

// Each call runs the factory again, so the caller owns a fresh step with no state from an earlier
// run.
std::unique_ptr<TUpgradeStep> UpgradeStepRegistry::create(int toMinor) const
{
    const auto it = m_steps.constFind(toMinor);
    if (it == m_steps.constEnd())
        return nullptr;
    return (*it)();
}

const UpgradeStepRegistry &UpgradeStepRegistry::builtIn()
{
    // Built on the first call and shared afterwards; C++ guarantees that the initialization of a
    // local static happens once even with several threads.
    static const UpgradeStepRegistry registry = [] {
        UpgradeStepRegistry reg;
        // One line per step module, in version order.
        reg.add<TdmUpg_250_251>();
        reg.add<TdmUpg_251_252>();
        reg.add<TdmUpg_252_253>();
        // The numbers may have gaps: after 53 the next step reaches 62. For 54 to 61 has() is
        // false, and the driver runs just the data-upgrade commands of those versions.
        reg.add<TdmUpg_261_262>();
        reg.add<TdmUpg_263_264>();
        reg.add<TdmUpg_270_271>();
        reg.add<TdmUpg_271_272>();
        reg.add<TdmUpg_273_274>();
        reg.add<TdmUpg_274_275>();
        reg.add<TdmUpg_275_276>();
        reg.add<TdmUpg_280_281>();
        reg.add<TdmUpg_281_282>();
        reg.add<TdmUpg_282_283>();
        reg.add<TdmUpg_283_284>();
        reg.add<TdmUpg_284_285>();
        reg.add<TdmUpg_285_286>();
        reg.add<TdmUpg_286_287>();
        reg.add<TdmUpg_287_288>();
        reg.add<TdmUpg_288_289>();
        reg.add<TdmUpg_289_290>();
        reg.add<TdmUpg_290_291>();
        reg.add<TdmUpg_291_292>();
        reg.add<TdmUpg_292_293>();
        reg.add<TdmUpg_293_294>();
        reg.add<TdmUpg_294_295>();
        reg.add<TdmUpg_295_296>();
        reg.add<TdmUpg_296_297>();
        reg.add<TdmUpg_297_298>();
        reg.add<TdmUpg_298_299>();
        reg.add<TdmUpg_299_2100>();
        reg.add<TdmUpg_2100_2101>();
        reg.add<TdmUpg_2101_2102>();
        reg.add<TdmUpg_2102_2103>();
        reg.add<TdmUpg_2103_2104>();
        reg.add<TdmUpg_2104_2105>();
        reg.add<TdmUpg_2105_2106>();
        reg.add<TdmUpg_2106_2107>();
        reg.add<TdmUpg_2107_2108>();
        reg.add<TdmUpg_2108_2109>();
        reg.add<TdmUpg_2109_2110>();
        reg.add<TdmUpg_2110_2111>();
        reg.add<TdmUpg_2111_2112>();
        reg.add<TdmUpg_2112_2113>();
        reg.add<TdmUpg_2113_2114>();
        reg.add<TdmUpg_2114_2115>();
        reg.add<TdmUpg_2115_2116>();
        reg.add<TdmUpg_2116_2117>();
        reg.add<TdmUpg_2117_2118>();
        reg.add<TdmUpg_2118_2119>();
        reg.add<TdmUpg_2119_2120>();
        reg.add<TdmUpg_2120_2121>();
        reg.add<TdmUpg_2121_2122>();
        reg.add<TdmUpg_2122_2123>();
        reg.add<TdmUpg_2123_2124>();
        reg.add<TdmUpg_2124_2125>();
        reg.add<TdmUpg_2125_2126>();
        reg.add<TdmUpg_2126_2127>();
        reg.add<TdmUpg_2127_2128>();
        // The map sorts by version, so lookups do not depend on the order of the lines above. A
        // second step for the same minor would replace the first without an error.
        return reg;
    }();
    return registry;
}

} // namespace vask::db
