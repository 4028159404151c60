// The press returns' window: its list and the return of the selected rows.

#include "purchases/receiptcorrections/korektapzfixture.h"
#include "purchases/receiptcorrections/zdjecie.h"

#include "warehouse/press/ui/fzwrotprasy.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace vask::warehouse {
namespace {

using purchases::test::C;

// One receipt line of 8 copies is split into two due batches of 5 and 3. A return by receipt line
// can thus be told from a return by batch.
class FZwrotPrasyTest : public purchases::test::KorektaPZTest
{
protected:
    void SetUp() override
    {
        KorektaPZTest::SetUp();
        if (HasFatalFailure())
            return;
        vask::test::addGoods(db(), {.ID = 6, .Nazwa = "Gazeta Codzienna", .CenaSprzedazy = 350, .JednZakupuID = 2,
                                    .JednSprzedID = 2, .VATID = 91, .StanAktGlob = C("8"), .SubTypPozTow = 2});
        linia(240, 6, 3, "8", "250", "20", "8", 350);
        partia(340, 6, 240, "5", 350, QDateTime(QDate(2026, 12, 9), QTime(0, 0)));
        partia(341, 6, 240, "3", 350, QDateTime(QDate(2026, 12, 8), QTime(0, 0)));
    }
};

TEST_F(FZwrotPrasyTest, TheSelectedRowsAreReturnedAndLeaveTheList)
{
    auto *okno = new TFZwrotPrasy(db(), reg.get(), srodowisko(), std::nullopt);
    // Fatal, because item() gives a null pointer for a cell that does not exist.
    ASSERT_EQ(okno->grid->rowCount(), 2);
    EXPECT_EQ(okno->grid->item(0, 1)->text(), QStringLiteral("2026-12-09"));
    // The window shows quantities with two decimals and a comma.
    EXPECT_EQ(okno->grid->item(0, 3)->text(), QStringLiteral("5,00"));
    EXPECT_EQ(okno->grid->item(0, 4)->text(), QStringLiteral("Gazeta Codzienna"));
    purchases::test::zdjecie(*okno, "zwrot_prasy.png");

    // Selects batch 341 only, the one with 3 copies and the earlier date.
    okno->grid->selectRow(1);
    okno->cbDrukujKorekty->setChecked(true);
    // The answer must be ready before the action runs, since the action asks its question at once.
    boxes.answers = {Prompt::Yes};
    okno->AcZwWybranych();
    EXPECT_EQ(boxes.texts, QStringList{QStringLiteral("Wykonać zwrot?")});
    // Both batches of the receipt line go back.
    EXPECT_EQ(okno->grid->rowCount(), 0);
    EXPECT_EQ(rows("select id, ilosc from pozmag where id in (340, 341) order by id"), "340 0.0000 | 341 0.0000");
    // Both batches belong to one receipt, so a single correction is printed.
    EXPECT_EQ(wydruki.size(), 1);
    // The window was created without a parent and is deleted here by hand.
    delete okno;
}

} // namespace
} // namespace vask::warehouse
