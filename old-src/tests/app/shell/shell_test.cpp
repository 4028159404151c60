/*
 * Drives a TfVask main window over the fixture's database and checks which actions its menus show,
 * who may run them, and how windows are opened, reused and closed. A call enters through Execute
 * with an action name, passes the login and rights checks, and reaches the registered opener,
 * which records the call, makes a module or opens a real list. Openers, the logged-in user and the
 * module log are shared by the whole process, so tests reset what they use. Settings are written
 * before the window is made, and timer handlers are called directly instead of being waited for.
 */
#include "admin/adminfixture.h"
#include "core/ui/controlobj.h"
#include "app/shell/adminopeners.h"
#include "app/shell/forecourtview.h"
#include "app/shell/fvask.h"
#include "core/ui/datasetsearch.h"
#include "core/ui/scriptedprompt.h"
#include "core/ui/searchedit.h"
#include "core/ui/vxlquery.h"
#include "support/manualclock.h"

#include "admin/ui/loginform.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>

#include <stdexcept>
#include <tuple>
#include <vector>

using namespace vask;
using namespace vask::app;
using namespace vask::test;

namespace {

// Compared whole with what the prompt recorded, so a change of this wording in the program has to
// be made here too.
const QString kRefusal = QStringLiteral("Nie masz uprawnień do wykonania tej operacji");

class ShellTest : public AdminTest
{
protected:
    void SetUp() override
    {
        // The base fixture comes up first and goes down last, so the database is there for as long
        // as openers that may use it. Clearing at both ends keeps one test's openers out of the
        // next test's menus.
        AdminTest::SetUp();
        ClearOpeners();
    }
    void TearDown() override
    {
        ClearOpeners();
        AdminTest::TearDown();
    }

    // Every row gets an opener that records the call.
    void registerStandIns()
    {
        // The lambdas hold a pointer to this fixture, which is why TearDown has to clear them
        // before the fixture is destroyed. The list receives the action name in the order of the
        // calls, so a test can tell that an opener ran, which one, and how often.
        for (const TActionRow &row : ActionTable())
            RegisterOpener(row.Name(), [this](ActionCall &call) { opened << call.action; });
    }

    std::unique_ptr<TfVask> makeWindow(quint8 rodzaj, const QString &profile = QStringLiteral("Default"))
    {
        TfVaskEnvironment env;
        env.db = db();
        env.global = global.get();
        env.Rodzaj = rodzaj;
        env.title = QStringLiteral("Vask Office");
        env.profileName = profile;
        env.workstationName = QStringLiteral("SERV");
        // The window gets the addresses of the fixture's clock and hooks, not their values, so it
        // must not outlive the fixture. Tests keep it in a local variable, which is gone before
        // the fixture is.
        env.clock = &clock;
        env.hooks = &hooks;
        return std::make_unique<TfVask>(env);
    }

    void setting(const char *section, const char *name, bool on)
    {
        // Names are decoded as UTF-8 because some hold Polish letters, such as
        // KartySprzedazyListaWłączone. A backslash in the section separates levels of the settings
        // tree.
        global->WriteBool(QString::fromUtf8(section), QString::fromUtf8(name), on);
    }

    // A user logged in with one rights word.
    static void logInWith(int section, quint32 word)
    {
        TRecUzytkownikDesc u;
        // A nonzero ID is what makes this a logged-in user; after a logout the ID is 0.
        u.ID = 5;
        u.Imie = QStringLiteral("Anna");
        u.Nazwisko = QStringLiteral("Nowak");
        // The conversion keeps the bit pattern: 0xFFFFFFFF is stored as -1 with the top bit set,
        // while 0x7FFFFFFF stays positive with that bit clear. The rights cases for section 45
        // rely on this difference.
        u.Uprawnienia[size_t(section)] = qint32(word);
        SetUzytkownikDesc(u);
    }

    ScriptedPrompt prompt;
    QStringList opened;
    // The status line is compared with this very second, 2026-05-04 08:30:15, so the time must
    // stand still while a test runs.
    ManualClock clock{QDateTime(QDate(2026, 5, 4), QTime(8, 30, 15))};
    ShellHooks hooks;
};

} // namespace

