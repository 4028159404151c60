// The limits frame, the limit dialogs, the scope and the set windows driven
// through their widgets.

#include "core/settings/multilangman.h"
#include "core/ui/numericedit.h"
#include "db/sql/transaction.h"
#include "discounts/limits/tdmlimity.h"
#include "discounts/limits/ui/flimityeddlg.h"
#include "discounts/limits/ui/flimitypre.h"
#include "discounts/limits/ui/frmlimityed.h"
#include "discounts/limits/ui/frmzakresart.h"
#include "discounts/limits/ui/limitywidgets.h"
#include "support/testvalues.h"

#include "../core/ui/scriptedprompt.h"
#include "support/testdatabase.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include <deque>

using namespace vask;
using namespace vask::discounts::limits;
using namespace vask::test;
using vask::test::C;

namespace {

// The rows of a grid's model, cells joined by ";" and rows by " | ".
std::string cells(const QStandardItemModel *m)
{
    QStringList out;
    for (int r = 0; r < m->rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < m->columnCount(); ++c)
            row << m->index(r, c).data().toString();
        out << row.join(QLatin1Char(';'));
    }
    return out.join(QStringLiteral(" | ")).toStdString();
}

// Column titles in index order, so comparing the whole list also checks the order of the columns.
QStringList headers(const QStandardItemModel *m)
{
    QStringList out;
    for (int c = 0; c < m->columnCount(); ++c)
        out << m->headerData(c, Qt::Horizontal).toString();
    return out;
}

// Runs the frame and its dialogs without a modal loop. A test queues one script per expected
// window with then(), then clicks the button that opens it. The hook installed in SetUp hands each
// window to the script at the front of the queue, so scripts must be queued in the order in which
// the windows open.
class LimityWidgetsTest : public StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be
        // tested here before the database is used.
        if (HasFatalFailure())
            return;
        // Items 10 and 11 differ in kind (1 and 2) and share group 7. Expected scope texts such as
        // "Art ON" and "Grupa Paliwa" are built from these names.
        exec(QStringLiteral("insert into poztow (id, typpoztow, grupaid, nazwa) values (10, 1, 7, 'ON'), (11, 2, 7, 'Kawa');"
                            "insert into grupypoztow (id, aktywny, nazwa, dzialid, nr) values (7, 1, 'Paliwa', 0, 'P')"));
        // Takes the place of the modal loop: the script runs at once, inside the click that opened
        // the window. The former hook is kept for TearDown.
        m_old = SetUruchomModalnie([this](QDialog &d) {
            // A window nobody queued fails the test and is answered as cancelled, so the code
            // under test goes on instead of waiting for input.
            if (dialogs.empty()) {
                ADD_FAILURE() << "unexpected window " << d.windowTitle().toStdString();
                return int(QDialog::Rejected);
            }
            // The script leaves the queue before it runs, because it may open windows of its own;
            // those then find their own script at the front.
            auto next = std::move(dialogs.front());
            dialogs.pop_front();
            next(d);
            // The answer is whatever the window's own buttons set. A script that presses nothing
            // leaves the initial result of a QDialog, 0, which equals Rejected.
            return d.result();
        });
        dm = std::make_unique<TdmLimity>(db());
    }
    void TearDown() override
    {
        // The hook captures this fixture, so it must be taken out before the fixture is gone. The
        // data module goes next, while the database it was built on is still there.
        SetUruchomModalnie(m_old);
        dm.reset();
        // Scripts left over mean that an expected window did not open, which would otherwise pass
        // unnoticed.
        EXPECT_TRUE(dialogs.empty()) << dialogs.size() << " windows were not shown";
        StationDatabaseTest::TearDown();
    }

    // The next modal window: its type is checked, then 'drive' works its widgets.
    template <class Dlg> void then(std::function<void(Dlg &)> drive)
    {
        // Wraps the typed script so that scripts for different dialogs fit in one queue. With a
        // window of another type the assertion leaves just this lambda: the script is skipped and
        // the window's result stays as it was.
        dialogs.push_back([drive = std::move(drive)](QDialog &d) {
            auto *dlg = dynamic_cast<Dlg *>(&d);
            ASSERT_NE(dlg, nullptr) << "another window: " << d.windowTitle().toStdString();
            drive(*dlg);
        });
    }

    // Plays the host of the frame: Zapisz() writes inside a transaction opened here, and the
    // commit is the caller's job.
    void save(TfrmLimityEdFrame &f)
    {
        db::Transaction tx(db());
        f.Zapisz();
        ASSERT_TRUE(tx.commit());
    }

    ScriptedPrompt prompt;
    // First in, first out; a script may add to it while it runs.
    std::deque<std::function<void(QDialog &)>> dialogs;
    std::function<int(QDialog &)> m_old;
    // Handed to the frames and set windows as a plain pointer or reference, so it has to outlive
    // them.
    std::unique_ptr<TdmLimity> dm;
};

