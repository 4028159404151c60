#pragma once

#include "db/upgrade/upgradestep.h"

namespace vask::db {

// Receipt quantities after corrections: what is left of each receipt
// position after its correction positions, and the quantity before each
// correction with its net purchase value.
class TdmUpg_250_251 : public TUpgradeStep
{
public:
    static constexpr int kFromMinor = 50;
    static constexpr int kToMinor = 51;
    TdmUpg_250_251() : TUpgradeStep(kFromMinor, kToMinor) {}

protected:
    bool run(const UpgradeContext &ctx) override;
};

} // namespace vask::db
