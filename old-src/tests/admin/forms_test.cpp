/*
 * Works the admin dialogs through their widgets: fills the fields, clicks OK and compares the
 * dialog's result, the messages shown and the rows in the database. A click runs the OK handler
 * before it returns, so all of this can be read on the next line. Messages go to a scripted prompt
 * that records them, because a real message box would wait for a person. A refused dialog is
 * filled in again and accepted in the same test, which shows that it stays usable.
 */
#include "admin/ui/aktorform.h"
#include "admin/ui/loginform.h"
#include "admin/ui/pierwszyadminform.h"
#include "admin/ui/rightstree.h"
#include "admin/ui/sprawdzuprawnienia.h"
#include "admin/ui/uzytkownikform.h"
#include "admin/usersession.h"
#include "adminfixture.h"
#include "core/ui/scriptedprompt.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace vask;
using namespace vask::test;

namespace {

class AdminFormsTest : public AdminTest
{
protected:
    // The forms are not handed this object, yet their messages arrive in its lists of texts,
    // captions and icons. It lasts for one test, so each starts with empty lists.
    ScriptedPrompt prompt;
};

// In the order of the shown columns below. The trees find an item by its visible text, so these
// must match the catalogue's names to the letter.
const char *const kFleetRights[] = {"Samochody", "Kierowcy", "V.I.P.", "Karty \"na sprzedaż\""};

} // namespace

TEST_F(AdminFormsTest, GroupEditorShowsTheFleetRightsOnlyUnderBO)
{
    struct Row
    {
        const char *name;
        bool bo, vip, saleCards;
        bool shown[4]; // Samochody, Kierowcy, V.I.P., sale cards
    };
    // In the first row VIP and the sale cards are on but BO is off, and nothing is shown: those
    // two switches count only together with BO.
    const Row rowsToTry[] = {
        {"no BO", false, true, true, {false, false, false, false}},
        {"BO", true, false, false, {true, true, false, false}},
        {"BO with VIP", true, true, false, {true, true, true, false}},
        {"BO with the sale-card list", true, false, true, {true, true, false, true}},
    };
    for (const Row &r : rowsToTry) {
        SCOPED_TRACE(r.name);
        // All three switches are written for each row, so none is carried over from the row
        // before. They must be written before the form is made, as it gets the switches in its
        // constructor.
        global->WriteBool(QStringLiteral("Siec\\StacjaKonf"), QStringLiteral("BO"), r.bo);
        global->WriteBool(QStringLiteral("BO"), QStringLiteral("VIP"), r.vip);
        global->WriteBool(QStringLiteral("BO"), QStringLiteral("KartySprzedazyListaWłączone"), r.saleCards);
        TfEdAktor form(*admin, ReadRightsSwitches(*global));
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(form.tvUprawnienia->itemFor(QString::fromUtf8(kFleetRights[i])) != nullptr, r.shown[i])
                << kFleetRights[i];
        // These three do not depend on the switches and must be there in each row.
        EXPECT_NE(form.tvUprawnienia->itemFor(QStringLiteral("Nr rejestracyjne")), nullptr);
        EXPECT_NE(form.tvUprawnienia->itemFor(QStringLiteral("Słownik nieunikalnych nr rejestracyjnych")), nullptr);
        EXPECT_NE(form.tvUprawnienia->itemFor(QStringLiteral("Edycja liczników i zbiorników")), nullptr);
    }
}

TEST_F(AdminFormsTest, SavingAGroupInTheEditorChangesItsUsersWords)
{
    // Bits no box shows (another program's) and a whole-word right partly set
    // stay as they are.
    const qint32 g = makeGroup(QStringLiteral("Kasjerzy"), words({{35, 0x4}, {100, 0x80000000}, {22, 0x10}}));
    // The user gets a copy of the group's words when saved; the check on uzytkownik below shows
    // that a later change of the group reaches that copy.
    const qint32 jan = makeUser(QStringLiteral("jan"), QStringLiteral("a"), g);
    // BO is on, otherwise Samochody would have no item and itemFor would give null.
    TfEdAktor form(*admin, RightsSwitches{true, false, false});
    form.SetGroup(*admin->group(g));
    EXPECT_EQ(form.tvUprawnienia->itemFor(QStringLiteral("Podłączanie zbiorników"))->checkState(0), Qt::Checked);
    form.tvUprawnienia->itemFor(QStringLiteral("Dystrybutory"))->setCheckState(0, Qt::Checked);
    form.tvUprawnienia->itemFor(QStringLiteral("Podłączanie zbiorników"))->setCheckState(0, Qt::Unchecked);
    form.tvUprawnienia->itemFor(QStringLiteral("Samochody"))->setCheckState(0, Qt::Checked);
    form.eNazwa->setText(QStringLiteral("Kasjerzy dzienni"));
    form.bOK->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_TRUE(prompt.texts.isEmpty()) << prompt.texts.join(QStringLiteral("; ")).toStdString();
    // Word 35 starts as 0x4: Dystrybutory adds 0x1 and unchecking Podłączanie zbiorników takes 0x4
    // away, which leaves 0x1. Samochody fills word 65 with every bit. Words 100 and 22 come back
    // as they were, so saving changes only what a box was used for.
    const TTabelaUprawnien expected = words({{35, 0x1}, {65, kEveryBit}, {100, 0x80000000}, {22, 0x10}});
    EXPECT_EQ(storedRights("aktor", g), expected);
    // The group and its user must hold the same words after one save.
    EXPECT_EQ(storedRights("uzytkownik", jan), expected);
    EXPECT_EQ(rows(QStringLiteral("select nazwa from aktor where id = %1").arg(g)), "Kasjerzy dzienni");
}

