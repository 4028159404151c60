// The units window, its two dialogs and the module of the action "Miary".

#include "purchases/edelivery/ui/cmiary.h"
#include "purchases/edelivery/ui/dlgmiary.h"
#include "purchases/edelivery/ui/dlgmjedn.h"
#include "purchases/edelivery/ui/dlgmzaleznosc.h"

#include "core/ui/scriptedprompt.h"
#include "purchases/edelivery/edeliveryfixture.h"
#include "support/recordedopeners.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>

#include <gtest/gtest.h>

namespace vask::purchases {
namespace {

// Shows the widget and saves its picture in the folder from VASK_SCREENSHOT_DIR, or in a folder
// under the temporary path when the variable is empty. A picture that cannot be saved fails the
// test.
void zdjecie(QWidget &w, const char *name)
{
    w.show();
    // Pending show and layout events must run before the grab, or the picture could miss the final
    // layout.
    QApplication::processEvents();
    QString folder = qEnvironmentVariable("VASK_SCREENSHOT_DIR");
    if (folder.isEmpty())
        folder = QDir::tempPath() + QStringLiteral("/vask-purchases-screens");
    // Saving an image does not create folders, so the path has to exist first.
    QDir().mkpath(folder);
    EXPECT_TRUE(w.grab().save(folder + QLatin1Char('/') + QLatin1String(name)));
}

// Keeps the module alive for the whole test, because the tests replace its PokazDialog after the
// window is open.
class MiaryOknaTest : public EDeliveryDatabaseTest
{
protected:
    void TearDown() override
    {
        // The module was built on the fixture's database and settings, so it has to go before the
        // base class takes them down.
        module.reset();
        EDeliveryDatabaseTest::TearDown();
    }
    TFMiary *open(quint8 rodzaj = 2)
    {
        // The default kind 2 is one where short names are typed freely; the dialog test below uses
        // 0 for an agency.
        module = std::make_unique<TModMiary>(db(), reg.get(), rodzaj);
        module->Uruchom();
        return module->Okno();
    }
    void select(QTableView *g, const QString &text)
    {
        // Searches row by row and selects the first row with this exact text in one of its
        // columns. A missing text fails the test without stopping it.
        for (int r = 0; r < g->model()->rowCount(); ++r)
            for (int c = 0; c < g->model()->columnCount(); ++c)
                if (g->model()->index(r, c).data().toString() == text) {
                    g->selectRow(r);
                    return;
                }
        ADD_FAILURE() << "no row " << text.toStdString();
    }
    QStringList column(QTableView *g, int c)
    {
        QStringList out;
        for (int r = 0; r < g->model()->rowCount(); ++r)
            out << g->model()->index(r, c).data().toString();
        return out;
    }

