// The set page and the recipe page of the goods card with their dialogs,
// driven as a user would through the pages' interface to the card.

#include "goods/card/sets/receptura.h"
#include "goods/card/sets/ui/fedpozkomp.h"
#include "goods/card/sets/ui/ftowzlozonyedit.h"
#include "goods/card/sets/ui/stronykompletow.h"
#include "goods/card/stronakarty.h"
#include "goods/pickers/ui/fwybpoztow.h"
#include "support/builders.h"
#include "support/testvalues.h"

#include "../core/ui/scriptedprompt.h"
#include "core/ui/numericedit.h"
#include "core/util/codepages.h"
#include "print/printtemp.h"
#include "print/ui/txtprnpreview.h"
#include "print/vorbenk.h"
#include "support/testdatabase.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::goods;
using namespace vask::test;
using vask::test::C;

namespace {

// Runs the set page and the recipe page against a seeded station database, through IStronaKarty
// calls and button clicks. Where a page or dialog would open another dialog, it calls a hook,
// UruchomWybor or UruchomEdycje; the test's lambda plays the user there and returns whether the
// dialog was accepted. A page is filled by Pokaz, holds its changes until Zapisz writes them for
// the given goods id, and is closed by Zakoncz. Closing without Zapisz leaves the stored recipe as
// it was. Results are read both from the widgets and from defpoztow with SQL.
class SetsFormsTest : public StationDatabaseTest
{
protected:
    // Later expectations are computed from these rows, so a changed price or quantity here breaks
    // sums further down. Prices are in hundredths: set 500 holds 2 of goods 1 at 450, which gives
    // 9.00, and set 600 holds 2 of goods 3 at 2000, which gives 40.00.
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        // A fatal failure inside the base SetUp only returns from that function, so it has to be
        // checked here before db() is used.
        if (HasFatalFailure())
            return;
        addVatRate(db(), {.ID = 501, .Kod = "A"});
        exec(QStringLiteral("insert into miary (id, aktywny, nazwa, nazwaskr) values (501, 1, 'SZTUKA', 'szt')"));
        addGoods(db(), {.ID = 500, .Nazwa = "Zestaw", .JednSprzedID = 501, .VATID = 501, .TypPozTow = 16});
        addGoods(db(), {.ID = 1, .Nazwa = "Kawa", .CenaSprzedazy = 450, .JednSprzedID = 501, .VATID = 501});
        addGoods(db(), {.ID = 3, .Nazwa = "Mycie", .CenaSprzedazy = 2000, .JednSprzedID = 501, .VATID = 501,
                        .TypPozTow = 8});
        addGoods(db(), {.ID = 4, .Nazwa = "Gazeta", .CenaSprzedazy = 500, .JednSprzedID = 501, .VATID = 501,
                        .TypPozTow = 4});
        addGoods(db(), {.ID = 600, .Nazwa = "Pakiet myjni", .JednSprzedID = 501, .VATID = 501, .TypPozTow = 16});
        addGoods(db(), {.ID = 700, .Nazwa = "Kanapka", .CenaSprzedazy = 1230, .JednSprzedID = 501, .VATID = 501,
                        .TypPozTow = 128});
        addGoods(db(), {.ID = 71, .Nazwa = "Mąka", .JednSprzedID = 501, .VATID = 501, .TypPozTow = 64});
        addGoods(db(), {.ID = 72, .Nazwa = "Cukier", .JednSprzedID = 501, .VATID = 501, .TypPozTow = 64});
        // The bar code belongs to goods 72, which is in no recipe yet, so a test can scan it and
        // then add it. Row id 20 is fixed because a later test checks that this very row survives
        // a cancelled card.
        exec(QStringLiteral("insert into kodkreskowy (id, tableid, recid, kodkresk) values (1, 2, 72, '5900000000072');"
                            "insert into defpoztow (id, poztowid, komponentid, ilosc, cenasprz, wymuscene) values "
                            "(10, 500, 1, 2, 0, '0'), (13, 600, 3, 2, 0, '0'), (20, 700, 71, 0.25, 0, null)"));
    }

