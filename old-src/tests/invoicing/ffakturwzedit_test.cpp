/*
 * Drives the window that builds an invoice from notes with real clicks, then checks the database
 * rows left by OK, Cancel and preview. The window edits a TdmFakturWZ module, which holds the
 * invoice and outlives it. Some tests open the module through okno() and put a window over it;
 * others set widok.edytor, which the module calls from NowaFaktura or PodgladFaktury and whose
 * result tells it whether the user accepted. Messages collect in pytania, so an empty list there
 * means that nothing was refused.
 */
#include "invoicing/ui/ffakturwzedit.h"

#include "contractors/card/ui/combotermplat.h"
#include "fakturwzfixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest/QTest>

namespace vask::test {
namespace {

using invoicing::TdmFakturWZ;
using invoicing::TfFakturWzEdit;

// Adds the window and short ways to pick a payment form and read the invoice's header to the
// fixture that owns the module.
class FakturWzEditTest : public FakturWZEdycjaTest
{
protected:
    // Customer 5's credit invoice with the two notes below on it, in the window.
    // 'baza' the first note's ID, so that each case of a table has notes of its own.
    std::unique_ptr<TfFakturWzEdit> okno(bool zNotami = true, int baza = 50001)
    {
        wz(baza, 5, "2024-03-01 10:00");
        poz(baza + 10000, baza, 11, "1000", 600);
        wz(baza + 1, 5, "2024-03-01 11:00");
        poz(baza + 10001, baza + 1, 10, "2", 999);
        TdmFakturWZ &m = otworz();
        if (zNotami) {
            dodaj(m, baza);
            dodaj(m, baza + 1);
        }
        auto f = std::make_unique<TfFakturWzEdit>(m, nullptr, &clock);
        f->SetWZGotowka(m.FWZGotowka);
        f->SetPreviewOnly(false);
        return f;
    }
    // Setting the index from code doesn't send the combo's activated signal, so the handler is
    // called directly. A form that isn't in the list gives index -1, which means none chosen.
    void wybierzForme(TfFakturWzEdit &f, int forma)
    {
        f.cmbFormaPl->setCurrentIndex(f.cmbFormaPl->findData(forma));
        f.WybranoFormePl();
    }
    std::string naglowek(const char *kolumny)
    {
        return rows(QStringLiteral("select %1 from nagldokrozch where id = %2").arg(QLatin1String(kolumny)).arg(m_id));
    }
};

TEST_F(FakturWzEditTest, OkRefusesAMissingFormNoPositionsAndSplitPaymentOnACardForm)
{
    struct Przypadek
    {
        const char *nazwa;
        bool noty;
        int forma; // -1: none chosen
        bool split;
        const char *tekst;
    };
    const Przypadek przypadki[] = {
        {"no form", true, -1, false, "Nie wybrano formy płatności !!!"},
        {"no positions", false, 2, false, "Brak pozycji !!!"},
        {"split on card", true, 3, true,
         "Metoda podzielonej płatności może być aktywna tylko dla form płatności przelewowych!"},
    };
    int baza = 50001;
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        pytania.teksty.clear();
        pytania.ikony.clear();
        auto f = okno(p.noty, baza);
        // Each case uses two note IDs and two position IDs, so a step of 10 keeps the cases apart.
        baza += 10;
        f->show();
        if (p.forma < 0)
            f->cmbFormaPl->setCurrentIndex(-1);
        else
            wybierzForme(*f, p.forma);
        // Ticked after the form is chosen, because choosing a card form clears the box and the
        // refusal would never be reached.
        f->cbSplitPayment->setChecked(p.split);
        QTest::mouseClick(f->bOK, Qt::LeftButton);
        EXPECT_EQ(pytania.teksty, QStringList{QStringLiteral(": ") + QString::fromUtf8(p.tekst)});
        EXPECT_EQ(pytania.ikony, QList<Prompt::Icon>{Prompt::Warning});
        EXPECT_TRUE(f->isVisible()) << "the window stays open";
        EXPECT_NE(f->result(), QDialog::Accepted);
        // The window refers to the module, so it goes first. The module then discards the unsaved
        // invoice and is released, and the next okno() starts with a new one.
        f.reset();
        modul->OdrzucZmiany();
        modul.reset();
    }
}

TEST_F(FakturWzEditTest, ACardFormSetsTermZeroDisablesTheTermAndUnchecksSplitPayment)
{
    auto f = okno();
    EXPECT_EQ(f->cmbTermPlat->TermPlat(), 14) << "the customer's term";
    EXPECT_TRUE(f->cmbTermPlat->isEnabled());
    f->cbSplitPayment->setChecked(true);
    wybierzForme(*f, 3);
    EXPECT_EQ(f->cmbTermPlat->TermPlat(), 0);
    EXPECT_FALSE(f->cmbTermPlat->isEnabled());
    EXPECT_FALSE(f->cbSplitPayment->isChecked()) << "no split payment on a card form";
    // Going back to a transfer form must make the term editable again, so the lock follows the
    // form and isn't permanent.
    wybierzForme(*f, 2);
    EXPECT_TRUE(f->cmbTermPlat->isEnabled());

    // OK with the card form stores it with term 0 and the invoice's total.
    wybierzForme(*f, 3);
    QTest::mouseClick(f->bOK, Qt::LeftButton);
    EXPECT_TRUE(pytania.teksty.isEmpty()) << pytania.teksty.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(f->result(), QDialog::Accepted);
    EXPECT_EQ(rows(QStringLiteral("select formaplid, terminpl, kwota, kwotavat from fpldok where tabledok = 18 and "
                                  "dokid = %1").arg(m_id)),
              "3 0 79.9800 14.9600");
    // The header keeps the total in grosze, 7998, while the payment row above keeps the same
    // amount in złote, 79.98.
    EXPECT_EQ(naglowek("splitpayment, razemwartosc"), "0 7998");
}

TEST_F(FakturWzEditTest, OkOnACashCardInvoiceStoresTheNotesPaymentsInZlote)
{
    // One note for 10.00, paid with 4.00 in form 1 and 6.00 in form 3, so a wrong split or unit
    // shows in the result.
    wz(50001, 6, "2024-03-01 10:00", 16777216);
    poz(60001, 50001, 10, "1", 1000);
    fpl(50001, 1, "4.00");
    fpl(50001, 3, "6.00");
    TdmFakturWZ &m = utworz();
    // UstawTypWZ needs a variable here, not the literal 6.
    qint32 k = 6;
    m.UstawTypWZ(k);
    ASSERT_TRUE(m.FWZGotowka);
    // The module calls this where the program would open its window. It adds the only note,
    // confirms and reports whether the window was accepted.
    widok.edytor = [this](TdmFakturWZ &f, bool podglad) {
        TfFakturWzEdit okno(f, nullptr, &clock);
        okno.SetWZGotowka(f.FWZGotowka);
        okno.SetPreviewOnly(podglad);
        okno.show();
        okno.grWZ->setCurrentCell(0, 0);
        QTest::mouseClick(okno.bDodaj, Qt::LeftButton);
        QTest::mouseClick(okno.bOK, Qt::LeftButton);
        EXPECT_TRUE(pytania.teksty.isEmpty()) << pytania.teksty.join(QLatin1Char('\n')).toStdString();
        return okno.result() == QDialog::Accepted;
    };
    const qint32 id = m.NowaFaktura(6);
    ASSERT_GT(id, 0);
    // The header's 10,00 zł (1000 grosze) split as the note was paid, not 100 times over.
    EXPECT_EQ(rows(QStringLiteral("select formaplid, kwota, kwotavat from fpldok where tabledok = 18 and dokid = %1 "
                                  "order by formaplid").arg(id)),
              "1 4.0000 0.7500 | 3 6.0000 1.1200");
}

TEST_F(FakturWzEditTest, ARateGivesEveryForeignPriceInNumericRoundedAndTheHeaderItsCurrency)
{
    reg->WriteBool(QStringLiteral("Wielowalutowosc"), QStringLiteral("WielowalutowoscON"), true);
    reg->WriteBool(QStringLiteral("Wielowalutowosc"), QStringLiteral("FakturaWalutowa"), true);
    // The buying and selling rates differ, so the test can tell which one is offered. The second
    // currency is inactive.
    exec(QStringLiteral("insert into waluta (walutaid, nazwa, skrot, kursprzych, kursrozch, aktywny) values "
                        "(2, 'Euro', 'EUR', 4.2100, 4.3050, 1), (3, 'Frank', 'CHF', 4.5, 4.6, 0)"));
    auto f = okno();
    ASSERT_TRUE(f->WalutaWlaczona());
    EXPECT_FALSE(f->paWaluta->isHidden());
    EXPECT_FALSE(f->edKurs->isEnabled()) << "off until the box is checked";
    EXPECT_EQ(f->dlgFVWalutaKurs(), Currency()) << "0 while off";
    EXPECT_EQ(f->dlgFVWalutaID(), 0);
    f->cbWaluta->setChecked(true);
    // Raw values count ten-thousandths, so 43050 is 4.3050, and the 10 expected below is 0.001.
    EXPECT_EQ(f->dlgFVWalutaKurs(), Currency::fromRaw(43050)) << "the first currency's selling rate";
    EXPECT_EQ(f->deDzien->maximumDate(), QDate(2024, 3, 5)) << "no rate date after today";

    // A rate of 0 or less becomes 0.001 when the edit is left.
    f->edKurs->setText(QStringLiteral("-1"));
    // setText() doesn't send editingFinished, so the test sends it as if the user had left the
    // edit.
    emit f->edKurs->editingFinished();
    EXPECT_EQ(f->dlgFVWalutaKurs(), Currency::fromRaw(10));

    f->edKurs->setText(QStringLiteral("4.3210"));
    emit f->edKurs->editingFinished();
    f->deDzien->setDate(QDate(2024, 3, 4));
    QTest::mouseClick(f->bOK, Qt::LeftButton);
    ASSERT_EQ(f->result(), QDialog::Accepted) << pytania.teksty.join(QLatin1Char('\n')).toStdString();
    // 600 x 100 / 4.321 = 13885.67 and 999 x 100 / 4.321 = 23119.65: rounded, not cut off.
    EXPECT_EQ(rows(QStringLiteral("select cenajed, walutacenajed from pozdokrozch where nagldokrozchid = %1 order by lp")
                       .arg(m_id)),
              "999 23120 | 600 13886");
    EXPECT_EQ(naglowek("walutakurs, walutaid, walutadzien, walutaon"), "4.3210 2 2024-03-04T00:00:00.000 1");
    EXPECT_NE(naglowek("walutarazemwartosc"), "0");
}

// Values are compared without their outer spaces. If either differs, both are written trimmed; if
// neither does, the row keeps even its spaces, so the second case still reads " a " followed by
// "b". An empty text is stored as null, and two blank texts add no row.
TEST_F(FakturWzEditTest, NotesAreWrittenTogetherAndOnlyWhenOneChanged)
{
    struct Przypadek
    {
        const char *nazwa;
        const char *wiersz; // the DODNAGROZCH row before, "" none
        const char *info1, *info2;
        const char *po;
    };
    const Przypadek przypadki[] = {
        {"only Info 2 changed", "' a ', 'b'", " a ", "c", "a c"},
        {"neither changed", "' a ', 'b'", " a", "b ", " a  b"},
        {"none before, Info 2 given", "", "", "x", "null x"},
        {"none before, nothing given", "", "", " ", ""},
    };
    int baza = 50001;
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        auto f = okno(true, baza);
        baza += 10;
        if (*p.wiersz)
            exec(QStringLiteral("insert into dodnagrozch (id, uwagi1, uwagi2) values (%1, %2)").arg(m_id)
                     .arg(QLatin1String(p.wiersz)));
        // The first window was built before the row existed, so a second one on the same module is
        // needed to load it.
        f.reset();
        f = std::make_unique<TfFakturWzEdit>(*modul, nullptr, &clock);
        if (*p.wiersz) {
            EXPECT_EQ(f->edInfo1->text(), QStringLiteral(" a ")) << "loaded from the row";
        }
        f->edInfo1->setText(QString::fromUtf8(p.info1));
        f->edInfo2->setText(QString::fromUtf8(p.info2));
        wybierzForme(*f, 2);
        QTest::mouseClick(f->bOK, Qt::LeftButton);
        ASSERT_EQ(f->result(), QDialog::Accepted);
        EXPECT_EQ(rows(QStringLiteral("select coalesce(uwagi1, 'null'), uwagi2 from dodnagrozch where id = %1").arg(m_id)),
                  p.po);
        // The window is released before the module it refers to.
        f.reset();
        modul.reset();
    }
}

