// The goods catalogue window and its chooser, offscreen over a station
// database: the boxes drive the list, the delete button follows "Pokaż
// usunięte", the chooser hides the item operations, the catalogue module
// opens its browser and drives the wait window, the context menu and the
// function keys, column titles choosing the order, the VAT column, the GTU
// and base-price actions and the texts by key.

#include "goods/card/ui/fpoztowadmin.h"

#include "../core/ui/scriptedprompt.h"
#include "support/recordedopeners.h"
#include "core/settings/multilangman.h"
#include "core/util/uzytkownikdesc.h"
#include "support/builders.h"
#include "support/mdihost.h"
#include "support/testdatabase.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::goods;
using namespace vask::test;

namespace {

// Each test gets two active items, Cola and the service Mycie, and the inactive Stara. Nobody is
// logged in unless a test calls prawa, so by default the actions that need a right are disabled.
class PozTowAdminFormTest : public StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        addGoods(db(), {.ID = 1, .Nazwa = "Cola", .IndTow = "A1", .CenaSprzedazy = 500});
        addGoods(db(), {.ID = 2, .Nazwa = "Mycie", .IndTow = "U1", .CenaSprzedazy = 2000, .TypPozTow = 8});
        addGoods(db(), {.ID = 3, .Aktywny = false, .Nazwa = "Stara", .IndTow = "D1", .CenaSprzedazy = 100});
        exec(QStringLiteral("insert into kodkreskowy (id, tableid, recid, kodkresk, ilosc, dodid) values "
                            "(0, 2, 1, 'K1', 1, 0), (0, 2, 1, 'K2', 1, 0), (0, 2, 1, 'K3', 1, 0)"));
    }
    void TearDown() override
    {
        // The user and the language manager are global to the process; left in place, they would
        // give rights and texts to the tests that follow.
        ClearUzytkownikDesc();
        SetMultiLangGlobal(nullptr);
        StationDatabaseTest::TearDown();
    }
    // Logs in a user with the given bits in word 12 of the rights. The tests call it before they
    // build the window whose buttons they check.
    void prawa(quint32 word12)
    {
        TRecUzytkownikDesc u;
        u.ID = 9;
        u.Uprawnienia[12] = qint32(word12);
        SetUzytkownikDesc(u);
    }
};

QStringList tytuly(QTableView *g)
{
    QStringList out;
    for (int c = 0; c < g->model()->columnCount(); ++c)
        out << g->model()->headerData(c, Qt::Horizontal).toString();
    return out;
}

// The click lands 5 pixels inside the left edge of the section, at half its height. The header
// needs real geometry for this, so the window has to be shown first. Mouse events go to the
// viewport because QHeaderView is a scroll area.
void klikTytul(QTableView *g, int c)
{
    QHeaderView *h = g->horizontalHeader();
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(c) + 5, h->height() / 2));
}

// Reads only the rows the model holds at the moment; in a long list that is not the whole list.
QStringList kolumna(QTableView *g, int c)
{
    QStringList out;
    for (int r = 0; r < g->model()->rowCount(); ++r)
        out << g->model()->index(r, c).data().toString();
    return out;
}

int wiersze(QTableView *g)
{
    return g->model()->rowCount();
}

// Scrolls to the end of the rows held until the grid holds more of them.
bool przewinDoKonca(QTableView *g)
{
    // The count is taken before the first scroll. Each poll scrolls again, and the wait gives up
    // with false after two seconds.
    const int n = wiersze(g);
    return QTest::qWaitFor(
        [&] {
            g->scrollToBottom();
            return wiersze(g) > n;
        },
        2000);
}

// By default the row becomes both current and the only one selected. With NoUpdate the current row
// moves and the selection stays as it is.
void ustawWiersz(QTableView *g, int r,
                 QItemSelectionModel::SelectionFlags f = QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows)
{
    g->selectionModel()->setCurrentIndex(g->model()->index(r, 0), f);
}

} // namespace

