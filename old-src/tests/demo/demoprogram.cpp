/*
 * Puts the program together around a freshly filled test database and drives it as a user would.
 * SetUp stores the workstation's row and the demo data; runProgram points the start options at
 * that database, and VaskStart calls back the lambda that builds the session services, the modules
 * and the main window. logIn must succeed before the test's body sees the window. Several globals
 * refer to objects local to that lambda, so it resets them before it returns.
 */
#include "demoprogram.h"

#include "app/actions.h"
#include "app/applicationobject.h"
#include "app/programmodules.h"
#include "app/shell/adminopeners.h"
#include "app/vaskstart.h"
#include "core/settings/regaccess.h"
#include "core/settings/stationvars.h"
#include "core/util/uzytkownikdesc.h"
#include "db/session/mainodac.h"
#include "db/sql/sqlquery.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace vask::test {

void DemoProgramTest::SetUp()
{
    NewStationDatabaseTest::SetUp();
    // A fatal assertion in the base only leaves the base's SetUp, so it has to be asked for here
    // before the database is used.
    if (HasFatalFailure())
        return;
    // The workstation the profile names, as the installation registers it.
    db::SqlQuery q(db(), QStringLiteral("insert into rejestr (id, securitylevel, parentkeyid, keytype, name, datatype) "
                                        "select 0, 1000, id, 'K', 'SERV', 'N' from rejestr "
                                        "where parentkeyid = 0 and name = 'WORKSTATIONS'"));
    // The parent's id comes from the select: with no WORKSTATIONS row under 0 the statement
    // succeeds and inserts nothing.
    ASSERT_EXEC(q);
    QString error;
    // The virtual demoOptions() lets a derived fixture change the size; summary keeps what the
    // fill reports for the tests.
    ASSERT_TRUE(demo::FillDemoStation(db(), demoOptions(), summary, error)) << error.toStdString();
}

demo::DemoOptions DemoProgramTest::demoOptions() const
{
    demo::DemoOptions o;
    o.days = 10;
    o.transactionsPerDay = 60;
    return o;
}

int DemoProgramTest::runProgram(const std::function<void(app::TfVask &)> &body, const QSize &size)
{
    const db::ConnectionParams p = database().params();
    app::VaskStartOptions options;
    options.env.readProfile = [p] {
        TProfileValues v;
        v.ProfileName = QStringLiteral("Default");
        // Must equal the name of the row that SetUp inserts under WORKSTATIONS.
        v.StationName = QStringLiteral("SERV");
        v.DBname = p.database;
        v.User = p.user;
        v.Pass = QStringLiteral("haslo");
        v.ok = true;
        return v;
    };
    options.env.prompt = &startPrompt;
    options.env.localServer = {p.host, p.port};
    // Claims success without starting anything, as the host and port above are those of the test
    // database.
    options.env.startLocalServer = [](const db::MainODACVariables &, QString *) { return true; };
    options.env.upgradeLogDir = m_logs.path();
    options.env.installRoot = m_root.path();
    options.env.hooks = &m_hooks;
    options.resourceVersion = [] { return app::CodeVersion(); };

    // From here as the program's main.
    const std::vector<ModuleRegistration> modules = app::RegistrationsOf(app::ProgramModules());
    app::StartModules(modules, m_hooks);
    // Holds modules by reference, so the vector has to outlive start; both are locals here, and
    // modules is declared first.
    options.modulesDone = [&modules] { app::DoneModules(modules); };
    app::VaskStart start(std::move(options));
    const int code = start.Run([&] {
        const QSqlDatabase session = db::dmMainODAC ? db::dmMainODAC->GetSession() : QSqlDatabase();
        const TStationVars vars = StationVars();
        app::AdminServices admin(session, *GlobalRegAccess(), vars.TerminalID);
        SetCurrentUserSession(&admin.session);
        app::RegisterAdminOpeners(admin);
        ModuleSession ms{session, GlobalRegAccess(), vars, app::TableOpeners()};
        app::InstallModules(modules, ms);

        app::TfVaskEnvironment env;
        env.db = session;
        env.global = GlobalRegAccess();
        env.Rodzaj = vars.Rodzaj;
        env.title = start.Title();
        env.profileName = db::MainODACVars().MainProfileName;
        env.workstationName = vars.WorkstationName;
        {
            // The block destroys the window before the logout and the clearing of the openers
            // below.
            app::TfVask window(env);
            window.resize(size);
            window.show();
            // A backup started by its action goes to the test's folder.
            if (TRegAccess *workstation = LocalRegAccess())
                workstation->WriteString(QStringLiteral("KopiaBazy"), QStringLiteral("Folder"), backups.path());
            // A failed assertion in logIn returns only from logIn. The check after it skips the
            // body, while the cleanup still runs.
            logIn(window);
            if (!HasFatalFailure())
                body(window);
        }
        admin.session.logout();
        // The global points into admin, which dies with this lambda.
        SetCurrentUserSession(nullptr);
        app::ClearOpeners();
        app::ApplicationObject().Clear();
        return app::kExitOk;
    });
    return code;
}

void DemoProgramTest::logIn(app::TfVask &window)
{
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // The main window asks for the login as it comes up.
    QWidget *login = nullptr;
    // Polls while events are processed, since the login window may not exist yet; a timeout fails
    // the assertion.
    ASSERT_TRUE(QTest::qWaitFor([&login] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("fLogin") && w->isVisible())
                login = w;
        return login != nullptr;
    })) << "no login window";
    auto *user = login->findChild<QLineEdit *>(QStringLiteral("eIdentyfikator"));
    auto *password = login->findChild<QLineEdit *>(QStringLiteral("eHaslo"));
    ASSERT_TRUE(user && password);
    QTest::keyClicks(user, QStringLiteral("admin"));
    QTest::keyClicks(password, QStringLiteral("admin"));
    QTest::keyClick(password, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([] { return UzytkownikDesc().ActorID == 1; })) << "the administrator is not logged in";
    QApplication::processEvents();
}

} // namespace vask::test
