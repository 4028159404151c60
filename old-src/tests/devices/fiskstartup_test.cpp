/*
 * Tests the fiscal printer's part in the program start. The lower layers come first: the texts
 * made from a worker's fields and the parsing of the service's worker list. The fixture then runs
 * the start against a simulated service, with the printer's answer and the station's VAT rates set
 * by helpers. Results show in the Siec registry values, in the warnings kept by a recording prompt
 * and in the logs. The last test checks that the module offers these steps as startup hooks and
 * creates and drops the manager.
 */
#include "workstationsettings.h"

#include "core/ui/actionopeners.h"
#include "core/ui/moduleregistration.h"
#include "core/ui/prompt.h"
#include "core/ui/startuphooks.h"
#include "devices/fiscal/deviceapitools.h"
#include "devices/fiscal/devicejson.h"
#include "devices/fiscal/fiskreggetconfig.h"
#include "devices/fiscal/fiskrestmanager.h"
#include "devices/fiscal/fiskstartup.h"
#include "platform/machinesettings.h"
#include "support/builders.h"
#include "support/deviceapisimulator.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::devices;
using Step = test::DeviceApiSimulator::Step;
using Reply = test::HttpTestServer::Reply;

namespace vask::devices {
// Has to stay outside the unnamed namespace below, where the same line would declare a different
// function with internal linkage.
ModuleRegistration FiskModule();
}