TEST_F(FakturWzEditTest, MovesAndUndoGoThroughTheModule)
{
    auto f = okno(false);
    f->show();
    ASSERT_EQ(f->grWZ->rowCount(), 2);
    EXPECT_EQ(f->grFakWZ->rowCount(), 0);
    // Row 1 is the later note, with 2 pieces at 9.99, which gives the 19,98 expected below.
    f->grWZ->setCurrentCell(1, 0);
    EXPECT_EQ(f->grWZPoz->rowCount(), 1) << "the chosen note's positions";
    QTest::mouseClick(f->bDodaj, Qt::LeftButton);
    EXPECT_EQ(f->grFakWZ->rowCount(), 1);
    EXPECT_EQ(f->grWZ->rowCount(), 1);
    EXPECT_EQ(f->grPozFak->rowCount(), 1);
    EXPECT_EQ(f->eWartosc->text(), QStringLiteral("19,98"));
    // Undo takes back the whole move, the note and its positions.
    QTest::mouseClick(f->bUndo, Qt::LeftButton);
    EXPECT_EQ(f->grFakWZ->rowCount(), 0);
    EXPECT_EQ(f->grPozFak->rowCount(), 0);
    // The same way back by hand: the note is added, selected on the invoice and removed, and both
    // notes are available again.
    f->grWZ->setCurrentCell(0, 0);
    QTest::mouseClick(f->bDodaj, Qt::LeftButton);
    f->grFakWZ->setCurrentCell(0, 0);
    QTest::mouseClick(f->bUsun, Qt::LeftButton);
    EXPECT_EQ(f->grFakWZ->rowCount(), 0);
    EXPECT_EQ(f->grWZ->rowCount(), 2);
    EXPECT_TRUE(pytania.teksty.isEmpty()) << pytania.teksty.join(QLatin1Char('\n')).toStdString();
}

