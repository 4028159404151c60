#include "db/session/sessiontestsupport.h"

#include "core/profiles/secretcipher.h"
#include "db/sql/sqlquery.h"
#include "db/upgrade/dm_2105_2128.h"
#include "db/upgrade/schemasql.h"
#include "db/upgrade/upgradesteps.h"
#include "platform/machinesettings.h"
#include "support/testdatabase.h"
#include "support/testvalues.h"

#include <QFile>
#include <QRegularExpression>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::db;
using namespace vask::test;
using vask::test::s;

namespace {

class FreshStationTest : public StationDatabaseTest
{
protected:
    std::unique_ptr<TdmMainODAC> session()
    {
        const ConnectionParams p = database().params();
        MainODACVariables v = varsFor(p);
        v.CheckStructuresOn = true;
        auto m = std::make_unique<TdmMainODAC>(v, envFor(p, &messages, &clock));
        EXPECT_TRUE(m->Connected());
        return m;
    }
    QString scalar(const QString &sql)
    {
        SqlQuery q(db(), sql);
        EXPECT_TRUE(q.exec()) << s(q.error().message);
        return q.next() ? q.text(0) : QString();
    }
    RecordingMessages messages;
    ManualClock clock;
};

} // namespace

// The start's structure check passes on a new station database, without a message.
TEST_F(FreshStationTest, NewDatabasePassesTheStructureCheck)
{
    auto m = session();
    EXPECT_TRUE(m->CheckStructures());
    for (const auto &shown : messages.shown)
        ADD_FAILURE() << s(shown.text);
}

// The check really looks: a table or a procedure taken away stops the start,
// naming what is missing.
TEST_F(FreshStationTest, AMissingTableOrProcedureStopsTheStart)
{
    struct Case
    {
        const char *hide;
        const char *restore;
        const char *named;
    };
    // Renamed away and back: the session sees only committed changes.
    const Case cases[] = {
        {"alter table cardtrans rename to cardtrans_x", "alter table cardtrans_x rename to cardtrans",
         "TABLE nie odnaleziono następujących obiektów: CARDTRANS."},
        {"alter table pozkorprzych rename to pozkorprzych_x", "alter table pozkorprzych_x rename to pozkorprzych",
         "TABLE nie odnaleziono następujących obiektów: POZKORPRZYCH."},
        {"alter function fillwzd5(numeric) rename to fillwzd5_x", "alter function fillwzd5_x(numeric) rename to fillwzd5",
         "PROCEDURE nie odnaleziono następujących obiektów: FILLWZD5."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.hide);
        exec(QString::fromUtf8(c.hide));
        messages.shown.clear();
        {
            auto m = session();
            EXPECT_FALSE(m->CheckStructures());
        }
        exec(QString::fromUtf8(c.restore));
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_TRUE(messages.shown[0].text.contains(QString::fromUtf8(c.named))) << s(messages.shown[0].text);
    }
    messages.shown.clear();
    EXPECT_TRUE(session()->CheckStructures());
}

// The credit issues of a report: the customer's delivery notes of the report's
// period, summed per customer; a second fill replaces the first.
TEST_F(FreshStationTest, CreditIssuesOfAReportArePerCustomerWithinItsPeriod)
{
    exec(QStringLiteral("insert into naglrapd5 (id, dataod, datado) values "
                        "(7, '2026-03-01 06:00', '2026-03-02 06:00')"));
    exec(QStringLiteral(
        "insert into nagldokrozch (id, typdok, data, kontrahid, kontrahnazwa, nip, razemwartosc) values "
        "(1, 3, '2026-03-01 10:00', 5, 'Alfa', '111', 100),"
        "(2, 29, '2026-03-02 06:00', 5, 'Alfa', '111', 50),"   // the period's last moment counts
        "(3, 3, '2026-03-01 06:00', 5, 'Alfa', '111', 1000),"  // its first does not
        "(4, 3, '2026-03-01 12:00', 6, 'Beta', '222', 30),"
        "(5, 1, '2026-03-01 12:00', 6, 'Beta', '222', 900),"   // an invoice is no credit issue
        "(6, 3, '2026-03-01 12:00', 0, 'Gotówka', '', 70)"))
        ;
    exec(QStringLiteral("insert into wzd5 (id, naglid, kontrahnazwa, kwotabrutto, counttr) values (99, 7, 'stare', 1, 1)"));
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        exec(QStringLiteral("select fillwzd5(7)"));
        SqlQuery q(db(), QStringLiteral("select kontrahnazwa, nip, kwotabrutto, counttr from wzd5 "
                                        "where naglid = 7 order by kontrahnazwa"));
        ASSERT_EXEC(q);
        QStringList rows;
        while (q.next())
            rows << QStringLiteral("%1 %2 %3 %4").arg(q.text(0), q.text(1), q.text(2), q.text(3));
        EXPECT_EQ(rows, QStringList({QStringLiteral("Alfa 111 150 2"), QStringLiteral("Beta 222 30 1")}));
    }
    SqlQuery bad(db(), QStringLiteral("select fillwzd5(8)"));
    EXPECT_FALSE(bad.exec());
}