TEST_F(ShellTest, MenusOfEachStationKindWithAndWithoutTheFleetBackOffice)
{
    registerStandIns();
    // Which kinds show the action; BO: shown only under Siec\StacjaKonf\BO.
    struct Expect
    {
        const char *name;
        QList<int> kinds;
        bool underBO;
    };
    // The five kinds are tried with BO off and on, which makes ten windows, each checked against
    // the eleven rows below.
    const QList<int> every{0, 2, 3, 5, 6};
    const Expect expected[] = {
        {"acKPKW", every, false},
        {"acLogowanie", every, false},
        {"acMatMonth", {0}, false},
        {"acExSAPTr", {0}, false},
        {"acWymuszTransSAP", {0}, false},
        {"acExpStanMag", {0}, false},
        {"acRejVATSprz", {0, 2, 5, 6}, false},
        {"acListaRejSamoch", {0, 2, 3}, false},
        {"acPojazdy", every, true},
        {"acKierowcy", every, true},
        {"acNowyRaport", every, false},
    };
    for (const bool bo : {false, true}) {
        // Written before makeWindow, because the menus are built from the settings found at that
        // time.
        setting("Siec\\StacjaKonf", "BO", bo);
        for (const int kind : every) {
            SCOPED_TRACE(QStringLiteral("kind %1, BO %2").arg(kind).arg(bo).toStdString());
            const auto window = makeWindow(quint8(kind));
            const QStringList shown = window->MenuActionNames();
            for (const Expect &e : expected) {
                // Both conditions must hold. For acPojazdy on kind 3 the kind matches, but with BO
                // off the result is false, and with BO on it is true. For acMatMonth the switch
                // plays no part: it is shown on kind 0 and hidden on kind 2 either way.
                const bool want = e.kinds.contains(kind) && (!e.underBO || bo);
                EXPECT_EQ(shown.contains(QString::fromUtf8(e.name)), want) << e.name;
            }
            // The sale-card list needs its own switch, written off when missing.
            EXPECT_FALSE(shown.contains(QStringLiteral("acKartyNaSprzedaz")));
            EXPECT_TRUE(global->ValueExists(QStringLiteral("BO"), QStringLiteral("KartySprzedazyListaWłączone")));
            // The pointer is null when the action is not shown, so the text is checked just in the
            // rounds with BO on. Kind 3 gives the same action another caption.
            if (QAction *drivers = window->MenuAction(QStringLiteral("acKierowcy"))) {
                EXPECT_EQ(drivers->text(), kind == 3 ? QStringLiteral("Serwisanci")
                                                     : QStringLiteral("Kierowcy, Mechanicy"));
            }
            // The SAP menu exists only where its actions do.
            EXPECT_EQ(window->MenuOf(QStringLiteral("SAP")) != nullptr, kind == 0);
        }
    }
}