TEST_F(FakturWzEditTest, PositionEditingOpensTheHookOnlyWhenSwitchedOn)
{
    auto f = okno();
    f->show();
    EXPECT_FALSE(f->bEdycjaPozycji->isVisible()) << "off in the module";
    // 0 means the hook was never called and -1 that it was called without positions, so neither
    // can pass for a position's ID.
    qint32 wywolana = 0;
    TfFakturWzEdit::EdytorPozycji() = [&](QWidget *, TdmFakturWZ &m, const invoicing::TWalutaFV &) {
        wywolana = m.quFakPoz().isEmpty() ? -1 : m.quFakPoz().first().ID;
    };
    modul->EdycjaPozycji = true;
    // The first window was built with the switch off, so a new one is made to pick up the change.
    f = std::make_unique<TfFakturWzEdit>(*modul, nullptr, &clock);
    f->show();
    ASSERT_TRUE(f->bEdycjaPozycji->isVisible());
    f->grPozFak->setCurrentCell(0, 0);
    QTest::mouseClick(f->bEdycjaPozycji, Qt::LeftButton);
    // The hook is static and the lambda refers to this test's locals, so it has to be cleared
    // before the test ends.
    TfFakturWzEdit::EdytorPozycji() = nullptr;
    EXPECT_EQ(wywolana, modul->quFakPoz().first().ID);
    // Without a dialog installed the button does nothing.
    QTest::mouseClick(f->bEdycjaPozycji, Qt::LeftButton);
    EXPECT_TRUE(pytania.teksty.isEmpty());
}

