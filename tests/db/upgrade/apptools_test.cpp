#include "db/upgrade/apptools.h"
#include "db/upgrade/stepsettings.h"
#include "db/upgrade/upgradestep.h"

#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "db/sql/sqlquery.h"
#include "support/testdatabase.h"

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::db;
using namespace vask::test;

namespace {

const char *const kTables = R"SQL(
create table if not exists tankarch (id integer primary key, poztrsprzid integer);
create table if not exists paytermtr (id integer primary key, docid integer, tabledok integer, issuedate timestamp,
                        transactiontype integer, workstationid integer, workerid integer, amount numeric(14,4));
create table if not exists fpldok (id integer primary key, dokid integer, tabledok integer, formaplid integer, terminpl integer,
                     kwota numeric(14,4));
create sequence if not exists seq_fploperacje;
create table if not exists fploperacje (id integer primary key, tabledok integer, dokid integer, doktype integer,
                          doknumer varchar(40), formaplid integer, formaplnazwa varchar(40), formapltermin integer,
                          formaplkwota numeric(14,4), formaplversion integer, data timestamp, datadok timestamp,
                          uzytkownikid integer, uzytkowniknazwa varchar(100), stanowiskoid integer);
create or replace trigger trig_fploperacje_bins before insert on fploperacje for each row execute function vask_fill_key('seq_fploperacje');
create sequence if not exists seq_paytermconfiguration;
create table if not exists paytermconfiguration (id integer primary key, active integer, terminalname varchar(100),
                                   useterminalname integer, paymentmethodid integer, workstationid integer,
                                   workerid integer, cancelenabled integer, withoutprint integer);
create or replace trigger trig_paytermconfiguration_bins before insert on paytermconfiguration
  for each row execute function vask_fill_key('seq_paytermconfiguration');
)SQL";

class AppToolsTest : public StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        for (const QString &s : SplitSqlScript(QString::fromUtf8(kTables)))
            exec(s);
    }
    std::unique_ptr<TRegAccess> reg(const QString &root)
    {
        auto r = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        r->SetDefaultPath(root, false);
        return r;
    }
    void terminal(const QString &station, int terminalId, const QString &worker, bool enabled)
    {
        auto l = reg(QStringLiteral("\\WORKSTATIONS\\") + station);
        ASSERT_TRUE(l->WriteInteger(QStringLiteral("Siec"), QStringLiteral("TerminalID"), terminalId));
        const QString p = QStringLiteral("RESTService\\PaymentTerminal");
        ASSERT_TRUE(l->WriteString(p, QStringLiteral("PaymentTerminalWorkerId"), worker));
        ASSERT_TRUE(l->WriteBool(p, QStringLiteral("PaymentTerminalEnabled"), enabled));
        ASSERT_TRUE(l->WriteBool(p, QStringLiteral("PaymentTerminalCancellationEnabled"), true));
        ASSERT_TRUE(l->WriteBool(p, QStringLiteral("PaymentTerminalWithoutPrinter"), false));
    }

    const QDateTime t1{QDate(2026, 4, 1), QTime(8, 0)};
};

} // namespace

TEST_F(AppToolsTest, GetDBVersionKeepsTwoTenApartFromTwoHundred)
{
    struct Row
    {
        int minor;
        int expected;
    };
    for (const Row r : {Row{128, 2128}, Row{10, 2010}, Row{100, 2100}, Row{5, 2005}, Row{0, 2000}}) {
        SCOPED_TRACE(r.minor);
        exec(QStringLiteral("update tablesver set majversion = 2, minversion = %1").arg(r.minor));
        EXPECT_EQ(TAppDBTools::GetDBVersion(db()), r.expected);
    }
    exec(QStringLiteral("delete from tablesver"));
    EXPECT_EQ(TAppDBTools::GetDBVersion(db()), 0);
}

