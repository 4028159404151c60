/*
 * Checks the dialog for the WZ type: the first option is preselected, a click on the second
 * changes Wybor to 1, and the two buttons close with opposite results.
 */
#include "sales/ui/fselwz.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace vask::sales {
namespace {

TEST(FSelWZTest, CreditNotesArePreselectedAndTheChoiceIsReadAfterOK)
{
    TFSelWZ f;
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Wybierz Typ WZ"));
    ASSERT_NE(f.findChild<QGroupBox *>(), nullptr);
    EXPECT_EQ(f.findChild<QGroupBox *>()->title(), QStringLiteral("Wybierz typ WZ"));
    EXPECT_EQ(f.Wybor(), 0);
    EXPECT_EQ(f.ZatwierdzButton()->text(), QStringLiteral("&Zatwierdź"));
    EXPECT_EQ(f.AnulujButton()->text(), QStringLiteral("&Anuluj"));

    const QList<QRadioButton *> radios = f.findChildren<QRadioButton *>();
    ASSERT_EQ(radios.size(), 2);
    EXPECT_EQ(radios[1]->text(), QStringLiteral("WZ gotówka/karta"));
    radios[1]->click();
    EXPECT_EQ(f.Wybor(), 1);
    f.ZatwierdzButton()->click();
    EXPECT_EQ(f.result(), QDialog::Accepted);

    // A second dialog is needed, because f already holds Accepted from its own confirmation.
    TFSelWZ g;
    g.AnulujButton()->click();
    EXPECT_EQ(g.result(), QDialog::Rejected);
}

} // namespace
} // namespace vask::sales