TEST_F(FakturWzEditTest, TheRegistrationTitleOrdersTheNotesByRegistrationAnyOtherByDate)
{
    // The later note has the registration that sorts first, so ordering by date and by
    // registration give opposite results.
    wz(50001, 5, "2024-03-01 10:00", 0, 32);
    poz(60001, 50001, 10, "1", 500);
    wz(50002, 5, "2024-03-02 10:00", 0, 31);
    poz(60002, 50002, 10, "1", 500);
    TdmFakturWZ &m = otworz();
    TfFakturWzEdit f(m, nullptr, &clock);
    auto pierwsza = [&] { return f.grWZ->item(0, 0)->text(); };
    EXPECT_EQ(pierwsza(), QStringLiteral("WZ 50001"));
    // The header's signal is sent directly. Section 3 is the registration; section 0 shows the way
    // back to date order.
    emit f.grWZ->horizontalHeader()->sectionClicked(3);
    EXPECT_EQ(pierwsza(), QStringLiteral("WZ 50002")) << "KR 3333 before KR 7777";
    emit f.grWZ->horizontalHeader()->sectionClicked(0);
    EXPECT_EQ(pierwsza(), QStringLiteral("WZ 50001"));
}

TEST_F(FakturWzEditTest, CancelAfterANewInvoiceLeavesNothing)
{
    wz(50001, 5, "2024-03-01 10:00");
    poz(60001, 50001, 10, "2", 999);
    TdmFakturWZ &m = utworz();
    widok.edytor = [this](TdmFakturWZ &f, bool podglad) {
        TfFakturWzEdit okno(f, nullptr, &clock);
        okno.SetPreviewOnly(podglad);
        okno.show();
        okno.grWZ->setCurrentCell(0, 0);
        QTest::mouseClick(okno.bDodaj, Qt::LeftButton);
        // The note is on the invoice before Cancel, so the empty tables below come from dropping
        // real changes.
        EXPECT_EQ(okno.grFakWZ->rowCount(), 1);
        QTest::mouseClick(okno.bCancel, Qt::LeftButton);
        return okno.result() == QDialog::Accepted;
    };
    m.NowaFaktura(5);
    EXPECT_EQ(widok.edytory, 1);
    EXPECT_EQ(rows("select count(*) from nagldokrozch where typdok = 1"), "0");
    // The position of note 50001 itself is left out of the count, since it was there before the
    // invoice.
    EXPECT_EQ(rows("select count(*) from pozdokrozch where nagldokrozchid not in (50001)"), "0");
    EXPECT_EQ(rows("select count(*) from fpldok"), "0");
}

