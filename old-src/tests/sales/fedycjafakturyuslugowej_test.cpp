// The service-invoice windows over their logic: the grid, the totals line,
// the buttons that follow the row, the position editor's rules and the
// confirmation that keeps the window open after a refused save.

#include "sales/ui/fedycjafakturyuslugowej.h"
#include "sales/ui/fedycjapozfakturyuslugowej.h"

#include "core/ui/scriptedprompt.h"
#include "support/builders.h"
#include "support/testdatabase.h"
#include "support/testvalues.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

#include <memory>

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::sales;

namespace {

// Each test gets invoice 30 with two positions, Mycie (a service, goods 20) and Olej (goods 22,
// not a service), loaded into the logic object edytor, which the windows under test then work on.
// ScriptedPrompt takes the place of message boxes: it records what was asked and returns the
// answer the test has set, so nothing waits for a user.
class FEdycjaFakturyUslugowejTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so without this check
        // the inserts below would run on a database that is not ready.
        if (HasFatalFailure())
            return;
        // Clears whatever the schema brings, so the fixed IDs cannot collide and the editor's list
        // of VAT rates holds just the ones added here.
        exec(QStringLiteral("delete from vat; delete from formplat"));
        test::addVatRate(db(), {.ID = 1, .Wartosc = 2300, .Symbol = 1});
        test::addVatRate(db(), {.ID = 2, .Wartosc = 800, .Symbol = 2});
        test::addVatRate(db(), {.ID = 3, .Aktywna = false, .Wartosc = 500, .Symbol = 4});
        test::addPaymentForm(db(), {.ID = 1, .Nazwa = "Gotówka", .Typ = 1});
        test::addGoods(db(), {.ID = 20, .Nazwa = "Mycie", .CenaSprzedazy = 12300, .TypPozTow = 8});
        test::addGoods(db(), {.ID = 21, .Nazwa = "Wosk", .CenaSprzedazy = 5000, .TypPozTow = 8, .DecNum = 2});
        test::addGoods(db(), {.ID = 22, .Nazwa = "Olej", .CenaSprzedazy = 1000, .TypPozTow = 2});
        test::addSalesHeader(db(), {.ID = 30, .TypDok = 1, .NrDok = "FV 3/2026", .Data = test::DT("2026-12-01 10:00"),
                                    .RazemWartosc = 13300});
        test::addSalesPosition(db(), {.ID = 31, .NaglDokRozchID = 30, .PozTowID = 20, .PozTowNazwa = "Mycie",
                                      .Ilosc = test::C("1"), .VatWartProc = 2300, .VatSymbol = 1, .CenaJed = 12300,
                                      .Lp = 1, .Kwota = 12300});
        test::addSalesPosition(db(), {.ID = 32, .NaglDokRozchID = 30, .PozTowID = 22, .PozTowNazwa = "Olej",
                                      .Ilosc = test::C("1"), .VatWartProc = 2300, .VatSymbol = 1, .CenaJed = 1000,
                                      .Lp = 2, .Kwota = 1000});
        // The payment equals both lines, 123.00 + 10.00 = 133.00, and its VAT is the part
        // contained in that gross at 23 %: 133.00 × 23 / 123 = 24.87.
        test::addDocumentPayment(db(), {.ID = 51, .DokID = 30, .FormaPlID = 1, .Kwota = test::C("133"),
                                        .KwotaVAT = test::C("24.87")});
        edytor = std::make_unique<TEdycjaFakturyUslugowej>(db());
        ASSERT_TRUE(edytor->Wczytaj(30)) << edytor->Blad().toStdString();
    }
    static QString cell(const QStandardItemModel *m, int row, int col) { return m->item(row, col)->text(); }

    std::unique_ptr<TEdycjaFakturyUslugowej> edytor;
    test::ScriptedPrompt prompt;
};

} // namespace