    // Stands in for the record the card hands to a page. Name and price are the same for every id,
    // so what a page shows of its components has to come from the database, not from this record.
    db::TRecPozTow item(qint32 id, qint16 typ)
    {
        db::TRecPozTow r;
        r.ID = id;
        r.TypPozTow = typ;
        r.Nazwa = QStringLiteral("Kanapka");
        r.CenaSprzedazy = 1230;
        r.VATID = 501;
        r.JednSprzedID = 501;
        return r;
    }

    // Returns the text as displayed, so comparisons include the decimal comma and the number of
    // decimals.
    static QString cell(const QStandardItemModel *m, int row, int col)
    {
        return m->index(row, col).data().toString();
    }
};

} // namespace

TEST_F(SetsFormsTest, ComponentDialogStaysOpenOnAPriceOrQuantityOfZero)
{
    TfEdPozKomp dlg(db());
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Edycja pozycji w komplecie"));
    dlg.UstawWartosci(1, QStringLiteral("Kawa"), Currency(), C("10"), C("1"), true, 0);
    // Shown without exec(), which would block the test. The visibility checks below also need it,
    // because a dialog never shown would already count as hidden.
    dlg.show();
    EXPECT_EQ(dlg.eCenaKompletu->AsCurrency(), C("10"));
    dlg.bZatwierdz->click();
    EXPECT_TRUE(dlg.isVisible());
    // Staying visible is not enough: the result must not have become Accepted either, since the
    // hooks in the page tests decide by result().
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.eCenaJedn->palette().color(QPalette::Base), QColor(Qt::red));
    // Only the background marks the error; red text on the red base would make the value
    // unreadable.
    EXPECT_NE(dlg.eCenaJedn->palette().color(QPalette::Text), QColor(Qt::red));

    // One step takes the price from 0 to 0.01, which is enough to clear the red mark before the
    // next confirmation.
    dlg.bGora->click();
    EXPECT_EQ(dlg.eCenaJedn->AsCurrency(), C("0.01"));
    EXPECT_NE(dlg.eCenaJedn->palette().color(QPalette::Base), QColor(Qt::red));
    // The price is valid now, so the refusal that follows can only come from the quantity.
    dlg.eIlosc->setAsCurrency(Currency());
    dlg.bZatwierdz->click();
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(dlg.eIlosc->palette().color(QPalette::Base), QColor(Qt::red));

    dlg.eIlosc->setAsCurrency(C("3"));
    dlg.bZatwierdz->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.GetIlosc(), C("3"));
    // No step after the 0.01 sets the price field here, and the getter gives 100 for it. Compare
    // CenaSprzedazy, where 450 stands for 4.50, before mixing the two.
    EXPECT_EQ(dlg.GetCenaJednostkowa(), 100);
    EXPECT_TRUE(dlg.GetWymusCene());
}