TEST_F(LimityWidgetsTest, FrameShowsTheOwnersLimitsOnTwoPagesWithTheirColumns)
{
    // Four limits of three owners: contractor 5 has one of each sort, car 7 and driver 9 one each.
    // typ_jedn_odn picks the page, 'O' for the renewable and 'J' for the one-off, and typ_il_war
    // is shown in the "Rodz" column.
    exec(QStringLiteral(
        "insert into limity (typ_jedn_odn, typ_il_war, limit_jedn_pocz, limit_jedn_pozostaly, kontrahid, grupapoztowid) values"
        " ('J', 'W', 1500.5, 20, 5, 7);"
        "insert into limity (typ_jedn_odn, typ_il_war, limit_mies, limit_tyg, limit_dzienny, limit_jednorazowy, kontrahid, poztowid)"
        " values ('O', 'I', 1000, 200, 100, 50, 5, 10);"
        "insert into limity (typ_jedn_odn, typ_il_war, limit_jedn_pocz, autoid, typpoztow) values ('J', 'W', 7, 7, 8);"
        "insert into limity (typ_jedn_odn, typ_il_war, limit_jedn_pocz, kierowcaid) values ('J', 'W', 9, 9)"));
    // Building the frame loads nothing; it stays inactive until Otworz() names an owner.
    TfrmLimityEdFrame f(db(), nullptr, dm.get());
    EXPECT_FALSE(f.Active());
    EXPECT_EQ(f.pcLimity->currentIndex(), 0);
    EXPECT_EQ(f.pcLimity->tabText(0), QStringLiteral("Limity odnawialne"));
    EXPECT_EQ(f.pcLimity->tabText(1), QStringLiteral("Limity jednorazowe"));
    EXPECT_EQ(headers(f.mdOdnawialne), (QStringList{QStringLiteral("Rodz"), QStringLiteral("Zakres"), QStringLiteral("Miesięczny"),
                                                    QStringLiteral("Tygodniowy"), QStringLiteral("Dzienny"), QStringLiteral("Jednorazowy")}));
    EXPECT_EQ(headers(f.mdJednorazowe), (QStringList{QStringLiteral("Rodz"), QStringLiteral("Stan początkowy"),
                                                     QStringLiteral("Stan obecny"), QStringLiteral("Zakres")}));
    // The arguments are contractor, car and driver, with 0 for none. Both grids are filled by this
    // one call, whichever page is in front.
    f.Otworz(5, 0, 0);
    EXPECT_TRUE(f.Active());
    EXPECT_EQ(cells(f.mdOdnawialne), "I;Art ON;1\u00a0000,00;200,00;100,00;50,00");
    f.pcLimity->setCurrentIndex(1);
    EXPECT_EQ(cells(f.mdJednorazowe), "W;1\u00a0500,50;20,00;Grupa Paliwa");
    // The owner's precedence: driver, else contractor without a car, else the car.
    f.Otworz(5, 7, 9);
    // All three owners are given and the driver's limit of 9 is shown. A null remaining amount
    // gives an empty cell, and a row without item, group or kind reads "Wszystko".
    EXPECT_EQ(cells(f.mdJednorazowe), "W;9,00;;Wszystko");
    f.Otworz(5, 7, 0);
    // With contractor 5 and car 7 the car's limit of 7 appears, although the contractor has limits
    // too; kind 8 reads "wszystkie usługi".
    EXPECT_EQ(cells(f.mdJednorazowe), "W;7,00;;wszystkie usługi");

    f.SetReadOnly(true);
    for (QPushButton *b : {f.bNowy, f.bEdycja, f.bUsun, f.bDefinicje})
        EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
    EXPECT_FALSE(f.acZastapLimity->isEnabled());
    EXPECT_FALSE(f.acDodajDoLimitow->isEnabled());
    // A disabled button ignores click(). The script queue is empty here, so a window opening in
    // spite of that would fail the test through the hook.
    f.bNowy->click(); // no window
    f.SetReadOnly(false);
    EXPECT_TRUE(f.bDefinicje->isEnabled());
    EXPECT_TRUE(f.acDodajDoLimitow->isEnabled());
}