// New rows of the structure tables get their keys from their sequences.
TEST_F(FreshStationTest, StructureTablesFillTheirKeys)
{
    struct Case
    {
        const char *insert;
        const char *key;
    };
    const Case cases[] = {
        {"insert into cardtrans (cardtransid, nrtransakcji) values (0, 1) returning cardtransid", "1"},
        {"insert into sapexport (sapexpid, typ) values (0, 16) returning sapexpid", "1"},
        {"insert into naglkorprzych (naglkorprzychid, numer) values (0, 'K/1') returning naglkorprzychid", "1"},
        {"insert into pozkorprzych (id, naglkorprzychid) values (null, 1) returning id", "1"},
        {"insert into punktykki (id, nrkarty) values (0, '1') returning id", "1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.insert);
        EXPECT_EQ(scalar(QString::fromUtf8(c.insert)), QString::fromUtf8(c.key));
    }
}

namespace {

// The objects of the schema as text: columns with their types, defaults and
// nullability, constraints, indexes, triggers, sequences and functions.
QStringList catalog(const QSqlDatabase &db)
{
    const char *const queries[] = {
        "select c.relname || '.' || a.attname || ' ' || format_type(a.atttypid, a.atttypmod) || ' ' || "
        "a.attnotnull || ' ' || coalesce(pg_get_expr(d.adbin, d.adrelid), '') "
        "from pg_attribute a join pg_class c on c.oid = a.attrelid join pg_namespace n on n.oid = c.relnamespace "
        "left join pg_attrdef d on d.adrelid = a.attrelid and d.adnum = a.attnum "
        "where n.nspname = current_schema() and c.relkind = 'r' and a.attnum > 0 and not a.attisdropped",
        "select conrelid::regclass::text || ' ' || conname || ' ' || pg_get_constraintdef(oid) from pg_constraint "
        "where connamespace = current_schema()::regnamespace",
        "select indexdef from pg_indexes where schemaname = current_schema()",
        "select tgrelid::regclass::text || ' ' || pg_get_triggerdef(oid) from pg_trigger where not tgisinternal",
        "select sequencename || ' ' || start_value || ' ' || increment_by || ' ' || max_value || ' ' || cache_size "
        "from pg_sequences where schemaname = current_schema()",
        "select p.proname || ' ' || md5(pg_get_functiondef(p.oid)) from pg_proc p "
        "where p.pronamespace = current_schema()::regnamespace and p.prokind = 'f'",
    };
    QStringList out;
    for (const char *sql : queries) {
        SqlQuery q(db, QString::fromUtf8(sql));
        EXPECT_TRUE(q.exec()) << q.error().message.toStdString();
        while (q.next())
            out << q.text(0);
    }
    out.sort();
    return out;
}

// The type a step's column definition names, as the database spells it.
QString pgType(QString t)
{
    t = t.toLower();
    if (t == QLatin1String("timestamp"))
        return QStringLiteral("timestamp without time zone");
    if (t.startsWith(QLatin1String("varchar")))
        return QStringLiteral("character varying") + t.mid(7);
    static const QRegularExpression wholeNumeric(QStringLiteral("^numeric\\((\\d+)\\)$"));
    const auto m = wholeNumeric.match(t);
    if (m.hasMatch())
        return QStringLiteral("numeric(%1,0)").arg(m.captured(1));
    return t;
}

} // namespace

// Running every step's statements again on a new database changes none of its objects.
TEST_F(FreshStationTest, StepStatementsRunAgainChangeNothing)
{
    const QStringList before = catalog(db());
    ASSERT_GT(before.size(), 1000);
    QTemporaryDir logs;
    UpgradeContext ctx;
    ctx.db = db();
    ctx.logDir = logs.path();
    TdmUpg_2105_2106 runner;
    for (const QString &file : SchemaStepFiles()) {
        SCOPED_TRACE(s(file));
        const QString text = StationSchemaText(file);
        ASSERT_FALSE(text.isEmpty());
        EXPECT_TRUE(runner.RunScript(ctx, text));
    }
    const QStringList after = catalog(db());
    QStringList changed;
    for (const QString &line : after)
        if (!before.contains(line))
            changed << QStringLiteral("+ ") + line;
    for (const QString &line : before)
        if (!after.contains(line))
            changed << QStringLiteral("- ") + line;
    EXPECT_EQ(changed, QStringList());
}

// Every column a step adds or changes is in a new database, with the type the
// step gives it, also where another table's file already made the column.
TEST_F(FreshStationTest, EveryColumnTheStepsAddIsThereWithItsType)
{
    static const QRegularExpression add(QStringLiteral(
        "alter table if exists (\\w+) (?:add column if not exists (\\w+)|alter column (\\w+) type) "
        "([a-z]+(?:\\(\\d+(?:,\\d+)?\\))?)"));
    int checked = 0;
    QStringList wrong;
    for (const QString &file : SchemaStepFiles()) {
        auto it = add.globalMatch(StationSchemaText(file));
        while (it.hasNext()) {
            const auto m = it.next();
            const QString table = m.captured(1);
            const QString column = m.captured(2).isEmpty() ? m.captured(3) : m.captured(2);
            const QString stepType = pgType(m.captured(4));
            if (scalar(QStringLiteral("select count(*) from pg_class where relname = '%1' and relkind = 'r' "
                                      "and relnamespace = current_schema()::regnamespace").arg(table)) == QLatin1String("0"))
                continue; // a table of a subject that is not part of this database
            const QString type = scalar(QStringLiteral(
                "select format_type(atttypid, atttypmod) from pg_attribute where attrelid = '%1'::regclass "
                "and attname = '%2' and not attisdropped").arg(table, column));
            ++checked;
            if (type != stepType)
                wrong << QStringLiteral("%1 %2.%3: %4 instead of %5").arg(file, table, column, type, stepType);
        }
    }
    EXPECT_GT(checked, 100);
    EXPECT_TRUE(wrong.isEmpty()) << s(wrong.join(QLatin1Char('\n')));
}

// The step modules of the last versions are registered, one for each version,
// and reach the version the program requires.
TEST_F(FreshStationTest, StepsUpToTheProgramsVersionAreRegistered)
{
    const UpgradeStepRegistry &reg = UpgradeStepRegistry::builtIn();
    for (int to = 106; to <= 128; ++to) {
        SCOPED_TRACE(to);
        auto step = reg.create(to);
        ASSERT_NE(step, nullptr);
        EXPECT_EQ(step->fromMinor(), to - 1);
        EXPECT_EQ(step->toMinor(), to);
    }
}

// The invalid change of the queued documents' outside id is left out of the last step.
TEST_F(FreshStationTest, LastStepHasNoInvalidModifyOfTheOutsideIdFault)
{
    const QString text = StationSchemaText(QStringLiteral("628_e_invoices_update_service.sql")).toLower();
    EXPECT_FALSE(text.contains(QStringLiteral("modify external_id")));
    exec(QStringLiteral("update tablesver set minversion = 127"));
    QTemporaryDir logs;
    UpgradeContext ctx;
    ctx.db = db();
    ctx.logDir = logs.path();
    TdmUpg_2127_2128 step;
    EXPECT_TRUE(step.MakeUpgrade(ctx));
    EXPECT_EQ(scalar(QStringLiteral("select minversion from tablesver")), QStringLiteral("128"));
}

namespace {

class StepDataTest : public FreshStationTest
{
protected:
    void SetUp() override
    {
        FreshStationTest::SetUp();
        ctx.db = db();
        ctx.logDir = logs.path();
    }
    QStringList rows(const QString &sql)
    {
        SqlQuery q(db(), sql);
        EXPECT_TRUE(q.exec()) << s(q.error().message);
        QStringList out;
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < q.record().count(); ++i)
                cells << q.text(i);
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
    QTemporaryDir logs;
    UpgradeContext ctx;
};

} // namespace

// The VAT rate G is added once: a database that has it gets no second one.
TEST_F(StepDataTest, VatRateGIsAddedOnlyWhenMissing)
{
    exec(QStringLiteral("delete from vat where symbol = 256"));
    exec(QStringLiteral("update tablesver set minversion = 110"));
    TdmUpg_2110_2111 step;
    ASSERT_TRUE(step.MakeUpgrade(ctx));
    EXPECT_EQ(rows(QStringLiteral("select aktywna, wartosc, kod from vat where symbol = 256")),
              QStringList({QStringLiteral("0|0|")}));
    exec(QStringLiteral("update tablesver set minversion = 110"));
    ASSERT_TRUE(TdmUpg_2110_2111().MakeUpgrade(ctx));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from vat where symbol = 256")), QStringLiteral("1"));
    EXPECT_EQ(scalar(QStringLiteral("select minversion from tablesver")), QStringLiteral("111"));
}

// The watchdog rows are seeded only where the application is not there yet.
TEST_F(StepDataTest, WatchdogRowsAreSeededOnlyWhereMissing)
{
    exec(QStringLiteral("delete from watchdog_configuration"));
    exec(QStringLiteral("insert into watchdog_configuration (id, supervise, application_type, application_name, api_url) "
                        "values (0, 0, 10, 'EFTPos', 'http://inny:1/')"));
    exec(QStringLiteral("update tablesver set minversion = 124"));
    TdmUpg_2124_2125 step;
    ASSERT_TRUE(step.MakeUpgrade(ctx));
    EXPECT_EQ(rows(QStringLiteral("select application_type, application_name, api_url from watchdog_configuration "
                                  "order by application_type")),
              QStringList({QStringLiteral("6|DispServer|http://localhost:8643/watchdog/dispServer/check-status"),
                           QStringLiteral("9|Tank Terminal|http://localhost:8644/watchdog/rozoreraroru/check-status"),
                           QStringLiteral("10|EFTPos|http://inny:1/")}));
}

// A new database has the rows the steps seed; the steps write them again where
// they are missing, and running them on a database that has them adds none.
TEST_F(StepDataTest, NewDatabaseHasTheRowsTheStepsSeed)
{
    const QString seeded = QStringLiteral(
        "select (select count(*) from vat where symbol = 256 and aktywna = 0 and wartosc = 0) || ' ' || "
        "(select string_agg(pattern, ',') from doknrgnr where doktyp = 8 and doksubtyp = 2) || ' ' || "
        "(select string_agg(application_name, ',' order by application_type) from watchdog_configuration) || ' ' || "
        "(select string_agg(type::text, ',' order by type) from registry_java)");
    const std::string expected = "1 %n/%r/I DispServer,Tank Terminal,EFTPos 1,10,11,12,13";
    EXPECT_EQ(s(scalar(seeded)), expected);

    exec(QStringLiteral("delete from vat where symbol = 256"));
    exec(QStringLiteral("delete from doknrgnr where doktyp = 8 and doksubtyp = 2"));
    exec(QStringLiteral("delete from watchdog_configuration"));
    exec(QStringLiteral("delete from registry_java"));
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        for (int to : {111, 112, 125, 128}) {
            exec(QStringLiteral("update tablesver set minversion = %1").arg(to - 1));
            ASSERT_TRUE(UpgradeStepRegistry::builtIn().create(to)->MakeUpgrade(ctx)) << to;
        }
        EXPECT_EQ(s(scalar(seeded)), expected);
    }
}

