/*
 * Drives the sales-correction windows and the document browser through their widgets and compares
 * what they show and store with figures worked out by hand. The fixture adds an invoice, its
 * correction and two goods; the tests built on it load a document or fill an editor, press buttons
 * and read the widgets and the record behind them. Dialogs opened from there are replaced by fakes
 * through shared hooks, which such a test must put back before its locals go out of scope. Money
 * is in whole hundredths, shown with a decimal comma: 7392 reads 73,92.
 */
#include "invoicing/ui/ffvkor.h"
#include "invoicing/ui/feditpozkorfv.h"
#include "invoicing/ui/fkorpozfv.h"
#include "invoicing/ui/modprzegladdr.h"
#include "invoicing/ui/uiprzegladdr.h"
#include "core/ui/prompt.h"
#include "sales/dmdokrozch.h"

#include "fakekorrozchprzyczyna.h"
#include "support/builders.h"
#include "support/testdatabase.h"
#include "support/testvalues.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace vask::invoicing {
namespace {

// Document 3 corrects document 2 through PrevID, and its positions name their predecessors through
// DodID. Position 31 points at position 21, while 32 points at 999, which is not added here, so it
// has no state before.
class FFVKorTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        using vask::test::C;
        using vask::test::DT;
        vask::test::addGoods(db(), {.ID = 7, .Nazwa = "ON", .CenaSprzedazy = 599, .VATID = 1, .TypPozTow = 1});
        vask::test::addGoods(db(), {.ID = 8, .Nazwa = "Olej", .CenaSprzedazy = 2500, .VATID = 1, .TypPozTow = 0});
        exec(QStringLiteral("delete from vat"));
        vask::test::addVatRate(db(), {.ID = 1, .Wartosc = 2300, .Symbol = 1});
        vask::test::addVatRate(db(), {.ID = 2, .Wartosc = 800, .Symbol = 2});
        vask::test::addSalesHeader(db(), {.ID = 2, .TypDok = 1, .NrDok = "FV/1/2026", .Data = DT("2026-11-30")});
        // The quantity of ON counts hundredths: 12.34 x 599 = 7391.66, stored as 7392. Olej in
        // position 32 counts whole units, since 2 x 2500 = 5000.
        vask::test::addSalesPosition(db(), {.ID = 21, .NaglDokRozchID = 2, .PozTowID = 7, .PozTowNazwa = "ON",
                                            .Ilosc = C("1234"), .VatWartProc = 2300, .VatSymbol = 1, .CenaJed = 599,
                                            .Lp = 1, .Kwota = 7392});
        vask::test::addSalesHeader(db(), {.ID = 3, .TypDok = 10, .NrDok = "FK/1/2026", .Data = DT("2026-12-01"),
                                          .RazemWartosc = -1502, .DodID = 44, .PrevID = 2});
        vask::test::addSalesPosition(db(), {.ID = 31, .NaglDokRozchID = 3, .PozTowID = 7, .PozTowNazwa = "ON",
                                            .Ilosc = C("1000"), .VatWartProc = 2300, .VatSymbol = 1, .CenaJed = 589,
                                            .DodID = 21, .Lp = 1, .Kwota = 5890});
        vask::test::addSalesPosition(db(), {.ID = 32, .NaglDokRozchID = 3, .PozTowID = 8, .PozTowNazwa = "Olej",
                                            .Ilosc = C("2"), .VatWartProc = 2300, .VatSymbol = 1, .CenaJed = 2500,
                                            .DodID = 999, .Lp = 2, .Kwota = 5000});
    }
};

