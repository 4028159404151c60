// The tax office's goods groups of an item: the row the card writes, the
// browser's mass change and its dialog.

#include "goods/card/gtu.h"
#include "goods/card/ui/fpoztowgtu.h"

#include "support/testdatabase.h"

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace vask;
using namespace vask::goods;
using namespace vask::test;

namespace {

class GTUTest : public StationDatabaseTest
{
protected:
    // Joins the columns of a row with single spaces in the order listed, so the fourteenth figure
    // is gtu14 and the fifteenth gtu20. Groups 15 to 19 are not in the list.
    std::string gtu(qint32 id)
    {
        return rows(QStringLiteral("select gtu1, gtu2, gtu3, gtu4, gtu5, gtu6, gtu7, gtu8, gtu9, gtu10, gtu11, gtu12, gtu13, "
                                   "gtu14, gtu20 from gtu where poztowid = %1").arg(id).toUtf8().constData());
    }
    // Group numbers count from 1 and the array from 0: ticks({2, 13}) sets out[1] and out[12]. The
    // index is not checked, so a number must lie between 1 and LiczbaGrupGTU.
    static std::array<bool, LiczbaGrupGTU> ticks(std::initializer_list<int> groups)
    {
        std::array<bool, LiczbaGrupGTU> out{};
        for (int g : groups)
            out[size_t(g - 1)] = true;
        return out;
    }
};

} // namespace

TEST_F(GTUTest, TheCardAlwaysLeavesARowAndOtherGroupsSurvive)
{
    ZapiszGTU(db(), 7, ticks({}));
    EXPECT_EQ(gtu(7), "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0");
    exec(QStringLiteral("update gtu set gtu14 = 1, gtu20 = 1 where poztowid = 7"));
    ZapiszGTU(db(), 7, ticks({2, 13}));
    EXPECT_EQ(gtu(7), "0 1 0 0 0 0 0 0 0 0 0 0 1 1 1");
    // The second write changed the row in place instead of adding another.
    EXPECT_EQ(rows("select count(*) from gtu"), "1");

    TGTU g(db());
    g.PozTowID = 7;
    g.ReadGTU();
    EXPECT_EQ(g.GTU[1], 1);
    EXPECT_EQ(g.GTU[12], 1);
    EXPECT_EQ(g.GTU[0], 0);
    // No row: what the module holds stays.
    g.PozTowID = 8;
    g.ReadGTU();
    EXPECT_EQ(g.GTU[1], 1);
}

TEST_F(GTUTest, MassChangeTouchesOnlyTheTickedGroups)
{
    exec(QStringLiteral("insert into gtu (poztowid, gtu1, gtu5, gtu15) values (1, 1, 1, 1)"));
    // Clearing with no group ticked changes no value, yet item 2, which had no row, gets one
    // filled with zeros.
    ZmienGTU(db(), {1, 2}, ticks({}), false);
    EXPECT_EQ(gtu(1), "1 0 0 0 1 0 0 0 0 0 0 0 0 0 0");
    EXPECT_EQ(gtu(2), "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0");
    EXPECT_EQ(rows("select gtu15 from gtu where poztowid = 1"), "1");

    // The last argument is the value written to the ticked groups. Group 5 of item 1 was already 1
    // and stays so.
    ZmienGTU(db(), {1, 2}, ticks({3, 5}), true);
    EXPECT_EQ(gtu(1), "1 0 1 0 1 0 0 0 0 0 0 0 0 0 0");
    EXPECT_EQ(gtu(2), "0 0 1 0 1 0 0 0 0 0 0 0 0 0 0");
    ZmienGTU(db(), {1}, ticks({1, 3}), false);
    EXPECT_EQ(gtu(1), "0 0 0 0 1 0 0 0 0 0 0 0 0 0 0");
    EXPECT_EQ(rows("select gtu15 from gtu where poztowid = 1"), "1");
}

TEST(GTUDialog, ARowTogglesOnlyWhenPressedAndReleasedOverIt)
{
    TfPozTowGTU dlg;
    dlg.show();
    TGTUCheckList *l = dlg.Lista();
    // The mouse positions below are worked out from the row number, so all rows must fit in the
    // list without scrolling.
    ASSERT_GE(l->height(), TGTUCheckList::RowHeight * LiczbaGrupGTU);
    const auto middle = [](int row) { return QPoint(100, row * TGTUCheckList::RowHeight + 10); };
    QTest::mousePress(l, Qt::LeftButton, {}, middle(1));
    QTest::mouseRelease(l, Qt::LeftButton, {}, middle(2));
    EXPECT_EQ(l->Zaznaczone(), (std::array<bool, LiczbaGrupGTU>{}));
    QTest::mouseClick(l, Qt::LeftButton, {}, middle(3));
    EXPECT_TRUE(l->Zaznaczony(3));
    // On the tick box itself: once.
    QTest::mouseClick(l, Qt::LeftButton, {}, QPoint(6, 3 * TGTUCheckList::RowHeight + 10));
    // The previous click left row 3 ticked. If the box and the row both reacted, two toggles would
    // leave it ticked.
    EXPECT_FALSE(l->Zaznaczony(3));
    QTest::mouseClick(l, Qt::LeftButton, {}, middle(12));
    EXPECT_TRUE(l->Zaznaczony(12));
    // Rows run from 0 to 12, so the first pixel below row 12 belongs to no row.
    EXPECT_EQ(l->RowAt(13 * TGTUCheckList::RowHeight), -1);
}

TEST(GTUDialog, ButtonsGiveTheirResults)
{
    struct Case
    {
        QPushButton *(TfPozTowGTU::*button)() const;
        int result;
    };
    for (const Case &c : {Case{&TfPozTowGTU::DodajButton, 11}, Case{&TfPozTowGTU::UsunButton, 12},
                          Case{&TfPozTowGTU::ZamknijButton, 0}}) {
        TfPozTowGTU dlg;
        // A new QDialog already has result 0, so without the -1 the case of ZamknijButton would
        // pass even if the button set nothing.
        dlg.setResult(-1);
        dlg.show();
        (dlg.*c.button)()->click();
        EXPECT_EQ(dlg.result(), c.result);
        EXPECT_FALSE(dlg.isVisible());
    }
    TfPozTowGTU dlg;
    EXPECT_EQ(dlg.minimumSize(), QSize(640, 500));
    EXPECT_EQ(dlg.maximumSize(), QSize(1280, 800));
}
