/*
 * Drives the terminal assignment window, its edit dialog and the terminal list against a test
 * database. No dialog waits for a person: the PokazEdycje callback fills in the edit dialog and
 * answers whether it was accepted, and a timer presses the buttons of the list. Results are read
 * both from the grid and from the table, so a display that drifts from the stored rows is noticed.
 * Some cases also save pictures of the windows.
 */
#include "devices/fiscal/ui/fpaytermbrowser.h"
#include "devices/fiscal/ui/fpaytermconfiguration.h"
#include "devices/fiscal/ui/fpaytermedit.h"

#include "core/ui/scriptedprompt.h"
#include "paytermconfigfixture.h"
#include "support/recordedopeners.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::devices;
using namespace vask::test;

namespace {

// The folder comes from VASK_SCREENSHOTS, or lies under the temporary directory when that is unset
// or empty. It is created first, since saving a picture into a missing folder would fail the test.
QString screens()
{
    QString folder = qEnvironmentVariable("VASK_SCREENSHOTS");
    if (folder.isEmpty())
        folder = QDir::tempPath() + QStringLiteral("/vask-devices-screens");
    QDir().mkpath(folder);
    return folder;
}

// A cell that has no item gives an empty text, so the list has one entry per column and no null
// item is read.
QStringList gridRow(const QTableWidget *grid, int row)
{
    QStringList cells;
    for (int c = 0; c < grid->columnCount(); ++c)
        cells << (grid->item(row, c) ? grid->item(row, c)->text() : QString());
    return cells;
}

// Just the numbers 1 and 2 belong to workstations here; the tests use 7 and 9 for an assignment
// whose workstation is unknown.
class PayTermConfigWindowTest : public PayTermConfigTest
{
protected:
    void SetUp() override
    {
        PayTermConfigTest::SetUp();
        workstation(QStringLiteral("KASA1"), QStringLiteral("Siec"), 1);
        workstation(QStringLiteral("KASA2"), QStringLiteral("Siec"), 2);
    }
};

} // namespace

TEST_F(PayTermConfigWindowTest, GridShowsTheAssignmentsInWords)
{
    // The values follow the column order of the table. The rows go in as B, A, C while the grid
    // must show them by name.
    exec(QStringLiteral("insert into paytermconfiguration values (1, 1, 'Terminal B', 0, 4, 2, 12, 1, 0),"
                        " (2, 0, 'Terminal A', 1, 5, 9, 11, 0, 1), (3, 2, 'Terminal C', 1, 4, 1, 13, 1, 1)"));
    TfrmPayTermConfiguration w(db(), 1);
    ASSERT_EQ(w.grid->rowCount(), 3);
    QStringList headers;
    for (int c = 0; c < w.grid->columnCount(); ++c)
        headers << w.grid->horizontalHeaderItem(c)->text();
    EXPECT_EQ(headers.join(QLatin1Char('|')),
              QStringLiteral("Lp.|Aktywny|Nazwa terminala|Użyj nazwy|Płatność|Stanowisko|WorkerID|Unieważnienie|Bez drukarki"));
    // An unknown workstation shows nothing; 2 is not 1, so it is "NIE".
    EXPECT_EQ(gridRow(w.grid, 0).join(QLatin1Char('|')), QStringLiteral("1|NIE|Terminal A|TAK|Bon karta||11|NIE|TAK"));
    // The first column numbers the rows as shown and is not the id: Terminal B has id 1 but stands
    // second.
    EXPECT_EQ(gridRow(w.grid, 1).join(QLatin1Char('|')), QStringLiteral("2|TAK|Terminal B|NIE|Karta|KASA2|12|TAK|NIE"));
    EXPECT_EQ(gridRow(w.grid, 2).join(QLatin1Char('|')), QStringLiteral("3|NIE|Terminal C|TAK|Karta|KASA1|13|TAK|TAK"));
    EXPECT_GE(w.width(), 800);
    EXPECT_LE(w.width(), 1280);
    w.show();
    EXPECT_TRUE(w.grab().save(screens() + QStringLiteral("/paytermconfiguration.png")));
}