TEST_F(AppToolsTest, ColumnLookupIgnoresCase)
{
    struct Row
    {
        const char *table, *column;
        bool expected;
    };
    const Row rows[] = {{"POZTOW", "typpoztow", true}, {"poztow", "TYPPOZTOW", true}, {"PozTow", "TypPozTow", true},
                        {"poztow", "no_such_column", false}, {"no_such_table", "id", false}};
    for (const Row &r : rows) {
        SCOPED_TRACE(r.table);
        SCOPED_TRACE(r.column);
        EXPECT_EQ(TAppDBTools::CzyIstniejeKolumna(QString::fromLatin1(r.table), QString::fromLatin1(r.column), db()),
                  r.expected);
    }
}

TEST_F(AppToolsTest, SingleRowLookups)
{
    exec(QStringLiteral("insert into poztow (id, typpoztow) values (7, 3)"));
    exec(QStringLiteral("insert into tankowania (id, poztrsprzid) values (40, 0)"));
    exec(QStringLiteral("insert into tankarch (id, poztrsprzid) values (5, 900)"));
    exec(QStringLiteral("insert into paytermtr (id, docid, tabledok, issuedate, transactiontype, workstationid, workerid, amount) values (1, 12, 104, '2026-01-01 10:00', 1, 3, 4, 10.5), "
                        "(2, 12, 104, '2026-01-02 10:00', 2, 5, 6, 99.1234), (3, 12, 18, '2026-01-03', 9, 9, 9, 1)"));
    exec(QStringLiteral("insert into formplat (id, aktywny, nazwa, typ) values (9, 1, 'Karta B', 4), (8, 1, 'Karta A', 4)"));

    EXPECT_EQ(TAppDBTools::GetTypPozTow(7, db()), 3);
    EXPECT_EQ(TAppDBTools::GetTypPozTow(8, db()), 0);
    EXPECT_EQ(TAppDBTools::FindTankInArch(900, db()), 5);
    EXPECT_EQ(TAppDBTools::FindTankInArch(901, db()), 0);
    EXPECT_TRUE(TAppDBTools::SavePozTrSprzInTank(40, 777, db()));
    EXPECT_EQ(TAppDBTools::GetPozTrSprzFromTank(40, db()), 777);
    EXPECT_EQ(TAppDBTools::GetPozTrSprzFromTank(41, db()), 0);

    int ws = -1, worker = -1, type = -1;
    Currency amount = Currency::fromInt(1);
    TAppDBTools::GetInfoFromPayTermTr(12, 104, ws, worker, type, amount, db());
    EXPECT_EQ(std::tuple(ws, worker, type, amount.raw()), std::tuple(5, 6, 2, qint64(991234)));
    TAppDBTools::GetInfoFromPayTermTr(13, 104, ws, worker, type, amount, db());
    EXPECT_EQ(std::tuple(ws, worker, type, amount.raw()), std::tuple(0, 0, 0, qint64(0)));

    int fp = -1;
    QString name;
    TAppDBTools::GetFormaPlatnosciFromType(4, fp, name, db());
    EXPECT_EQ(fp, 8);
    EXPECT_EQ(name, QStringLiteral("Karta A"));
    TAppDBTools::GetFormaPlatnosciFromType(77, fp, name, db());
    EXPECT_EQ(fp, 0);
    EXPECT_TRUE(name.isEmpty());
}