// Takes a one-off limit from new through a cancelled edit to deletion, comparing grid and table
// along the way: the grid changes at once, the table when the host saves.
TEST_F(LimityWidgetsTest, OneOffLimitThroughItsDialog)
{
    TfrmLimityEdFrame f(db(), nullptr, dm.get());
    // The host's user number takes precedence for stamping rows; it comes back as the last column,
    // 3, in the query after the save.
    f.SetUserId([] { return qint64(3); });
    f.Otworz(5, 0, 0);
    // bNowy, bEdycja and bUsun work on the page in front, so this choice decides that the one-off
    // dialog opens and not the renewable one.
    f.pcLimity->setCurrentIndex(1);
    then<TfLimityEdJednDlg>([](TfLimityEdJednDlg &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Edycja limitu"));
        EXPECT_TRUE(d.rbWartosciowy->isChecked());
        // isHidden() is used because the hook does not show the window: isVisible() would be false
        // for every child, hidden on purpose or not.
        EXPECT_FALSE(d.lblStanPozos->isHidden());
        // "ilościowy" fixes the scope to one item, "wartościowy" unlocks it and keeps the item.
        d.rbIlosciowy->click();
        EXPECT_TRUE(d.frmZakres->rbArtykul->isChecked());
        EXPECT_FALSE(d.frmZakres->rbWszystko->isEnabled());
        EXPECT_FALSE(d.frmZakres->pnArtykul->isHidden());
        EXPECT_TRUE(d.frmZakres->pnGrupa->isHidden());
        EXPECT_EQ(d.frmZakres->eArtykul->text(), QStringLiteral("wybierz"));
        d.rbWartosciowy->click();
        EXPECT_TRUE(d.frmZakres->rbWszystko->isEnabled());
        EXPECT_TRUE(d.frmZakres->rbArtykul->isChecked());
        // Without an item the scope is refused and the window stays open.
        d.bZatwierdz->click();
        // The refusal shows in two places: the result here, and the single prompt text compared
        // after the window is done.
        EXPECT_NE(d.result(), QDialog::Accepted);
        // Stands in for the item chooser. The reference brings in the current item, 0 for none,
        // and takes back the chosen one; true means that a choice was made.
        d.frmZakres->wybierzPozTow = [](qint64 &p) {
            EXPECT_EQ(p, 0);
            p = 10;
            return true;
        };
        d.frmZakres->bArtykul->click();
        EXPECT_EQ(d.frmZakres->eArtykul->text(), QStringLiteral("ON"));
        // The start is copied into the remaining amount; more remaining than the start is cut.
        d.eStanPocz->setAsCurrency(C("500"));
        // Typing the start of 500 fills the remaining amount with 500 as well, so a new limit
        // begins unused.
        EXPECT_EQ(d.eStanPozos->AsCurrency(), C("500"));
        d.eStanPozos->setAsCurrency(C("800"));
        d.bZatwierdz->click();
        // The cut happens on confirming, not while typing: 800 remaining against a start of 500
        // becomes 500, without a message.
        EXPECT_EQ(d.eStanPozos->AsCurrency(), C("500"));
        EXPECT_EQ(d.result(), QDialog::Accepted);
    });
    f.bNowy->click();
    EXPECT_EQ(prompt.texts, QStringList{QStringLiteral("Nie wybrano pozycji towarowej!")});
    // The new row is in the grid before anything is saved.
    EXPECT_EQ(cells(f.mdJednorazowe), "W;500,00;500,00;Art ON");
    save(f);
    // The owner went into kontrahid and the chosen item into poztowid; the amounts have four
    // decimals in the table.
    EXPECT_EQ(rows("select typ_jedn_odn, typ_il_war, limit_jedn_pocz, limit_jedn_pozostaly, kontrahid, poztowid, uzytkownikid from limity"),
              "J W 500.0000 500.0000 5 10 3");

    // A cancelled edit changes nothing; the grid's row is the one edited.
    then<TfLimityEdJednDlg>([](TfLimityEdJednDlg &d) {
        EXPECT_EQ(d.eStanPocz->AsCurrency(), C("500"));
        EXPECT_EQ(d.frmZakres->eArtykul->text(), QStringLiteral("ON"));
        d.eStanPocz->setAsCurrency(C("1"));
        d.bAnuluj->click();
    });
    f.grJednorazowe->selectRow(0);
    f.bEdycja->click();
    EXPECT_EQ(cells(f.mdJednorazowe), "W;500,00;500,00;Art ON");
    // The 1 typed before cancelling must neither reach the row nor mark the limits as changed, or
    // the host would save for nothing.
    EXPECT_FALSE(f.Logic().Modified());
    // Deleting asks first.
    prompt.answer = Prompt::No;
    // With the answer No the row stays. The Yes below takes it out of the grid, and the table
    // loses it with the following save.
    f.bUsun->click();
    EXPECT_EQ(prompt.texts.last(), QStringLiteral("Czy usunąć wybrany limit?"));
    EXPECT_EQ(f.mdJednorazowe->rowCount(), 1);
    prompt.answer = Prompt::Yes;
    f.bUsun->click();
    EXPECT_EQ(f.mdJednorazowe->rowCount(), 0);
    save(f);
    EXPECT_EQ(rows("select count(*) from limity"), "0");
}

