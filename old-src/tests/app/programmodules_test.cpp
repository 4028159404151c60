/*
 * Runs two small modules through the whole module life: registration, start, install, a call by
 * action name, and the end. RegistrationsOf turns the table into registrations, StartModules hands
 * them the hooks, InstallModules lets them add openers, and DoneModules ends them in reverse. The
 * steps write to one shared list, which is compared as a whole at the end, so both their presence
 * and their order count. The opener table outlives a test and is cleared before and after.
 */
#include "app/actions.h"
#include "app/programmodules.h"
#include "core/ui/actionopeners.h"
#include "core/ui/startuphooks.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::app;

namespace {

// Global because the module functions take no arguments and their lambdas capture nothing; the
// test empties it before use.
QStringList g_steps;

// A module as small as one can be: one opener, a start-up hook, a done step.
ModuleRegistration FakeModule()
{
    ModuleRegistration m;
    m.startup = [](StartupHooks &hooks) {
        g_steps << QStringLiteral("fake startup");
        hooks.InitDokNrGnr = [] { return true; };
    };
    m.install = [](ModuleSession &s) {
        g_steps << QStringLiteral("fake install");
        EXPECT_TRUE(s.openers.Register(QStringLiteral("acKPKW"), [](ActionCall &call) {
            g_steps << QStringLiteral("opened %1 with %2").arg(call.action).arg(call.argument);
        }));
        EXPECT_FALSE(s.openers.Register(QStringLiteral("acNieMaTakiej"), [](ActionCall &) {}))
            << "a name the table lacks is refused";
    };
    m.done = [] { g_steps << QStringLiteral("fake done"); };
    return m;
}

// Has neither startup nor install, so starting and installing the table also shows that a module
// may leave those steps empty.
ModuleRegistration OtherModule()
{
    ModuleRegistration m;
    m.done = [] { g_steps << QStringLiteral("other done"); };
    return m;
}

class NoHost : public ActionHost
{
public:
    QWidget *mainWindow() override { return nullptr; }
    bool bringToFront(const QString &) override { return false; }
    void showWindow(QObject *, const QString &, bool) override {}
};

} // namespace

TEST(ProgramModules, AFakeModulesOpenerIsReachedThroughTheTableByName)
{
    ClearOpeners();
    g_steps.clear();
    const std::vector<ProgramModule> table{{"fake", &FakeModule}, {"other", &OtherModule}};
    const std::vector<ModuleRegistration> modules = RegistrationsOf(table);
    ASSERT_EQ(modules.size(), 2u);

    StartupHooks hooks;
    StartModules(modules, hooks);
    ASSERT_TRUE(bool(hooks.InitDokNrGnr));
    EXPECT_FALSE(HasOpener(QStringLiteral("acKPKW"))) << "openers come with the install, after the start";

    ModuleSession session{QSqlDatabase(), nullptr, TStationVars(), TableOpeners()};
    InstallModules(modules, session);
    ASSERT_TRUE(HasOpener(QStringLiteral("acKPKW")));
    EXPECT_FALSE(HasOpener(QStringLiteral("acNieMaTakiej")));

    NoHost host;
    // The row supplies the argument: the opener sees 0 here, which becomes "opened acKPKW with 0"
    // in the step list.
    const TActionRow *row = FindAction(QStringLiteral("acKPKW"));
    ActionCall call{row->Name(), row->argument, host};
    OpenerOf(QStringLiteral("acKPKW"))(call);

    DoneModules(modules);
    EXPECT_EQ(g_steps, (QStringList{QStringLiteral("fake startup"), QStringLiteral("fake install"),
                                    QStringLiteral("opened acKPKW with 0"), QStringLiteral("other done"),
                                    QStringLiteral("fake done")}))
        << "done goes the last module first";
    ClearOpeners();
}