// The payer's data as at the document come from an existing payer only; the
// buyer's country from an existing buyer.
TEST_F(StepDataTest, PayerDataAreCopiedFromExistingContractorsOnly)
{
    exec(QStringLiteral("insert into kontrahent (id, nazwa, nip, miejscowosc, kodpoczt, kodkraju, opcje) values "
                        "(5, 'Płatnik sp. z o.o.', '1234567890', 'Kraków', '30-001', 'PL', 2048),"
                        "(6, 'Nabywca', '999', 'Gdańsk', '80-001', 'DE', 0)"));
    exec(QStringLiteral("insert into nagldokrozch (id, typdok, platnikid, kontrahid) values "
                        "(1, 1, 5, 6), (2, 1, 77, 78), (3, 1, 0, 5)"));
    exec(QStringLiteral("update tablesver set minversion = 127"));
    ASSERT_TRUE(TdmUpg_2127_2128().MakeUpgrade(ctx));
    EXPECT_EQ(rows(QStringLiteral("select id, platniknazwa, platniknip, platnikmiejscowosc, platnikkodkraju, platniktp, "
                                  "kontrahkodkraju from nagldokrozch order by id")),
              QStringList({QStringLiteral("1|Płatnik sp. z o.o.|1234567890|Kraków|PL|1|DE"),
                           QStringLiteral("2|||||0|"),
                           QStringLiteral("3|||||0|PL")}));
}

