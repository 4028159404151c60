/*
 * Exercises the limit editor and its two entry dialogs against a test database. A form is opened
 * for one owner, and a function set by the test takes the place of the dialog, changing its values
 * and returning whether to accept them. Accepted changes stay pending in the form until Zapisz
 * writes them inside a transaction that the test opens and commits. One-off limits are stored as J
 * and renewable ones as O, each shown on its own page.
 */
#include "discounts/limits/limityed.h"

#include "db/sql/transaction.h"
#include "discounts/recordingprompt.h"
#include "support/testdatabase.h"
#include "support/testvalues.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace vask::discounts::limits {
using vask::test::C;

namespace {

class LimityEdTest : public vask::test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        // The previous prompt is kept because p is a member of the fixture: TearDown has to put
        // the old one back before p is destroyed, or the global pointer would dangle.
        m_old = setPrompt(&p);
        exec(QStringLiteral("insert into poztow (id, typpoztow, grupaid, nazwa) values (10, 1, 7, 'ON')"));
    }
    void TearDown() override
    {
        setPrompt(m_old);
        StationDatabaseTest::TearDown();
    }
    RecordingPrompt p;
    Prompt *m_old = nullptr;
};

TEST_F(LimityEdTest, OpensTheLimitsOfOneOwner)
{
    // Each row has exactly one owner, and the amounts 1, 2 and 3 tell which row was loaded.
    exec(QStringLiteral("insert into limity (typ_jedn_odn, typ_il_war, limit_jedn_pocz, kontrahid, autoid, kierowcaid, poztowid) values"
                        " ('J', 'W', 1, 5, null, null, 0), ('J', 'W', 2, null, 7, null, 0), ('J', 'W', 3, null, null, 9, 0)"));
    TfrmLimityEd f(db());
    EXPECT_FALSE(f.Active());
    f.SetStrona(TfrmLimityEd::Jednorazowe);
    // Zero means the owner isn't given. The most specific owner wins: driver 9 gives 3, without a
    // driver vehicle 7 gives 2, and customer 5 alone gives 1.
    const struct { int k, a, d; const char *pocz; } cases[] = {{5, 7, 9, "3"}, {5, 7, 0, "2"}, {5, 0, 0, "1"}};
    for (const auto &c : cases) {
        f.Otworz(c.k, c.a, c.d);
        EXPECT_TRUE(f.Active());
        ASSERT_EQ(f.visible().size(), 1);
        EXPECT_EQ(f.visible()[0].pocz, C(c.pocz));
    }
    f.SetStrona(TfrmLimityEd::Odnawialne);
    EXPECT_TRUE(f.visible().isEmpty());
}

TEST_F(LimityEdTest, ScopeAndDialogRules)
{
    TfLimityEdJedn j;
    j.Zakres.SetZakres(0, 5, 0);
    j.SetIl_War(QStringLiteral("I"));
    EXPECT_EQ(j.Zakres.wybor(), TfrmZakresArt::Artykul);
    EXPECT_FALSE(j.Zakres.Enabled());
    j.Zakres.SetWybor(TfrmZakresArt::Wszystko); // locked
    EXPECT_EQ(j.Zakres.wybor(), TfrmZakresArt::Artykul);
    j.SetIl_War(QStringLiteral("W"));
    EXPECT_TRUE(j.Zakres.Enabled());
    EXPECT_EQ(j.Zakres.wybor(), TfrmZakresArt::Artykul);
    j.Zakres.SetPozTow(10);
    j.SetStanPocz(C("500"));
    // The remaining amount may not exceed the starting one, so 800 is down to 500 once the dialog
    // is confirmed.
    j.SetStanPozos(C("800"));
    EXPECT_TRUE(j.Zatwierdz());
    EXPECT_EQ(j.StanPozos(), C("500"));

    TfLimityEdOdn o;
    o.SetDzienny(C("100"));
    o.SetTygodniowy(C("200"));
    o.SetMiesieczny(C("1000"));
    // A visit limit lifts the longer periods that are below it: day 100 and week 200 become 250,
    // while month 1000 is already high enough and stays.
    o.SetJednorazowy(C("250"));
    EXPECT_EQ(o.Dzienny(), C("250"));
    EXPECT_EQ(o.Tygodniowy(), C("250"));
    EXPECT_EQ(o.Miesieczny(), C("1000"));
    o.SetJednorazowy(C("50")); // lowering changes nothing else
    EXPECT_EQ(o.Dzienny(), C("250"));

    TfLimityEdOdn zero;
    zero.SetJednorazowy(C("100"));
    zero.SetMiesieczny(C("0"));
    // the cascade raised day, week and month only up to the visit; month lowered to 0 again
    EXPECT_FALSE(zero.Zatwierdz());
    TfLimityEdOdn typ;
    typ.SetJednorazowy(C("100"));
    // A scope by type needs a type: confirming is refused until SetTyp supplies one.
    typ.Zakres.SetWybor(TfrmZakresArt::TypArtykulu);
    EXPECT_FALSE(typ.Zatwierdz());
    typ.Zakres.SetTyp(8);
    EXPECT_TRUE(typ.Zatwierdz());
    // Comparing the whole list also proves that the successful confirmations showed no message.
    EXPECT_EQ(p.shown, (QStringList{QStringLiteral("Edycja limitu: Żaden z limitów nie może mieć wartości 0!"),
                                    QStringLiteral("Edycja limitu: Nie wybrano typu pozycji towarowej!")}));

    EXPECT_EQ(TfrmZakresArt::NazwaPozTow(db(), 10), QStringLiteral("ON"));
    // An id without a row gives a line of dashes, not an empty name.
    EXPECT_EQ(TfrmZakresArt::NazwaGrupy(db(), 99), QStringLiteral("----------------"));
}