TEST_F(FEdycjaFakturyUslugowejTest, TheWindowShowsRowsAndTheButtonsFollowTheRow)
{
    TfEdycjaFakturyUslugowej f(*edytor, db());
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Edycja faktury usługowej"));
    // The grid is filled on opening but the totals line still reads zero; it shows real sums once
    // a position changes.
    EXPECT_EQ(f.lSumy->text(), QStringLiteral("Razem brutto : 0,00 zł   Razem VAT : 0,00 zł   Razem netto : 0,00 zł"));
    ASSERT_EQ(f.mPozycje->rowCount(), 2);
    EXPECT_EQ(cell(f.mPozycje, 0, 0), QStringLiteral("Aktywny"));
    EXPECT_EQ(cell(f.mPozycje, 0, 3), QStringLiteral("123,00"));
    EXPECT_EQ(cell(f.mPozycje, 0, 4), QStringLiteral("1,0000"));
    EXPECT_EQ(cell(f.mPozycje, 0, 5), QStringLiteral("A"));
    EXPECT_EQ(cell(f.mPozycje, 0, 9), QStringLiteral("zł/jm."));
    ASSERT_EQ(f.mStawki->rowCount(), 1);
    EXPECT_EQ(cell(f.mStawki, 0, 2), QStringLiteral("133,00"));
    EXPECT_EQ(cell(f.mStawki, 0, 3), QStringLiteral("24,87"));
    // The window is never shown in this test, so isVisible would be false for either button;
    // isVisibleTo tells whether the button would appear along with its window.
    EXPECT_TRUE(f.bUsun->isVisibleTo(&f));
    EXPECT_FALSE(f.bPrzywroc->isVisibleTo(&f));

    // A goods row can be neither edited nor removed.
    f.grPozycje->setCurrentIndex(f.mPozycje->index(1, 0));
    EXPECT_EQ(edytor->Biezacy(), 1);
    f.bEdytuj->click();
    f.bUsun->click();
    EXPECT_EQ(prompt.texts, QStringList({QStringLiteral("Pozycja nie dotyczy usługi. Edycja nie jest możliwa !"),
                                         QStringLiteral("Pozycja nie dotyczy usługi. Usunięcie nie jest możliwe !")}));
    EXPECT_EQ(prompt.captions, QStringList({QStringLiteral("Informacja"), QStringLiteral("Informacja")}));
    EXPECT_EQ(prompt.icons.at(0), Prompt::Information);

    // No keeps the row; Yes marks it, and the buttons swap.
    f.grPozycje->setCurrentIndex(f.mPozycje->index(0, 0));
    prompt.texts.clear();
    // The answer stays in force until it is set again, which is why the Yes below also confirms
    // the restore.
    prompt.answer = Prompt::No;
    f.bUsun->click();
    EXPECT_TRUE(edytor->vtPozycje().at(0).Aktywny);
    prompt.answer = Prompt::Yes;
    f.bUsun->click();
    EXPECT_EQ(prompt.texts.last(), QStringLiteral("Czy chcesz usunąć pozycję?"));
    EXPECT_EQ(prompt.captions.last(), QStringLiteral("Pytanie"));
    EXPECT_EQ(cell(f.mPozycje, 0, 0), QStringLiteral("Do usunięcia"));
    EXPECT_EQ(cell(f.mPozycje, 0, 1), QStringLiteral("0"));
    EXPECT_FALSE(f.bUsun->isVisibleTo(&f));
    EXPECT_TRUE(f.bPrzywroc->isVisibleTo(&f));
    // Only Olej still counts: gross 10.00, VAT 10.00 × 23 / 123 = 1.87, net 10.00 − 1.87 = 8.13.
    EXPECT_EQ(f.lSumy->text(), QStringLiteral("Razem brutto : 10,00 zł   Razem VAT : 1,87 zł   Razem netto : 8,13 zł"));
    f.bPrzywroc->click();
    EXPECT_EQ(prompt.texts.last(), QStringLiteral("Czy chcesz przywrócić pozycję?"));
    EXPECT_EQ(cell(f.mPozycje, 0, 0), QStringLiteral("Aktywny"));
}

// Drives the position editor from inside the UruchomEdytor hook, which the invoice window calls
// with the dialog it prepared and whose return value it takes as the dialog's result. The whole
// lambda therefore runs within the click on bNowy.
TEST_F(FEdycjaFakturyUslugowejTest, ANewServiceComesFromThePickerAndTheEditorsComputation)
{
    TfEdycjaFakturyUslugowej f(*edytor, db());
    TDanePozUslugi wynik;
    f.UruchomEdytor = [&](TfEdycjaPozFakturyUslugowej &e) {
        EXPECT_EQ(e.cbRabatTyp->currentText(), QStringLiteral("zł/jm"));
        EXPECT_EQ(e.VATSymbol(), 1);
        EXPECT_EQ(e.cbStawkaVAT->count(), 2); // active rates only
        EXPECT_EQ(e.cbStawkaVAT->itemText(1), QStringLiteral("B 8 %"));
        e.WybierzUsluge = [](qint32) { return 21; };
        e.bWybierz->click();
        EXPECT_EQ(e.edUsluga->text(), QStringLiteral("Wosk"));
        EXPECT_EQ(e.edCenaPrzed->text(), QStringLiteral("50,00"));
        e.edCenaPrzed->setText(QStringLiteral("100,00"));
        e.edRabat->setText(QStringLiteral("10"));
        e.edIlosc->setText(QStringLiteral("1"));
        EXPECT_EQ(e.lCenaPo->text(), QStringLiteral("90,00"));
        e.SetRabatTyp(1);
        EXPECT_EQ(e.lCenaPo->text(), QStringLiteral("90,00"));
        e.edIlosc->setText(QStringLiteral("3"));
        // The discount works on each unit: 3 × 90.00 = 270.00, whereas taking 10 once off the
        // whole line would give 290.00.
        EXPECT_EQ(e.lBrutto->text(), QStringLiteral("270,00"));
        e.bZatwierdz->click();
        wynik = e.Dane();
        return e.result();
    };
    f.bNowy->click();
    ASSERT_EQ(edytor->vtPozycje().size(), 3);
    EXPECT_EQ(wynik.DecNum, 2);
    EXPECT_EQ(edytor->vtPozycje().at(2).Brutto, Currency::fromInt(270));
    EXPECT_EQ(edytor->vtPozycje().at(2).RabatTyp, 1);
    EXPECT_EQ(f.mPozycje->rowCount(), 3);
    // The new 270.00 joins the 133.00 already there: gross 403.00, VAT at 23 % 403.00 × 23 / 123 =
    // 75.36, net 327.64.
    EXPECT_EQ(f.lSumy->text(), QStringLiteral("Razem brutto : 403,00 zł   Razem VAT : 75,36 zł   Razem netto : 327,64 zł"));
}