TEST_F(ShellTest, SettingsGatesChooseTheRowsTheyShow)
{
    registerStandIns();
    struct Case
    {
        const char *label;
        std::vector<std::tuple<const char *, const char *, bool>> settings;
        QStringList shown, hidden;
    };
    // Each case names its switches, then the actions that must appear and those that must not.
    // Some switches swap one action for another: VeloxPunkty2 brings acListaNagrod2 and takes
    // acListaNagrod away. Others need a partner: KartySprzedazyListaWłączone shows
    // acKartyNaSprzedaz just when BO is on as well.
    const Case cases[] = {
        {"defaults", {}, {"acListaNagrod", "acKonfPunktow", "acRaportSprzF8"},
         {"acListaNagrod2", "acKonfPunktow2", "acKonfDPK", "acRapPrem", "acSprzZak", "acKartyNaSprzedaz",
          "acRaportAktPozSprz", "acKordelRaport"}},
        {"second-generation points", {{"Sprzedaz", "VeloxPunkty2", true}}, {"acListaNagrod2", "acWydanieNagrody2"},
         {"acListaNagrod", "acWydanieNagrody"}},
        {"DPK, premium goods, prices report",
         {{"BO", "DPK", true}, {"Sprzedaz", "Premiowane", true}, {"Raporty", "RapMatCeny", true}},
         {"acKonfDPK", "acRapPrem", "acSprzZak"}, {}},
        {"sale cards without BO", {{"BO", "KartySprzedazyListaWłączone", true}}, {}, {"acKartyNaSprzedaz"}},
        {"sale cards under BO",
         {{"BO", "KartySprzedazyListaWłączone", true}, {"Siec\\StacjaKonf", "BO", true}}, {"acKartyNaSprzedaz"}, {}},
        {"sale-position lock, activity report",
         {{"Sprzedaz", "BlokujUsuwaniePozycjiSprzedazy", true}, {"Raporty\\Merkon", "Kordel", true}},
         {"acRaportAktPozSprz", "acKordelRaport"}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        db::SqlQuery wipe(db(), QStringLiteral("delete from rejestr where nazwa in ('VeloxPunkty2', 'DPK', "
                                               "'Premiowane', 'RapMatCeny', 'KartySprzedazyListaWłączone', 'BO', "
                                               "'BlokujUsuwaniePozycjiSprzedazy', 'Kordel')"));
        // The settings tree keeps values in its own rows; writing false is as good as a wipe.
        for (const auto &[section, name] : {std::pair{"Sprzedaz", "VeloxPunkty2"}, {"BO", "DPK"},
                                            {"Sprzedaz", "Premiowane"}, {"Raporty", "RapMatCeny"},
                                            {"BO", "KartySprzedazyListaWłączone"}, {"Siec\\StacjaKonf", "BO"},
                                            {"Sprzedaz", "BlokujUsuwaniePozycjiSprzedazy"},
                                            {"Raporty\\Merkon", "Kordel"}})
            setting(section, name, false);
        for (const auto &[section, name, on] : c.settings)
            setting(section, name, on);
        // The window is made anew for each case, after its settings are written, and lives just
        // long enough to give its names.
        const QStringList shown = makeWindow(2)->MenuActionNames();
        for (const QString &name : c.shown)
            EXPECT_TRUE(shown.contains(name)) << name.toStdString();
        for (const QString &name : c.hidden)
            EXPECT_FALSE(shown.contains(name)) << name.toStdString();
    }
}

TEST_F(ShellTest, RowsWithoutAnOpenerAndEmptyMenusAreHidden)
{
    RegisterOpener(QStringLiteral("acKPKW"), [](ActionCall &) {});
    RegisterOpener(QStringLiteral("acKoniec"), [](ActionCall &) {});
    const auto window = makeWindow(2);
    // The names come out in menu order, not in the order of registration: acKPKW was registered
    // first but stands second.
    EXPECT_EQ(window->MenuActionNames(), (QStringList{QStringLiteral("acKoniec"), QStringLiteral("acKPKW")}));
    QStringList menus;
    for (QAction *a : window->menuBar()->actions())
        menus << a->text();
    // Okno is there although neither of the two openers belongs to it, so it is exempt from the
    // rule that hides empty menus. Kasa is kept by acKPKW alone.
    EXPECT_EQ(menus, (QStringList{QStringLiteral("Program"), QStringLiteral("Kasa"), QStringLiteral("Okno")}));
    EXPECT_EQ(window->MenuAction(QStringLiteral("acNaleznosci")), nullptr);
    // A user is logged in first, so that the refusal comes from the lack of an opener and not from
    // the lack of a login.
    logInWith(29, 1);
    EXPECT_FALSE(window->Execute(QStringLiteral("acNaleznosci"))) << "no opener, nothing runs";

    // An opener registered later shows once the menus are built again.
    RegisterOpener(QStringLiteral("acNaleznosci"), [](ActionCall &) {});
    // Registering an opener does not change menus that are already built. After this call Kasa
    // holds two actions, while the menu bar keeps its three menus.
    window->BuildMenus();
    menus.clear();
    for (QAction *a : window->menuBar()->actions())
        menus << a->text();
    EXPECT_EQ(menus, (QStringList{QStringLiteral("Program"), QStringLiteral("Kasa"), QStringLiteral("Okno")}));
    ASSERT_NE(window->MenuOf(QStringLiteral("Kasa")), nullptr);
    EXPECT_EQ(window->MenuOf(QStringLiteral("Kasa"))->actions().size(), 2);
    EXPECT_TRUE(window->MenuAction(QStringLiteral("acNaleznosci"))->isEnabled());
}

TEST_F(ShellTest, RightsAreCheckedBeforeTheOpenerWithTheRefusalMessage)
{
    registerStandIns();
    const auto window = makeWindow(2);
    struct Case
    {
        const char *action;
        int section;
        quint32 word;
        bool allowed;
    };
    // The pairs pin down which bits open an action. For acKPKW bit 1 or bit 2 is enough, and 4 is
    // not. For acZlecenia the two words differ in the top bit alone, so that bit decides. For
    // acPrzeniesieniePunktow 0x10 is refused and 0x10000 passes, which would catch a word cut to
    // sixteen bits.
    const Case cases[] = {
        {"acKPKW", 29, 0, false},
        {"acKPKW", 29, 4, false},
        {"acKPKW", 29, 1, true},
        {"acKPKW", 29, 2, true},
        {"acZlecenia", 45, 0x7FFFFFFF, false},
        {"acZlecenia", 45, 0xFFFFFFFF, true},
        {"acDostNieZam", 4, 0, false},
        {"acDostNieZam", 4, 0x100, true},
        {"acPrzeniesieniePunktow", 18, 0x10, false},
        {"acPrzeniesieniePunktow", 18, 0x10000, true},
        {"acExpMat", 0, 0, true}, // no check
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 with word %2 = %3").arg(QString::fromUtf8(c.action)).arg(c.section).arg(c.word)
                         .toStdString());
        opened.clear();
        prompt.texts.clear();
        prompt.captions.clear();
        logInWith(c.section, c.word);
        EXPECT_EQ(window->Execute(QString::fromUtf8(c.action)), c.allowed);
        // Execute's result alone would not show that a refused call stayed away from the opener;
        // the empty list does.
        EXPECT_EQ(opened, c.allowed ? QStringList{QString::fromUtf8(c.action)} : QStringList{});
        if (c.allowed) {
            EXPECT_TRUE(prompt.texts.isEmpty());
        } else {
            // The whole list is compared, so a second message for the same refusal would fail the
            // test as well.
            EXPECT_EQ(prompt.texts, QStringList{kRefusal});
            EXPECT_EQ(prompt.captions, QStringList{QStringLiteral("Błąd")});
            EXPECT_EQ(prompt.icons, QList<Prompt::Icon>{Prompt::Critical});
        }
        prompt.icons.clear();
    }
}

