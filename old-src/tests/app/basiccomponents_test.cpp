/*
 * Starts the program against a test database and checks what the user sees, what lands in the
 * settings and what is released at the end. The fixture's env() builds a start environment out of
 * a recorded prompt, a manual clock, temporary folders and replaceable hooks; TBasicComponents
 * runs the start steps on it, and VaskStart wraps them with the main form and main loop. Many
 * results sit in process-wide state such as StationVars(), DBManager and the settings accessors,
 * so one start has to be gone before the next begins.
 */
#include "app/apptestsupport.h"
#include "app/basiccomponents.h"
#include "app/exitlog.h"
#include "app/simplecomponents.h"
#include "core/settings/stationvars.h"
#include "app/vaskstart.h"
#include "core/log/debugut.h"
#include "core/schedule/schedulerthread.h"
#include "core/settings/multilangman.h"
#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "db/session/odacdbmanager.h"
#include "discounts/discountlog.h"
#include "db/session/mainodac.h"
#include "devices/cards/barcodereader.h"
#include "devices/cards/bcodereasubject.h"
#include "devices/cards/ui/cardsmodule.h"
#include "platform/machinesettings.h"
#include "support/manualclock.h"
#include "support/qtwarnings.h"
#include "support/testdatabase.h"
#include "support/testvalues.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::app;
using namespace vask::test;
using vask::test::s;
using vask::db::SqlQuery;

namespace {

// A station database of the test cluster with the workstations the tests
// name, and a start pointed at it.
class StartupTest : public StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        addWorkstation(QStringLiteral("SERV"));
        global = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        // Paths given to this accessor are relative to \GLOBAL, so "Siec" here means \GLOBAL\Siec.
        global->SetDefaultPath(QStringLiteral("\\GLOBAL"), false);
    }

    // Adds a key below WORKSTATIONS, which itself hangs on the root, parent 0. The parent's id
    // comes from the select, so without a WORKSTATIONS row nothing is inserted and no error is
    // raised.
    void addWorkstation(const QString &name)
    {
        SqlQuery q(db(), QStringLiteral(
            "insert into rejestr (id, securitylevel, parentkeyid, keytype, name, datatype) "
            "select 0, 1000, id, 'K', :n, 'N' from rejestr where parentkeyid = 0 and name = 'WORKSTATIONS'"));
        q.bind(QStringLiteral(":n"), name);
        ASSERT_EXEC(q);
    }

    // The settings of a workstation, read and written beside the program.
    std::unique_ptr<TRegAccess> workstation(const QString &name)
    {
        auto r = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        r->SetDefaultPath(QStringLiteral("\\WORKSTATIONS\\") + name, false);
        return r;
    }

    // Describes a start as the given workstation. Prompt, clock and hooks are passed as pointers
    // to the fixture's members, so they outlive the components, and a test reads the recorded
    // messages straight from its own fixture.
    StartupEnvironment env(const QString &station = QStringLiteral("SERV"))
    {
        const db::ConnectionParams p = database().params();
        StartupEnvironment e;
        // The profile is read later, after env() has returned, so the parameters and the station
        // name are captured by value.
        e.readProfile = [p, station] {
            TProfileValues v;
            v.ProfileName = QStringLiteral("Test");
            v.StationName = station;
            v.DBname = p.database;
            v.User = p.user;
            v.Pass = QStringLiteral("haslo");
            v.ok = true;
            return v;
        };
        e.prompt = &prompt;
        e.clock = &clock;
        e.localServer = {p.host, p.port};
        // Reports success without starting anything: the test database is already running.
        e.startLocalServer = [](const db::MainODACVariables &, QString *) { return true; };
        e.upgradeLogDir = logs.path();
        // The start builds its temporary folder below this root, for example /tmp/SERV/ for the
        // workstation SERV.
        e.installRoot = root.path();
        e.hooks = &hooks;
        return e;
    }

    // First column of the first row, or an empty string when there is no row. A failing query
    // marks the test as failed but does not stop it.
    QString scalar(const QString &sql)
    {
        SqlQuery q(db(), sql);
        EXPECT_TRUE(q.exec()) << s(q.error().message);
        return q.next() ? q.text(0) : QString();
    }

    RecordingPrompt prompt;
    ManualClock clock{QDateTime(QDate(2024, 3, 5), QTime(12, 0))}; // the connect loop's waits move it on
    // Shared by all starts of one test: a hook stays in place until the test replaces it.
    StartupHooks hooks;
    QTemporaryDir logs;
    QTemporaryDir root;
    std::unique_ptr<TRegAccess> global;
};