TEST_F(PozTowAdminFormTest, BoxesAndOrderDriveTheList)
{
    TfPozTowAdmin w(db());
    // The window lives on the stack, so closing it must not delete it; the destructor would then
    // run a second time.
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    EXPECT_EQ(kolumna(w.grid, 0), (QStringList{"Cola", "Mycie"}));
    EXPECT_EQ(w.bUsun->text(), QStringLiteral("&Usuń"));

    w.cbPokazUsuniete->setChecked(true);
    // The box switches to the inactive items alone instead of adding them to the active ones.
    EXPECT_EQ(kolumna(w.grid, 0), QStringList{"Stara"});
    EXPECT_EQ(w.bUsun->text(), QStringLiteral("P&rzywróć"));
    w.cbPokazUsuniete->setChecked(false);

    w.cbUslugi->setChecked(false);
    EXPECT_EQ(kolumna(w.grid, 0), QStringList{"Cola"});
    // The all-kinds button clears every kind box and refreshes once.
    w.bWszystkie->click();
    EXPECT_EQ(w.bWszystkie->text(), QStringLiteral("+"));
    EXPECT_FALSE(w.cbArtykuly->isChecked());
    EXPECT_EQ(wiersze(w.grid), 0);
    // The same button works both ways: with the kinds cleared, a second click ticks them again and
    // both items return.
    w.bWszystkie->click();
    EXPECT_EQ(wiersze(w.grid), 2);

    // "Kod kreskowy": one row per barcode.
    w.cbKolejnosc->setCurrentIndex(KolKodKresk);
    // Mycie has no barcode and so has no row in this order, while Cola has three, all with ID 1.
    EXPECT_EQ(kolumna(w.grid, 0), (QStringList{"K1", "K2", "K3"}));
    w.SetOnBarCode(QStringLiteral("K2"));
    EXPECT_EQ(w.GetSelectedPozTowID(), 1);

    // The group markup needs a group from the tree; nobody logged in holds
    // the rights of the actions.
    EXPECT_FALSE(w.bNarzutGrupy->isEnabled());
    EXPECT_FALSE(w.bNarzutPozycji->isEnabled());
    EXPECT_FALSE(w.bNowa->isEnabled());
    EXPECT_TRUE(w.bPokaz->isEnabled());
}

TEST_F(PozTowAdminFormTest, ChooserHidesTheItemOperations)
{
    TfPozTowWyb w(db());
    for (QPushButton *b : {w.Lista()->bNowa, w.Lista()->bEdytuj, w.Lista()->bUsun, w.Lista()->bPokaz, w.Lista()->bNarzutGrupy})
        EXPECT_FALSE(b->isEnabled());
    EXPECT_FALSE(w.Lista()->cbPokazUsuniete->isChecked());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Wybierz asortyment"));
    ustawWiersz(w.Lista()->grid, 1);
    EXPECT_EQ(w.GetSelectedPozTowID(), 2);
    EXPECT_EQ(w.GetSelectedPozTowName(), QStringLiteral("Mycie"));
    EXPECT_EQ(w.GetSelectedTypPoztow(), 8);
}

TEST_F(PozTowAdminFormTest, CatalogueModuleOpensItsBrowser)
{
    vask::test::RecordedOpeners openers;
    RegisterKartotekaOpeners(openers);
    EXPECT_TRUE(openers.Has(QStringLiteral("acPozTow")));

    TKartotekaPozTow m(12, db());
    m.Init(true, true);
    ASSERT_NE(m.Przegladarka(), nullptr);
    EXPECT_EQ(m.Window(), m.Przegladarka());
    EXPECT_EQ(m.Modul().Tryb, TrybPrzegladanie);
    // The browser is deleted by hand at the end of the test, so Zamknij must not delete it first.
    m.Przegladarka()->setAttribute(Qt::WA_DeleteOnClose, false);
    m.Ustaw(2);
    EXPECT_EQ(m.Przegladarka()->GetSelectedPozTowID(), 2);
    m.Zamknij();
    delete m.Przegladarka();
}

