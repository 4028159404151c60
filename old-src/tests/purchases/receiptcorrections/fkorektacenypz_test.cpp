// The price correction's windows over the receipt of korektapzfixture.h:
// the line dialog, the list of receipts and the correction editor.

#include "purchases/receiptcorrections/korektapzfixture.h"
#include "purchases/receiptcorrections/zdjecie.h"

#include "core/ui/numericedit.h"
#include "db/session/odacdbmanager.h"
#include "purchases/receiptcorrections/ui/fkorektacenypz.h"
#include "purchases/receipts/ui/fdokprzych.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace vask::purchases::test {
namespace {

// Checks the price correction from a single line up to the list of receipts. The line dialog is
// tested alone first; the list tests then replace Modalnie, the hook through which the windows
// open their dialogs, with a lambda that recognises the dialog by its type, acts as the user and
// returns the dialog result. Opening a line from the editor calls the same lambda again, nested
// inside the editor's own call. Prompts are answered from boxes.answers and collected in
// boxes.texts, and the outcome is read from the database and from the reloaded list.
TEST(FKorektaPZPozTest, PriceAndValueFollowEachOtherAndAnUnchangedLineStaysOpen)
{
    db::TRecPozDokPrzych l;
    l.ID = 200;
    l.PozTowID = 3;
    l.CenaJed = C("250");
    l.IloscPoK = C("3");
    l.ZakupNetto = C("7.5");
    TfKorektaPZPoz d;
    d.SetData(l, QStringLiteral("Mleko"), false);
    EXPECT_TRUE(d.edIlosc->isReadOnly());
    zdjecie(d, "korekta_ceny_pozycja.png");

    // Nothing has been changed since SetData(), so OK must leave the dialog open.
    d.bOKClick();
    EXPECT_NE(d.result(), QDialog::Accepted);

    // The price follows from the value: 100 over a quantity of 3 is 33.33, rounded to two places.
    d.edWartosc->setAsCurrency(C("100"));
    emit d.edWartosc->textEdited(d.edWartosc->text());
    EXPECT_EQ(d.edCena->AsCurrency(), C("33.33"));

    // 2.5 times 3 is 7.5 again, the loaded pair. The comparison is with the loaded figures, not
    // with whether something was typed, so OK still refuses.
    d.edCena->setAsCurrency(C("2.5"));
    emit d.edCena->textEdited(d.edCena->text());
    EXPECT_EQ(d.edWartosc->AsCurrency(), C("7.5"));
    d.bOKClick();
    EXPECT_NE(d.result(), QDialog::Accepted);

    d.edCena->setAsCurrency(C("2.6"));
    emit d.edCena->textEdited(d.edCena->text());
    d.bOKClick();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    // The dialog shows zlotys but the record takes grosze: 2.60 becomes 260 in CenaJed, and the
    // value is 2.60 times 3, or 7.80.
    d.GetData(l);
    EXPECT_EQ(l.CenaJed, C("260"));
    EXPECT_EQ(l.ZakupNetto, C("7.8"));
}

} // namespace
} // namespace vask::purchases::test

