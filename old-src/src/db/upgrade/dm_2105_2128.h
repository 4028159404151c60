#pragma once

#include "db/upgrade/upgradestep.h"

namespace vask::db {

// A step whose statements are those of one DDL file of the station schema, so
// that an upgraded database and a new one get the same objects. The file's
// statements can run again on a database that has them: they change nothing.
class TSchemaFileUpgradeStep : public TScriptUpgradeStep
{
public:
    TSchemaFileUpgradeStep(int fromMinor, int toMinor, const char *fileName)
        : TScriptUpgradeStep(fromMinor, toMinor), m_file(QString::fromLatin1(fileName)) {}
    QString fileName() const { return m_file; }

protected:
    QString script() const override;

private:
    QString m_file;
};

// The secrets the later steps store for the companion services: the installation
// supplies them in the machine settings, key "\Software\Velox\Defaults", each
// enciphered with the installation's key (values TomcatUserName, TomcatPassword,
// SmartOrdersPassword). Missing or undecipherable values are empty.
struct InstallationSecrets
{
    QString tomcatUserName;
    QString tomcatPassword;
    QString smartOrdersPassword;

    static InstallationSecrets fromMachineSettings();
};

// A salted hash of 'password' for an account table (empty when hashing fails).
QString HashAccountPassword(const QString &password);
bool VerifyAccountPassword(const QString &hash, const QString &password);

#define VASK_SCHEMA_FILE_STEP(Name, From, To, File)                                                                  \
    class Name : public TSchemaFileUpgradeStep                                                                       \
    {                                                                                                                \
    public:                                                                                                          \
        static constexpr int kFromMinor = From;                                                                      \
        static constexpr int kToMinor = To;                                                                          \
        Name() : TSchemaFileUpgradeStep(From, To, File) {}                                                           \
    }

// Contractor flags, purchase data of receipt corrections; the payments view.
class TdmUpg_2105_2106 : public TSchemaFileUpgradeStep
{
public:
    static constexpr int kFromMinor = 105;
    static constexpr int kToMinor = 106;
    TdmUpg_2105_2106() : TSchemaFileUpgradeStep(kFromMinor, kToMinor, "606_contractor_flags_corrections.sql") {}

protected:
    QString script() const override;
};
// Country codes of contractors; the daily report package in the form of a new database.
class TdmUpg_2106_2107 : public TSchemaFileUpgradeStep
{
public:
    static constexpr int kFromMinor = 106;
    static constexpr int kToMinor = 107;
    TdmUpg_2106_2107() : TSchemaFileUpgradeStep(kFromMinor, kToMinor, "607_contractor_country.sql") {}

protected:
    QString script() const override;
};
// Discount limit of goods, searches of a customer's documents.
VASK_SCHEMA_FILE_STEP(TdmUpg_2107_2108, 107, 108, "608_goods_discount_limit.sql");
// Change times of documents and discounts.
VASK_SCHEMA_FILE_STEP(TdmUpg_2108_2109, 108, 109, "609_discount_changes.sql");
// Discount coupons.
VASK_SCHEMA_FILE_STEP(TdmUpg_2109_2110, 109, 110, "610_discount_coupons.sql");

// The VAT rate G (symbol 256) made sure of before the script.
class TdmUpg_2110_2111 : public TScriptUpgradeStep
{
public:
    static constexpr int kFromMinor = 110;
    static constexpr int kToMinor = 111;
    TdmUpg_2110_2111() : TScriptUpgradeStep(kFromMinor, kToMinor) {}

protected:
    // The payments view with the document state and the daily report package,
    // both in the form of a new database.
    QString script() const override;
    bool beforeScript(const UpgradeContext &ctx) override;
};

// Split payment; the numbering of cash payment documents of subtype 2.
class TdmUpg_2111_2112 : public TSchemaFileUpgradeStep
{
public:
    static constexpr int kFromMinor = 111;
    static constexpr int kToMinor = 112;
    TdmUpg_2111_2112() : TSchemaFileUpgradeStep(kFromMinor, kToMinor, "612_split_payment.sql") {}

protected:
    bool afterScript(const UpgradeContext &ctx) override;
};

// Warehouse branches; settings after the script (a failure fails the step).
class TdmUpg_2112_2113 : public TSchemaFileUpgradeStep
{
public:
    static constexpr int kFromMinor = 112;
    static constexpr int kToMinor = 113;
    TdmUpg_2112_2113() : TSchemaFileUpgradeStep(kFromMinor, kToMinor, "613_warehouse_branches.sql") {}

protected:
    bool afterScript(const UpgradeContext &ctx) override;
};

// Goods-group codes, odometers; settings after the script (a failure is ignored).
class TdmUpg_2113_2114 : public TSchemaFileUpgradeStep
{
public:
    static constexpr int kFromMinor = 113;
    static constexpr int kToMinor = 114;
    TdmUpg_2113_2114() : TSchemaFileUpgradeStep(kFromMinor, kToMinor, "614_goods_codes_odometers.sql") {}

protected:
    bool afterScript(const UpgradeContext &ctx) override;
};

// Outside states, price lists, mobile payments; kinds of numbering rows.
class TdmUpg_2114_2115 : public TSchemaFileUpgradeStep
{
public:
    static constexpr int kFromMinor = 114;
    static constexpr int kToMinor = 115;
    TdmUpg_2114_2115() : TSchemaFileUpgradeStep(kFromMinor, kToMinor, "615_foreign_states_mobile.sql") {}

protected:
    bool afterScript(const UpgradeContext &ctx) override;
};

// Four-decimal purchase prices and loyalty points; kinds and years of numbering rows.
class TdmUpg_2115_2116 : public TScriptUpgradeStep
{
public:
    static constexpr int kFromMinor = 115;
    static constexpr int kToMinor = 116;
    TdmUpg_2115_2116() : TScriptUpgradeStep(kFromMinor, kToMinor) {}

protected:
    QString script() const override;
};

// Price deviations of sale positions.
VASK_SCHEMA_FILE_STEP(TdmUpg_2116_2117, 116, 117, "617_price_deviations.sql");

// Stocktaking, fleet operators, fuel-delivery detection; payers of transactions.
class TdmUpg_2117_2118 : public TSchemaFileUpgradeStep
{
public:
    static constexpr int kFromMinor = 117;
    static constexpr int kToMinor = 118;
    TdmUpg_2117_2118() : TSchemaFileUpgradeStep(kFromMinor, kToMinor, "618_stocktaking_fleet_operators.sql") {}
    // "osAnalitykaPozTow" and "osFPLOperacje": the goods analytics and the
    // payment-form history tables on their own.
    QString namedScript(const QString &scriptName) const override;

protected:
    // The main script: the file's statements less the two named scripts'.
    QString script() const override;
    // The goods analytics table when it has no key column yet.
    bool beforeScript(const UpgradeContext &ctx) override;
    bool afterScript(const UpgradeContext &ctx) override;
};

// Fleet data of terminal transactions, fuellings' sale lines; the payment-form
// history table (the previous step's named script) when it has no key column yet.
class TdmUpg_2118_2119 : public TSchemaFileUpgradeStep
{
public:
    static constexpr int kFromMinor = 118;
    static constexpr int kToMinor = 119;
    TdmUpg_2118_2119() : TSchemaFileUpgradeStep(kFromMinor, kToMinor, "619_fleet_terminal_prices.sql") {}

protected:
    bool beforeScript(const UpgradeContext &ctx) override;
};
VASK_SCHEMA_FILE_STEP(TdmUpg_2119_2120, 119, 120, "620_containers_promotions.sql");
VASK_SCHEMA_FILE_STEP(TdmUpg_2120_2121, 120, 121, "621_promotion_discounts.sql");
// Stock-correction categories; "osTankowaniaHistoriaLowLevel" makes the
// dispenser server's fuelling table on its own.
class TdmUpg_2121_2122 : public TSchemaFileUpgradeStep
{
public:
    static constexpr int kFromMinor = 121;
    static constexpr int kToMinor = 122;
    TdmUpg_2121_2122() : TSchemaFileUpgradeStep(kFromMinor, kToMinor, "622_correction_categories.sql") {}
    QString namedScript(const QString &scriptName) const override;

protected:
    // The main script: the file's statements less the fuelling table's.
    QString script() const override;
    // The fuelling table when it has no column IDTANK yet.
    bool beforeScript(const UpgradeContext &ctx) override;
};
VASK_SCHEMA_FILE_STEP(TdmUpg_2122_2123, 122, 123, "623_prizes_sync_watchdog.sql");
VASK_SCHEMA_FILE_STEP(TdmUpg_2123_2124, 123, 124, "624_promotion_barcodes.sql");

// Price instructions, SIM registrations, terminal transactions; the watchdog's
// applications seeded before the script.
class TdmUpg_2124_2125 : public TSchemaFileUpgradeStep
{
public:
    static constexpr int kFromMinor = 124;
    static constexpr int kToMinor = 125;
    TdmUpg_2124_2125() : TSchemaFileUpgradeStep(kFromMinor, kToMinor, "625_price_instructions_terminals.sql") {}

protected:
    bool beforeScript(const UpgradeContext &ctx) override;
};

// Terminal daily reports and awards; the daily-report right for everyone.
class TdmUpg_2125_2126 : public TSchemaFileUpgradeStep
{
public:
    static constexpr int kFromMinor = 125;
    static constexpr int kToMinor = 126;
    TdmUpg_2125_2126() : TSchemaFileUpgradeStep(kFromMinor, kToMinor, "626_payterm_reports_awards.sql") {}
    // "osOptimizeTriggers": the busiest tables' key triggers in the plain form.
    QString namedScript(const QString &scriptName) const override;

protected:
    bool beforeScript(const UpgradeContext &ctx) override;
};

// Journal entries, deliveries, purchase cost; the ordering service's account.
class TdmUpg_2126_2127 : public TSchemaFileUpgradeStep
{
public:
    static constexpr int kFromMinor = 126;
    static constexpr int kToMinor = 127;
    TdmUpg_2126_2127() : TSchemaFileUpgradeStep(kFromMinor, kToMinor, "627_journal_delivery_orders.sql") {}

protected:
    bool afterScript(const UpgradeContext &ctx) override;
};

// E-invoice data and the payer's data as at the document; the update service's
// settings rows; the settings of the last steps.
class TdmUpg_2127_2128 : public TSchemaFileUpgradeStep
{
public:
    static constexpr int kFromMinor = 127;
    static constexpr int kToMinor = 128;
    TdmUpg_2127_2128() : TSchemaFileUpgradeStep(kFromMinor, kToMinor, "628_e_invoices_update_service.sql") {}

protected:
    bool afterScript(const UpgradeContext &ctx) override;
};

#undef VASK_SCHEMA_FILE_STEP

// The plain key triggers of the busiest tables; a table or sequence the
// database lacks is passed over.
QString OptimizeTriggersScript();

// The schema files of the steps above, in version order.
QStringList SchemaStepFiles();

} // namespace vask::db
