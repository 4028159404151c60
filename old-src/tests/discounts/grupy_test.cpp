// The goods-group chooser and the customer-group tree.

#include "discounts/groups/grupypoztow.h"
#include "discounts/groups/ui/fgrupy.h"
#include "discounts/groups/ui/frmgrupykontrahtree.h"
#include "goods/grupytowarowe.h"

#include "../core/ui/scriptedprompt.h"
#include "support/testdatabase.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::discounts;
using namespace vask::test;

namespace {

// Each test starts from the same rows: department 3 with the active groups 1 and 2, and department
// 0 with the active group 5 and the inactive group 6. The exact lists and ids expected below
// depend on these rows, so a changed seed touches nearly every test.
class GoodsGroupsTest : public StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        // A fatal assertion in the base SetUp returns only from that function, so without this
        // check the inserts would run after a failed start.
        if (HasFatalFailure())
            return;
        // The rows carry explicit ids, so the sequence is moved past them: after setval to 100 the
        // next value drawn is 101, and a generated id can't collide with 1 to 6.
        exec(QStringLiteral(
            "insert into dzialypoztow (id, aktywny, nazwa) values (3, 1, 'Napoje');"
            "insert into grupypoztow (id, aktywny, nazwa, dzialid, nr) values (1, 1, 'Soki', 3, 'S1');"
            "insert into grupypoztow (id, aktywny, nazwa, dzialid, nr) values (2, 1, 'Wody', 3, 'W1');"
            "insert into grupypoztow (id, aktywny, nazwa, dzialid, nr) values (5, 1, 'Inne', 0, 'I');"
            "insert into grupypoztow (id, aktywny, nazwa, dzialid, nr) values (6, 0, 'Stare', 0, 'X');"
            "select setval('seq_grupypoztow', 100)"));
    }
    // Reads the first column from top to bottom without sorting, so comparing the result checks
    // the order of the list as well as its contents.
    static QStringList names(const QStandardItemModel *m)
    {
        QStringList out;
        for (int r = 0; r < m->rowCount(); ++r)
            out << m->index(r, 0).data().toString();
        return out;
    }

    ScriptedPrompt prompt;
};

} // namespace

// Every kind of reference keeps a group: items, type-3 discounts, limits and
// predefined limits.
TEST_F(GoodsGroupsTest, AGroupInUseByAnyReferenceIsNotDeleted)
{
    TGrupyPozTow grupy(db());
    EXPECT_EQ(grupy.LiczbaOdwolan(1), 0);
    exec(QStringLiteral("insert into limity_defp (limity_defn_id, typ_jedn_odn, typ_il_war, grupapoztowid) "
                        "values (1, 'O', 'W', 1)"));
    EXPECT_EQ(grupy.LiczbaOdwolan(1), 1);
    // Four rows go in but the count rises by three. The type-2 discount is not a reference to a
    // group, so the sum is 1 predefined limit + 1 limit + 1 type-3 discount + 1 item = 4.
    exec(QStringLiteral("insert into limity (kontrahid, grupapoztowid) values (4, 1);"
                        "insert into rabaty (id, kontrahid, poztowid, typ) values (0, 4, 1, 3);"
                        "insert into rabaty (id, kontrahid, poztowid, typ) values (0, 4, 1, 2);"
                        "insert into poztow (id, nazwa, grupaid) values (0, 'Sok', 1)"));
    EXPECT_EQ(grupy.LiczbaOdwolan(1), 4);
    EXPECT_EQ(grupy.LiczbaOdwolan(2), 0);

    TfGrupy w(db());
    w.Przygotuj(true, 3, 1);
    // With Yes as the answer, a group that survives was kept by the reference check and not by a
    // declined question.
    prompt.answer = Prompt::Yes;
    w.acUsunExecute();
    EXPECT_EQ(prompt.captions.last(), QStringLiteral("Grupy pozycji towarowych"));
    EXPECT_EQ(prompt.texts.last(), QStringLiteral("Grupy nie można usunąć ponieważ nie jest pusta lub jest użyta "
                                                  "w limitach lub rabatach"));
    EXPECT_EQ(rows("select count(*) from grupypoztow where id = 1"), "1");
    // Group 2 has no references, so the same action with the same answer removes it from both the
    // table and the list.
    ASSERT_TRUE(w.UstawGrupe(2));
    w.acUsunExecute();
    EXPECT_EQ(rows("select count(*) from grupypoztow where id = 2"), "0");
    EXPECT_EQ(names(w.model), QStringList{QStringLiteral("Soki")});
}