// Covers the rules between the four renewable amounts, the refusal of zero, and the mode with a
// visit limit alone, including how that mode comes back after saving.
TEST_F(LimityWidgetsTest, RenewableLimitCascadeZeroAndVisitOnly)
{
    TfrmLimityEdFrame f(db(), nullptr, dm.get());
    f.Otworz(0, 7, 0);
    then<TfLimityEdOdnDlg>([&](TfLimityEdOdnDlg &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Edycja limitu odnawialnego"));
        // Entered from the shortest period to the longest, so that each amount is at least as
        // large as the one before it.
        d.eDzienny->setAsCurrency(C("100"));
        d.eTygodniowy->setAsCurrency(C("200"));
        d.eMiesieczny->setAsCurrency(C("1000"));
        d.eWizyty->setAsCurrency(C("250"));
        // A visit limit of 250 lifts the day from 100 and the week from 200, since a longer period
        // may not allow less than one visit. The month, at 1000, is already high enough and stays.
        EXPECT_EQ(d.eDzienny->AsCurrency(), C("250"));
        EXPECT_EQ(d.eTygodniowy->AsCurrency(), C("250"));
        EXPECT_EQ(d.eMiesieczny->AsCurrency(), C("1000"));
        d.eWizyty->setAsCurrency(C("20")); // lowering leaves the others
        EXPECT_EQ(d.eDzienny->AsCurrency(), C("250"));
        // A period lowered to 0 is refused, the window stays open.
        d.eMiesieczny->setAsCurrency(C("0"));
        d.bZatwierdz->click();
        EXPECT_NE(d.result(), QDialog::Accepted);
        EXPECT_EQ(prompt.texts.last(), QStringLiteral("Żaden z limitów nie może mieć wartości 0!"));
        // "typ artykułu" without a kind is refused too.
        d.eMiesieczny->setAsCurrency(C("1000"));
        d.frmZakres->rbTyp->click();
        EXPECT_FALSE(d.frmZakres->pnTyp->isHidden());
        // Choosing "typ artykułu" selects no kind by itself; -1 is the combo box's index for no
        // selection.
        EXPECT_EQ(d.frmZakres->cbTyp->currentIndex(), -1);
        d.bZatwierdz->click();
        EXPECT_NE(d.result(), QDialog::Accepted);
        EXPECT_EQ(prompt.texts.last(), QStringLiteral("Nie wybrano typu pozycji towarowej!"));
        d.frmZakres->cbTyp->setCurrentIndex(0);
        d.bZatwierdz->click();
        EXPECT_EQ(d.result(), QDialog::Accepted);
    });
    f.bNowy->click();
    // The columns run month, week, day, visit. The visit shows the later 20 while day and week
    // kept the 250 they were lifted to; index 0 of the kinds gave "wszystkie paliwa".
    EXPECT_EQ(cells(f.mdOdnawialne), "W;wszystkie paliwa;1\u00a0000,00;250,00;250,00;20,00");

    // Only the visit: the periods are hidden and stored as 9 999 999 999 999.
    then<TfLimityEdOdnDlg>([](TfLimityEdOdnDlg &d) {
        d.cbTylkoWizyty->click();
        for (QWidget *w : std::initializer_list<QWidget *>{d.eDzienny, d.lblDzienny, d.eTygodniowy, d.eMiesieczny, d.lblMiesieczny})
            EXPECT_TRUE(w->isHidden());
        d.frmZakres->rbGrupa->click();
        // Same contract as the item chooser: the group number is returned through the reference,
        // and true accepts it.
        d.frmZakres->wybierzGrupe = [](qint64 &g) { g = 7; return true; };
        d.frmZakres->bGrupa->click();
        EXPECT_EQ(d.frmZakres->eGrupa->text(), QStringLiteral("Paliwa"));
        d.eWizyty->setAsCurrency(C("100"));
        d.bZatwierdz->click();
        EXPECT_EQ(d.result(), QDialog::Accepted);
    });
    f.bNowy->click();
    // Writes both new limits in one transaction; the group condition in the query below picks out
    // the second.
    save(f);
    EXPECT_EQ(rows("select limit_mies, limit_tyg, limit_dzienny, limit_jednorazowy, autoid, grupapoztowid from limity"
                   " where grupapoztowid = 7"),
              "9999999999999.0000 9999999999999.0000 9999999999999.0000 100.0000 7 7");
    // Loads the limits again from the table, so the checks in the next window concern what was
    // stored and not what the first dialog still held.
    f.Otworz(0, 7, 0);
    then<TfLimityEdOdnDlg>([](TfLimityEdOdnDlg &d) {
        // The tick is set again from the stored limit, and the period fields are hidden along with
        // it.
        EXPECT_TRUE(d.cbTylkoWizyty->isChecked());
        EXPECT_TRUE(d.eDzienny->isHidden());
        EXPECT_EQ(d.eWizyty->AsCurrency(), C("100"));
        EXPECT_TRUE(d.frmZakres->rbGrupa->isChecked());
        d.bAnuluj->click();
    });
    // Row 1 is the group limit, created after the one for all fuels.
    f.grOdnawialne->selectRow(1);
    f.bEdycja->click();
}