TEST_F(FFVKorTest, ViewModeSetsEachPositionBesideItsStateBefore)
{
    auto dok = CzytajDokumentRozch(db(), 3);
    ASSERT_TRUE(dok);
    TFFVKor f(nullptr, db());
    f.SetData(&*dok, false);
    EXPECT_FALSE(f.bZamknij->isHidden());
    for (QPushButton *b : {f.bZatwierdz, f.bAnuluj, f.bNowy, f.bEdytuj, f.bUsun})
        EXPECT_TRUE(b->isHidden());
    ASSERT_EQ(f.Grid->columnCount(), 13);
    ASSERT_EQ(f.Grid->rowCount(), 2);
    EXPECT_EQ(f.Grid->item(0, kkIloscPrzed)->text(), QStringLiteral("12,34"));
    EXPECT_EQ(f.Grid->item(0, kkIloscPo)->text(), QStringLiteral("10,00"));
    EXPECT_EQ(f.Grid->item(0, kkWartoscPrzed)->text(), QStringLiteral("73,92"));
    for (int k : {kkIloscPrzed, kkCenaPrzed, kkVatPrzed, kkRabatPrzed, kkWartoscPrzed})
        EXPECT_EQ(f.Grid->item(1, k)->text(), QStringLiteral("0,00")) << k;
    EXPECT_EQ(f.Grid->item(1, kkSymbolPrzed)->text(), QString());
    EXPECT_EQ(f.lNumerPoprz->text(), QStringLiteral("FV/1/2026"));
    EXPECT_EQ(f.lZDnia->text(), QStringLiteral("2026-11-30"));
    // This is the stored RazemWartosc, 5890 - 7392 = -1502; adding up both positions would give
    // 3498 instead.
    EXPECT_EQ(f.lRazemWartosc->text(), QStringLiteral("-15,02"));

    // Without a controller the stored reason of the correction is shown.
    test::FakeKorRozchPrzyczynaStan stan;
    // The factory is shared and this one holds a reference to stan, so the previous one is put
    // back at the end. An ASSERT between the two could return early and leave that reference
    // dangling.
    const auto old = invoicing::SetKorRozchPrzyczynaFabryka(
        [&stan] { return std::make_unique<test::FakeKorRozchPrzyczyna>(stan); });
    f.bPrzyczyna->click();
    EXPECT_EQ(stan.Pokazane, QList<qint32>{44});
    TFFVKorCtrl ctrl;
    ctrl.Przyczyna = QStringLiteral("stara");
    stan.Tekst = QStringLiteral("Błędna cena");
    f.SetCtrl(&ctrl);
    f.bPrzyczyna->click();
    EXPECT_EQ(stan.Edytowane, QList<QString>{QStringLiteral("stara")});
    EXPECT_EQ(ctrl.Przyczyna, QStringLiteral("Błędna cena"));
    invoicing::SetKorRozchPrzyczynaFabryka(old);
}

// Deleting in a correction means correcting to nothing: the position stays in the list with
// quantity 0. The window writes straight into the caller's document, so dok has to outlive it.
TEST_F(FFVKorTest, EditModeDeleteKeepsThePositionAtZero)
{
    auto dok = CzytajDokumentRozch(db(), 3);
    ASSERT_TRUE(dok);
    TFFVKor f(nullptr, db());
    f.SetData(&*dok, true);
    EXPECT_TRUE(f.bZamknij->isHidden());
    EXPECT_FALSE(f.bUsun->isHidden());
    f.Grid->setCurrentCell(1, 0);
    f.bUsun->click();
    ASSERT_EQ(dok->Pozycje.size(), 2);
    EXPECT_EQ(dok->Pozycje[1].Ilosc, Currency());
    EXPECT_EQ(f.Grid->item(1, kkIloscPo)->text(), QStringLiteral("0,00"));
    EXPECT_EQ(f.Grid->item(1, kkWartoscPo)->text(), QStringLiteral("0,00"));
    // The total now counts the positions after correction, 5890 + 0, without subtracting the 73,92
    // from before.
    EXPECT_EQ(f.lRazemWartosc->text(), QStringLiteral("58,90"));
}

