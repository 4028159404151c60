// The payment-forms module with its list, form editor, terms list and term
// dialog.

#include "tills/payments/ui/edtermplat.h"
#include "tills/payments/ui/fedfomrpl.h"
#include "tills/payments/ui/fformy.h"
#include "tills/payments/ui/ftermplat.h"
#include "tills/payments/ui/modformyplat.h"

#include "../../core/ui/scriptedprompt.h"
#include "core/ui/numericedit.h"
#include "db/session/odacdbmanager.h"
#include "db/sql/sqlquery.h"
#include "support/mdihost.h"
#include "support/recordedopeners.h"
#include "support/testdatabase.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::cash;
using namespace vask::test;

namespace {

// With VASK_SCREENSHOT_DIR set, the window is saved there as 'name'.png.
void shot(QWidget &w, const char *name)
{
    const QString dir = qEnvironmentVariable("VASK_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    w.adjustSize();
    EXPECT_TRUE(w.grab().save(dir + QLatin1Char('/') + QString::fromLatin1(name) + QStringLiteral(".png")));
}

// Fixture for the whole module over four seeded forms. A test may change the table first, because
// SetUp builds the module without starting it. It then calls Run or Init, moves the list with
// select, queues the editor's answers with script and fires an action of the window. The outcome
// is mostly read back from formplat.
class FormyPlatModuleTest : public StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        // A fatal failure inside the base SetUp returns from that function alone, so it has to be
        // asked for here before db() is used.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(manager.Attach(db()));
        // The ids are written by hand and don't move the sequence, so setval puts it at 4 and the
        // next new form gets 5. Form 3 is inactive with kind 16, and form 4 has typpar 128 alone;
        // later tests lean on these values.
        exec(QStringLiteral("insert into formplat (id, aktywny, nazwa, typ, typpar, operator, fiskalizowac) values "
                            "(1, 1, 'Gotowka', 1, 3, 'KAS', 1), (2, 1, 'Karta', 4, 3, null, 0), "
                            "(3, 0, 'Kradzież', 16, 1, null, 0), (4, 1, 'Euro', 1, 128, null, 1); "
                            "select setval('seq_formplat', 4)"));
        module = std::make_unique<TModFormyPlat>(manager, db());
    }
    void TearDown() override
    {
        // The module was given the manager and the connection, so it is destroyed before either of
        // them is shut down.
        module.reset();
        manager.Done();
        StationDatabaseTest::TearDown();
    }

    // Puts the cursor of the list on a form by its id. The window must exist, so Run or Init comes
    // first. A failed ASSERT leaves this helper, not the calling test.
    void select(qint32 id)
    {
        TFformy *w = module->Okno();
        const int r = w->model->rowOf(id);
        ASSERT_GE(r, 0) << "no form " << id;
        w->DBGFormy->selectRow(r);
    }
    // Each show of the editor runs the next step; a step answers the result.
    void script(std::vector<std::function<int(TFEdfomrPl &)>> steps)
    {
        // Counting starts again with each script, so a test can queue a second one. The steps are
        // captured by value because the caller's list is a temporary.
        shows = 0;
        module->PokazEdytor = [this, steps](TFEdfomrPl &d) {
            // An extra show is reported and also answered with Rejected, so refused input can't
            // make the editor reopen without end.
            if (shows >= int(steps.size())) {
                ADD_FAILURE() << "the editor shown once more than scripted";
                return int(QDialog::Rejected);
            }
            return steps[size_t(shows++)](d);
        };
    }

    ScriptedPrompt prompt;
    db::TOraDBManager manager;
    std::unique_ptr<TModFormyPlat> module;
    int shows = 0;
};

} // namespace

