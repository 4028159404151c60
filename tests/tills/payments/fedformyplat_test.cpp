/*
 * Operates the payment-form dialog through its widgets: tests change a field or click a button and
 * then read labels, visibility and the stored rows. The okno() helper loads an invoice into the
 * dialog's logic and calls Pokaz, while ScriptedPrompt collects the message texts. Confirming only
 * closes the dialog with a result; the tests then take the choice from the logic and save it
 * themselves. The last test reaches the same window through the factory that other screens use.
 */
#include "tills/payments/ui/fedformyplat.h"

#include "core/ui/numericedit.h"
#include "devices/fiscal/fiskrestmanager.h"

#include "core/ui/scriptedprompt.h"
#include "support/builders.h"
#include "support/testdatabase.h"
#include "support/testvalues.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace vask::test {
namespace {

using cash::TEdFormyPlatHost;
using cash::TfEdFormyPlat;

// Reports no receipt number and no form that needs fiscalisation, so the fiscal rules neither
// shorten the list of forms nor add a message to the prompts that the tests count.
class FiskFake : public devices::TFiskRestManager
{
public:
    QString GetReceiptNumberNaglTr(int) override { return {}; }
    QString GetReceiptNumberNDRID(int) override { return {}; }
    bool NeedToBeFiscalizedPaymentForm(qint32, qint32, qint32) override { return false; }
};

// An invoice of 100.00 paid in cash, to a customer that may buy on credit.
class EdFormyPlatOknoTest : public StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        // Each of these forms is active and allowed on an invoice, which gives the three entries
        // expected in the combo box.
        exec(QStringLiteral(
            "insert into formplat (id, aktywny, nazwa, typ, typpar) values (1, 1, 'Gotówka', 1, 2), "
            "(2, 1, 'Przelew', 2, 2), (3, 1, 'Karta płatnicza', 4, 3)"));
        exec(QStringLiteral("insert into kontrahent (id, nazwa, typodbiorcy) values (9, 'Odbiorca', 2)"));
        exec(QStringLiteral("insert into termplat (termin) values (7), (14), (30)"));
        addSalesHeader(db(), {.ID = 100, .TypDok = 1, .NrDok = "FV/1", .Data = DT("2026-02-10 10:00"), .KontrahID = 9,
                              .StanDokumentu = 16, .NrTransakcji = 500});
        exec(QStringLiteral("insert into pozdokrozch (id, poztransakcid, nagldokrozchid) values (1000, 2000, 100)"));
        exec(QStringLiteral("insert into fpldok (id, dokid, tabledok, formaplid, terminpl, kwota, kwotavat) values "
                            "(101, 100, 18, 1, 0, 100, 18.70)"));
    }

    // Card payments through the terminal are switched off, so the host needs no terminal callback.
    // The logic is loaded before Pokaz so that the window has a document to present.
    std::unique_ptr<TfEdFormyPlat> okno(bool prawo = true)
    {
        TEdFormyPlatHost h;
        h.KartaPrzezTerminal = false;
        h.BlokujKredytZReki = false;
        h.PrawoTerminala = [prawo] { return prawo; };
        h.fisk = [] { return std::make_unique<FiskFake>(); };
        auto o = std::make_unique<TfEdFormyPlat>(nullptr, db(), h);
        o->Logika().PutData(100, 1, 0, 16, 9, 0, C("100"), C("18.70"), 1, cash::TTrybPracy::Edycja);
        o->Pokaz();
        return o;
    }

    // Collects messages in order of appearance, so within a test index 0 is the first refusal and
    // index 1 the second.
    ScriptedPrompt prompt;
};

