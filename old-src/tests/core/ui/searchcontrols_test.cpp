#include "core/ui/dblookupcombovelox.h"
#include "core/ui/searchdbgrid.h"
#include "core/ui/searchedit.h"

#include "qtprint.h"
#include "searchfixture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QScrollBar>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace vask;

namespace {

class SearchControlsTest : public test::GoodsQueryTest
{
protected:
    void SetUp() override
    {
        test::GoodsQueryTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        SearchUseFilter = true;
        window = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(window.get());
        edit = new TSearchEdit(window.get());
        grid = new TSearchDBGrid(window.get());
        other = new QLineEdit(window.get());
        layout->addWidget(edit);
        layout->addWidget(grid);
        layout->addWidget(other);
        edit->setDataSource(query.get());
        edit->setSearchFieldName("nazwa");
        edit->setFilter(true);
        grid->setDataSource(query.get());
        window->show();
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        other->setFocus();
    }
    void TearDown() override
    {
        window.reset();
        SearchUseFilter = false;
        test::GoodsQueryTest::TearDown();
    }

    // The search timer has fired and its search ran: waits for that, not for
    // a fixed time, which a loaded machine can outlast.
    bool searched() { return QTest::qWaitFor([this] { return !edit->SzukajTO()->isActive(); }, 10000); }

    std::unique_ptr<QWidget> window;
    TSearchEdit *edit = nullptr;
    TSearchDBGrid *grid = nullptr;
    QLineEdit *other = nullptr;
};

} // namespace

TEST_F(SearchControlsTest, EditSearchesOnceAfterTheLastKey)
{
    EXPECT_EQ(edit->SzukajTO()->interval(), 700);
    EXPECT_TRUE(edit->UseFilter());
    edit->setFocus();
    QSignalSpy reruns(query.get(), &QAbstractItemModel::modelReset);
    for (const char *key : {"o", "l", "e", "j"}) {
        QTest::keyClicks(edit, key);
        // Every key starts the 700 ms again; nothing has searched yet.
        EXPECT_TRUE(edit->SzukajTO()->isActive());
        EXPECT_GT(edit->SzukajTO()->remainingTime(), 600);
        EXPECT_EQ(reruns.count(), 0);
    }
    edit->SzukajTO()->setInterval(20);
    edit->SzukajTO()->start();
    ASSERT_TRUE(searched());
    EXPECT_FALSE(edit->SzukajTO()->isActive());
    EXPECT_EQ(reruns.count(), 1);
    EXPECT_EQ(ids(), QList<int>({1, 4}));
}

TEST_F(SearchControlsTest, TypedQuoteIsFoundLiterally)
{
    edit->SzukajTO()->setInterval(10);
    edit->setFocus();
    QTest::keyClicks(edit, "o'br");
    ASSERT_TRUE(searched());
    EXPECT_EQ(ids(), QList<int>({3}));
    QTest::keyClicks(edit, "' or ''='");
    ASSERT_TRUE(searched());
    EXPECT_TRUE(ids().isEmpty());
    EXPECT_TRUE(query->Active());
}

TEST_F(SearchControlsTest, MinimumLengthAndClearingBackToNoFilter)
{
    edit->SzukajTO()->setInterval(10);
    edit->setMinSearchString(3);
    edit->setFocus();
    QTest::keyClicks(edit, "ol");
    ASSERT_TRUE(searched());
    EXPECT_EQ(ids().size(), 6);
    QTest::keyClicks(edit, "e");
    ASSERT_TRUE(searched());
    EXPECT_EQ(ids(), QList<int>({1, 4}));
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(edit, Qt::Key_Backspace);
    ASSERT_TRUE(searched());
    EXPECT_EQ(edit->text(), "");
    EXPECT_EQ(ids().size(), 6);
    EXPECT_FALSE(query->Filtered());
}