// Each figure is rounded to a whole hundredth before the next one uses it. With the unrounded
// price of 539.1 the value would be 6652.49 and not 6651, so the order of rounding matters.
TEST_F(FFVKorTest, PositionEditorComputesInHundredths)
{
    TfEditPozKorFV e(nullptr, db());
    db::TRecPozDokRozch p;
    e.SetData(p, true, true, false);
    e.cbNazwa->setCurrentIndex(e.cbNazwa->findText(QStringLiteral("ON")));
    EXPECT_EQ(e.eCenaPrzed->text(), QStringLiteral("5,99"));
    EXPECT_EQ(e.eVatProc->text(), QStringLiteral("23,00"));
    e.eIlosc->setText(QStringLiteral("12,34"));
    e.eRabatProc->setText(QStringLiteral("10"));
    // setText() does not emit textEdited, so the user's typing is imitated by hand. The quantity
    // is set first so that this recalculation sees it.
    emit e.eRabatProc->textEdited(e.eRabatProc->text());
    EXPECT_EQ(e.CenaPoRabacie(), 539);     // 599 less 59.9 rounded up to 60
    EXPECT_EQ(e.WartoscRabatu(), 740);     // 60 off each litre: 60 x 12.34 = 740.4
    EXPECT_EQ(e.Wartosc(), 6651);          // 539 x 12.34 = 6651.26
    EXPECT_EQ(e.WartoscVat(), 1244);       // 6651 x 23 / 123 = 1243.68
    e.eRabatZl->setText(QStringLiteral("0,30"));
    emit e.eRabatZl->textEdited(e.eRabatZl->text());
    // The two discounts exclude each other: typing an amount empties the percentage, and the price
    // becomes 599 - 30 = 569.
    EXPECT_TRUE(e.eRabatProc->text().isEmpty());
    EXPECT_EQ(e.CenaPoRabacie(), 569);
    e.cbSymbolVat->setCurrentIndex(e.cbSymbolVat->findText(QStringLiteral("B")));
    EXPECT_EQ(e.eVatProc->text(), QStringLiteral("8,00"));
    e.accept();
    const db::TRecPozDokRozch &w = e.Pozycja();
    EXPECT_EQ(w.PozTowID, 7);
    EXPECT_EQ(w.Ilosc, Currency::fromInt(1234));
    EXPECT_EQ(w.CenaJed, 569);
    EXPECT_EQ(w.CenaJednPrzedRabatem, 599);
    EXPECT_EQ(w.Rabat, (TRabat{false, 30}));
    EXPECT_EQ(w.VatSymbol, 2);
    EXPECT_EQ(w.VatWartProc, 800);
    EXPECT_EQ(w.Kwota, 7021); // 569 x 12.34 = 7021.46
    EXPECT_TRUE(e.Paliwo());
}

// The price typed first is 3,000,000,000 hundredths, above the 2,147,483,647 a signed 32-bit field
// can hold. It is refused as a whole: the value field goes blank, accept() leaves the dialog open
// and the position keeps its 1000. Once the price is corrected, the same dialog can be accepted.
TEST_F(FFVKorTest, PositionEditorRefusesFiguresThePositionCannotHold)
{
    TfEditPozKorFV e(nullptr, db());
    db::TRecPozDokRozch p;
    p.PozTowID = 8;
    p.PozTowNazwa = QStringLiteral("Olej");
    p.CenaJed = p.CenaJednPrzedRabatem = p.Kwota = 1000;
    p.Ilosc = Currency::fromInt(1);
    e.SetData(p, true, false, false);
    e.show();
    // 30 000 000,00 zł does not fit the price column's 32 bits.
    e.eCenaPrzed->setText(QStringLiteral("30000000"));
    emit e.eCenaPrzed->textEdited(e.eCenaPrzed->text());
    EXPECT_FALSE(e.Wynik());
    EXPECT_TRUE(e.eWartosc->text().isEmpty());
    e.accept();
    EXPECT_NE(e.result(), QDialog::Accepted);
    EXPECT_TRUE(e.isVisible()) << "the editor stays open";
    EXPECT_EQ(e.Pozycja().CenaJednPrzedRabatem, 1000) << "nothing cut into the position";
    EXPECT_EQ(e.Pozycja().Kwota, 1000);

    e.eCenaPrzed->setText(QStringLiteral("12,50"));
    emit e.eCenaPrzed->textEdited(e.eCenaPrzed->text());
    EXPECT_EQ(e.eWartosc->text(), QStringLiteral("12,50"));
    e.accept();
    EXPECT_EQ(e.result(), QDialog::Accepted);
    EXPECT_EQ(e.Pozycja().Kwota, 1250);
}

// Type 13 goes to the note viewer, a replaceable function of the browser. Document 404 is not
// added here, so the viewer must not be called for it.
TEST_F(FFVKorTest, BrowserShowsANoteInTheNoteViewer)
{
    vask::test::addSalesHeader(db(), {.ID = 5, .TypDok = 13, .NrDok = "NK/1/2026",
                                      .Data = vask::test::DT("2026-12-02")});
    QList<qint32> pokazane;
    const auto old = TUIPrzegladDR::SetPokazNoteKor(
        [&](QWidget *, const QSqlDatabase &session, qint32 id) {
            EXPECT_EQ(session.connectionName(), db().connectionName());
            pokazane << id;
        });
    TModulPrzegladDR modul(db());
    TUIPrzegladDR ui(&modul);
    ui.PokazDokument(5, 0);
    ui.PokazDokument(404, 0);
    EXPECT_EQ(pokazane, QList<qint32>{5});
    TUIPrzegladDR::SetPokazNoteKor(old);
}