TEST_F(LimityEdTest, VisitOnlyLimitIsStoredWithThirteenNinesAndReopensTicked)
{
    TfrmLimityEd f(db());
    f.userId = [] { return qint64(3); };
    f.Otworz(0, 7, 0);
    // Returning the result of Zatwierdz makes a refused entry count as a cancelled dialog, so no
    // row would be added.
    f.editOdn = [](TfLimityEdOdn &d) {
        d.SetTylkoWizyty(true);
        d.SetJednorazowy(C("100"));
        return d.Zatwierdz();
    };
    f.acNewExecute();
    {
        // Zapisz doesn't commit; the caller owns the transaction and decides.
        db::Transaction tx(db());
        f.Zapisz();
        ASSERT_TRUE(tx.commit());
    }
    // The tick is stored as 9999999999999 in the month, week and day limits, next to the real
    // visit limit of 100. Reopening has to recognise that value to show the tick again.
    EXPECT_EQ(rows("select typ_jedn_odn, typ_il_war, limit_mies, limit_tyg, limit_dzienny, limit_jednorazowy, kontrahid, autoid, uzytkownikid from limity"),
              "O W 9999999999999.0000 9999999999999.0000 9999999999999.0000 100.0000 null 7 3");
    f.Otworz(0, 7, 0);
    bool ticked = false;
    // Returning false cancels the edit, which must leave the form unmodified.
    f.editOdn = [&](TfLimityEdOdn &d) { ticked = d.TylkoWizyty(); return false; };
    f.acEditExecute();
    EXPECT_TRUE(ticked);
    EXPECT_FALSE(f.Modified());
}

TEST_F(LimityEdTest, DuplicateScopeIsReportedAndEditsComeBack)
{
    TfrmLimityEd f(db());
    f.Otworz(5, 0, 0);
    // The current page decides which dialog acNewExecute opens, here the one-off one.
    f.SetStrona(TfrmLimityEd::Jednorazowe);
    f.editJedn = [](TfLimityEdJedn &d) {
        d.SetStanPocz(C("100"));
        return d.Zatwierdz();
    };
    f.acNewExecute();
    // A second limit with the same scope is accepted into the list; the clash is only reported by
    // Zapisz.
    f.acNewExecute();
    ASSERT_EQ(f.visible().size(), 2);
    db::Transaction tx(db());
    try {
        f.Zapisz();
        FAIL() << "saved";
    } catch (const std::runtime_error &e) {
        EXPECT_EQ(QString::fromStdString(e.what()), TfrmLimityEd::LimitJestText());
    }
    // The rollback undoes whatever the failed save wrote, and RestoreUpdates then makes the edits
    // pending again. Without it the form could treat them as saved although the table is empty.
    tx.rollback();
    f.RestoreUpdates();
    EXPECT_EQ(f.visible().size(), 2);
    EXPECT_EQ(rows("select count(*) from limity"), "0");
    // Deleting one, the save goes through.
    f.SetCurrent(1);
    f.acUsunExecute();
    db::Transaction tx2(db());
    f.Zapisz();
    ASSERT_TRUE(tx2.commit());
    EXPECT_EQ(rows("select typ_jedn_odn, limit_jedn_pocz, limit_jedn_pozostaly, kontrahid from limity"), "J 100.0000 100.0000 5");
}

