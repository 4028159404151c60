/*
 * Checks that the table of program modules agrees with the build's list and that installing the
 * modules fills the action table properly. The second test runs the install steps against a test
 * database through a registry that notes bad registrations and passes them on to the real one.
 * Openers and the group dialogs are process-wide, so they are emptied first and put back or
 * cleared at the end.
 */
#include "app/actions.h"
#include "app/programmodules.h"
#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/ui/actionopeners.h"
#include "goods/grupytowarowe.h"
#include "support/testdatabase.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::app;

namespace {

// The table's registry, noting who registered what.
class NotingOpeners : public ActionOpeners
{
public:
    bool Register(const QString &action, ActionOpener opener) override
    {
        // The previous module's name is read from by before the insert below overwrites it, so a
        // note in twice names both modules that gave an opener for the action.
        if (!FindAction(action))
            refused << module + QLatin1Char(':') + action;
        else if (by.contains(action))
            twice << action + QStringLiteral(" (") + by.value(action) + QStringLiteral(", ") + module + QLatin1Char(')');
        by.insert(action, module);
        // The call is passed on even after a note, so the caller gets the real registry's answer.
        return TableOpeners().Register(action, std::move(opener));
    }
    // Register is not told who calls it, so the test must set this before each install.
    QString module;
    QHash<QString, QString> by;
    QStringList refused;
    QStringList twice;
};

class ModuleTableTest : public test::StationDatabaseTest
{
};

} // namespace

// The libraries that called vask_module, as CMake listed them.
TEST(ModuleTable, ListsEveryModuleOfVaskModulesOnceInTheirOrder)
{
    const QStringList listed = QStringLiteral(VASK_TEST_MODULES).split(QLatin1Char(','));
    QStringList inTable;
    for (const ProgramModule &m : ProgramModules()) {
        inTable << QString::fromUtf8(m.library);
        EXPECT_NE(m.registration, nullptr) << m.library;
    }
    // Comparing lists, not sets, makes the order count as well.
    EXPECT_EQ(inTable, listed);
    EXPECT_EQ(QSet<QString>(inTable.begin(), inTable.end()).size(), inTable.size());
    EXPECT_GT(inTable.size(), 20);
}

TEST_F(ModuleTableTest, EveryModuleInstallsItsOpenersOnRowsOfTheTableAndNoActionTwice)
{
    ClearOpeners();
    TRegAccess global(std::make_shared<FixedSession>(db()));
    global.SetDefaultPath(QStringLiteral("\\GLOBAL"), false);
    NotingOpeners openers;
    ModuleSession session{db(), &global, TStationVars(), openers};
    // The goods card's group dialogs come from the discounts module alone.
    const goods::TGrupyTowarowe before = goods::SetGrupyTowarowe({});
    const std::vector<ModuleRegistration> modules = RegistrationsOf(ProgramModules());
    // The loop pairs modules[i] with ProgramModules()[i], so the sizes must match first.
    ASSERT_EQ(modules.size(), ProgramModules().size());
    for (size_t i = 0; i < modules.size(); ++i) {
        openers.module = QString::fromUtf8(ProgramModules()[i].library);
        // A module may leave out some of its three steps, but not all of them. Only install is
        // called here; startup is merely looked at.
        const bool anyStep = modules[i].startup || modules[i].install || modules[i].done;
        EXPECT_TRUE(anyStep) << ProgramModules()[i].library;
        if (modules[i].install)
            modules[i].install(session);
    }
    EXPECT_TRUE(openers.refused.isEmpty()) << openers.refused.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(openers.twice.isEmpty()) << openers.twice.join(QLatin1Char(' ')).toStdString();
    // The rows the modules once added themselves have their openers again.
    for (const char *name : {"acMyjniaPrzegladDokRozch", "acKsefKonfiguracja", "acFakturaZParagonow",
                              "ZatwierdzFakturyZbiorcze", "PrzekazanieFaktur"}) {
        EXPECT_TRUE(HasOpener(QString::fromUtf8(name))) << name;
    }
    // The dialogs were emptied before the loop, so finding both set shows that an install step
    // supplied them.
    EXPECT_TRUE(goods::GrupyTowarowe().WybierzGrupe && goods::GrupyTowarowe().EdytujGrupe);
    goods::SetGrupyTowarowe(before);
    DoneModules(modules);
    ClearOpeners();
}
