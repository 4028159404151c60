// The work orders' windows: the browser's filters and toggles, the order
// dialog's checks and the duplicate rule at its save, the position dialog.

#include "warehouse/workorders/ui/fbrzlecenia.h"
#include "warehouse/workorders/ui/fzlec.h"

#include "core/ui/moduleregistration.h"
#include "core/ui/scriptedprompt.h"
#include "support/builders.h"
#include "support/manualclock.h"
#include "support/recordedopeners.h"
#include "support/testdatabase.h"
#include "support/testvalues.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace vask::warehouse {
// Declared by hand, so it must match the module's definition or the test will not link. It stands
// before the unnamed namespace, because inside it the line would declare a different function.
ModuleRegistration WorkOrdersModule();
namespace {

using test::C;

const QDateTime kTerazOkna(QDate(2026, 6, 10), QTime(9, 0));

// Saves a picture of the window as PNG in the folder from VASK_SCREENSHOT_DIR, or in one under the
// temporary path. The picture is not compared with anything; the test fails only if the file
// cannot be written. A later run overwrites it, and the window stays shown afterwards.
void zdjecie(QWidget &w, const QString &plik)
{
    QString folder = qEnvironmentVariable("VASK_SCREENSHOT_DIR");
    if (folder.isEmpty())
        folder = QDir::tempPath() + QStringLiteral("/vask-workorders-screens");
    QDir().mkpath(folder);
    w.show();
    // Lets the pending show and layout events run before the window is grabbed.
    QApplication::processEvents();
    EXPECT_TRUE(w.grab().save(folder + QLatin1Char('/') + plik));
}

// Mechanics 1 "Nowak Jan" (M1) and 2 "Lis Adam" (M2); fuels 10 and 11.
class ZleceniaOknaTest : public vask::test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        vask::test::addDriver(db(), {.ID = 1, .NrEwid = "M1", .Nazwisko = "Nowak", .Imie = "Jan"});
        vask::test::addDriver(db(), {.ID = 2, .NrEwid = "M2", .Nazwisko = "Lis", .Imie = "Adam"});
        vask::test::addGoods(db(), {.ID = 10, .Nazwa = "Płyn hamulcowy DOT-4"});
        vask::test::addGoods(db(), {.ID = 11, .Nazwa = "Olej silnikowy 5W30"});
    }
    // The position is the same for every order, 10 of item 10, so tests differ only in number,
    // mechanic, date and state. A mechanic of 0 means all of them.
    qint32 zlecenie(qint64 nr, qint32 mechanik, const QDateTime &data, qint32 aktywny = 1, qint32 zrealizowany = 0)
    {
        TdmZlecenie z(db(), &zegar);
        z.Nowy();
        z.NrZlec = nr;
        z.MechanikID = mechanik;
        z.Data = data;
        z.Aktywny = aktywny;
        z.Zrealizowany = zrealizowany;
        z.Pozycje << TPozZlecenia{.PozTowID = 10, .IloscZadana = C("10")};
        z.Zapisz(3);
        return z.NaglDokZlecID;
    }
    // An issue of 'ilosc' of item 10 on the order.
    void wydaj(qint32 z, qint32 dok, const char *ilosc)
    {
        // The document and its position must exist before the issue is linked, as ZapiszWydanie()
        // gets only the document's number. dok 50 makes header 50 and position 51, so each issue
        // needs its own dok.
        vask::test::addSalesHeader(db(), {.ID = dok, .Data = kTerazOkna});
        vask::test::addSalesPosition(db(), {.ID = dok + 1, .NaglDokRozchID = dok, .PozTowID = 10, .Ilosc = C(ilosc)});
        TdmZlecenie(db(), &zegar).ZapiszWydanie(dok, z, 10, C(ilosc));
    }
    vask::test::ManualClock zegar{kTerazOkna};
    // Takes the place of the message boxes and keeps their texts and captions, so a refused step
    // does not wait for a click.
    vask::test::ScriptedPrompt boxes;
};