TEST_F(LimityEdTest, ReplaceWithASetLeavesOnlyItsRows)
{
    // Vehicle 7 starts with three limits over both pages, while set 4 holds one of each kind. Type
    // 1 is in both, so the amount 40 instead of 1 shows that the old row was replaced.
    exec(QStringLiteral(
        "insert into limity (typ_jedn_odn, typ_il_war, limit_jedn_pocz, autoid, typpoztow) values"
        " ('J', 'W', 1, 7, 1), ('J', 'W', 2, 7, 2), ('O', 'W', 3, 7, 8);"
        "insert into limity_defn (limity_defn_id, nazwa) values (4, 'flota');"
        "insert into limity_defp (limity_defn_id, typ_jedn_odn, typ_il_war, limit_jedn_pocz, typpoztow) values (4, 'J', 'W', 40, 1);"
        "insert into limity_defp (limity_defn_id, typ_jedn_odn, typ_il_war, limit_mies, limit_tyg, limit_dzienny, limit_jednorazowy, poztowid)"
        " values (4, 'O', 'I', 300, 200, 100, 50, 10);"
        "insert into limity_def_kontrah values (5, 4, 'A')"));
    TfrmLimityEd f(db());
    f.Otworz(0, 7, 0);
    f.ZastapLimity(4);
    db::Transaction tx(db());
    f.Zapisz();
    ASSERT_TRUE(tx.commit());
    // The remaining amount, which the set doesn't give, starts equal to 40. The renewable row has
    // no one-off amounts, so those stay null.
    EXPECT_EQ(rows("select typ_jedn_odn, typ_il_war, limit_jedn_pocz, limit_jedn_pozostaly, limit_mies, autoid, typpoztow, poztowid from limity order by id"),
              "J W 40.0000 40.0000 null 7 1 0 | O I null null 300.0000 7 0 10");
    // The contractor's default set for vehicles, asked first; No copies nothing.
    TfrmLimityEd g(db());
    g.Otworz(0, 8, 0);
    p.answer = Prompt::No;
    g.DodajLimityPreDef(5, QStringLiteral("A"), true);
    EXPECT_FALSE(g.Modified());
    // The last argument decides whether to ask. With false the copy goes ahead even though the
    // prompt would still answer No.
    g.DodajLimityPreDef(5, QStringLiteral("A"), false);
    EXPECT_TRUE(g.Modified());
    g.SetStrona(TfrmLimityEd::Odnawialne);
    ASSERT_EQ(g.visible().size(), 1);
    // The set was found through customer 5, but the copied rows belong to the vehicle the form is
    // open for.
    EXPECT_EQ(g.visible()[0].autoId, 8);
    EXPECT_EQ(g.visible()[0].zakres, QStringLiteral("Art ON"));
    // A pending edit asks before refresh; No keeps it.
    EXPECT_FALSE(g.Odswiez());
    EXPECT_TRUE(g.Modified());
    p.answer = Prompt::Yes;
    // Yes drops the pending rows and reloads, so nothing is left to save.
    EXPECT_TRUE(g.Odswiez());
    EXPECT_FALSE(g.Modified());
}

TEST_F(LimityEdTest, ReadOnlyRefusesActions)
{
    TfrmLimityEd f(db());
    f.Otworz(5, 0, 0);
    f.SetReadOnly(true);
    EXPECT_FALSE(f.ActionsEnabled());
    int shown = 0;
    f.editOdn = [&](TfLimityEdOdn &) { ++shown; return true; };
    // The action is called directly, so the refusal must be in the action itself and not only in a
    // disabled button. The counter shows that the dialog was never reached.
    f.acNewExecute();
    EXPECT_EQ(shown, 0);
    EXPECT_FALSE(f.Modified());
}

} // namespace
} // namespace vask::discounts::limits
