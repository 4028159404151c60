/*
 * Runs the logic of the predefined limit sets without any window, with callbacks in place of the
 * dialogs. Nowy() and Pokaz() call pokazEdytor, whose body plays the user: Dodaj() asks editJedn
 * or editOdn for a row according to the current page, and Zatwierdz() checks the set. The value
 * the callback returns decides whether the set is written or dropped, and after a failed write the
 * editor is shown again. Results are read back with SQL, messages through the recording prompt.
 * The fixture ties prompt, data module and database together and undoes them in reverse order.
 */
#include "discounts/limits/limitypre.h"

#include "db/sql/transaction.h"
#include "discounts/recordingprompt.h"
#include "support/testdatabase.h"
#include "support/testvalues.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace vask::discounts::limits {
using vask::test::C;

namespace {

class LimityPreTest : public vask::test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        // setPrompt() returns the prompt in use until now; it has to be put back before p is
        // destroyed with the fixture.
        m_old = setPrompt(&p);
        dm = std::make_unique<TdmLimity>(db());
        // The number 4 is expected as uzytkownikid of a saved set.
        dm->userId = [] { return qint64(4); };
    }
    void TearDown() override
    {
        dm.reset();
        setPrompt(m_old);
        StationDatabaseTest::TearDown();
    }
    RecordingPrompt p;
    Prompt *m_old = nullptr;
    std::unique_ptr<TdmLimity> dm;
};

TEST_F(LimityPreTest, NewSetSavedWithItsRowsAndReopened)
{
    TfLimityPreWybor w(*dm);
    EXPECT_FALSE(w.Wybierz()); // empty list stays open
    int shown = 0;
    w.pokazEdytor = [&](TfLimityPreEdit &e) {
        ++shown;
        e.editJedn = [](TfLimityEdJedn &d) {
            // In a set the remaining amount is not offered; the start alone makes a complete
            // one-off row.
            EXPECT_FALSE(d.PozosVisible);
            d.SetStanPocz(C("100"));
            return d.Zatwierdz();
        };
        e.editOdn = [](TfLimityEdOdn &d) {
            // The visit amount alone is enough for Zatwierdz() to accept; the longer periods need
            // not be entered.
            d.SetJednorazowy(C("20"));
            return d.Zatwierdz();
        };
        // The editor starts on the one-off page, so these two calls go to editJedn; after
        // SetStrona() the same call goes to editOdn.
        e.Dodaj();
        e.Dodaj();
        e.SetStrona(TfLimityPreEdit::Odnawialne);
        e.Dodaj();
        // Refused for want of a name, with one message. The rows stay, and the second Zatwierdz()
        // succeeds within the same showing, so shown ends at 1.
        EXPECT_FALSE(e.Zatwierdz());
        e.SetNazwa(QStringLiteral("flota"));
        return e.Zatwierdz();
    };
    w.Nowy();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(p.shown, QStringList{QStringLiteral("Limity predefiniowane: Nie podano nazwy!")});
    EXPECT_EQ(rows("select nazwa, uzytkownikid from limity_defn"), "flota 4");
    // The saved set has become the current one, so choosing works without moving the cursor.
    EXPECT_TRUE(w.Wybierz());
    EXPECT_EQ(w.Limity_Nazwa(), QStringLiteral("flota"));

    // Shown read-only it offers only closing.
    w.pokazEdytor = [&](TfLimityPreEdit &e) {
        EXPECT_EQ(e.CancelCaption(), QStringLiteral("Zamknij"));
        // visible() holds the rows of the current page: two one-off and one renewable, the three
        // stored rows.
        EXPECT_EQ(e.visible().size(), 2);
        e.SetStrona(TfLimityPreEdit::Odnawialne);
        EXPECT_EQ(e.visible().size(), 1);
        // Returns true on purpose: if the read-only editor did call it, a row could be accepted,
        // and both the failure and the row count would show it.
        e.editOdn = [](TfLimityEdOdn &) { ADD_FAILURE() << "edited"; return true; };
        e.Dodaj();
        EXPECT_FALSE(e.Zatwierdz());
        return false;
    };
    w.Pokaz();
    EXPECT_EQ(rows("select count(*) from limity_defp"), "3");
}

