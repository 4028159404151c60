/*
 * Writes the settings that go with the later schema steps and, at each call of
 * AddAndModifyRegisterValues, the ones that every start has to find in place. The deployment
 * values travel in an InstallationDefaults read from the machine settings, so the step functions
 * touch only the accessors they are given. All writes pass through the small typed writers, which
 * decide between overwriting and filling a gap and turn a failed write into an exception. In an
 * upgrade run that exception makes the driver roll back the version in progress.
 */
#include "db/upgrade/stepsettings.h"

#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/util/strconv.h"
#include "db/session/apptools.h"
#include "platform/machinesettings.h"

#include <stdexcept>

namespace vask::db {

InstallationDefaults InstallationDefaults::fromMachineSettings()
{
    const platform::MachineSettings m;
    const QString key = QStringLiteral("\\Software\\Velox\\Defaults");
    InstallationDefaults d;
    d.webServiceHost = m.readString(key, QStringLiteral("WebServiceHost"));
    d.mapApiUrl = m.readString(key, QStringLiteral("MapApiUrl"));
    d.smsApiToken = m.readString(key, QStringLiteral("SmsApiToken"));
    d.webServiceApiKey = m.readString(key, QStringLiteral("WebServiceApiKey"));
    d.centralaApiKey = m.readString(key, QStringLiteral("CentralaApiKey"));
    return d;
}

namespace stepsettings {

namespace {
// Turns the accessor's false return into an exception that names the full setting, for instance
// "Dokumenty\KWSKor". Without it a step could commit with some of its settings missing.
void check(bool ok, const QString &path, const QString &ident)
{
    if (!ok)
        throw std::runtime_error(("Błąd zapisu ustawienia " + path + "\\" + ident).toStdString());
}
} // namespace

// With always = false the existence test guards the write, so a value changed at the site survives
// and a repeated run changes nothing. An existing value counts even when it is empty or equals
// false. The four writers below follow the same rule for their types.
void writeBool(TRegAccess &reg, const QString &path, const QString &ident, bool value, bool always)
{
    if (always || !reg.ValueExists(path, ident))
        check(reg.WriteBool(path, ident, value), path, ident);
}

void writeInteger(TRegAccess &reg, const QString &path, const QString &ident, qint32 value, bool always)
{
    if (always || !reg.ValueExists(path, ident))
        check(reg.WriteInteger(path, ident, value), path, ident);
}

void writeFloat(TRegAccess &reg, const QString &path, const QString &ident, double value, bool always)
{
    if (always || !reg.ValueExists(path, ident))
        check(reg.WriteFloat(path, ident, value), path, ident);
}

void writeString(TRegAccess &reg, const QString &path, const QString &ident, const QString &value, bool always)
{
    if (always || !reg.ValueExists(path, ident))
        check(reg.WriteString(path, ident, value), path, ident);
}

void writeDateTime(TRegAccess &reg, const QString &path, const QString &ident, const QDateTime &value, bool always)
{
    if (always || !reg.ValueExists(path, ident))
        check(reg.WriteDateTime(path, ident, value), path, ident);
}

void Settings_2112_2113(TRegAccess &g, const InstallationDefaults &d)
{
    // The port is added only to a known host: "ws1" becomes "ws1:8000", while a missing machine
    // setting is stored as an empty address instead of a bare ":8000".
    const QString ws = d.webServiceHost.isEmpty() ? QString() : d.webServiceHost + S(":8000");
    writeBool(g, S("Dokumenty"), S("KorektaDanychOdbiorcy_EdNIP"), false, true);
    writeInteger(g, S("Sprzedaz"), S("HistoriaTankowanWg"), 1, true);
    writeString(g, S("VeloxWebService\\GusKonfig"), S("AdresIPWebService"), ws, true);
    writeString(g, S("VeloxWebService\\CenyZeltoKonfig\\"), S("AdresIPWebService"), ws, true);
}

void Settings_2113_2114(TRegAccess &g)
{
    writeBool(g, S("Dokumenty"), S("WszystkieFVWZSplitPayment"), false, true);
}

void Settings_2124_2125(TRegAccess &g, const LocalRegFactory &localFor, const InstallationDefaults &d)
{
    // Passed as 'always' to each write below, for the global tree and the workstations alike, so
    // the step only fills gaps.
    const bool m = false;
    writeString(g, S("DoCentrali"), S("CentralaURL"), S("http://localhost"), m);
    writeBool(g, S("Sprzedaz"), S("ZdejmijZMagazynuTowarZlozony"), false, m);
    writeFloat(g, S("Watchdog"), S("WatchdogWarnSize"), 10.5, m);
    writeString(g, S("Watchdog"), S("SmsApiToken"), d.smsApiToken, m);
    writeString(g, S("VeloxWebService\\SIMAPKA"), S("LOGIN"), QString(), m);
    writeString(g, S("VeloxWebService\\SIMAPKA"), S("PASSWORD"), QString(), m);
    writeString(g, S("VeloxWebService\\SIMAPKA"), S("URL_API"), S("http://localhost:8080/simapka"), m);
    writeString(g, S("VeloxWebService\\SIMAPKA"), S("URL_SIMAPKA"), d.mapApiUrl, m);
    writeInteger(g, S("VeloxWebService\\SIMAPKA"), S("SELLPOINTID"), 0, m);
    writeString(g, S("VeloxWebService\\Discount"), S("DiscountUrl"), S("http://localhost"), m);
    writeString(g, S("VeloxWebService\\Discount"), S("DiscountListenerPort"), S("9292"), m);
    // The prefix is part of the stored value. It is written even when the machine setting is
    // empty, and then the value is "ApiKey " alone; since it exists from then on, a later run
    // leaves it as it is.
    writeString(g, S("VeloxWebService"), S("ApiKey"), S("ApiKey ") + d.webServiceApiKey, m);
    writeBool(g, S("WendrakLoyalty"), S("On"), false, m);
    writeString(g, S("WendrakLoyalty"), S("LoyaltyCardPrefix"), S("T"), m);
    writeString(g, S("WendrakLoyalty"), S("PrizeCardPrefix"), S("N"), m);
    writeString(g, S("WendrakLoyalty"), S("ApiURL"), QString(), m);
    writeString(g, S("WendrakLoyalty"), S("ApiKey"), QString(), m);
    writeBool(g, S("DoCentrali"), S("Cennik"), false, m);
    // The station names come from the global accessor, but each station's values go through an
    // accessor of its own, which lives for one turn of the loop.
    for (const QString &station : g.GetWorkstationNames()) {
        std::unique_ptr<TRegAccess> l = localFor(station);
        // A station without an accessor fails the whole step instead of being skipped, so the step
        // cannot succeed with some stations lacking their values.
        if (!l)
            throw std::runtime_error(("Brak ustawień stanowiska " + station).toStdString());
        writeBool(*l, S("RESTService\\DeviceAPI"), S("DeviceApiUruchom"), true, m);
        writeString(*l, S("RESTService\\DeviceAPI"), S("DeviceApiPath"), S(".\\DeviceApi\\"), m);
        writeString(*l, S("RESTService\\Fisk"), S("FiskUrl"), S("http://127.0.0.1:5000/device-api"), m);
        writeString(*l, S("RESTService\\Fisk"), S("FiskWorkerId"), S("1"), m);
        writeString(*l, S("RESTService\\PaymentTerminal"), S("PaymentTerminalUrl"), S("http://127.0.0.1:5000/device-api"), m);
        writeString(*l, S("RESTService\\PaymentTerminal"), S("PaymentTerminalWorkerId"), S("2"), m);
    }
}

void Settings_2125_2126(TRegAccess &g, const LocalRegFactory &localFor)
{
    const bool m = false;
    const QString b = S("BROVINEX");
    writeInteger(g, b, S("LastSentTankArchId"), 0, m);
    writeInteger(g, b, S("LastPZId"), 0, m);
    writeString(g, b, S("NotificationEmailAddress"), QString(), m);
    writeBool(g, b, S("TankArchJob"), false, m);
    writeBool(g, b, S("PZJob"), false, m);
    writeBool(g, b, S("ApiPZJob"), false, m);
    writeBool(g, b, S("ApiTankArchJob"), false, m);
    writeInteger(g, b, S("ApiLastSentTankArchId"), 0, m);
    writeInteger(g, b, S("ApiLastPZId"), 0, m);
    writeString(g, b, S("ApiUrl"), QString(), m);
    writeString(g, b, S("ApiKey"), QString(), m);
    writeString(g, S("VeloxWebService\\MAILAPI"), S("MailApiURL"), S("http://localhost:8080/mailApi"), m);
    writeString(g, S("VeloxWebService\\MAILAPI"), S("MailApiKey"), QString(), m);
    writeString(g, S("VaskConnect"), S("CallbackUrl"), QString(), m);
    writeString(g, S("WendrakLoyalty"), S("AwardCardPrefix"), S("A"), m);
    for (const QString &station : g.GetWorkstationNames()) {
        std::unique_ptr<TRegAccess> l = localFor(station);
        if (!l)
            throw std::runtime_error(("Brak ustawień stanowiska " + station).toStdString());
        // These add to the group that the step to 2.125 began with the terminal's address and
        // worker id. Only cancellation starts switched on.
        writeBool(*l, S("RESTService\\PaymentTerminal"), S("PaymentTerminalEnabled"), false, m);
        writeBool(*l, S("RESTService\\PaymentTerminal"), S("PaymentTerminalWithoutPrinter"), false, m);
        writeBool(*l, S("RESTService\\PaymentTerminal"), S("PaymentTerminalCancellationEnabled"), true, m);
    }
}

} // namespace stepsettings

// Fills the two defaults on each call, then moves the payment-terminal settings at most once. The
// stored migration time is the guard: a call that finds it returns before the move, the deletion
// and the first-run flag.
void AddAndModifyRegisterValues(const QSqlDatabase &db, const InstallationDefaults &defaults,
                                const Clock *clock)
{
    using namespace stepsettings;
    // The accessor and both TAppDBTools calls below are given the same connection, the one the
    // caller passed in.
    TRegAccess g(std::make_shared<FixedSession>(db));
    g.SetDefaultPath(QStringLiteral("\\GLOBAL"), false);
    writeBool(g, S("Dokumenty"), S("KWSKor"), false, false);
    writeString(g, S("DoCentrali"), S("CentralaAPIKey"), S("ApiKey ") + defaults.centralaApiKey, false);
    const QDateTime done = g.ReadDateTime(S("Serwis"), S("PaymentTerminalMigrateRegistrySettings"), QDateTime());
    // A missing value reads as an invalid QDateTime and 1899-12-30 00:00 is the zero date, so
    // neither counts as done. A stored 2024-05-01 does, and ends the call here.
    if (done.isValid() && done.toMSecsSinceEpoch() > QDateTime(QDate(1899, 12, 30), QTime(0, 0)).toMSecsSinceEpoch())
        return;
    // The copy has to come before the deletion. When no valid time comes back, the return below
    // leaves the old settings undeleted and the marker unset.
    const QDateTime t = TAppDBTools::MigratePaymentTerminalsRegistrySettings(db, clock);
    if (!t.isValid())
        return; // tried again at the next run
    writeDateTime(g, S("Serwis"), S("PaymentTerminalMigrateRegistrySettings"), t, true);
    const QDateTime deleted = TAppDBTools::DeletePaymentTerminalsRegistrySettings(db, clock);
    // A deletion without a valid time is recorded as the zero date and does not raise. It is not
    // repeated by later calls, because the migration time stored above already ends them at the
    // check.
    writeDateTime(g, S("Serwis"), S("PaymentTerminalDeleteRegistrySettings"),
                  deleted.isValid() ? deleted : QDateTime(QDate(1899, 12, 30), QTime(0, 0)), true);
    // Reached only in the call that made the move, so later calls do not set the flag again.
    writeBool(g, S("Serwis"), S("PaymentTerminalConfigurationFirstRun"), true, true);
}

} // namespace vask::db
