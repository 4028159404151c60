/*
 * Runs the registry settings' upgrade steps on a test database and checks what they leave in the
 * registry and in paytermconfiguration. The fixture's terminal() sets up a workstation's payment
 * terminal, reg() opens a registry path, and exec() and rows() go straight to SQL. Two tests go
 * through AddAndModifyRegisterValues, one with a migration that succeeds and one with a value it
 * cannot convert, and look at the marker under Serwis that is written on success. The last test
 * calls single steps directly, in version order, and tells the values a step overwrites from those
 * it leaves alone.
 */
#include "db/upgrade/stepsettings.h"

#include "../session/apptoolsfixture.h"
#include "db/session/apptools.h"
#include "db/sql/sqlquery.h"

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::db;
using namespace vask::test;

// Three stations go in and one row comes out: KASA1 is enabled, KASA2 is not, and DSERV is enabled
// yet skipped.
TEST_F(AppToolsTest, MigrationOfTerminalSettingsRunsOnceAndSkipsDserv)
{
    exec(QStringLiteral("insert into formplat (id, aktywny, nazwa, typ) values (4, 1, 'Karta', 4)"));
    // The row with id 99 must be gone afterwards: the migration replaces the table's content
    // instead of adding to it.
    exec(QStringLiteral("insert into paytermconfiguration (id, active, terminalname, useterminalname, paymentmethodid, workstationid, workerid, cancelenabled, withoutprint) values (99, 1, 'Stary', 1, 4, 1, 1, 1, 0)"));
    terminal(QStringLiteral("KASA1"), 11, QStringLiteral("5"), true);
    terminal(QStringLiteral("KASA2"), 12, QStringLiteral("6"), false);
    terminal(QStringLiteral("DSERV"), 13, QStringLiteral("7"), true);

    AddAndModifyRegisterValues(db(), InstallationDefaults{}, &clock);

    // Eight columns in nine words: terminalname is "Karta KASA1", the payment form's name followed
    // by the station's. After it come useterminalname 1, payment form 4, workstation 11, worker 5,
    // then 1 and 0.
    EXPECT_EQ(rows(QStringLiteral("select active, terminalname, useterminalname, paymentmethodid, workstationid, workerid, "
                                  "cancelenabled, withoutprint from paytermconfiguration order by id")),
              "1 Karta KASA1 1 4 11 5 1 0");
    auto g = reg(QStringLiteral("\\GLOBAL"));
    EXPECT_EQ(g->ReadDateTime(QStringLiteral("Serwis"), QStringLiteral("PaymentTerminalMigrateRegistrySettings"), {}), t1);
    EXPECT_EQ(g->ReadDateTime(QStringLiteral("Serwis"), QStringLiteral("PaymentTerminalDeleteRegistrySettings"), {}), t1);
    // The default given to a read is the opposite of the expected value, here and for KWSKor, so a
    // value that was never written fails the check.
    EXPECT_TRUE(g->ReadBool(QStringLiteral("Serwis"), QStringLiteral("PaymentTerminalConfigurationFirstRun"), false));
    EXPECT_FALSE(g->ReadBool(QStringLiteral("Dokumenty"), QStringLiteral("KWSKor"), true));
    EXPECT_EQ(g->ReadString(QStringLiteral("DoCentrali"), QStringLiteral("CentralaAPIKey"), QString()), QStringLiteral("ApiKey "));
    // The old settings go from the stations that gave no row too, while TerminalID under Siec has
    // to outlive the clean-up.
    for (const QString &ws : {QStringLiteral("KASA1"), QStringLiteral("KASA2"), QStringLiteral("DSERV")}) {
        SCOPED_TRACE(ws.toStdString());
        auto l = reg(QStringLiteral("\\WORKSTATIONS\\") + ws);
        EXPECT_FALSE(l->ValueExists(QStringLiteral("RESTService\\PaymentTerminal"), QStringLiteral("PaymentTerminalEnabled")));
        EXPECT_FALSE(l->ValueExists(QStringLiteral("RESTService\\PaymentTerminal"), QStringLiteral("PaymentTerminalWorkerId")));
        EXPECT_TRUE(l->ValueExists(QStringLiteral("Siec"), QStringLiteral("TerminalID")));
    }

    // Later starts move nothing more.
    const ManualClock later(QDateTime(QDate(2026, 5, 1), QTime(8, 0)));
    // KASA3 would qualify just as KASA1 did, so a count still at 1 shows that the second run
    // skipped the migration. The later clock does the same for the marker: a rewrite would show 1
    // May instead of t1.
    terminal(QStringLiteral("KASA3"), 14, QStringLiteral("8"), true);
    AddAndModifyRegisterValues(db(), InstallationDefaults{}, &later);
    EXPECT_EQ(rows(QStringLiteral("select count(*) from paytermconfiguration")), "1");
    EXPECT_EQ(g->ReadDateTime(QStringLiteral("Serwis"), QStringLiteral("PaymentTerminalMigrateRegistrySettings"), {}), t1);
}

TEST_F(AppToolsTest, FailedMigrationIsTriedAgainAtTheNextRun)
{
    terminal(QStringLiteral("KASA1"), 11, QStringLiteral("pięć"), true); // not a number
    // An invalid date is how the migration reports failure; the full run below meets the same bad
    // worker number.
    EXPECT_FALSE(TAppDBTools::MigratePaymentTerminalsRegistrySettings(db(), &clock).isValid());
    AddAndModifyRegisterValues(db(), InstallationDefaults{}, &clock);
    auto g = reg(QStringLiteral("\\GLOBAL"));
    // A marker written here would make later runs skip the migration, and the station's terminal
    // would never be moved.
    EXPECT_FALSE(g->ValueExists(QStringLiteral("Serwis"), QStringLiteral("PaymentTerminalMigrateRegistrySettings")));
    // The source values have to survive a failure, since the next attempt reads them again.
    EXPECT_TRUE(reg(QStringLiteral("\\WORKSTATIONS\\KASA1"))
                    ->ValueExists(QStringLiteral("RESTService\\PaymentTerminal"), QStringLiteral("PaymentTerminalEnabled")));
}

TEST_F(AppToolsTest, StepSettingsWhenMissingAndAlways)
{
    auto g = reg(QStringLiteral("\\GLOBAL"));
    terminal(QStringLiteral("KASA1"), 11, QStringLiteral("5"), true);
    // Both values are set before the steps run: the 3 is to be overwritten with 1, the "Q" is to
    // be kept.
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
    // The step adds the port to the configured host, and for ApiKey below it puts "ApiKey " before
    // the configured key.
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