TEST_F(LimityPreTest, CancelledNewSetLeavesNothingAndFailedSaveShowsTheEditorAgain)
{
    TfLimityPreWybor w(*dm);
    w.pokazEdytor = [](TfLimityPreEdit &e) { e.SetNazwa(QStringLiteral("x")); return false; };
    w.Nowy();
    EXPECT_EQ(rows("select count(*) from limity_defn"), "0");

    // Every insert into limity_defp is refused by the database, so the name row must disappear
    // together with the set's rows.
    exec(QStringLiteral("create function odmowa() returns trigger language plpgsql as $$ begin raise exception 'odmowa zapisu'; end $$;"
                        "create trigger odmowa before insert on limity_defp for each row execute function odmowa()"));
    int shown = 0;
    w.pokazEdytor = [&](TfLimityPreEdit &e) {
        ++shown;
        if (shown == 1) {
            e.editJedn = [](TfLimityEdJedn &d) { d.SetStanPocz(C("5")); return d.Zatwierdz(); };
            e.Dodaj();
            e.SetNazwa(QStringLiteral("zly"));
            return e.Zatwierdz();
        }
        EXPECT_EQ(e.visible().size(), 1); // the edits are still there
        // False gives up after the second showing, so the failed set is not tried again.
        return false;
    };
    w.Nowy();
    EXPECT_EQ(shown, 2);
    ASSERT_EQ(p.shown.size(), 1);
    EXPECT_TRUE(p.shown[0].startsWith(QStringLiteral("Limity predefiniowane: "))) << p.shown[0].toStdString();
    EXPECT_TRUE(p.shown[0].contains(QStringLiteral("odmowa zapisu")));
    EXPECT_EQ(rows("select count(*) from limity_defn"), "0");
}

TEST_F(LimityPreTest, RowsOfTheSetUnderTheCursorAndDeletion)
{
    exec(QStringLiteral(
        "insert into limity_defn (limity_defn_id, nazwa) values (3, 'a'), (7, 'b');"
        "insert into limity_defp (limity_defn_id, typ_jedn_odn, typ_il_war, limit_jedn_pocz, typpoztow) values"
        " (3, 'J', 'W', 1, 1), (7, 'J', 'W', 2, 8), (7, 'O', 'W', 3, 2);"
        "insert into limity_def_kontrah values (5, 7, 'A'), (5, 3, 'K')"));
    TfLimityPreWybor w(*dm);
    w.SetLimity_DefN_ID(7);
    // With -1 the set chosen by SetLimity_DefN_ID() is read: set 7 has two rows, set 3 just one.
    dm->OpenLimityDefP(-1);
    ASSERT_EQ(dm->LimityDefPRows().size(), 2);
    EXPECT_EQ(dm->LimityDefPRows()[0].zakres, QStringLiteral("wszystkie usługi"));
    dm->CloseLimityDefP();

    // Saving inside a transaction already open leaves it to its owner.
    {
        db::Transaction tx(db());
        dm->EditLimityDefN();
        dm->EditedDefN().nazwa = QStringLiteral("b2");
        dm->OpenLimityDefP(7);
        // Reports success without committing, since the transaction belongs to the test. The
        // rollback then takes the new name "b2" away, and "b" is found again.
        EXPECT_TRUE(dm->ZapiszLimityPreDef());
        EXPECT_TRUE(db::inTransaction(db()));
        tx.rollback();
    }
    EXPECT_EQ(rows("select nazwa from limity_defn order by 1"), "a | b");

    p.answer = Prompt::No;
    w.Usun();
    EXPECT_EQ(rows("select count(*) from limity_defn"), "2");
    p.answer = Prompt::Yes;
    // Set 7 goes from all three tables, including its assignment to a contractor, while set 3
    // keeps its rows in each.
    w.Usun();
    EXPECT_EQ(rows("select limity_defn_id from limity_defn"), "3");
    EXPECT_EQ(rows("select limity_defn_id from limity_defp"), "3");
    EXPECT_EQ(rows("select limity_defn_id from limity_def_kontrah"), "3");
}

} // namespace
} // namespace vask::discounts::limits