TEST_F(PozTowAdminFormTest, ContextMenuFunctionKeysAndSelectAll)
{
    prawa(0x0004 | 0x0002);
    TfPozTowAdmin w(db());
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    QStringList menu;
    for (QAction *a : w.pmPozTow->actions())
        menu << (a->isSeparator() ? QStringLiteral("-") : a->text() + QLatin1Char(' ') + a->shortcut().toString());
    EXPECT_EQ(menu, (QStringList{"Zaznacz wszystko Ctrl+W", "-", "&Nowa F5", "&Pokaż F3", "&Edytuj F4", "&Usuń F8"}));
    // The delete entry follows the button.
    w.cbPokazUsuniete->setChecked(true);
    EXPECT_EQ(w.acDelete->text(), QStringLiteral("P&rzywróć"));
    EXPECT_EQ(w.bUsun->text(), QStringLiteral("P&rzywróć"));
    w.cbPokazUsuniete->setChecked(false);
    EXPECT_EQ(w.acDelete->text(), QStringLiteral("&Usuń"));

    w.resize(1000, 500);
    w.show();
    QApplication::setActiveWindow(&w);
    // Keyboard shortcuts of actions work only in the active window, so the test stops here if the
    // window does not become active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.grid->setFocus();
    // Starts from row 1 to make it visible that selecting everything also moves the current row,
    // to 0.
    ustawWiersz(w.grid, 1);
    QTest::keyClick(w.grid, Qt::Key_W, Qt::ControlModifier);
    EXPECT_EQ(w.grid->selectionModel()->selectedRows().size(), 2);
    EXPECT_EQ(w.grid->currentIndex().row(), 0);
    // The logic keeps its own list of selected rows, which has to follow the selection in the
    // grid.
    EXPECT_EQ(w.Logika().Zaznaczone, (QList<int>{0, 1}));
    EXPECT_EQ(w.Logika().Biezacy(), 0);
}

TEST_F(PozTowAdminFormTest, ColumnTitlesChooseTheOrderAndTheVatColumnShowsTheLetter)
{
    addVatRate(db(), {.ID = 501});
    addVatRate(db(), {.ID = 502, .Wartosc = 0, .Symbol = 64});
    // The rates are assigned before the window is built, because it reads its list on
    // construction.
    exec(QStringLiteral("update poztow set vatid = 501 where id = 1; update poztow set vatid = 502 where id = 2"));
    TfPozTowAdmin w(db());
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    w.resize(1200, 500);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_EQ(tytuly(w.grid), (QStringList{"Nazwa", "Indeks tow.", "Stawka VAT", "CenaSprz", "Zakup netto", "Marża",
                                           "PKWiU / Kod CN", "Ilość", "ID"}));
    EXPECT_EQ(kolumna(w.grid, 2), (QStringList{"23 % A", "ZW E"}));
    EXPECT_EQ(kolumna(w.grid, 3), (QStringList{"5,00", "20,00"}));
    // Without right 0x0400 the purchase price and margin are hidden.
    EXPECT_TRUE(w.grid->isColumnHidden(4));
    EXPECT_TRUE(w.grid->isColumnHidden(5));

    // The column that gives the order moves to the front, so a column number means something else
    // after each click: 3 is CenaSprz in the index order but Nazwa in the price order.
    klikTytul(w.grid, 1); // Indeks tow.
    EXPECT_EQ(w.cbKolejnosc->currentIndex(), KolIndeks);
    EXPECT_EQ(tytuly(w.grid).first(), QStringLiteral("Indeks tow."));
    klikTytul(w.grid, 2); // Stawka VAT: no order of its own
    EXPECT_EQ(w.cbKolejnosc->currentIndex(), KolIndeks);
    klikTytul(w.grid, 3); // CenaSprz
    EXPECT_EQ(w.cbKolejnosc->currentIndex(), KolCena);
    EXPECT_EQ(kolumna(w.grid, 0), (QStringList{"5,00", "20,00"}));
    klikTytul(w.grid, 3); // Nazwa in the price order
    EXPECT_EQ(w.cbKolejnosc->currentIndex(), KolNazwa);

    // The barcode list shows the symbol as stored; its titles have no order.
    w.cbKolejnosc->setCurrentIndex(KolKodKresk);
    EXPECT_EQ(tytuly(w.grid).mid(0, 4), (QStringList{"Kod kreskowy", "Nazwa", "Indeks tow.", "Stawka VAT"}));
    EXPECT_EQ(kolumna(w.grid, 3), (QStringList{"1", "1", "1"}));
    klikTytul(w.grid, 0);
    EXPECT_EQ(w.cbKolejnosc->currentIndex(), KolKodKresk);
}

