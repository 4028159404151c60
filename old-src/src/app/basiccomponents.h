#pragma once

#include "core/util/clock.h"

#include "core/ui/startuphooks.h"
#include "app/startupprompt.h"
#include "core/profiles/profilsupport.h"
#include "db/session/mainodac.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <functional>
#include <memory>
#include <stdexcept>

namespace vask {
class TVASKlog;
}

namespace vask::db {
class TOraDBManager;
}

namespace vask::app {

// A start-up step failed: the program shows the text and ends.
class EStartupError : public std::runtime_error
{
public:
    explicit EStartupError(const QString &text) : std::runtime_error(text.toStdString()), m_text(text) {}
    QString text() const { return m_text; }

private:
    QString m_text;
};

// What the start reaches outside itself; every member may stay empty.
struct StartupEnvironment
{
    // The chosen connection profile; none: ReadDefaultProfile.
    std::function<TProfileValues()> readProfile;
    StartupPrompt *prompt = nullptr;          // none: the console on stderr
    // The start's time and the connect loop's waits; none: the system's clock.
    const Clock *clock = nullptr;
    db::LocalServerAddress localServer;       // empty: the installation's own cluster
    // Starts the local station database before the first connection attempt
    // (and when the connect loop asks); none: the installation's own cluster.
    std::function<bool(const db::MainODACVariables &vars, QString *error)> startLocalServer;
    QString upgradeLogDir;                    // none: the log folder
    QString installRoot;                      // none: the installation root
    StartupHooks *hooks = nullptr;            // none: ProgramStartupHooks()
};

// The device-line results.
inline constexpr char kDeviceOk[] = "OK";
inline constexpr char kDeviceOff[] = "Wyłączony ";

// The program's start-up components: Start opens, in order, the start-up
// log, the profile, the database (upgrading an older schema), the settings,
// the station variables and the devices and services of the later
// subsystems, writing one device line per step (the name, then "OK",
// "Wyłączony " or the error) to the start-up log "vaskStart.log". A failing
// step raises EStartupError. Done, run also after a failed Start (and by the
// destructor), releases whatever was opened.
class TBasicComponents
{
public:
    explicit TBasicComponents(StartupEnvironment env = {});
    ~TBasicComponents();
    TBasicComponents(const TBasicComponents &) = delete;
    TBasicComponents &operator=(const TBasicComponents &) = delete;

    void Start();
    void Done();

    // The device lines written so far, without their time stamps.
    const QStringList &DeviceLines() const { return m_deviceLines; }
    StartupPrompt &prompt() const { return *m_prompt; }
    StartupHooks &hooks() const { return *m_hooks; }
    const Clock &clock() const { return m_env.clock ? *m_env.clock : systemClock(); }
    QDateTime now() const;

    // The steps, in the order Start runs them; each answers its device result.
    QString ReadProfile();
    QString InitDBManager();
    QString OpenConfigFiles();
    QString LoadVarCfg();
    QString InitTempDir();
    QString RemoveLocks();
    QString InitMultiLang();
    QString InitOperLog();
    QString GetKompInfo();
    QString InitProgressBox();
    QString InitSearchFilter();
    QString InitListaAso();
    QString InitDokNrGnr();
    QString InitPrintManager();
    QString InitPrinters();
    QString InitFiskPrinter();
    QString CheckFiskPrinterUniqueNumber();
    QString InitKasa();
    void InitForCom();
    QString InitDBToDServ();
    void InitForecourt();
    void InitRapStateCheck();
    void InitBarCodeReader();
    QString InitUniqueReader();
    void InitKon1WS();

private:
    // Runs a step under its device line; a failure is logged and, with a
    // 'fatal' text, raised as EStartupError with that text.
    void device(const QString &name, const std::function<QString()> &step, const QString &fatal = {});
    void logDevice(const QString &name, const QString &result);
    // A hook's result: "OK", "Wyłączony " while it is empty; raises when it fails.
    static QString hookResult(const std::function<bool()> &hook);

    StartupEnvironment m_env;
    StartupPrompt *m_prompt = nullptr;
    StartupHooks *m_hooks = nullptr;
    std::unique_ptr<StartupPrompt> m_ownPrompt;
    std::unique_ptr<QTextStream> m_stdin;
    std::unique_ptr<QTextStream> m_stderr;
    std::unique_ptr<TVASKlog> m_log;
    QStringList m_deviceLines;
    std::unique_ptr<PromptSessionMessages> m_sessionMessages;
    std::unique_ptr<PromptUpgradeMessages> m_upgradeMessages;
    db::TOraDBManager *m_manager = nullptr;
    bool m_settingsOpen = false;
    bool m_progressBox = false;
    bool m_dServer = false;
    bool m_uniqueReader = false;
};

// The three settings accessors of a program's start: the global and the
// station's (both with the root check) and the user "." (without). False
// when a checked root is missing; 'message' then says which.
bool InitSettingsAccessors(const QString &stationName, QString *message = nullptr);

} // namespace vask::app