TEST_F(AppToolsTest, PaymentFormsOfADocumentAndTheirHistory)
{
    exec(QStringLiteral("insert into formplat (id, aktywny, nazwa, typ) values (1, 1, 'Gotówka', 1), (4, 1, 'Karta', 4)"));
    exec(QStringLiteral("insert into fpldok (id, dokid, tabledok, formaplid, terminpl, kwota) values (1, 50, 104, 1, 0, 10.5), (2, 50, 18, 4, 14, 20), (3, 50, 104, 4, 0, 5)"));
    exec(QStringLiteral("insert into uzytkownik (id, imie, nazwisko) values (3, 'Jan', 'Nowak')"));

    VirtualTable vt;
    TAppDBTools::GetFormaPlatnosciFromDok(50, 12, 0, vt, db());
    EXPECT_EQ(vt.rows.size(), 2); // a receipt: table code 104
    EXPECT_EQ(vt.fields.last(), QStringLiteral("idVersion"));
    exec(QStringLiteral("update fpldok set formaplid = 4 where id = 1"));
    TAppDBTools::GetFormaPlatnosciFromDok(50, 12, 1, vt, db());
    ASSERT_EQ(vt.rows.size(), 4);
    EXPECT_EQ(vt.rows.at(0).last().toInt(), 0);
    EXPECT_EQ(vt.rows.at(3).last().toInt(), 1);

    VirtualTable sales;
    TAppDBTools::GetFormaPlatnosciFromDok(50, 2, 0, sales, db());
    EXPECT_EQ(sales.rows.size(), 1); // any other type: table code 18

    FplHistoryLookups lookups;
    lookups.documentNumber = [](int, int) { return QStringLiteral("PA/1"); };
    lookups.documentDate = [](int, int) { return QDateTime(QDate(2026, 3, 1), QTime(9, 0)); };
    lookups.userId = [] { return 3; };
    lookups.workstation = 2;
    lookups.now = [this] { return t1; };
    TAppDBTools::SaveFormaPlatnosciHistoryFromDok(50, 12, vt, lookups, db());
    EXPECT_EQ(rows(QStringLiteral("select tabledok, dokid, doktype, doknumer, formaplid, formaplnazwa, formaplkwota, "
                                  "formaplversion, to_char(data, 'YYYY-MM-DD HH24:MI'), uzytkowniknazwa, stanowiskoid "
                                  "from fploperacje order by id")),
              "115 50 12 PA/1 1 Gotówka 10.5000 0 2026-04-01 08:00 Nowak Jan 2 | "
              "115 50 12 PA/1 4 Karta 5.0000 0 2026-04-01 08:00 Nowak Jan 2 | "
              "115 50 12 PA/1 4 Karta 10.5000 1 2026-04-01 08:00 Nowak Jan 2 | "
              "115 50 12 PA/1 4 Karta 5.0000 1 2026-04-01 08:00 Nowak Jan 2");
}

TEST_F(AppToolsTest, PaymentMethodsWithTerminalsAndFilters)
{
    exec(QStringLiteral("insert into formplat (id, aktywny, nazwa, typ) values (1, 1, 'Gotówka', 1), (2, 0, 'Stara', 1), "
                        "(4, 1, 'Karta', 4)"));
    exec(QStringLiteral("insert into paytermconfiguration (id, active, terminalname, useterminalname, paymentmethodid, workstationid, workerid, cancelenabled, withoutprint) values (1, 1, 'Terminal A', 1, 4, 7, 1, 1, 0), "
                        "(2, 1, 'Terminal B', 0, 4, 8, 2, 1, 0), (3, 0, 'Wyłączony', 1, 4, 7, 3, 1, 0)"));
    struct Row
    {
        bool onlyTerminals;
        int workstation, onlyMethod;
        std::string expected;
    };
    const Row cases[] = {
        {false, 0, 0, "1 Gotówka 0 0 | 4 Karta 2 8 | 4 Terminal A 1 7"},
        {true, 0, 0, "4 Karta 2 8 | 4 Terminal A 1 7"},
        {false, 7, 0, "1 Gotówka 0 0 | 4 Terminal A 1 7"},
        {false, 0, 1, "1 Gotówka 0 0"},
    };
    for (const Row &c : cases) {
        SCOPED_TRACE(c.expected);
        QStringList sql;
        TAppDBTools::ReplacePaymentMethodsWithTerminals(sql, c.onlyTerminals, c.workstation, c.onlyMethod);
        EXPECT_EQ(sql.last(), QStringLiteral(" ORDER BY NAZWA ASC, TYP ASC"));
        EXPECT_EQ(rows(QStringLiteral("select id, nazwa, configid, workstationid from (%1) x").arg(sql.join(QLatin1Char('\n')))),
                  c.expected);
    }
}

