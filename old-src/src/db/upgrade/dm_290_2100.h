#pragma once

#include "db/upgrade/upgradestep.h"

namespace vask::db {

// Hall numbers of sale lines, vouchers issued on a transaction.
class TdmUpg_290_291 : public TScriptUpgradeStep
{
public:
    static constexpr int kFromMinor = 90;
    static constexpr int kToMinor = 91;
    TdmUpg_290_291() : TScriptUpgradeStep(kFromMinor, kToMinor) {}

protected:
    QString script() const override;
};

// Bonuses, fuel held for contractors, fuel density.
class TdmUpg_291_292 : public TScriptUpgradeStep
{
public:
    static constexpr int kFromMinor = 91;
    static constexpr int kToMinor = 92;
    TdmUpg_291_292() : TScriptUpgradeStep(kFromMinor, kToMinor) {}

protected:
    QString script() const override;
};

// Documents changing a contractor's fuel stock.
class TdmUpg_292_293 : public TScriptUpgradeStep
{
public:
    static constexpr int kFromMinor = 92;
    static constexpr int kToMinor = 93;
    TdmUpg_292_293() : TScriptUpgradeStep(kFromMinor, kToMinor) {}

protected:
    QString script() const override;
};

// Printout copies of a contractor's issue documents.
class TdmUpg_293_294 : public TScriptUpgradeStep
{
public:
    static constexpr int kFromMinor = 93;
    static constexpr int kToMinor = 94;
    TdmUpg_293_294() : TScriptUpgradeStep(kFromMinor, kToMinor) {}

protected:
    QString script() const override;
};

// Longer user identifiers and passwords.
class TdmUpg_294_295 : public TScriptUpgradeStep
{
public:
    static constexpr int kFromMinor = 94;
    static constexpr int kToMinor = 95;
    TdmUpg_294_295() : TScriptUpgradeStep(kFromMinor, kToMinor) {}

protected:
    QString script() const override;
};

// Discounts by kind of station.
class TdmUpg_295_296 : public TScriptUpgradeStep
{
public:
    static constexpr int kFromMinor = 95;
    static constexpr int kToMinor = 96;
    TdmUpg_295_296() : TScriptUpgradeStep(kFromMinor, kToMinor) {}

protected:
    QString script() const override;
};

// Discounts by station; kind of price change.
class TdmUpg_296_297 : public TScriptUpgradeStep
{
public:
    static constexpr int kFromMinor = 96;
    static constexpr int kToMinor = 97;
    TdmUpg_296_297() : TScriptUpgradeStep(kFromMinor, kToMinor) {}

protected:
    QString script() const override;
};

// Base prices and sets; operation control records.
class TdmUpg_297_298 : public TScriptUpgradeStep
{
public:
    static constexpr int kFromMinor = 97;
    static constexpr int kToMinor = 98;
    TdmUpg_297_298() : TScriptUpgradeStep(kFromMinor, kToMinor) {}

protected:
    QString script() const override;
};

// Card holders and their transactions.
class TdmUpg_298_299 : public TScriptUpgradeStep
{
public:
    static constexpr int kFromMinor = 98;
    static constexpr int kToMinor = 99;
    TdmUpg_298_299() : TScriptUpgradeStep(kFromMinor, kToMinor) {}

protected:
    QString script() const override;
};

// Distributor prices.
class TdmUpg_299_2100 : public TScriptUpgradeStep
{
public:
    static constexpr int kFromMinor = 99;
    static constexpr int kToMinor = 100;
    TdmUpg_299_2100() : TScriptUpgradeStep(kFromMinor, kToMinor) {}

protected:
    QString script() const override;
};

} // namespace vask::db
