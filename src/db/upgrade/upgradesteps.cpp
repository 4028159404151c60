#include "db/upgrade/upgradesteps.h"

#include "db/upgrade/dm_250_251.h"
#include "db/upgrade/dm_251_252.h"
#include "db/upgrade/dm_252_253.h"
#include "db/upgrade/dm_261_262.h"
#include "db/upgrade/dm_263_276.h"

namespace vask::db {

std::unique_ptr<TUpgradeStep> UpgradeStepRegistry::create(int toMinor) const
{
    const auto it = m_steps.constFind(toMinor);
    if (it == m_steps.constEnd())
        return nullptr;
    return (*it)();
}

const UpgradeStepRegistry &UpgradeStepRegistry::builtIn()
{
    static const UpgradeStepRegistry registry = [] {
        UpgradeStepRegistry reg;
        // One line per step module, in version order.
        reg.add<TdmUpg_250_251>();
        reg.add<TdmUpg_251_252>();
        reg.add<TdmUpg_252_253>();
        reg.add<TdmUpg_261_262>();
        reg.add<TdmUpg_263_264>();
        reg.add<TdmUpg_271_272>();
        reg.add<TdmUpg_273_274>();
        reg.add<TdmUpg_274_275>();
        reg.add<TdmUpg_275_276>();
        return reg;
    }();
    return registry;
}

} // namespace vask::db