TEST_F(FakturWzEditTest, PreviewAllowsNoChange)
{
    {
        auto f = okno();
        wybierzForme(*f, 2);
        QTest::mouseClick(f->bOK, Qt::LeftButton);
        ASSERT_EQ(f->result(), QDialog::Accepted);
    }
    modul->ZamknijFakture();
    // Taken from the saved invoice, to be compared with the same columns after the preview.
    const std::string przed = naglowek("razemwartosc, splitpayment, standokumentu");
    widok.edytor = [this](TdmFakturWZ &m, bool podglad) {
        EXPECT_TRUE(podglad);
        TfFakturWzEdit f(m, nullptr, &clock);
        f.SetWZGotowka(m.FWZGotowka);
        f.SetPreviewOnly(podglad);
        f.show();
        EXPECT_TRUE(f.bOK->isHidden());
        EXPECT_TRUE(f.paWZ->isHidden());
        // isVisible() is also false when a parent is hidden, so these buttons may be hidden
        // themselves or through their panel.
        EXPECT_FALSE(f.bDodaj->isVisible());
        EXPECT_FALSE(f.bUsun->isVisible());
        EXPECT_FALSE(f.bUndo->isVisible());
        EXPECT_TRUE(f.bEdycjaPozycji->isHidden());
        EXPECT_FALSE(f.cmbFormaPl->isEnabled());
        EXPECT_FALSE(f.cmbTermPlat->isEnabled());
        EXPECT_EQ(f.cmbTermPlat->focusPolicy(), Qt::NoFocus);
        EXPECT_FALSE(f.cbSplitPayment->isEnabled());
        EXPECT_TRUE(f.edInfo1->isReadOnly());
        EXPECT_EQ(f.grFakWZ->rowCount(), 2);
        // Read-only stops typing but not setText(), so the window holds a changed text that must
        // not be saved.
        f.edInfo1->setText(QStringLiteral("zmiana"));
        // The OK button is hidden, so accept() is called directly to check that the window refuses
        // it by other means too.
        f.accept();
        EXPECT_TRUE(f.isVisible()) << "OK does nothing in preview";
        QTest::mouseClick(f.bCancel, Qt::LeftButton);
        return false;
    };
    modul->PodgladFaktury(m_id);
    EXPECT_EQ(widok.edytory, 2);
    EXPECT_EQ(naglowek("razemwartosc, splitpayment, standokumentu"), przed);
    // No row at all: neither the first OK, with both texts blank, nor the text set in preview has
    // written one.
    EXPECT_EQ(rows("select count(*) from dodnagrozch"), "0");
}

} // namespace
} // namespace vask::test
