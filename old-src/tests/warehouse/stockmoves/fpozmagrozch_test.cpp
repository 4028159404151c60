/*
 * Plays a user who picks batches in the issue window, types quantities and issues the document.
 * The replaced PokazDialog accepts each dialog, recording its title and first quantity and typing
 * the next text from wpisz. One test follows the whole path, from a refused quantity through an
 * edited position to the saved rows and the reduced batch.
 */
#include "stockmovesfixture.h"

#include "warehouse/stockmoves/ui/fpozmagrozch.h"

#include "core/ui/scriptedprompt.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTableWidget>

namespace vask::warehouse::test {
namespace {

class TFPozMagRozchTest : public StockMovesTest
{
protected:
    std::unique_ptr<TFPozMagRozch> okno()
    {
        TPozMagRozchSrodowisko e;
        e.TerminalID = 2;
        e.UzytkownikID = 77;
        e.KasaID = [] { return 5; };
        e.Zegar = &clock;
        auto w = std::make_unique<TFPozMagRozch>(db(), e);
        w->PokazDialog = [this](QDialog &d) {
            tytuly << d.windowTitle();
            if (auto *f = dynamic_cast<TFKorCenaIlosc *>(&d)) {
                // The quantity is noted before it is overwritten, so poczatkowe holds what the
                // window itself proposed. When wpisz is empty the proposal is accepted unchanged.
                poczatkowe << f->edWartosc->text();
                if (!wpisz.isEmpty())
                    f->edWartosc->setText(wpisz.takeFirst());
            }
            return int(QDialog::Accepted);
        };
        return w;
    }
    QStringList tytuly, poczatkowe, wpisz;
    vask::test::ScriptedPrompt prompt;
};

TEST_F(TFPozMagRozchTest, PositionsFromBatchesAndTheIssue)
{
    auto w = okno();
    ASSERT_EQ(w->Partie().size(), 2);
    w->gPartie->selectRow(0); // Woda, 10
    // The 12 exceeds the batch of 10 and is refused without adding a position; the 3 is taken by
    // the second call. The third call finds no text left and keeps the 3.
    wpisz = {"12", "3"};
    w->Dodaj();
    EXPECT_EQ(prompt.texts.join('|').toStdString(),
              "Ilość rozchodowana nie może być wyższa od ilości w partii. Wprowadź mniejszą ilość.");
    EXPECT_EQ(w->Pozycje().Count(), 0);
    w->Dodaj();
    ASSERT_EQ(w->Pozycje().Count(), 1);
    w->Dodaj(); // the same batch again: its quantity to edit
    EXPECT_EQ(tytuly.join('|').toStdString(), "Dodaj|Dodaj|Edytuj");
    // After the refusal the full 10 is offered again, while the repeated batch opens with its own
    // 3.
    EXPECT_EQ(poczatkowe.join('|').toStdString(), "10|10|3");
    w->edOpis->setText("  rozbite przy rozładunku ");
    w->show();
    QApplication::processEvents();
    QString folder = qEnvironmentVariable("VASK_SCREENSHOT_DIR");
    if (folder.isEmpty())
        folder = QDir::tempPath() + QStringLiteral("/vask-stockmoves-screens");
    QDir().mkpath(folder);
    EXPECT_TRUE(w->grab().save(folder + QStringLiteral("/rozchody_natychmiastowe.png")));

    prompt.answer = Prompt::Yes;
    ASSERT_TRUE(w->Rozchoduj(1)); // RW Zniszczenie
    // The stored description has lost its outer spaces, though the field keeps them.
    EXPECT_EQ(rows("select h.typdok || ' ' || h.typtransakcji || ' ' || d.uwagi || ' ' || p.ilosc from nagldokrozch h "
                   "join dodnagrozch d on d.id = h.id join pozdokrozch p on p.nagldokrozchid = h.id"),
              "4 ZZ rozbite przy rozładunku 3.0000");
    EXPECT_EQ(w->Pozycje().Count(), 0);
    EXPECT_EQ(w->edOpis->text().toStdString(), "  rozbite przy rozładunku "); // the description stays
    // The batch list is read again after the issue: 10 − 3 = 7.
    EXPECT_EQ(w->Partie().at(0).IloscJS, Q("7"));
    // With no positions a Yes writes nothing.
    EXPECT_FALSE(w->Rozchoduj(3));
    EXPECT_EQ(rows("select count(*) from nagldokrozch"), "1");
}

} // namespace
} // namespace vask::warehouse::test
