// Not a test: draws the main window for the README. Run under a display (the
// xcb platform) with the test cluster's socket folder in VASK_TEST_PGHOST and
// the picture's file in VASK_SCREENSHOT.

#include "admin/adminfixture.h"
#include "app/shell/adminopeners.h"
#include "app/shell/fvask.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPixmap>

using namespace vask;
using namespace vask::app;
using namespace vask::test;

class MainWindowShot : public AdminTest
{
};

TEST_F(MainWindowShot, KindTwoWithTheAdministratorsLists)
{
    // An unset variable reads as an empty string, so the run stops here before it touches the
    // database.
    const QString file = qEnvironmentVariable("VASK_SCREENSHOT");
    ASSERT_FALSE(file.isEmpty()) << "VASK_SCREENSHOT names the picture's file";
    ClearUzytkownikDesc();
    UserAccount first;
    first.login = QStringLiteral("admin");
    first.firstName = QStringLiteral("Anna");
    first.lastName = QStringLiteral("Kowalska");
    ASSERT_TRUE(admin->createFirstAdministrator(first, QStringLiteral("tajne"), QStringLiteral("tajne")));
    // Each pair is a section and its rights word: 3 sets the two lowest bits of section 29, and
    // 0x1F the five lowest of section 36.
    const qint32 cashiers = makeGroup(QStringLiteral("Kasjerzy"), words({{29, 3}, {24, 1}}));
    makeGroup(QStringLiteral("Kierownicy"), words({{29, 3}, {36, 0x1F}}));
    makeUser(QStringLiteral("jnowak"), QStringLiteral("a1"), cashiers);
    makeUser(QStringLiteral("pwisniewski"), QStringLiteral("b2"), cashiers);

    AdminServices services(db(), *global, 1);
    ASSERT_TRUE(services.session.login(QStringLiteral("admin"), QStringLiteral("tajne")));
    ClearOpeners();
    // The menus as they are once every module has registered its openers.
    for (const TActionRow &row : ActionTable())
        RegisterOpener(row.Name(), [](ActionCall &) {});
    // Has to follow the loop: the real openers take the place of the empty ones, or acUzytkownicy
    // and acGrupy would open no window.
    RegisterAdminOpeners(services);

    TfVaskEnvironment env;
    env.db = db();
    env.global = global.get();
    env.Rodzaj = 2;
    env.title = QStringLiteral("Vask Office");
    env.workstationName = QStringLiteral("SERV");
    TfVask window(env);
    window.resize(1400, 720);
    window.show();
    ASSERT_TRUE(window.Execute(QStringLiteral("acUzytkownicy")));
    ASSERT_TRUE(window.Execute(QStringLiteral("acGrupy")));
    const auto subs = window.MdiArea->subWindowList();
    ASSERT_EQ(subs.size(), 2);
    // The list is in creation order, users first. The first window ends at x = 670 and the second
    // begins at 420, so they overlap, and both fit inside 1400 by 720.
    subs[0]->setGeometry(10, 10, 660, 340);
    subs[1]->setGeometry(420, 250, 560, 320);
    window.StatusTick();
    // Several rounds let layout and painting that were posted by earlier events finish before the
    // grab.
    for (int i = 0; i < 20; ++i)
        QApplication::processEvents();
    EXPECT_TRUE(window.grab().save(file));
    services.session.logout();
    // The administration openers were registered with the local services, so they are dropped
    // before it goes.
    ClearOpeners();
}