TEST_F(ShellTest, NewDailyReportIsRefusedWhileSalePositionsWait)
{
    registerStandIns();
    setting("Sprzedaz", "BlokujUsuwaniePozycjiSprzedazy", true);
    // The lock is already on when the window is made, but the table of positions is read later:
    // the row inserted below changes the answer of this same window.
    const auto window = makeWindow(2);
    logInWith(36, 0x1);
    EXPECT_TRUE(window->Execute(QStringLiteral("acNowyRaport")));
    EXPECT_EQ(opened, QStringList{QStringLiteral("acNowyRaport")});

    // One waiting position is enough for the refusal. The user and the right stay the same, so the
    // row is the one thing that differs from the call that passed.
    db::SqlQuery row(db(), QStringLiteral("insert into sprz_pozycje (id, nazwa) values (0, 'Hot-dog')"));
    ASSERT_EXEC(row);
    opened.clear();
    EXPECT_FALSE(window->Execute(QStringLiteral("acNowyRaport")));
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(prompt.texts, QStringList{SalePositionsWaitingText()});
    EXPECT_EQ(prompt.captions, QStringList{QStringLiteral("Błąd")});
    // The other modes of the daily report do not look at the positions.
    logInWith(36, 0x2);
    EXPECT_TRUE(window->Execute(QStringLiteral("acPrzegladRaportow")));
    // Without the right the rights refusal comes first.
    prompt.texts.clear();
    // The position is still waiting, so both reasons to refuse apply now. Exactly one message is
    // expected, the one about rights, which shows that the check of positions is not reached.
    logInWith(36, 0);
    EXPECT_FALSE(window->Execute(QStringLiteral("acNowyRaport")));
    EXPECT_EQ(prompt.texts, QStringList{kRefusal});
}

// Without the station's lock the positions waiting at the tills hold nothing.
TEST_F(ShellTest, NewDailyReportIgnoresSalePositionsWithoutTheLock)
{
    registerStandIns();
    setting("Sprzedaz", "BlokujUsuwaniePozycjiSprzedazy", false);
    // The same row that blocks the report in the test above, with the same right, so the switch
    // alone makes the difference.
    db::SqlQuery row(db(), QStringLiteral("insert into sprz_pozycje (id, nazwa) values (0, 'Hot-dog')"));
    ASSERT_EXEC(row);
    const auto window = makeWindow(2);
    logInWith(36, 0x1);
    EXPECT_TRUE(window->Execute(QStringLiteral("acNowyRaport")));
    EXPECT_EQ(opened, QStringList{QStringLiteral("acNowyRaport")});
    EXPECT_TRUE(prompt.texts.isEmpty());
}

namespace {

// What the test modules did since the last reset: how many were constructed, how many were ended
// through Zamknij, and the argument the last one received. The -1 means that no constructor has
// stored an argument yet.
struct ModuleLog
{
    int made = 0;
    int zamknij = 0;
    int lastArgument = -1;
};
// Modules are registered by type and constructed with nothing but an int, so a test has no way to
// hand them a log of its own. Tests that count start with an assignment of {}.
ModuleLog moduleLog;

// A module that opens a window of its own in Uruchom.
class TTestModule : public TControlObj
{
public:
    explicit TTestModule(int argument) { moduleLog.lastArgument = argument; ++moduleLog.made; }
    void Uruchom() override
    {
        auto *w = new QWidget;
        w->setWindowTitle(QStringLiteral("Moduł"));
        // Binding ties the module to the window: when the window closes, Zamknij is called, which
        // the tests see in the counter.
        BindWindow(w);
    }
    TControlObj *Zamknij() override
    {
        ++moduleLog.zamknij;
        return this;
    }
};

// A module without a window: done as soon as it has run.
class TTestRoutine : public TControlObj
{
public:
    // Uruchom is not overridden, so no window is ever bound, and the end cannot depend on one
    // closing.
    explicit TTestRoutine(int argument) { moduleLog.lastArgument = argument; ++moduleLog.made; }
    TControlObj *Zamknij() override
    {
        ++moduleLog.zamknij;
        return this;
    }
};

// A module whose window is a window of its own, not a child of the main window.
class TTestOwnWindowModule : public TControlObj
{
public:
    explicit TTestOwnWindowModule(int argument) { moduleLog.lastArgument = argument; ++moduleLog.made; }
    // The false is the sole difference from the module above that binds a window: the widget stays
    // out of the MDI area and becomes a top-level window whose parent is the main window.
    void Uruchom() override { BindWindow(new QWidget, false); }
    TControlObj *Zamknij() override
    {
        ++moduleLog.zamknij;
        return this;
    }
};

// A module whose window cannot open: its table is out of reach.
class TTestFailingModule : public TControlObj
{
public:
    explicit TTestFailingModule(int) { ++moduleLog.made; }
    // The constructor has already counted this module when the exception leaves here, so a failed
    // opening still adds one to made.
    void Uruchom() override { throw std::runtime_error("brak dostępu do tabeli DISPDESC"); }
};

} // namespace