TEST_F(AppToolsTest, MigrationOfTerminalSettingsRunsOnceAndSkipsDserv)
{
    exec(QStringLiteral("insert into formplat (id, aktywny, nazwa, typ) values (4, 1, 'Karta', 4)"));
    exec(QStringLiteral("insert into paytermconfiguration (id, active, terminalname, useterminalname, paymentmethodid, workstationid, workerid, cancelenabled, withoutprint) values (99, 1, 'Stary', 1, 4, 1, 1, 1, 0)"));
    terminal(QStringLiteral("KASA1"), 11, QStringLiteral("5"), true);
    terminal(QStringLiteral("KASA2"), 12, QStringLiteral("6"), false);
    terminal(QStringLiteral("DSERV"), 13, QStringLiteral("7"), true);

    AddAndModifyRegisterValues(db(), InstallationDefaults{}, [this] { return t1; });

    EXPECT_EQ(rows(QStringLiteral("select active, terminalname, useterminalname, paymentmethodid, workstationid, workerid, "
                                  "cancelenabled, withoutprint from paytermconfiguration order by id")),
              "1 Karta KASA1 1 4 11 5 1 0");
    auto g = reg(QStringLiteral("\\GLOBAL"));
    EXPECT_EQ(g->ReadDateTime(QStringLiteral("Serwis"), QStringLiteral("PaymentTerminalMigrateRegistrySettings"), {}), t1);
    EXPECT_EQ(g->ReadDateTime(QStringLiteral("Serwis"), QStringLiteral("PaymentTerminalDeleteRegistrySettings"), {}), t1);
    EXPECT_TRUE(g->ReadBool(QStringLiteral("Serwis"), QStringLiteral("PaymentTerminalConfigurationFirstRun"), false));
    EXPECT_FALSE(g->ReadBool(QStringLiteral("Dokumenty"), QStringLiteral("KWSKor"), true));
    EXPECT_EQ(g->ReadString(QStringLiteral("DoCentrali"), QStringLiteral("CentralaAPIKey"), QString()), QStringLiteral("ApiKey "));
    for (const QString &ws : {QStringLiteral("KASA1"), QStringLiteral("KASA2"), QStringLiteral("DSERV")}) {
        SCOPED_TRACE(ws.toStdString());
        auto l = reg(QStringLiteral("\\WORKSTATIONS\\") + ws);
        EXPECT_FALSE(l->ValueExists(QStringLiteral("RESTService\\PaymentTerminal"), QStringLiteral("PaymentTerminalEnabled")));
        EXPECT_FALSE(l->ValueExists(QStringLiteral("RESTService\\PaymentTerminal"), QStringLiteral("PaymentTerminalWorkerId")));
        EXPECT_TRUE(l->ValueExists(QStringLiteral("Siec"), QStringLiteral("TerminalID")));
    }

    // Later starts move nothing more.
    terminal(QStringLiteral("KASA3"), 14, QStringLiteral("8"), true);
    AddAndModifyRegisterValues(db(), InstallationDefaults{}, [] { return QDateTime(QDate(2026, 5, 1), QTime(8, 0)); });
    EXPECT_EQ(rows(QStringLiteral("select count(*) from paytermconfiguration")), "1");
    EXPECT_EQ(g->ReadDateTime(QStringLiteral("Serwis"), QStringLiteral("PaymentTerminalMigrateRegistrySettings"), {}), t1);
}

TEST_F(AppToolsTest, NothingToMigrateKeepsTheTableAndIsDone)
{
    exec(QStringLiteral("insert into paytermconfiguration (id, active, terminalname, useterminalname, paymentmethodid, workstationid, workerid, cancelenabled, withoutprint) values (99, 1, 'Stary', 1, 4, 1, 1, 1, 0)"));
    terminal(QStringLiteral("KASA2"), 12, QStringLiteral("6"), false);
    EXPECT_EQ(TAppDBTools::MigratePaymentTerminalsRegistrySettings(db(), [this] { return t1; }), t1);
    EXPECT_EQ(rows(QStringLiteral("select id from paytermconfiguration")), "99");
}