TEST_F(FormyPlatModuleTest, RunHoldsTable64AndListsTheFormsByName)
{
    ASSERT_TRUE(module->Run());
    EXPECT_EQ(manager.UseCount(64), 1);
    TFformy *w = module->Okno();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle().toStdString(), "Formy Płatności ");
    EXPECT_EQ(w->lbGrid->text().toStdString(), "&Formy płatności ");
    QStringList names, kinds;
    for (int r = 0; r < w->model->rowCount(); ++r) {
        names << w->model->data(w->model->index(r, 1)).toString();
        kinds << w->model->data(w->model->index(r, 2)).toString();
    }
    // By name the ids come as 4, 1, 2, 3. Euro and Gotowka both have typ 1, hence Gotówka twice:
    // the kind text follows typ and not the form's name, which is spelled without the accent.
    EXPECT_EQ(names.join(QLatin1Char(',')).toStdString(), "Euro,Gotowka,Karta,Kradzież");
    EXPECT_EQ(kinds.join(QLatin1Char(',')).toStdString(), "Gotówka,Gotówka,Karta,Kradzież");
    EXPECT_EQ(w->btnNowa->text().toStdString(), "&Nowa");
    EXPECT_EQ(w->btnEdycja->text().toStdString(), "&Edytuj");
    EXPECT_EQ(w->btnTerminyPlatn->text().toStdString(), "Terminy płatności");
    EXPECT_EQ(w->btnZamknij->text().toStdString(), "&Zamknij");

    int ended = 0;
    module->Zakonczony = [&ended] { ++ended; };
    w->acZamknijExecute();
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(manager.UseCount(64), 0) << "the accessor goes back with the window";
    EXPECT_TRUE(prompt.texts.isEmpty()) << prompt.texts.join(QLatin1Char('\n')).toStdString();
}

// Form 1 is turned into an inactive card form, and Run is expected to write back aktywny 1, nazwa
// Gotowka, typ 1 and typpar 3. The update leaves operator and fiskalizowac alone, and so must Run.
TEST_F(FormyPlatModuleTest, StartingOnACardFormOneMakesItTheCashForm)
{
    exec(QStringLiteral("update formplat set typ = 4, nazwa = 'Visa', aktywny = 0, typpar = 1 where id = 1"));
    ASSERT_TRUE(module->Run());
    EXPECT_EQ(rows("select aktywny, nazwa, typ, typpar, operator, fiskalizowac from formplat where id = 1"),
              "1 Gotowka 1 3 KAS 1");
}

TEST_F(FormyPlatModuleTest, ATheftFormShowsNoKindInTheEditorAndKeepsItsKind)
{
    ASSERT_TRUE(module->Run());
    select(3);
    bool noneChosen = false;
    script({[&](TFEdfomrPl &d) {
        noneChosen = d.grTyp->checkedId() == -1;
        // cbFakt adds 2 to typpar, so the seeded 1 becomes 3. No kind is chosen, and the save has
        // to keep 16 rather than write -1 or some default.
        d.cbFakt->setChecked(true);
        d.btnZatwierdz->click();
        return d.result();
    }});
    module->Okno()->acEdycjaExecute();
    EXPECT_EQ(shows, 1);
    EXPECT_TRUE(noneChosen);
    EXPECT_EQ(rows("select nazwa, typ, typpar, aktywny from formplat where id = 3"), "Kradzież 16 3 0");
    EXPECT_EQ(module->Okno()->CurrentID(), 3) << "the cursor returns to the form";
}

// Two boxes the user can't see still carry data: they are filled from the row and written back
// from their state. Left unset for being hidden, they would lose typpar 128 and fiskalizowac 1 on
// saving.
TEST_F(FormyPlatModuleTest, TheHiddenCurrencyAndFiscalFlagsAreWrittenBackAndPassTheEditor)
{
    ASSERT_TRUE(module->Run());
    select(4);
    bool hidden = false;
    script({[&](TFEdfomrPl &d) {
        // isVisibleTo tells whether the box would show once the dialog is shown, so the answer
        // holds even if the dialog isn't on screen yet.
        hidden = !d.cbWaluta->isVisibleTo(&d) && !d.cbFiskalizowac->isVisibleTo(&d) && d.cbWaluta->isChecked()
                 && d.cbFiskalizowac->isChecked();
        d.edKodPlat->setText(QStringLiteral("EUR"));
        d.rbTypy[3]->setChecked(true); // Czek
        d.btnZatwierdz->click();
        return d.result();
    }});
    module->Okno()->acEdycjaExecute();
    EXPECT_EQ(shows, 1) << "flag 128 alone is a flag";
    EXPECT_TRUE(hidden);
    EXPECT_EQ(rows("select typ, typpar, fiskalizowac, kodplat from formplat where id = 4"), "8 128 1 EUR");
}