TEST_F(AdminFormsTest, ARefusedGroupSaveIsToldAndTheEditorStays)
{
    TfEdAktor form(*admin, RightsSwitches{});
    // A name of spaces alone counts as no name.
    form.eNazwa->setText(QStringLiteral(" "));
    form.bOK->click();
    EXPECT_NE(form.result(), QDialog::Accepted);
    ASSERT_EQ(prompt.texts.size(), 1);
    EXPECT_EQ(prompt.captions.first(), QStringLiteral("Błąd"));
    EXPECT_EQ(prompt.texts.first(), QStringLiteral("Podaj nazwę grupy"));
    EXPECT_EQ(rows("select count(*) from aktor"), "0");
}

TEST_F(AdminFormsTest, UserEditorShowsTheGroupsRightsReadOnlyAndSavesTheUser)
{
    const qint32 g = makeGroup(QStringLiteral("Kasjerzy"), words({{29, 0x3}}));
    // The till has to exist before the form is made, or findData(4) would find nothing to select.
    exec("insert into kasa (id, nazwa) values (4, 'Kasa 1')");
    TfEdUzytkownik form(*admin, RightsSwitches{});
    form.eIdentyfikator->setText(QStringLiteral("ewa"));
    form.eImie->setText(QStringLiteral("Ewa"));
    form.eNazwisko->setText(QStringLiteral("Lis"));
    // Choosing the group fills the tree with its rights.
    form.cbGrupa->setCurrentIndex(form.cbGrupa->findData(g));
    form.cbKasa->setCurrentIndex(form.cbKasa->findData(4));
    form.eNrKasjera->setText(QStringLiteral("12"));
    QTreeWidgetItem *kp = form.tvUprawnienia->itemFor(QStringLiteral("KP"));
    ASSERT_NE(kp, nullptr);
    EXPECT_EQ(kp->checkState(0), Qt::Checked);
    // The box can be seen but not changed: a user's rights come from the group, and a change made
    // here would set the two apart.
    EXPECT_FALSE(kp->flags() & Qt::ItemIsUserCheckable);

    // Different passwords are refused and the first field is emptied. The other fields keep their
    // text, so the second attempt types only the passwords.
    form.eHaslo->setText(QStringLiteral("raz"));
    form.eHaslo2->setText(QStringLiteral("dwa"));
    form.bOK->click();
    EXPECT_NE(form.result(), QDialog::Accepted);
    EXPECT_EQ(prompt.texts, QStringList{QStringLiteral("Hasła nie są zgodne")});
    EXPECT_TRUE(form.eHaslo->text().isEmpty());

    form.eHaslo->setText(QStringLiteral("raz"));
    form.eHaslo2->setText(QStringLiteral("raz"));
    form.bOK->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    // The group's id is compared through a subquery, as the database assigns it. rows() joins the
    // columns with spaces, and the comparison comes out as "true".
    EXPECT_EQ(rows("select identyfikator, imie, nazwisko, actorid = (select max(id) from aktor), nrkasjera, kasaid, "
                   "aktywny from uzytkownik"),
              "ewa Ewa Lis true 12 4 1");
    // After the save User() carries the new id, and the group's words have been copied to the
    // user's row.
    EXPECT_EQ(storedRights("uzytkownik", form.User().id), words({{29, 0x3}}));
    EXPECT_TRUE(canLogIn(QStringLiteral("ewa"), QStringLiteral("raz")));
}