TEST_F(ShellTest, AWindowThatCannotOpenIsReportedAndTheProgramGoesOn)
{
    moduleLog = {};
    ASSERT_TRUE(RegisterModule<TTestFailingModule>(QStringLiteral("acUsunOstatni")));
    ASSERT_TRUE(RegisterModule<TTestRoutine>(QStringLiteral("acRapSprz")));
    const auto window = makeWindow(2);
    TRecUzytkownikDesc u;
    u.ID = 5;
    // Two actions need two sections, which logInWith cannot give, so the user is filled in by
    // hand: section 36 for acUsunOstatni and section 43 for acRapSprz.
    u.Uprawnienia[36] = 0x8;
    u.Uprawnienia[43] = 1;
    SetUzytkownikDesc(u);
    prompt.texts.clear();
    EXPECT_NO_THROW(window->Execute(QStringLiteral("acUsunOstatni")));
    ASSERT_EQ(prompt.texts.size(), 1);
    // The message is a fixed sentence, an empty line and the text of the exception, so what()
    // reaches the user as it is.
    EXPECT_EQ(prompt.texts.first(),
              QStringLiteral("Nie można otworzyć okna.\r\n\r\nbrak dostępu do tabeli DISPDESC"));
    EXPECT_TRUE(window->MdiArea->subWindowList().isEmpty());
    EXPECT_TRUE(window->Execute(QStringLiteral("acRapSprz")));
    // One for the module that failed and one for the routine that ran after it: the failure did
    // not stop the next action.
    EXPECT_EQ(moduleLog.made, 2);
}

TEST_F(ShellTest, AModuleWithAWindowOfItsOwnComesToTheFrontInsteadOfASecondOne)
{
    moduleLog = {};
    ASSERT_TRUE(RegisterModule<TTestOwnWindowModule>(QStringLiteral("acKPKW")));
    const auto window = makeWindow(2);
    logInWith(29, 1);
    EXPECT_TRUE(window->Execute(QStringLiteral("acKPKW")));
    EXPECT_TRUE(window->Execute(QStringLiteral("acKPKW")));
    // Two calls and one construction: the second call found the open window. The MDI list stays
    // empty, so the search for it cannot rest on subwindows alone.
    EXPECT_EQ(moduleLog.made, 1);
    EXPECT_TRUE(window->MdiArea->subWindowList().isEmpty());
    QWidget *own = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w != window.get() && w->parentWidget() == window.get() && w->isVisible())
            own = w;
    ASSERT_NE(own, nullptr);
    own->close(); // deleted on close
    QApplication::processEvents();
    EXPECT_EQ(moduleLog.zamknij, 1);
    // With the first window closed, the same action constructs a new module, which takes the count
    // from 1 to 2.
    EXPECT_TRUE(window->Execute(QStringLiteral("acKPKW")));
    EXPECT_EQ(moduleLog.made, 2);
}