// The editor must come back until the form has both a name and a flag. The three shows go: a flag
// but no name, a name but no flag, then both. Kind 64 is chosen in the first show alone and still
// reaches the table, so the input is carried along.
TEST_F(FormyPlatModuleTest, ANewFormWithoutANameOrFlagReopensTheEditorWithWhatWasTyped)
{
    ASSERT_TRUE(module->Run());
    QString keptName;
    bool keptActive = false;
    script({
        [](TFEdfomrPl &d) {
            EXPECT_TRUE(d.cbAktywny->isChecked()) << "a new form starts active";
            EXPECT_EQ(d.grTyp->checkedId(), -1);
            d.cbPar->setChecked(true);
            d.rbTypy[5]->setChecked(true); // Bon
            d.btnZatwierdz->click();      // no name
            return d.result();
        },
        [&](TFEdfomrPl &d) {
            EXPECT_TRUE(d.cbPar->isChecked());
            d.edNazwa->setText(QStringLiteral("Bon towarowy"));
            d.cbPar->setChecked(false); // no flag
            d.btnZatwierdz->click();
            return d.result();
        },
        [&](TFEdfomrPl &d) {
            keptName = d.edNazwa->text();
            keptActive = d.cbAktywny->isChecked();
            d.cbTylkoTerminal->setChecked(true);
            // Thirteen characters go in and ten are stored, OPERATOR12.
            d.edOperator->setText(QStringLiteral("OPERATOR12345"));
            d.btnZatwierdz->click();
            return d.result();
        },
    });
    module->Okno()->acNowaExecute();
    EXPECT_EQ(shows, 3);
    EXPECT_EQ(keptName.toStdString(), "Bon towarowy");
    EXPECT_TRUE(keptActive);
    EXPECT_EQ(rows("select id, aktywny, nazwa, typ, typpar, operator from formplat where id > 4"),
              "5 1 Bon towarowy 64 256 OPERATOR12");
    EXPECT_EQ(module->Okno()->model->rowCount(), 5) << "the list is read again";

    // A name and a flag are both filled in, so this entry would pass the checks; it is the cancel
    // button that keeps it out.
    script({[](TFEdfomrPl &d) {
        d.edNazwa->setText(QStringLiteral("Anulowana"));
        d.cbPar->setChecked(true);
        d.btnAnuluj->click();
        return d.result();
    }});
    module->Okno()->acNowaExecute();
    EXPECT_EQ(rows("select count(*) from formplat"), "5") << "a cancelled editor stores nothing";
}

// The row is deleted behind the open list, which still has it under the cursor. The empty script
// turns any show of the editor into a failure, and no message is expected either.
TEST_F(FormyPlatModuleTest, AFormThatCannotBeReadIsNotEdited)
{
    ASSERT_TRUE(module->Run());
    select(2);
    exec(QStringLiteral("delete from formplat where id = 2"));
    script({});
    module->Okno()->acEdycjaExecute();
    EXPECT_EQ(shows, 0);
    EXPECT_TRUE(prompt.texts.isEmpty());
}