TEST_F(LimityWidgetsTest, DuplicateScopeOnSaveAndTheEditsComeBack)
{
    TfrmLimityEdFrame f(db(), nullptr, dm.get());
    f.Otworz(5, 0, 0);
    f.pcLimity->setCurrentIndex(1);
    // Neither script touches the scope, so both limits keep the default one and collide for
    // contractor 5. The grid accepts this; the check comes with saving.
    for (int i = 0; i < 2; ++i)
        then<TfLimityEdJednDlg>([](TfLimityEdJednDlg &d) {
            d.eStanPocz->setAsCurrency(C("100"));
            d.bZatwierdz->click();
        });
    f.bNowy->click();
    f.bNowy->click();
    ASSERT_EQ(f.mdJednorazowe->rowCount(), 2);
    {
        db::Transaction tx(db());
        // Zapisz() reports the duplicate by throwing, which leaves the open transaction to the
        // host. The order for the host is to catch, roll back, then call RestoreUpdates().
        try {
            f.Zapisz();
            FAIL() << "saved";
        } catch (const std::runtime_error &e) {
            EXPECT_EQ(QString::fromStdString(e.what()),
                      QStringLiteral("Podczas zapisu limitów wykryto, że zdefiniowano więcej niż jeden limit dla tego samego "
                                     "zakresu artykułów. Proszę sprawdzić poprawność wprowadzonych danych!"));
        }
        tx.rollback();
    }
    // Brings the unsaved edits back after the failed save: the grid holds both rows while the
    // table is still empty, so the user can correct them.
    f.RestoreUpdates();
    EXPECT_EQ(f.mdJednorazowe->rowCount(), 2);
    EXPECT_EQ(rows("select count(*) from limity"), "0");
    // The refresh of the navigator asks; No keeps the edits.
    prompt.answer = Prompt::No;
    // Reloading would drop pending edits, hence the question. After Yes the grid shows the table's
    // state, which is no rows at all.
    f.nvJednorazowe->bRefresh->click();
    EXPECT_EQ(prompt.texts.last(),
              QStringLiteral("Odświeżenie danych spowowduje utratę wprowadzonych zmian! Czy chcesz kontynuować?"));
    EXPECT_EQ(f.mdJednorazowe->rowCount(), 2);
    prompt.answer = Prompt::Yes;
    f.nvJednorazowe->bRefresh->click();
    EXPECT_EQ(f.mdJednorazowe->rowCount(), 0);
}

