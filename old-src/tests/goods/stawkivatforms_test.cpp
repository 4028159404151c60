// The VAT module with its window and rate dialog.

#include "goods/dictionaries/ui/fedycjastawki.h"
#include "goods/dictionaries/ui/fvat.h"
#include "goods/dictionaries/ui/modstawkivat.h"

#include "../core/ui/scriptedprompt.h"
#include "core/ui/numericedit.h"
#include "support/recordedopeners.h"
#include "db/session/odacdbmanager.h"
#include "db/sql/sqlquery.h"
#include "support/mdihost.h"
#include "support/testdatabase.h"

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::goods;
using namespace vask::test;

namespace {

// Each test gets its own module over the station database. The tests reach dialogs through the
// PokazDialog hook and messages through prompt, so nothing waits for a user.
class VatModuleTest : public StationDatabaseTest
{
protected:
    void SetUp() override
    {
        // A fatal assertion in the base SetUp returns from that function alone, so the failure has
        // to be asked for before db() is used.
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(manager.Attach(db()));
        module = std::make_unique<TModStawkiVAT>(manager, db());
    }
    void TearDown() override
    {
        // The module was built on the manager and the database, so it goes first, then the
        // manager, then the base. After a failed SetUp the pointer is null and reset() does
        // nothing.
        module.reset();
        manager.Done();
        StationDatabaseTest::TearDown();
    }

    // Selects the row of the letter in the window's grid.
    void select(const QString &letter)
    {
        // Column 1 of the model holds the letter. A missing letter is a non-fatal failure: the
        // test goes on with whatever row was selected before.
        TFVat *w = module->Okno();
        for (int r = 0; r < w->model->rowCount(); ++r)
            if (w->model->data(w->model->index(r, 1)).toString() == letter) {
                w->grVat->selectRow(r);
                return;
            }
        ADD_FAILURE() << "no row " << letter.toStdString();
    }
    // Edits the rate of the letter: the dialog gets 'percent' and is confirmed.
    void edit(const QString &letter, double percent, bool *rateEnabled = nullptr)
    {
        select(letter);
        // The captures are copies because the hook stays in the module after edit() returns. The
        // hook answers with the dialog's own result, so a refused rate is not reported as
        // confirmed.
        module->PokazDialog = [=](TFEdycjaStawki &d) {
            if (rateEnabled)
                *rateEnabled = d.neStawka->isEnabled();
            d.neStawka->setValue(percent);
            d.btnZatwierdz->click();
            return d.result();
        };
        module->Okno()->acEditExecute();
    }

    ScriptedPrompt prompt;
    db::TOraDBManager manager;
    std::unique_ptr<TModStawkiVAT> module;
};

} // namespace

TEST_F(VatModuleTest, RunOpensTheListWithNPAndASecondRunAddsNothing)
{
    ASSERT_TRUE(module->Run());
    TFVat *w = module->Okno();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle().toStdString(), "Edycja stawek VAT");
    EXPECT_EQ(w->lblGrid->text().toStdString(), "Stawki Vat:");
    QStringList letters;
    for (int r = 0; r < w->model->rowCount(); ++r)
        letters << w->model->data(w->model->index(r, 1)).toString();
    // The grid lists eight letters while the table below counts nine rows, so one row of vat is
    // not listed.
    EXPECT_EQ(letters.join(QLatin1Char(' ')).toStdString(), "A B C D E(ZW) F G NP");
    EXPECT_EQ(rows("select aktywna, wartosc from vat where symbol = 128"), "1 0");
    EXPECT_EQ(rows("select count(*) from vat"), "9");

    // Closing must both notify once and clear Okno(); w may not be used after this.
    int ended = 0;
    module->Zakonczony = [&ended] { ++ended; };
    w->acCloseExecute();
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(module->Okno(), nullptr);

    // A repeated start finds its rows present: the count stays 9 and no message appears.
    ASSERT_TRUE(module->Run());
    EXPECT_EQ(rows("select count(*) from vat"), "9");
    EXPECT_TRUE(prompt.texts.isEmpty()) << prompt.texts.join(QLatin1Char('\n')).toStdString();
}

TEST_F(VatModuleTest, TheDialogStoresHundredthsAndRefusesMoreThan100Percent)
{
    ASSERT_TRUE(module->Run());
    // The dialog takes percent, the table keeps hundredths of a percent: 8 becomes 800 and 5.5
    // becomes 550.
    edit(QStringLiteral("B"), 8);
    EXPECT_EQ(rows("select wartosc from vat where symbol = 2"), "800");
    edit(QStringLiteral("C"), 5.5);
    EXPECT_EQ(rows("select wartosc from vat where symbol = 4"), "550");
    EXPECT_TRUE(prompt.texts.isEmpty());

    // Just above the limit. The 550 stored before must survive, and exactly one message is shown.
    edit(QStringLiteral("C"), 100.01);
    EXPECT_EQ(rows("select wartosc from vat where symbol = 4"), "550") << "an out-of-range rate is never stored";
    ASSERT_EQ(prompt.texts.size(), 1);

    // The limit itself is accepted: 100 percent is stored as 10000.
    edit(QStringLiteral("D"), 100);
    EXPECT_EQ(rows("select wartosc from vat where symbol = 8"), "10000");
}