TEST_F(AppToolsTest, FailedMigrationIsTriedAgainAtTheNextRun)
{
    terminal(QStringLiteral("KASA1"), 11, QStringLiteral("pięć"), true); // not a number
    EXPECT_FALSE(TAppDBTools::MigratePaymentTerminalsRegistrySettings(db(), [this] { return t1; }).isValid());
    AddAndModifyRegisterValues(db(), InstallationDefaults{}, [this] { return t1; });
    auto g = reg(QStringLiteral("\\GLOBAL"));
    EXPECT_FALSE(g->ValueExists(QStringLiteral("Serwis"), QStringLiteral("PaymentTerminalMigrateRegistrySettings")));
    EXPECT_TRUE(reg(QStringLiteral("\\WORKSTATIONS\\KASA1"))
                    ->ValueExists(QStringLiteral("RESTService\\PaymentTerminal"), QStringLiteral("PaymentTerminalEnabled")));
}

TEST_F(AppToolsTest, StepSettingsWhenMissingAndAlways)
{
    auto g = reg(QStringLiteral("\\GLOBAL"));
    terminal(QStringLiteral("KASA1"), 11, QStringLiteral("5"), true);
    ASSERT_TRUE(g->WriteInteger(QStringLiteral("Sprzedaz"), QStringLiteral("HistoriaTankowanWg"), 3));
    ASSERT_TRUE(g->WriteString(QStringLiteral("WendrakLoyalty"), QStringLiteral("LoyaltyCardPrefix"), QStringLiteral("Q")));
    InstallationDefaults d;
    d.webServiceHost = QStringLiteral("ws.example.test");
    d.webServiceApiKey = QStringLiteral("K1");
    auto local = [this](const QString &station) { return reg(QStringLiteral("\\WORKSTATIONS\\") + station); };

    stepsettings::Settings_2112_2113(*g, d);
    stepsettings::Settings_2124_2125(*g, local, d);
    stepsettings::Settings_2125_2126(*g, local);

    EXPECT_EQ(g->ReadInteger(QStringLiteral("Sprzedaz"), QStringLiteral("HistoriaTankowanWg"), 0), 1);
    EXPECT_EQ(g->ReadString(QStringLiteral("VeloxWebService\\GusKonfig"), QStringLiteral("AdresIPWebService"), QString()),
              QStringLiteral("ws.example.test:8000"));
    EXPECT_EQ(g->ReadString(QStringLiteral("WendrakLoyalty"), QStringLiteral("LoyaltyCardPrefix"), QString()),
              QStringLiteral("Q"));
    EXPECT_EQ(g->ReadString(QStringLiteral("VeloxWebService"), QStringLiteral("ApiKey"), QString()),
              QStringLiteral("ApiKey K1"));
    EXPECT_DOUBLE_EQ(g->ReadFloat(QStringLiteral("Watchdog"), QStringLiteral("WatchdogWarnSize"), 0), 10.5);
    auto l = local(QStringLiteral("KASA1"));
    EXPECT_EQ(l->ReadString(QStringLiteral("RESTService\\Fisk"), QStringLiteral("FiskUrl"), QString()),
              QStringLiteral("http://127.0.0.1:5000/device-api"));
    // Existing values keep their content.
    EXPECT_TRUE(l->ReadBool(QStringLiteral("RESTService\\PaymentTerminal"), QStringLiteral("PaymentTerminalEnabled"), false));
    EXPECT_EQ(l->ReadString(QStringLiteral("RESTService\\PaymentTerminal"), QStringLiteral("PaymentTerminalWorkerId"), QString()),
              QStringLiteral("5"));
}
