#pragma once

#include "db/upgrade/upgradestep.h"

namespace vask::db {

// Features and dictionaries of goods, bar orders, the daily report package,
// stock-taking functions and four-decimal quantities; ends at (2, 64).
class TdmUpg_263_264 : public TScriptUpgradeStep
{
public:
    static constexpr int kFromMinor = 63;
    static constexpr int kToMinor = 64;
    TdmUpg_263_264() : TScriptUpgradeStep(kFromMinor, kToMinor) {}

protected:
    QString script() const override;
};

// Adding goods to a bar order: a quantity that is not whole goes in as one line.
class TdmUpg_270_271 : public TScriptUpgradeStep
{
public:
    static constexpr int kFromMinor = 70;
    static constexpr int kToMinor = 71;
    TdmUpg_270_271() : TScriptUpgradeStep(kFromMinor, kToMinor) {}

protected:
    QString script() const override;
};

// Shop orders.
class TdmUpg_271_272 : public TScriptUpgradeStep
{
public:
    static constexpr int kFromMinor = 71;
    static constexpr int kToMinor = 72;
    TdmUpg_271_272() : TScriptUpgradeStep(kFromMinor, kToMinor) {}

protected:
    QString script() const override;
};

// Four-decimal quantities, the stock snapshot of a report.
class TdmUpg_273_274 : public TScriptUpgradeStep
{
public:
    static constexpr int kFromMinor = 73;
    static constexpr int kToMinor = 74;
    TdmUpg_273_274() : TScriptUpgradeStep(kFromMinor, kToMinor) {}

protected:
    QString script() const override;
};

// Status of imports.
class TdmUpg_274_275 : public TScriptUpgradeStep
{
public:
    static constexpr int kFromMinor = 74;
    static constexpr int kToMinor = 75;
    TdmUpg_274_275() : TScriptUpgradeStep(kFromMinor, kToMinor) {}

protected:
    QString script() const override;
};

// Bit functions, normalised search indexes of contractors and vehicles.
class TdmUpg_275_276 : public TScriptUpgradeStep
{
public:
    static constexpr int kFromMinor = 75;
    static constexpr int kToMinor = 76;
    TdmUpg_275_276() : TScriptUpgradeStep(kFromMinor, kToMinor) {}

protected:
    QString script() const override;
};

} // namespace vask::db