TEST_F(SearchControlsTest, TextSetByCodeSearchesAtOnceAndClearSearchRemovesFilter)
{
    edit->setText("hot");
    EXPECT_EQ(ids(), QList<int>({5}));
    EXPECT_FALSE(edit->SzukajTO()->isActive());
    edit->ClearSearch();
    EXPECT_EQ(edit->text(), "");
    EXPECT_EQ(ids().size(), 6);
}

TEST_F(SearchControlsTest, StationWithoutFilteringOnlyLocates)
{
    SearchUseFilter = false;
    TSearchEdit locateOnly(window.get());
    EXPECT_FALSE(locateOnly.UseFilter());
    locateOnly.setDataSource(query.get());
    locateOnly.setSearchFieldName("nazwa");
    locateOnly.setFilter(true);
    locateOnly.setText("płyn");
    EXPECT_EQ(ids().size(), 6);
    EXPECT_EQ(currentId(), 2);
    EXPECT_EQ(grid->currentIndex().row(), 1);
}

TEST_F(SearchControlsTest, EditKeyFilterFollowsFieldType)
{
    const struct { const char *field; const char *typed; const char *kept; } rows[] = {
        {"id", "1a2-", "12"}, {"cena", "4,5x.0", "4,5.0"}, {"nazwa", "ab 1", "ab 1"}, {"brak", "x1", "x1"},
    };
    edit->setFilter(false);
    for (const auto &r : rows) {
        SCOPED_TRACE(r.field);
        edit->setSearchFieldName(r.field);
        edit->setFocus();
        edit->clear();
        QTest::keyClicks(edit, r.typed);
        EXPECT_EQ(edit->text(), QString::fromLatin1(r.kept));
    }
}

TEST_F(SearchControlsTest, GridSpeedSearchOnIntegerFieldConsumesLetters)
{
    grid->setSpeedSearch(true);
    grid->setSearchFieldName("id");
    grid->setFocus();
    QTest::keyClicks(grid, "a");
    EXPECT_EQ(grid->SearchString(), "");
    QTest::keyClicks(grid, "4x");
    EXPECT_EQ(grid->SearchString(), "4");
    EXPECT_EQ(currentId(), 4);
    QTest::keyClick(grid, Qt::Key_Backspace);
    EXPECT_EQ(grid->SearchString(), "");
}

TEST_F(SearchControlsTest, GridTypingLocatesMirrorsAndNavigationStartsAgain)
{
    grid->setSpeedSearch(true);
    grid->setSearchFieldName("nazwa");
    grid->setSearchEdit(edit);
    edit->setSearchFieldName("nazwa");
    edit->setFilter(false);
    grid->setFocus();
    QTest::keyClicks(grid, "olej n");
    EXPECT_EQ(grid->SearchString(), "olej n");
    EXPECT_EQ(edit->text(), "olej n");
    EXPECT_EQ(currentId(), 4);
    EXPECT_EQ(grid->currentIndex().row(), 3);
    QTest::keyClick(grid, Qt::Key_Up);
    EXPECT_EQ(grid->SearchString(), "");
    EXPECT_EQ(edit->text(), "");
    EXPECT_EQ(currentId(), 3);
}

TEST_F(SearchControlsTest, GridInFilterModeKeepsTypedFilterUntilBackspace)
{
    grid->setUseFilter(true);
    grid->setSpeedSearch(true);
    grid->setSearchFieldName("nazwa");
    grid->setFilter(true);
    grid->setFocus();
    QTest::keyClicks(grid, "olej");
    EXPECT_EQ(ids(), QList<int>({1, 4}));
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(grid->SearchString(), "olej");
    EXPECT_EQ(ids(), QList<int>({1, 4}));
    grid->ResetSearchString();
    EXPECT_EQ(ids().size(), 6);
}

