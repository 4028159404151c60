// The award list of the second generation and its editor.

#include "loyalty/fvxlpkt2nagrody.h"

#include "awardwindowstest.h"
#include "core/ui/moduleregistration.h"
#include "support/recordedopeners.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace vask::loyalty {
ModuleRegistration AwardsWindowsModule();
}

using namespace vask;
using namespace vask::loyalty;

namespace {

// Goods 10 "Kubek" is an award of 50 points, 11 "Czapka" of 30 points is an
// inactive one, 12 "Mycie" is no award yet.
class AwardListTest : public test::PointsTest
{
protected:
    // Goods 12 gets no award row, so it is the one a test can add; 10 and 11 give the active and
    // the inactive list one row each.
    void SetUp() override
    {
        PointsTest::SetUp();
        if (HasFatalFailure())
            return;
        test::addGoods(db(), {.ID = 10, .Nazwa = "Kubek", .TypPozTow = 2});
        test::addGoods(db(), {.ID = 11, .Nazwa = "Czapka", .TypPozTow = 2});
        test::addGoods(db(), {.ID = 12, .Nazwa = "Mycie", .TypPozTow = 8});
        exec(QStringLiteral("insert into vxlpkt2nagrody (vxlpkt2nagrodyid, aktywna, nagrodapoztowid, wartoscpkt,"
                            " datah, typwielkoscnagr, wielkoscnagr, kodnagrody) values"
                            " (1, 1, 10, 50, '2026-05-01 08:30', 0, 1, '0'), (2, 0, 11, 30, '2026-05-02 09:00', 0, 1, '0')"));
    }
    // Builds the list with the goods choice replaced by a fixed answer. With towar 0 the choice
    // returns false, as if cancelled, and leaves its output arguments untouched. Goods 12 comes
    // back as a service of type 8; other ids come back as type 2 under the name "Kubek", so
    // lista(11) differs from goods 10 by id alone.
    std::unique_ptr<TFAPkt2ListaNagrod> lista(qint32 towar = 12)
    {
        auto l = std::make_unique<TFAPkt2ListaNagrod>(nullptr, [this] { return silnik(spStacja); });
        l->WybierzTowar = [this, towar](QWidget *, qint32 &id, QString &nazwa, qint16 &typ) {
            // Counted before the cancel check, so a cancelled choice counts as well.
            ++wybory;
            if (towar == 0)
                return false;
            id = towar;
            nazwa = towar == 12 ? QStringLiteral("Mycie") : QStringLiteral("Kubek");
            typ = towar == 12 ? 8 : 2;
            return true;
        };
        return l;
    }
    // Gives the whole table as text, rows parted by " | ", in the order goods, active, points,
    // kind of size, size. The casts to integer drop decimals, so award 10 reads "10 1 50 0 1".
    // Sorting by goods id keeps the result independent of the order of writing.
    std::string nagrody()
    {
        return rows("select nagrodapoztowid, aktywna, wartoscpkt::integer, typwielkoscnagr, wielkoscnagr::integer"
                    " from vxlpkt2nagrody order by nagrodapoztowid");
    }