TEST_F(EdFormyPlatOknoTest, TheCardPartAndTheSummaryShowOnlyForCash)
{
    auto o = okno();
    // Qt reports a child as visible only while its parents are shown too, so without show() the
    // visibility checks below would fail.
    o->show();
    QApplication::processEvents();
    EXPECT_EQ(o->windowTitle(), QStringLiteral("Edycja formy płatności"));
    EXPECT_EQ(o->cmbFormaPl->count(), 3);
    EXPECT_EQ(o->cmbFormaPl->currentText(), QStringLiteral("Gotówka"));
    ASSERT_EQ(o->grdBiezaca->rowCount(), 1);
    EXPECT_EQ(o->grdBiezaca->item(0, 1)->text(), QStringLiteral("100,00 zł"));
    EXPECT_EQ(o->grdBiezaca->item(0, 2)->text(), QStringLiteral("0 dni"));
    EXPECT_TRUE(o->neNaKarte->isVisible());
    EXPECT_FALSE(o->cmbTermPlat->isVisible());
    EXPECT_TRUE(o->cbNaTerminal->isChecked());
    EXPECT_FALSE(o->eOdbiorca->isVisible());

    // Setting the amount is enough to refresh the labels, with no further call from the test: 100
    // - 30 leaves 70 in cash, and without currency the same 70 is due in PLN.
    o->neNaKarte->setAsCurrency(C("30"));
    EXPECT_EQ(o->lGotowka->text(), QStringLiteral("Wart. gotówka: 70,00 zł"));
    EXPECT_EQ(o->lPLN->text(), QStringLiteral("Do zapłaty PLN: 70,00 zł"));

    // For a look at it: VASK_SCREENSHOT_DIR, else the temporary folder.
    QString folder = qEnvironmentVariable("VASK_SCREENSHOT_DIR");
    if (folder.isEmpty())
        folder = QDir::tempPath() + QStringLiteral("/vask-cash-screens");
    // Saving a pixmap does not create missing folders, so the target has to exist first.
    QDir().mkpath(folder);
    EXPECT_TRUE(o->grab().save(folder + QStringLiteral("/fedformyplat.png")));

    // Looks the entry up by text because its position depends on sorting. A changed index makes
    // the window swap the card part and summary for the payment term.
    o->cmbFormaPl->setCurrentIndex(o->cmbFormaPl->findText(QStringLiteral("Przelew")));
    EXPECT_FALSE(o->neNaKarte->isVisible());
    EXPECT_FALSE(o->pnlPodsumowanie->isVisible());
    EXPECT_TRUE(o->cmbTermPlat->isVisible());
    EXPECT_TRUE(o->grab().save(folder + QStringLiteral("/fedformyplat-przelew.png")));
}

TEST_F(EdFormyPlatOknoTest, ZapiszStaysOpenOnACheckAndClosesWhenItPasses)
{
    auto o = okno();
    o->show();
    // Equal to the whole invoice, so nothing would be left for cash and the check refuses it. The
    // dialog must stay open with one error shown.
    o->neNaKarte->setAsCurrency(C("100"));
    o->bZapisz->click();
    EXPECT_FALSE(o->result() == QDialog::Accepted);
    ASSERT_EQ(prompt.texts.size(), 1);
    EXPECT_EQ(prompt.captions[0], QStringLiteral("Błąd"));
    EXPECT_TRUE(prompt.texts[0].startsWith(QStringLiteral("Kwota zapłaty kartą")));

    o->cmbFormaPl->setCurrentIndex(o->cmbFormaPl->findText(QStringLiteral("Przelew")));
    // Clears the term so that the transfer is refused for that reason. The 100 typed as card part
    // no longer matters once the main form is not cash.
    o->UstawTerminPlatnosci(0);
    o->bZapisz->click();
    // value(1) yields an empty string when there was no second message, so the test fails cleanly
    // instead of reading past the list.
    EXPECT_EQ(prompt.texts.value(1), QStringLiteral("Musisz ustawić termin płatności!"));

    o->UstawTerminPlatnosci(14);
    o->bZapisz->click();
    EXPECT_EQ(o->result(), QDialog::Accepted);
    qint32 forma = 0, termin = 0, karta = 0;
    Currency naKarte;
    o->Logika().GetData(forma, termin, karta, naKarte);
    EXPECT_EQ(forma, 2);
    EXPECT_EQ(termin, 14);
    // Writes the accepted choice. A single row of 100 with form 2 and term 14 shows that the card
    // amount typed earlier was not carried along.
    o->Logika().ZapiszZmianeFormyPlatnosci(false);
    EXPECT_EQ(rows("select formaplid, terminpl, kwota from fpldok where dokid = 100"), "2 14 100.0000");
}