TEST_F(FormyPlatModuleTest, AsAModuleObjectItBindsItsWindowAndEndsOnce)
{
    module->Init(true, true);
    ASSERT_NE(module->Okno(), nullptr);
    EXPECT_EQ(module->Window(), module->Okno());
    int ended = 0;
    module->Zakonczony = [&ended] { ++ended; };
    module->Okno()->acZamknijExecute();
    // Closing the window has already reported the end, so Done must not call Zakonczony a second
    // time. It leaves the status at 999.
    module->Done();
    EXPECT_EQ(module->Status(), 999);
    EXPECT_EQ(ended, 1);

    RecordedOpeners openers;
    RegisterFormyPlatOpeners(openers);
    EXPECT_TRUE(openers.Has(QStringLiteral("acFormyPlatnosci")));
}

// Renaming the table makes reading it fail, which must reach the user as exactly one message.
TEST_F(FormyPlatModuleTest, AMissingTableIsShownAndNoWindowOpens)
{
    exec(QStringLiteral("alter table formplat rename to formplat_x"));
    EXPECT_FALSE(module->Run());
    EXPECT_EQ(module->Okno(), nullptr);
    ASSERT_EQ(prompt.captions.size(), 1);
    EXPECT_EQ(prompt.captions.at(0).toStdString(), "Błąd");
}

TEST_F(FormyPlatModuleTest, TheWindowsShowEveryColumnAndText)
{
    MdiHost host;
    module->Init(true, true);
    QPointer<TFformy> w = module->Okno();
    ASSERT_FALSE(w.isNull());
    host.show(w);
    QApplication::processEvents();
    // The header's length is the sum of the column widths, so a larger value would mean scrolling
    // sideways. Events are processed first to let the layout settle.
    EXPECT_LE(w->DBGFormy->horizontalHeader()->length(), w->DBGFormy->viewport()->width());
    shot(*w, "fformy");

    TFEdfomrPl editor;
    db::TRecFormPlat f;
    ASSERT_TRUE(module->Formy().Czytaj(1, &f));
    editor.SetData(f);
    editor.show();
    QApplication::processEvents();
    for (QRadioButton *b : editor.rbTypy)
        EXPECT_GE(b->width(), b->sizeHint().width()) << b->text().toStdString();
    shot(editor, "fedfomrpl");

    exec(QStringLiteral("insert into termplat (termin) values (7), (14), (30)"));
    TFTermPlat terms(module->Terminy());
    terms.show();
    QApplication::processEvents();
    EXPECT_EQ(terms.model->headerData(0, Qt::Horizontal).toString().toStdString(), "Termin zapłaty");
    shot(terms, "ftermplat");

    TedTermPlat term;
    term.SetNowy(true);
    term.show();
    QApplication::processEvents();
    EXPECT_EQ(term.windowTitle().toStdString(), "Nowy termin płatności");
    shot(term, "edtermplat");
    w->close();
}

namespace {

// Fixture for the terms list alone, with no module or manager: the window works on terminy, and
// terminy on the connection. Tests address a term by its number of days, as the table does.
class TermPlatTest : public StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        exec(QStringLiteral("insert into termplat (termin) values (7), (14), (30)"));
        terminy = std::make_unique<TTerminyPlat>(db());
        window = std::make_unique<TFTermPlat>(*terminy);
    }
    void TearDown() override
    {
        window.reset();
        StationDatabaseTest::TearDown();
    }
    void select(int termin)
    {
        window->Odswiez(termin);
        ASSERT_EQ(window->Biezacy(), termin);
    }
    // The term dialog gets 'days' and is confirmed; its caption and the
    // number it opened with are kept.
    void answer(int days)
    {
        window->PokazDialog = [this, days](TedTermPlat &d) {
            caption = d.windowTitle();
            // Read before the new number is set, otherwise it would give back the answer and not
            // the opening value.
            opened = d.GetData();
            d.neTermin->setAsInteger(days);
            d.btnZatwierdz->click();
            return d.result();
        };
    }

    ScriptedPrompt prompt;
    std::unique_ptr<TTerminyPlat> terminy;
    std::unique_ptr<TFTermPlat> window;
    QString caption;
    // Starts at -1, which can't be mistaken for the 0 a new term opens with, so a dialog that
    // wasn't shown is noticed.
    int opened = -1;
};

} // namespace