TEST_F(ShellTest, AModuleOpenedTwiceGivesOneWindowAndIsDoneWhenItCloses)
{
    moduleLog = {};
    ASSERT_TRUE(RegisterModule<TTestModule>(QStringLiteral("acUsunOstatni")));
    ASSERT_TRUE(RegisterModule<TTestRoutine>(QStringLiteral("acRapSprz")));
    const auto window = makeWindow(2);
    TRecUzytkownikDesc u;
    u.ID = 5;
    u.Uprawnienia[36] = 0x8;
    u.Uprawnienia[43] = 1;
    SetUzytkownikDesc(u);

    EXPECT_TRUE(window->Execute(QStringLiteral("acUsunOstatni")));
    EXPECT_TRUE(window->Execute(QStringLiteral("acUsunOstatni")));
    EXPECT_EQ(moduleLog.made, 1);
    // The registration names no argument, so the 8 arrives with the call for this action;
    // acRapSprz receives 43 in the same way further down.
    EXPECT_EQ(moduleLog.lastArgument, 8);
    ASSERT_EQ(window->MdiArea->subWindowList().size(), 1);
    EXPECT_EQ(moduleLog.zamknij, 0);
    window->MdiArea->subWindowList().first()->close();
    // The end of the module is checked after the events are processed, so it does not have to
    // happen within close() itself.
    QApplication::processEvents();
    EXPECT_EQ(moduleLog.zamknij, 1);
    EXPECT_TRUE(window->MdiArea->subWindowList().isEmpty());
    EXPECT_TRUE(window->Execute(QStringLiteral("acUsunOstatni")));
    EXPECT_EQ(moduleLog.made, 2) << "closed, so made anew";

    // Reset so that the counts below belong to the routine alone. Zamknij is 1 straight after
    // Execute, with no window closed, while the one subwindow still open is that of acUsunOstatni
    // from the step before.
    moduleLog = {};
    EXPECT_TRUE(window->Execute(QStringLiteral("acRapSprz")));
    EXPECT_EQ(moduleLog.lastArgument, 43);
    EXPECT_EQ(moduleLog.zamknij, 1);
    EXPECT_EQ(window->MdiArea->subWindowList().size(), 1);
}

TEST_F(ShellTest, AChildWindowThatClosesItselfTakesItsFrameAndEndsItsModule)
{
    moduleLog = {};
    ASSERT_TRUE(RegisterModule<TTestModule>(QStringLiteral("acUsunOstatni")));
    const auto window = makeWindow(2);
    TRecUzytkownikDesc u;
    u.ID = 5;
    u.Uprawnienia[36] = 0x8;
    SetUzytkownikDesc(u);
    // The second round also depends on the first: if the closed window were still known to the
    // program, Execute would bring it forward and made would stay at 1 instead of reaching 2.
    for (bool deleted : {false, true}) {
        SCOPED_TRACE(deleted ? "deleted by its module" : "closed by its own button");
        EXPECT_TRUE(window->Execute(QStringLiteral("acUsunOstatni")));
        ASSERT_EQ(window->MdiArea->subWindowList().size(), 1);
        // This is the module's own widget inside the frame. Closing or deleting it leaves the
        // QMdiSubWindow around it to be removed by the program.
        QWidget *child = window->MdiArea->subWindowList().first()->widget();
        ASSERT_NE(child, nullptr);
        if (deleted)
            delete child;
        else
            child->close();
        for (int i = 0; i < 3; ++i) {
            // Outside a running event loop processEvents does not deliver deferred deletes, so
            // they are sent explicitly. The rounds repeat because one deletion may post another.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QApplication::processEvents();
        }
        EXPECT_TRUE(window->MdiArea->subWindowList().isEmpty()) << "no empty frame stays";
    }
    EXPECT_EQ(moduleLog.made, 2);
    EXPECT_EQ(moduleLog.zamknij, 2);
}

TEST_F(ShellTest, WhileNobodyIsLoggedInOnlyLoginAndExitAreEnabled)
{
    registerStandIns();
    const auto window = makeWindow(2);
    for (const QString &name : window->MenuActionNames()) {
        // Of the actions shown, these two must be enabled and the rest disabled, compared by name
        // so that a new action is covered without a change here.
        const bool beforeLogin = name == QStringLiteral("acLogowanie") || name == QStringLiteral("acKoniec");
        EXPECT_EQ(window->MenuAction(name)->isEnabled(), beforeLogin) << name.toStdString();
    }
    // acExpMat needs no right, so it is the login that is missing. Unlike a refusal for lack of
    // rights, this one shows no message.
    EXPECT_FALSE(window->Execute(QStringLiteral("acExpMat")));
    EXPECT_TRUE(prompt.texts.isEmpty()) << "no message: the action is disabled";
    EXPECT_EQ(window->StatusText(1), QStringLiteral("Brak zalogowanego użytkownika"));
    logInWith(0, 0);
    // The tick brings the menus and the status panels in line with the user set just before.
    window->StatusTick();
    EXPECT_TRUE(window->MenuAction(QStringLiteral("acExpMat"))->isEnabled());
    EXPECT_EQ(window->StatusText(1), QStringLiteral("Anna Nowak"));
    EXPECT_EQ(window->StatusText(2), QStringLiteral("SERV"));
    EXPECT_EQ(window->StatusText(3), QStringLiteral("Stacja prywatna"));
    EXPECT_EQ(window->StatusText(4), QStringLiteral("2026-05-04 08:30:15"));
}