TEST_F(GoodsGroupsTest, ChooserShowsOneDepartmentAndHandsBackTheChoice)
{
    TfGrupy w(db());
    // Department 0: its active groups and an empty department box.
    w.Przygotuj(false, 0, 5);
    EXPECT_EQ(w.cbDzial->currentIndex(), -1);
    // Group 6 is in department 0 too, but is left out because it is inactive.
    EXPECT_EQ(names(w.model), QStringList{QStringLiteral("Inne")});
    // The first argument of Przygotuj was false, which turns off adding, editing and deleting.
    EXPECT_FALSE(w.bNowy->isEnabled());
    EXPECT_FALSE(w.bEdycja->isEnabled());
    EXPECT_FALSE(w.bUsun->isEnabled());

    w.Przygotuj(true, 3, 2);
    EXPECT_EQ(w.cbDzial->currentText(), QStringLiteral("Napoje"));
    EXPECT_EQ(names(w.model), (QStringList{QStringLiteral("Soki"), QStringLiteral("Wody")}));
    EXPECT_EQ(w.GrupaID(), 2);
    qint32 dzial = 0, grupa = 0;
    w.Wynik(QDialog::Accepted, dzial, grupa);
    EXPECT_EQ(dzial, 3);
    EXPECT_EQ(grupa, 2);
    // Both variables are set to non-zero values first, so the zeros below prove that a rejected
    // dialog clears them and doesn't just leave them alone.
    dzial = 3;
    grupa = 2;
    w.Wynik(QDialog::Rejected, dzial, grupa);
    EXPECT_EQ(dzial, 0);
    EXPECT_EQ(grupa, 0);

    // "Kasuj" goes back to department 0; OK on an empty list keeps the values.
    w.bKasujClick();
    EXPECT_EQ(w.cbDzial->currentIndex(), -1);
    EXPECT_EQ(w.DzialID(), 0);
    // Group 5 was the last active group of department 0, so reloading that department now gives an
    // empty list.
    exec(QStringLiteral("update grupypoztow set aktywny = 0 where dzialid = 0"));
    w.bKasujClick();
    EXPECT_EQ(w.model->rowCount(), 0);
    // 7 and 8 match no seeded department or group. Getting them back shows that accepting without
    // a selection writes nothing, unlike rejecting, which writes zeros.
    dzial = 7;
    grupa = 8;
    w.Wynik(QDialog::Accepted, dzial, grupa);
    EXPECT_EQ(dzial, 7);
    EXPECT_EQ(grupa, 8);
}

TEST_F(GoodsGroupsTest, ADuplicateNameIsRefusedAndTheListStaysAsItWas)
{
    TfGrupy w(db());
    w.Przygotuj(true, 3, 1);
    // Takes the place of the name dialog; returning true means the entry was confirmed. The name
    // belongs to group 5 in department 0 while the form shows department 3, so the duplicate check
    // reaches across departments.
    w.PytajONazwe = [](QString *nazwa, QString *nr) {
        *nazwa = QStringLiteral("Inne");
        *nr = QStringLiteral("9");
        return true;
    };
    w.acNowyExecute();
    ASSERT_EQ(prompt.texts.size(), 1);
    EXPECT_EQ(prompt.texts.first(), QStringLiteral("Grupa o takiej nazwie już istnieje"));
    EXPECT_EQ(names(w.model), (QStringList{QStringLiteral("Soki"), QStringLiteral("Wody")}));
    // Editing goes through the same check: a second message appears and group 1 keeps its name.
    w.acEdycjaExecute();
    EXPECT_EQ(prompt.texts.size(), 2);
    EXPECT_EQ(rows("select nazwa from grupypoztow where id = 1"), "Soki");

    w.PytajONazwe = [](QString *nazwa, QString *nr) {
        *nazwa = QStringLiteral("Napoje gazowane");
        *nr = QStringLiteral("N1");
        return true;
    };
    w.acNowyExecute();
    // The new group is active and lands in the department the form was prepared with. Its id above
    // 6 shows it was generated and not taken from the seed.
    EXPECT_EQ(rows("select aktywny, dzialid, nr, id > 6 from grupypoztow where nazwa = 'Napoje gazowane'"), "1 3 N1 true");
    EXPECT_EQ(w.model->rowCount(), 3);
    EXPECT_EQ(prompt.texts.size(), 2);
}