// The file name carries the machine's date, not that of the manual clock. MakeLogFilePath changes
// the name in place, so the path is opened only after it. A log that cannot be opened gives an
// empty string, and the caller's search then fails.
QString startLogText()
{
    QString path = QStringLiteral("vaskStart_%1.log").arg(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    MakeLogFilePath(path);
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

// Every step writes its device line, in the order of the start, to the
// start-up log too; the steps of subsystems not built yet say "Wyłączony ".
TEST_F(StartupTest, DeviceLinesComeInTheOrderOfTheStart)
{
    TBasicComponents c(env());
    ASSERT_NO_THROW(c.Start());
    const QStringList expected = {
        QStringLiteral("Log startowy OK"),
        QStringLiteral("Profil Test OK"),
        QStringLiteral("Baza danych OK"),
        QStringLiteral("Pliki konfiguracyjne OK"),
        QStringLiteral("Zmienne stacji OK"),
        QStringLiteral("Katalog tymczasowy ") + root.path() + QStringLiteral("/tmp/SERV/ OK"),
        QStringLiteral("Blokady stanowiska Wyłączony "),
        QStringLiteral("Teksty OK"),
        QStringLiteral("Log operacji OK"),
        QStringLiteral("Komputer ") + StationVars().ComputerName,
        QStringLiteral("Okno postępu Wyłączony "),
        QStringLiteral("Filtr wyszukiwania OK"),
        QStringLiteral("Lista asortymentowa Wyłączony "),
        QStringLiteral("Numeracja dokumentów Wyłączony "),
        QStringLiteral("Menedżer wydruków Wyłączony "),
        QStringLiteral("Drukarki OK"),
        QStringLiteral("Drukarka fiskalna Wyłączony "),
        QStringLiteral("Numer drukarki fiskalnej 0"),
        QStringLiteral("Kasa Wyłączony "),
        QStringLiteral("ForCom ... Wyłączony "),
        QStringLiteral("Dystrybutory - tabele Wyłączony "),
        QStringLiteral("Zamówienia zdalne Wyłączony "),
        QStringLiteral("Serwer dystrybutorów Wyłączony "),
        QStringLiteral("Lista dystrybutorów Wyłączony "),
        QStringLiteral("Tester raportów Wyłączony "),
        QStringLiteral("Czytnik kodów kreskowych Wyłączony "),
    };
    EXPECT_EQ(s(c.DeviceLines().join(QLatin1Char('\n'))), s(expected.join(QLatin1Char('\n'))));
    // The file holds the same lines in the same order, each after its time stamp.
    const QString log = startLogText();
    qsizetype at = 0;
    for (const QString &line : expected) {
        // Each search begins behind the previous hit, so a line that stands only earlier in the
        // file does not count, and the order is checked along with the presence.
        const qsizetype found = log.indexOf(line, at);
        ASSERT_GE(found, 0) << s(line);
        at = found + line.size();
    }
    EXPECT_NE(db::DBManager, nullptr);
    // Done() must release the manager, the settings accessor and the session while the object
    // still exists; the destructor then runs after an explicit Done().
    c.Done();
    EXPECT_EQ(db::DBManager, nullptr);
    EXPECT_EQ(GlobalRegAccess(), nullptr);
    EXPECT_EQ(MainSettingsSession(), nullptr);
}

// A fiscal printer the start cannot reach at once is not waited for: one
// device line says why, its checks and the unique number are not asked, and
// the printer is off for the status bar; so too when it is switched off.
TEST_F(StartupTest, AnUnreachableOrSwitchedOffFiscalPrinterIsNotWaitedFor)
{
    struct Case
    {
        const char *name;
        bool switchedOn;
        const char *unavailable;
        const char *line;
        // Expected number of calls, used for the printer check and for the unique number, since
        // both are asked or skipped together.
        int checks;
        bool off;
    } cases[] = {
        {"reachable", true, "", "Drukarka fiskalna OK", 1, false},
        {"service absent", true, "brak usługi urządzeń (brak pliku /x/DeviceApi.exe)",
         "Drukarka fiskalna Wyłączony - brak usługi urządzeń (brak pliku /x/DeviceApi.exe)", 0, true},
        {"switched off", false, "", "Drukarka fiskalna Wyłączony ", 0, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Stored before the start, which reads the switch from the global settings.
        ASSERT_TRUE(global->WriteBool(QStringLiteral("Siec\\StacjaKonf"), QStringLiteral("DrukarkiFiskON"), c.switchedOn));
        // The hooks hold these counters by reference, so they are set anew in each round, before
        // the start that calls them.
        int checks = 0, numbers = 0;
        hooks.InitFiskDevice = [&checks] {
            ++checks;
            return true;
        };
        hooks.FiskPrinterUniqueNumber = [&numbers] {
            ++numbers;
            return QStringLiteral("BEJ 1");
        };
        const QString unavailable = QString::fromUtf8(c.unavailable);
        // A reason makes the start skip the printer. In the "service absent" case the text ends up
        // behind "Wyłączony - " in the device line, both counters stay 0 and the printer number is
        // "0".
        hooks.FiskDeviceUnavailable = [unavailable] { return unavailable; };
        TBasicComponents b(env());
        ASSERT_NO_THROW(b.Start());
        EXPECT_TRUE(b.DeviceLines().contains(QString::fromUtf8(c.line))) << s(b.DeviceLines().join(QLatin1Char('\n')));
        EXPECT_EQ(checks, c.checks);
        EXPECT_EQ(numbers, c.checks);
        EXPECT_EQ(StationVars().DrukarkaFiskWylaczona, c.off);
        // The number from the hook is used only if the printer was asked; otherwise the default
        // "0" stays.
        EXPECT_EQ(StationVars().NumerDrukFisk, c.checks ? QStringLiteral("BEJ 1") : QStringLiteral("0"));
        // Ends this round's start before the next one opens the database again.
        b.Done();
    }
}

// An older database is brought to 2.128 while the program starts, when the
// user agrees; refused, the start ends.
TEST_F(StartupTest, A2127DatabaseIsUpgradedAtStart)
{
    // Makes the database look one minor version older than the program wants.
    exec(QStringLiteral("update tablesver set minversion = 127"));
    prompt.answer = false;
    {
        // The refused start lives in its own block, so that it is gone before the second one
        // begins.
        TBasicComponents c(env());
        try {
            c.Start();
            // Reached only if Start() returned normally, which must not happen after a refusal.
            ADD_FAILURE() << "the start went on at 2.127";
        } catch (const EStartupError &e) {
            EXPECT_EQ(s(e.text()), "NIE MOŻNA SIĘ POŁĄCZYĆ Z BAZĄ DANYCH!");
        }
    }
    // A refusal must leave the version untouched, not half way through an upgrade.
    EXPECT_EQ(s(scalar(QStringLiteral("select minversion from tablesver"))), "127");

    prompt.answer = true;
    // The refused start asked too; without clearing, the count below would be 2.
    prompt.questions.clear();
    TBasicComponents c(env());
    ASSERT_NO_THROW(c.Start());
    EXPECT_EQ(s(scalar(QStringLiteral("select minversion from tablesver"))), "128");
    ASSERT_EQ(prompt.questions.size(), 1);
    EXPECT_TRUE(prompt.questions[0].contains(QStringLiteral("Vask wymaga aktualizacji do wersji (2.128)")))
        << s(prompt.questions[0]);
}

TEST_F(StartupTest, AWorkstationMissingFromTheSettingsStopsTheStart)
{
    // KASA9 is never added in the set-up, so its settings key does not exist.
    TBasicComponents c(env(QStringLiteral("KASA9")));
    try {
        c.Start();
        ADD_FAILURE() << "started without the workstation's settings";
    } catch (const EStartupError &e) {
        EXPECT_EQ(s(e.text()), "NIE MOŻNA OTWORZYĆ PLIKÓW KONFIGURACYJNYCH !!!");
    }
    // Lines written before the exception can still be read from the object; the check for an empty
    // list protects last().
    ASSERT_FALSE(c.DeviceLines().isEmpty());
    EXPECT_TRUE(c.DeviceLines().last().contains(QStringLiteral("[\\WORKSTATIONS\\KASA9]"))) << s(c.DeviceLines().last());
    ASSERT_EQ(prompt.errors.size(), 1);
    EXPECT_TRUE(prompt.errors[0].contains(QStringLiteral("[\\WORKSTATIONS\\KASA9]"))) << s(prompt.errors[0]);
    // A start that broke off has to be released like a finished one, the database manager
    // included.
    c.Done();
    EXPECT_EQ(db::DBManager, nullptr);
    EXPECT_EQ(LocalRegAccess(), nullptr);
}

// The dispenser channel is written once per workstation: the tables on the
// server workstation, the COM link elsewhere; a value already there stays.
TEST_F(StartupTest, PolaczenieDBIsTrueOnServAndFalseElsewhere)
{
    addWorkstation(QStringLiteral("KASA1"));
    addWorkstation(QStringLiteral("KASA2"));
    // Written before the start, so KASA2 tests that an existing value wins over the default false
    // of a station that is not SERV.
    workstation(QStringLiteral("KASA2"))->WriteBool(QStringLiteral("Server_Dystrybutorow"), QStringLiteral("PolaczenieDB"), true);
    struct Case
    {
        const char *station;
        bool expected;
    };
    for (const Case &k : {Case{"SERV", true}, Case{"KASA1", false}, Case{"KASA2", true}}) {
        SCOPED_TRACE(k.station);
        const QString station = QString::fromLatin1(k.station);
        TBasicComponents c(env(station));
        ASSERT_NO_THROW(c.Start());
        EXPECT_EQ(StationVars().PolaczenieDB, k.expected);
        auto ws = workstation(station);
        EXPECT_TRUE(ws->ValueExists(QStringLiteral("Server_Dystrybutorow"), QStringLiteral("PolaczenieDB")));
        // The default passed is the opposite of the expected value, so a missing entry cannot pass
        // as a right one: for SERV the default is false and only a stored true gives true.
        EXPECT_EQ(ws->ReadBool(QStringLiteral("Server_Dystrybutorow"), QStringLiteral("PolaczenieDB"), !k.expected),
                  k.expected);
    }
}

TEST_F(StartupTest, TheDocumentAccessLimitIsOnOnlyAfterTheBaseDate)
{
    {
        TBasicComponents c(env());
        ASSERT_NO_THROW(c.Start());
        EXPECT_FALSE(StationVars().OgraniczenieDostepuDoDokumentow);
    }
    // The first start wrote the base date itself. A limit equal to it counts as switched off; the
    // later date 2024-01-01 stored below switches it on.
    EXPECT_EQ(global->ReadDateTime(QStringLiteral("Dokumenty"), QStringLiteral("DostepDoDokumentowOdDaty"), {}),
              QDateTime(QDate(1899, 12, 31), QTime(0, 0)));

    global->WriteDateTime(QStringLiteral("Dokumenty"), QStringLiteral("DostepDoDokumentowOdDaty"),
                          QDateTime(QDate(2024, 1, 1), QTime(0, 0)));
    TBasicComponents c(env());
    ASSERT_NO_THROW(c.Start());
    EXPECT_TRUE(StationVars().OgraniczenieDostepuDoDokumentow);
    EXPECT_EQ(StationVars().DostepDoDokumentowOdDaty, QDateTime(QDate(2024, 1, 1), QTime(0, 0)));
}

// Only this workstation's record locks go; without a workstation number none do.
TEST_F(StartupTest, RemoveLocksTakesOnlyThisWorkstationsLocksAndNeverAllOfThem)
{
    // Two locks belong to 7 and one to 8; the userid column is what the start compares with its
    // TerminalID.
    exec(QStringLiteral("insert into semafory (id, semafornr, tableid, rekordid, userid) values "
                        "(0, 0, 1, 10, 7), (0, 0, 1, 11, 7), (0, 0, 1, 12, 8)"));
    {
        TBasicComponents c(env());
        ASSERT_NO_THROW(c.Start());
        EXPECT_TRUE(c.DeviceLines().contains(QStringLiteral("Blokady stanowiska Wyłączony ")));
    }
    // No TerminalID is stored yet, so the step is skipped and the three locks remain.
    EXPECT_EQ(s(scalar(QStringLiteral("select count(*) from semafory"))), "3");

    workstation(QStringLiteral("SERV"))->WriteInteger(QStringLiteral("Siec"), QStringLiteral("TerminalID"), 7);
    TBasicComponents c(env());
    ASSERT_NO_THROW(c.Start());
    EXPECT_EQ(StationVars().TerminalID, 7);
    EXPECT_TRUE(c.DeviceLines().contains(QStringLiteral("Blokady stanowiska OK")));
    // string_agg joins all the remaining rows, so "8" also proves that exactly one is left; a
    // surviving lock of 7 would show up in the text.
    EXPECT_EQ(s(scalar(QStringLiteral("select string_agg(userid::text, ',') from semafory"))), "8");
}

// The values read once at start, and the defaults written where missing.
TEST_F(StartupTest, StationValuesAndTheirWrittenDefaults)
{
    global->WriteString(QStringLiteral("Siec"), QStringLiteral("Rodzaj"), QStringLiteral("BAR"));
    global->WriteBool(QStringLiteral("Siec\\StacjaKonf"), QStringLiteral("KodKreskWymagany"), false);
    // "T" does not count as true for this setting, as the check below shows; "1", stored for the
    // second start, does.
    global->WriteString(QStringLiteral("Sprzedaz"), QStringLiteral("ZawszeParagon"), QStringLiteral("T"));
    {
        TBasicComponents c(env());
        ASSERT_NO_THROW(c.Start());
        // A copy, so the checks see the values of this start even if the global ones change.
        const TStationVars v = StationVars();
        // The stored text is turned into a number: "BAR" gives 5 here and "PATRONATZRT" gives 1 in
        // the second start.
        EXPECT_EQ(v.Rodzaj, 5);
        EXPECT_FALSE(v.KodKreskWymagany);
        EXPECT_FALSE(v.ZawszeParagon);
        // Bits 1, 4 and 8 make 13. The second start, with dispenser control off, loses bit 1 and
        // keeps 12.
        EXPECT_EQ(v.OpcjeStacji, 1u | 4u | 8u);
        EXPECT_EQ(s(v.SAPDir), " ");
        EXPECT_EQ(s(v.PTPath), "C:\\vask\\pt\\");
        EXPECT_EQ(s(v.WorkstationName), "SERV");
        EXPECT_EQ(s(v.NumerDrukFisk), "0");
    }
    // The "?" comes back only for a missing entry, so a single blank proves that the start stored
    // one.
    for (const char *ident : {"SAPDir", "SAPEventDir", "SAPDirImport"})
        EXPECT_EQ(s(global->ReadString(QStringLiteral("SAP"), QString::fromLatin1(ident), QStringLiteral("?"))), " ") << ident;
    for (const char *ident : {"ListaAsoParam1", "ListaAsoParam2"})
        EXPECT_EQ(s(global->ReadString(QStringLiteral("SAP"), QString::fromLatin1(ident), QStringLiteral("?"))), "2") << ident;
    auto serv = workstation(QStringLiteral("SERV"));
    EXPECT_TRUE(serv->ValueExists(QStringLiteral("FORCOM"), QStringLiteral("Plugged")));
    EXPECT_FALSE(serv->ReadBool(QStringLiteral("FORCOM"), QStringLiteral("Plugged"), true));
    // The dispenser-owner mode lives with the dispenser server's workstation,
    // read once: a later change shows at the next start.
    auto dserv = workstation(QStringLiteral("DSERV"));
    EXPECT_TRUE(dserv->ReadBool(QStringLiteral("Server_Dystrybutorow"), QStringLiteral("TrybWlascicielDystrybutora"), false));
    EXPECT_TRUE(CzyTrybWlascicielDystrybutora());
    dserv->WriteBool(QStringLiteral("Server_Dystrybutorow"), QStringLiteral("TrybWlascicielDystrybutora"), false);
    // The stored value is already false, but the function still answers with what was read at the
    // start. Only the second start, at the end of this test, makes it false.
    EXPECT_TRUE(CzyTrybWlascicielDystrybutora());

    // At an agency station barcodes are always required; no dispenser control
    // takes bit 1 and the forecourt's devices away.
    global->WriteString(QStringLiteral("Siec"), QStringLiteral("Rodzaj"), QStringLiteral("PATRONATZRT"));
    global->WriteString(QStringLiteral("Sprzedaz"), QStringLiteral("ZawszeParagon"), QStringLiteral("1"));
    global->WriteBool(QStringLiteral("Siec\\StacjaKonf"), QStringLiteral("SterowanieDystrybutorow"), false);
    // With the automatic number off, the stored number is used, and the blanks at its end are cut:
    // "BFA 123  " becomes "BFA 123".
    serv->WriteBool(QStringLiteral("FiskPrinter"), QStringLiteral("PobierzNumerAutomatycznie"), false);
    serv->WriteString(QStringLiteral("FiskPrinter"), QStringLiteral("NumerDrukFisk"), QStringLiteral("BFA 123  "));
    TBasicComponents c(env());
    ASSERT_NO_THROW(c.Start());
    const TStationVars v = StationVars();
    EXPECT_EQ(v.Rodzaj, 1);
    // The stored setting is still false from the first half of the test; the station kind
    // overrules it.
    EXPECT_TRUE(v.KodKreskWymagany);
    EXPECT_TRUE(v.ZawszeParagon);
    EXPECT_EQ(v.OpcjeStacji, 4u | 8u);
    EXPECT_EQ(s(v.NumerDrukFisk), "BFA 123");
    // The server line is left out altogether, while the list step still reports itself as switched
    // off.
    EXPECT_FALSE(c.DeviceLines().contains(QStringLiteral("Serwer dystrybutorów Wyłączony ")));
    EXPECT_TRUE(c.DeviceLines().contains(QStringLiteral("Lista dystrybutorów Wyłączony ")));
    EXPECT_FALSE(CzyTrybWlascicielDystrybutora());
}

// A failing report tester ends the start; a failing barcode reader is shown
// and the start goes on.
TEST_F(StartupTest, HookFailuresEndTheStartOnlyWhereTheStepIsFatal)
{
    workstation(QStringLiteral("SERV"))->WriteString(QStringLiteral("BarCodeReader"), QStringLiteral("PortName"),
                                                    QStringLiteral("KBD"));
    // Gets the settings already turned into a configuration: the port name KBD arrives as
    // KbdPlugged. The text put into why must reach both the error message and the device line.
    hooks.InitBarCodeReader = [](const TBarCodeReaderConfig &config, QString *why) {
        EXPECT_TRUE(config.KbdPlugged);
        EXPECT_EQ(config.KbdPrefix, 124);
        *why = QStringLiteral("port zajęty");
        // False means failure; for this hook the start shows it and goes on.
        return false;
    };
    {
        TBasicComponents c(env());
        ASSERT_NO_THROW(c.Start());
        ASSERT_EQ(prompt.errors.size(), 1);
        EXPECT_EQ(s(prompt.errors[0]), "Błąd uruchomienia: Nie można zainicjować programu obsługi czytnika kodów "
                                       "kreskowych!\nport zajęty");
        EXPECT_TRUE(c.DeviceLines().contains(QStringLiteral("Czytnik kodów kreskowych port zajęty")));
        EXPECT_TRUE(c.DeviceLines().contains(QStringLiteral("Czytnik zbliżeniowy Wyłączony ")));
    }
    // The proximity reader's entries, its description included, were written by the start that has
    // just ended.
    auto serv = workstation(QStringLiteral("SERV"));
    EXPECT_EQ(s(serv->ReadString(QStringLiteral("CzytnikZblizeniowy"), QStringLiteral("Opis"), {})),
              " NrRs=0 = czytnik wyłączony");
    EXPECT_TRUE(serv->ValueExists(QStringLiteral("CzytnikZblizeniowy"), QStringLiteral("NrRS")));

    // This step stands before the barcode reader in the start order, so the reader's failing hook
    // is not reached in the second start.
    hooks.InitRapStateCheck = [] { return false; };
    TBasicComponents c(env());
    try {
        c.Start();
        ADD_FAILURE() << "started without the report tester";
    } catch (const EStartupError &e) {
        EXPECT_EQ(s(e.text()), "InitRapStateCheck");
    }
    // The failed step still writes its device line, and nothing may follow it.
    EXPECT_TRUE(c.DeviceLines().last().startsWith(QStringLiteral("Tester raportów "))) << s(c.DeviceLines().last());
}

// The readers' module at the start: a serial scanner whose port does not open
// is shown with the port's own reason, and the start goes on.
TEST_F(StartupTest, TheReadersModuleTellsTheStartWhyTheScannersPortDidNotOpen)
{
    // Puts the module's own functions into the hooks, so the real reader code runs instead of a
    // lambda.
    devices::CardsModule().startup(hooks);
    const QString ports = QStringLiteral("\\Software\\Velox\\ComPorts");
    // Maps COM8 to a path that does not exist, so that opening the port fails. Port number 8 below
    // leads to COM8 and from there to this path, and the message names both.
    platform::MachineSettings().writeString(ports, QStringLiteral("COM8"), QStringLiteral("/nonexistent/ttyVASK8"));
    auto serv = workstation(QStringLiteral("SERV"));
    serv->WriteInteger(QStringLiteral("BarCodeReader\\COM"), QStringLiteral("PortNo"), 8);
    serv->WriteBool(QStringLiteral("BarCodeReader\\COM"), QStringLiteral("Plugged"), true);
    {
        TBasicComponents c(env());
        ASSERT_NO_THROW(c.Start());
        ASSERT_EQ(prompt.errors.size(), 1);
        // Only the beginning is compared, because the reason behind the last colon comes from the
        // system.
        EXPECT_TRUE(prompt.errors[0].startsWith(QStringLiteral(
            "Błąd uruchomienia: Nie można zainicjować programu obsługi czytnika kodów kreskowych!\n"
            "Nie można otworzyć portu COM8 (/nonexistent/ttyVASK8): ")))
            << s(prompt.errors[0]);
        ASSERT_NE(devices::TBarCodeReader::GlobalBarCodeReader(), nullptr);
        EXPECT_TRUE(devices::TBarCodeReader::GlobalBarCodeReader()->COMActive()); // retried by its timer
    }
    // The reader outlives the components' block above, so the test deletes it and then the
    // subject.
    delete devices::TBarCodeReader::GlobalBarCodeReader();
    devices::TBCodeReaSubject::Destroy();
    // The port mapping is not kept in the test database, so it has to be removed by hand.
    platform::MachineSettings().deleteKey(ports);
}

// The whole program: a good start runs the main form's creation and the
// main loop and ends with 0, releasing everything; a loop that throws leaves
// its line in the exit log.
TEST_F(StartupTest, TheProgramStartsCreatesTheMainFormAndEnds)
{
    global->WriteBool(QStringLiteral("Serwis"), QStringLiteral("LogRabatyDetailed"), true);
    // Set to the opposite of the stored switches, so both must change: overall from true to false
    // and detailed from false to true.
    discounts::SetDiscountLogSwitches(true, false);
    VaskStartOptions o;
    o.env = env();
    bool looped = false;
    {
        VaskStart start(o);
        // The lambda takes the place of the main loop. Its 0 becomes kExitOk, and the scheduler
        // has to exist while it runs.
        EXPECT_EQ(start.Run([&] {
            looped = true;
            EXPECT_NE(GeneralScheduler, nullptr);
            return 0;
        }), kExitOk);
        EXPECT_EQ(s(start.Title()), "Vask Office");
    }
    // Without this, a start that broke off early and never reached the loop could go unnoticed.
    EXPECT_TRUE(looped);
    // Lists each message shown, so a failure tells what went wrong and not just how many errors
    // there were.
    for (const auto &e : prompt.errors)
        ADD_FAILURE() << s(e);
    EXPECT_EQ(db::DBManager, nullptr);
    EXPECT_EQ(GlobalRegAccess(), nullptr);
    EXPECT_EQ(GeneralScheduler, nullptr);

    auto serv = workstation(QStringLiteral("SERV"));
    // The default 0 would show a missing entry; 57 must be stored and also be in StationVars().
    EXPECT_EQ(serv->ReadInteger(QStringLiteral("Dokumenty"), QStringLiteral("SzerokoscPapieruNaFiskalnej"), 0), 57);
    EXPECT_EQ(StationVars().SzerokoscPapieruNaFiskalnej, 57);
    for (const char *ident : {"FtpPath", "DiscPath", "FileName", "Host", "Username", "Password"})
        EXPECT_EQ(s(global->ReadString(QStringLiteral("WEBService"), QString::fromLatin1(ident), QStringLiteral("?"))), " ")
            << ident;
    EXPECT_TRUE(global->ReadBool(QStringLiteral("WEBService"), QStringLiteral("PassiveMode"), false));
    EXPECT_TRUE(global->ValueExists(QStringLiteral("Sprzedaz"), QStringLiteral("BlokujUsuwaniePozycjiSprzedazy")));
    EXPECT_TRUE(global->ValueExists(QStringLiteral("BO"), QStringLiteral("KartySprzedazyListaWłączone")));
    // The main form hands the discount log switches to the discount engine.
    EXPECT_FALSE(discounts::LogRabatyOverall());
    EXPECT_TRUE(discounts::LogRabatyDetailed());
    // The switches are global to the process, so they are turned off again for the tests that
    // follow.
    discounts::SetDiscountLogSwitches(false, false);

    QString exitLog = QStringLiteral("vaskEXITER2.Log");
    MakeLogFilePath(exitLog);
    // Whatever an earlier run left has to go, because the whole file is compared with one line
    // below.
    QFile::remove(exitLog);
    VaskStart again(o);
    // The return type is spelled out because a body that only throws would be deduced as void. The
    // exception must not leave Run(): it becomes an exit code and a log line.
    EXPECT_EQ(again.Run([]() -> int { throw std::runtime_error("pętla"); }), kExitLoopException);
    QFile f(exitLog);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The time comes from the manual clock, which makes the line predictable; it ends with a
    // carriage return and a line feed.
    EXPECT_EQ(s(QString::fromUtf8(f.readAll())), "2024-03-05  12:00  pętla\r\n");
    // The object still exists here, so Run() itself has released the database, even after an
    // exception.
    EXPECT_EQ(db::DBManager, nullptr);
}

// What the modules keep on the main session they give up at their end,
// while the database is still open: closing it then leaves no connection in
// use and Qt has nothing to say.
TEST_F(StartupTest, TheModulesEndBeforeTheDatabaseCloses)
{
    VaskStartOptions o;
    o.env = env();
    // A copy of a QSqlDatabase refers to the same connection, so it plays the part of a module
    // that holds on to the main session.
    QSqlDatabase held;
    bool openAtTheEnd = false;
    // Called at the end of the modules. It first notes that the database is still open and then
    // drops the copy; in the other order isOpen() would be false.
    o.modulesDone = [&] {
        openAtTheEnd = db::dmMainODAC != nullptr && held.isOpen();
        held = QSqlDatabase();
    };
    // Has to exist before the start, in order to catch what Qt writes while the connection is
    // closed.
    QtWarnings warnings;
    {
        VaskStart start(o);
        EXPECT_EQ(start.Run([&] {
            held = db::dmMainODAC->GetSession();
            return 0;
        }), kExitOk);
    }
    EXPECT_TRUE(openAtTheEnd);
    EXPECT_EQ(db::DBManager, nullptr);
    // Qt warns that a connection is "still in use" when it is removed while a copy of it exists.
    for (const QString &w : warnings.texts())
        EXPECT_FALSE(w.contains(QStringLiteral("still in use"))) << s(w);
}

// The smaller programs' settings start: the three accessors and, when asked,
// the texts by key; a missing workstation is reported, and all goes with the object.
TEST_F(StartupTest, SimpleComponentsOpenTheSettingsOfTheirWorkstation)
{
    // No TBasicComponents runs here, so the test supplies the session that the settings accessors
    // work on.
    SetMainSettingsSession(std::make_shared<FixedSession>(db()));
    {
        TSimpleComponents c(QStringLiteral("SERV"), true);
        EXPECT_TRUE(c.Ok());
        ASSERT_NE(LocalRegAccess(), nullptr);
        EXPECT_EQ(s(LocalRegAccess()->pDefaultPath()), "\\WORKSTATIONS\\SERV");
        ASSERT_NE(UserRegAccess(), nullptr);
        EXPECT_EQ(s(UserRegAccess()->pDefaultPath()), "\\USERS\\.");
        // Present because the second argument asked for the texts; the KASA9 case passes false and
        // must find none.
        EXPECT_NE(MultiLangGlobal(), nullptr);
    }
    EXPECT_EQ(GlobalRegAccess(), nullptr);
    EXPECT_EQ(MultiLangGlobal(), nullptr);
    {
        // A missing workstation does not throw here, unlike in the full start: the object exists,
        // Ok() is false and Message() names the path.
        TSimpleComponents c(QStringLiteral("KASA9"), false);
        EXPECT_FALSE(c.Ok());
        EXPECT_TRUE(c.Message().contains(QStringLiteral("[\\WORKSTATIONS\\KASA9]"))) << s(c.Message());
        EXPECT_EQ(MultiLangGlobal(), nullptr);
    }
    // The session is global and refers to this test's database, so it must not stay set after the
    // test.
    SetMainSettingsSession(nullptr);
}