TEST_F(AdminFormsTest, FirstAdministratorDialogMakesGroupOneAndAUserWhoCanLogIn)
{
    TfPierwszyAdministrator form(*admin);
    form.eIdentyfikator->setText(QStringLiteral("szef"));
    form.eImie->setText(QStringLiteral("Adam"));
    form.eNazwisko->setText(QStringLiteral("Wójcik"));
    form.eHaslo->setText(QStringLiteral("pierwsze"));
    form.eHaslo2->setText(QStringLiteral("pierwsz"));
    form.bOK->click();
    EXPECT_NE(form.result(), QDialog::Accepted);
    EXPECT_EQ(prompt.texts, QStringList{QStringLiteral("Hasła nie są zgodne")});
    // The refusal must come before anything is written. A group left behind here would take id 1
    // from the administrators' group made below.
    EXPECT_EQ(rows("select count(*) from aktor"), "0");

    form.eHaslo->setText(QStringLiteral("pierwsze"));
    form.eHaslo2->setText(QStringLiteral("pierwsze"));
    form.bOK->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    // The group of the first administrator has id 1 and full rights.
    EXPECT_EQ(storedRights("aktor", 1), FullRights());
    EXPECT_EQ(rows("select identyfikator, imie, nazwisko, actorid from uzytkownik"), "szef Adam Wójcik 1");
    EXPECT_TRUE(canLogIn(QStringLiteral("szef"), QStringLiteral("pierwsze")));
    // With an active user there is nothing to ask.
    EXPECT_TRUE(EnsureFirstAdministrator(*admin));
}

// Typed at once, the login goes to its field: the dialog opens on it.
TEST_F(AdminFormsTest, FirstAdministratorDialogOpensOnTheLogin)
{
    TfPierwszyAdministrator form(*admin);
    form.show();
    form.activateWindow();
    // A widget gets the focus only in an active window, so without this wait focusWidget() could
    // be null.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    EXPECT_EQ(QApplication::focusWidget(), form.eIdentyfikator);
    // The keys go to whichever widget has the focus, not to the login field by name, so a wrong
    // tab order would show here.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("szef"));
    EXPECT_EQ(form.eIdentyfikator->text(), QStringLiteral("szef"));
}

TEST_F(AdminFormsTest, LoginDialogRefusesWithTheOneTextAndAcceptsTheRightPassword)
{
    // The group has no rights at all; logging in does not ask for one.
    makeUser(QStringLiteral("jan"), QStringLiteral("tajne"), makeGroup(QStringLiteral("Kasjerzy"), {}));
    LoginHandlers none;
    UserSession session(db(), *global, 3, none);
    TfLogin form(session);
    form.eIdentyfikator->setText(QStringLiteral("jan"));
    form.eHaslo->setText(QStringLiteral("zle"));
    form.bOK->click();
    EXPECT_NE(form.result(), QDialog::Accepted);
    EXPECT_EQ(prompt.texts, QStringList{UserSession::refusalText()});
    // value(0) gives a default on an empty list, where first() would end the program.
    EXPECT_EQ(prompt.icons.value(0), Prompt::Critical);
    // Only the password is emptied, and the login stays for the next try.
    EXPECT_TRUE(form.eHaslo->text().isEmpty());
    form.eHaslo->setText(QStringLiteral("tajne"));
    form.bOK->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    // A successful login also sets the current user of the whole process, which logout has to end
    // before the next test.
    EXPECT_NE(UzytkownikDesc().ID, 0);
    session.logout();
}

TEST_F(AdminFormsTest, TheRefusingCheckShowsTheMessageAndTheSilentOneNothing)
{
    TRecUzytkownikDesc u;
    // The id must not be 0, since 0 means that nobody is logged in and every check would be
    // refused.
    u.ID = 9;
    u.Uprawnienia[80] = 7;
    SetUzytkownikDesc(u);
    // The form with a widget argument, null here, shows a message on refusal; the one without it
    // only answers. Word 7 holds the bits 1, 2 and 4, so 4 is granted and 8 is refused.
    EXPECT_TRUE(SprawdzUprawnienia(nullptr, Right::all(80, 4)));
    EXPECT_TRUE(prompt.texts.isEmpty());
    EXPECT_FALSE(SprawdzUprawnienia(Right::all(80, 8)));
    EXPECT_TRUE(prompt.texts.isEmpty());
    EXPECT_FALSE(SprawdzUprawnienia(nullptr, Right::all(80, 8)));
    ASSERT_EQ(prompt.texts.size(), 1);
    EXPECT_EQ(prompt.texts.first(), QStringLiteral("Nie masz uprawnień do wykonania tej operacji"));
    EXPECT_EQ(prompt.captions.first(), QStringLiteral("Błąd"));
    EXPECT_EQ(prompt.icons.first(), Prompt::Critical);
}