TEST_F(ShellTest, LoginDialogComesEightHundredMillisecondsAfterShowAndLogsTheUserIn)
{
    makeUser(QStringLiteral("anna"), QStringLiteral("tajne"), makeGroup(QStringLiteral("Kasjerzy"), words({{29, 1}})));
    ClearUzytkownikDesc();
    AdminServices services(db(), *global, 7);
    // Registered before the window is made, so that its menus include login, logout and the user
    // lists.
    RegisterAdminOpeners(services);
    const auto window = makeWindow(2);
    EXPECT_EQ(window->tLogin->interval(), 800);
    EXPECT_TRUE(window->tLogin->isSingleShot());
    EXPECT_FALSE(window->tLogin->isActive());
    window->show();
    EXPECT_TRUE(window->tLogin->isActive());
    // The same single shot, due at once.
    window->tLogin->start(0);
    QApplication::processEvents();
    EXPECT_FALSE(window->tLogin->isActive());

    TfLogin *login = window->findChild<TfLogin *>();
    ASSERT_NE(login, nullptr);
    EXPECT_TRUE(login->isVisible());
    login->eIdentyfikator->setText(QStringLiteral("anna"));
    login->eHaslo->setText(QStringLiteral("tajne"));
    login->bOK->click();
    // On a failure the recorded messages are printed, which tells why the login was refused.
    EXPECT_TRUE(prompt.texts.isEmpty()) << prompt.texts.join(QStringLiteral("; ")).toStdString();
    EXPECT_EQ(UzytkownikDesc().Identyfikator, QStringLiteral("anna"));
    // "is distinct from 1" also matches rows where logout is null; a plain comparison with <>
    // would drop them. The 7 is the number given to AdminServices above.
    db::SqlQuery log(db(), QStringLiteral("select workstid from log where logout is distinct from 1"));
    ASSERT_EXEC(log);
    ASSERT_TRUE(log.next());
    EXPECT_EQ(log.integer(0), 7) << "the workstation's TerminalID";
    window->StatusTick();
    EXPECT_TRUE(window->MenuAction(QStringLiteral("acUzytkownicy"))->isEnabled());

    EXPECT_TRUE(window->Execute(QStringLiteral("acWylogowanie")));
    EXPECT_EQ(UzytkownikDesc().ID, 0);
    // Needs no tick: the menus are already disabled when Execute returns from the logout.
    EXPECT_FALSE(window->MenuAction(QStringLiteral("acUzytkownicy"))->isEnabled());
}

TEST_F(ShellTest, UserAndGroupListsOpenOnceAsChildWindows)
{
    const qint32 group = makeGroup(QStringLiteral("Kasjerzy"), words({{29, 1}}));
    makeUser(QStringLiteral("anna"), QStringLiteral("a"), group);
    makeUser(QStringLiteral("piotr"), QStringLiteral("b"), group);
    AdminServices services(db(), *global, 1);
    RegisterAdminOpeners(services);
    // The station's administration windows come with the user lists.
    for (const char *name : {"acKopiaBazy", "acZamkniecieRoku", "acKonfMail", "acKonfInwentaryzatora"})
        EXPECT_TRUE(HasOpener(QString::fromUtf8(name))) << name;
    const auto window = makeWindow(2);
    logInWith(0, 0);
    // Search boxes filter (Siec\StacjaKonf\Filtr, on by default at start).
    const bool filterWas = SearchUseFilter;
    SearchUseFilter = true;
    EXPECT_TRUE(window->Execute(QStringLiteral("acUzytkownicy")));
    EXPECT_TRUE(window->Execute(QStringLiteral("acGrupy")));
    // The third call opens nothing new: there are still two subwindows, and the user list, which
    // the group list had covered, is active again.
    EXPECT_TRUE(window->Execute(QStringLiteral("acUzytkownicy")));
    const auto subs = window->MdiArea->subWindowList();
    ASSERT_EQ(subs.size(), 2);
    // The subwindows are listed in creation order, so users come first. A null result from the
    // cast would mean that the action opened a window of another type.
    auto *users = qobject_cast<TFUzytkownicy *>(subs[0]->widget());
    auto *groups = qobject_cast<TFGrupy *>(subs[1]->widget());
    ASSERT_NE(users, nullptr);
    ASSERT_NE(groups, nullptr);
    EXPECT_EQ(window->MdiArea->activeSubWindow(), subs[0]) << "the open list came to the front";
    EXPECT_EQ(users->qLista->rowCount(), 2);
    EXPECT_EQ(groups->qLista->rowCount(), 1);
    // Sorted by surname, searched by the search box, closed by "Zamknij".
    users->eSzukaj->setText(QStringLiteral("zzz"));
    EXPECT_EQ(users->qLista->rowCount(), 0);
    users->eSzukaj->ClearSearch();
    EXPECT_EQ(users->qLista->rowCount(), 2);
    groups->bZamknij->click();
    QApplication::processEvents();
    EXPECT_EQ(window->MdiArea->subWindowList().size(), 1);
    SearchUseFilter = filterWas;
}

