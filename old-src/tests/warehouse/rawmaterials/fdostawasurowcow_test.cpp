// The raw-material delivery window and its line editor, offscreen with the
// boxes answered: lines added, edited and removed, the supplier filter, the
// save with its payment term, and a save that fails.

#include "warehouse/rawmaterials/ui/fdostawasurowcow.h"
#include "warehouse/rawmaterials/ui/fdostsuredit.h"

#include "dostsurfixture.h"

#include "core/ui/numericedit.h"
#include "core/ui/scriptedprompt.h"
#include "purchases/receiptcorrections/zdjecie.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace vask::warehouse::test {
namespace {

// The real window runs on a real engine and database; only the editor's display, the boxes and the
// printing are answered by the test.
class FDostawaSurowcowTest : public DostSurTest
{
protected:
    void SetUp() override
    {
        DostSurTest::SetUp();
        if (HasFatalFailure())
            return;
        vask::test::addVatRate(db(), {.ID = 2, .Wartosc = 500, .Symbol = 2});
        exec(QStringLiteral("update poztow set vatid = 2"));
        vask::test::addPaymentForm(db(), {.ID = 1, .Nazwa = QStringLiteral("Przelew")});
        // Only sugar is linked to supplier 5, so the supplier filter has one row to keep and one
        // to drop.
        exec(QStringLiteral("insert into pt2dostawcy (id, poztowid, kontrahid) values (1, 11, 5)"));
    }
    std::unique_ptr<TFDostawaSurowcow> okno()
    {
        auto d = std::make_unique<TDostSur>(db(), &zegar);
        d->KontrahentID = 5;
        // The window takes over the engine, so tests reach it afterwards through DostSur().
        auto f = std::make_unique<TFDostawaSurowcow>(std::move(d), db(), &zegar);
        f->CzyDodac = [] { return true; };
        return f;
    }
    // Adds the listed raw material 'wiersz' typed into the editor as given.
    static void dodaj(TFDostawaSurowcow &f, int wiersz, const char *ilosc, const char *cena, qint32 jmz = 0)
    {
        f.gridSurowce->selectRow(wiersz);
        // Stands in for showing the editor: it fills the fields, confirms, and reports whether the
        // editor accepted. The hook refers to the arguments of this call, so it is usable only
        // while dodaj runs; a test that opens the editor later has to set its own.
        f.PokazEdycje = [&](TfDostSurEdit &e) {
            // With 0 the unit preselected by the window stays.
            if (jmz)
                e.SetJMZID(jmz);
            // The edit fields take a decimal comma, while the tests write numbers with a point.
            e.eIlosc->setText(QString::fromLatin1(ilosc).replace(QLatin1Char('.'), QLatin1Char(',')));
            e.eCena->setText(QString::fromLatin1(cena).replace(QLatin1Char('.'), QLatin1Char(',')));
            e.Zatwierdz();
            return e.result() == QDialog::Accepted;
        };
        f.Dodaj();
    }
    vask::test::ScriptedPrompt boxes;
};

TEST_F(FDostawaSurowcowTest, LinesAreAddedInThePurchaseUnitAndEditedUnchangedStayAsTheyWere)
{
    auto f = okno();
    ASSERT_EQ(f->gridSurowce->rowCount(), 2);
    EXPECT_EQ(f->gridSurowce->item(1, 0)->text(), QStringLiteral("Mąka"));
    EXPECT_EQ(f->lDostawca->text(), QStringLiteral("Młyn Zbożowy\n99-300 Kutno Polna 3   1234563218"));
    // Row 1 is flour, as the list is sorted by name. 2.5 sacks at 12.5 make 31.25 net and 25 kg;
    // the VAT is 1.5625, shown as 1.56, and the gross is 32.81.
    dodaj(*f, 1, "2.5", "12.5");
    ASSERT_EQ(f->DostSur().Pozycje().size(), 1);
    TPozDostSur p = f->DostSur().Pozycje()[0];
    EXPECT_EQ(p.JMZakID, 2);   // the raw material's purchase unit preselected
    EXPECT_EQ(p.Ilosc, Cs("2.5"));
    EXPECT_EQ(p.WartZakupu, Cs("31.25"));
    EXPECT_EQ(p.IloscSprz, Cs("25"));
    EXPECT_EQ(p.VATProcent, Cs("5"));
    EXPECT_EQ(f->lNetto->text(), QStringLiteral("31,2500 zł"));
    EXPECT_EQ(f->lVAT->text(), QStringLiteral("1,56 zł"));
    EXPECT_EQ(f->lBrutto->text(), QStringLiteral("32,8100 zł"));

    // Shown as it is and confirmed unchanged.
    Currency pokazana;
    f->gridPozycje->selectRow(0);
    // Replaces the hook left by dodaj and types nothing, so any difference afterwards would come
    // from loading and storing the line itself.
    f->PokazEdycje = [&](TfDostSurEdit &e) {
        pokazana = e.Ilosc();
        e.Zatwierdz();
        return e.result() == QDialog::Accepted;
    };
    f->Edytuj();
    EXPECT_EQ(pokazana, Cs("2.5"));
    const TPozDostSur po = f->DostSur().Pozycje()[0];
    EXPECT_EQ(po.Ilosc, p.Ilosc);
    EXPECT_EQ(po.CenaJed, p.CenaJed);
    EXPECT_EQ(po.WartZakupu, p.WartZakupu);

    // From the sack of 10 to the kilogram: the issue quantity is the quantity.
    f->PokazEdycje = [](TfDostSurEdit &e) {
        // Only the unit changes. The factor drops from 10 to 1, so the sale quantity goes from 25
        // to 2.5 while the quantity stays 2.5.
        e.SetJMZID(1);
        e.Zatwierdz();
        return e.result() == QDialog::Accepted;
    };
    f->Edytuj();
    p = f->DostSur().Pozycje()[0];
    EXPECT_EQ(p.JMZakID, 1);
    EXPECT_EQ(p.JMZakNazwa, QStringLiteral("kg"));
    EXPECT_EQ(p.IloscSprz, Cs("2.5"));
    purchases::test::zdjecie(*f, "dostawa_surowcow.png");
}

TEST_F(FDostawaSurowcowTest, TheEditorRecomputesFromWhatIsTypedAndRefusesEmptyFields)
{
    TfDostSurEdit e(db());
    e.SetNazwa(QStringLiteral("Mąka"));
    e.SetJMSID(1);
    // Kilogram and sack; the inactive pallet is not offered. The list depends on the sale unit, so
    // that is set first.
    ASSERT_EQ(e.cbJM->count(), 2);
    e.eIlosc->setText(QStringLiteral("3"));
    e.eCena->setText(QStringLiteral("12,5"));
    EXPECT_EQ(e.WartZakNetto(), Cs("37.5"));
    // A typed value gives the price: 40 / 3 = 13.3333. If that price set off a recomputation in
    // turn, the value would become 39.9999.
    e.eWartosc->setText(QStringLiteral("40"));
    EXPECT_EQ(e.CenaZakNetto(), Cs("13.3333"));
    // The price computed did not recompute the value typed.
    EXPECT_EQ(e.WartZakNetto(), Cs("40"));
    e.Zatwierdz();
    // Rejected is also the result of a dialog that was never confirmed, so the refusal itself is
    // proved by the message on the next line.
    EXPECT_EQ(e.result(), QDialog::Rejected);
    EXPECT_EQ(boxes.texts.value(0), QStringLiteral("Jednostka miary zakupu musi być podana !"));
    e.SetJMZID(2);
    e.Zatwierdz();
    EXPECT_EQ(e.result(), QDialog::Accepted);
    EXPECT_EQ(e.Wsp(), 10);
    EXPECT_EQ(e.JMZNazwa(), QStringLiteral("wor"));
    purchases::test::zdjecie(e, "pozycja_dostawy_surowcow.png");
}

TEST_F(FDostawaSurowcowTest, RemovingLineTwoOfFourRenumbersAndTheSupplierFilterNarrowsTheList)
{
    auto f = okno();
    // Alternates sugar and flour, which also shows that the same raw material may stand on several
    // lines.
    for (int i = 0; i < 4; ++i)
        dodaj(*f, i % 2, "1", "1");
    // Row 1 is the second line. The numbers in column 0 must close up to 1, 2, 3 after it is
    // removed.
    f->gridPozycje->selectRow(1);
    boxes.answer = Prompt::Yes;
    f->Usun();
    ASSERT_EQ(f->gridPozycje->rowCount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(f->gridPozycje->item(i, 0)->text(), QString::number(i + 1));
    EXPECT_EQ(boxes.texts.last(), QStringLiteral("Czy usunąć pozycję PZ ?"));

    f->cbTylkoDostawcy->setChecked(true);
    ASSERT_EQ(f->gridSurowce->rowCount(), 1);
    EXPECT_EQ(f->gridSurowce->item(0, 0)->text(), QStringLiteral("Cukier"));
    // Clearing the box brings the whole list back, so the filter leaves nothing behind.
    f->cbTylkoDostawcy->setChecked(false);
    EXPECT_EQ(f->gridSurowce->rowCount(), 2);
}

TEST_F(FDostawaSurowcowTest, SavingWritesTheInvoiceDataAndAPastPaymentDateGivesNoTerm)
{
    auto f = okno();
    boxes.answer = Prompt::Yes;
    // With no lines the refusal is the first box, before any question is asked, even though Yes
    // stands ready as the answer.
    f->Zatwierdz();
    EXPECT_EQ(boxes.texts.value(0), QStringLiteral("Nie można zatwierdzić dokumentu bez pozycji !"));
    EXPECT_EQ(boxes.captions.value(0), QStringLiteral("Błąd"));

    dodaj(*f, 1, "3", "12.5");
    // The spaces around the number must not reach the database.
    f->eNrFV->setText(QStringLiteral("  FV/1/12  "));
    f->cbFormaPl->setCurrentIndex(f->cbFormaPl->findData(1));
    f->deDataWyst->setDate(QDate(2026, 12, 1));
    // One day before the clock's date, so the term saved is 0 and not the 8 days between issue and
    // payment.
    f->deDataPlatnosci->setDate(QDate(2026, 12, 9));
    qint32 wydrukowany = 0;
    // Printing receives the key of the saved header, which the last check compares with the
    // database.
    f->Drukuj = [&wydrukowany](qint32 id) { wydrukowany = id; };
    f->Zatwierdz();
    // Skips the refusal recorded at the start of the test. Saving is asked about first, printing
    // only afterwards.
    EXPECT_EQ(boxes.texts.mid(1), (QStringList{QStringLiteral("Zapisać dostawę surowców ?"),
                                               QStringLiteral("Wydrukować dokument dostawy ?")}));
    EXPECT_EQ(rows("select nrfv, formaplid, terminpl, datawystdokzak::date, kontrahentid from nagldokprzychs"),
              "FV/1/12 1 0 2026-12-01 5");
    EXPECT_EQ(rows("select nagldokprzychsid from nagldokprzychs"), std::to_string(wydrukowany));
}

TEST_F(FDostawaSurowcowTest, FailedSaveKeepsTheWindowAndItsLines)
{
    auto f = okno();
    // Shown explicitly, because a window never shown would be invisible anyway and the later check
    // would say nothing about whether the save closed it.
    f->show();
    dodaj(*f, 1, "3", "12.5");
    // The table is still empty, so the constraint can be added, and the 30 kg batch of this
    // delivery then breaks it. This makes the save fail in the database although the line itself
    // is valid.
    exec(QStringLiteral("alter table pozmags add constraint brak_miejsca check (ilosc < 0)"));
    boxes.answer = Prompt::Yes;
    f->Zatwierdz();
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->DostSur().Pozycje().size(), 1);
    EXPECT_EQ(f->gridPozycje->rowCount(), 1);
    EXPECT_EQ(boxes.captions.last(), QStringLiteral("Błąd"));
    EXPECT_EQ(boxes.icons.last(), Prompt::Critical);
    EXPECT_TRUE(boxes.texts.last().startsWith(QStringLiteral("Błąd zapisu dostawy/MM+ surowców."))) << boxes.texts.last().toStdString();
    // The constraint's name in the box shows that the database's own message is passed on to the
    // user.
    EXPECT_TRUE(boxes.texts.last().contains(QStringLiteral("brak_miejsca")));
    // The header must not survive a batch that could not be written.
    EXPECT_EQ(rows("select count(*) from nagldokprzychs"), "0");
}

} // namespace
} // namespace vask::warehouse::test
