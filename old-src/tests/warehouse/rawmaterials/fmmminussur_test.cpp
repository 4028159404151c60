// The MM- window of raw materials offscreen with its quantity dialog
// answered: one line per raw material, the refusals, the save and close.

#include "warehouse/rawmaterials/ui/fmmminussur.h"

#include "core/settings/logoper.h"
#include "core/ui/numericedit.h"
#include "core/ui/scriptedprompt.h"
#include "sales/enginefixture.h"
#include "support/manualclock.h"
#include "warehouse/bar/dmbarmagazyn.h"

#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace vask::warehouse::test {
namespace {

// Sugar: 4 in stock at 2.0000; an inactive raw material with stock, and
// milk with none, are not offered.
class FMMMinusSurTest : public vask::test::EngineTest
{
protected:
    // The base fixture opens the database, so its fatal failure has to stop this method before
    // anything below touches db().
    void SetUp() override
    {
        EngineTest::SetUp();
        if (HasFatalFailure())
            return;
        vask::test::addGoods(db(), {.ID = 50, .Nazwa = QStringLiteral("Cukier"), .VATID = 21, .TypPozTow = 64});
        vask::test::addGoods(db(), {.ID = 51, .Nazwa = QStringLiteral("Mleko"), .VATID = 21, .TypPozTow = 64});
        vask::test::addGoods(db(), {.ID = 52, .Nazwa = QStringLiteral("Drożdże"), .VATID = 21, .TypPozTow = 64});
        exec(QStringLiteral("update poztow set aktywny = 0 where id = 52"));
        // Sugar and the inactive 52 each get a receipt line and a batch of 4, milk gets neither.
        // The batch insert must directly follow its receipt line: currval gives the last number
        // drawn in this session, which ties the batch to that line.
        for (const qint32 towar : {50, 52}) {
            exec(QStringLiteral("insert into pozdokprzychs (pozdokprzychsid, nagldokprzychsid, poztowid, ilosc, cenazak,"
                                " wartzak, iloscsprz, vatprocent) values (0, 0, %1, 4, 2, 8, 4, 23)").arg(towar));
            exec(QStringLiteral("insert into pozmags (pozmagsid, poztowid, pozdokprzychsid, data, ilosc, cenazak)"
                                " values (0, %1, currval('seq_pozdokprzychs'), '2026-12-01', 4, 2)").arg(towar));
        }
        log = std::make_unique<TdmOperLog>(std::make_shared<FixedSession>(db()));
        log->SetClock(zegar);
    }
    std::unique_ptr<TFMMMinusSur> okno()
    {
        // The clock and the log go in as plain pointers. Both are fixture members, so they outlive
        // a window held by a test body.
        auto mm = std::make_unique<TMMMinusSur>(TZapisRozchoduSur{
            db(), &zegar, srodowisko(), [] { return std::make_unique<TdmBarMagazynImpl>(); }, log.get()});
        auto f = std::make_unique<TFMMMinusSur>(std::move(mm), db());
        // The unique_ptr owns the window. If closing deleted it as well, it would be freed twice,
        // and the tests could not ask isVisible() after the close.
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        // Each dialog takes the next quantity typed; an empty list cancels.
        f->PokazDialog = [this](QDialog &d) {
            // The reference cast throws std::bad_cast if the window ever shows a dialog of another
            // type, so a wrong dialog ends the test at once.
            auto &e = dynamic_cast<TFMMMinusSurEdPoz &>(d);
            nazwy << e.lNazwa->text();
            // A refused quantity leaves the dialog unaccepted, so the loop types the next one:
            // with "0" and "1" the first is refused and the second accepted. Quantities left after
            // acceptance stay queued for the next dialog.
            while (!wpisy.isEmpty() && e.result() != QDialog::Accepted) {
                e.eIlosc->setText(wpisy.takeFirst());
                e.Zatwierdz();
            }
            return e.result();
        };
        // The receiver is always contractor 6, whatever is passed in; the saved header is checked
        // against it.
        f->WybierzOdbiorce = [](qint32) { return 6; };
        return f;
    }
    vask::test::ManualClock zegar{QDateTime(QDate(2026, 12, 10), QTime(10, 0))};
    std::unique_ptr<TdmOperLog> log;
    // Quantities to type, taken from the front; each test fills the list before calling Dodaj().
    QStringList wpisy;
    QStringList nazwy;
    vask::test::ScriptedPrompt boxes;
};

TEST_F(FMMMinusSurTest, OneLinePerRawMaterialWithTheLastQuantityAndZeroRefused)
{
    auto f = okno();
    // Three raw materials were added but one row is expected: milk has no batch and 52 is inactive
    // despite its stock.
    ASSERT_EQ(f->gridSurowce->rowCount(), 1);
    EXPECT_EQ(f->gridSurowce->item(0, 0)->text(), QStringLiteral("Cukier"));
    f->gridSurowce->selectRow(0);
    wpisy = {QStringLiteral("0"), QStringLiteral("1")};
    f->Dodaj();
    EXPECT_EQ(boxes.texts, QStringList({QStringLiteral("Ilość nie może być równa 0 !")}));
    EXPECT_EQ(boxes.captions, QStringList({QStringLiteral("Ostrzeżenie")}));
    wpisy = {QStringLiteral("3")};
    f->Dodaj();
    // The second add replaces the quantity: 1 becomes 3, not 4, and no second line appears.
    ASSERT_EQ(f->MM().vtRozch().size(), 1);
    EXPECT_EQ(f->MM().vtRozch()[0].Ilosc, vask::test::C("3"));
    EXPECT_EQ(f->gridPoz->rowCount(), 1);
    // 3 x 2.0000 from the only batch of sugar.
    EXPECT_EQ(f->lNetto->text(), QStringLiteral("6,0000 zł"));
    // The second add edited the line of the same raw material.
    EXPECT_EQ(nazwy, QStringList({QStringLiteral("Cukier"), QStringLiteral("Cukier")}));
    f->Usun();
    EXPECT_TRUE(f->MM().vtRozch().isEmpty());
    EXPECT_EQ(f->lNetto->text(), QStringLiteral("0,0000 zł"));
}

TEST_F(FMMMinusSurTest, ConfirmNeedsAReceiverThenSavesAndCloses)
{
    auto f = okno();
    // The window has to be shown first, because a window that was never shown would pass the later
    // check for being closed.
    f->show();
    f->gridSurowce->selectRow(0);
    wpisy = {QStringLiteral("3")};
    f->Dodaj();
    f->Zatwierdz();
    // The refusal leaves the window open and writes no header, so the same window can be completed
    // and confirmed again below.
    EXPECT_EQ(boxes.texts, QStringList({QStringLiteral("Nie można zatwierdzić dokumentu bez wybrania kontrahenta !")}));
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(rows("select count(*) from nagldokrozch"), "0");
    f->bOdbiorca->click();
    f->eNr->setText(QStringLiteral(" MAG2 / 17 "));
    f->Zatwierdz();
    // The prompt keeps every text since the start of the test, so a count still at 1 means the
    // second confirmation raised no message.
    EXPECT_EQ(boxes.texts.size(), 1) << boxes.texts.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(rows("select typdok, kontrahid from nagldokrozch"), "64 6");
    // 4 in stock less the 3 issued.
    EXPECT_EQ(rows("select sum(ilosc) from pozmags where poztowid = 50"), "1.0000");
}

} // namespace
} // namespace vask::warehouse::test