TEST_F(SetsFormsTest, SetPageAddsThroughTheChooserAndTheDialog)
{
    // Has to run before StronaKompletu() is asked for a factory; the same call also makes the
    // recipe printout known to the print registry.
    RegisterStronyKompletow(3);
    ASSERT_TRUE(StronaKompletu());
    ASSERT_TRUE(IsPrintTempRegistered(WydrukReceptury));
    std::unique_ptr<IStronaKarty> page = StronaKompletu()(db());
    // The card sees only the interface, so the cast is what gives the test access to the buttons,
    // the model and the hooks.
    auto *w = qobject_cast<TfStronaKompletu *>(page->widget());
    ASSERT_TRUE(w);
    page->Pokaz(item(500, 16), false);
    ASSERT_EQ(w->model->rowCount(), 1);
    EXPECT_EQ(cell(w->model, 0, 0), QStringLiteral("Kawa"));
    EXPECT_EQ(w->eSuma->AsCurrency(), C("9"));
    EXPECT_TRUE(w->bDodaj->isEnabled());

    TParametryWybPozTow seen;
    // Runs inside the click on bDodaj. The parameters are copied out because the chooser is only
    // reachable during the call, and returning true lets the page go on to the edit dialog with
    // goods 4.
    w->UruchomWybor = [&](TfWybPozTow &chooser) {
        seen = chooser.Parametry();
        chooser.SetPozTowID(4);
        return true;
    };
    // First a price of 0: refused, nothing added.
    w->UruchomEdycje = [&](TfEdPozKomp &d) {
        EXPECT_EQ(d.Logika().CenaJednostkowa(), C("5"));
        // The set price offered already includes one piece of the new component: 9.00 for the
        // coffee plus 5.00 gives 14.00.
        EXPECT_EQ(d.Logika().CenaKompletu(), C("14"));
        // With a price of 0 the dialog refuses to close, so result() is not Accepted, the hook
        // returns false and the page must add no row.
        d.eCenaJedn->setAsCurrency(Currency());
        d.bZatwierdz->click();
        return d.result() == QDialog::Accepted;
    };
    w->bDodaj->click();
    EXPECT_FALSE(seen.Paliwa || seen.Procedury || seen.Zlozone || seen.Surowce);
    EXPECT_TRUE(seen.Artykuly && seen.PPN && seen.Uslugi && seen.Opakowania && seen.AllowPozTowStanGlobZero);
    EXPECT_EQ(w->model->rowCount(), 1);

    // Replaces only the edit hook; the chooser hook stays and picks goods 4 again. Two pieces at
    // 5.00 bring the sum from 9.00 to 19.00.
    w->UruchomEdycje = [&](TfEdPozKomp &d) {
        d.eIlosc->setAsCurrency(C("2"));
        d.bZatwierdz->click();
        return d.result() == QDialog::Accepted;
    };
    w->bDodaj->click();
    ASSERT_EQ(w->model->rowCount(), 2);
    EXPECT_EQ(w->eSuma->AsCurrency(), C("19"));
    // The new component is on screen but not yet stored for the set, because Zapisz has not been
    // called.
    EXPECT_EQ(rows("select count(*) from defpoztow where poztowid = 500"), "1");

    db::TRecPozTow rec = item(500, 16);
    // The page writes its sum into the card's record, so the 1230 set by item() becomes 1900.
    page->UzupelnijRekord(rec);
    EXPECT_EQ(rec.CenaSprzedazy, 1900);
    page->Zapisz(db(), 500);
    page->Zakoncz();
    // The existing component keeps its flag 0, while the one added through the dialog is stored
    // with 1.
    EXPECT_EQ(rows("select komponentid, ilosc, wymuscene from defpoztow where poztowid = 500 order by komponentid"),
              "1 2.0000 0 | 4 2.0000 1");
    // Once the page is closed, no rows may remain under a negative goods id.
    EXPECT_EQ(rows("select count(*) from defpoztow where poztowid < 0"), "0");
}

TEST_F(SetsFormsTest, ASetOfServicesShowsStock0DisabledAndAReadOnlyCardNoActions)
{
    std::unique_ptr<IStronaKarty> page = UtworzStroneKompletu(db(), 3);
    auto *w = qobject_cast<TfStronaKompletu *>(page->widget());
    // The second argument makes the page read-only, which is what disables the three buttons. The
    // sum is still worked out: 2 pieces at 20.00.
    page->Pokaz(item(600, 16), true);
    EXPECT_EQ(w->eStan->AsCurrency(), Currency());
    EXPECT_FALSE(w->eStan->isEnabled());
    EXPECT_FALSE(w->bDodaj->isEnabled());
    EXPECT_FALSE(w->bEdytuj->isEnabled());
    EXPECT_FALSE(w->bUsun->isEnabled());
    EXPECT_EQ(w->eSuma->AsCurrency(), C("40"));
    page->Zakoncz();
}

