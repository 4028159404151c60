// The award list of the first generation, its editor and the award choice.

#include "loyalty/fvxlpktlistanagrod.h"

#include "awardwindowstest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::loyalty;

namespace {

// Four awards are stored, three active and one with nagrodaakt 0. The expected strings in every
// test rest on these names, points and ids.
class AwardListV1Test : public test::PointsTest
{
protected:
    void SetUp() override
    {
        PointsTest::SetUp();
        if (HasFatalFailure())
            return;
        // The ids are written by hand, so setval moves the sequence to 4. The next award stored
        // through the sequence then gets an id above 4, which is how the new-award test finds its
        // row; without setval the insert would collide with id 1.
        exec(QStringLiteral("insert into vxlpktnagroda (vxlpktnagrodaid, nagrodaakt, nazwanagrody, punkty) values"
                            " (1, 1, 'Kubek', 50), (2, 1, 'Czapka', 100), (3, 1, 'Brelok', 20), (4, 0, 'Parasol', 30);"
                            " select setval('seq_vxlpktnagroda', 4)"));
    }
    // Joins the names in row order, so one string comparison checks both which awards are listed
    // and how they are sorted.
    static std::string nazwy(const TFVxlListaNag &l)
    {
        QStringList out;
        for (const auto &w : l.Wiersze())
            out << w.Nazwa;
        return out.join(QLatin1Char(' ')).toStdString();
    }
    test::QueuedPrompt prompt;
};

TEST_F(AwardListV1Test, TheSortAndTheViewChooseTheRows)
{
    struct Row
    {
        int sort;
        int widok;
        const char *nazwy;
    };
    TFVxlListaNag l(db());
    EXPECT_TRUE(test::zdjecie(l, "lista_nagrod_v1.png"));
    // Sort 0 goes by name, 1 by rising points (20, 50, 100) and 2 by falling points. View 1 lists
    // the switched-off awards instead of the active ones.
    for (const Row &r : {Row{0, 0, "Brelok Czapka Kubek"}, Row{1, 0, "Brelok Kubek Czapka"},
                         Row{2, 0, "Czapka Kubek Brelok"}, Row{0, 1, "Parasol"}}) {
        SCOPED_TRACE(testing::Message() << r.sort << " " << r.widok);
        l.cbSortowanie->setCurrentIndex(r.sort);
        l.cbWidok->setCurrentIndex(r.widok);
        EXPECT_EQ(nazwy(l), r.nazwy);
    }
    // The last case leaves the view on 1, where the button offers to restore an award instead of
    // removing it.
    EXPECT_EQ(l.bUsun->text(), QStringLiteral("Przywróć &nagrodą"));
}

TEST_F(AwardListV1Test, TheChoiceForFortyPointsHidesTheDearerAwardsAndNothingLeftIsSaid)
{
    TFVxlWybListaNag w(db(), 40);
    // Parasol costs 30 and would fit into 40 points, but it is switched off, so Brelok at 20 is
    // the only one left.
    EXPECT_EQ(nazwy(w), "Brelok");
    EXPECT_FALSE(w.cbWidok->isEnabled());
    qint32 id = 0, pkt = 0;
    QString nazwa;
    // The callback takes the place of showing the window: it makes the choice on the current row
    // and hands back the dialog's result.
    EXPECT_TRUE(WybierzNagrodeV1(db(), 40, nullptr, id, pkt, nazwa, [](TFVxlWybListaNag &c) {
        c.Wybierz();
        return c.result();
    }));
    EXPECT_EQ(id, 3);
    EXPECT_EQ(pkt, 20);
    EXPECT_EQ(nazwa, QStringLiteral("Brelok"));
    // Both amounts lie below 20, the cheapest active award, so the list would be empty. The
    // message has to come before the callback is reached.
    for (qint32 punkty : {10, 0}) {
        SCOPED_TRACE(punkty);
        prompt.texts.clear();
        EXPECT_FALSE(WybierzNagrodeV1(db(), punkty, nullptr, id, pkt, nazwa, [](TFVxlWybListaNag &) {
            ADD_FAILURE() << "the choice was shown";
            return 0;
        }));
        EXPECT_EQ(prompt.texts, QStringList{QStringLiteral("Zbyt mała ilość punktów.")});
        EXPECT_EQ(prompt.captions.value(0), QStringLiteral("Informacja"));
    }
}

TEST_F(AwardListV1Test, ANewAwardNeedsANameAndPointsAndIsStoredTrimmed)
{
    TFVxlListaNag l(db());
    l.PokazEdytor = [](TFEditNagroda &e) {
        EXPECT_TRUE(e.cbAktywna->isHidden());
        e.eNazwa->setText(QStringLiteral("   "));
        e.ePunkty->setValue(10);
        // Blanks alone do not count as a name. The result stays 0, so the editor is still open for
        // the next attempt, and the same holds for a proper name with 0 points.
        e.bOK->click();
        EXPECT_EQ(e.result(), 0);
        e.eNazwa->setText(QStringLiteral("  Latarka "));
        e.ePunkty->setValue(0);
        e.bOK->click();
        EXPECT_EQ(e.result(), 0);
        e.ePunkty->setValue(70);
        e.bOK->click();
        return e.result();
    };
    l.NowaNagroda();
    EXPECT_EQ(rows("select nazwanagrody, punkty, nagrodaakt from vxlpktnagroda where vxlpktnagrodaid > 4"), "Latarka 70 1");
    ASSERT_NE(l.Biezaca(), nullptr);
    EXPECT_EQ(l.Biezaca()->Nazwa, QStringLiteral("Latarka"));
}

TEST_F(AwardListV1Test, RemovingAsksAndOnlySwitchesTheAwardOff)
{
    TFVxlListaNag l(db());
    // The rows start out sorted by name (Brelok, Czapka, Kubek), so row 1 is the award with id 2.
    l.grid->selectRow(1); // Czapka
    prompt.answers = {Prompt::Yes};
    l.UsunPrzywroc();
    EXPECT_EQ(prompt.texts.value(0), QStringLiteral("Usunać nagrodę ?"));
    EXPECT_EQ(prompt.captions.value(0), QStringLiteral("Pytanie"));
    EXPECT_EQ(rows("select nagrodaakt from vxlpktnagroda where vxlpktnagrodaid = 2"), "0");
    // With Czapka gone the list is Brelok, Kubek, and the selection stays at position 1.
    EXPECT_EQ(l.Biezaca()->Nazwa, QStringLiteral("Kubek"));
    l.cbWidok->setCurrentIndex(1);
    prompt.answers = {Prompt::Yes};
    l.UsunPrzywroc();
    EXPECT_EQ(prompt.texts.value(1), QStringLiteral("Przywrócić nagrodę ?"));
    // Removal left two active awards. Restoring either row of view 1 makes three, so the count
    // does not depend on which one was current.
    EXPECT_EQ(rows("select count(*) from vxlpktnagroda where nagrodaakt = 1"), "3");
}

} // namespace