TEST_F(EdFormyPlatOknoTest, WalutyHandsTheCashPartToTheCurrencyWindowAndRefreshesTheSummary)
{
    auto o = okno();
    o->show();
    o->neNaKarte->setAsCurrency(C("30"));
    Currency podana;
    // Takes the place of the currency window: it receives the rows by reference and the cash part
    // as the limit. Wartosc is left empty on purpose, as the dialog has to work it out after the
    // call.
    o->OknoWalut = [&](QList<cash::TPozWaluty> &w, Currency kwota) {
        podana = kwota;
        w.append(cash::TPozWaluty{1, C("25"), C("4.3"), 0, QStringLiteral("EUR"), Currency()});
    };
    ASSERT_TRUE(o->bWaluty->isVisible());
    o->bWaluty->click();
    // The window is given 100 - 30 = 70, not the invoice total. The added 25 at 4.3 makes 107.50,
    // which exceeds it by the 37.50 shown as return.
    EXPECT_EQ(podana, C("70"));
    EXPECT_EQ(o->lWaluta->text(), QStringLiteral("Do zapłaty waluta: 107,50 zł"));
    EXPECT_EQ(o->lPLN->text(), QStringLiteral("Do zwrotu PLN: 37,50 zł"));
    o->SetEdycjaWalutyObcej(false);
    EXPECT_FALSE(o->bWaluty->isVisible());
}

TEST_F(EdFormyPlatOknoTest, WithoutTheRightTheTerminalBoxCannotBeCleared)
{
    EXPECT_TRUE(okno(true)->cbNaTerminal->isEnabled());
    auto o = okno(false);
    EXPECT_FALSE(o->cbNaTerminal->isEnabled());
    // Disabled but still ticked: a user without the right sees that the terminal will be used and
    // can't turn it off.
    EXPECT_TRUE(o->cbNaTerminal->isChecked());
}

// What the correction screens call: the program's dialog through its seam
// takes the caller's current forms and the caller's in-memory rows.
TEST_F(EdFormyPlatOknoTest, TheProgramsDialogTakesTheCallersFormsAndRowsThroughItsSeam)
{
    TEdFormyPlatHost h;
    h.KartaPrzezTerminal = false;
    h.BlokujKredytZReki = false;
    h.PrawoTerminala = [] { return true; };
    h.fisk = [] { return std::make_unique<FiskFake>(); };
    // Setting an empty factory returns the one in force, which is kept so that the last statement
    // can put it back for other tests.
    const cash::TEdFormyPlatFabryka old = cash::SetEdFormyPlatFabryka({});
    cash::InstallEdFormyPlat(h);
    {
        // The inner block destroys the dialog and its parent before the former factory is
        // restored.
        QWidget parent;
        std::unique_ptr<cash::TFEdFormyPlat> d = cash::TFEdFormyPlat::Create(&parent, db());
        d->PutDataRecznie(100, 1, 0, 16, 9, 0, C("100"), C("18.70"), 1, 0, 1, 0, C("60"), 3, C("40"),
                          {{QStringLiteral("Gotówka"), C("60"), 0}, {QStringLiteral("Karta"), C("40"), 0}});
        // Create returns just the interface, so the real window is found as a child of the parent
        // widget. This also proves that the parent was passed on.
        auto *okno = parent.findChild<TfEdFormyPlat *>();
        ASSERT_NE(okno, nullptr);
        EXPECT_EQ(okno->Logika().Biezace().size(), 2);
        EXPECT_EQ(okno->Logika().ObliczOldKwotaNaKarte(), C("40"));

        // The in-memory rows take precedence over the forms given just before: the old main form
        // moves from 1 to 2.
        QList<cash::TFPlWiersz> rows{{2, C("100"), 14, 2}};
        d->SetFPlDataSet(&rows);
        EXPECT_EQ(okno->Logika().FormaPlIDOld, 2);
    }
    cash::SetEdFormyPlatFabryka(old);
}

} // namespace
} // namespace vask::test