TEST_F(SetsFormsTest, RecipePageAddsReplacesAndACancelledCardKeepsTheStoredRecipe)
{
    std::unique_ptr<IStronaKarty> page = UtworzStroneTowaruZlozonego(db());
    auto *w = qobject_cast<TfStronaTowaruZlozonego *>(page->widget());
    ASSERT_TRUE(w);
    page->Pokaz(item(700, 128), false);
    ASSERT_EQ(w->model->rowCount(), 1);
    EXPECT_EQ(cell(w->model, 0, 1), QStringLiteral("0,2500"));

    TParametryWybPozTow seen;
    // The hook captures this by reference, so changing the string later changes what the same hook
    // enters on the next click.
    QString quantity = QStringLiteral("0.5");
    w->UruchomEdycje = [&](TfTowZlozonyEdit &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Definicja towaru złożonego"));
        EXPECT_TRUE(d.Nowy());
        // The dialog registers itself as the current one while it is open, which is how code
        // outside it can find it.
        EXPECT_EQ(TfTowZlozonyEdit::Biezacy(), &d);
        // Must be set before Wybierz(), which runs it. The scan goes to the raw material dialog,
        // which passes it on to its open chooser; the chooser then stands on goods 72, the owner
        // of the code.
        d.UruchomWybor = [&](TfWybPozTow &chooser) {
            seen = chooser.Parametry();
            EXPECT_EQ(d.Wybor(), &chooser);
            // A code scanned while the chooser is open moves it.
            d.SetBarCode(QStringLiteral("5900000000072"));
            EXPECT_EQ(chooser.GetPozTowID(), 72);
            return true;
        };
        d.Wybierz();
        d.SetIlosc(*Currency::fromDecimalString(quantity));
        d.bOK->click();
        return d.result() == QDialog::Accepted;
    };
    w->bDodaj->click();
    EXPECT_TRUE(seen.Surowce);
    EXPECT_FALSE(seen.Paliwa || seen.Artykuly || seen.Uslugi || seen.Procedury || seen.PPN || seen.Zlozone);
    ASSERT_EQ(w->model->rowCount(), 2);
    EXPECT_EQ(cell(w->model, 1, 0), QStringLiteral("Cukier"));

    // The same raw material again: its quantity is replaced.
    quantity = QStringLiteral("0.75");
    // Picks goods 72 a second time. The row count must stay at 2, as a raw material appears once
    // in a recipe and the newer quantity, 0.75, wins over 0.5.
    w->bDodaj->click();
    ASSERT_EQ(w->model->rowCount(), 2);
    EXPECT_EQ(cell(w->model, 1, 1), QStringLiteral("0,7500"));

    // Editing keeps the raw material.
    w->grSurowce->selectRow(0);
    w->UruchomEdycje = [&](TfTowZlozonyEdit &d) {
        EXPECT_FALSE(d.Nowy());
        EXPECT_FALSE(d.bWybierz->isEnabled());
        EXPECT_EQ(d.PozTowID(), 71);
        d.SetIlosc(C("0.3"));
        d.bOK->click();
        return d.result() == QDialog::Accepted;
    };
    w->bEdytuj->click();
    EXPECT_EQ(cell(w->model, 0, 1), QStringLiteral("0,3000"));

    // The stored row deleted, then the card cancelled.
    w->grSurowce->selectRow(0);
    w->bUsun->click();
    EXPECT_EQ(w->model->rowCount(), 1);
    // Without Zapisz the added row, the changed quantity and the deletion are all dropped, so row
    // 20 still has its 0.2500.
    page->Zakoncz();
    EXPECT_EQ(rows("select id, komponentid, ilosc from defpoztow where poztowid = 700"), "20 71 0.2500");

    // Once more, saved.
    page->Pokaz(item(700, 128), false);
    w->grSurowce->selectRow(0);
    w->bUsun->click();
    // Saving an emptied recipe has to remove the stored rows, not skip the write because there is
    // nothing to insert.
    page->Zapisz(db(), 700);
    page->Zakoncz();
    EXPECT_EQ(rows("select count(*) from defpoztow where poztowid = 700"), "0");
}