TEST_F(PozTowAdminFormTest, GtuAndBasePriceActionsByRight)
{
    {
        TfPozTowAdmin w(db());
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        EXPECT_FALSE(w.acEditGTU->isEnabled());
        EXPECT_FALSE(w.bCenaBazowa->isEnabled());
    }
    prawa(0x0002 | 0x0100);
    TfPozTowAdmin w(db());
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    EXPECT_TRUE(w.bEdytujGTU->isEnabled());
    EXPECT_TRUE(w.bCenaBazowa->isEnabled());
    EXPECT_FALSE(w.bNarzutPozycji->isEnabled());

    QList<std::pair<qint32, QString>> ceny;
    // Replaces the opening of the base price window and records the item it would be opened for.
    w.OtworzCeneBazowa = [&](qint32 id, const QString &nazwa) { ceny.append({id, nazwa}); };
    ustawWiersz(w.grid, 1);
    w.bCenaBazowa->click();
    EXPECT_EQ(ceny, (QList<std::pair<qint32, QString>>{{2, QStringLiteral("Mycie")}}));

    // Both rows selected, "Dodaj grupy" with GTU_2 ticked.
    int otwarte = 0;
    // Takes the place of the GTU dialog: index 1 of the array is GTU_2, and 11 is the result for
    // "Dodaj grupy". The counter shows later that the dialog was not opened again.
    w.Logika().OknoGTU = [&](std::array<bool, LiczbaGrupGTU> *g) {
        ++otwarte;
        (*g)[1] = true;
        return 11;
    };
    w.grid->selectAll();
    // NoUpdate keeps both rows selected while row 1 becomes current. The action must therefore
    // write to both items, giving "1 0 1 | 2 0 1", and leave row 1 current afterwards.
    ustawWiersz(w.grid, 1, QItemSelectionModel::NoUpdate);
    ScriptedPrompt p;
    w.bEdytujGTU->click();
    EXPECT_EQ(otwarte, 1);
    EXPECT_EQ(rows("select poztowid, gtu1, gtu2 from gtu order by poztowid"), "1 0 1 | 2 0 1");
    EXPECT_EQ(p.texts, QStringList{"Gotowe"});
    EXPECT_EQ(w.grid->currentIndex().row(), 1);

    // An empty list: the base price opens with 0, the GTU dialog not at all.
    w.cbArtykuly->setChecked(false);
    w.cbUslugi->setChecked(false);
    ASSERT_EQ(wiersze(w.grid), 0);
    w.bCenaBazowa->click();
    EXPECT_EQ(ceny.last(), (std::pair<qint32, QString>{0, QString()}));
    w.bEdytujGTU->click();
    EXPECT_EQ(otwarte, 1);
}

TEST_F(PozTowAdminFormTest, TextsByKeyInTheBrowserNotInTheChooser)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile file(dir.path() + QStringLiteral("/vask.PL"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("[dlgPozTowAdmin]\r\nsPozTowAdminCaption=Towary\r\nsPozTowAdminColNazwa=Towar\r\n"
                              "sPozTowAdminSortCena=Wg ceny\r\nsPozTowAdminCbUslugi=Serwis\r\n"
                              "sPozTowAdminAcEdytujGTU=Grupy GTU\r\nsPozTowAdminAcZaznaczWszystko=Wszystko\r\n")
                   .toUtf8());
    // Closing flushes the texts to disk before the language manager reads them. The manager gets
    // the path without its extension and the language separately, which together name vask.PL.
    file.close();
    SetMultiLangGlobal(std::make_unique<TMultiLangManager>(dir.path() + QStringLiteral("/vask"), QStringLiteral("PL")));
    TfPozTowAdmin w(db());
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Towary"));
    // A key absent from the file keeps the built-in text: the index column has no entry here and
    // stays "Indeks tow.".
    EXPECT_EQ(tytuly(w.grid).mid(0, 2), (QStringList{"Towar", "Indeks tow."}));
    EXPECT_EQ(w.cbKolejnosc->itemText(KolCena), QStringLiteral("Wg ceny"));
    EXPECT_EQ(w.cbUslugi->text(), QStringLiteral("Serwis"));
    EXPECT_EQ(w.bEdytujGTU->text(), QStringLiteral("Grupy GTU"));
    EXPECT_EQ(w.acSelectAll->text(), QStringLiteral("Wszystko"));

    TfPozTowWyb c(db());
    // The same manager is still installed, yet the chooser keeps its own texts, and some of them
    // differ from the browser's built-in ones, such as "Cena sprz." against "CenaSprz".
    EXPECT_EQ(c.Lista()->windowTitle(), QStringLiteral("Kartoteka pozycji towarowych"));
    EXPECT_EQ(tytuly(c.Lista()->grid).mid(0, 4), (QStringList{"Nazwa artykułu", "Indeks tow.", "Stawka VAT", "Cena sprz."}));
    EXPECT_EQ(c.Lista()->cbUslugi->text(), QStringLiteral("Usługi"));
    c.Lista()->cbKolejnosc->setCurrentIndex(KolKodKresk);
    EXPECT_EQ(tytuly(c.Lista()->grid).mid(0, 2), (QStringList{"Kod kreskowy", "Nazwa art."}));
    // The chooser's menu offers no item operation.
    for (QAction *a : {c.Lista()->acNew, c.Lista()->acEdit, c.Lista()->acShow, c.Lista()->acDelete})
        EXPECT_FALSE(a->isEnabled());
}