TEST_F(ZleceniaOknaTest, TheBrowserFiltersPairsOfStatesAndDates)
{
    const qint32 a = zlecenie(1, 0, kTerazOkna.addDays(-40));    // active, to be done, old
    const qint32 b = zlecenie(2, 0, kTerazOkna.addDays(-2), 0);  // inactive
    const qint32 c = zlecenie(3, 0, kTerazOkna.addDays(-1), 1, 1); // completed
    // The range below starts 31 days back and order a is 40 days old, so the date box alone
    // decides whether it is shown.
    TFBrZlecenia w(db(), &zegar, 3);
    // At start every box is ticked, and the dates run from 31 days back to today.
    EXPECT_EQ(w.edOd->date(), kTerazOkna.date().addDays(-31));
    EXPECT_EQ(w.edDo->date(), kTerazOkna.date());
    struct Przypadek
    {
        const char *nazwa;
        // An order is shown when the boxes for both its states are ticked, one from each pair.
        // Order c is active and completed, so it disappears when either of those boxes is cleared.
        // With both boxes of a pair cleared nothing can pass, whatever the other pair says.
        bool aktywne, nieaktywne, zrealizowane, doRealizacji, poDacie;
        QList<qint32> widac;
    };
    for (const Przypadek &p : {
             Przypadek{"all, no dates", true, true, true, true, false, {a, b, c}},
             Przypadek{"all of the last month", true, true, true, true, true, {b, c}},
             Przypadek{"active only", true, false, true, true, false, {a, c}},
             Przypadek{"inactive only", false, true, true, true, false, {b}},
             Przypadek{"neither active nor inactive", false, false, true, true, false, {}},
             Przypadek{"completed only", true, true, true, false, false, {c}},
             Przypadek{"to be done only", true, true, false, true, false, {a, b}},
             Przypadek{"neither completed nor to be done", true, true, false, false, false, {}},
         }) {
        SCOPED_TRACE(p.nazwa);
        // Every box is set in each round, so nothing carries over from the case before. No reload
        // is called: a change of a box has to reach both the list and the grid by itself.
        w.chAktywne->setChecked(p.aktywne);
        w.chNieaktywne->setChecked(p.nieaktywne);
        w.chZrealizowane->setChecked(p.zrealizowane);
        w.chDoRealizacji->setChecked(p.doRealizacji);
        w.chPoDacie->setChecked(p.poDacie);
        QList<qint32> ids;
        for (const TWierszZlecenia &z : w.Zlecenia())
            ids << z.NaglDokZlecID;
        EXPECT_EQ(ids, p.widac);
        EXPECT_EQ(w.gZlecenia->rowCount(), p.widac.size());
    }
    // The last day counts up to its end.
    w.chAktywne->setChecked(true);
    w.chNieaktywne->setChecked(true);
    w.chZrealizowane->setChecked(true);
    w.chDoRealizacji->setChecked(true);
    w.chPoDacie->setChecked(true);
    // Both ends are now 9 June, and order c is from that day at 09:00. If the end meant midnight
    // at its start, the range would hold nothing; order b, a day earlier, drops out.
    w.edOd->setDate(kTerazOkna.date().addDays(-1));
    w.edDo->setDate(kTerazOkna.date().addDays(-1));
    ASSERT_EQ(w.Zlecenia().size(), 1);
    EXPECT_EQ(w.Zlecenia().first().NaglDokZlecID, c);
    EXPECT_EQ(w.gZlecenia->item(0, 1)->text(), QStringLiteral("2026.06.09"));
    EXPECT_EQ(w.gZlecenia->item(0, 2)->text(), QStringLiteral("*"));
    EXPECT_EQ(w.gZlecenia->item(0, 3)->text(), QStringLiteral("ZREALIZOWANO"));
}

