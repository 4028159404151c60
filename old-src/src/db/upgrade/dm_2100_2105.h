#pragma once

#include "db/upgrade/upgradestep.h"

namespace vask::db {

// Links of dictionary values to records.
class TdmUpg_2100_2101 : public TScriptUpgradeStep
{
public:
    static constexpr int kFromMinor = 100;
    static constexpr int kToMinor = 101;
    TdmUpg_2100_2101() : TScriptUpgradeStep(kFromMinor, kToMinor) {}

protected:
    QString script() const override;
};

// Purchase invoices.
class TdmUpg_2101_2102 : public TScriptUpgradeStep
{
public:
    static constexpr int kFromMinor = 101;
    static constexpr int kToMinor = 102;
    TdmUpg_2101_2102() : TScriptUpgradeStep(kFromMinor, kToMinor) {}

protected:
    QString script() const override;
};

// Kinds of receipts covered by a purchase invoice.
class TdmUpg_2102_2103 : public TScriptUpgradeStep
{
public:
    static constexpr int kFromMinor = 102;
    static constexpr int kToMinor = 103;
    TdmUpg_2102_2103() : TScriptUpgradeStep(kFromMinor, kToMinor) {}

protected:
    QString script() const override;
};

// Contractor notes and e-mail; CN codes of document lines.
class TdmUpg_2103_2104 : public TScriptUpgradeStep
{
public:
    static constexpr int kFromMinor = 103;
    static constexpr int kToMinor = 104;
    TdmUpg_2103_2104() : TScriptUpgradeStep(kFromMinor, kToMinor) {}

protected:
    QString script() const override;
};

// Cash of each till at a daily report.
class TdmUpg_2104_2105 : public TScriptUpgradeStep
{
public:
    static constexpr int kFromMinor = 104;
    static constexpr int kToMinor = 105;
    TdmUpg_2104_2105() : TScriptUpgradeStep(kFromMinor, kToMinor) {}

protected:
    QString script() const override;
};

} // namespace vask::db