TEST_F(PayTermConfigWindowTest, NewRowStartsFromTheFormAndTheWorkstation)
{
    exec(QStringLiteral("insert into paytermconfiguration values (100, 1, 'Zzz', 0, 4, 2, 12, 1, 0)"));
    TfrmPayTermConfiguration w(db(), 2);
    QString caption, name;
    // These start as the opposite of what is expected, so a callback that never ran, or a box left
    // unread, would fail the comparison.
    bool active = true, useName = false, cancel = false, noPrint = true;
    QString station, form, worker;
    // The dialog arrives already filled with its starting values. They are copied out before the
    // worker is changed, and the returned true counts as pressing OK.
    w.PokazEdycje = [&](TfrmPayTermEdit &dlg) {
        caption = dlg.windowTitle();
        name = dlg.edNazwa->text();
        station = dlg.cbStanowisko->currentText();
        form = dlg.cbFormaPlatnosci->currentText();
        worker = dlg.edWorkerID->text();
        active = dlg.chbAktywny->isChecked();
        useName = dlg.chbUzyjNazwy->isChecked();
        cancel = dlg.chbUniewaznienie->isChecked();
        noPrint = dlg.chbBezDrukarki->isChecked();
        dlg.edWorkerID->setText(QStringLiteral("abc")); // a worker typed as text
        dlg.show();
        EXPECT_TRUE(dlg.grab().save(screens() + QStringLiteral("/paytermedit.png")));
        return true;
    };
    w.EdytujKonfiguracje(true);
    EXPECT_EQ(caption, QStringLiteral("Nowy terminal płatniczy"));
    // The proposed name joins the first form in the list with the window's workstation, here
    // number 2, which is KASA2.
    EXPECT_EQ(name, QStringLiteral("Bon karta KASA2"));
    EXPECT_EQ(std::tuple(station, form, worker), std::tuple(QStringLiteral("KASA2"), QStringLiteral("Bon karta"),
                                                            QStringLiteral("0")));
    EXPECT_EQ(std::tuple(active, useName, cancel, noPrint), std::tuple(false, true, true, false));
    // The new id comes from the sequence, so the row is found by leaving out 100. The worker typed
    // as "abc" is stored as 0.
    EXPECT_EQ(rows("select terminalname, active, useterminalname, paymentmethodid, workstationid, workerid,"
                   " cancelenabled, withoutprint from paytermconfiguration where id <> 100"),
              "Bon karta KASA2 0 1 5 2 0 1 0");
    // Ordered by name, the new row comes first and the cursor is on it.
    ASSERT_EQ(w.grid->rowCount(), 2);
    EXPECT_EQ(w.BiezacyWiersz(), 0);
    EXPECT_EQ(w.Wiersze().at(0).TerminalName, QStringLiteral("Bon karta KASA2"));
}

TEST_F(PayTermConfigWindowTest, EditTakesTheRowAndAFormNotListedFallsToTheFirst)
{
    exec(QStringLiteral("insert into paytermconfiguration values (1, 1, 'A', 0, 4, 2, 12, 0, 1),"
                        " (2, 1, 'B', 1, 6, 7, 13, 1, 0)")); // 6 is inactive, 7 no workstation
    TfrmPayTermConfiguration w(db(), 1);
    QStringList seen;
    w.PokazEdycje = [&](TfrmPayTermEdit &dlg) {
        // The booleans are written as 1 or 0, so each call leaves one comparable line, such as
        // KASA2, Karta, A, 12, 0, 1 for the first row.
        seen << QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                    .arg(dlg.windowTitle(), dlg.cbStanowisko->currentText(), dlg.cbFormaPlatnosci->currentText(),
                         dlg.edNazwa->text(), dlg.edWorkerID->text())
                    .arg(dlg.chbUniewaznienie->isChecked())
                    .arg(dlg.chbBezDrukarki->isChecked());
        dlg.edWorkerID->setText(QStringLiteral("-5"));
        // setText does not emit textEdited, so the signal is sent by hand to run the check that
        // belongs to typing.
        emit dlg.edWorkerID->textEdited(dlg.edWorkerID->text());
        EXPECT_EQ(dlg.edWorkerID->text(), QStringLiteral("0")); // set back while typed
        dlg.edWorkerID->setText(QStringLiteral("44"));
        // True for the first call and false for the second: the edit of A is saved, that of B is
        // cancelled.
        return seen.size() == 1;
    };
    w.grid->setCurrentCell(0, 0);
    w.EdytujKonfiguracje(false);
    w.grid->setCurrentCell(1, 0);
    w.EdytujKonfiguracje(false); // cancelled: nothing written
    // For row B the dialog shows KASA1 and Bon karta in place of the unknown workstation 7 and the
    // inactive form 6.
    EXPECT_EQ(seen, QStringList({QStringLiteral("Edycja terminala płatniczego|KASA2|Karta|A|12|0|1"),
                                 QStringLiteral("Edycja terminala płatniczego|KASA1|Bon karta|B|13|1|0")}));
    // Row B keeps form 6 and worker 13: neither the substitutes shown in the dialog nor the typed
    // 44 are written after a cancel.
    EXPECT_EQ(rows("select id, workerid, paymentmethodid from paytermconfiguration order by id"), "1 44 4 | 2 13 6");
    EXPECT_EQ(w.BiezacyWiersz(), 1);
}