TEST_F(ZleceniaOknaTest, TheBrowserShowsIssuesAndTogglesUnderTheDuplicateRule)
{
    exec(QStringLiteral("update poztow set nazwa = 'Płyn do spryskiwaczy zimowy -22' where id = 10"));
    const qint32 stare = zlecenie(7, 0, kTerazOkna.addDays(-3));
    const qint32 nowe = zlecenie(7, 0, kTerazOkna.addDays(-1), 0);
    wydaj(stare, 50, "1234.5");
    TFBrZlecenia w(db(), &zegar, 3);
    ASSERT_EQ(w.Zlecenia().size(), 2);
    // Selecting the row is what fills the grid of positions; the older order stands in row 0.
    w.gZlecenia->setCurrentCell(0, 0);
    ASSERT_EQ(w.BiezaceZlecenie(), stare);
    ASSERT_EQ(w.gPozycje->rowCount(), 1);
    EXPECT_EQ(w.gPozycje->item(0, 0)->text(), QStringLiteral("Płyn do spryskiwaczy zimowy -22"));
    EXPECT_EQ(w.gPozycje->item(0, 1)->text(), QStringLiteral("10,00"));
    // 1234.5 is shown with two decimals, a comma and a no-break space between the thousands; an
    // ordinary space would not match.
    EXPECT_EQ(w.gPozycje->item(0, 2)->text(), QString(QStringLiteral("1")) + QChar(0x00A0) + QStringLiteral("234,50"));
    zdjecie(w, QStringLiteral("zlecenia.png"));

    // The inactive one cannot come back while the old 7 is active and to be done.
    w.gZlecenia->setCurrentCell(1, 0);
    // The action works on the current row, so the selection has to come before it.
    w.AcAktywne();
    EXPECT_EQ(boxes.texts, QStringList{QStringLiteral(
                               "Istnieje już zlecenie o podanym numerze wystawione w podanym roku \"AKTYWNE\" i "
                               "\"DO REALIZACJI\" ! Nie można zmienić stanu zlecenia !")});
    EXPECT_EQ(w.gZlecenia->item(1, 2)->text(), QString());
    // The old one completed, the new one comes back; the browser stays on it.
    w.gZlecenia->setCurrentCell(0, 0);
    // Completed, the old order no longer holds the number, although it is still active.
    w.AcZrealizowane();
    EXPECT_EQ(w.gZlecenia->item(0, 3)->text(), QStringLiteral("ZREALIZOWANO"));
    EXPECT_EQ(w.BiezaceZlecenie(), stare);
    w.gZlecenia->setCurrentCell(1, 0);
    w.AcAktywne();
    // The list changes with the toggle, yet the same order must stay current, or the next action
    // would hit another one.
    EXPECT_EQ(w.BiezaceZlecenie(), nowe);
    EXPECT_EQ(w.gZlecenia->item(1, 2)->text(), QStringLiteral("*"));
    // Still the one message from the first attempt: the second was let through silently.
    EXPECT_EQ(boxes.texts.size(), 1);
    EXPECT_EQ(rows("select nagldokzlecid, aktywny, zrealizowany from nagldokzlec order by nagldokzlecid"),
              std::to_string(stare) + " 1 1 | " + std::to_string(nowe) + " 1 0");

    w.edSzukaj->setText(QStringLiteral("7"));
    w.gZlecenia->setCurrentCell(1, 0);
    // Both orders have the number 7 and row 1 is current, yet the search ends on row 0, so it does
    // not simply stop at a current row that matches.
    w.Szukaj(QStringLiteral("7"));
    EXPECT_EQ(w.BiezaceZlecenie(), stare);
}

