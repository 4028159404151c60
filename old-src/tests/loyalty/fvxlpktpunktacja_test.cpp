// The points rules windows of both generations and the priority configuration.

#include "loyalty/fvxlpktpunktacja.h"

#include "awardwindowstest.h"
#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/ui/moduleregistration.h"
#include "core/ui/numericedit.h"
#include "support/recordedopeners.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace vask::loyalty {
// Declared in the named namespace because the same line inside the anonymous one would declare a
// different function, local to this translation unit, and the call would not link.
ModuleRegistration AwardsWindowsModule();
}

using namespace vask;
using namespace vask::loyalty;

namespace {

// Goods 10 "Kubek" has a rule of 5 points a unit; 12 "Mycie" none.
class RulesTest : public test::PointsTest
{
protected:
    void SetUp() override
    {
        PointsTest::SetUp();
        if (HasFatalFailure())
            return;
        test::addGoods(db(), {.ID = 10, .Nazwa = "Kubek", .TypPozTow = 2});
        test::addGoods(db(), {.ID = 12, .Nazwa = "Mycie", .TypPozTow = 8});
        // recid 10 ties the rule to goods 10. The sequence is set to the hand-written id so that a
        // rule added later gets 2 and not a duplicate 1.
        exec(QStringLiteral("insert into vxlpkt (vxlpktid, vxlpktakt, tableid, recid, punkty, typpkt) values"
                            " (1, 1, 2, 10, 5, 0); select setval('seq_vxlpkt', 1)"));
    }
    // Replaces the goods picker with a fixed answer, so no window opens. Any id other than 10 is
    // reported as "Mycie", so a test with further goods has to extend this.
    template <class W>
    void naTowar(W &w, qint32 towar)
    {
        w.Wybierz = [towar](QWidget *, qint32, qint32 &id, QString &nazwa) {
            id = towar;
            nazwa = towar == 10 ? QStringLiteral("Kubek") : QStringLiteral("Mycie");
            return true;
        };
    }
    test::QueuedPrompt prompt;
};

TEST_F(RulesTest, TheModuleRegistersBothGenerationsRules)
{
    test::RecordedOpeners openers;
    ModuleSession s{db(), nullptr, {}, openers};
    // The openers are only recorded, so the names can be checked without creating a window.
    AwardsWindowsModule().install(s);
    for (const char *a : {"acKonfPunktow", "acKonfPunktow2", "acListaNagrod", "acWydanieNagrody"})
        EXPECT_TRUE(openers.Has(QLatin1String(a))) << a;
}

TEST_F(RulesTest, ASecondRuleForOneGoodsIsRefused)
{
    TFVxlPunktacja w(db(), nullptr, &clock);
    w.Przygotuj();
    // The refusal below makes sense only if the stored rule was loaded, hence the assertion that
    // ends the test here otherwise.
    ASSERT_EQ(w.Listy[0].grid->rowCount(), 1);
    EXPECT_TRUE(test::zdjecie(w, "punktacja.png"));
    naTowar(w, 10);
    // The callback returns Accepted whatever the editor itself decided, so the final row count is
    // what proves that nothing was added.
    w.PokazEdytor = [](TFVxlPktEd &e) {
        e.bCo->click();
        e.eWartosc->setAsCurrency(Currency::fromInt(3));
        e.bOK->click();
        return int(QDialog::Accepted);
    };
    w.Nowy(0);
    EXPECT_EQ(prompt.texts, QStringList{QStringLiteral("Punktacja już istnieje !")});
    EXPECT_EQ(prompt.captions.value(0), QStringLiteral("Uwaga"));
    EXPECT_EQ(rows("select count(*) from vxlpkt"), "1");
}

TEST_F(RulesTest, ANewRuleForAPeriodRunsFromMidnightToTheDaysLastSecond)
{
    TFVxlPunktacja w(db(), nullptr, &clock);
    w.Przygotuj();
    naTowar(w, 12);
    // OK is not pressed here. The rule is expected to be stored on the strength of the returned
    // Accepted and the values left in the fields.
    w.PokazEdytor = [](TFVxlPktEd &e) {
        EXPECT_EQ(e.rbSposob.size(), 2);
        e.bCo->click();
        // The index of the chosen way is what ends up in typpkt: button 1 gives the 1 in the
        // expected row. It also switches the label and the unit next to the value.
        e.rbSposob[1]->setChecked(true);
        EXPECT_EQ(e.lWartosc->text(), QStringLiteral("Kwota"));
        EXPECT_EQ(e.lJedn->text(), QStringLiteral("zł"));
        e.eWartosc->setAsCurrency(*Currency::fromDecimalString(QStringLiteral("10.50")));
        e.rbOkres->setChecked(true);
        // From 4 May, 27 days reach the end of May, 30 more the end of June and 31 more the end of
        // July. That makes 88, so day 90 is 2 August.
        EXPECT_EQ(e.eDo->date(), QDate(2026, 8, 2)) << "today + 90 days";
        return int(QDialog::Accepted);
    };
    w.Nowy(0);
    // The clock stands at 13:00, yet the start is cut back to midnight and the end runs to
    // 23:59:59, so both border days count in full.
    EXPECT_EQ(rows("select recid, typpkt, punkty, to_char(dataod, 'YYYY-MM-DD HH24:MI:SS'),"
                   " to_char(datado, 'YYYY-MM-DD HH24:MI:SS') from vxlpkt where recid = 12"),
              "12 1 10.5000 2026-05-04 00:00:00 2026-08-02 23:59:59");
}

TEST_F(RulesTest, DeletingAsksWithTheRulesName)
{
    TFVxlPunktacja w(db(), nullptr, &clock);
    w.Przygotuj();
    // The answer is queued before the call because the question is asked inside Usun.
    prompt.answers = {Prompt::Yes};
    w.Usun(0);
    EXPECT_EQ(prompt.texts, QStringList{QStringLiteral("Usunać punktacje dla : Kubek ?")});
    EXPECT_EQ(rows("select count(*) from vxlpkt"), "0");
}

TEST_F(RulesTest, TheSecondGenerationCountsThreeWaysAndEditsByTheLocalRule)
{
    // The mode is program-wide state, so it is set before the window is created. For the other
    // mode below a second window is built instead of reusing this one.
    stan(spStacjaPolaczonaZCentrala);
    TFVxlPkt2Punkty w(db(), nullptr, &clock);
    w.Przygotuj();
    for (const auto &l : w.Listy)
        for (QPushButton *b : {l.bNowy, l.bEdytuj, l.bUsun})
            EXPECT_FALSE(b->isEnabled());
    // A station connected to the head office cannot edit rules, but the configuration stays within
    // reach.
    EXPECT_TRUE(w.bKonfiguracja->isEnabled());
    int konfiguracje = 0;
    // The handler only counts, so the click can be checked without the configuration window
    // appearing.
    w.PokazKonfiguracje = [&](QWidget *) { ++konfiguracje; };
    w.bKonfiguracja->click();
    EXPECT_EQ(konfiguracje, 1);

    stan(spStacja);
    TFVxlPkt2Punkty lokalny(db(), nullptr, &clock);
    lokalny.Przygotuj();
    EXPECT_TRUE(lokalny.Listy[0].bNowy->isEnabled());
    lokalny.PokazEdytor = [](TFVxlPktEd &e) {
        // The second generation adds a third way of counting; its index 2 is the typpkt stored at
        // the end.
        EXPECT_EQ(e.rbSposob.size(), 3);
        EXPECT_TRUE(e.rbBezterminowo->isChecked()) << "a rule without dates has no period";
        EXPECT_EQ(e.eOd->date(), QDate(2026, 5, 4));
        e.rbSposob[2]->setChecked(true);
        EXPECT_EQ(e.lWartosc->text(), QStringLiteral("Ilość"));
        EXPECT_EQ(e.lJedn->text(), QStringLiteral("szt, litr, itp."));
        e.eWartosc->setAsCurrency(Currency::fromInt(5));
        EXPECT_TRUE(test::zdjecie(e, "edycja_punktow2.png"));
        return int(QDialog::Accepted);
    };
    lokalny.Edytuj(0);
    // A single row in the result shows that editing changed the existing rule and did not add
    // another.
    EXPECT_EQ(rows("select typpkt, punkty from vxlpkt"), "2 5.0000");
}

TEST_F(RulesTest, ThePriorityConfigurationWritesItsFiveSettings)
{
    TRegAccess reg(std::make_shared<FixedSession>(db()));
    // The path is chosen before the window receives the settings object, so that its writes and
    // the reads below address the same place.
    reg.SetDefaultPath(QStringLiteral("\\GLOBAL"), false);
    TFPktKonf k(reg);
    EXPECT_EQ(k.cbSum3->text(), QStringLiteral("Sumuj punkty (1,2,3)"));
    // The caption of the third box lists the priorities being summed, so clearing the second box
    // must drop the 2 from it.
    k.cbSum2->setChecked(false);
    EXPECT_EQ(k.cbSum3->text(), QStringLiteral("Sumuj punkty (1,3)"));
    k.cbPrior[2]->setCurrentIndex(0);
    k.bZatwierdz->click();
    const QString s = QStringLiteral("Sprzedaz\\KonfVxlPunkty");
    // The fallback -1 is not among the expected values, so a setting that was never written fails
    // the check. The first two priorities are written although the test does not touch them.
    EXPECT_EQ(reg.ReadInteger(s, QStringLiteral("VxlPktPrior1"), -1), 2);
    EXPECT_EQ(reg.ReadInteger(s, QStringLiteral("VxlPktPrior2"), -1), 3);
    EXPECT_EQ(reg.ReadInteger(s, QStringLiteral("VxlPktPrior3"), -1), 0);
    // The fallback is true while false is expected, so a missing entry cannot pass for a written
    // one.
    EXPECT_FALSE(reg.ReadBool(s, QStringLiteral("VxlPktPrior2sum"), true));
    EXPECT_FALSE(reg.ReadBool(s, QStringLiteral("VxlPktPrior3Sum"), true));
}

} // namespace
