/*
 * Wires the program together and carries it from the command line to the exit code. The command
 * line and the display are checked before QApplication exists, since help, version and refusals
 * need no window. Then the modules get their start-up step, and VaskStart is given a callback that
 * builds the services, openers, module session and main window. That callback takes its
 * registrations back before the objects they refer to leave scope.
 */
#include "app/applicationobject.h"
#include "app/commandline.h"
#include "app/programmodules.h"
#include "app/shell/adminopeners.h"
#include "app/shell/forecourtview.h"
#include "app/shell/fvask.h"
#include "app/vaskstart.h"
#include "core/profiles/profilsupport.h"
#include "core/settings/regaccess.h"
#include "core/settings/stationvars.h"
#include "core/ui/columntitles.h"
#include "core/ui/messageboxprompt.h"
#include "core/ui/progbox.h"
#include "core/ui/qtpolish.h"
#include "core/ui/startuphooks.h"
#include "db/session/mainodac.h"
#include "fuel/dostpalautoreg.h"
#include "platform/localzone.h"

#include <QApplication>
#include <QTextStream>

using namespace vask;

int main(int argc, char *argv[])
{
    vask::platform::keepLocalTimeZoneLoaded();
    QStringList arguments;
    // Converted by hand because QCoreApplication::arguments() needs the application object, which
    // is constructed further down.
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (const int code = answerCommandLine(arguments); code >= 0)
        return code;
    // Without a display Qt would abort with its own words.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        // A set QT_QPA_PLATFORM, such as "offscreen", passes this check even without a display.
        QTextStream(stderr) << "vask-office: brak ekranu (DISPLAY nie jest ustawione): okno programu nie może się "
                               "otworzyć"
                            << Qt::endl;
        return app::kExitStartupError;
    }
    QApplication app(argc, argv);
    installQtPolish(app);
    keepColumnTitlesWhole(app);
    installMessageBoxPrompt();
    StartupHooks &hooks = ProgramStartupHooks();
    // The modules after the application object: graphic printing draws through Qt.
    const std::vector<ModuleRegistration> modules = app::RegistrationsOf(app::ProgramModules());
    // The same list serves the start, install and release steps. Two lambdas below hold it by
    // reference, so it has to stay a local of main that outlives 'start'.
    app::StartModules(modules, hooks);
    MainShellHooks().DeliveryRunning = [] { return fuel::DostawaWTokuNaPasku(); };
    QApplication::setApplicationName(QStringLiteral("Vask Office"));
    QApplication::setApplicationVersion(QStringLiteral(VASK_VERSION));
    QTextStream(stdout) << "Vask Office " << VASK_VERSION << Qt::endl;

    hooks.CreateProgressBox = [] {
        ProgressBoxInstance = new TProgressBox();
        return true;
    };
    hooks.FreeProgressBox = [] {
        // The hook may be called without a box or a second time: the null test and the reset below
        // make that do nothing.
        if (ProgressBoxInstance)
            ProgressBoxInstance->Free();
        ProgressBoxInstance = nullptr;
    };

    app::VaskStartOptions options;
    // The profile chosen by "-P=", "-PROFIL=" or "-PROFILE=", else the default one.
    options.env.readProfile = [] { return ReadDefaultProfile(); };
    options.modulesDone = [&modules] { app::DoneModules(modules); };
    app::VaskStart start(std::move(options));
    const int exitCode = start.Run([&start, &app, &modules] {
        // Without a main session object the services and the window get a default, invalid
        // QSqlDatabase.
        const QSqlDatabase db = db::dmMainODAC ? db::dmMainODAC->GetSession() : QSqlDatabase();
        const TStationVars vars = StationVars();
        // Lives on this callback's stack, while the openers registered below and the
        // current-session pointer refer to it; both are withdrawn before the return.
        app::AdminServices admin(db, *GlobalRegAccess(), vars.TerminalID);
        SetCurrentUserSession(&admin.session);
        app::RegisterAdminOpeners(admin);
        app::RegisterForecourtViewAction();
        ModuleSession session{db, GlobalRegAccess(), vars, app::TableOpeners()};
        app::InstallModules(modules, session);

        app::TfVaskEnvironment env;
        env.db = db;
        env.global = GlobalRegAccess();
        env.Rodzaj = vars.Rodzaj;
        env.title = start.Title();
        env.profileName = db::MainODACVars().MainProfileName;
        env.workstationName = vars.WorkstationName;
        env.workstation = LocalRegAccess();
        int code = app::kExitOk;
        {
            // The inner block destroys the window, and with it the child forms that hold a
            // reference to 'admin', before the logout and the clearing of the openers.
            app::TfVask window(env);
            window.show();
            code = app.exec();
        }
        // The logout comes while the session is still the current one; the pointer is reset next,
        // before 'admin' is destroyed.
        admin.session.logout();
        SetCurrentUserSession(nullptr);
        app::ClearOpeners();
        app::ApplicationObject().Clear();
        return code;
    });
    return exitCode;
}