TEST_F(PozTowAdminFormTest, TheModuleSaveShowsAndHidesTheWaitWindow)
{
    // SetUp inserts the items with fixed IDs, which does not advance the sequence. Moving it to
    // 100 keeps the ID of the new item clear of 1 to 3.
    exec(QStringLiteral("select setval('seq_poztow', 100)"));
    ScriptedPrompt p;
    TKartotekaPozTow m(12, db());
    QStringList czekanie;
    m.PokazCzekanie = [&](const QString &t) { czekanie << t; };
    m.UkryjCzekanie = [&] { czekanie << QStringLiteral("-"); };
    m.Init(true, true);
    ASSERT_NE(m.Przegladarka(), nullptr);
    m.Przegladarka()->setAttribute(Qt::WA_DeleteOnClose, false);
    db::TRecPozTow rec;
    rec.Nazwa = QStringLiteral("Nowy towar");
    rec.TypPozTow = 2;
    rec.Aktywny = true;
    ASSERT_TRUE(m.Modul().ZapiszPozycje(rec, true, false)) << p.texts.join(QLatin1Char('\n')).toStdString();
    // One show and one hide, in that order, for a single save.
    EXPECT_EQ(czekanie, (QStringList{"Proszę czekać. Zapis danych pozycji towarowej w toku...", "-"}));
    // After the save the browser stands on the new item, whose ID the test did not set.
    EXPECT_EQ(m.Przegladarka()->GetSelectedPozTowName(), QStringLiteral("Nowy towar"));
    m.Zamknij();
    delete m.Przegladarka();
}

TEST_F(PozTowAdminFormTest, SearchFiltersByNameAndMovesToTheFirstMatchInOtherOrders)
{
    TfPozTowAdmin w(db());
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    // Text set from code filters at once, as the check on the next line relies on; only typed text
    // waits for the timer.
    w.eSzukaj->setText(QStringLiteral("my"));
    EXPECT_EQ(kolumna(w.grid, 0), QStringList{"Mycie"}); // Cola is left out
    EXPECT_EQ(w.GetSelectedPozTowID(), 2);
    w.Odswiez(); // the filter holds over a refresh
    EXPECT_EQ(kolumna(w.grid, 0), QStringList{"Mycie"});
    w.eSzukaj->clear();
    EXPECT_EQ(kolumna(w.grid, 0), (QStringList{"Cola", "Mycie"}));

    w.cbKolejnosc->setCurrentIndex(KolIndeks);
    // Puts the current row on Cola, so that the move to U1 shows. The lower-case "u" finds it, so
    // case does not matter here.
    ustawWiersz(w.grid, 0);
    w.eSzukaj->setText(QStringLiteral("u"));
    EXPECT_EQ(wiersze(w.grid), 2); // nothing left out
    EXPECT_EQ(w.grid->currentIndex().row(), 1);
    EXPECT_EQ(w.GetSelectedPozTowID(), 2);
}

