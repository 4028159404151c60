/*
 * Drives TCAGrid from an in-memory collection and reads the outcome back through the grid's model.
 * The grid takes an item pointer from its collection access by key and index, passes it to
 * OnCellGetData for the text, and turns a leading marker character into the cell's alignment. Rows
 * belong to the tests, so after changing a collection a test calls Refresh to make the grid look
 * again.
 */
#include "core/ui/cagrid.h"

#include "core/util/ptrcollection.h"

#include <gtest/gtest.h>

using namespace vask;

namespace {

struct Row
{
    QString name;
    QString amount;
};

// Two orders of the same rows: key 0 as added, key 1 by name.
class RowsAccess : public TCACollAccess
{
public:
    // Borrowed pointers: taking one out of the list leaves the row itself alive in the fixture.
    QList<Row *> rows;
    int GetCount() const override { return int(rows.size()); }
    int GetKeyCount() const override { return 2; }
    void *GetItem(int keyNo, int index) const override
    {
        if (index < 0 || index >= rows.size())
            return nullptr;
        if (keyNo == 0)
            return rows.at(index);
        // A copy is sorted on each call, so the order for key 0 stays as added. With Beta then
        // Alfa in the list, index 0 is Beta under key 0 and Alfa under key 1.
        QList<Row *> sorted = rows;
        std::sort(sorted.begin(), sorted.end(), [](Row *a, Row *b) { return a->name < b->name; });
        return sorted.at(index);
    }
};

class TCAGridTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Beta goes in first so that the two keys disagree about every row.
        access.rows = {&b, &a};
        grid.SetColumns({QStringLiteral("Nazwa"), QStringLiteral("Kwota"), QStringLiteral("Stan")});
        grid.OnCellGetData = [this](TCAGrid *sender, void *item, QString &text, int column) {
            EXPECT_EQ(sender, &grid);
            const Row *row = static_cast<Row *>(item);
            if (column == 0)
                text = row->name;
            else if (column == 1)
                text = QString(kCellRight) + row->amount;
            else
                text = QString(kCellCentre) + QStringLiteral("T");
        };
    }

    QVariant cell(int row, int column, int role = Qt::DisplayRole) const
    {
        return grid.model()->data(grid.model()->index(row, column), role);
    }

    Row a{QStringLiteral("Alfa"), QStringLiteral("1,00")};
    Row b{QStringLiteral("Beta"), QStringLiteral("22,50")};
    RowsAccess access;
    // Declared last and so destroyed first, while the access and the rows it points to still
    // exist.
    TCAGrid grid;
};

} // namespace

TEST_F(TCAGridTest, AlignsByTheFirstCharacterAndDoesNotDrawIt)
{
    grid.SetCollAccess(&access);
    EXPECT_EQ(cell(0, 0).toString(), QStringLiteral("Beta"));
    EXPECT_EQ(cell(0, 1).toString(), QStringLiteral("22,50"));
    EXPECT_EQ(cell(0, 2).toString(), QStringLiteral("T"));
    const auto horizontal = [&](int column) {
        // The vertical bits are masked off, since just the horizontal part comes from the marker.
        return cell(0, column, Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask;
    };
    EXPECT_EQ(horizontal(0), Qt::AlignLeft);
    EXPECT_EQ(horizontal(1), Qt::AlignRight);
    EXPECT_EQ(horizontal(2), Qt::AlignHCenter);

    struct Case
    {
        const char *name;
        QString text;
        QString shown;
        Qt::Alignment alignment;
    };
    // A marker with nothing after it still sets the alignment and leaves an empty text.
    const Case cases[] = {
        {"centre marker", QString(QChar(3)) + QStringLiteral("x"), QStringLiteral("x"), Qt::AlignHCenter},
        {"right marker", QString(QChar(18)) + QStringLiteral("x"), QStringLiteral("x"), Qt::AlignRight},
        {"left marker", QString(QChar(12)) + QStringLiteral("x"), QStringLiteral("x"), Qt::AlignLeft},
        {"no marker", QStringLiteral("x"), QStringLiteral("x"), Qt::AlignLeft},
        {"empty", QString(), QString(), Qt::AlignLeft},
        {"marker alone", QString(QChar(18)), QString(), Qt::AlignRight},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TCACellText parsed = ParseCellText(c.text);
        EXPECT_EQ(parsed.Text, c.shown);
        EXPECT_EQ(parsed.Alignment, c.alignment);
    }
}

TEST_F(TCAGridTest, CurrentItemCountAndKeyOrder)
{
    EXPECT_EQ(grid.GetCurrentItem(), nullptr);
    EXPECT_EQ(grid.GetRecordCount(), 0);
    grid.SetCollAccess(&access);
    EXPECT_EQ(grid.GetRecordCount(), 2);
    // Attaching the access is enough to make the first row current.
    EXPECT_EQ(grid.GetCurrentItem(), &b);
    // The current item does not follow Beta to its new place: row 0 is current and now holds Alfa.
    grid.SetKeyNo(1);
    EXPECT_EQ(grid.KeyNo(), 1);
    EXPECT_EQ(cell(0, 0).toString(), QStringLiteral("Alfa"));
    EXPECT_EQ(grid.GetCurrentItem(), &a);

    grid.setCurrentIndex(grid.model()->index(1, 0));
    EXPECT_EQ(grid.GetCurrentItem(), &b);
    // The list holds Beta then Alfa whatever the key, so this removes Alfa. Row 1, which was
    // current, no longer exists, and the grid has to settle on Beta in row 0.
    access.rows.removeLast();
    grid.Refresh();
    EXPECT_EQ(grid.GetRecordCount(), 1);
    EXPECT_EQ(grid.GetCurrentItem(), &b);
    access.rows.clear();
    grid.Refresh();
    EXPECT_EQ(grid.GetCurrentItem(), nullptr);
}

TEST(TPtrCollAccess, ShowsTheCollectionInItsOwnOrder)
{
    TPtrCollection collection(4, 4);
    int x = 1, y = 2;
    collection.Add(&x);
    collection.Add(&y);
    TPtrCollAccess access(&collection);
    EXPECT_EQ(access.GetCount(), 2);
    EXPECT_EQ(access.GetItem(0, 1), &y);
    // An index equal to the count and a key other than 0 both give nullptr.
    EXPECT_EQ(access.GetItem(0, 2), nullptr);
    EXPECT_EQ(access.GetItem(1, 0), nullptr);
    // The items are local variables, so the collection is emptied before its destructor runs.
    collection.RemoveAll();
}