// Without the lock a change would wait for the other session (here up to its
// lock_timeout); with it the change fails at once and the row stays.
TEST_F(GoodsGroupsTest, AGroupAnotherSessionHoldsIsNeitherChangedNorDeletedAndNotWaitedFor)
{
    // Limits how long a blocked statement can hang. A change that waited would take about 10
    // seconds and miss the 5-second limit below, so the test fails instead of stalling.
    exec(QStringLiteral("set lock_timeout = '10s'"));
    // Row locks don't conflict within one session, so the holder needs a connection of its own.
    QSqlDatabase other = database().openConnection(QStringLiteral("grupy_other"));
    ASSERT_TRUE(other.transaction());
    // The locks on both rows last until this connection's transaction ends, which is the commit
    // near the end of the test.
    db::SqlQuery hold(other, QStringLiteral("select id from grupypoztow where id in (1, 2) for update"));
    ASSERT_EXEC(hold);

    TfGrupy w(db());
    w.Przygotuj(true, 3, 1);
    w.PytajONazwe = [](QString *nazwa, QString *nr) {
        *nazwa = QStringLiteral("Soki 100%");
        *nr = QStringLiteral("S2");
        return true;
    };
    QElapsedTimer clock;
    clock.start();
    w.acEdycjaExecute();
    EXPECT_LT(clock.elapsed(), 5000) << "the change waited for the other session";
    ASSERT_EQ(prompt.texts.size(), 1);
    EXPECT_EQ(prompt.captions.last(), QStringLiteral("Błąd"));
    EXPECT_FALSE(prompt.texts.last().isEmpty());
    EXPECT_EQ(names(w.model), (QStringList{QStringLiteral("Soki"), QStringLiteral("Wody")}));

    ASSERT_TRUE(w.UstawGrupe(2));
    prompt.answer = Prompt::Yes;
    clock.restart();
    w.acUsunExecute();
    EXPECT_LT(clock.elapsed(), 5000) << "the delete waited for the other session";
    // One message is left from the refused edit; the delete adds two, which makes three.
    ASSERT_EQ(prompt.texts.size(), 3); // the question, then the error
    EXPECT_EQ(prompt.captions.last(), QStringLiteral("Błąd"));

    TGrupyPozTow grupy(db());
    // The same calls without the form: the failure comes back as a result value, not as an
    // exception.
    EXPECT_EQ(grupy.Zmien(1, QStringLiteral("Soki 100%"), QStringLiteral("S2")), TWynikGrupy::Blad);
    EXPECT_FALSE(grupy.Usun(2));
    // A failed call must close its own transaction. One left open after an error would make
    // PostgreSQL refuse the statements that follow.
    EXPECT_FALSE(db::inTransaction(db()));
    EXPECT_EQ(rows("select id, nazwa, nr from grupypoztow where id in (1, 2) order by id"), "1 Soki S1 | 2 Wody W1");

    // Once the other session lets go, both go through.
    ASSERT_TRUE(other.commit());
    // Same arguments as the failed call, so the lock alone was the cause.
    EXPECT_EQ(grupy.Zmien(1, QStringLiteral("Soki 100%"), QStringLiteral("S2")), TWynikGrupy::Zapisano);
    EXPECT_TRUE(grupy.Usun(2));
    EXPECT_EQ(rows("select id, nazwa, nr from grupypoztow where id in (1, 2) order by id"), "1 Soki 100% S2");
}

TEST_F(GoodsGroupsTest, CustomerGroupTreeStartsOnWszystkieAndKeepsAnUnknownSelection)
{
    // Zakłady is inserted before Apteki so that the expected order can only come from sorting by
    // name, not from insertion or id order.
    exec(QStringLiteral("insert into grupykontrah (gk_id, gk_aktywny, gk_nazwa) values (20, 1, 'Zakłady');"
                        "insert into grupykontrah (gk_id, gk_aktywny, gk_nazwa) values (21, 1, 'Apteki');"
                        "insert into grupykontrah (gk_id, gk_aktywny, gk_nazwa) values (22, 0, 'Dawne')"));
    TfrmGrupyKontrahTree tree;
    tree.SetSession(db());
    EXPECT_EQ(tree.GrupaID(), 0);
    tree.Open();
    QStringList captions;
    for (int i = 0; i < tree.tvGrupy->topLevelItemCount(); ++i)
        captions << tree.tvGrupy->topLevelItem(i)->text(0);
    // The two fixed entries come first, then the active groups by name; the inactive Dawne is
    // missing.
    EXPECT_EQ(captions, (QStringList{QStringLiteral("Bez Grupy"), QStringLiteral("Wszystkie"), QStringLiteral("Apteki"),
                                     QStringLiteral("Zakłady")}));
    EXPECT_EQ(tree.GrupaID(), -1);
    tree.SetGrupaID(0);
    EXPECT_EQ(tree.GrupaID(), 0);
    tree.SetGrupaID(20);
    EXPECT_EQ(tree.GrupaID(), 20);
    // Group 22 exists but is inactive and has no entry in the tree, so the selection stays on 20.
    tree.SetGrupaID(22);
    EXPECT_EQ(tree.GrupaID(), 20);
    // Refreshing doesn't keep the selected group; the tree goes back to its starting entry.
    tree.bOdswiez->click();
    EXPECT_EQ(tree.GrupaID(), -1);
    tree.Close();
    EXPECT_EQ(tree.tvGrupy->topLevelItemCount(), 0);
    EXPECT_TRUE(prompt.texts.isEmpty());
}

TEST(GoodsGroupsSeam, TheFormsInstallBothDialogsForTheGoodsCardAndDictionaries)
{
    // The dialogs are shared by the whole process. Clearing them first makes the checks prove that
    // InstallGrupyTowarowe set them, and the old ones are put back so that other tests aren't
    // affected. EXPECT rather than ASSERT lets that last step run even after a failure.
    goods::TGrupyTowarowe poprzednie = goods::SetGrupyTowarowe({});
    InstallGrupyTowarowe();
    EXPECT_TRUE(bool(goods::GrupyTowarowe().WybierzGrupe));
    EXPECT_TRUE(bool(goods::GrupyTowarowe().EdytujGrupe));
    goods::SetGrupyTowarowe(std::move(poprzednie));
}