namespace {

// Takes over as the active prompt while the object lives and gives the former one back in its
// destructor, so it belongs in a local variable. It answers Yes to each message and keeps the
// captions in order.
class CaptionPrompt : public Prompt
{
public:
    CaptionPrompt() { m_old = setPrompt(this); }
    ~CaptionPrompt() override { setPrompt(m_old); }
    Prompt::StandardButton message(PromptParent, Prompt::Icon, const QString &caption, const QString &,
                                   Prompt::StandardButtons) override
    {
        captions << caption;
        return Prompt::Yes;
    }
    QStringList captions;

private:
    Prompt *m_old = nullptr;
};

} // namespace

// Other kinds open the sales-document dialog once its opener is installed;
// the browser's messages have no caption and its questions "Pytanie".
TEST_F(FFVKorTest, BrowserShowsOtherKindsInTheSalesDocumentDialog)
{
    vask::test::addSalesHeader(db(), {.ID = 6, .TypDok = 1, .NrDok = "FV/6/2026",
                                      .Data = vask::test::DT("2026-12-02")});
    QList<qint32> pokazane;
    // The reference is needed: assigning to a copy would not reach the opener the browser calls.
    auto &opener = sales::TdmDokRozch::PokazDokument();
    const auto old = opener;
    opener = [&](sales::TdmDokRozch &dm) { pokazane << qint32(dm.Naglowek().integer(QStringLiteral("ID"))); };
    TModulPrzegladDR modul(db());
    TUIPrzegladDR ui(&modul);
    ui.PokazDokument(6, 0);
    opener = old;
    EXPECT_EQ(pokazane, QList<qint32>{6});

    CaptionPrompt p;
    ui.Komunikat(QStringLiteral("x"));
    EXPECT_TRUE(ui.Pytanie(QStringLiteral("y")));
    EXPECT_EQ(p.captions, (QStringList{QString(), QStringLiteral("Pytanie")}));
}

// Figures come in hundredths, so 500 less 10 % is 450, and two units make 900. Prices keep four
// decimals here: 7,5 % off 500 gives 462.5, which is not rounded to a whole hundredth as in the
// position editor. The result leaves through the callback given to the constructor, whose last
// value is 1 for a percentage discount.
TEST(FKorPozFV, OkHandsTheEditInHundredths)
{
    TKorPozFVDane d;
    d.Nazwa = QStringLiteral("Olej");
    d.Ilosc = Currency::fromInt(2);
    d.DecNum = 0;
    d.CenaJednPrzedRabatem = Currency::fromInt(500);
    d.RabatProc = true;
    d.RabatWartosc = Currency::fromInt(1000);
    QList<Currency> zapis;
    TFKorPozFV f(nullptr, d, [&](Currency CenaJed, Currency CenaPrzed, const TWalutaFV &, Currency RabatWart,
                                 Currency RabatProc) { zapis = {CenaJed, CenaPrzed, RabatWart, RabatProc}; });
    EXPECT_EQ(f.edCena()->text(), QStringLiteral("4,5000"));
    EXPECT_EQ(f.edWartosc()->text(), QStringLiteral("9,0000"));
    EXPECT_EQ(f.labRabatJedn()->text(), QStringLiteral("%"));
    EXPECT_EQ(f.edIlosc()->text(), QStringLiteral("2"));
    EXPECT_TRUE(f.edIlosc()->isReadOnly());
    f.edRabat()->setText(QStringLiteral("7,5"));
    EXPECT_EQ(f.edCena()->text(), QStringLiteral("4,6250"));
    f.edRabat()->setText(QStringLiteral("x"));
    // Text that is not a number blocks OK. A valid discount has to be typed again, because click()
    // on a disabled button does nothing.
    EXPECT_FALSE(f.btnOK()->isEnabled());
    f.edRabat()->setText(QStringLiteral("7,5"));
    f.btnOK()->click();
    ASSERT_EQ(zapis.size(), 4);
    EXPECT_EQ(zapis[0], *Currency::fromDecimalString(QStringLiteral("462.5")));
    EXPECT_EQ(zapis[1], Currency::fromInt(500));
    EXPECT_EQ(zapis[2], Currency::fromInt(750));
    EXPECT_EQ(zapis[3], Currency::fromInt(1));
    EXPECT_EQ(f.result(), QDialog::Accepted);
}

} // namespace
} // namespace vask::invoicing