// Secrets of the companion services come from the installation's settings: the
// ordering service's password is stored as a salted hash, the application
// server's values as supplied; without them nothing is stored.
TEST_F(StepDataTest, ServiceSecretsComeFromTheInstallationAndPasswordsAreHashed)
{
    exec(QStringLiteral("update tablesver set minversion = 126"));
    ASSERT_TRUE(TdmUpg_2126_2127().MakeUpgrade(ctx));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from smart_orders_account")), QStringLiteral("0"));

    platform::MachineSettings m;
    const QString key = QStringLiteral("\\Software\\Velox\\Defaults");
    ASSERT_TRUE(m.writeString(key, QStringLiteral("SmartOrdersPassword"), Szyfr(QStringLiteral("Tajne#1"))));
    ASSERT_TRUE(m.writeString(key, QStringLiteral("TomcatUserName"), Szyfr(QStringLiteral("serwis"))));
    ASSERT_TRUE(m.writeString(key, QStringLiteral("TomcatPassword"), Szyfr(QStringLiteral("Haslo!2"))));
    exec(QStringLiteral("update tablesver set minversion = 126"));
    ASSERT_TRUE(TdmUpg_2126_2127().MakeUpgrade(ctx));
    const QStringList account = rows(QStringLiteral("select active, name, surname, login, password from smart_orders_account"));
    ASSERT_EQ(account.size(), 1);
    const QStringList cells = account[0].split(QLatin1Char('|'));
    EXPECT_EQ(cells.mid(0, 4), QStringList({QStringLiteral("1"), QStringLiteral("Velox"), QStringLiteral("Velox"),
                                            QStringLiteral("Velox")}));
    EXPECT_FALSE(cells[4].contains(QStringLiteral("Tajne")));
    EXPECT_TRUE(VerifyAccountPassword(cells[4], QStringLiteral("Tajne#1")));
    EXPECT_FALSE(VerifyAccountPassword(cells[4], QStringLiteral("tajne#1")));
    EXPECT_NE(HashAccountPassword(QStringLiteral("Tajne#1")), cells[4]); // salted

    // A login differing only in case is refused.
    SqlQuery dup(db(), QStringLiteral("insert into smart_orders_account (id, active, name, surname, login, password) "
                                      "values (99, 1, 'a', 'b', 'VELOX', 'x')"));
    EXPECT_FALSE(dup.exec());

    exec(QStringLiteral("update tablesver set minversion = 127"));
    ASSERT_TRUE(TdmUpg_2127_2128().MakeUpgrade(ctx));
    EXPECT_EQ(rows(QStringLiteral("select type, name, value from registry_java order by type")),
              QStringList({QStringLiteral("1|TOMCAT_URL|http://localhost:8088"),
                           QStringLiteral("2|TOMCAT_USERNAME|serwis"), QStringLiteral("3|TOMCAT_PASSWORD|Haslo!2"),
                           QStringLiteral("10|CLIENT_ID|00000000-0000-0000-0000-000000000000"),
                           QStringLiteral("11|LOCATION_ID|00000000-0000-0000-0000-000000000000"),
                           QStringLiteral("12|DOWNLOAD_DESTINATION|C:\\Velox\\AutoUpdateApp"),
                           QStringLiteral("13|TOMCAT_DESTINATION|C:\\Program Files\\Apache Software Foundation\\Tomcat 10.1")}));
}