TEST_F(ShellTest, DeliveryNoticeBlinksWhileTheDeliveryHookSaysOne)
{
    bool running = true;
    // Captures the flag by reference, so the test can end the delivery later without touching the
    // hook. It is set before the window is made.
    hooks.DeliveryRunning = [&running] { return running; };
    const auto window = makeWindow(2);
    EXPECT_EQ(window->tMdiList->interval(), 4000);
    EXPECT_EQ(window->tStatus->interval(), 100);
    // The hook's answer is taken up by this slower tick, and the status tick then draws the text.
    // That is why it is called again after the flag changes.
    window->MdiListTick();
    QStringList seen;
    for (int i = 0; i < 10; ++i) {
        window->StatusTick();
        seen << window->StatusText(0);
    }
    // Ten status ticks give five with the text and five without, so the notice is visible half of
    // the time. Just the counts are checked, not which tick shows it.
    EXPECT_EQ(seen.count(QStringLiteral("Dostawa w toku ...")), 5);
    EXPECT_EQ(seen.count(QString()), 5);
    running = false;
    window->MdiListTick();
    window->StatusTick();
    window->StatusTick();
    EXPECT_TRUE(window->StatusText(0).isEmpty());
}

TEST_F(ShellTest, CaptionShortcutAndExitGuards)
{
    // The profile name is added to the caption unless it is Default.
    EXPECT_EQ(makeWindow(2)->windowTitle(), QStringLiteral("Vask Office"));
    EXPECT_EQ(makeWindow(2, QStringLiteral("Install"))->windowTitle(), QStringLiteral("Vask Office - Install"));

    QList<int> readers;
    hooks.OpenBarcodeEmulator = [&readers](int reader) { readers << reader; };
    bool mayEnd = false;
    // A guard that returns false keeps the program open. The flag is captured by reference, so the
    // same guard can change its answer for the second attempt.
    hooks.ExitGuards.push_back([&mayEnd] { return mayEnd; });
    AdminServices services(db(), *global, 1);
    RegisterAdminOpeners(services);
    const auto window = makeWindow(2);
    window->show();
    QShortcut *shortcut = window->findChild<QShortcut *>();
    ASSERT_NE(shortcut, nullptr);
    EXPECT_EQ(shortcut->key(), QKeySequence(Qt::SHIFT | Qt::Key_F1));
    // The signal is raised directly, so the test does not depend on keyboard focus. The hook must
    // receive reader 0.
    emit shortcut->activated();
    EXPECT_EQ(readers, QList<int>{0});

    // The result tells that the action ran, not that the window closed: it is true on both
    // attempts, and just isVisible shows what the guard decided.
    EXPECT_TRUE(window->Execute(QStringLiteral("acKoniec"))) << "exit is offered before a login";
    EXPECT_TRUE(window->isVisible()) << "the guard kept the program";
    mayEnd = true;
    EXPECT_TRUE(window->Execute(QStringLiteral("acKoniec")));
    EXPECT_FALSE(window->isVisible());
}

TEST_F(ShellTest, TheForecourtWindowOpensFromStacjaWithoutARight)
{
    RegisterForecourtViewAction();
    // A second registration must not add a second row to the action table, which the count below
    // confirms.
    RegisterForecourtViewAction(); // again: the one row keeps its opener
    int rows = 0;
    for (const TActionRow &row : ActionTable())
        rows += row.Name() == QStringLiteral("acStanDystrybutorow");
    EXPECT_EQ(rows, 1);
    const TActionRow *row = FindAction(QStringLiteral("acStanDystrybutorow"));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Menu(), QStringLiteral("Stacja"));
    EXPECT_FALSE(row->right.has_value());
    const auto window = makeWindow(2);
    // An empty rights word, so the window opens on the login alone, in line with the row that
    // names no right.
    logInWith(0, 0);
    ASSERT_TRUE(window->Execute(QStringLiteral("acStanDystrybutorow")));
    QApplication::processEvents();
    auto *mdi = window->findChild<QMdiArea *>();
    ASSERT_NE(mdi, nullptr);
    QStringList titles;
    for (QMdiSubWindow *w : mdi->subWindowList())
        titles << w->windowTitle();
    EXPECT_EQ(titles, QStringList{QStringLiteral("Stan dystrybutorów")});
}