TEST_F(SetsFormsTest, RecipeOnScreenShowsThePreviewOrTheError)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    RegisterWydrukReceptury();
    std::unique_ptr<IStronaKarty> page = UtworzStroneTowaruZlozonego(db());
    auto *w = qobject_cast<TfStronaTowaruZlozonego *>(page->widget());
    page->Pokaz(item(700, 128), false);
    // Collects the texts, captions and icons of message boxes, so the error can be checked without
    // anyone answering it.
    ScriptedPrompt prompts;

    // No print engine: the error number.
    DonePrintManager();
    w->bNaEkran->click();
    ASSERT_EQ(prompts.texts.size(), 1);
    EXPECT_EQ(prompts.texts[0], QStringLiteral("Błąd wydruku na ekran -2"));
    EXPECT_EQ(prompts.captions[0], QStringLiteral("Błąd"));
    EXPECT_EQ(prompts.icons[0], Prompt::Critical);

    ASSERT_TRUE(InitPrintManager(dir.path(), dir.filePath(QStringLiteral("tmp"))));
    QStringList titles;
    QString text;
    // The lambda holds references to locals, so the former shower is put back before they go out
    // of scope. The file is decoded from Windows-1250; otherwise the Polish letters would not
    // match.
    TTxtPrnPreviewShower old = SetTxtPrnPreviewShower(
        [&](const QString &title, const QString &file, const TTxtPrnOptions &, const QString &) {
            titles << title;
            QFile f(file);
            if (f.open(QIODevice::ReadOnly))
                text = decodeCodePage(f.readAll(), CodePage::Windows1250);
        });
    w->bNaEkran->click();
    SetTxtPrnPreviewShower(old);
    // The manager works in the temporary directory, which is deleted when this test ends, so it
    // must not stay running.
    DonePrintManager();
    EXPECT_EQ(titles, QStringList{QStringLiteral("Składniki towaru złożonego")});
    EXPECT_TRUE(text.contains(QStringLiteral("Mąka"))) << text.toStdString();
    EXPECT_TRUE(text.trimmed().endsWith(QStringLiteral("---"))) << text.toStdString();
    // Still the one message from the first attempt: the successful preview raised no other.
    EXPECT_EQ(prompts.texts.size(), 1);
    page->Zakoncz();
}

TEST_F(SetsFormsTest, ACodeReadGoesToTheOpenChooserOrRawMaterialDialogOfAPage)
{
    std::unique_ptr<IStronaKarty> komplet = UtworzStroneKompletu(db(), 3);
    std::unique_ptr<IStronaKarty> zlozony = UtworzStroneTowaruZlozonego(db());
    exec(QStringLiteral("insert into kodkreskowy (id, tableid, recid, kodkresk) values (2, 2, 1, '5900000000010')"));
    const QString kawa = QStringLiteral("5900000000010");
    const QString kod = QStringLiteral("5900000000072");
    // Neither page shows a dialog: the code is not theirs.
    EXPECT_FALSE(komplet->PrzekazKod(kawa));
    EXPECT_FALSE(zlozony->PrzekazKod(kod));

    auto *k = qobject_cast<TfStronaKompletu *>(komplet->widget());
    ASSERT_TRUE(k);
    komplet->Pokaz(item(500, 16), false);
    bool przekazany = false;
    qint32 wybrany = 0;
    k->UruchomWybor = [&](TfWybPozTow &chooser) {
        // The code enters through the page, as it would from the card, and must reach the chooser
        // while it is open. It moves to goods 1, and the hook then returns false so nothing is
        // added.
        przekazany = komplet->PrzekazKod(kawa);
        wybrany = chooser.GetPozTowID();
        return false;
    };
    k->bDodaj->click();
    EXPECT_TRUE(przekazany);
    EXPECT_EQ(wybrany, 1);
    // With the chooser closed the page has to stop claiming codes, or a later scan would be
    // swallowed.
    EXPECT_FALSE(komplet->PrzekazKod(kawa));
    komplet->Zakoncz();

    auto *z = qobject_cast<TfStronaTowaruZlozonego *>(zlozony->widget());
    ASSERT_TRUE(z);
    zlozony->Pokaz(item(700, 128), false);
    // Reset so that values left from the set page cannot satisfy the checks on the recipe page.
    przekazany = false;
    wybrany = 0;
    z->UruchomEdycje = [&](TfTowZlozonyEdit &d) {
        // Here the chooser is two levels down, opened by the raw material dialog, and the code
        // still has to get through from the page.
        d.UruchomWybor = [&](TfWybPozTow &chooser) {
            przekazany = zlozony->PrzekazKod(kod);
            wybrany = chooser.GetPozTowID();
            return false;
        };
        d.Wybierz();
        return false;
    };
    z->bDodaj->click();
    EXPECT_TRUE(przekazany);
    EXPECT_EQ(wybrany, 72);
    EXPECT_FALSE(zlozony->PrzekazKod(kod));
    zlozony->Zakoncz();
}
