#include "db/upgrade/dm_2105_2128.h"

#include "admin/uprawnieniasupport.h"
#include "core/profiles/secretcipher.h"
#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/util/strconv.h"
#include "db/session/apptools.h"
#include "db/upgrade/d5package.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "db/upgrade/schemasql.h"
#include "db/upgrade/stepsettings.h"
#include "platform/machinesettings.h"

#include <sodium.h>

namespace vask::db {

namespace {

// Runs one statement of a step's code part; a failure is logged to the step's
// log and answers false.
bool runStatement(const TUpgradeStep &step, const UpgradeContext &ctx, const QString &sql, const QVariantMap &binds = {})
{
    SqlQuery q(ctx.db);
    if (!q.prepare(sql)) {
        WriteUpgradeLog(ctx, step.logFileName(), sql, q.error().message);
        return false;
    }
    for (auto it = binds.constBegin(); it != binds.constEnd(); ++it)
        q.bind(it.key(), it.value());
    if (!q.exec()) {
        WriteUpgradeLog(ctx, step.logFileName(), sql, q.error().message);
        return false;
    }
    return true;
}

// The seed rows of a new database that a step writes: the statements of the
// seed file that begin with 'head'.
QString seedRows(const char *head)
{
    return StationSchemaStatements(S("690_seed_rows.sql"), {S(head)});
}

// Runs the seed statements of 'head' as statements of the step's code part.
bool runSeedRows(const TUpgradeStep &step, const UpgradeContext &ctx, const char *head)
{
    for (const QString &statement : SplitSqlScript(seedRows(head)))
        if (!runStatement(step, ctx, statement))
            return false;
    return true;
}

std::unique_ptr<TRegAccess> openGlobal(const QSqlDatabase &db)
{
    auto g = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db));
    g->SetDefaultPath(QStringLiteral("\\GLOBAL"), false);
    return g;
}

stepsettings::LocalRegFactory localsOf(TRegAccess &global)
{
    return [&global](const QString &station) { return global.CreateOwnLocalReg(station); };
}

} // namespace

QString TSchemaFileUpgradeStep::script() const
{
    return StationSchemaText(m_file);
}

InstallationSecrets InstallationSecrets::fromMachineSettings()
{
    const platform::MachineSettings m;
    const QString key = QStringLiteral("\\Software\\Velox\\Defaults");
    auto secret = [&](const char *name) {
        const QString stored = m.readString(key, QString::fromLatin1(name));
        return stored.isEmpty() ? QString() : DeSzyfr(stored);
    };
    InstallationSecrets s;
    s.tomcatUserName = secret("TomcatUserName");
    s.tomcatPassword = secret("TomcatPassword");
    s.smartOrdersPassword = secret("SmartOrdersPassword");
    return s;
}

