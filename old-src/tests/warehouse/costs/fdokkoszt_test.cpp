// The cost documents' windows: the register's list, colours and quick
// payment, and the document dialog from the supplier to the save.

#include "warehouse/costs/dokkosztfixture.h"
#include "warehouse/costs/ui/fdokkoszt.h"

#include "core/ui/scriptedprompt.h"
#include "purchases/receiptcorrections/zdjecie.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

namespace vask::warehouse {
namespace {

using test::C;
using test::kTeraz;

class FDokKosztTest : public test::DokKosztTest
{
protected:
    void SetUp() override
    {
        DokKosztTest::SetUp();
        // A fatal failure in the base SetUp only leaves that function, so it has to be asked for
        // here before the database is used.
        if (HasFatalFailure())
            return;
        vask::test::addPaymentForm(db(), {.ID = 1, .Nazwa = "Gotówka"});
        vask::test::addPaymentForm(db(), {.ID = 2, .Nazwa = "Przelew 14 dni"});
        // The rate is kept in hundredths of a percent, 2300 for 23 %, and symbol 1 is shown as the
        // letter A in the line dialog.
        vask::test::addVatRate(db(), {.ID = 21, .Wartosc = 2300, .Symbol = 1});
        exec(QStringLiteral("insert into miary (id, aktywny, nazwa, nazwaskr) values (1, 1, 'Kilogram', 'kg'), "
                            "(2, 1, 'Sztuka', 'szt.')"));
    }
    // Answers the message boxes in place of a user and records their captions and texts. The
    // answer stays set until a test changes it.
    vask::test::ScriptedPrompt boxes;
};

TEST_F(FDokKosztTest, TheRegisterPaintsWhatIsLeftAndPaysItQuickly)
{
    const qint32 nadplata = zapisany(5, QStringLiteral("FV/NAD/1"));
    zapisany(6, QStringLiteral("FV/DZIS/2"));
    TRejestrDokKoszt(db(), database().params(), &zegar)
        .SzybkaZaplata(nadplata, {.DATAWYST = kTeraz.date(), .KWOTA = C("200")});
    // Both documents were issued at the same clock time. The minutes added by id make the second
    // one newer, which puts it in row 0.
    exec(QStringLiteral("update nagldokkoszt set datawyst = datawyst + interval '1 minute' * nagldokkosztid"));

    auto *okno = new TDokKoszt(db(), database().params(), &zegar);
    ASSERT_EQ(okno->grid->rowCount(), 2);
    EXPECT_EQ(okno->grid->item(0, 1)->text(), QStringLiteral("FV/DZIS/2"));
    // Column 9 is the amount left, 123 - 200 = -77, and column 5 below is the due date, silver
    // because it is today and the document is unpaid.
    EXPECT_EQ(okno->grid->item(1, 9)->text(), QStringLiteral("-77,00"));
    EXPECT_EQ(okno->grid->item(1, 9)->background().color(), QColor(Qt::red));
    EXPECT_EQ(okno->grid->item(0, 5)->background().color(), QColor(0xC0, 0xC0, 0xC0));
    // The lower grid is already filled for the current row, with no click needed.
    EXPECT_EQ(okno->gridPozycje->item(0, 0)->text(), QStringLiteral("Usługa"));
    purchases::test::zdjecie(*okno, "rejestr_dokumentow_kosztowych.png");

    // The payment is preset to what is left.
    Currency preset;
    // Takes the place of the payment window. It receives the payment with the proposed amount, and
    // returning true accepts it.
    okno->EdytujZaplate = [&preset](TDokKosztZaplata &z) {
        preset = z.KWOTA;
        return true;
    };
    okno->grid->setCurrentCell(0, 0);
    okno->AcZaplata();
    EXPECT_EQ(preset, C("123"));
    EXPECT_EQ(okno->grid->item(0, 9)->text(), QStringLiteral("0,00"));

    // Deleted, then restored under "Usunięte".
    boxes.answer = Prompt::Yes;
    okno->AcUsunPrzywroc();
    EXPECT_EQ(boxes.texts.value(0), QStringLiteral("Usuń dokument ? "));
    EXPECT_EQ(okno->grid->rowCount(), 1);
    // Entry 4 is the filter for deleted documents; choosing it reloads the list and turns the
    // button into a restoring one.
    okno->cbFiltr->setCurrentIndex(4);
    EXPECT_EQ(okno->btnUsun->text(), QStringLiteral("Przywróć"));
    ASSERT_EQ(okno->grid->rowCount(), 1);
    okno->AcUsunPrzywroc();
    EXPECT_EQ(okno->grid->rowCount(), 0);
    delete okno;
}

TEST_F(FDokKosztTest, ADocumentIsCheckedPaidAndSaved)
{
    zapisany(5, QStringLiteral("ABC"));
    {
        TDokKosztEd d(db(), database().params(), &zegar);
        // A picker returning 0 means that no supplier was chosen: Nowy gives up before a document
        // is started, so the id stays 0.
        EXPECT_FALSE(d.Nowy([](QWidget *) { return 0; }));
        EXPECT_EQ(d.DM().NaglDokKosztID(), 0);
    }
    TDokKosztEd d(db(), database().params(), &zegar);
    ASSERT_TRUE(d.Nowy([](QWidget *) { return 5; }));
    EXPECT_TRUE(d.lbDostawca->text().startsWith(QStringLiteral("Biuro Serwis\n\r")));
    EXPECT_EQ(d.cbForma->currentText(), QStringLiteral("Przelew 14 dni"));
    // Same supplier as the saved "ABC", and case is ignored, so this number counts as taken. It
    // has three characters and raises no warning about its length.
    d.edNrKosztu->setText(QStringLiteral("abc"));
    d.Zatwierdz();
    EXPECT_EQ(boxes.captions, QStringList{QStringLiteral("Ostrzeżenia")});
    EXPECT_EQ(boxes.texts.value(0), QStringLiteral("\r\nBrak pozycji.\r\nWartość dokumentu nie może być równa zero."
                                                   "\r\nNr kosztu dla wybranego kontrahenta został już zapisany w "
                                                   "innym dokumencie."));
    // A refused document must leave the dialog open for correction.
    EXPECT_NE(d.result(), QDialog::Accepted);

    // Stands in for the line window and fills the line except for its VAT amount, which the saved
    // header nevertheless shows as 23.
    d.EdytujPozycje = [](TPozDokKoszt &p) {
        p = {.NazwaPozycji = QStringLiteral("Wywóz odpadów"), .ILOSC = C("1"), .CENABRUTTO = C("123"),
             .WARTBRUTTO = C("123"), .WARTNETTO = C("100"), .JMID = 2, .VATID = 21, .VATSYMBOL = 1,
             .VATPROCENT = C("23")};
        return true;
    };
    d.DodajPozycje();
    EXPECT_EQ(d.lbDoZaplaty->text(), QStringLiteral("123,00"));
    EXPECT_EQ(d.lbDoZaplaty->styleSheet(), QStringLiteral("color: red"));
    Currency preset;
    d.EdytujZaplate = [&preset](TDokKosztZaplata &z) {
        preset = z.KWOTA;
        return true;
    };
    // The payment proposed is the whole 123, so accepting it unchanged leaves zero and the label
    // turns from red to black.
    d.DodajZaplate();
    EXPECT_EQ(preset, C("123"));
    EXPECT_EQ(d.lbDoZaplaty->text(), QStringLiteral("0,00"));
    EXPECT_EQ(d.lbDoZaplaty->styleSheet(), QStringLiteral("color: black"));
    purchases::test::zdjecie(d, "dokument_kosztowy.png");

    d.edNrKosztu->setText(QStringLiteral(" FV/77 "));
    boxes.answer = Prompt::Yes;
    // The earlier warning is dropped, so the comparison below sees only the question asked before
    // the save.
    boxes.texts.clear();
    d.Zatwierdz();
    EXPECT_EQ(boxes.texts, QStringList{QStringLiteral("Zapisać dokument ? ")});
    EXPECT_EQ(d.result(), QDialog::Accepted);
    // The number was typed with blanks around it and is found without them. Payment form 2 is the
    // one the dialog had preselected.
    EXPECT_EQ(rows("select formaplid, wartbrutto, wartvat, typdok from nagldokkoszt where nrdokkoszt = 'FV/77'"),
              "2 123.0000 23.0000 1");
    EXPECT_EQ(rows("select kwota from dokkosztzaplata z join nagldokkoszt n using (nagldokkosztid) "
                   "where nrdokkoszt = 'FV/77'"), "123.0000");
}

TEST_F(FDokKosztTest, AbandoningANewDocumentLeavesNoHeader)
{
    {
        TDokKosztEd d(db(), database().params(), &zegar);
        ASSERT_TRUE(d.Nowy([](QWidget *) { return 6; }));
        // Answering No must keep the document open, which is why reject can be called a second
        // time below.
        boxes.answer = Prompt::No;
        d.reject();
        EXPECT_EQ(d.result(), QDialog::Rejected);
        EXPECT_TRUE(boxes.texts.contains(QStringLiteral("Anulować zapis wprowadzinych danych ? ")));
        boxes.answer = Prompt::Yes;
        d.reject();
    }
    // Counted after the dialog is destroyed, since its unsaved header would be invisible here
    // before that in either case.
    EXPECT_EQ(rows("select count(*) from nagldokkoszt"), "0");
}

TEST_F(FDokKosztTest, TheLineDialogRecomputesFromTheFieldTyped)
{
    TEdPozDokKoszt d(db());
    EXPECT_EQ(d.cbJm->currentText(), QStringLiteral("szt."));
    EXPECT_EQ(d.cbVat->currentText(), QStringLiteral("A - 23%"));
    d.edBrutto->setText(QStringLiteral("123,00"));
    // setText does not emit textEdited, which Qt reserves for typing by the user, so the test has
    // to emit it for the recalculation to run.
    emit d.edBrutto->textEdited(d.edBrutto->text());
    EXPECT_EQ(d.edNetto->text(), QStringLiteral("100,00"));
    EXPECT_EQ(d.edCena->text(), QStringLiteral("123,00"));
    d.edNetto->setText(QStringLiteral("200"));
    emit d.edNetto->textEdited(d.edNetto->text());
    EXPECT_EQ(d.edBrutto->text(), QStringLiteral("246,00"));
    // The field being typed in keeps the text as entered, "200" and not "200,00"; reformatting it
    // would disturb the typing. The others are rewritten.
    EXPECT_EQ(d.edNetto->text(), QStringLiteral("200"));
    const TPozDokKoszt p = d.Pozycja();
    // 200 net makes 246 gross, which leaves 46 of VAT.
    EXPECT_EQ(p.WARTVAT, C("46"));
    EXPECT_EQ(p.VATID, 21);
    EXPECT_EQ(p.JMID, 2);
    purchases::test::zdjecie(d, "pozycja_dokumentu_kosztowego.png");
}

} // namespace
} // namespace vask::warehouse