    // Gathers the texts, captions and icons of the messages, and its answer is the reply a
    // question receives.
    test::ScriptedPrompt prompt;
    std::unique_ptr<TModMiary> module;
};

TEST_F(MiaryOknaTest, TheWindowListsUnitsAndTheSelectedUnitsDependencies)
{
    TFMiary *w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(column(w->grMiary, 1), (QStringList{"karton", "sztuka", "zgrzewka"}));
    // The star in the first column marks an active unit, and the three units here are active.
    EXPECT_EQ(column(w->grMiary, 0), (QStringList{"*", "*", "*"}));
    select(w->grMiary, QStringLiteral("sztuka"));
    // Every dependency with the piece on either side, by name.
    EXPECT_EQ(column(w->grZalezn, 0), (QStringList{"Karton 12", "Zgrzewka A", "Zgrzewka B", "Zgrzewka C"}));
    EXPECT_EQ(column(w->grZalezn, 3), (QStringList{"12", "2", "4", "6"}));
    for (QAction *a : {w->acNew, w->acEdit, w->acNewZal, w->acEditZal, w->acClose})
        EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();
    w->resize(620, 520);
    zdjecie(*w, "miary.png");
}

TEST_F(MiaryOknaTest, ANewUnitIsAddedAndSelected)
{
    TFMiary *w = open();
    // Takes the place of showing the dialog: it works the controls directly and returns the
    // dialog's result, so no user input is awaited. The cast relies on acNewExecute passing a
    // TfMJednostki.
    module->PokazDialog = [](QDialog &d) {
        auto &j = static_cast<TfMJednostki &>(d);
        EXPECT_TRUE(j.cbAkt->isChecked());
        // A refused click leaves the dialog usable, so one run can go through both messages and
        // then succeed.
        j.btZatwierdz->click(); // no name yet: refused
        j.edNazwa->setText(QStringLiteral("paleta"));
        j.btZatwierdz->click(); // no short name
        j.cbNazwaSkr->setEditText(QStringLiteral("pal"));
        j.btZatwierdz->click();
        return j.result();
    };
    w->acNewExecute();
    EXPECT_EQ(prompt.texts, (QStringList{"Nie wprowadzono nazwy jednostki miary!",
                                         "Nie wprowadzono nazwy skróconej jednostki miary!"}));
    EXPECT_EQ(prompt.captions, (QStringList{"Błąd", "Błąd"}));
    EXPECT_EQ(column(w->grMiary, 1), (QStringList{"karton", "paleta", "sztuka", "zgrzewka"}));
    // After the save the window must stand on the new row, not on the one selected before.
    EXPECT_EQ(w->WybranaMiara(), module->OstatnioZapisany());
    // The columns come back joined by a space: short name "pal", then 1 for active.
    EXPECT_EQ(rows("select nazwaskr, aktywny from miary where nazwa = 'paleta'"), "pal 1");
}

TEST_F(MiaryOknaTest, AChangedDependencyIsWrittenOnlyAfterTheQuestion)
{
    TFMiary *w = open();
    select(w->grMiary, QStringLiteral("karton"));
    select(w->grZalezn, QStringLiteral("Karton 12"));
    auto setSize = [this](int size) {
        // The size is captured by value because the function is called after setSize has returned.
        module->PokazDialog = [size](QDialog &d) {
            auto &z = static_cast<TFMiaryZal &>(d);
            EXPECT_EQ(z.cbJednZak->currentText(), QStringLiteral("karton"));
            EXPECT_EQ(z.cbJednSprz->currentText(), QStringLiteral("sztuka"));
            z.edWielkosc->setValue(size);
            z.btZatwierdz->click();
            return z.result();
        };
    };
    const QString pytanie = QStringLiteral("Zmiana zależności pomiędzy jednostkami miar doprowadzą do błędów "
                                           "rozliczeń zakupów! Czy na pewno chcesz zatwierdzić te zmiany?");
    // Unchanged: no question, nothing written.
    setSize(12);
    w->acEditZalExecute();
    EXPECT_TRUE(prompt.texts.isEmpty());
    // With No, the changed size brings up the question once and the row keeps 12.
    prompt.answer = Prompt::No;
    setSize(10);
    w->acEditZalExecute();
    EXPECT_EQ(prompt.texts, QStringList{pytanie});
    EXPECT_EQ(prompt.captions, QStringList{QStringLiteral("Pytanie")});
    EXPECT_EQ(rows("select wielkosc from miaryzal where nazwa = 'Karton 12'"), "12");
    // PokazDialog still enters 10, so the same edit is repeated and just the answer differs; now
    // 12 becomes 10.
    prompt.answer = Prompt::Yes;
    w->acEditZalExecute();
    EXPECT_EQ(rows("select wielkosc from miaryzal where nazwa = 'Karton 12'"), "10");
    // The window is back on the same rows.
    EXPECT_EQ(w->grZalezn->model()->index(w->grZalezn->currentIndex().row(), 0).data().toString(),
              QStringLiteral("Karton 12"));
    EXPECT_EQ(w->grMiary->model()->index(w->grMiary->currentIndex().row(), 1).data().toString(),
              QStringLiteral("karton"));
}

TEST_F(MiaryOknaTest, ANewDependencyKeepsTheRules)
{
    TFMiary *w = open();
    module->PokazDialog = [](QDialog &d) {
        auto &z = static_cast<TFMiaryZal &>(d);
        // No unit is chosen in a new dependency, although the box offers the fixture's three
        // units.
        EXPECT_EQ(z.cbJednZak->currentIndex(), -1);
        EXPECT_EQ(z.cbJednZak->count(), 3);
        z.edNazwa->setText(QStringLiteral("Karton 1"));
        z.cbJednZak->setCurrentIndex(z.cbJednZak->findText(QStringLiteral("karton")));
        z.cbJednSprz->setCurrentIndex(z.cbJednSprz->findText(QStringLiteral("sztuka")));
        // The spin box has to accept 1, otherwise the size rule could not be reached from the
        // dialog.
        z.edWielkosc->setValue(1);
        z.btZatwierdz->click();
        // Size 24 passes the size rule, but karton to sztuka already exists as "Karton 12". The
        // pair alone decides, so a different name and size do not help.
        z.edWielkosc->setValue(24);
        z.btZatwierdz->click();
        // Zgrzewka to karton is a free pair, and the size stays 24 from the previous attempt.
        z.cbJednZak->setCurrentIndex(z.cbJednZak->findText(QStringLiteral("zgrzewka")));
        z.cbJednSprz->setCurrentIndex(z.cbJednSprz->findText(QStringLiteral("karton")));
        z.edNazwa->setText(QStringLiteral("Zgrzewka 24"));
        z.btZatwierdz->click();
        if (!z.isVisible())
            zdjecie(z, "miaryzal.png");
        return z.result();
    };
    w->acNewZalExecute();
    EXPECT_EQ(prompt.texts, (QStringList{"Wielkość zależności powinna być większa od 1!",
                                         "Zależność pomiędzy tymi jednostkami już istnieje!"}));
    // The join on jedzakid proves that the purchase unit was stored as zgrzewka, not swapped with
    // the sales unit.
    EXPECT_EQ(rows("select z.wielkosc from miaryzal z join miary m on m.id = z.jedzakid "
                   "where z.nazwa = 'Zgrzewka 24' and m.nazwa = 'zgrzewka'"),
              "24");
}

TEST_F(MiaryOknaTest, AnAgencyStationChoosesShortNamesFromTheListWithTheUnitsOwn)
{
    db::TRecMiary m{};
    m.Aktywny = true;
    m.Nazwa = "sztuka";
    m.NazwaSkr = "szt.";
    TfMJednostki agencja(0);
    agencja.SetMiary(m);
    EXPECT_FALSE(agencja.cbNazwaSkr->isEditable());
    // The 14 fixed names plus the unit's own "szt.", which is not among them, make 15. Without
    // that addition the current short name could not be shown in a list that takes no typing.
    EXPECT_EQ(agencja.cbNazwaSkr->count(), 15);
    EXPECT_EQ(agencja.cbNazwaSkr->currentText(), QStringLiteral("szt."));
    zdjecie(agencja, "mjednostki_agencja.png");

    TfMJednostki prywatna(2);
    prywatna.SetMiary(m);
    EXPECT_TRUE(prywatna.cbNazwaSkr->isEditable());
    EXPECT_EQ(prywatna.cbNazwaSkr->currentText(), QStringLiteral("szt."));
    // A typed short name comes back cut to four characters: "abcdefg" gives "abcd".
    prywatna.cbNazwaSkr->setEditText(QStringLiteral("abcdefg"));
    db::TRecMiary r{};
    prywatna.GetMiary(r);
    EXPECT_EQ(r.NazwaSkr.text(), QStringLiteral("abcd"));
    zdjecie(prywatna, "mjednostki.png");
}

TEST_F(MiaryOknaTest, WithAHeadOfficeTheWindowIsReadOnlyAndSaysSoOnce)
{
    // The setting is written before the module is made, so the window opens in its read-only
    // state.
    reg->WriteBool(QStringLiteral("DoCentrali"), QStringLiteral("Centrala"), true);
    module = std::make_unique<TModMiary>(db(), reg.get(), 2);
    module->Uruchom();
    TFMiary *w = module->Okno();
    std::vector<std::pair<int, std::function<void()>>> waiting;
    // Collects delayed calls with their delay in place of a timer, so the test need not wait. It
    // must be set before the first show, which is what asks for the delay.
    w->Opoznij = [&](int ms, std::function<void()> what) { waiting.emplace_back(ms, std::move(what)); };
    for (QAction *a : {w->acNew, w->acEdit, w->acNewZal, w->acEditZal})
        EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
    EXPECT_TRUE(w->acClose->isEnabled());
    // Showing the window a second time must not queue the notice again.
    w->show();
    w->hide();
    w->show();
    ASSERT_EQ(waiting.size(), 1u);
    EXPECT_EQ(waiting.front().first, 1000);
    // Nothing is shown until the delayed call runs; the next line runs it by hand.
    EXPECT_TRUE(prompt.texts.isEmpty());
    waiting.front().second();
    EXPECT_EQ(prompt.texts, QStringList{QStringLiteral("Zmiana ustawień możliwa jest wyłącznie z poziomu Centrali")});
    EXPECT_EQ(prompt.captions, QStringList{QStringLiteral("Informacja")});
    EXPECT_EQ(prompt.icons, QList<Prompt::Icon>{Prompt::Warning});
    zdjecie(*w, "miary_centrala.png");
}

TEST_F(MiaryOknaTest, TheActionMiaryOpensTheModule)
{
    test::RecordedOpeners openers;
    RegisterMiaryOpeners(openers);
    EXPECT_TRUE(openers.Has(QStringLiteral("acMiary")));
    // From the delivery dialog: a window of its own, the module going with it.
    QPointer<TFMiary> w = OtworzMiary(db(), reg.get(), 2, nullptr);
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isWindow());
    EXPECT_TRUE(w->isVisible());
    w->close();
    QApplication::processEvents();
    // processEvents leaves deferred deletions pending when no event loop is running, so they are
    // sent explicitly before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(w);
}

} // namespace
} // namespace vask::purchases
