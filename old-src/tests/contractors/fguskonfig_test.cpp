// The settings dialog of the tax-identifier checks, the receipts' information
// window and what the program wires for them.

#include "admin/loginhandlers.h"
#include "support/recordedopeners.h"
#include "contractors/nipweryfikacja.h"
#include "contractors/ui/fguskonfig.h"
#include "contractors/ui/nipopeners.h"
#include "settingsfixture.h"
#include "support/qtwarnings.h"
#include "support/testvalues.h"
#include "db/sql/connection.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::contractors;
using namespace vask::test;
using vask::test::s;

namespace {

// The settings section shared by the tests below; the escaped backslash separates its two levels.
const QString kKonfig = QStringLiteral("VeloxWebService\\GusKonfig");

using GusKonfigTest = ContractorSettingsTest;

TEST_F(GusKonfigTest, EveryClickWritesTheSwitch)
{
    // Written explicitly so that the dialog starts from a known state, whatever the default may
    // be.
    global().WriteBool(kKonfig, QStringLiteral("Aktywny"), false);
    TFGusKonfig form(global());
    EXPECT_EQ(s(form.windowTitle()), "Konfiguracja GUS / VIES");
    EXPECT_EQ(s(form.cbAktywny->text()), "Pobieranie danych i weryfikacja NIP");
    EXPECT_FALSE(form.cbAktywny->isChecked());
    EXPECT_TRUE(form.lInfo->text().isEmpty());

    // Clicks near the left edge, where the box itself is drawn. The centre of a wide check box can
    // lie beyond its text, where a click has no effect.
    QTest::mouseClick(form.cbAktywny, Qt::LeftButton, {}, QPoint(5, form.cbAktywny->height() / 2));
    // The default is the opposite of the expected value here and after the second click, so a key
    // that was never written would fail the check.
    EXPECT_TRUE(global().ReadBool(kKonfig, QStringLiteral("Aktywny"), false));
    EXPECT_EQ(s(form.lInfo->text()), "Zapisano zmiany : włączony.\nUruchom ponownie stanowiska sprzedaży.");

    form.cbAktywny->click();
    EXPECT_FALSE(global().ReadBool(kKonfig, QStringLiteral("Aktywny"), true));
    EXPECT_EQ(s(form.lInfo->text()), "Zapisano zmiany : wyłączony.\nUruchom ponownie stanowiska sprzedaży.");

    form.show();
    form.bZamknij->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);

    // A second dialog reads the switch from the settings, which shows that the state doesn't live
    // only in the first form.
    TFGusKonfig again(global());
    EXPECT_FALSE(again.cbAktywny->isChecked());
}

TEST_F(GusKonfigTest, InfoMemoListsTheLines)
{
    TFInfoMemo memo;
    EXPECT_EQ(s(memo.windowTitle()), "Informacja");
    EXPECT_EQ(s(memo.bZamknij->text()), "&Zamknij");
    memo.SetInfoMemo({QStringLiteral("Paragon nr 15 jest bez NIPu. "), QStringLiteral("Paragon nr 16 posiada nieprawidłowy NIP. ")});
    // Lines are joined by a line break with none at the end, and their trailing spaces are kept.
    EXPECT_EQ(s(memo.Tekst()), "Paragon nr 15 jest bez NIPu. \nParagon nr 16 posiada nieprawidłowy NIP. ");
    EXPECT_TRUE(memo.Memo->isReadOnly());
}

TEST_F(GusKonfigTest, ActionIsAddedOnlyWhenTheServiceIsConfigured)
{
    // The login handlers are shared by the whole process. Clearing this one first proves that the
    // handler found below comes from this registration.
    loginHandlers().setAfterLogin(LoginHandlers::ImportListaZRTAfterLogin, {});
    // Removed rather than set to false, because the menu action depends on whether the key exists.
    global().DelValue(kKonfig, QStringLiteral("Aktywny"));
    global().WriteString(QStringLiteral("VeloxWebService"), QStringLiteral("Login"), QStringLiteral("stacja"));
    vask::test::RecordedOpeners openers;
    RegisterNipActions(openers, db(), global());
    EXPECT_FALSE(openers.Has(QStringLiteral("acGusKonf")));
    // The import after login and the waiting callback are wired even when the action isn't
    // offered.
    EXPECT_TRUE(bool(loginHandlers().afterLogin(LoginHandlers::ImportListaZRTAfterLogin)));
    EXPECT_TRUE(bool(GusSrodowisko().pokazCzekanie));

    // False is enough: the action has to be there so that a user can switch the service on.
    global().WriteBool(kKonfig, QStringLiteral("Aktywny"), false);
    RegisterNipActions(openers, db(), global());
    EXPECT_TRUE(openers.Has(QStringLiteral("acGusKonf")));

    // Puts the shared state back, or later tests would find handlers tied to this test's database.
    loginHandlers().setAfterLogin(LoginHandlers::ImportListaZRTAfterLogin, {});
    GusSrodowisko() = TGusSrodowisko();
}

// The import after a login holds the session it was given; at the module's
// end it lets go, so the session closes without Qt's "still in use".
TEST_F(GusKonfigTest, TheModulesEndLetsGoOfTheImportsSession)
{
    const QString name = QStringLiteral("nip_import_session");
    {
        // A separate named connection to the test database. Its local handle ends with this block,
        // so only the registered import can still hold the session.
        QSqlDatabase own = db::openPostgres(name, database().params());
        ASSERT_TRUE(own.isOpen());
        vask::test::RecordedOpeners openers;
        RegisterNipActions(openers, own, global());
    }
    // Without a handler in place, the check after unregistering would pass for no reason.
    ASSERT_TRUE(bool(loginHandlers().afterLogin(LoginHandlers::ImportListaZRTAfterLogin)));
    UnregisterNipActions();
    EXPECT_FALSE(bool(loginHandlers().afterLogin(LoginHandlers::ImportListaZRTAfterLogin)));
    // Created just before the close, so it collects only what Qt reports about closing the
    // connection.
    QtWarnings warnings;
    db::closeConnection(name);
    EXPECT_TRUE(warnings.texts().isEmpty()) << s(warnings.texts().join(QLatin1Char('\n')));
    GusSrodowisko() = TGusSrodowisko();
}

} // namespace