namespace vask::purchases::test {
namespace {

// The list over receipt 100 of the fixture and two more: 101 invoiced and
// corrected, 102 cancelled after it was invoiced.
class FKorPZListaTest : public KorektaPZTest
{
protected:
    void SetUp() override
    {
        KorektaPZTest::SetUp();
        // A failed ASSERT in the base SetUp() returns from that function alone, so without this
        // check the inserts below would run on a station that is not ready.
        if (HasFatalFailure())
            return;
        // The last argument is the state bits: 256 shows as F, 512 as K, and 8 marks the receipt
        // cancelled.
        przyjecie(101, QStringLiteral("PZ/2/2026"), QDateTime(QDate(2026, 12, 2), QTime(9, 0)), QStringLiteral("C"),
                  256 | 512);
        przyjecie(102, QStringLiteral("PZ/3/2026"), QDateTime(QDate(2026, 12, 3), QTime(9, 0)), QStringLiteral("C"),
                  8 | 256);
    }
    TKorektaCenyPZSrodowisko srod() { return srodowiskoCeny(); }
    static QStringList wiersz(const QTableWidget *g, int w)
    {
        QStringList l;
        for (int k = 0; k < g->columnCount(); ++k)
            l << (g->item(w, k) ? g->item(w, k)->text() : QString());
        return l;
    }
    // Selects by the number in column 0, not by a fixed row, because the order depends on the
    // dates. If no row matches, the selection stays as it was.
    static void wybierz(TfKorPZ &lista, const QString &nr)
    {
        for (int i = 0; i < lista.grid->rowCount(); ++i)
            if (lista.grid->item(i, 0)->text() == nr)
                lista.grid->selectRow(i);
    }
};

TEST_F(FKorPZListaTest, ListsTheReceiptsNewestFirstWithTheirState)
{
    TfKorPZ lista(db(), srod());
    zdjecie(lista, "korekty_dokumentow_pz.png");
    EXPECT_EQ(lista.windowTitle(), QStringLiteral("Korekty dokumentów PZ"));
    ASSERT_EQ(lista.grid->rowCount(), 3);
    // 102 also carries bit 256, yet the column shows just A: cancellation hides the other letters.
    EXPECT_EQ(wiersz(lista.grid, 0), (QStringList{"PZ/3/2026", "2026-12-03", " A ", "Mleczarnia"}));
    EXPECT_EQ(wiersz(lista.grid, 1).at(2), QStringLiteral("F K"));
    EXPECT_EQ(wiersz(lista.grid, 2).at(2), QStringLiteral(" M "));
}

// The user edits line 200 to 3.00 in the editor and confirms: the grid
// shows before and after, the correction is saved and printed, the list
// marks the receipt corrected.
TEST_F(FKorPZListaTest, TheEditorCorrectsALineAndTheListShowsTheReceiptCorrected)
{
    TfKorPZ lista(db(), srod());
    QStringList poEdycji;
    bool zapisOtwarty = false;
    // Serves both dialogs: the editor comes in first, and its EdytujPozycje() leads back here with
    // the line dialog before the outer call has returned.
    lista.Widok().Modalnie = [&](QDialog &d) {
        if (auto *p = qobject_cast<TfKorektaPZPoz *>(&d)) {
            EXPECT_EQ(p->stNazwa->text(), QStringLiteral("Mleko"));
            p->edCena->setAsCurrency(C("3"));
            emit p->edCena->textEdited(p->edCena->text());
            p->bOKClick();
            return p->result();
        }
        auto *e = qobject_cast<TfKorektaPZ *>(&d);
        if (!e)
            return int(QDialog::Rejected);
        EXPECT_FALSE(e->btnDodaj->isVisible() || e->btnDodaj->isEnabled());
        e->Zatwierdz(); // nothing changed yet: nothing asked, still open
        EXPECT_TRUE(boxes.texts.isEmpty());
        e->grid->selectRow(0);
        e->EdytujPozycje();
        // Copied now because the editor's grid cannot be counted on once Korekta() has returned.
        poEdycji = wiersz(e->grid, 0);
        e->edNrDokZak->setText(QStringLiteral("KOR/5"));
        zdjecie(*e, "korekta_dokumentu_przychodu_pz.png");
        e->Zatwierdz();
        // Read while the editor's call is still running: the correction stays open after a
        // successful confirmation, and is closed by the time Korekta() returns.
        zapisOtwarty = lista.Kontroler().Otwarta();
        return e->result();
    };
    wybierz(lista, QStringLiteral("PZ/1/2026"));
    lista.Korekta();

    // Before and after stand side by side: quantity 10 and 10, price 2.50 and 3.00, value 25 and
    // 30.
    EXPECT_EQ(poEdycji, (QStringList{"Mleko", "10", "10", "2,500", "3,000", "25,0000", "30,0000"}));
    EXPECT_TRUE(zapisOtwarty);
    EXPECT_EQ(boxes.texts, QStringList{QStringLiteral("Czy chcesz zatwierdzić wprowadzoną korektę?")});
    EXPECT_EQ(rows("select nagldokprzychid || ' ' || nrdokzak from naglkorprzych"), "100 KOR/5");
    // The correction line records the price from before the change, 2.50, and not the new 3.00.
    EXPECT_EQ(rows("select pozdokprzychid || ' ' || cenazakupu from pozkorprzych"), "200 2.5000");
    EXPECT_EQ(wydruki.size(), 1);
    EXPECT_FALSE(lista.Kontroler().Otwarta());
    wybierz(lista, QStringLiteral("PZ/1/2026"));
    // K joins the M the receipt already had, so a correction adds its bit without clearing the
    // earlier state.
    EXPECT_EQ(lista.grid->item(lista.grid->currentRow(), 2)->text(), QStringLiteral(" MK"));
}

// Closing the editor after a change asks; No keeps it open, Yes closes it
// and nothing is written.
TEST_F(FKorPZListaTest, ClosingTheEditorAfterAChangeAsksAndWritesNothing)
{
    TfKorPZ lista(db(), srod());
    bool otwartyPoNie = false;
    lista.Widok().Modalnie = [&](QDialog &d) {
        if (auto *p = qobject_cast<TfKorektaPZPoz *>(&d)) {
            p->edWartosc->setAsCurrency(C("100"));
            emit p->edWartosc->textEdited(p->edWartosc->text());
            p->bOKClick();
            return p->result();
        }
        auto *e = qobject_cast<TfKorektaPZ *>(&d);
        e->grid->selectRow(0);
        e->EdytujPozycje();
        // Taken in order: No answers the first reject() and Yes the second.
        boxes.answers = {Prompt::No, Prompt::Yes};
        // A fresh dialog's result is 0, the same as Rejected, so a refused close could not be told
        // from a finished one. With -1 set, an unchanged result proves that reject() did not go
        // through.
        e->setResult(-1); // untouched while the editor stays open
        e->reject();
        otwartyPoNie = e->result() == -1;
        e->reject();
        return e->result();
    };
    wybierz(lista, QStringLiteral("PZ/1/2026"));
    lista.Korekta();
    EXPECT_TRUE(otwartyPoNie);
    EXPECT_EQ(boxes.texts, QStringList(2, QStringLiteral("Czy chcesz zrezygnować z wprowadzonych zmian?")));
    EXPECT_EQ(rows("select count(*) from naglkorprzych"), "0");
    // The line's change lived in the open correction, so the stored price is still 250 grosze.
    EXPECT_EQ(rows("select cenajed from pozdokprzych where id = 200"), "250.0000");
}

// "Pokaż dane" on the list and "&Pokaż oryginał" in the editor show the
// stored receipt in the document view.
TEST_F(FKorPZListaTest, TheListAndTheEditorShowTheStoredReceipt)
{
    db::TOraDBManager manager;
    ASSERT_TRUE(manager.Attach(db()));
    // The global pointer refers to a local object here, so it is set back to null before Done()
    // and before the manager goes out of scope.
    db::DBManager = &manager;
    TfKorPZ lista(db(), srod());
    QStringList pokazane;
    lista.Widok().Modalnie = [&](QDialog &d) {
        if (auto *v = dynamic_cast<TfDokPrzych *>(&d)) {
            // Takes the second line edit in child order as the receipt number, so adding a field
            // ahead of it in the view breaks this test. The row count is 2 for the lines of
            // receipt 100.
            pokazane << QStringLiteral("%1 %2").arg(v->findChildren<QLineEdit *>().at(1)->text()).arg(v->Pozycje()->rowCount());
            return int(QDialog::Rejected);
        }
        // The click opens the document view through this same lambda, which notes it in the branch
        // above.
        if (auto *e = qobject_cast<TfKorektaPZ *>(&d))
            e->btnPokaz->click();
        return int(QDialog::Rejected);
    };
    wybierz(lista, QStringLiteral("PZ/1/2026"));
    lista.Pokaz();
    lista.Korekta();
    db::DBManager = nullptr;
    manager.Done();
    EXPECT_EQ(pokazane, QStringList(2, QStringLiteral("PZ/1/2026 2")));
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(u'|').toStdString();
}

// "." on the grid cancels the current receipt after its question.
TEST_F(FKorPZListaTest, TheDotKeyCancelsTheReceiptAfterItsQuestion)
{
    TfKorPZ lista(db(), srod());
    wybierz(lista, QStringLiteral("PZ/1/2026"));
    // No answer is queued, so the fixture's default reply confirms the question.
    QTest::keyClick(lista.grid, Qt::Key_Period);
    EXPECT_EQ(boxes.texts, QStringList{QStringLiteral("Czy na pewno chcesz anulować wybrany dokument PZ? ")});
    // The state becomes exactly 8: the bit behind the earlier M is gone, not merely hidden by the
    // A.
    EXPECT_EQ(rows("select standokumentu from nagldokprzych where id = 100"), "8");
    wybierz(lista, QStringLiteral("PZ/1/2026"));
    EXPECT_EQ(lista.grid->item(lista.grid->currentRow(), 2)->text(), QStringLiteral(" A "));
}

} // namespace
} // namespace vask::purchases::test
