#include "db/upgrade/upgradesteps.h"

#include "db/upgrade/dm_250_251.h"
#include "db/upgrade/dm_251_252.h"
#include "db/upgrade/dm_252_253.h"
#include "db/upgrade/dm_261_262.h"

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
        return reg;
    }();
    return registry;
}

} // namespace vask::db