QString HashAccountPassword(const QString &password)
{
    if (sodium_init() < 0)
        return {};
    const QByteArray p = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, p.constData(), quint64(p.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return {};
    return QString::fromLatin1(out);
}

bool VerifyAccountPassword(const QString &hash, const QString &password)
{
    if (sodium_init() < 0)
        return false;
    const QByteArray h = hash.toLatin1();
    const QByteArray p = password.toUtf8();
    return !h.isEmpty() && crypto_pwhash_str_verify(h.constData(), p.constData(), quint64(p.size())) == 0;
}

namespace {

// The payments view of a new database, with the document state.
QString paymentsView()
{
    return StationSchemaStatements(S("510_d5_stock_tables.sql"), {S("create or replace view fpl")});
}

// The same less its last column, the document state, which came with step 2.111.
QString paymentsViewWithoutState()
{
    QString view = paymentsView();
    view.replace(S("d.uzytkownikid, d.standokumentu"), S("d.uzytkownikid"));
    view.replace(S("s.uzytkownikid, 0"), S("s.uzytkownikid"));
    return view;
}

} // namespace

QString TdmUpg_2105_2106::script() const
{
    return TSchemaFileUpgradeStep::script() + paymentsViewWithoutState();
}

QString TdmUpg_2106_2107::script() const
{
    return TSchemaFileUpgradeStep::script() + CreateD5PackageScript(4);
}

QString TdmUpg_2110_2111::script() const
{
    return paymentsView() + CreateD5PackageScript(5);
}

bool TdmUpg_2110_2111::beforeScript(const UpgradeContext &ctx)
{
    // The VAT rate G, unless the database has a rate of symbol 256.
    return runSeedRows(*this, ctx, "insert into vat ");
}

bool TdmUpg_2111_2112::afterScript(const UpgradeContext &ctx)
{
    return runSeedRows(*this, ctx, "insert into doknrgnr ");
}

bool TdmUpg_2112_2113::afterScript(const UpgradeContext &ctx)
{
    try {
        auto g = openGlobal(ctx.db);
        stepsettings::Settings_2112_2113(*g, InstallationDefaults::fromMachineSettings());
    } catch (const std::exception &e) {
        WriteUpgradeLog(ctx, logFileName(), S("Settings_2112_2113"), QString::fromUtf8(e.what()));
        return false;
    }
    return true;
}

bool TdmUpg_2113_2114::afterScript(const UpgradeContext &ctx)
{
    try {
        auto g = openGlobal(ctx.db);
        stepsettings::Settings_2113_2114(*g);
    } catch (const std::exception &e) {
        // The step's result was settled by its script.
        WriteUpgradeLog(ctx, logFileName(), S("Settings_2113_2114"), QString::fromUtf8(e.what()));
    }
    return true;
}

bool TdmUpg_2114_2115::afterScript(const UpgradeContext &ctx)
{
    return runStatement(*this, ctx, S("update doknrgnr set rodzaj = 1 where doktyp in (14, 28, 50)"));
}

QString TdmUpg_2115_2116::script() const
{
    // The loyalty points move through a backup column while their own column
    // changes type, so no value is lost whatever the column held.
    return S("alter table if exists poztow alter column cenazakupu type numeric(14,4);\n"
             "alter table if exists pozdokprzych alter column cenajed type numeric(14,4);\n"
             "alter table if exists pozkorprzych alter column cenazakupu type numeric(12,4);\n"
             "do $$\n"
             "begin\n"
             "  if to_regclass('vxlpkt') is null then\n"
             "    return;\n"
             "  end if;\n"
             "  alter table vxlpkt add column if not exists punktybackup numeric(10,4) default 0;\n"
             "  update vxlpkt set punktybackup = punkty;\n"
             "  update vxlpkt set punkty = null;\n"
             "  alter table vxlpkt alter column punkty type numeric(10,4);\n"
             "  alter table vxlpkt alter column punkty set default 0;\n"
             "  update vxlpkt set punkty = punktybackup;\n"
             "  alter table vxlpkt drop column punktybackup;\n"
             "end $$;\n"
             "update doknrgnr set rodzaj = 1 where doktyp in (14, 28, 50);\n"
             "update doknrgnr set rok = extract(year from localtimestamp) "
             "where coalesce(rodzaj, 0) = 0 and coalesce(rok, 0) = 0;\n");
}

bool TdmUpg_2117_2118::afterScript(const UpgradeContext &ctx)
{
    // A transaction's payer and tax id as its contractor's: the payer's tax id,
    // or the contractor's own when it has no payer.
    return runStatement(*this, ctx,
               S("update nagltr t set platnikid = coalesce(k.platnikid, 0), "
                 "nip = coalesce((select p.nip from kontrahent p where p.id = k.platnikid and k.platnikid > 0), k.nip) "
                 "from kontrahent k where k.id = t.kontrahid and t.kontrahid > 0"));
}

namespace {

const QStringList &analyticsHeads()
{
    static const QStringList heads{S("create table if not exists analitykapoztow"),
                                   S("create index if not exists idx_apt_"),
                                   S("create sequence if not exists seq_analitykapoztow"),
                                   S("create or replace trigger trig_analitykapoztow_bins")};
    return heads;
}

const QStringList &paymentHistoryHeads()
{
    static const QStringList heads{S("create table if not exists fploperacje"),
                                   S("create index if not exists idx_fploper_"),
                                   S("create sequence if not exists seq_fploperacje"),
                                   S("create or replace trigger trig_fploperacje_bins")};
    return heads;
}

const QStringList &fuellingHistoryHeads()
{
    static const QStringList heads{S("create table if not exists tankhist")};
    return heads;
}

// Runs a named script when 'table' has no column 'key'. The script has no
// error handler of its own: a failing statement is passed over (under its own
// savepoint, so the step goes on) and the step's result does not change.
void runWhenKeyColumnMissing(const QSqlDatabase &db, const QString &table, const QString &script,
                             const QString &key = S("ID"))
{
    DbError lookup;
    if (TAppDBTools::CzyIstniejeKolumna(table, key, db, &lookup) || lookup.isError())
        return;
    for (const QString &statement : SplitSqlScript(script))
        execTolerated(db, statement);
}

} // namespace

QString TdmUpg_2117_2118::namedScript(const QString &scriptName) const
{
    if (scriptName == QLatin1String("osAnalitykaPozTow"))
        return StationSchemaStatements(fileName(), analyticsHeads());
    if (scriptName == QLatin1String("osFPLOperacje"))
        return StationSchemaStatements(fileName(), paymentHistoryHeads());
    return {};
}

QString TdmUpg_2117_2118::script() const
{
    return StationSchemaStatementsExcept(fileName(), analyticsHeads() + paymentHistoryHeads());
}

bool TdmUpg_2117_2118::beforeScript(const UpgradeContext &ctx)
{
    runWhenKeyColumnMissing(ctx.db, S("AnalitykaPozTow"), namedScript(S("osAnalitykaPozTow")));
    return true;
}

bool TdmUpg_2118_2119::beforeScript(const UpgradeContext &ctx)
{
    runWhenKeyColumnMissing(ctx.db, S("FPLOperacje"), TdmUpg_2117_2118().namedScript(S("osFPLOperacje")));
    return true;
}

QString TdmUpg_2121_2122::namedScript(const QString &scriptName) const
{
    if (scriptName == QLatin1String("osTankowaniaHistoriaLowLevel"))
        return StationSchemaStatements(fileName(), fuellingHistoryHeads());
    return {};
}

QString TdmUpg_2121_2122::script() const
{
    return StationSchemaStatementsExcept(fileName(), fuellingHistoryHeads());
}

bool TdmUpg_2121_2122::beforeScript(const UpgradeContext &ctx)
{
    runWhenKeyColumnMissing(ctx.db, S("TANKHIST"), namedScript(S("osTankowaniaHistoriaLowLevel")), S("IDTANK"));
    return true;
}

QString OptimizeTriggersScript()
{
    return StationSchemaText(S("695_plain_key_triggers.sql"));
}

QString TdmUpg_2125_2126::namedScript(const QString &scriptName) const
{
    return scriptName == QLatin1String("osOptimizeTriggers") ? OptimizeTriggersScript() : QString();
}

bool TdmUpg_2124_2125::beforeScript(const UpgradeContext &ctx)
{
    // Outside the script's guard: a failure here passes to the driver.
    auto g = openGlobal(ctx.db);
    stepsettings::Settings_2124_2125(*g, localsOf(*g), InstallationDefaults::fromMachineSettings());
    for (const QString &statement : SplitSqlScript(seedRows("insert into watchdog_configuration "))) {
        SqlQuery q(ctx.db);
        if (!q.exec(statement))
            throw EUpgradeDbError(q.error());
    }
    return true;
}

bool TdmUpg_2125_2126::beforeScript(const UpgradeContext &ctx)
{
    auto g = openGlobal(ctx.db);
    stepsettings::Settings_2125_2126(*g, localsOf(*g));
    TRightsSupport rights(ctx.db);
    rights.AddRightToAllUsers(69, 0x40000);
    rights.AddRightToAllActors(69, 0x40000);
    return true;
}

bool TdmUpg_2126_2127::afterScript(const UpgradeContext &ctx)
{
    // Whatever else happens, the busiest tables get their plain key triggers;
    // a statement that fails is passed over.
    for (const QString &statement : SplitSqlScript(OptimizeTriggersScript()))
        execTolerated(ctx.db, statement);
    // The ordering service's first account, with the password the installation
    // supplies, stored only as a salted hash; without one no account is made.
    const InstallationSecrets secrets = InstallationSecrets::fromMachineSettings();
    if (secrets.smartOrdersPassword.isEmpty())
        return true;
    const QString hash = HashAccountPassword(secrets.smartOrdersPassword);
    if (hash.isEmpty())
        return false;
    return runStatement(*this, ctx,
               S("insert into smart_orders_account (id, active, name, surname, login, password) "
                 "select nextval('seq_smart_orders_account'), 1, 'Velox', 'Velox', 'Velox', :hash "
                 "where not exists (select 1 from smart_orders_account where lower(login) = 'velox')"),
               {{S(":hash"), hash}});
}

bool TdmUpg_2127_2128::afterScript(const UpgradeContext &ctx)
{
    bool ok = runStatement(*this, ctx,
                  S("update nagldokrozch d set platniknazwa = substr(k.nazwa, 1, 240), platniknip = substr(k.nip, 1, 20), "
                    "platnikmiejscowosc = substr(k.miejscowosc, 1, 40), platnikkodpoczt = substr(k.kodpoczt, 1, 12), "
                    "platnikulicanumer = substr(k.ulicanumer, 1, 60), platnikregon = substr(k.regon, 1, 20), "
                    "platnikpoczta = substr(k.poczta, 1, 50), platnikkodkraju = substr(k.kodkraju, 1, 2), "
                    "platniktp = case when (coalesce(k.opcje, 0)::bigint & 2048) <> 0 then 1 else 0 end "
                    "from kontrahent k where k.id = d.platnikid and d.platnikid > 0"))
        && runStatement(*this, ctx,
               S("update nagldokrozch d set kontrahkodkraju = substr(k.kodkraju, 1, 2) "
                 "from kontrahent k where k.id = d.kontrahid and d.kontrahid > 0"));
    if (!ok)
        return false;
    if (!runSeedRows(*this, ctx, "insert into registry_java "))
        return false;
    const InstallationSecrets secrets = InstallationSecrets::fromMachineSettings();
    struct Row
    {
        const char *name;
        int type;
        QString value;
    };
    const Row rows[] = {
        {"TOMCAT_USERNAME", 2, secrets.tomcatUserName},
        {"TOMCAT_PASSWORD", 3, secrets.tomcatPassword},
    };
    for (const Row &r : rows) {
        // The service reads the value itself: it is stored as supplied. A value
        // the installation left out gets no row (the column is not null).
        if (r.value.isEmpty())
            continue;
        if (!runStatement(*this, ctx,
                 S("insert into registry_java (id, name, type, value) select 0, :name, :type, :value "
                   "where not exists (select 1 from registry_java where type = :type2)"),
                 {{S(":name"), S(r.name)}, {S(":type"), QVariant(r.type)}, {S(":type2"), QVariant(r.type)},
                  {S(":value"), r.value}}))
            return false;
    }
    // Outside the script's guard: a failure here passes to the driver.
    AddAndModifyRegisterValues(ctx.db, InstallationDefaults::fromMachineSettings(), ctx.clock);
    return true;
}

QStringList SchemaStepFiles()
{
    return {S("606_contractor_flags_corrections.sql"), S("607_contractor_country.sql"),
            S("608_goods_discount_limit.sql"),         S("609_discount_changes.sql"),
            S("610_discount_coupons.sql"),             S("612_split_payment.sql"),
            S("613_warehouse_branches.sql"),           S("614_goods_codes_odometers.sql"),
            S("615_foreign_states_mobile.sql"),        S("617_price_deviations.sql"),
            S("618_stocktaking_fleet_operators.sql"),  S("619_fleet_terminal_prices.sql"),
            S("620_containers_promotions.sql"),        S("621_promotion_discounts.sql"),
            S("622_correction_categories.sql"),        S("623_prizes_sync_watchdog.sql"),
            S("624_promotion_barcodes.sql"),           S("625_price_instructions_terminals.sql"),
            S("626_payterm_reports_awards.sql"),       S("627_journal_delivery_orders.sql"),
            S("628_e_invoices_update_service.sql")};
}

} // namespace vask::db
