// The labels window: adding the selected goods, the copies edited in the
// grid, removing a copy and the questions.

#include "goods/ui/frmprintlabel.h"

#include "core/log/debugut.h"
#include "core/ui/prompt.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"

#include <QCheckBox>
#include <QTableWidget>

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::goods;

namespace {

// Takes the place of the global prompt for as long as it lives, gives the preset answer to each
// message and records it as "caption: text".
class AnswerPrompt : public Prompt
{
public:
    AnswerPrompt() { m_old = setPrompt(this); }
    // The previous prompt is put back even when a failed ASSERT leaves the test early. Nested
    // instances must be destroyed in reverse order.
    ~AnswerPrompt() override { setPrompt(m_old); }
    Prompt::StandardButton message(PromptParent, Prompt::Icon, const QString &caption, const QString &text,
                                   Prompt::StandardButtons) override
    {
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
        // A fatal failure in the base only leaves the base's own function, so it is checked here
        // before the database is used.
        if (HasFatalFailure())
            return;
        m_log = std::make_unique<ScopedLogState>(&clock);
        exec(QStringLiteral("insert into poztow (id, aktywny, nazwa, indtow, typpoztow, cenasprzedazy) values "
                            "(1, 1, 'Woda', 'W1', 2, 250), (2, 1, 'Mycie', 'U1', 8, 1000), (3, 1, 'ON', 'P1', 1, 600)"));
    }
    // The log state holds a pointer to the clock and is released while the clock still exists. If
    // SetUp stopped early, the reset does nothing.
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
    // Adding the same item twice gives one row with two copies, not two rows.
    w.DodajZaznaczone();
    w.DodajZaznaczone();
    ASSERT_EQ(w.dbgEtykiety->rowCount(), 1);
    EXPECT_EQ(w.dbgEtykiety->item(0, 2)->text(), QStringLiteral("2"));
    EXPECT_EQ(w.dbgEtykiety->item(0, 3)->text(), QStringLiteral("2,50"));
    // Setting the cell's text acts like an edit in the grid. 1000 is over the limit, so a message
    // appears and the cell returns to 2.
    w.dbgEtykiety->item(0, 2)->setText(QStringLiteral("1000"));
    EXPECT_EQ(p.texts, QStringList{QStringLiteral("Błąd: Wprowadź liczbę z zakresu \"1 - 999\"")});
    EXPECT_EQ(w.dbgEtykiety->item(0, 2)->text(), QStringLiteral("2"));
    // 999 is the highest value accepted, and it reaches the table at once.
    w.dbgEtykiety->item(0, 2)->setText(QStringLiteral("999"));
    EXPECT_EQ(rows("select quantity from printlabels"), "999");
    w.dbgEtykiety->item(0, 2)->setText(QStringLiteral("1"));
    w.dbgEtykiety->setCurrentCell(0, 0);
    // Removing the only copy removes the row, and 0 is kept as this item's quantity.
    w.UsunJedna();
    EXPECT_EQ(w.dbgEtykiety->rowCount(), 0);
    EXPECT_EQ(rows("select quantity from printlabelsquantitydef where poztowid = 1"), "0");
    p.answer = Prompt::No;
    // Services are listed again, so "all" covers two goods. No leaves the table empty; Yes adds
    // one copy of each, even for item 1 with its kept quantity of 0.
    w.cbRodzaje[1]->setChecked(true);
    w.DodajWszystkie();
    EXPECT_EQ(p.texts.last(), QStringLiteral("Pytanie: Przenieść wszystkie ?"));
    EXPECT_EQ(rows("select count(*) from printlabels"), "0");
    p.answer = Prompt::Yes;
    w.DodajWszystkie();
    EXPECT_EQ(rows("select poztowid, quantity from printlabels order by poztowid"), "1 1 | 2 1");
}

} // namespace