TEST_F(VatModuleTest, TheRateOfNPCannotBeChangedButItsFlagAndCodeCan)
{
    ASSERT_TRUE(module->Run());
    select(QStringLiteral("NP"));
    bool rateEnabled = true;
    // The enabled state is read inside the hook, since the dialog is reachable here only while the
    // hook runs.
    module->PokazDialog = [&](TFEdycjaStawki &d) {
        rateEnabled = d.neStawka->isEnabled();
        d.cbAktywna->setChecked(false);
        d.edKod->setText(QStringLiteral("NPX"));
        d.btnZatwierdz->click();
        return d.result();
    };
    module->Okno()->acEditExecute();
    EXPECT_FALSE(rateEnabled);
    EXPECT_EQ(rows("select aktywna, wartosc, kod from vat where symbol = 128"), "0 0 NPX");
}

TEST_F(VatModuleTest, ARateThatCannotBeReadIsShownUnderBlad)
{
    ASSERT_TRUE(module->Run());
    select(QStringLiteral("A"));
    // The row vanishes after the list was loaded and A selected, so the edit starts from a letter
    // the table no longer has.
    exec(QStringLiteral("delete from vat where symbol = 1"));
    bool shown = false;
    module->PokazDialog = [&](TFEdycjaStawki &) {
        shown = true;
        return int(QDialog::Rejected);
    };
    module->Okno()->acEditExecute();
    EXPECT_FALSE(shown);
    ASSERT_EQ(prompt.captions.size(), 1);
    EXPECT_EQ(prompt.captions.at(0).toStdString(), "Błąd");
    // With A gone, row 0 shows B. The old list would still show A there.
    EXPECT_EQ(module->Okno()->model->data(module->Okno()->model->index(0, 1)).toString().toStdString(), "B")
        << "the list is reopened";
}

TEST_F(VatModuleTest, AFailureToMakeTheRatesIsShownAndTheWindowStaysClosed)
{
    // Without its table the module cannot prepare the rates. Run() reports this by a message and
    // false, not by an exception.
    exec(QStringLiteral("alter table vat rename to vat_x"));
    EXPECT_FALSE(module->Run());
    EXPECT_EQ(module->Okno(), nullptr);
    ASSERT_EQ(prompt.captions.size(), 1);
    EXPECT_EQ(prompt.captions.at(0).toStdString(), "Błąd");
}

TEST_F(VatModuleTest, AsAModuleObjectItBindsItsWindowAndEndsOnce)
{
    module->Init(true, true);
    EXPECT_EQ(module->Status(), 0);
    ASSERT_NE(module->Okno(), nullptr);
    EXPECT_EQ(module->Window(), module->Okno()) << "the launcher shows the bound window";
    EXPECT_FALSE(module->Okno()->isVisible()) << "not shown before the main window places it";

    int ended = 0;
    module->Zakonczony = [&ended] { ++ended; };
    // The window ends the module first and Done() follows. The second end must not call Zakonczony
    // again.
    module->Okno()->acCloseExecute();
    module->Done();
    EXPECT_EQ(module->Status(), 999);
    EXPECT_EQ(ended, 1) << "closed by its window, then done by the launcher";

    vask::test::RecordedOpeners openers;
    RegisterStawkiVATOpeners(openers);
    EXPECT_TRUE(openers.Has(QStringLiteral("acVAT")));
}

TEST_F(VatModuleTest, ZamknijAndEscCloseTheWindowWithItsFrameAndEndTheModule)
{
    // Both ways of closing run on the same module, so this also checks that Init works again after
    // an end.
    for (bool esc : {false, true}) {
        SCOPED_TRACE(esc ? "Esc" : "Zamknij");
        MdiHost host;
        module->Init(true, true); // as the launcher starts it
        // A QPointer turns null when its object is destroyed, so the later check tells a deleted
        // window from a hidden one.
        QPointer<TFVat> w = module->Okno();
        ASSERT_FALSE(w.isNull());
        int ended = 0;
        module->Zakonczony = [&ended] { ++ended; };
        host.show(w);
        w->grVat->setFocus();
        // The key goes to the grid, not to the window, because the grid has the focus in use and
        // must let Esc through.
        if (esc)
            QTest::keyClick(w->grVat, Qt::Key_Escape);
        else
            w->btnZamknij->click();
        MdiHost::settle();
        EXPECT_TRUE(w.isNull());
        EXPECT_EQ(host.frames(), 0) << "no empty frame stays";
        EXPECT_EQ(ended, 1);
    }
}

TEST_F(VatModuleTest, TheWindowOpensWithEveryColumnAndRateInView)
{
    MdiHost host;
    module->Init(true, true);
    QPointer<TFVat> w = module->Okno();
    ASSERT_FALSE(w.isNull());
    host.show(w);
    // Pending layout events must run before sizes are measured.
    QApplication::processEvents();
    // The header length is the sum of its sections; if it fits the viewport, no scrolling is
    // needed.
    EXPECT_LE(w->grVat->horizontalHeader()->length(), w->grVat->viewport()->width());
    const int rows = w->model->rowCount();
    // With no rows the height check would pass without proving anything.
    ASSERT_GT(rows, 0);
    EXPECT_LE(w->grVat->verticalHeader()->length(), w->grVat->viewport()->height()) << rows << " rates";
    w->close();
}
