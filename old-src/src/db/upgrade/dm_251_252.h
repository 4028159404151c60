#pragma once

#include "db/upgrade/upgradestep.h"

namespace vask::db {

// Receipts of type 19 learn the receipt position that their goods were
// taken from, with its unit price and net purchase value.
class TdmUpg_251_252 : public TUpgradeStep
{
public:
    static constexpr int kFromMinor = 51;
    static constexpr int kToMinor = 52;
    TdmUpg_251_252() : TUpgradeStep(kFromMinor, kToMinor) {}

protected:
    bool run(const UpgradeContext &ctx) override;
};

} // namespace vask::db