// Starts with three limits of car 7, replaces them with the set "flota", saves, and then adds the
// set "auta" to what is there.
TEST_F(LimityWidgetsTest, DefinitionsMenuReplacesOrAddsTheChosenSet)
{
    exec(QStringLiteral(
        "insert into limity (typ_jedn_odn, typ_il_war, limit_jedn_pocz, autoid, typpoztow) values"
        " ('J', 'W', 1, 7, 1), ('J', 'W', 2, 7, 2), ('O', 'W', 3, 7, 8);"
        "insert into limity_defn (limity_defn_id, nazwa) values (3, 'auta'), (4, 'flota');"
        "insert into limity_defp (limity_defn_id, typ_jedn_odn, typ_il_war, limit_jedn_pocz, typpoztow) values (4, 'J', 'W', 40, 1);"
        "insert into limity_defp (limity_defn_id, typ_jedn_odn, typ_il_war, limit_mies, limit_tyg, limit_dzienny, limit_jednorazowy, poztowid)"
        " values (4, 'O', 'I', 300, 200, 100, 50, 10);"
        "insert into limity_defp (limity_defn_id, typ_jedn_odn, typ_il_war, limit_jedn_pocz, typpoztow) values (3, 'J', 'W', 5, 8)"));
    // This frame gets no SetUserId(), so the logged-in user's 6 has to turn up in uzytkownikid.
    TRecUzytkownikDesc user;
    user.ID = 6;
    SetUzytkownikDesc(user); // rows are stamped with the logged-in user unless the host says otherwise
    TfrmLimityEdFrame f(db(), nullptr, dm.get());
    f.Otworz(0, 7, 0);
    f.bDefinicje->click();
    ASSERT_TRUE(f.pmDefinicje->isVisible());
    EXPECT_EQ(f.pmDefinicje->actions().at(0)->text(), QStringLiteral("Zastąp istniejące limity"));
    EXPECT_EQ(f.pmDefinicje->actions().at(1)->text(), QStringLiteral("Dodaj do istniejących limitów"));
    // The menu opens without blocking and would stay open, so it is closed by hand and its actions
    // are triggered directly below.
    f.pmDefinicje->hide();

    // Cancelling the chooser changes nothing.
    then<TfLimityPreWyborDlg>([](TfLimityPreWyborDlg &d) { d.bAnuluj->click(); });
    f.acZastapLimity->trigger();
    EXPECT_FALSE(f.Logic().Modified());

    then<TfLimityPreWyborDlg>([](TfLimityPreWyborDlg &d) {
        // The sets are listed by name, which makes row 1 "flota", the set with number 4.
        EXPECT_EQ(cells(d.model), "auta | flota");
        d.grZestawy->selectRow(1);
        d.bWybierz->click();
        EXPECT_EQ(d.result(), QDialog::Accepted);
    });
    // Replacing covers both pages, not just the one in front: the two old one-off limits and the
    // old renewable one all give way to the set's two rows.
    f.acZastapLimity->trigger();
    EXPECT_EQ(cells(f.mdOdnawialne), "I;Art ON;300,00;200,00;100,00;50,00");
    save(f);
    ClearUzytkownikDesc();
    // A set row has no remaining amount, so the one-off limit starts with remaining 40 equal to
    // its start of 40, and the renewable one has null in both. The car is filled in as owner, and
    // scope columns not in use are written as 0.
    EXPECT_EQ(rows("select typ_jedn_odn, limit_jedn_pocz, limit_jedn_pozostaly, autoid, typpoztow, poztowid, uzytkownikid"
                   " from limity order by id"),
              "J 40.0000 40.0000 7 1 0 6 | O null null 7 0 10 6");

    then<TfLimityPreWyborDlg>([](TfLimityPreWyborDlg &d) {
        // "au" matches "auta", so bWybierz takes set 3 although no row was selected explicitly.
        d.eSzukaj->setText(QStringLiteral("au")); // the incremental search moves the cursor
        d.bWybierz->click();
    });
    f.acDodajDoLimitow->trigger();
    f.pcLimity->setCurrentIndex(1);
    // Adding keeps the 40 from the replaced set and appends the 5 of "auta" behind it.
    EXPECT_EQ(cells(f.mdJednorazowe), "W;40,00;40,00;wszystkie paliwa | W;5,00;5,00;wszystkie usługi");
}

