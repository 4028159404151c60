#pragma once

#include "db/upgrade/upgradestep.h"

namespace vask::db {

// The currency stock held at the end of each daily report, rebuilt from the
// currency receipts and issues.
class TdmUpg_252_253 : public TUpgradeStep
{
public:
    static constexpr int kFromMinor = 52;
    static constexpr int kToMinor = 53;
    TdmUpg_252_253() : TUpgradeStep(kFromMinor, kToMinor) {}

protected:
    bool run(const UpgradeContext &ctx) override;
};

} // namespace vask::db