TEST_F(SearchControlsTest, GridWheelMovesRowsByModifiers)
{
    const struct { int delta; Qt::KeyboardModifiers mods; int from; int to; } rows[] = {
        {-120, Qt::NoModifier, 0, 1}, {-120, Qt::ShiftModifier, 0, 2}, {120, Qt::NoModifier, 3, 2},
        {120, Qt::ShiftModifier, 3, 1}, {120, Qt::ControlModifier | Qt::ShiftModifier, 4, 2},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.delta * 10 + int(r.mods));
        query->setCurrentRow(r.from);
        QWheelEvent wheel(QPointF(5, 5), grid->viewport()->mapToGlobal(QPointF(5, 5)), QPoint(),
                          QPoint(0, r.delta), Qt::NoButton, r.mods, Qt::NoScrollPhase, false);
        QApplication::sendEvent(grid->viewport(), &wheel);
        EXPECT_EQ(query->currentRow(), r.to);
    }
}

namespace {

// A dialog with a lookup combo over the goods and a default button.
class LookupComboTest : public test::GoodsQueryTest
{
protected:
    void SetUp() override
    {
        test::GoodsQueryTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        dialog = std::make_unique<QDialog>();
        auto *layout = new QVBoxLayout(dialog.get());
        combo = new TDBLookupComboVelox(dialog.get());
        ok = new QPushButton("OK", dialog.get());
        ok->setDefault(true);
        layout->addWidget(combo);
        layout->addWidget(ok);
        QObject::connect(ok, &QPushButton::clicked, dialog.get(), [this] { ++okClicks; });
        QObject::connect(dialog.get(), &QDialog::rejected, dialog.get(), [this] { ++rejects; });
        combo->setLookup(query.get(), "id", "nazwa");
        dialog->show();
        QApplication::setActiveWindow(dialog.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
        combo->setFocus();
    }

    std::unique_ptr<QDialog> dialog;
    TDBLookupComboVelox *combo = nullptr;
    QPushButton *ok = nullptr;
    int okClicks = 0;
    int rejects = 0;
};

} // namespace

TEST_F(LookupComboTest, ShowsDisplayFieldAndHoldsKey)
{
    EXPECT_FALSE(combo->KeyValue().isValid());
    EXPECT_TRUE(combo->setKeyValue(4));
    EXPECT_EQ(combo->currentText(), "Olej napędowy");
    EXPECT_EQ(combo->KeyValue().toInt(), 4);
    EXPECT_FALSE(combo->setKeyValue(99));
    EXPECT_FALSE(combo->KeyValue().isValid());
}

TEST_F(LookupComboTest, ClickOpensListAndEnterChoosesAndReachesDefaultButton)
{
    QTest::mouseClick(combo, Qt::LeftButton);
    ASSERT_TRUE(combo->ListVisible());
    combo->view()->setCurrentIndex(combo->model()->index(2, combo->modelColumn()));
    QTest::keyClick(combo->view(), Qt::Key_Return);
    EXPECT_FALSE(combo->ListVisible());
    EXPECT_EQ(combo->KeyValue().toInt(), 3);
    EXPECT_EQ(okClicks, 1);
}

TEST_F(LookupComboTest, EscapeDropsChoiceAndReachesForm)
{
    combo->setKeyValue(1);
    combo->showPopup();
    ASSERT_TRUE(combo->ListVisible());
    combo->view()->setCurrentIndex(combo->model()->index(4, combo->modelColumn()));
    QTest::keyClick(combo->view(), Qt::Key_Escape);
    EXPECT_FALSE(combo->ListVisible());
    EXPECT_EQ(combo->KeyValue().toInt(), 1);
    EXPECT_EQ(rejects, 1);
}

namespace {

// The search controls over a table of many pages, ordered by number.
class LargeBrowseTest : public test::DocumentsQueryTest
{
protected:
    void SetUp() override
    {
        test::DocumentsQueryTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        query->setOrderBy("nr", "id");
        ASSERT_TRUE(query->Open()) << query->lastDbError().message.toStdString();
        window = std::make_unique<QWidget>();
        window->resize(400, 300);
        auto *layout = new QVBoxLayout(window.get());
        edit = new TSearchEdit(window.get());
        grid = new TSearchDBGrid(window.get());
        combo = new TDBLookupComboVelox(window.get());
        layout->addWidget(edit);
        layout->addWidget(grid);
        layout->addWidget(combo);
        edit->setDataSource(query.get());
        edit->setSearchFieldName("nr");
        grid->setDataSource(query.get());
        window->show();
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    void TearDown() override
    {
        window.reset();
        test::DocumentsQueryTest::TearDown();
    }
    int topId() const { return idAt(grid->rowAt(0)); }

    std::unique_ptr<QWidget> window;
    TSearchEdit *edit = nullptr;
    TSearchDBGrid *grid = nullptr;
    TDBLookupComboVelox *combo = nullptr;
};

} // namespace

TEST_F(LargeBrowseTest, GridShowsFirstPageAndFetchesTheNextAtTheBottom)
{
    EXPECT_EQ(query->rowsFetched(), kPage);
    EXPECT_EQ(topId(), 1);
    grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
    EXPECT_EQ(query->rowsFetched(), 2 * kPage);
    EXPECT_EQ(query->rowCount(), 2 * kPage);
}

TEST_F(LargeBrowseTest, SearchLocatesBeyondTheRowsHeldAndTheGridScrollsBackUp)
{
    combo->setFocus();
    edit->setText("d/0150");  // set by code, without the focus: searches at once
    EXPECT_EQ(currentId(), 1500);
    EXPECT_EQ(grid->currentIndex().row(), query->currentRow());
    EXPECT_LE(query->rowsFetched(), 2 * kPage);
    EXPECT_TRUE(query->canFetchBefore());

    // Up from the first row held fetches the rows before it.
    grid->setFocus();
    grid->scrollTo(grid->currentIndex(), QAbstractItemView::PositionAtTop);
    QTest::keyClick(grid, Qt::Key_Up);
    EXPECT_EQ(currentId(), 1499);
    EXPECT_EQ(grid->currentIndex().row(), query->currentRow());
    EXPECT_TRUE(grid->viewport()->rect().intersects(grid->visualRect(grid->currentIndex())));

    // Ctrl+Home: the first document.
    QTest::keyClick(grid, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(currentId(), 1);
    EXPECT_FALSE(query->canFetchBefore());
}

TEST_F(LargeBrowseTest, ScrollingAboveTheRowsHeldFetchesThemAndKeepsTheView)
{
    ASSERT_TRUE(query->Locate("id", 1200, {}));
    grid->scrollToTop();
    ASSERT_EQ(topId(), 1200);
    grid->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(query->rowCount(), 2 * kPage);
    EXPECT_EQ(topId(), 1200);
    grid->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(topId(), 1199);
}

TEST_F(LargeBrowseTest, FilterOverManyPagesShowsItsFirstPage)
{
    SearchUseFilter = true;
    TSearchEdit filterEdit(window.get());
    SearchUseFilter = false;
    filterEdit.setDataSource(query.get());
    filterEdit.setSearchFieldName("nr");
    filterEdit.setFilter(true);
    filterEdit.setText("d/01");  // D/01000 .. D/01999
    EXPECT_TRUE(query->Filtered());
    EXPECT_EQ(query->rowCount(), kPage);
    EXPECT_EQ(query->RecordCount(), 1000);
    EXPECT_EQ(currentId(), 1000);
    filterEdit.ClearSearch();
    EXPECT_EQ(query->RecordCount(), kRows);
}

TEST_F(LargeBrowseTest, LookupComboFindsKeyBeyondTheRowsHeld)
{
    combo->setLookup(query.get(), "id", "nr");
    EXPECT_TRUE(combo->setKeyValue(1777));
    EXPECT_EQ(combo->currentText(), "D/01777");
    EXPECT_EQ(combo->KeyValue().toInt(), 1777);
    EXPECT_EQ(currentId(), 1777);
    EXPECT_FALSE(combo->setKeyValue(99999));
    EXPECT_FALSE(combo->KeyValue().isValid());
    EXPECT_FALSE(combo->setKeyValue(QVariant()));
}