TEST_F(ZleceniaOknaTest, ANewOrderRefusedAsADuplicateGoesBackToItsDialog)
{
    zlecenie(7, 0, kTerazOkna.addDays(-5));
    TFBrZlecenia w(db(), &zegar, 3);
    int pokazan = 0;
    // Stands in for running the dialog: the function works on its fields, and its result counts as
    // the dialog's. The browser calls it once more when the save is refused, so the counter tells
    // the two rounds apart.
    w.PokazZlecenie = [&](TFZlec &d) {
        ++pokazan;
        if (pokazan == 1) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Zlecenie"));
            EXPECT_EQ(d.cbMechanik->itemText(0), QStringLiteral(" - Wszyscy -"));
            EXPECT_TRUE(d.chAktywne->isChecked());
            EXPECT_FALSE(d.chZrealizowane->isChecked());
            // The dialog's own checks keep it open.
            d.accept();
            // The accept() before this found no number, and the one after it finds a number but no
            // positions. That gives the first two messages checked at the end, in this order.
            d.edNr->setText(QStringLiteral("7"));
            d.accept();
            // Must be set before Nowy(), which opens the position dialog through it. In the same
            // way WybierzTowar has to be there before Wybierz() asks for the item.
            d.PokazPozycje = [](TFPozZlec &p) {
                p.WybierzTowar = [](qint32 &i, QString &n) {
                    i = 11;
                    n = QStringLiteral("Olej silnikowy 5W30");
                    return true;
                };
                p.Wybierz();
                // Typed with a decimal comma; it ends up in the database as 4.5000.
                p.edIlosc->setText(QStringLiteral("4,5"));
                return int(QDialog::Accepted);
            };
            d.Nowy();
            // The entry is looked up by the mechanic's number, because the first entry stands for
            // all mechanics and a position in the list says nothing about who it is.
            d.cbMechanik->setCurrentIndex(d.cbMechanik->findData(2));
            // Switching the shown text keeps the chosen mechanic.
            d.rbNrEwid->setChecked(true);
            EXPECT_EQ(d.cbMechanik->currentText(), QStringLiteral("M2"));
            EXPECT_EQ(d.cbMechanik->currentData().toInt(), 2);
            zdjecie(d, QStringLiteral("zlecenie.png"));
            // Returned without calling accept(), so the refusal that follows is the browser's own.
            // The stored 7 is for all mechanics and from the same year, so it blocks mechanic 2 as
            // well.
            return int(QDialog::Accepted);
        }
        // Back with the same positions: another number saves it.
        EXPECT_EQ(d.Pozycje().size(), 1);
        // The position and the mechanic chosen in the first round are still there; only the number
        // has to change.
        d.edNr->setText(QStringLiteral("123456789012345"));
        return int(QDialog::Accepted);
    };
    w.AcNowy();
    EXPECT_EQ(pokazan, 2);
    EXPECT_EQ(boxes.texts,
              (QStringList{QStringLiteral("Brak nr zlecenia !"), QStringLiteral("Brak pozycji zlecenia !"),
                           QStringLiteral("Istnieje już zlecenie o podanym numerze wystawione w podanym roku aktywne "
                                          "i do zrealizowania ! Zmiany anulowano !")}));
    // Exactly one row: the refused round left no order behind. The user is the 3 given to the
    // browser, and the date is the clock's.
    EXPECT_EQ(rows("select n.nrzlec, n.mechanikid, n.userid, n.data, p.poztowid, p.ilosczadana from nagldokzlec n "
                   "join pozdokzlec p using (nagldokzlecid) where n.nrzlec <> 7"),
              "123456789012345 2 3 2026-06-10T09:00:00.000 11 4.5000");
    EXPECT_EQ(w.Zlecenia().size(), 2);
    // The row is not assumed: the new order must have become the current one after the save.
    EXPECT_EQ(w.gZlecenia->item(w.gZlecenia->currentRow(), 0)->text(), QStringLiteral("123456789012345"));

    // Cancelled: nothing more.
    w.PokazZlecenie = [](TFZlec &) { return int(QDialog::Rejected); };
    // The count checked next stays at 2, so a cancelled dialog leaves no empty order in the table.
    w.AcNowy();
    EXPECT_EQ(rows("select count(*) from nagldokzlec"), "2");
}