namespace {

// A port of this machine where no server is expected, so a request fails without leaving the
// machine.
const QString kNothingListens = QStringLiteral("http://127.0.0.1:9/device-api");

// Keeps each message as "caption: text".
class RecordingPrompt : public Prompt
{
public:
    // Installs itself and keeps the prompt it replaced, which the destructor puts back. Nested
    // instances must therefore end in reverse order of creation.
    RecordingPrompt() : m_old(setPrompt(this)) {}
    ~RecordingPrompt() override { setPrompt(m_old); }
    // Answers Ok at once, so a warning cannot hold up a test with a dialog.
    StandardButton message(PromptParent, Icon, const QString &caption, const QString &text, StandardButtons) override
    {
        shown << caption + QStringLiteral(": ") + text;
        return Ok;
    }
    QStringList shown;

private:
    Prompt *m_old;
};

TEST(FiskRestWorkerTest, TheDescriptionNamesTheFamilyAndTheWorker)
{
    // Types 0 and 4 share the plain KVD text. A number outside 0 to 10 is shown as it stands, and
    // the name is trimmed.
    struct Case
    {
        int serviceType;
        const char *name;
        const char *expected;
    } cases[] = {
        {0, "Drukarka", "KVD (Drukarka)"},
        {1, "Drukarka", "KVD Novitus (Drukarka)"},
        {2, "D", "KVD Posnet (D)"},
        {3, "D", "KVD Elzab (D)"},
        {4, "D", "KVD (D)"},
        {5, "D", "KVD EService (D)"},
        {6, "D", "KVD Pep (D)"},
        {7, "D", "KVD FirstDataPolCard (D)"},
        {8, "D", "KVD Elavon (D)"},
        {9, "D", "KVD PayTel (D)"},
        {10, "D", "KVD ItCard (D)"},
        {11, "  Terminal 2  ", "KVD Typ: 11 (Terminal 2)"},
        {-1, "D", "KVD Typ: -1 (D)"},
    };
    for (const Case &c : cases) {
        TFiskRestWorker w;
        w.serviceType = c.serviceType;
        w.Name = QString::fromUtf8(c.name);
        EXPECT_EQ(w.GetServiceInfo(), QString::fromUtf8(c.expected)) << c.serviceType;
    }
}

TEST(FiskRestWorkerTest, ThePortJoinsAddressAndPortName)
{
    struct Case
    {
        const char *address;
        const char *com;
        const char *expected;
    } cases[] = {{"", "COM3", "COM3"}, {"10.0.0.5", "", "10.0.0.5"}, {" 10.0.0.5", "COM1 ", "10.0.0.5COM1"}};
    // Each part is trimmed and the two are joined without a separator, so an empty part leaves the
    // other alone.
    for (const Case &c : cases) {
        TFiskRestWorker w;
        w.addressIP = QString::fromLatin1(c.address);
        w.comName = QString::fromLatin1(c.com);
        EXPECT_EQ(w.GetPort(), QString::fromLatin1(c.expected));
    }
}

TEST(FiskRegGetConfigTest, TheArrayGivesTheWorkersInOrder)
{
    TFiskRegGetConfig config;
    config.ParseArray(QStringLiteral(
        R"([{"serviceType":2,"tid":"T1","addressIP":"","comName":"COM2","url":"u","id":7,"name":"Kasa","type":3,"extra":1},)"
        R"({"serviceType":1,"name":"Pierwsza","type":1,"comName":"COM1","addressIP":"10.0.0.1"},)"
        R"({"serviceType":3,"name":"Druga","type":1}])"));
    ASSERT_EQ(config.Workers.size(), 3u);
    EXPECT_EQ(config.Workers[0]->tid, QStringLiteral("T1"));
    EXPECT_EQ(config.Workers[0]->id, 7);
    EXPECT_EQ(config.Workers[0]->typeOf, 3);
    EXPECT_EQ(config.Workers[0]->Name, QStringLiteral("Kasa"));
    // Two workers have type 1, and the first in the array wins. The pointer refers to an entry of
    // the list, so do not use it after the next ParseArray.
    const TFiskRestWorker *printer = config.GetBy(1);
    ASSERT_NE(printer, nullptr);
    EXPECT_EQ(printer->Name, QStringLiteral("Pierwsza"));
    EXPECT_EQ(config.GetBy(4), nullptr);

    config.ParseArray(QStringLiteral("[]"));
    EXPECT_TRUE(config.Workers.empty());
    EXPECT_EQ(config.GetBy(1), nullptr);

    // An object, text that is not JSON and an array whose element is not an object are errors; the
    // empty array above is not.
    for (const char *bad : {"{}", "not json", "[1]"})
        EXPECT_THROW(config.ParseArray(QString::fromLatin1(bad)), json::Error) << bad;
}

// The service's workers and the start's checks, against the simulated service.
class FiskStartupTest : public test::WorkstationSettingsTest
{
protected:
    void SetUp() override
    {
        WorkstationSettingsTest::SetUp();
        if (HasFatalFailure())
            return;
        useUrl(sim.url());
        local->WriteString(QStringLiteral("RESTService\\Fisk"), QStringLiteral("FiskWorkerId"), QStringLiteral("1"));
        // The service is the simulator: nothing is to be started.
        local->WriteBool(QStringLiteral("RESTService\\DeviceAPI"), QStringLiteral("DeviceApiUruchom"), false);
    }
    void TearDown() override
    {
        ResetDeviceApiTools();
        WorkstationSettingsTest::TearDown();
    }
    void useUrl(const QString &url)
    {
        local->WriteString(QStringLiteral("RESTService\\Fisk"), QStringLiteral("FiskUrl"), url);
    }
    FiskStartupHost host() { return FiskStartupHost{db(), local.get(), nullptr, &logs.clock}; }
    // The file name is appended straight to the Log value, which must therefore end in a
    // separator. A missing file reads as empty text, which tests take as nothing logged.
    QString errorLog() const
    {
        QFile f(platform::MachineSettings().readString(QStringLiteral("\\Software\\Velox\\Log"), QStringLiteral("Log"))
                + QStringLiteral("vask_err.log"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    QString siec(const char *value) { return stored("Siec", value); }

    // The printer's answers: its number, its clock 'minutes' off ours, and its rates.
    void printer(int minutes, const QByteArray &rates = R"("vatA":23,"vatB":8,"vatC":101,"vatD":101,)"
                                                        R"("vatE":100,"vatF":101,"vatG":101)")
    {
        // Uses the same clock that host() passes on, so the difference comes from the minutes
        // asked for. The text is in UTC, so the comparison has to allow for the time zone.
        const QDateTime at = logs.clock.now().addSecs(minutes * 60).toOffsetFromUtc(0);
        sim.setSteps(QStringLiteral("1"),
                     {Step{10, R"({"commandResult":{"uniqueNumber":"BEA12345678","dateTime":")"
                                   + at.toString(Qt::ISODateWithMs).toLatin1() + "\"," + rates + "}}",
                           {}}});
    }
    void stationRates()
    {
        // Wartosc is in hundredths of a percent, and symbols 1, 2, 4 and 64 stand for the letters
        // A, B, C and E. The inactive C has to match the printer's 101, and E with its value of 0
        // the printer's 100.
        test::addVatRate(db(), {.Wartosc = 2300, .Symbol = 1});
        test::addVatRate(db(), {.Wartosc = 800, .Symbol = 2});
        test::addVatRate(db(), {.Aktywna = false, .Wartosc = 500, .Symbol = 4});
        test::addVatRate(db(), {.Wartosc = 0, .Symbol = 64});
        test::addVatRate(db(), {.Wartosc = 700, .Symbol = 16}); // no printer letter
    }

    test::DeviceLogCapture logs;
    test::DeviceApiSimulator sim;
    RecordingPrompt prompt;
};

TEST_F(FiskStartupTest, GetReadsTheWorkersWithTheKeyAndShortTimeOuts)
{
    sim.setConfigs(R"([{"serviceType":1,"name":"FP","type":1,"comName":"COM1"}])");
    TFiskRegGetConfig config(local.get());
    ASSERT_TRUE(config.Get());
    ASSERT_EQ(config.Workers.size(), 1u);
    const auto requests = sim.requests();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].method, QStringLiteral("GET"));
    EXPECT_EQ(requests[0].path, QStringLiteral("/device-api/configs"));