// Typed text waits for a pause in typing before it filters the list.
TEST_F(PozTowAdminFormTest, TypedTextSearchesAfterThePauseOfTheSearchBox)
{
    TfPozTowAdmin w(db());
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    w.show();
    w.activateWindow();
    w.eSzukaj->setFocus();
    // Typed keys count as the user's own editing, and the test goes on only once the box really
    // has the focus.
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.eSzukaj->hasFocus(); }, 2000));
    QTest::keyClicks(w.eSzukaj, QStringLiteral("my"));
    EXPECT_EQ(wiersze(w.grid), 2); // not yet
    EXPECT_TRUE(w.SzukajTO.isActive());
    EXPECT_EQ(w.SzukajTO.interval(), 700);
    // Shortens the pause after its real length of 700 ms has been checked, then restarts the timer
    // so the test need not sit it out.
    w.SzukajTO.setInterval(1);
    w.SzukajTO.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return wiersze(w.grid) == 1; }, 2000));
    EXPECT_EQ(kolumna(w.grid, 0), QStringList{"Mycie"});
}

TEST_F(PozTowAdminFormTest, ZamknijAndEscCloseTheWindowWithItsFrame)
{
    for (bool esc : {false, true}) {
        SCOPED_TRACE(esc ? "Esc" : "Zamknij");
        MdiHost host;
        // The window keeps its delete-on-close here, and QPointer turns null once it is destroyed,
        // which is what the check below looks at.
        QPointer<TfPozTowAdmin> w = new TfPozTowAdmin(db());
        host.show(w);
        w->grid->setFocus();
        if (esc)
            QTest::keyClick(w->grid, Qt::Key_Escape);
        else
            w->bZamknij->click();
        // Lets the pending close and deletion finish; before that the window and its frame could
        // still exist.
        MdiHost::settle();
        EXPECT_TRUE(w.isNull());
        EXPECT_EQ(host.frames(), 0) << "no empty frame stays";
    }
}

// Over a list longer than the rows held (ten a page here): scrolling to the
// end fetches the next page, Up on the first row held reads the row before
// it, and while every row is selected the rows fetched are selected too.
TEST_F(PozTowAdminFormTest, TheGridReadsTheListPageByPage)
{
    // The numbers in the names are padded to three digits, so name order equals ID order from 10
    // to 309. With Cola and Mycie in front the list has 302 items.
    exec(QStringLiteral("insert into poztow (id, aktywny, nazwa, indtow, typpoztow, cenasprzedazy, grupaid, dzialid) "
                        "select i, 1, 'Towar ' || lpad(i::text, 3, '0'), i::text, 2, 100, 1, 1 from generate_series(10, 309) i"));
    TfPozTowAdmin w(db());
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    // The page size takes effect with the next read, so Odswiez has to follow it.
    w.Logika().Lista()->setFetchRows(10);
    w.Odswiez();
    EXPECT_EQ(wiersze(w.grid), 10);
    w.resize(1000, 500);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_TRUE(przewinDoKonca(w.grid));

    // The last item shown after a save: the rows before it are read as the
    // cursor goes up.
    w.Ustaw(309);
    EXPECT_EQ(w.GetSelectedPozTowID(), 309);
    EXPECT_TRUE(w.Logika().Lista()->canFetchBefore());
    ustawWiersz(w.grid, 0);
    const qint32 pierwszy = w.GetSelectedPozTowID();
    w.grid->setFocus();
    QTest::keyClick(w.grid, Qt::Key_Up);
    // Up on the first row held reads the rows before it. IDs run without gaps in name order, so
    // the item above has an ID lower by one.
    EXPECT_EQ(w.GetSelectedPozTowID(), pierwszy - 1);

    QTest::keyClick(w.grid, Qt::Key_W, Qt::ControlModifier);
    // Selecting everything brings the list back to its beginning, so the first row is Cola again.
    EXPECT_EQ(kolumna(w.grid, 0).value(0), QStringLiteral("Cola"));
    EXPECT_TRUE(przewinDoKonca(w.grid));
    EXPECT_EQ(w.grid->selectionModel()->selectedRows().size(), wiersze(w.grid));
    // The selection is counted over the whole list, not over the rows the grid happens to hold.
    EXPECT_EQ(w.Logika().ZaznaczoneID().size(), 302); // Cola, Mycie and the 300
    // A click of the user's own selects one row again.
    ustawWiersz(w.grid, 1);
    // Row 1 is Mycie. Choosing it ends the state of everything being selected, so a single ID
    // remains out of 302.
    EXPECT_EQ(w.Logika().ZaznaczoneID(), QList<qint32>{2});
}