TEST_F(ZleceniaOknaTest, EditingKeepsWhatWasIssuedAndStrikesDeletedPositions)
{
    const qint32 z = zlecenie(8, 1, kTerazOkna);
    // 4 of the 10 are issued, so a limit of 3 and a deletion must both be refused below.
    wydaj(z, 50, "4");
    TFBrZlecenia w(db(), &zegar, 3);
    w.PokazZlecenie = [&](TFZlec &d) {
        // The dialog is never shown here, so isVisible() would be false for every button;
        // isHidden() tells whether one was hidden on purpose.
        EXPECT_FALSE(d.btnNowy->isHidden());
        d.gPozycje->setCurrentCell(0, 0);
        d.PokazPozycje = [](TFPozZlec &p) {
            // An existing position keeps its item, so only the quantity can be edited.
            EXPECT_TRUE(p.btnWybierz->isHidden());
            EXPECT_EQ(p.edPlyn->text(), QStringLiteral("Płyn hamulcowy DOT-4"));
            p.edIlosc->setText(QStringLiteral("3"));
            return int(QDialog::Accepted);
        };
        // Works on the current row, selected above. The 3 entered is below the 4 issued, which
        // gives the first message; the deletion after it gives the second.
        d.Edytuj();
        d.UsunPrzywroc();
        EXPECT_EQ(d.Pozycje().first().IloscZadana, C("10"));
        EXPECT_FALSE(d.gPozycje->item(0, 0)->font().strikeOut());
        // A new position of another fuel, then deleted: struck through, not saved.
        d.PokazPozycje = [](TFPozZlec &p) {
            p.WybierzTowar = [](qint32 &i, QString &n) {
                i = 11;
                n = QStringLiteral("Olej silnikowy 5W30");
                return true;
            };
            p.Wybierz();
            p.edIlosc->setText(QStringLiteral("2"));
            return int(QDialog::Accepted);
        };
        d.Nowy();
        d.gPozycje->setCurrentCell(1, 0);
        d.UsunPrzywroc();
        EXPECT_TRUE(d.gPozycje->item(1, 0)->font().strikeOut());
        EXPECT_TRUE(d.gPozycje->item(1, 1)->font().strikeOut());
        // The same item again takes the quantity and clears the mark.
        d.Nowy();
        // Still two positions and not three: a repeated item goes into the row it already has,
        // even when that row is marked as deleted.
        EXPECT_EQ(d.Pozycje().size(), 2);
        EXPECT_FALSE(d.Pozycje().at(1).Usuniety);
        // Marks it once more, so the save leaves out item 11 and only item 10 remains, with its
        // limit unchanged.
        d.UsunPrzywroc();
        return int(QDialog::Accepted);
    };
    w.AcEdytuj();
    EXPECT_EQ(boxes.texts,
              (QStringList{QStringLiteral("Wydano już więcej płynu aniżeli zadeklarowałeś. Zmiana została anulowana !"),
                           QStringLiteral("Nie można usunąc pozycji na którą już wydano płyn !")}));
    EXPECT_EQ(rows("select poztowid, ilosczadana from pozdokzlec"), "10 10.0000");

    // The view: closed with "&Zamknij", nothing to change.
    TdmZlecenie dm(db(), &zegar);
    // Given the order's number, the form loads it by itself; dm has not been loaded before. The
    // fields are filled but locked, and the only way out is to close it.
    PokazForma(dm, db(), z, nullptr, [](TFZlec &d) {
        EXPECT_TRUE(d.btnOk->isHidden());
        EXPECT_EQ(d.btnAnuluj->text(), QStringLiteral("&Zamknij"));
        EXPECT_FALSE(d.edNr->isEnabled());
        EXPECT_FALSE(d.btnNowy->isEnabled());
        EXPECT_EQ(d.lbData->text(), QStringLiteral("2026.06.10 09:00"));
        EXPECT_EQ(d.cbMechanik->currentText(), QStringLiteral("Nowak Jan"));
        return int(QDialog::Rejected);
    });
}

