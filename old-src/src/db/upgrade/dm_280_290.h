/*
 * Declares the ten upgrade steps between minor versions 80 and 90. Each class passes its pair of
 * numbers to TScriptUpgradeStep and supplies the SQL through script(). The kToMinor of one class
 * equals the kFromMinor of the next, which makes the steps an unbroken chain; a changed number
 * would leave a gap or an overlap.
 */
#pragma once

#include "db/upgrade/upgradestep.h"

namespace vask::db {

// Payment-terminal data and batch closings.
class TdmUpg_280_281 : public TScriptUpgradeStep
{
public:
    static constexpr int kFromMinor = 80;
    static constexpr int kToMinor = 81;
    // The numbers are static constants, so they can be used here, before any member of the object
    // itself exists.
    TdmUpg_280_281() : TScriptUpgradeStep(kFromMinor, kToMinor) {}

protected:
    // The text is built anew on each call. A script that copies statements from the schema file
    // can throw SchemaLookupError instead of returning.
    QString script() const override;
};

// Probe sensors and excise stock.
class TdmUpg_281_282 : public TScriptUpgradeStep
{
public:
    static constexpr int kFromMinor = 81;
    static constexpr int kToMinor = 82;
    TdmUpg_281_282() : TScriptUpgradeStep(kFromMinor, kToMinor) {}

protected:
    QString script() const override;
};

// Vouchers and car-wash counters.
class TdmUpg_282_283 : public TScriptUpgradeStep
{
public:
    static constexpr int kFromMinor = 82;
    static constexpr int kToMinor = 83;
    TdmUpg_282_283() : TScriptUpgradeStep(kFromMinor, kToMinor) {}

protected:
    QString script() const override;
};

// Input/output modules.
class TdmUpg_283_284 : public TScriptUpgradeStep
{
public:
    static constexpr int kFromMinor = 83;
    static constexpr int kToMinor = 84;
    TdmUpg_283_284() : TScriptUpgradeStep(kFromMinor, kToMinor) {}

protected:
    QString script() const override;
};

// Documents in a foreign currency.
class TdmUpg_284_285 : public TScriptUpgradeStep
{
public:
    static constexpr int kFromMinor = 84;
    static constexpr int kToMinor = 85;
    TdmUpg_284_285() : TScriptUpgradeStep(kFromMinor, kToMinor) {}

protected:
    QString script() const override;
};

// Vouchers reshaped; cash-document lines linked to their payments.
class TdmUpg_285_286 : public TScriptUpgradeStep
{
public:
    // Needs the table vxlbony in the form TdmUpg_282_283 gave it, since the script drops columns
    // by name.
    static constexpr int kFromMinor = 85;
    static constexpr int kToMinor = 86;
    TdmUpg_285_286() : TScriptUpgradeStep(kFromMinor, kToMinor) {}

protected:
    QString script() const override;
};

// Prices in euro; probe product numbers.
class TdmUpg_286_287 : public TScriptUpgradeStep
{
public:
    static constexpr int kFromMinor = 86;
    static constexpr int kToMinor = 87;
    TdmUpg_286_287() : TScriptUpgradeStep(kFromMinor, kToMinor) {}

protected:
    QString script() const override;
};

// Bank statements and contractors' accounts.
class TdmUpg_287_288 : public TScriptUpgradeStep
{
public:
    static constexpr int kFromMinor = 87;
    static constexpr int kToMinor = 88;
    TdmUpg_287_288() : TScriptUpgradeStep(kFromMinor, kToMinor) {}

protected:
    QString script() const override;
};

// Voucher codes, cash split of fuellings, messages.
class TdmUpg_288_289 : public TScriptUpgradeStep
{
public:
    static constexpr int kFromMinor = 88;
    static constexpr int kToMinor = 89;
    TdmUpg_288_289() : TScriptUpgradeStep(kFromMinor, kToMinor) {}

protected:
    QString script() const override;
};

// Features on sales documents.
class TdmUpg_289_290 : public TScriptUpgradeStep
{
public:
    static constexpr int kFromMinor = 89;
    // Meets kFromMinor of TdmUpg_290_291, where the chain goes on in the next header.
    static constexpr int kToMinor = 90;
    TdmUpg_289_290() : TScriptUpgradeStep(kFromMinor, kToMinor) {}

protected:
    QString script() const override;
};

} // namespace vask::db
