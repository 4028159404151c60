/*
 * Opens the assortment list window over three stored rows and drives it as a user would: sort,
 * filter, scan a barcode, then read the current row through GetData. The steps run on one window
 * and build on each other, so the chosen order and the filter are still on when the codes are
 * scanned. A scripted prompt stands in for the message box and records what would have been shown.
 */
#include "sales/ui/dlglistaaso.h"

#include "core/ui/scriptedprompt.h"
#include "core/ui/vxlquery.h"
#include "support/testdatabase.h"

#include <QCheckBox>
#include <QComboBox>

#include <gtest/gtest.h>

namespace vask::sales {
namespace {

class FListaAsoTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        // The kodkreskowy row carries the same code as Beta, 5902, so Beta counts as having a card
        // and the filter later leaves two rows.
        exec(QStringLiteral("insert into listaaso (id, nazwa, indtow, jedmiary, ean, wiodacy) values "
                            "(1, 'Zupa O''Neil''s', '300', 'SZT', '5901', 1), (2, 'Alfa', '200', 'L', '5903', 1), "
                            "(3, 'Beta', '100', 'SZT', '5902', 1);"
                            "insert into kodkreskowy (id, tableid, recid, kodkresk) values (1, 2, 1, '5902')"));
    }
};

TEST_F(FListaAsoTest, TheWindowSortsFiltersLocatesAndGivesTheRowBack)
{
    TFListaAso dlg(db());
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Lista Asortymentowa ZRT"));
    ASSERT_EQ(dlg.Query()->rowCount(), 3);
    QString nazwa, ind, jm, ean;
    // The rows start in order of name: Alfa is first although its ID is 2.
    dlg.Query()->setCurrentRow(0);
    ASSERT_TRUE(dlg.GetData(nazwa, ind, jm, ean));
    EXPECT_EQ(nazwa, QStringLiteral("Alfa"));

    dlg.Sortowanie()->setCurrentIndex(2); // by index
    dlg.Query()->setCurrentRow(0);
    ASSERT_TRUE(dlg.GetData(nazwa, ind, jm, ean));
    EXPECT_EQ(ind, QStringLiteral("100"));

    dlg.BezKartoteki()->setChecked(true);
    EXPECT_EQ(dlg.Query()->rowCount(), 2);

    test::ScriptedPrompt prompt;
    dlg.BarCodeReaden(QStringLiteral("5901"));
    ASSERT_TRUE(dlg.GetData(nazwa, ind, jm, ean));
    // GetData gives the first apostrophe of the name back as a backtick and leaves the second one.
    EXPECT_EQ(nazwa, QStringLiteral("Zupa O`Neil's"));
    EXPECT_EQ(ean, QStringLiteral("5901"));
    EXPECT_TRUE(prompt.texts.isEmpty());
    // An unknown code shows one message, while the found code before it showed none.
    dlg.BarCodeReaden(QStringLiteral("0000"));
    EXPECT_EQ(prompt.texts, QStringList{QStringLiteral("Wczytanego kodu krskowego nie ma na Liscie Asortymentowej !!!")});
    EXPECT_EQ(prompt.captions.value(0), QStringLiteral("Uwaga"));
}

} // namespace
} // namespace vask::sales