TEST_F(PayTermConfigWindowTest, FailedPostIsShownAndNothingKept)
{
    exec(QStringLiteral("insert into paytermconfiguration values (1, 1, 'A', 0, 4, 2, 12, 0, 1)"));
    // The constraint makes the database itself refuse worker 5000, for a changed row as well as
    // for a new one.
    exec(QStringLiteral("alter table paytermconfiguration add constraint chk_worker check (workerid < 1000)"));
    ScriptedPrompt prompt;
    TfrmPayTermConfiguration w(db(), 1);
    w.PokazEdycje = [](TfrmPayTermEdit &dlg) {
        dlg.edWorkerID->setText(QStringLiteral("5000"));
        return true;
    };
    // No cell is chosen first: a window that has rows opens with a current one, so the edit finds
    // row A.
    w.EdytujKonfiguracje(false);
    w.EdytujKonfiguracje(true);
    ASSERT_EQ(prompt.texts.size(), 2);
    // Just the start of the message is compared, because further text may follow it.
    for (const QString &t : prompt.texts)
        EXPECT_TRUE(t.startsWith(QStringLiteral("Nie udało się zapisać konfiguracji terminala płatniczego."))) << t.toStdString();
    EXPECT_EQ(prompt.captions.first(), QStringLiteral("Błąd"));
    // The failed edit leaves worker 12 in place and the failed insert leaves no row, neither in
    // the table nor in the grid.
    EXPECT_EQ(rows("select id, workerid from paytermconfiguration"), "1 12");
    EXPECT_EQ(w.grid->rowCount(), 1);
}

TEST_F(PayTermConfigWindowTest, DeleteKeepsTheRowNumberOrTakesTheNewLast)
{
    exec(QStringLiteral("insert into paytermconfiguration values (1, 1, 'A', 0, 4, 2, 1, 0, 1),"
                        " (2, 1, 'B', 0, 4, 2, 2, 0, 1), (3, 1, 'C', 0, 4, 2, 3, 0, 1)"));
    TfrmPayTermConfiguration w(db(), 1);
    w.grid->setCurrentCell(2, 0);
    w.Usun(); // the last: the cursor on the new last
    EXPECT_EQ(w.BiezacyWiersz(), 1);
    EXPECT_EQ(w.Wiersze().at(w.BiezacyWiersz()).TerminalName, QStringLiteral("B"));
    w.grid->setCurrentCell(0, 0);
    w.Usun(); // the first: the same number, now B
    EXPECT_EQ(w.BiezacyWiersz(), 0);
    EXPECT_EQ(w.Wiersze().at(0).TerminalName, QStringLiteral("B"));
    // The cursor is already on B, the one row left, so this empties the grid and the two buttons
    // that need a row are disabled.
    w.Usun();
    EXPECT_EQ(w.grid->rowCount(), 0);
    EXPECT_FALSE(w.bEdycja->isEnabled());
    EXPECT_FALSE(w.bUsun->isEnabled());
    EXPECT_EQ(rows("select count(*) from paytermconfiguration"), "0");
}

TEST_F(PayTermConfigWindowTest, BrowserAnswersTheRowOrNothing)
{
    const QStringList names{QStringLiteral("Bon karta"), QStringLiteral("Terminal A")};
    {
        TfrmPayTermBrowser b(names);
        EXPECT_EQ(b.windowTitle(), QStringLiteral("Wybór terminala płatniczego"));
        // Wybierz does not return until the dialog is closed, so the click is queued beforehand
        // and runs once its event loop starts.
        QTimer::singleShot(0, &b, [&b] {
            b.lista->setCurrentRow(1);
            EXPECT_TRUE(b.grab().save(screens() + QStringLiteral("/paytermbrowser.png")));
            b.bOK->click();
        });
        // The answer is the position in the list given to the dialog, counted from 0, so 1 means
        // Terminal A.
        EXPECT_EQ(b.Wybierz(), std::optional<int>(1));
    }
    {
        TfrmPayTermBrowser b(names);
        QTimer::singleShot(0, &b, [&b] { b.bAnuluj->click(); });
        // Cancelling gives no value at all, which keeps it apart from row 0, a valid choice.
        EXPECT_EQ(b.Wybierz(), std::nullopt);
    }
}

TEST_F(PayTermConfigWindowTest, ActionOpensTheWindow)
{
    // Checks that the opener is registered under the action name; the opener itself is not run
    // here.
    RecordedOpeners openers;
    RegisterPayTermConfigurationOpener(openers, db(), 1);
    EXPECT_TRUE(openers.Has(QStringLiteral("acTerminalePlatnicze")));
}
