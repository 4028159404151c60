/*
 * Moves pieces from one article to another through the reclassification window and checks both
 * stocks. The order matters: the source is chosen first, the quantity opens up only with the
 * target, and the scripted Yes must be set before confirming.
 */
#include "stockmovesfixture.h"

#include "warehouse/stockmoves/ui/fprzek.h"

#include "core/ui/scriptedprompt.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableWidget>

namespace vask::warehouse::test {
namespace {

class TFPrzekTest : public StockMovesTest
{
protected:
    vask::test::ScriptedPrompt prompt;
};

TEST_F(TFPrzekTest, SourceTargetQuantityAndConfirmation)
{
    artykul(5, "Woda 0,5 niegazowana", "5901234123464", 250, 100);
    partia(9015, 5, "1", 3, 250);
    // The article's own stock figure and batch id are brought into line with the batch of 1 just
    // added, and both articles are put in group 7.
    exec("update poztow set stanaktglob = 1, pozmagid = 9015, grupaid = 7 where id = 5;"
         "update poztow set grupaid = 7 where id = 1");
    auto m = std::make_unique<TModPrzeklasyfikowanie>(srodowisko());
    m->UruchomPrzek();
    TFPrzek w(std::move(m));
    // Replaces the article chooser: the source side gets article 1, the other side article 5.
    w.Wybor = [](int strona, qint32) { return strona == TModPrzeklasyfikowanie::Zrodlo ? 1 : 5; };
    w.WybierzZrodlo();
    // Only its main barcode: chosen, the quantity waits for the target.
    EXPECT_EQ(w.cbKod->currentText().toStdString(), "5901234123457");
    EXPECT_FALSE(w.edIlosc->isEnabled());
    EXPECT_EQ(w.lZrodloStan->text().toStdString(), "10,0000");
    w.WybierzCel();
    EXPECT_TRUE(w.edIlosc->isEnabled());
    EXPECT_EQ(w.gKody->rowCount(), 1);
    w.edIlosc->setValue(4);
    w.edNrDecyzji->setText("PROT/3");
    w.show();
    QApplication::processEvents();
    QString folder = qEnvironmentVariable("VASK_SCREENSHOT_DIR");
    if (folder.isEmpty())
        folder = QDir::tempPath() + QStringLiteral("/vask-stockmoves-screens");
    QDir().mkpath(folder);
    EXPECT_TRUE(w.grab().save(folder + QStringLiteral("/przeklasyfikowanie_asortymentu.png")));
    prompt.answer = Prompt::Yes;
    w.Zatwierdz();
    EXPECT_EQ(prompt.texts.join('|').toStdString(), "Czy zapisać dokument ?");
    // Four pieces move: 10 − 4 = 6 are left at the source and 1 + 4 = 5 are at the target.
    EXPECT_EQ(rows("select string_agg(id || ':' || stanaktglob, ' ' order by id) from poztow where id in (1, 5)"),
              "1:6.0000 5:5.0000");
}

} // namespace
} // namespace vask::warehouse::test