// A refusal must leave the dialog open with exactly one message, and a confirmation without
// changes must count as a cancel, so that the invoice is not touched.
TEST_F(FEdycjaFakturyUslugowejTest, ThePositionEditorChecksItsFieldsAndStoresNothingUnchanged)
{
    TfEdycjaPozFakturyUslugowej e(db());
    e.show();
    // Each case has one wrong field and the rest valid, so the message shows which rule fired. In
    // the last, 10.00 less a discount of 10 leaves 0, which is refused although the price before
    // the discount is fine.
    const struct {
        const char *cena;
        const char *rabat;
        const char *ilosc;
        qint32 usluga;
        const char *message;
    } cases[] = {
        {"10,00", "0", "1", 0, "Musisz wybrać usługę!"},
        {"10,00", "0", "0", 20, "Ilość musi być większa od zera!"},
        {"0", "0", "1", 20, "Cena przed rabatem musi być większa od zera!"},
        {"10,00", "10", "1", 20, "Cena po rabacie musi być większa od zera!"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message);
        prompt.texts.clear();
        prompt.captions.clear();
        e.SetPozTowID(c.usluga);
        e.edCenaPrzed->setText(QString::fromUtf8(c.cena));
        e.edRabat->setText(QString::fromUtf8(c.rabat));
        e.edIlosc->setText(QString::fromUtf8(c.ilosc));
        e.bZatwierdz->click();
        EXPECT_EQ(prompt.texts, QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(prompt.captions, QStringList{QStringLiteral("Informacja")});
        EXPECT_TRUE(e.isVisible());
    }

    // Filled from a row and confirmed as it is: closed as cancelled.
    TfEdycjaFakturyUslugowej f(*edytor, db());
    // Neither Rejected (0) nor Accepted (1), so the test fails if the hook is never called.
    int wynik = -1;
    f.UruchomEdytor = [&](TfEdycjaPozFakturyUslugowej &p) {
        EXPECT_EQ(p.edUsluga->text(), QStringLiteral("Mycie"));
        EXPECT_EQ(p.edIlosc->text(), QStringLiteral("1"));
        EXPECT_EQ(p.edCenaPrzed->text(), QStringLiteral("123,00"));
        p.bZatwierdz->click();
        wynik = p.result();
        return wynik;
    };
    const QString przed = f.lSumy->text();
    f.bEdytuj->click();
    EXPECT_EQ(wynik, int(QDialog::Rejected));
    EXPECT_EQ(f.lSumy->text(), przed);
}

// The save looks up payments in the table at the time of the click, not as they were loaded in
// SetUp; that is why deleting the row causes the refusal and adding one lets the same window
// succeed.
TEST_F(FEdycjaFakturyUslugowejTest, ARefusedSaveIsShownAndTheWindowStaysOpen)
{
    exec(QStringLiteral("delete from fpldok"));
    TfEdycjaFakturyUslugowej f(*edytor, db());
    f.show();
    f.bZatwierdz->click();
    EXPECT_EQ(prompt.texts,
              QStringList{QStringLiteral("Dokument nie posiada żadnej formy płatności. Zapis faktury nie jest możliwy.")});
    EXPECT_EQ(prompt.icons.at(0), Prompt::Critical);
    EXPECT_TRUE(f.isVisible());
    EXPECT_NE(f.result(), int(QDialog::Accepted));

    // The amount 1 differs from the document's 133.00, so the 133.0000 found at the end shows that
    // saving rewrites the payment to the document total.
    test::addDocumentPayment(db(), {.ID = 51, .DokID = 30, .FormaPlID = 1, .Kwota = test::C("1"),
                                    .KwotaVAT = test::C("1")});
    f.bZatwierdz->click();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.result(), int(QDialog::Accepted));
    EXPECT_EQ(rows("select kwota from fpldok"), "133.0000");
}
