// The GUI tests' main keeps column titles whole as the program does; these
// tests show grids and read their column widths.

#include "core/ui/columntitles.h"

#include <QApplication>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QTableWidget>

#include <gtest/gtest.h>

using namespace vask;

namespace {

// Titles are fitted while events are processed, not inside the call that changes them. Several
// rounds let work queued by one round run in the next.
void settle()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

// True when the title of column 'c' shows whole.
bool whole(const QHeaderView *h, int c) { return h->sectionSize(c) >= h->sectionSizeHint(c); }

} // namespace

// Columns 0 and 2 start too narrow for their titles, column 1 has room to spare, and column 3 is
// stretched, so its width is not checked.
TEST(ColumnTitles, AShownGridWidensOnlyTheColumnsWhoseTitlesDoNotFit)
{
    QTableWidget grid(3, 4);
    grid.setHorizontalHeaderLabels({QStringLiteral("Nazwa kontrahenta"), QStringLiteral("NIP"),
                                    QStringLiteral("Wartość brutto po rabacie"), QStringLiteral("Uwagi")});
    QHeaderView *h = grid.horizontalHeader();
    h->setSectionResizeMode(3, QHeaderView::Stretch);
    grid.setColumnWidth(1, 120);
    // If the default width already held this title, the later checks would pass without any
    // widening.
    ASSERT_FALSE(whole(h, 0)) << "the test needs a title longer than the default width";
    grid.resize(900, 300);
    grid.show();
    settle();
    EXPECT_TRUE(whole(h, 0));
    EXPECT_TRUE(whole(h, 2));
    EXPECT_EQ(h->sectionSize(0), h->sectionSizeHint(0)) << "no wider than the title";
    EXPECT_EQ(h->sectionSize(1), 120) << "a column wide enough keeps its width";
}

TEST(ColumnTitles, ColumnsLaidOutAnewAreFittedAgainButTheUsersNarrowingStays)
{
    QTableWidget grid(2, 2);
    grid.setHorizontalHeaderLabels({QStringLiteral("A"), QStringLiteral("B")});
    grid.show();
    settle();
    QHeaderView *h = grid.horizontalHeader();

    // Another order: more columns, longer titles.
    grid.setColumnCount(3);
    // The grid is already on screen here, so fitting once at show time would not be enough; the
    // new titles must start it again.
    grid.setHorizontalHeaderLabels({QStringLiteral("Numer transakcji paragonu"), QStringLiteral("B"),
                                    QStringLiteral("Data wystawienia dokumentu")});
    settle();
    EXPECT_TRUE(whole(h, 0));
    EXPECT_TRUE(whole(h, 2));

    h->resizeSection(0, 40); // the user's choice
    // This gives any pending fit the chance to run; a width still at 40 shows that it does not
    // undo a manual change.
    settle();
    EXPECT_EQ(h->sectionSize(0), 40);
}

TEST(ColumnTitles, AViewGivenAnotherModelIsFittedToItsTitles)
{
    QTableView view;
    QStandardItemModel first(1, 1);
    view.setModel(&first);
    view.show();
    settle();
    QStandardItemModel second(1, 2);
    second.setHorizontalHeaderLabels({QStringLiteral("Jednostka miary sprzedaży"), QStringLiteral("X")});
    // The view was fitted while it showed the first model, so the fitting must follow it to the
    // header of the new one.
    view.setModel(&second);
    settle();
    EXPECT_TRUE(whole(view.horizontalHeader(), 0));
    // Neither the model nor the number of columns changes here; the header data change is the one
    // sign that the title needs more room.
    second.setHeaderData(1, Qt::Horizontal, QStringLiteral("Cena sprzedaży brutto w złotych"));
    settle();
    EXPECT_TRUE(whole(view.horizontalHeader(), 1)) << "a title changed later";
}