// Loads some of the frame's texts from a language file and checks that they replace the built-in
// ones key by key.
TEST_F(LimityWidgetsTest, TextsByKeyOfTheFrame)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The manager below gets the path without extension and the language separately, so the file
    // must be called vask.PL.
    QFile file(dir.path() + QStringLiteral("/vask.PL"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("[frameLimityEd]\r\nsLimityEdTabLimityOdnawialne=Stałe\r\nsLimityEdBrColZakres=Obszar\r\n"
                              "sLimityEdTxtZastapLimity=Podmień\r\nsLimityEdTxtArtykul=Towar\r\n")
                   .toUtf8());
    file.close();
    SetMultiLangGlobal(std::make_unique<TMultiLangManager>(dir.path() + QStringLiteral("/vask"), QStringLiteral("PL")));
    // The texts are taken over into shared storage here, which is why the manager can be dropped
    // before the frame is built.
    WczytajTekstyLimityEd();
    SetMultiLangGlobal(nullptr);
    exec(QStringLiteral("insert into limity (typ_jedn_odn, typ_il_war, limit_mies, limit_tyg, limit_dzienny, limit_jednorazowy,"
                        " kontrahid, poztowid) values ('O', 'W', 4, 3, 2, 1, 5, 10)"));
    {
        TfrmLimityEdFrame f(db(), nullptr, dm.get());
        f.Otworz(5, 0, 0);
        EXPECT_EQ(f.pcLimity->tabText(0), QStringLiteral("Stałe"));
        // This key is not in the file, so the built-in text stays.
        EXPECT_EQ(f.pcLimity->tabText(1), QStringLiteral("Limity jednorazowe"));
        EXPECT_EQ(f.mdOdnawialne->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Obszar"));
        EXPECT_EQ(f.acZastapLimity->text(), QStringLiteral("Podmień"));
        // The item prefix is one of the texts too: "Towar" in place of "Art", followed by the
        // item's name.
        EXPECT_EQ(f.mdOdnawialne->index(0, 1).data().toString(), QStringLiteral("Towar ON"));
    }
    // The texts are shared by the whole process. Without this reset, tests running later would
    // find "Stałe" and "Towar" in place of the labels they expect.
    LimityEdTeksty() = TekstyLimityEd{};
}

// Drives the list of sets and its editor: cancel, create, view, edit and choose, with amount
// dialogs opened from inside the editor.
TEST_F(LimityWidgetsTest, SetListAndSetEditor)
{
    // Used directly and not run as a modal window, so it takes no script; the windows opened by
    // its buttons do.
    TfLimityPreWyborDlg w(*dm);
    w.bWybierz->click(); // an empty list does not close
    EXPECT_NE(w.result(), QDialog::Accepted);

    // A new set cancelled leaves nothing.
    then<TfLimityPreEditDlg>([](TfLimityPreEditDlg &e) {
        e.eNazwa->setText(QStringLiteral("x"));
        e.bAnuluj->click();
    });
    w.bNowy->click();
    EXPECT_EQ(rows("select count(*) from limity_defn"), "0");

    // Two one-off and one renewable row; an empty name is refused first.
    then<TfLimityPreEditDlg>([this](TfLimityPreEditDlg &e) {
        // This script captures the fixture because it queues scripts itself: they are added while
        // the editor is being driven and used up by its bDodaj clicks.
        EXPECT_EQ(e.windowTitle(), QStringLiteral("Edycja limitu predefiniowanego"));
        // The editor has its pages the other way round from the frame: one-off limits come first
        // here.
        EXPECT_EQ(e.pcLimity->currentIndex(), 0);
        EXPECT_EQ(e.pcLimity->tabText(0), QStringLiteral("Limity jednorazowe"));
        EXPECT_EQ(e.bAnuluj->text(), QStringLiteral("Anuluj"));
        for (const char *amount : {"100", "7"})
            then<TfLimityEdJednDlg>([amount](TfLimityEdJednDlg &d) {
                // A set describes limits still to be given out, so there is no remaining amount to
                // enter.
                EXPECT_TRUE(d.eStanPozos->isHidden());
                EXPECT_TRUE(d.lblStanPozos->isHidden());
                d.eStanPocz->setAsCurrency(C(amount));
                d.frmZakres->rbTyp->click();
                // The index follows the amount so that the rows can be told apart: 100 gets index
                // 1, "wszystkie artykuły", and 7 gets index 2, "wszystkie usługi".
                d.frmZakres->cbTyp->setCurrentIndex(QString::fromLatin1(amount) == QLatin1String("7") ? 2 : 1);
                d.bZatwierdz->click();
            });
        e.bDodaj->click();
        e.bDodaj->click();
        EXPECT_EQ(cells(e.mdJednorazowe), "W;100,00;wszystkie artykuły | W;7,00;wszystkie usługi");
        e.pcLimity->setCurrentIndex(1);
        then<TfLimityEdOdnDlg>([](TfLimityEdOdnDlg &d) {
            d.eWizyty->setAsCurrency(C("20"));
            d.bZatwierdz->click();
        });
        e.bDodaj->click();
        // Just the visit was entered; the rule that longer periods may not be lower lifts the
        // other three to 20.
        EXPECT_EQ(cells(e.mdOdnawialne), "W;wszystko;20,00;20,00;20,00;20,00");
        e.bZatwierdz->click();
        // The missing name keeps the editor open with its rows, so naming the set and confirming
        // again is enough.
        EXPECT_NE(e.result(), QDialog::Accepted);
        EXPECT_EQ(prompt.texts.last(), QStringLiteral("Nie podano nazwy!"));
        e.eNazwa->setText(QStringLiteral("flota"));
        e.bZatwierdz->click();
        EXPECT_EQ(e.result(), QDialog::Accepted);
    });
    w.bNowy->click();
    EXPECT_EQ(rows("select nazwa from limity_defn"), "flota");
    EXPECT_EQ(rows("select typ_jedn_odn, count(*) from limity_defp group by 1 order by 1"), "J 2 | O 1");
    // The list reloads itself after the editor has saved.
    EXPECT_EQ(cells(w.model), "flota");

    // "Pokaż" of the set under the cursor: rows on their pages, only closing.
    exec(QStringLiteral("insert into limity_defn (limity_defn_id, nazwa) values (90, 'auta');"
                        "insert into limity_defp (limity_defn_id, typ_jedn_odn, typ_il_war, limit_jedn_pocz, poztowid)"
                        " values (90, 'J', 'I', 3, 11)"));
    // Set 90 was inserted by SQL behind the window's back, so it appears after a refresh. By name
    // "auta" comes first, which moves "flota" to row 1.
    w.nvZestawy->bRefresh->click();
    EXPECT_EQ(cells(w.model), "auta | flota");
    w.grZestawy->selectRow(1);
    then<TfLimityPreEditDlg>([](TfLimityPreEditDlg &e) {
        EXPECT_EQ(e.eNazwa->text(), QStringLiteral("flota"));
        EXPECT_EQ(e.mdJednorazowe->rowCount(), 2);
        EXPECT_TRUE(e.bZatwierdz->isHidden());
        EXPECT_EQ(e.bAnuluj->text(), QStringLiteral("Zamknij"));
        // Viewing locks the editor: adding is disabled, and the click below must open no window,
        // as no script is queued for one.
        EXPECT_FALSE(e.bDodaj->isEnabled());
        e.bDodaj->click(); // no window
        e.bAnuluj->click();
    });
    w.bPokaz->click();

    // "Edycja" opens the rows of the set under the cursor.
    w.grZestawy->selectRow(0);
    then<TfLimityPreEditDlg>([](TfLimityPreEditDlg &e) {
        EXPECT_EQ(e.eNazwa->text(), QStringLiteral("auta"));
        EXPECT_EQ(cells(e.mdJednorazowe), "I;3,00;ar. Kawa");
        e.pcLimity->setCurrentIndex(1);
        EXPECT_EQ(e.mdOdnawialne->rowCount(), 0);
        e.bAnuluj->click();
    });
    w.bEdycja->click();

    w.grZestawy->selectRow(1);
    w.bWybierz->click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    // After an accepted choice the caller reads the set from the logic object, which follows the
    // grid's selection.
    EXPECT_EQ(w.Logic().Limity_Nazwa(), QStringLiteral("flota"));
}

} // namespace
