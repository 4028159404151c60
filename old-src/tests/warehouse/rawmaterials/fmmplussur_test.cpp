// The MM+ window of raw materials offscreen: a receipt of kind 63 without
// invoice data, the sending contractor stored when one is chosen.

#include "warehouse/rawmaterials/ui/fmmplussur.h"
#include "warehouse/rawmaterials/ui/fdostsuredit.h"

#include "dostsurfixture.h"

#include "core/ui/numericedit.h"
#include "core/ui/scriptedprompt.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace vask::warehouse::test {
namespace {

// Runs the window on the database and clock of the delivery fixture. The window's questions and
// dialogs are answered by callbacks set in okno(), so nothing waits for a user.
class FMMPlusSurTest : public DostSurTest
{
protected:
    void SetUp() override
    {
        DostSurTest::SetUp();
        if (HasFatalFailure())
            return;
        // The update has no condition, so every raw material of the base fixture moves to the rate
        // added here, which must exist first.
        vask::test::addVatRate(db(), {.ID = 2, .Wartosc = 500, .Symbol = 2});
        exec(QStringLiteral("update poztow set vatid = 2"));
    }
    std::unique_ptr<TFMMPlusSur> okno()
    {
        auto f = std::make_unique<TFMMPlusSur>(std::make_unique<TMMPlusSur>(db(), &zegar), db(), &zegar);
        // The unique_ptr keeps ownership after the close, which the visibility checks at the end
        // of the test rely on.
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        f->CzyDodac = [] { return true; };
        f->WybierzKontrahenta = [](qint32) { return 5; };
        // Stands in for the edit dialog with 2 at a price of 3, and reports acceptance only if the
        // dialog itself accepted the values.
        f->PokazEdycje = [](TfDostSurEdit &e) {
            e.eIlosc->setText(QStringLiteral("2"));
            e.eCena->setText(QStringLiteral("3"));
            e.Zatwierdz();
            return e.result() == QDialog::Accepted;
        };
        return f;
    }
    vask::test::ScriptedPrompt boxes;
};

TEST_F(FMMPlusSurTest, SavedAsKind63WithTheChosenContractorOrNone)
{
    // The two expected headers differ only in the contractor: 5 when one was picked, 0 when none
    // was. Payment form and term are 0 in both.
    const struct {
        bool kontrahent;
        const char *naglowek;
    } przypadki[] = {{true, "63 5 MAG1 / 4 0 0"}, {false, "63 0 MAG1 / 4 0 0"}};
    for (const auto &p : przypadki) {
        // The queries below read whole tables, so rows of the previous case would spoil them.
        // Batches go first, then lines, then headers, from the dependent rows up.
        exec(QStringLiteral("delete from pozmags; delete from pozdokprzychs; delete from nagldokprzychs"));
        boxes.texts.clear();
        auto f = okno();
        f->show();
        // A child widget is never visible before its window is shown, so this check means
        // something only after show().
        EXPECT_FALSE(f->deDataWyst->isVisible());
        f->Zatwierdz();
        // Confirming without lines gives one message and keeps the window open for the rest of the
        // case.
        EXPECT_EQ(boxes.texts, QStringList({QStringLiteral("Nie można zatwierdzić dokumentu bez pozycji !")}));
        EXPECT_TRUE(f->isVisible());
        if (p.kontrahent)
            f->bKontrahent->click();
        f->gridSurowce->selectRow(0);
        f->Dodaj();
        // The surrounding spaces must be gone from the stored number.
        f->eNrFV->setText(QStringLiteral(" MAG1 / 4 "));
        f->Zatwierdz();
        // No question asked before the save.
        EXPECT_EQ(boxes.texts.size(), 1) << boxes.texts.join(QLatin1Char('|')).toStdString();
        EXPECT_FALSE(f->isVisible());
        EXPECT_EQ(rows("select typdok, kontrahentid, nrfv, formaplid, terminpl from nagldokprzychs"), p.naglowek);
        EXPECT_EQ(rows("select count(*) from pozmags"), "1");
    }
}

} // namespace
} // namespace vask::warehouse::test