TEST_F(ZleceniaOknaTest, ThePositionDialogWantsAQuantityThenAFuel)
{
    // Prepared without an item but shown only at the end, after the cases, which each use a dialog
    // of their own.
    TFPozZlec p(db());
    p.Ustaw(0, {}, Currency(), false);
    EXPECT_EQ(p.windowTitle(), QStringLiteral("Pozycja zlecenia"));
    struct Przypadek
    {
        const char *ilosc;
        bool zTowarem;
        // The quantity is checked first and only one fault is reported: "0" without an item gives
        // the quantity message alone. 0,01 is already enough to pass.
        const char *blad; // empty: accepted
    };
    for (const Przypadek &c : {Przypadek{"0", true, "Ilość musi być większa od 0 !"},
                               Przypadek{"-1", true, "Ilość musi być większa od 0 !"},
                               Przypadek{"5", false, "Płyn musi zostać wybrany !"},
                               Przypadek{"0", false, "Ilość musi być większa od 0 !"},
                               Przypadek{"0,01", true, ""}}) {
        SCOPED_TRACE(c.ilosc);
        TFPozZlec d(db());
        d.Ustaw(c.zTowarem ? 10 : 0, c.zTowarem ? QStringLiteral("Płyn hamulcowy DOT-4") : QString(), Currency(),
                c.zTowarem);
        d.edIlosc->setText(QString::fromLatin1(c.ilosc));
        // The recorder is shared by all cases, so it is emptied each time; otherwise a message
        // from the case before would be compared too.
        boxes.texts.clear();
        boxes.captions.clear();
        d.accept();
        // A QDialog starts with the result Rejected, so a refused accept() leaves it there. The
        // first character of blad is zero only for the accepted case.
        EXPECT_EQ(d.result(), *c.blad ? int(QDialog::Rejected) : int(QDialog::Accepted));
        EXPECT_EQ(boxes.texts.join('|'), QString::fromUtf8(c.blad));
        if (*c.blad) {
            EXPECT_EQ(boxes.captions.join('|'), QStringLiteral("Błąd"));
        }
    }
    // A new position opens the chooser at once.
    int wybor = 0;
    p.WybierzTowar = [&wybor](qint32 &i, QString &n) {
        ++wybor;
        i = 10;
        n = QStringLiteral("Płyn hamulcowy DOT-4");
        return true;
    };
    // Typed before the window is shown; the check of 12.5 below proves that choosing an item does
    // not reset the quantity.
    p.edIlosc->setText(QStringLiteral("12,5"));
    p.show();
    QApplication::processEvents();
    // A second round, so that a call queued while the first one was running also gets its turn.
    QApplication::processEvents();
    // The test never calls Wybierz(): showing the dialog opens the chooser, and only once in spite
    // of two rounds of events.
    EXPECT_EQ(wybor, 1);
    EXPECT_EQ(p.PozTowID(), 10);
    EXPECT_EQ(p.Ilosc(), C("12.5"));
    zdjecie(p, QStringLiteral("pozycja_zlecenia.png"));
}

TEST_F(ZleceniaOknaTest, TheModuleOpensTheBrowserBehindItsAction)
{
    vask::test::RecordedOpeners openers;
    ModuleSession s{db(), nullptr, {}, openers};
    // Only the registration is tested: install() has to leave exactly one opener, under this name,
    // and the browser itself is not opened.
    WorkOrdersModule().install(s);
    EXPECT_EQ(openers.Names(), QStringList{QStringLiteral("acZlecenia")});
}

} // namespace
} // namespace vask::warehouse