    // The simulator now wants a key that this client does not send. The workers of the first call
    // must go, or a failed call would seem to have delivered them.
    sim.requireKey("inny");
    EXPECT_FALSE(config.Get());
    EXPECT_TRUE(config.Workers.empty());
    EXPECT_TRUE(errorLog().isEmpty()) << "a refusal below 500 is not logged";
}

TEST_F(FiskStartupTest, GetLogsAFailureInTheErrorLog)
{
    struct Case
    {
        const char *name;
        std::function<void()> arrange;
    } cases[] = {
        {"not an array", [&] { sim.setConfigs("{\"a\":1}"); }},
        {"service down", [&] { useUrl(kNothingListens); }},
    };
    // The log file grows from case to case, so the expected count rises by one each time.
    int lines = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        TFiskRegGetConfig config(local.get());
        EXPECT_FALSE(config.Get());
        EXPECT_TRUE(config.Workers.empty());
        const QString text = errorLog();
        EXPECT_EQ(text.count(QStringLiteral(" - Pobieranie Konfiguracji KVD ")), ++lines) << text.toStdString();
    }
}

TEST_F(FiskStartupTest, TheStartRecordsThePrintersWorker)
{
    stationRates();
    printer(0);
    // The terminal stands first, so the printer's worker must be found by its type 1 and not by
    // position.
    sim.setConfigs(R"([{"serviceType":2,"name":"Terminal","type":2,"comName":"COM9"},)"
                   R"({"serviceType":1,"name":" Drukarka ","type":1,"comName":"COM1","addressIP":"10.1.1.1"}])");
    local->WriteString(QStringLiteral("Siec"), QStringLiteral("FiskalnaIPPort"), QStringLiteral("9100"));
    EXPECT_TRUE(InitFiskDevice(host()));
    EXPECT_EQ(siec("FiskalnaTyp"), QStringLiteral("KVD Novitus (Drukarka)"));
    EXPECT_EQ(siec("FiskalnaPort"), QStringLiteral("COM1"));
    EXPECT_EQ(siec("FiskalnaIP"), QStringLiteral("10.1.1.1"));
    EXPECT_EQ(siec("FiskalnaIPPort"), QString());
    EXPECT_TRUE(prompt.shown.isEmpty()) << prompt.shown.join(QLatin1Char('\n')).toStdString();

    // Without a printer's worker only the description is cleared.
    sim.setConfigs("[]");
    EXPECT_TRUE(InitFiskDevice(host()));
    EXPECT_EQ(siec("FiskalnaTyp"), QString());
    EXPECT_EQ(siec("FiskalnaPort"), QStringLiteral("COM1"));
}

