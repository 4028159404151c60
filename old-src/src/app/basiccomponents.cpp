/*
 * Runs a program's start as a fixed sequence of steps, most of them inside device(), which turns a
 * step's returned text or its exception into one logged line. The profile fills db::MainODACVars,
 * the database manager connects from those values, and the settings accessors opened next supply
 * the shared station variables. Later steps fetch those variables, change a few fields and publish
 * them again, so the order of the steps matters. Work of other subsystems is reached through
 * StartupHooks, whose results hookResult translates. Flags and pointers record what was opened, so
 * Done can release it after a start that stopped halfway.
 */
#include "app/basiccomponents.h"

#include "core/settings/stationvars.h"
#include "core/log/displog.h"
#include "core/settings/configfile.h"
#include "core/settings/logoper.h"
#include "core/settings/multilangman.h"
#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/settings/stationvalues.h"
#include "core/ui/datasetsearch.h"
#include "db/session/localdatabase.h"
#include "db/session/odacdbmanager.h"
#include "db/upgrade/stepsettings.h"
#include "db/upgrade/upgradestructures.h"
#include "platform/installpaths.h"
#include "print/printpaths.h"
#include "core/log/stacktrace.h"

#include <QSysInfo>
#include <QThread>

#include <cstdio>

namespace vask::app {

using db::stepsettings::writeBool;
using db::stepsettings::writeInteger;
using db::stepsettings::writeString;

namespace {

const QString kSiec = QStringLiteral("Siec");
const QString kStacjaKonf = QStringLiteral("Siec\\StacjaKonf");

// The settings of the main thread go through the main session, as every
// module's queries do; other threads get a connection of their own.
class MainThreadSessions : public SessionProvider
{
public:
    // Takes the constructing thread as the main one, so the object has to be made on the thread
    // that uses the main session; InitDBManager does so right after connecting.
    explicit MainThreadSessions(const db::ConnectionParams &params)
        : m_mainThread(QThread::currentThread()), m_others(params, QStringLiteral("vask_settings"))
    {
    }
    QSqlDatabase database() override
    {
        // Both conditions are needed: without a main session even the main thread falls back to a
        // connection from m_others.
        if (QThread::currentThread() == m_mainThread && db::dmMainODAC)
            return db::dmMainODAC->GetSession();
        return m_others.database();
    }
    QString sessionName() const override { return QStringLiteral("dmMainODAC.OraSession"); }

private:
    QThread *m_mainThread;
    ThreadSessions m_others;
};

// A step that did not start: logged, and fatal only where the step says so.
class EStepFailed : public std::runtime_error
{
public:
    // The text is kept as UTF-8, which device() decodes with fromUtf8, so Polish letters survive
    // the trip through what(). The class is not related to EStartupError, so device() catches it
    // as an ordinary failure that need not end the start.
    explicit EStepFailed(const QString &text) : std::runtime_error(text.toStdString()) {}
};

// Gives steps a reference they can use without a null test. Before OpenConfigFiles has made the
// accessor, the call raises EStepFailed, which device() logs as the result of the step.
TRegAccess &globalReg()
{
    TRegAccess *r = GlobalRegAccess();
    if (!r)
        throw EStepFailed(QStringLiteral("Brak dostępu do ustawień stacji"));
    return *r;
}

TRegAccess &localReg()
{
    TRegAccess *r = LocalRegAccess();
    if (!r)
        throw EStepFailed(QStringLiteral("Brak dostępu do ustawień stanowiska"));
    return *r;
}

// The default for StartupEnvironment::startLocalServer. The station database is looked after only
// once the server has started, because && stops at the first failure.
bool startInstallationCluster(const db::MainODACVariables &vars, QString *error)
{
    db::LocalDatabase local;
    return local.start(error) && local.ensureStationDatabase(vars.MainDBName, vars.MainDBUserName,
                                                             vars.MainDBPassword, error, vars.MainStationName);
}

// A suffix "$0D" is the character of that hexadecimal code.
QString readerSuffix(const QString &text)
{
    // "$0D" gives "0D", read as hexadecimal 13, so the result is a carriage return. Text that is
    // not a number after the '$', or a lone "$", fails the conversion and comes back unchanged, as
    // does a literal "\r".
    if (text.startsWith(QLatin1Char('$'))) {
        bool ok = false;
        const int code = text.mid(1).toInt(&ok, 16);
        if (ok)
            return QString(QChar(code));
    }
    return text;
}

} // namespace

bool InitSettingsAccessors(const QString &stationName, QString *message)
{
    // A missing global root does not end the function: the station's accessor is still tried, so
    // the message can carry the reasons of both. The user accessor is opened either way and has no
    // influence on the result.
    bool ok = InitGlobalReg(true);
    QString why = GlobalRegAccess() ? GlobalRegAccess()->LastPathMessage() : QString();
    if (!InitLocalReg(stationName, true)) {
        ok = false;
        if (LocalRegAccess())
            why += LocalRegAccess()->LastPathMessage();
    }
    InitUserReg(QStringLiteral("."), false);
    if (message)
        *message = why.trimmed();
    return ok;
}

TBasicComponents::TBasicComponents(StartupEnvironment env) : m_env(std::move(env))
{
    // The hooks, prompt and clock given in the environment are held as plain pointers and not
    // owned. They have to outlive this object, since the destructor runs Done, which still calls
    // hooks.
    m_hooks = m_env.hooks ? m_env.hooks : &ProgramStartupHooks();
    if (m_env.prompt) {
        m_prompt = m_env.prompt;
    } else {
        // The streams come first because ConsolePrompt is built on references to them. The prompt
        // in turn must be settled before the two message adapters below, which are bound to
        // *m_prompt.
        m_stdin = std::make_unique<QTextStream>(stdin);
        m_stderr = std::make_unique<QTextStream>(stderr);
        m_ownPrompt = std::make_unique<ConsolePrompt>(*m_stdin, *m_stderr);
        m_prompt = m_ownPrompt.get();
    }
    m_sessionMessages = std::make_unique<PromptSessionMessages>(*m_prompt);
    m_upgradeMessages = std::make_unique<PromptUpgradeMessages>(*m_prompt);
}

TBasicComponents::~TBasicComponents()
{
    Done();
}

QDateTime TBasicComponents::now() const
{
    return clock().now();
}

void TBasicComponents::logDevice(const QString &name, const QString &result)
{
    // A name that already ends in a space gets no second one: "Kasa" and "OK" give "Kasa OK", and
    // "ForCom ... " is joined directly to its result. The line is also kept in m_deviceLines, so
    // DeviceLines() has it even while no log is open.
    const QString line = name.endsWith(QLatin1Char(' ')) ? name + result : name + QLatin1Char(' ') + result;
    m_deviceLines << line;
    if (m_log)
        m_log->Put(line, true);
}

void TBasicComponents::device(const QString &name, const std::function<QString()> &step, const QString &fatal)
{
    QString result;
    bool failed = false;
    try {
        // Three outcomes are told apart. A returned text is logged as it is, even when it
        // describes a problem; an EStartupError is logged and passed on whether or not 'fatal' was
        // given; any other exception becomes the result text and ends the start only with a
        // 'fatal' text.
        result = step();
    } catch (const EStartupError &e) {
        logDevice(name, e.text());
        throw;
    } catch (const std::exception &e) {
        result = QString::fromUtf8(e.what());
        failed = true;
    } catch (...) {
        TStackTrace::LogException(nullptr, QStringLiteral("TBasicComponents"), name, nullptr);
        result = QStringLiteral("Nieznany błąd");
        failed = true;
    }
    logDevice(name, result);
    // The raised error carries the general 'fatal' text, while the detailed reason stays in the
    // device line logged just before it.
    if (failed && !fatal.isEmpty())
        throw EStartupError(fatal);
}

QString TBasicComponents::hookResult(const std::function<bool()> &hook)
{
    // Tells "not installed" from "failed": an empty function is a normal result and the start goes
    // on, while a hook that answers false raises EStepFailed. Callers that wrap a hook in a lambda
    // must test the hook themselves, as a lambda is never empty here.
    if (!hook)
        return QString::fromUtf8(kDeviceOff);
    if (!hook())
        throw EStepFailed(QStringLiteral("Błąd"));
    return QString::fromUtf8(kDeviceOk);
}

void TBasicComponents::Start()
{
    // The log is opened before anything else, so the lines of the later steps, including the one
    // for a failing database, reach the file.
    m_log = TVASKlog::New(QStringLiteral("vaskStart.log"));
    logDevice(QStringLiteral("Log startowy"), QString::fromUtf8(kDeviceOk));
    device(QStringLiteral("Profil"), [this] { return ReadProfile(); });
    // This step and the next two pass a fatal text, because what follows depends on the
    // connection, the accessors and the station variables. "Profil" needs none: ReadProfile raises
    // EStartupError itself.
    device(QStringLiteral("Baza danych"), [this] { return InitDBManager(); },
           QStringLiteral("NIE MOŻNA SIĘ POŁĄCZYĆ Z BAZĄ DANYCH!"));
    device(QStringLiteral("Pliki konfiguracyjne"), [this] { return OpenConfigFiles(); },
           QStringLiteral("NIE MOŻNA OTWORZYĆ PLIKÓW KONFIGURACYJNYCH !!!"));
    device(QStringLiteral("Zmienne stacji"), [this] { return LoadVarCfg(); },
           QStringLiteral("NIE MOŻNA ODCZYTAĆ ZMIENNYCH STACJI !!!"));
    // From here to "Kasa" no fatal text is passed, so a step that raises EStepFailed leaves its
    // error in the log and the next step still runs.
    device(QStringLiteral("Katalog tymczasowy"), [this] { return InitTempDir(); });
    device(QStringLiteral("Blokady stanowiska"), [this] { return RemoveLocks(); });
    device(QStringLiteral("Teksty"), [this] { return InitMultiLang(); });
    device(QStringLiteral("Log operacji"), [this] { return InitOperLog(); });
    device(QStringLiteral("Komputer"), [this] { return GetKompInfo(); });
    device(QStringLiteral("Okno postępu"), [this] { return InitProgressBox(); });
    device(QStringLiteral("Filtr wyszukiwania"), [this] { return InitSearchFilter(); });
    device(QStringLiteral("Lista asortymentowa"), [this] { return InitListaAso(); });
    device(QStringLiteral("Numeracja dokumentów"), [this] { return InitDokNrGnr(); });
    device(QStringLiteral("Menedżer wydruków"), [this] { return InitPrintManager(); });
    device(QStringLiteral("Drukarki"), [this] { return InitPrinters(); });
    device(QStringLiteral("Drukarka fiskalna"), [this] { return InitFiskPrinter(); });
    device(QStringLiteral("Numer drukarki fiskalnej"), [this] { return CheckFiskPrinterUniqueNumber(); });
    device(QStringLiteral("Kasa"), [this] { return InitKasa(); });
    InitForCom();
    InitForecourt();
    InitRapStateCheck();
    InitBarCodeReader();
    InitKon1WS();
}

QString TBasicComponents::ReadProfile()
{
    const TProfileValues p = m_env.readProfile ? m_env.readProfile() : ReadDefaultProfile();
    // The values are copied before p.ok is tested, so the shared variables hold the names from the
    // profile even when the start stops here.
    auto &v = db::MainODACVars();
    v.MainProfileName = p.ProfileName;
    v.MainStationName = p.StationName;
    v.MainDBName = p.DBname;
    v.MainDBUserName = p.User;
    v.MainDBPassword = p.Pass;
    v.MainDBSerwer = p.Serwer;
    v.MainDBPort = p.port;
    v.MainDBNetON = p.NetON;
    // Nothing could connect with a profile that does not read: the start
    // stops here, with the reason (a mistyped name gets the names there are).
    if (!p.ok) {
        QString why = ProfileListGlobal() ? ProfileListGlobal()->ErrorMsg().trimmed() : QString();
        why.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        throw EStartupError(why.isEmpty() ? QStringLiteral("Profil %1: nie odczytano").arg(p.ProfileName) : why);
    }
    return p.ProfileName + QLatin1Char(' ') + QString::fromUtf8(kDeviceOk);
}

QString TBasicComponents::InitDBManager()
{
    auto &vars = db::MainODACVars();
    vars.UpgradeAllowed = true;
    // Held in a local because it is used twice: once right below, and again by the lambda given to
    // the connect loop. The lambda captures a copy, so it does not depend on this function's
    // frame.
    auto startLocal = m_env.startLocalServer ? m_env.startLocalServer : startInstallationCluster;
    if (!vars.MainDBNetON) {
        // Started before the first attempt, so a first start does not sit
        // through the connect loop.
        QString error;
        // A failure here ends the step before any manager exists, so Done finds m_manager null and
        // has nothing to free.
        if (!startLocal(vars, &error))
            throw EStepFailed(QStringLiteral("Nie można uruchomić lokalnej bazy danych: ") + error);
    }
    db::DBManagerStart start;
    start.vars = vars;
    start.env.messages = m_sessionMessages.get();
    start.env.clock = m_env.clock;
    start.env.localServer = m_env.localServer;
    start.env.startLocalDatabase = [startLocal](db::TdmMainODAC &m) { return startLocal(m.vars(), nullptr); };
    db::UpgradeEnvironment upgrade;
    upgrade.messages = m_upgradeMessages.get();
    upgrade.logDir = m_env.upgradeLogDir;
    upgrade.clock = m_env.clock;
    start.env.upgradeStructures = db::MainSessionUpgradeHook(upgrade);
    start.env.alterTables = db::MainSessionAlterTablesHook();
    start.env.schemaFileApplied = [this](const QString &file) {
        logDevice(QStringLiteral("Plik schematu ") + file, QStringLiteral("zastosowany"));
    };

    // The pointer is stored in both places before Init runs. If Init fails or throws, Done still
    // finds the manager, clears the global and frees it.
    m_manager = new db::TOraDBManager();
    db::DBManager = m_manager;
    if (!m_manager->Init(start))
        throw EStepFailed(QStringLiteral("Błąd"));
    // Has to follow a successful Init, as the connection parameters for the other threads are
    // taken from dmMainODAC. OpenConfigFiles depends on it, since settings are read through this
    // session.
    SetMainSettingsSession(std::make_shared<MainThreadSessions>(db::dmMainODAC->GetConnectParams()));
    return QString::fromUtf8(kDeviceOk);
}

QString TBasicComponents::OpenConfigFiles()
{
    auto &vars = db::MainODACVars();
    // An empty or blank station name becomes "SERV" in the shared variables themselves, so
    // LoadVarCfg and later readers see the same name the accessors were opened with.
    if (vars.MainStationName.trimmed().isEmpty())
        vars.MainStationName = QStringLiteral("SERV");
    // Set before the first attempt, not after success: when only one of the accessors or files
    // opens, Done must still close what there is.
    m_settingsOpen = true;
    QString why;
    if (!InitSettingsAccessors(vars.MainStationName, &why)) {
        // The accessors' root check shows which root is missing.
        m_prompt->showError(QStringLiteral("Błąd"), why);
        throw EStepFailed(why);
    }
    // The qualification is needed: inside the class the bare name would find this member function
    // instead of the free one.
    if (!vask::OpenConfigFiles(vars.MainStationName))
        throw EStepFailed(QStringLiteral("TConfigFile"));
    return QString::fromUtf8(kDeviceOk);
}

QString TBasicComponents::LoadVarCfg()
{
    TRegAccess &g = globalReg();
    TRegAccess &l = localReg();
    // Starts from a fresh object rather than from StationVars(), so publishing it replaces
    // whatever was set before. The steps that fill in TmpDir, ComputerName, PrinterNames and
    // similar fields must therefore run after this one.
    TStationVars v;
    // Has to precede WorkstationNumber(), which gives TerminalID here and decides in RemoveLocks
    // whose locks are removed.
    LoadWorkstationNumber(l);
    v.TerminalID = WorkstationNumber();
    v.WorkstationName = db::MainODACVars().MainStationName;

    // Passed along with the text so that RodzajStacji can tell a missing setting from one that is
    // stored but empty; the read gives an empty string for both.
    const bool hasRodzaj = g.ValueExists(kSiec, QStringLiteral("Rodzaj"));
    v.Rodzaj = RodzajStacji(g.ReadString(kSiec, QStringLiteral("Rodzaj"), QString(), true), hasRodzaj);
    // For Rodzaj 0 and 1 the answer is true and the setting is not even read. With Rodzaj 2, for
    // example, the stored value decides, and true applies when there is none.
    v.KodKreskWymagany = v.Rodzaj == 0 || v.Rodzaj == 1
                         || g.ReadBool(kStacjaKonf, QStringLiteral("KodKreskWymagany"), true);
    v.PlatnoscGotowka = g.ReadInteger(QStringLiteral("Sprzedaz"), QStringLiteral("PlatnoscGotowka"), 0);

    v.SterowanieDystrybutorow = g.ReadBool(kStacjaKonf, QStringLiteral("SterowanieDystrybutorow"), true);
    v.Surowce = g.ReadBool(kStacjaKonf, QStringLiteral("Surowce"), false);
    v.Bar = g.ReadBool(kStacjaKonf, QStringLiteral("Bar"), false);
    v.RozoReraroru = g.ReadBool(kStacjaKonf, QStringLiteral("RozoReraroru"), false);
    v.BO = g.ReadBool(kStacjaKonf, QStringLiteral("BO"), false);
    v.Filtr = g.ReadBool(kStacjaKonf, QStringLiteral("Filtr"), true);

    v.ZdejmijZMagazynuTowarZlozony =
        g.ReadBool(QStringLiteral("Sprzedaz"), QStringLiteral("ZdejmijZMagazynuTowarZlozony"), false);
    v.WielowalutowoscON = g.ReadBool(QStringLiteral("Wielowalutowosc"), QStringLiteral("WielowalutowoscON"), false);
    writeBool(g, QStringLiteral("Dokumenty"), QStringLiteral("DzialIDZKarty"), false, false);
    v.DzialIDZKarty = g.ReadBool(QStringLiteral("Dokumenty"), QStringLiteral("DzialIDZKarty"), false);
    // Compared as text: only exactly "1" switches it on, so "true" or " 1" count as off.
    v.ZawszeParagon = g.ReadString(QStringLiteral("Sprzedaz"), QStringLiteral("ZawszeParagon"), QString())
                      == QLatin1String("1");
    v.EmailDokElektroniczne =
        g.ReadBool(QStringLiteral("Sprzedaz\\DokElektroniczne\\Email"), QStringLiteral("Enabled"), false);
    v.MMWymagaWyboruMagazynu = g.ReadBool(QStringLiteral("Dokumenty"), QStringLiteral("MMWymagaWyboruMagazynu"), false);
    writeBool(g, QStringLiteral("DystrybutorySprzedaz"), QStringLiteral("NieUwalniajJesliSaTankowania"), false, false);
    v.NieUwalniajJesliSaTankowania =
        g.ReadBool(QStringLiteral("DystrybutorySprzedaz"), QStringLiteral("NieUwalniajJesliSaTankowania"), false);
    if (TConfigFile *config = WorkstationConfig()) {
        QString text;
        // The field is changed only when the workstation file exists and has the entry; otherwise
        // it keeps its initial value. Text that is not a number becomes 0, as toInt gives 0 on
        // failure.
        if (config->ReadStr(QStringLiteral("DystrybutorySprzedaz"), QStringLiteral("KiedyUwalniac"), false, text))
            v.KiedyUwalniac = text.trimmed().toInt();
    }

    // Opcja4 and Opcja8 are set at every station; the third flag follows SterowanieDystrybutorow,
    // read above.
    v.OpcjeStacji = Opcja4 | Opcja8 | (v.SterowanieDystrybutorow ? OpcjaSterowanieDystrybutorow : 0);

    const QString sap = QStringLiteral("SAP");
    // Pairs each setting name with a pointer to its member, so one body serves the three fields.
    // The default is a single space, not an empty string, so a reader testing for "no directory"
    // has to trim.
    for (auto [ident, field] : {std::pair{QStringLiteral("SAPDir"), &TStationVars::SAPDir},
                                std::pair{QStringLiteral("SAPEventDir"), &TStationVars::SAPEventDir},
                                std::pair{QStringLiteral("SAPDirImport"), &TStationVars::SAPDirImport}}) {
        writeString(g, sap, ident, QStringLiteral(" "), false);
        v.*field = g.ReadString(sap, ident, QStringLiteral(" "));
    }

    v.DostepDoDokumentowOdDaty = OgraniczenieCzasoweDokumentow(g, v.OgraniczenieDostepuDoDokumentow);

    // The path is kept in two forms: PTPath in the Windows form of the setting, PTDir as the
    // folder that mapWindowsPath gives for it on this platform.
    v.PTPath = FolderWzorcowZUstawienia(l.ReadString(kSiec, QStringLiteral("PTPath"), QStringLiteral("C:\\vask\\pt\\")));
    v.PTDir = platform::mapWindowsPath(v.PTPath);

    // Published before the hook runs, so a hook that asks StationVars() gets the values just read.
    SetStationVars(v);
    if (m_hooks->ReadDiscountVariables)
        m_hooks->ReadDiscountVariables();
    return QString::fromUtf8(kDeviceOk);
}

QString TBasicComponents::InitTempDir()
{
    TStationVars v = StationVars();
    const QString root = m_env.installRoot.isEmpty() ? platform::installRoot() : m_env.installRoot;
    v.TmpDir = ProgramTempDir(root, v.WorkstationName);
    SetStationVars(v);
    // Leftover files do not fail the step: TmpDir is already published and usable, and the device
    // line only mentions them. The time comes from now(), so a clock given in the environment also
    // governs this cleaning.
    if (!CleanProgramTempDir(v.TmpDir, now()))
        return v.TmpDir + QStringLiteral(" - nie usunięto wszystkich starych plików");
    return v.TmpDir + QLatin1Char(' ') + QString::fromUtf8(kDeviceOk);
}

QString TBasicComponents::RemoveLocks()
{
    // Locks belong to a workstation number; 0 would remove every workstation's.
    const qint32 terminal = WorkstationNumber();
    if (terminal == 0 || !db::DBManager)
        return QString::fromUtf8(kDeviceOff);
    db::DBManager->RemoveLocks(terminal);
    return QString::fromUtf8(kDeviceOk);
}

QString TBasicComponents::InitMultiLang()
{
    SetMultiLangGlobal(std::make_unique<TMultiLangManager>());
    return QString::fromUtf8(kDeviceOk);
}

QString TBasicComponents::InitOperLog()
{
    if (!EnsureOperLog())
        throw EStepFailed(QStringLiteral("Błąd"));
    return QString::fromUtf8(kDeviceOk);
}

QString TBasicComponents::GetKompInfo()
{
    TStationVars v = StationVars();
    v.ComputerName = QSysInfo::machineHostName();
    // Empty when the environment has no USER variable; the step does not treat that as an error.
    v.ComputerUser = qEnvironmentVariable("USER");
    SetStationVars(v);
    return v.ComputerName;
}

QString TBasicComponents::InitProgressBox()
{
    const QString result = hookResult(m_hooks->CreateProgressBox);
    // Remembers only a box that was really made. With an empty hook the result is kDeviceOff, the
    // flag stays false and Done does not call FreeProgressBox.
    m_progressBox = result == QString::fromUtf8(kDeviceOk);
    return result;
}

QString TBasicComponents::InitSearchFilter()
{
    SearchUseFilter = StationVars().Filtr;
    return SearchUseFilter ? QString::fromUtf8(kDeviceOk) : QString::fromUtf8(kDeviceOff);
}

QString TBasicComponents::InitListaAso()
{
    TRegAccess &g = globalReg();
    const QString sap = QStringLiteral("SAP");
    writeString(g, sap, QStringLiteral("ListaAsoParam1"), QStringLiteral("2"), false);
    writeString(g, sap, QStringLiteral("ListaAsoParam2"), QStringLiteral("2"), false);
    TStationVars v = StationVars();
    v.ListaAsoParam1 = g.ReadString(sap, QStringLiteral("ListaAsoParam1"), QStringLiteral("2"));
    v.ListaAsoParam2 = g.ReadString(sap, QStringLiteral("ListaAsoParam2"), QStringLiteral("2"));
    SetStationVars(v);
    // Tested here because the lambda below is never empty. Without this line hookResult would call
    // it, and calling the empty hook inside would throw instead of reporting the device as off.
    if (!m_hooks->InitListaAso)
        return QString::fromUtf8(kDeviceOff);
    return hookResult([&] { return m_hooks->InitListaAso(v.ListaAsoParam1, v.ListaAsoParam2); });
}

QString TBasicComponents::InitDokNrGnr()
{
    return hookResult(m_hooks->InitDokNrGnr);
}

QString TBasicComponents::InitPrintManager()
{
    return hookResult(m_hooks->InitPrintManager);
}

QString TBasicComponents::InitPrinters()
{
    TRegAccess &l = localReg();
    TStationVars v = StationVars();
    v.PrinterNames.clear();
    // The list gets ten entries whatever is configured, so the entry at index n - 1 belongs to
    // printer n. A printer without a name leaves an empty string in its place, which keeps the
    // later numbers right.
    for (int n = 1; n <= 10; ++n)
        v.PrinterNames << l.ReadString(QStringLiteral("Drukarki\\%1\\SalePrinter").arg(n), QStringLiteral("WinName"),
                                       QString());
    SetStationVars(v);
    // Unlike hookResult, an empty hook counts as "OK" here: reading the names is already a
    // complete result.
    if (m_hooks->InitPrinters && !m_hooks->InitPrinters())
        throw EStepFailed(QStringLiteral("Błąd"));
    return QString::fromUtf8(kDeviceOk);
}

QString TBasicComponents::InitFiskPrinter()
{
    LoadVatZChangeDate(globalReg());
    TStationVars v = StationVars();
    // Two fields are kept in step: DrukarkiFiskON is the setting, while DrukarkaFiskWylaczona is
    // also raised below when the device's service is unavailable. CheckFiskPrinterUniqueNumber
    // tests the latter, so this step has to run before it.
    v.DrukarkiFiskON = globalReg().ReadBool(kStacjaKonf, QStringLiteral("DrukarkiFiskON"), true);
    v.DrukarkaFiskWylaczona = !v.DrukarkiFiskON;
    SetStationVars(v);
    if (!v.DrukarkiFiskON)
        return QString::fromUtf8(kDeviceOff);
    // A service that is not there is not waited for, here or by the checks after.
    const QString unavailable = m_hooks->FiskDeviceUnavailable ? m_hooks->FiskDeviceUnavailable() : QString();
    if (!unavailable.isEmpty()) {
        v.DrukarkaFiskWylaczona = true;
        SetStationVars(v);
        // kDeviceOff ends in a space, so the line reads "Wyłączony - " followed by the reason.
        return QString::fromUtf8(kDeviceOff) + QStringLiteral("- ") + unavailable;
    }
    return hookResult(m_hooks->InitFiskDevice);
}

QString TBasicComponents::CheckFiskPrinterUniqueNumber()
{
    TRegAccess &l = localReg();
    TStationVars v = StationVars();
    const QString terminal = QString::number(v.TerminalID);
    const QString section = QStringLiteral("FiskPrinter");
    QString number;
    // The device is asked only when a hook exists, the printer is not switched off and the setting
    // allows it. A blank answer is replaced by the workstation number, while in the other branch
    // that number is only the default for a missing setting.
    if (m_hooks->FiskPrinterUniqueNumber && !v.DrukarkaFiskWylaczona
        && l.ReadBool(section, QStringLiteral("PobierzNumerAutomatycznie"), true)) {
        number = m_hooks->FiskPrinterUniqueNumber();
        if (number.trimmed().isEmpty())
            number = terminal;
    } else {
        number = l.ReadString(section, QStringLiteral("NumerDrukFisk"), terminal);
    }
    // Strips white space from the end only: "AB1 \r" becomes "AB1", but a leading space stays. The
    // isEmpty test guards back(), which must not be called on an empty string.
    while (!number.isEmpty() && number.back().isSpace())
        number.chop(1);
    v.NumerDrukFisk = number;
    SetStationVars(v);
    return number;
}

QString TBasicComponents::InitKasa()
{
    return hookResult(m_hooks->InitKasa);
}

void TBasicComponents::InitForCom()
{
    bool plugged = false;
    try {
        // This part runs outside device(), so it has its own catch. Otherwise the EStepFailed from
        // localReg() would leave Start and skip all the devices after ForCom.
        TRegAccess &l = localReg();
        writeBool(l, QStringLiteral("FORCOM"), QStringLiteral("Plugged"), false, false);
        plugged = l.ReadBool(QStringLiteral("FORCOM"), QStringLiteral("Plugged"), false);
    } catch (const std::exception &e) {
        logDevice(QStringLiteral("ForCom ... "), QString::fromUtf8(e.what()));
        return;
    }
    if (!plugged) {
        logDevice(QStringLiteral("ForCom ... "), QString::fromUtf8(kDeviceOff));
        return;
    }
    try {
        // The result text is dropped on purpose of the flow: an empty hook leaves no line here,
        // and only a failure is logged.
        hookResult(m_hooks->InitForComTransferKonfig);
    } catch (const std::exception &e) {
        logDevice(QStringLiteral("ForCom TransferKonfig"), QString::fromUtf8(e.what()));
        TStackTrace::LogException(nullptr, QStringLiteral("TBasicComponents"), QStringLiteral("InitForComTransferKonfig"), &e);
        // The terminals below report their own state.
    }
    device(QStringLiteral("ForCom AServTerminal"), [this] { return hookResult(m_hooks->InitAServTerm); });
    device(QStringLiteral("ForCom Pivora"), [this] { return hookResult(m_hooks->InitPivoraTerm); });
}

QString TBasicComponents::InitDBToDServ()
{
    TRegAccess &l = localReg();
    const QString section = QStringLiteral("Server_Dystrybutorow");
    const QString ident = QStringLiteral("PolaczenieDB");
    if (!l.ValueExists(section, ident)) {
        // The first start chooses the value from the station's path: "\Workstations\Serv" matches,
        // as case is ignored, and stores true, while "\WORKSTATIONS\KASA2" stores false. Once the
        // value exists it is left alone, so a later change of the setting is kept.
        const bool serv = l.pDefaultPath().compare(QStringLiteral("\\WORKSTATIONS\\SERV"), Qt::CaseInsensitive) == 0;
        writeBool(l, section, ident, serv, true);
    }
    TStationVars v = StationVars();
    v.PolaczenieDB = l.ReadBool(section, ident, true);
    SetStationVars(v);
    return hookResult(m_hooks->InitDispStru);
}

void TBasicComponents::InitForecourt()
{
    // Needs the station variables from LoadVarCfg. When the control is off these three steps leave
    // no device lines, but the list step below runs in both cases.
    if (StationVars().SterowanieDystrybutorow) {
        device(QStringLiteral("Dystrybutory - tabele"), [this] { return InitDBToDServ(); });
        device(QStringLiteral("Zamówienia zdalne"), [this] { return hookResult(m_hooks->InitRemoteOrderForViduvori); });
        device(QStringLiteral("Serwer dystrybutorów"), [this] {
            const QString result = hookResult(m_hooks->InitProxyDServer);
            // Set only after hookResult has returned "OK"; a failing hook throws first, so Done
            // stops only a server that was started.
            m_dServer = result == QString::fromUtf8(kDeviceOk);
            return result;
        });
    }
    device(QStringLiteral("Lista dystrybutorów"), [this] {
        LoadTrybWlascicielDystrybutora();
        return hookResult(m_hooks->InitAppDispList);
    });
}

void TBasicComponents::InitRapStateCheck()
{
    // The fatal text makes a failing hook end the start here, before the bar code reader and the
    // web service. An empty hook is only reported as off.
    device(QStringLiteral("Tester raportów"), [this] { return hookResult(m_hooks->InitRapStateCheck); },
           QStringLiteral("InitRapStateCheck"));
}

void TBasicComponents::InitBarCodeReader()
{
    // Declared outside the step because the KBD and COM flags are needed again after device() has
    // returned.
    TBarCodeReaderConfig c;
    device(QStringLiteral("Czytnik kodów kreskowych"), [&] {
        TRegAccess &l = localReg();
        const QString base = QStringLiteral("BarCodeReader");
        const QString kbd = QStringLiteral("BarCodeReader\\KBD");
        const QString com = QStringLiteral("BarCodeReader\\COM");
        c.PortName = l.ReadString(base, QStringLiteral("PortName"), QString(), true).trimmed();
        // PortName "KBD" marks the older layout, whose values become the defaults for the newer
        // section. With an older Prefix of 35 and no KBD\Prefix, KbdPrefix is 35 and the reader
        // counts as plugged; a value in the newer section wins. The older name is spelled "Sufix"
        // and the newer "Suffix", so both spellings must stay.
        const bool olderKbd = c.PortName == QLatin1String("KBD");
        int kbdPrefix = 124;
        QString kbdSuffix = QStringLiteral("\r");
        if (olderKbd) {
            kbdPrefix = l.ReadInteger(base, QStringLiteral("Prefix"), 124);
            kbdSuffix = l.ReadString(base, QStringLiteral("Sufix"), QStringLiteral("\r"));
        }
        c.KbdPrefix = l.ReadInteger(kbd, QStringLiteral("Prefix"), kbdPrefix);
        c.KbdSuffix = readerSuffix(l.ReadString(kbd, QStringLiteral("Suffix"), kbdSuffix));
        c.KbdPlugged = l.ReadBool(kbd, QStringLiteral("Plugged"), olderKbd);
        c.ComPrefix = l.ReadString(com, QStringLiteral("Prefix"), QString());
        c.ComSuffix = readerSuffix(l.ReadString(com, QStringLiteral("Suffix"), QStringLiteral("\r")));
        c.ComPortNo = l.ReadInteger(com, QStringLiteral("PortNo"), 1);
        c.ComBaudRate = l.ReadInteger(com, QStringLiteral("BaudRate"), 9600);
        c.ComWordSize = l.ReadInteger(com, QStringLiteral("WordSize"), 8);
        c.ComStopBits = l.ReadInteger(com, QStringLiteral("StopBits"), 0);
        c.ComParity = l.ReadInteger(com, QStringLiteral("Parity"), 0);
        c.ComPlugged = l.ReadBool(com, QStringLiteral("Plugged"), false);
        writeBool(l, com, QStringLiteral("Plugged"), c.ComPlugged, true);
        if (!m_hooks->InitBarCodeReader)
            return QString::fromUtf8(kDeviceOff);
        QString why;
        if (!m_hooks->InitBarCodeReader(c, &why)) {
            // Not fatal: the program runs without the reader.
            m_prompt->showError(QStringLiteral("Błąd uruchomienia"),
                                QStringLiteral("Nie można zainicjować programu obsługi czytnika kodów kreskowych!\n")
                                    + why);
            // Returned, not thrown, so device() logs the reason as a plain result. An empty reason
            // is replaced, so that the line does not end after the name.
            return why.isEmpty() ? QStringLiteral("Błąd") : why;
        }
        return QString::fromUtf8(kDeviceOk);
    });
    // Depends on the configuration alone: the proximity reader is tried even when the bar code
    // reader's hook has failed or is empty.
    if (c.KbdPlugged || c.ComPlugged)
        device(QStringLiteral("Czytnik zbliżeniowy"), [this] { return InitUniqueReader(); });
}

QString TBasicComponents::InitUniqueReader()
{
    TRegAccess &l = localReg();
    const QString section = QStringLiteral("CzytnikZblizeniowy");
    // On the first start the entry is created with 0, which means off, together with a description
    // saying so. An existing number is not touched.
    if (!l.ValueExists(section, QStringLiteral("NrRS"))) {
        writeInteger(l, section, QStringLiteral("NrRS"), 0, true);
        writeString(l, section, QStringLiteral("Opis"), QStringLiteral(" NrRs=0 = czytnik wyłączony"), true);
    }
    writeBool(l, section, QStringLiteral("KonwertujKod"), false, false);
    const int nrRS = l.ReadInteger(section, QStringLiteral("NrRS"), 0);
    const bool konwertuj = l.ReadBool(section, QStringLiteral("KonwertujKod"), false);
    if (nrRS < 1 || !m_hooks->InitUniqueReader)
        return QString::fromUtf8(kDeviceOff);
    const QString result = hookResult([&] { return m_hooks->InitUniqueReader(nrRS, konwertuj); });
    // Reached only when the hook succeeded, since hookResult throws on failure and the empty hook
    // was turned away above. Done therefore calls DoneUniqueReader only for a reader that was
    // opened.
    m_uniqueReader = true;
    return result;
}

void TBasicComponents::InitKon1WS()
{
    bool on = false;
    try {
        on = globalReg().ReadBool(QStringLiteral("Kontur1"), QStringLiteral("WebServOn"), false);
    } catch (const std::exception &e) {
        // Settings that cannot be read count as "off": the error goes to the trace log and no
        // device line is written.
        TStackTrace::LogException(nullptr, QStringLiteral("TBasicComponents"), QStringLiteral("Odczyt Kontur1/WebServOn"), &e);
    }
    if (on)
        device(QStringLiteral("Veritum - Web Service"), [this] { return hookResult(m_hooks->InitKon1WS); });
}

void TBasicComponents::Done()
{
    // Keeps the clean-up going: a hook that throws is logged and the next release still runs. Done
    // is also called by the destructor, where an escaping exception would end the program.
    auto quietly = [](const std::function<void()> &f) {
        try {
            if (f)
                f();
        } catch (...) {
            TStackTrace::LogException(nullptr, QStringLiteral("TBasicComponents"), QStringLiteral("Done"), nullptr);
        }
    };
    if (m_dServer)
        quietly(m_hooks->DoneProxyDServer);
    // Cleared after use, like the other flags and pointers here, so the second call that the
    // destructor makes after an explicit Done finds nothing left to release.
    m_dServer = false;
    if (m_uniqueReader)
        quietly(m_hooks->DoneUniqueReader);
    m_uniqueReader = false;
    if (m_settingsOpen) {
        // Goes backwards through the opening order: operation log, texts, configuration files,
        // accessors. All of it comes before the database manager is freed, because the settings
        // work through its session.
        SetOperLog(nullptr);
        SetMultiLangGlobal(nullptr);
        CloseConfigFiles();
        FreeGlobalRegs();
        m_settingsOpen = false;
    }
    if (m_manager) {
        // Removed before Free, since MainThreadSessions hands out the session of dmMainODAC and
        // must not be asked once the manager is gone.
        SetMainSettingsSession(nullptr);
        // The global is cleared only while it still points to this manager; another one put there
        // in the meantime is left in place.
        if (db::DBManager == m_manager)
            db::DBManager = nullptr;
        m_manager->Free();
        m_manager = nullptr;
    }
    if (m_progressBox)
        quietly(m_hooks->FreeProgressBox);
    m_progressBox = false;
    // Closed last, after the other parts have been released.
    m_log.reset();
}

} // namespace vask::app