// The scripts the base pass takes from the steps by name: each makes its table
// on a database without it, and the busiest tables' key triggers become plain
// (a new row takes the next value once, without the search past the largest key).
TEST_F(StepDataTest, NamedScriptsMakeTheirTablesAndPlainTriggers)
{
    struct Case
    {
        int toMinor;
        const char *script;
        const char *table;
    };
    const Case cases[] = {
        {118, "osAnalitykaPozTow", "analitykapoztow"},
        {118, "osFPLOperacje", "fploperacje"},
        {122, "osTankowaniaHistoriaLowLevel", "tankhist"},
    };
    const UpgradeStepRegistry &reg = UpgradeStepRegistry::builtIn();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.script);
        exec(QStringLiteral("drop table %1 cascade").arg(QString::fromLatin1(c.table)));
        const QString text = reg.create(c.toMinor)->namedScript(QString::fromLatin1(c.script));
        for (const QString &statement : SplitSqlScript(text))
            exec(statement);
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from information_schema.columns where table_name = '%1'")
                             .arg(QString::fromLatin1(c.table))).toInt() > 3, true);
    }
    EXPECT_TRUE(reg.create(126)->namedScript(QStringLiteral("nosuch")).isEmpty());

    exec(QStringLiteral("create or replace trigger trig_log_bins before insert on log for each row "
                        "execute function vask_fill_key_guarded('seq_log')"));
    exec(QStringLiteral("insert into log (id) values (50)"));
    for (const QString &statement : SplitSqlScript(reg.create(126)->namedScript(QStringLiteral("osOptimizeTriggers"))))
        exec(statement);
    EXPECT_EQ(scalar(QStringLiteral("insert into log (id) values (0) returning id")), QStringLiteral("1"));
}