TEST_F(TermPlatTest, ANewTermIsAddedOnceAndTheCursorGoesToIt)
{
    EXPECT_EQ(window->Terminy(), (QList<int>{7, 14, 30}));
    // 21 is new and adds a row. 14 is there already: entering it again gives no second row and no
    // message, just the cursor on the existing one.
    for (int days : {21, 14}) {
        SCOPED_TRACE(days);
        answer(days);
        window->acNowyExecute();
        EXPECT_EQ(caption.toStdString(), "Nowy termin płatności");
        EXPECT_EQ(opened, 0);
        EXPECT_EQ(window->Biezacy(), days);
    }
    EXPECT_EQ(rows("select termin from termplat order by 1"), "7 | 14 | 21 | 30");
    EXPECT_TRUE(prompt.texts.isEmpty());
}

TEST_F(TermPlatTest, AnEditMovesTheRowAndARefusedOneIsShownUnderBlad)
{
    select(14);
    answer(45);
    window->acEdycjaExecute();
    EXPECT_EQ(caption.toStdString(), "Edycja terminu płatności");
    EXPECT_EQ(opened, 14);
    EXPECT_EQ(window->Biezacy(), 45);
    EXPECT_EQ(rows("select termin from termplat order by 1"), "7 | 30 | 45");

    // To a number that exists: tried, refused by the key, shown.
    select(7);
    answer(30);
    window->acEdycjaExecute();
    EXPECT_EQ(rows("select termin from termplat order by 1"), "7 | 30 | 45");
    ASSERT_EQ(prompt.captions.size(), 1);
    EXPECT_EQ(prompt.captions.at(0).toStdString(), "Błąd");
    EXPECT_EQ(window->Biezacy(), 7);
}

TEST_F(TermPlatTest, DeletingAsksTwiceAndOnlyTwoYesAnswersDelete)
{
    struct Case
    {
        Prompt::StandardButton answer;
        const char *left;
        int questions;
    };
    // The cases share one table, so No has to run first: it leaves 14 in place for the Yes case to
    // delete.
    const Case cases[] = {{Prompt::No, "7 | 14 | 30", 1}, {Prompt::Yes, "7 | 30", 2}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.left);
        prompt.texts.clear();
        prompt.captions.clear();
        prompt.defaults.clear();
        prompt.answer = c.answer;
        select(14);
        window->acUsunExecute();
        EXPECT_EQ(rows("select termin from termplat order by 1"), c.left);
        ASSERT_EQ(prompt.texts.size(), c.questions);
        EXPECT_EQ(prompt.texts.at(0).toStdString(), "Czy chcesz usunąć \"termin płatności\"");
        if (c.questions == 2) {
            EXPECT_EQ(prompt.texts.at(1).toStdString(), "Potwierdzasz usunięcie \"teminu płatności\" ?");
        }
        for (const QString &caption : prompt.captions)
            EXPECT_EQ(caption.toStdString(), "Pytanie");
        // Enter on either question keeps the term.
        for (const Prompt::StandardButton d : prompt.defaults)
            EXPECT_EQ(d, Prompt::No);
    }
    EXPECT_EQ(window->Terminy(), (QList<int>{7, 30})) << "the list is read again";
}

TEST_F(TermPlatTest, ADeleteThatFailsIsShownUnderBlad)
{
    // The row vanishes once the cursor is on it, so the delete finds nothing to remove. Captions 0
    // and 1 belong to the two questions, and 2 is the error; the list read afterwards no longer
    // holds 30.
    select(30);
    exec(QStringLiteral("delete from termplat where termin = 30"));
    prompt.answer = Prompt::Yes;
    window->acUsunExecute();
    ASSERT_EQ(prompt.captions.size(), 3);
    EXPECT_EQ(prompt.captions.at(2).toStdString(), "Błąd");
    EXPECT_EQ(window->Terminy(), (QList<int>{7, 14}));
}