// 0.02 of a day is 28.8 minutes, so 28 passes and 29 warns, whether the printer's clock is ahead
// or behind.
TEST_F(FiskStartupTest, TheClockWarnsBeyondTwoHundredthsOfADay)
{
    stationRates();
    struct Case
    {
        int minutes;
        bool warned;
    } cases[] = {{0, false}, {28, false}, {-28, false}, {29, true}, {-29, true}, {600, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.minutes);
        prompt.shown.clear();
        printer(c.minutes);
        EXPECT_TRUE(InitFiskDevice(host()));
        EXPECT_EQ(prompt.shown.contains(QStringLiteral("Ostrzeżenie: Różnica czasu w drukarce jest większa niż 30 minut!")),
                  c.warned)
            << prompt.shown.join(QLatin1Char('\n')).toStdString();
    }
}

TEST_F(FiskStartupTest, TheRatesThatDifferAreListedAndUnusedOnesNamed)
{
    stationRates();
    // A the station's 23 but the printer's 22; C inactive in both; E exempt
    // in the station, unused in the printer.
    printer(0, R"("vatA":22,"vatB":8,"vatC":101,"vatD":101,"vatE":101,"vatF":101,"vatG":101)");
    EXPECT_TRUE(InitFiskDevice(host()));
    // All differences share one message. B agrees, C is unused on both sides, and symbol 16 has no
    // printer letter, so none of them is listed.
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_EQ(prompt.shown[0], QStringLiteral("Ostrzeżenie: Stawki VAT w drukarce fiskalnej różnią się od stawek w "
                                              "systemie:\nA: drukarka 22,00, system 23,00\n"
                                              "E: drukarka nieużywana, system 100,00"));
}

TEST_F(FiskStartupTest, AServiceDownIsLoggedAndTheStartGoesOn)
{
    useUrl(kNothingListens);
    // An empty worker list clears this value, but a service that cannot be reached must leave it
    // as it was.
    local->WriteString(QStringLiteral("Siec"), QStringLiteral("FiskalnaTyp"), QStringLiteral("KVD (stara)"));
    EXPECT_FALSE(InitFiskDevice(host()));
    EXPECT_TRUE(prompt.shown.isEmpty());
    EXPECT_TRUE(logs.text("FiskRest").contains(QStringLiteral("ERROR TFiskRestManager.GetPrinterUniqueNumber ")));
    EXPECT_EQ(siec("FiskalnaTyp"), QStringLiteral("KVD (stara)"));
    EXPECT_TRUE(FiskPrinterUniqueNumber(host()).isEmpty());
}

TEST_F(FiskStartupTest, TheUniqueNumberComesFromAPrinterThatEndedWell)
{
    printer(0);
    EXPECT_EQ(FiskPrinterUniqueNumber(host()), QStringLiteral("BEA12345678"));
    // The answer does carry a number, but the task ended with status 3 and not 10, so the number
    // must be ignored.
    sim.setSteps(QStringLiteral("1"), {Step{3, R"({"commandResult":{"uniqueNumber":"X"}})", {}}});
    EXPECT_TRUE(FiskPrinterUniqueNumber(host()).isEmpty());
}

class NoOpeners : public ActionOpeners
{
public:
    bool Register(const QString &, ActionOpener) override { return true; }
};

TEST_F(FiskStartupTest, TheModuleFillsTheStartsStepsAndHoldsTheProgramsFacade)
{
    const ModuleRegistration module = FiskModule();
    StartupHooks hooks;
    module.startup(hooks);
    EXPECT_TRUE(hooks.InitFiskDevice);
    EXPECT_TRUE(hooks.FiskPrinterUniqueNumber);

    // The manager exists between install() and done(). This check also fails if an earlier test
    // left one behind.
    ASSERT_EQ(FiskRestManager(), nullptr);
    NoOpeners openers;
    ModuleSession session{db(), nullptr, {}, openers};
    module.install(session);
    ASSERT_NE(FiskRestManager(), nullptr);
    EXPECT_EQ(FiskRestManager()->OraSession.connectionName(), db().connectionName());
    module.done();
    EXPECT_EQ(FiskRestManager(), nullptr);
}

} // namespace
