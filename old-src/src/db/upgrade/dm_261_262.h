#pragma once

#include "db/upgrade/upgradestep.h"

namespace vask::db {

// The amount paid of every purchase receipt that is not cancelled is set to
// its gross value. Any failure fails the step, and nothing of it stays.
class TdmUpg_261_262 : public TUpgradeStep
{
public:
    static constexpr int kFromMinor = 61;
    static constexpr int kToMinor = 62;
    TdmUpg_261_262() : TUpgradeStep(kFromMinor, kToMinor) {}

protected:
    bool run(const UpgradeContext &ctx) override;
};

} // namespace vask::db