namespace {

QString readLog(const QTemporaryDir &dir, const char *name)
{
    QFile f(dir.filePath(QString::fromLatin1(name)));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

// Step 2.106 makes the payments view without the document state, and logs a
// column it finds already there while the rest of its script runs; step 2.111
// adds the state, and the package that reads it works on the new view.
TEST_F(StepDataTest, PaymentsViewGetsTheDocumentStateOnlyAtStep2111)
{
    exec(QStringLiteral("drop view fpl cascade"));
    exec(QStringLiteral("create table if not exists tank_tr (id integer primary key)"));
    exec(QStringLiteral("alter table tank_tr add column if not exists uzytkownikid integer default 0"));
    exec(QStringLiteral("alter table tank_tr drop column if exists klientbo_nrzlecenia"));
    exec(QStringLiteral("update tablesver set minversion = 105"));
    ASSERT_TRUE(TdmUpg_2105_2106().MakeUpgrade(ctx));
    EXPECT_EQ(s(scalar(QStringLiteral("select minversion from tablesver"))), "106");
    const QString log = readLog(logs, "dm_2105_2106.log");
    EXPECT_TRUE(log.contains(QStringLiteral("alter table if exists tank_tr add column if not exists uzytkownikid")))
        << s(log);
    EXPECT_TRUE(log.contains(QStringLiteral("column \"uzytkownikid\" of relation \"tank_tr\" already exists"))) << s(log);
    EXPECT_EQ(s(scalar(QStringLiteral("select count(*) from information_schema.columns where table_name = 'tank_tr' "
                                    "and column_name = 'klientbo_nrzlecenia'"))),
              "1");
    const QString viewColumns = QStringLiteral("select string_agg(column_name, ' ' order by ordinal_position) "
                                               "from information_schema.columns where table_name = 'fpl'");
    const QString before = QStringLiteral("id nrtransakcji nagltrid typdok dotyczytypdok data nrdok formaplid typ "
                                          "nazwa terminpl kasaid kwota kwotavat kontrahid uzytkownikid");
    EXPECT_EQ(s(scalar(viewColumns)), s(before));

    ASSERT_TRUE(TdmUpg_2106_2107().MakeUpgrade(ctx));
    exec(QStringLiteral("update tablesver set minversion = 110"));
    ASSERT_TRUE(TdmUpg_2110_2111().MakeUpgrade(ctx));
    EXPECT_EQ(s(scalar(viewColumns)), s(before + QStringLiteral(" standokumentu")));
    exec(QStringLiteral("insert into naglodczyty (id, data) values (1, '2026-01-01'), (2, '2026-01-02')"));
    EXPECT_EQ(s(scalar(QStringLiteral("select created5.createrapd5(1, 2, 1, 'R', 1, 1, 1)"))), "1");
}

// The loyalty points keep their values while their column becomes a decimal
// one; a database without the points table passes the step.
TEST_F(StepDataTest, PointsKeepTheirValuesThroughTheChangeOfType)
{
    // A database from before the points tables.
    exec(QStringLiteral("drop table vxlpkt"));
    exec(QStringLiteral("update tablesver set minversion = 115"));
    ASSERT_TRUE(TdmUpg_2115_2116().MakeUpgrade(ctx));

    exec(QStringLiteral("create table vxlpkt (vxlpktid integer primary key, punkty integer)"));
    exec(QStringLiteral("insert into vxlpkt values (1, 5), (2, 2147483647), (3, null), (4, 0)"));
    exec(QStringLiteral("alter table vxlpkt alter column punkty type numeric(10,0)"));
    exec(QStringLiteral("update vxlpkt set punkty = 9999999999 where vxlpktid = 2"));
    exec(QStringLiteral("alter table vxlpkt alter column punkty type numeric(14,4)"));
    exec(QStringLiteral("update vxlpkt set punkty = 123456 where vxlpktid = 2"));
    exec(QStringLiteral("update tablesver set minversion = 115"));
    ASSERT_TRUE(TdmUpg_2115_2116().MakeUpgrade(ctx)) << s(readLog(logs, "dm_2115_2116.log"));
    EXPECT_EQ(rows(QStringLiteral("select vxlpktid, coalesce(punkty::text, 'null') from vxlpkt order by 1")),
              QStringList({QStringLiteral("1|5.0000"), QStringLiteral("2|123456.0000"), QStringLiteral("3|null"),
                           QStringLiteral("4|0.0000")}));
    EXPECT_EQ(rows(QStringLiteral("select format_type(atttypid, atttypmod), pg_get_expr(d.adbin, d.adrelid) "
                                  "from pg_attribute a left join pg_attrdef d on d.adrelid = a.attrelid "
                                  "and d.adnum = a.attnum where attrelid = 'vxlpkt'::regclass and attname = 'punkty'")),
              QStringList({QStringLiteral("numeric(10,4)|0")}));
    EXPECT_EQ(s(scalar(QStringLiteral("select count(*) from information_schema.columns where table_name = 'vxlpkt' "
                                    "and column_name = 'punktybackup'"))),
              "0");
}

// The goods analytics table comes with step 2.118, the payment-form history with
// step 2.119 and the dispenser server's fuellings with step 2.122, each only
// where the table lacks its key column: a table that has it is left as it is,
// and a failing statement of the script is passed over.
TEST_F(StepDataTest, NamedScriptsOfTheStepsRunOnlyWhereTheKeyColumnIsMissing)
{
    exec(QStringLiteral("drop table analitykapoztow cascade"));
    exec(QStringLiteral("drop table fploperacje cascade"));
    exec(QStringLiteral("update tablesver set minversion = 117"));
    ASSERT_TRUE(TdmUpg_2117_2118().MakeUpgrade(ctx));
    const QString objects = QStringLiteral(
        "select (select count(*) from pg_indexes where tablename = '%1') || ' ' || "
        "(select count(*) from pg_trigger t join pg_class c on c.oid = t.tgrelid where c.relname = '%1' and not t.tgisinternal) || ' ' || "
        "(select count(*) from pg_sequences where sequencename = '%2')");
    EXPECT_EQ(s(scalar(objects.arg(QStringLiteral("analitykapoztow"), QStringLiteral("seq_analitykapoztow")))),
              "3 1 1");
    EXPECT_EQ(s(scalar(QStringLiteral("select to_regclass('fploperacje') is null"))), "true");
    ASSERT_TRUE(TdmUpg_2118_2119().MakeUpgrade(ctx));
    EXPECT_EQ(s(scalar(objects.arg(QStringLiteral("fploperacje"), QStringLiteral("seq_fploperacje")))),
              "3 1 1");
    EXPECT_EQ(s(scalar(QStringLiteral("select minversion from tablesver"))), "119");

    // With the key column there the scripts do not run: a missing index stays missing.
    exec(QStringLiteral("drop index idx_apt_data"));
    exec(QStringLiteral("drop index idx_fploper_forma"));
    exec(QStringLiteral("update tablesver set minversion = 117"));
    ASSERT_TRUE(TdmUpg_2117_2118().MakeUpgrade(ctx));
    ASSERT_TRUE(TdmUpg_2118_2119().MakeUpgrade(ctx));
    EXPECT_EQ(s(scalar(QStringLiteral("select count(*) from pg_indexes where indexname in ('idx_apt_data', "
                                    "'idx_fploper_forma')"))),
              "0");

    // A table of that name without the key column: the script's statements that fail are passed over.
    exec(QStringLiteral("drop table fploperacje cascade"));
    exec(QStringLiteral("create table fploperacje (uwagi varchar(10))"));
    exec(QStringLiteral("update tablesver set minversion = 118"));
    ASSERT_TRUE(TdmUpg_2118_2119().MakeUpgrade(ctx));
    EXPECT_EQ(s(scalar(QStringLiteral("select count(*) from pg_sequences where sequencename = 'seq_fploperacje'"))),
              "1");
    EXPECT_EQ(s(scalar(QStringLiteral("select minversion from tablesver"))), "119");

    // The dispenser server's fuelling table of step 2.122 goes by its column IDTANK the same way.
    const QString fuellingColumns =
        QStringLiteral("select count(*) from information_schema.columns where table_name = 'tankhist'");
    exec(QStringLiteral("drop table tankhist"));
    exec(QStringLiteral("create table tankhist (idtank integer primary key)"));
    exec(QStringLiteral("update tablesver set minversion = 121"));
    ASSERT_TRUE(TdmUpg_2121_2122().MakeUpgrade(ctx));
    EXPECT_EQ(s(scalar(fuellingColumns)), "1");
    exec(QStringLiteral("drop table tankhist"));
    exec(QStringLiteral("update tablesver set minversion = 121"));
    ASSERT_TRUE(TdmUpg_2121_2122().MakeUpgrade(ctx));
    EXPECT_EQ(s(scalar(fuellingColumns)), "9");
}

// Numbering rows: step 2.115 marks the kinds of document types 14, 28 and 50,
// and step 2.116 does it again and gives the rows of kind 0 without a year the
// current one.
TEST_F(StepDataTest, NumberingRowsGetTheirKindAndYear)
{
    exec(QStringLiteral("delete from doknrgnr"));
    exec(QStringLiteral("insert into doknrgnr (id, doktyp, rodzaj, rok) values "
                        "(1, 14, 0, 0), (2, 28, 0, null), (3, 50, 0, 0), (4, 8, 0, null), (5, 1, 0, 2019), (6, 9, 0, 0)"));
    exec(QStringLiteral("update tablesver set minversion = 114"));
    ASSERT_TRUE(TdmUpg_2114_2115().MakeUpgrade(ctx));
    const QString numbering = QStringLiteral("select id || ':' || rodzaj || ':' || coalesce(rok::text, 'null') "
                                             "from doknrgnr order by id");
    EXPECT_EQ(rows(numbering), QStringList({QStringLiteral("1:1:0"), QStringLiteral("2:1:null"),
                                            QStringLiteral("3:1:0"), QStringLiteral("4:0:null"),
                                            QStringLiteral("5:0:2019"), QStringLiteral("6:0:0")}));
    exec(QStringLiteral("update doknrgnr set rodzaj = 0 where id = 3"));
    ASSERT_TRUE(TdmUpg_2115_2116().MakeUpgrade(ctx));
    const QString year = scalar(QStringLiteral("select extract(year from localtimestamp)::integer"));
    EXPECT_EQ(rows(numbering), QStringList({QStringLiteral("1:1:0"), QStringLiteral("2:1:null"),
                                            QStringLiteral("3:1:0"), QStringLiteral("4:0:") + year,
                                            QStringLiteral("5:0:2019"), QStringLiteral("6:0:") + year}));
}

// Keys of the steps' tables: a guarded trigger takes the next value above the
// largest key, the delivery-detection states always take the next value, and
// payment-terminal rows that had no key of their own get distinct ones at step
// 2.126, after which a new row's key comes above the largest.
TEST_F(StepDataTest, KeysOfTheStepsTablesComeAsTheirTriggersSay)
{
    exec(QStringLiteral("insert into promotion_header (id, active, name, discount_type, valid_from, valid_to) "
                        "values (1, 1, 'Lato', 0, '2026-06-01', '2026-08-31')"));
    exec(QStringLiteral("insert into promotion_position (id, active, promotion_header_id, promotion_group_id, "
                        "white_list, quantity, quantity_type) values (50, 1, 1, 1, 0, 1, 0)"));
    EXPECT_EQ(s(scalar(QStringLiteral("insert into promotion_position (id, active, promotion_header_id, "
                                      "promotion_group_id, white_list, quantity, quantity_type) "
                                      "values (0, 1, 1, 1, 0, 1, 0) returning id"))),
              "51");
    EXPECT_EQ(s(scalar(QStringLiteral("insert into autodostpaldispstate (id, autodostpalid) values (77, 1) returning id"))),
              "1");
    EXPECT_EQ(s(scalar(QStringLiteral("insert into autodostpaldispstate (id, autodostpalid) values (0, 1) returning id"))),
              "2");

    // The table as it stood before: keyed by document, rows without an ID.
    exec(QStringLiteral("drop trigger paytermtr_bins on paytermtr"));
    exec(QStringLiteral("alter table paytermtr drop constraint pk_paytermtrid cascade"));
    exec(QStringLiteral("alter table paytermtr alter column id drop not null"));
    exec(QStringLiteral("alter table paytermtr add constraint pk_paytermtr primary key (docid, tabledok)"));
    exec(QStringLiteral("insert into paytermtr (docid, tabledok) values (1, 18), (2, 18), (1, 104)"));
    exec(QStringLiteral("update tablesver set minversion = 125"));
    ASSERT_TRUE(TdmUpg_2125_2126().MakeUpgrade(ctx));
    EXPECT_EQ(s(scalar(QStringLiteral("select count(distinct id) || ' ' || count(*) from paytermtr"))), "3 3");
    exec(QStringLiteral("insert into paytermtr (id, docid, tabledok) values (40, 1, 18)"));
    EXPECT_EQ(s(scalar(QStringLiteral("insert into paytermtr (id, docid, tabledok) values (0, 3, 18) returning id"))),
              "41");
}