    test::QueuedPrompt prompt;
    // Tells whether DodajNagrode got as far as asking for goods, which the table alone cannot show
    // when the editor is cancelled.
    int wybory = 0;
};

TEST_F(AwardListTest, TheModuleRegistersTheAwardListOfTheSecondGeneration)
{
    // Records the openers that the module installs, so registration is checked without opening a
    // window.
    test::RecordedOpeners openers;
    ModuleSession s{db(), nullptr, {}, openers};
    AwardsWindowsModule().install(s);
    EXPECT_TRUE(openers.Has(QStringLiteral("acListaNagrod2")));
}

TEST_F(AwardListTest, TheListShowsTheAwardsOfTheChosenStateAndItsPicture)
{
    auto l = lista();
    ASSERT_EQ(l->grid->rowCount(), 1);
    EXPECT_EQ(l->grid->item(0, 0)->text(), QStringLiteral("Kubek"));
    EXPECT_EQ(l->grid->item(0, 1)->text(), QStringLiteral("50"));
    EXPECT_EQ(l->grid->item(0, 2)->text(), QStringLiteral("2026-05-01 08:30"));
    EXPECT_EQ(l->bUsun->text(), QStringLiteral("Usuń"));
    EXPECT_TRUE(test::zdjecie(*l, "lista_nagrod.png"));
    // Switching the state reloads the grid and turns the button from removing to restoring, as
    // both actions share UsunPrzywroc.
    l->SetAktywne(false);
    ASSERT_EQ(l->grid->rowCount(), 1);
    EXPECT_EQ(l->grid->item(0, 0)->text(), QStringLiteral("Czapka"));
    EXPECT_EQ(l->bUsun->text(), QStringLiteral("Przywróć"));
}

TEST_F(AwardListTest, EditingFollowsTheLocalEditingRule)
{
    struct Row
    {
        bool centAdmin;
        bool kolvan;
        bool edycja;
    };
    // Editing is locked only in the middle row, where the head office administers the station and
    // kolvan is off. The state is set before lista() because the buttons are checked right after
    // construction.
    for (const Row &r : {Row{false, false, true}, Row{true, false, false}, Row{true, true, true}}) {
        SCOPED_TRACE(testing::Message() << r.centAdmin << " " << r.kolvan);
        stan(r.centAdmin ? spStacjaPolaczonaZCentrala : spStacja, false, r.kolvan);
        auto l = lista();
        // The editor is answered with 0, a cancel, so the allowed rows can reach it without adding
        // an award.
        l->PokazEdytor = [](TFVxlPkt2EditNagr &) { return 0; };
        for (QPushButton *b : {l->bDodaj, l->bDodajKupon, l->bEdycja, l->bUsun})
            EXPECT_EQ(b->isEnabled(), r.edycja) << b->text().toStdString();
        // Called all the same, nothing is written.
        l->DodajNagrode(wnSzt);
        l->UsunPrzywroc();
        // Calling the method directly bypasses the disabled button. A count of 0 in the locked row
        // shows that DodajNagrode itself stops before the goods choice.
        EXPECT_EQ(wybory, r.edycja ? 1 : 0);
        wybory = 0;
    }
}

TEST_F(AwardListTest, ANewAwardNeedsPointsAndIsSavedActiveOfSizeOne)
{
    auto l = lista();
    int pokazy = 0;
    // Plays the user inside the editor: the first OK with 0 points must leave result() at 0, the
    // second with 25 closes it. The returned result is what the list goes by when it saves.
    l->PokazEdytor = [&](TFVxlPkt2EditNagr &e) {
        ++pokazy;
        EXPECT_EQ(e.eNazwa->text(), QStringLiteral("Mycie"));
        EXPECT_TRUE(test::zdjecie(e, "edycja_nagrody.png"));
        e.eWartosc->setValue(0);
        e.bOK->click();
        EXPECT_EQ(e.result(), 0) << "0 points closed the editor";
        e.eWartosc->setValue(25);
        e.bOK->click();
        return e.result();
    };
    l->DodajNagrode(wnSzt);
    EXPECT_EQ(pokazy, 1);
    // The new row "12 1 25 0 1" is active, costs 25 points and has size kind 0 and size 1; the two
    // older rows are unchanged.
    EXPECT_EQ(nagrody(), "10 1 50 0 1 | 11 0 30 0 1 | 12 1 25 0 1");
    // After the save the new award is the current row, so the user need not look for it.
    ASSERT_NE(l->Biezaca(), nullptr);
    EXPECT_EQ(l->Biezaca()->NAGRODAPOZTOWID, 12);
}

TEST_F(AwardListTest, ACouponIsPricedPerZlotyInItsOwnCaptions)
{
    auto l = lista();
    // The same editor serves coupons; only the kind passed to DodajNagrode changes its title, name
    // label and the per złoty label.
    l->PokazEdytor = [&](TFVxlPkt2EditNagr &e) {
        EXPECT_EQ(e.windowTitle(), QStringLiteral("Nagroda - kupon rabatowy"));
        EXPECT_EQ(e.lNazwa->text(), QStringLiteral("Nazwa kuponu"));
        EXPECT_FALSE(e.lZaZlotowke->isHidden());
        EXPECT_TRUE(test::zdjecie(e, "edycja_kuponu.png"));
        e.eWartosc->setValue(10);
        e.bOK->click();
        return e.result();
    };
    l->DodajNagrode(KuponRabatowy);
    // A coupon differs from an ordinary award in the fourth column, 2 instead of 0; its 10 points
    // are the price of one złoty.
    EXPECT_EQ(nagrody(), "10 1 50 0 1 | 11 0 30 0 1 | 12 1 10 2 1");
}

TEST_F(AwardListTest, AGoodsAlreadyListedIsRefusedForAnAwardAndForACoupon)
{
    // The texts are cleared on each pass, so the comparison with a list of one message holds for
    // both kinds.
    for (TTypWielkoscNagr typ : {wnSzt, KuponRabatowy}) {
        SCOPED_TRACE(typ);
        prompt.texts.clear();
        auto l = lista(11); // inactive, but still on the list
        // The refusal has to come between the goods choice and the editor, so reaching this
        // callback is a failure.
        l->PokazEdytor = [](TFVxlPkt2EditNagr &) {
            ADD_FAILURE() << "the editor was shown";
            return 0;
        };
        l->DodajNagrode(typ);
        EXPECT_EQ(prompt.texts, QStringList{QStringLiteral("Wybrany artykuł jest już na liście nagród")});
        EXPECT_EQ(prompt.captions.value(0), QStringLiteral("Uwaga"));
        EXPECT_EQ(nagrody(), "10 1 50 0 1 | 11 0 30 0 1");
    }
}

TEST_F(AwardListTest, ConfirmingAnInactiveAwardMakesItActiveAgain)
{
    auto l = lista();
    l->SetAktywne(false);
    // The goods of an existing award cannot be exchanged, so the button is disabled. The value is
    // confirmed unchanged at 30, which shows that OK alone reactivates the award.
    l->PokazEdytor = [](TFVxlPkt2EditNagr &e) {
        EXPECT_FALSE(e.bTowar->isEnabled());
        EXPECT_EQ(e.eWartosc->value(), 30);
        e.bOK->click();
        return e.result();
    };
    l->Edycja();
    // Only the active flag of goods 11 goes from 0 to 1; the row is updated in place and no second
    // one appears.
    EXPECT_EQ(nagrody(), "10 1 50 0 1 | 11 1 30 0 1");
}

TEST_F(AwardListTest, RemovingAndRestoringAskFirstAndNeverDelete)
{
    auto l = lista();
    // The first call is declined and must leave the table as it was; the second is confirmed.
    prompt.answers = {Prompt::No, Prompt::Yes};
    l->UsunPrzywroc();
    EXPECT_EQ(nagrody(), "10 1 50 0 1 | 11 0 30 0 1");
    l->UsunPrzywroc();
    EXPECT_EQ(prompt.texts.value(0), QStringLiteral("Usunać nagrodę : Kubek ?"));
    EXPECT_EQ(prompt.captions.value(0), QStringLiteral("Punkty lojalnościowe"));
    // Removing sets the active flag of goods 10 to 0 and keeps its points, which lets the award be
    // restored later.
    EXPECT_EQ(nagrody(), "10 0 50 0 1 | 11 0 30 0 1");
    EXPECT_EQ(l->grid->rowCount(), 0);
    l->SetAktywne(false);
    // The inactive list now holds "Czapka" and "Kubek", and the latter stands in row 1.
    l->grid->selectRow(1);
    prompt.answers = {Prompt::Yes};
    l->UsunPrzywroc();
    // Index 2 because the texts pile up over the test: two removal questions come before the
    // restoring one.
    EXPECT_EQ(prompt.texts.value(2), QStringLiteral("Przywrócić nagrodę : Kubek ?"));
    EXPECT_EQ(nagrody(), "10 1 50 0 1 | 11 0 30 0 1");
}

} // namespace
