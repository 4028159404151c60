// The labels window: adding the selected goods, the copies edited in the
// grid, removing a copy and the questions.

#include "goods/ui/frmprintlabel.h"

#include "core/log/debugut.h"
#include "core/ui/prompt.h"
#include "support/builders.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"

#include <QCheckBox>
#include <QTableWidget>

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::goods;

namespace {

// Installs itself as the prompt on construction and puts the former one back on destruction, so it
// must be declared before the window under test and be destroyed after it. Messages are collected
// in texts, and each gets whatever answer holds at that moment.
class AnswerPrompt : public Prompt
{
public:
    AnswerPrompt() { m_old = setPrompt(this); }
    ~AnswerPrompt() override { setPrompt(m_old); }
    Prompt::StandardButton message(PromptParent, Prompt::Icon, const QString &caption, const QString &text,
                                   Prompt::StandardButtons) override
    {
        // Caption and text are joined, so one string checks both, for example "Pytanie: Przenieść
        // wszystkie ?".
        texts << caption + QStringLiteral(": ") + text;
        return answer;
    }
    Prompt::StandardButton answer = Prompt::Yes;
    QStringList texts;

private:
    Prompt *m_old = nullptr;
};

class FrmPrintLabelTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        // A fatal failure in the base SetUp only leaves that function, so without this check the
        // lines below would use a database that was not set up.
        if (HasFatalFailure())
            return;
        // The log state keeps the address of clock, which is why clock is a member and the state
        // is released in TearDown, before the members go.
        m_log = std::make_unique<ScopedLogState>(&clock);
        // Prices are in hundredths: 250 shows in the label grid as "2,50". The three goods differ
        // in TypPozTow: the default, 8 for a service and 1 for fuel, which the window does not
        // list.
        vask::test::addGoods(db(), {.ID = 1, .Nazwa = "Woda", .IndTow = "W1", .CenaSprzedazy = 250});
        vask::test::addGoods(db(), {.ID = 2, .Nazwa = "Mycie", .IndTow = "U1", .CenaSprzedazy = 1000, .TypPozTow = 8});
        vask::test::addGoods(db(), {.ID = 3, .Nazwa = "ON", .IndTow = "P1", .CenaSprzedazy = 600, .TypPozTow = 1});
    }
    void TearDown() override { m_log.reset(); }
    test::ManualClock clock{QDateTime(QDate(2026, 3, 5), QTime(10, 0))};

private:
    std::unique_ptr<ScopedLogState> m_log;
};

TEST_F(FrmPrintLabelTest, AddEditRemove)
{
    AnswerPrompt p;
    TfrmPrintLabel w(std::make_unique<TdmPrintLabel>(db(), 4, 7), false);
    ASSERT_EQ(w.dbgTowary->rowCount(), 2); // no fuel
    w.cbRodzaje[1]->setChecked(false);      // services off
    ASSERT_EQ(w.dbgTowary->rowCount(), 1);
    w.dbgTowary->selectRow(0);
    // Adding the same goods twice must raise the copies to 2 in one row, not make a second row.
    w.DodajZaznaczone();
    w.DodajZaznaczone();
    ASSERT_EQ(w.dbgEtykiety->rowCount(), 1);
    EXPECT_EQ(w.dbgEtykiety->item(0, 2)->text(), QStringLiteral("2"));
    EXPECT_EQ(w.dbgEtykiety->item(0, 3)->text(), QStringLiteral("2,50"));
    // Setting the cell text runs the window's edit handling at once. 1000 is just above the range,
    // so the message appears and the cell goes back to 2.
    w.dbgEtykiety->item(0, 2)->setText(QStringLiteral("1000"));
    EXPECT_EQ(p.texts, QStringList{QStringLiteral("Błąd: Wprowadź liczbę z zakresu \"1 - 999\"")});
    EXPECT_EQ(w.dbgEtykiety->item(0, 2)->text(), QStringLiteral("2"));
    // 999 is the upper limit: it is accepted and written to printlabels without a further step.
    w.dbgEtykiety->item(0, 2)->setText(QStringLiteral("999"));
    EXPECT_EQ(rows("select quantity from printlabels"), "999");
    // With one copy left, removing one empties the row. The quantity kept for the goods in
    // printlabelsquantitydef then reads 0, its row not being deleted.
    w.dbgEtykiety->item(0, 2)->setText(QStringLiteral("1"));
    w.dbgEtykiety->setCurrentCell(0, 0);
    w.UsunJedna();
    EXPECT_EQ(w.dbgEtykiety->rowCount(), 0);
    EXPECT_EQ(rows("select quantity from printlabelsquantitydef where poztowid = 1"), "0");
    // Answering No first shows that the question comes before any write. After Yes both goods get
    // one copy, even goods 1, whose kept quantity is 0.
    p.answer = Prompt::No;
    w.cbRodzaje[1]->setChecked(true);
    w.DodajWszystkie();
    EXPECT_EQ(p.texts.last(), QStringLiteral("Pytanie: Przenieść wszystkie ?"));
    EXPECT_EQ(rows("select count(*) from printlabels"), "0");
    p.answer = Prompt::Yes;
    w.DodajWszystkie();
    EXPECT_EQ(rows("select poztowid, quantity from printlabels order by poztowid"), "1 1 | 2 1");
}

} // namespace
