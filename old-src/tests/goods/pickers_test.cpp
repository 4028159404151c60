// The item tree, the item picker and the barcode chooser over a small goods
// file: departments, groups, items of several kinds, stock and barcodes.

#include "goods/pickers/ui/frmpoztowtree.h"
#include "goods/pickers/ui/fwybpoztow.h"
#include "goods/pickers/ui/fwyborean.h"
#include "goods/pickers/wybpoztow.h"

#include "../core/ui/scriptedprompt.h"
#include "core/ui/vxlcorrectedit.h"
#include "support/builders.h"
#include "support/testdatabase.h"
#include "support/testvalues.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::goods;
using namespace vask::test;

namespace {

// Fills the station database before each test with one goods file that the tests read but don't
// change, so the literal ids and counts in them all go back to SetUp. The list query is tested
// first without a window, then the tree, the picker window and the barcode chooser, each built on
// the same session. Messages land in the shared prompt instead of a dialog, which lets a test
// check both a refusal and silence. A new item or barcode in SetUp shifts expected lists, row
// numbers and counts in several tests at once.
class PickersTest : public StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so without this check
        // the inserts would run on a database that may not be open.
        if (HasFatalFailure())
            return;
        // Group 2 has dzialid 0, so it belongs to no department, and group 4 is inactive inside
        // department 3. The tree test needs both cases.
        exec(QStringLiteral(
            "insert into dzialypoztow (id, aktywny, nazwa) values (3, 1, 'Napoje');"
            "insert into grupypoztow (id, aktywny, nazwa, dzialid) values (1, 1, 'Soki', 3);"
            "insert into grupypoztow (id, aktywny, nazwa, dzialid) values (2, 1, 'Akcesoria', 0);"
            "insert into grupypoztow (id, aktywny, nazwa, dzialid) values (4, 0, 'Stara', 3)"));
        // Names and indexes sort differently on purpose: by name the order is 12, 10, 11 (Baton,
        // ON Diesel, Sok), by index 12, 11, 10 (A01, A02, P01). Item 14 is inactive and must
        // appear in no list.
        addGoods(db(), {.ID = 10, .Nazwa = "ON Diesel", .IndTow = "P01", .TypPozTow = 1, .StanAktGlob = C("1234.56")});
        addGoods(db(), {.ID = 11, .Nazwa = "Sok jabłkowy", .IndTow = "A02", .KodKresk = "5901234123457", .TypPozTow = 2,
                        .DzialId = 3, .GrupaId = 1, .StanAktGlob = C("5")});
        addGoods(db(), {.ID = 12, .Nazwa = "Baton", .IndTow = "A01", .KodKresk = "40000000", .TypPozTow = 2, .GrupaId = 2});
        addGoods(db(), {.ID = 13, .Nazwa = "Kubek", .IndTow = "U01", .TypPozTow = 8, .Opcje = 2048});
        addGoods(db(), {.ID = 14, .Aktywny = false, .Nazwa = "Wycofany", .IndTow = "A09", .TypPozTow = 2});
        // Fuel batches are in hundredths: 100000 + 23456 = 123456, shown as 1234,56. Item 12 gets
        // no batch and so stands for zero stock.
        addBatch(db(), {.ID = 1, .PozTowId = 10, .Ilosc = C("100000")});
        addBatch(db(), {.ID = 2, .PozTowId = 10, .Ilosc = C("23456")});
        addBatch(db(), {.ID = 3, .PozTowId = 11, .Ilosc = C("5")});
        // Item 12 has three codes, item 11 one and item 10 none, one for each outcome of
        // GetPozTow.
        exec(QStringLiteral(
            "insert into kodkreskowy (id, tableid, recid, kodkresk) values (1, 2, 11, '5901234123457');"
            "insert into kodkreskowy (id, tableid, recid, kodkresk) values (2, 2, 12, '40000000');"
            "insert into kodkreskowy (id, tableid, recid, kodkresk) values (3, 2, 12, '96385074');"
            "insert into kodkreskowy (id, tableid, recid, kodkresk) values (4, 2, 12, '12345670');"
            "insert into kodkreskowy (id, tableid, recid, kodkresk) values (5, 1, 13, '55555555')"));
    }
    // Returns the ids in the order the query gave them, so one comparison covers both selection
    // and sorting. An empty list gives "".
    std::string lista(const TParametryWybPozTow &p)
    {
        TWybPozTowDane dane(db());
        QList<TWybPozTowWiersz> rows;
        EXPECT_TRUE(dane.Lista(p, &rows)) << dane.Blad().toStdString();
        QStringList out;
        for (const auto &r : rows)
            out << QString::number(r.ID);
        return out.join(QLatin1Char(' ')).toStdString();
    }

    // Texts pile up through a test, so an isEmpty check covers everything since the start or the
    // last clear.
    ScriptedPrompt prompt;
};

} // namespace

TEST_F(PickersTest, TheListFollowsKindsOneOffItemsStockDepartmentGroupAndOrder)
{
    TParametryWybPozTow p; // articles and PPN, zero stock allowed, by name
    EXPECT_EQ(lista(p), "12 11");
    TParametryWybPozTow off = p;
    off.Artykuly = off.PPN = false;
    EXPECT_EQ(lista(off), "");
    off.Jednorazowe = true; // articles and services with bit 2048
    EXPECT_EQ(lista(off), "13");
    // The changes to p add up from here on: fuel and index order stay set through the remaining
    // steps.
    p.Paliwa = true;
    p.PoIndeksie = true;
    EXPECT_EQ(lista(p), "12 11 10");
    // Item 12 has no batch and drops out, while 11 and 10 have stock.
    p.AllowPozTowStanGlobZero = false;
    EXPECT_EQ(lista(p), "11 10");
    p.AllowPozTowStanGlobZero = true;
    p.DzialID = 3;
    EXPECT_EQ(lista(p), "11");
    p.DzialID = 0;
    p.GrupaID = 2;
    EXPECT_EQ(lista(p), "12");

    TWybPozTowDane dane(db());
    QList<TWybPozTowWiersz> rows;
    // With the group back at 0 nothing narrows the list, so the rows are 12, 11, 10 and index 2 is
    // the fuel.
    p.GrupaID = 0;
    ASSERT_TRUE(dane.Lista(p, &rows));
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows.at(2).CountKK, 0);
    EXPECT_EQ(rows.at(0).CountKK, 3);
    // The type decides the scale: 123456 of fuel becomes 1234,56 with a no-break space between
    // thousands, while 5 of an article stays 5.
    EXPECT_EQ(IloscWybPozTow(rows.at(2).Ilosc, rows.at(2).TypPozTow), QStringLiteral("1\u00A0234,56"));
    EXPECT_EQ(IloscWybPozTow(rows.at(1).Ilosc, rows.at(1).TypPozTow), QStringLiteral("5"));
}

TEST_F(PickersTest, TheTreeHangsGroupsOfDepartmentZeroUnderTheRoot)
{
    TfrmPozTowTree tree;
    tree.SetSession(db());
    EXPECT_EQ(tree.GetDzialID(), 0);
    tree.Open();
    ASSERT_EQ(tree.tvPozTow->topLevelItemCount(), 1);
    QTreeWidgetItem *root = tree.tvPozTow->topLevelItem(0);
    EXPECT_EQ(root->text(0), QStringLiteral("Wszystkie"));
    EXPECT_EQ(tree.tvPozTow->currentItem(), root);
    ASSERT_EQ(root->childCount(), 2);
    EXPECT_EQ(root->child(0)->text(0), QStringLiteral("Napoje"));
    ASSERT_EQ(root->child(0)->childCount(), 1); // the inactive group is left out
    EXPECT_EQ(root->child(0)->child(0)->text(0), QStringLiteral("Soki"));
    EXPECT_EQ(root->child(1)->text(0), QStringLiteral("Akcesoria"));

    tree.tvPozTow->setCurrentItem(root->child(0)->child(0));
    EXPECT_EQ(tree.GetDzialID(), 3);
    EXPECT_EQ(tree.GetGrupaID(), 1);
    // The current node is the group Soki, so the tree follows the item to its own group,
    // Akcesoria, whose department is 0.
    tree.SetOnPozTow(12);
    EXPECT_EQ(tree.GetDzialID(), 0);
    EXPECT_EQ(tree.GetGrupaID(), 2);
    // From the root the selection stays.
    tree.tvPozTow->setCurrentItem(root);
    tree.SetOnPozTow(11);
    EXPECT_EQ(tree.tvPozTow->currentItem(), root);
}

TEST_F(PickersTest, APresetItemIsSelectedAfterTheFirstFillAndBarcodesLocateItems)
{
    TfWybPozTow w(db());
    // Fuel has to be shown before item 10 is preset, otherwise the item isn't in the list to be
    // selected.
    w.SetPaliwaVisible(true);
    w.SetPozTowID(10);
    EXPECT_EQ(w.GetPozTowID(), 10);
    EXPECT_EQ(w.GetPozTowNazwa(), QStringLiteral("ON Diesel"));
    EXPECT_EQ(w.GetPozTowTyp(), 1);
    EXPECT_EQ(w.model->index(0, 0).data().toString(), QStringLiteral("Baton"));
    EXPECT_EQ(w.model->index(0, 2).data().toString(), QStringLiteral("0"));
    EXPECT_EQ(w.model->index(2, 2).data().toString(), QStringLiteral("5"));

    // Remembered while the item is not listed; found once its kind is shown.
    TfWybPozTow later(db());
    later.SetPozTowID(10);
    EXPECT_NE(later.GetPozTowID(), 10);
    later.SetPaliwaVisible(true);
    EXPECT_EQ(later.GetPozTowID(), 10);
    const int row = w.model->match(w.model->index(0, 0), Qt::DisplayRole, QStringLiteral("ON Diesel")).first().row();
    EXPECT_EQ(w.model->index(row, 2).data().toString(), QStringLiteral("1\u00A0234,56"));

    w.SetBarCode(QStringLiteral("5901234123457"));
    EXPECT_EQ(w.GetPozTowID(), 11);
    // A code that no item has leaves the row alone and gives no message. The message further down
    // comes for a known code whose item is hidden by the kind filter.
    w.SetBarCode(QStringLiteral("00000000"));
    EXPECT_EQ(w.GetPozTowID(), 11);
    EXPECT_TRUE(prompt.texts.isEmpty());
    w.SetArtykulyVisible(false);
    w.SetBarCode(QStringLiteral("5901234123457"));
    EXPECT_EQ(prompt.texts.last(), QStringLiteral("Nie znaleziono pozycji."));
    EXPECT_EQ(prompt.captions.last(), QStringLiteral("Odczyt kodu kreskowego"));

    w.SetSortIndeks(true);
    EXPECT_EQ(w.model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Indeks"));
}

TEST_F(PickersTest, GetPozTowTakesTheOnlyBarcodeOrAsksTheChooser)
{
    TfWybPozTow w(db());
    w.SetPaliwaVisible(true);
    qint32 id = 0;
    QString kod;
    bool asked = false;
    // Stands in for the chooser window and must be set before GetPozTow meets an item with several
    // codes. The id check also fails if it is asked about another item.
    w.WybierzKod = [&asked](qint32 pozTowId, QString *k) {
        asked = true;
        EXPECT_EQ(pozTowId, 12);
        *k = QStringLiteral("96385074");
        return true;
    };
    w.SetPozTowID(11);
    EXPECT_TRUE(w.GetPozTow(id, kod));
    EXPECT_EQ(id, 11);
    EXPECT_EQ(kod, QStringLiteral("5901234123457"));
    EXPECT_FALSE(asked);

    w.SetPozTowID(12);
    EXPECT_TRUE(w.GetPozTow(id, kod));
    EXPECT_TRUE(asked);
    EXPECT_EQ(kod, QStringLiteral("96385074"));

    w.SetPozTowID(10);
    // Without a code the call fails but still sets id. kod held 96385074 from the call before, so
    // the empty check proves that it is cleared.
    EXPECT_FALSE(w.GetPozTow(id, kod));
    EXPECT_EQ(id, 10);
    EXPECT_TRUE(kod.isEmpty());
    EXPECT_EQ(prompt.texts.last(), QStringLiteral("Wybrany artykuł nie posiada kodu kreskowego!"));
    EXPECT_EQ(prompt.captions.last(), QStringLiteral("Ostrzeżenie"));
}

TEST_F(PickersTest, TheBarcodeChooserTakesOnlyAValidCodeOfTheItem)
{
    TfWyborEAN dlg(db());
    dlg.SetId(12);
    ASSERT_EQ(dlg.lbKody->count(), 3);
    // The code offered first is the lowest as text, although it was inserted last of the three.
    EXPECT_EQ(dlg.GetKodKresk(), QStringLiteral("12345670"));

    // The first code differs from 12345670 only in its check digit: 3+2+9+4+15+6+21 = 60 calls for
    // 0, not 1. The second is well formed but belongs to item 11.
    const struct {
        const char *ean;
        const char *message; // empty: accepted
    } cases[] = {
        {"12345671", "Podany kod kreskowy jest nieprawidłowy!"},
        {"5901234123457", "Podany kod kreskowy nie jest przypisany do wybranego artykułu!"},
        {"96385074", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.ean);
        prompt.texts.clear();
        // The dialog is reused, so an Accepted left from an earlier case would hide a refusal.
        dlg.setResult(0);
        dlg.eEAN->setText(QString::fromLatin1(c.ean));
        dlg.bWybierz->click();
        if (*c.message) {
            EXPECT_EQ(prompt.texts, QStringList{QString::fromUtf8(c.message)});
            EXPECT_NE(dlg.result(), QDialog::Accepted);
        } else {
            EXPECT_TRUE(prompt.texts.isEmpty());
            EXPECT_EQ(dlg.result(), QDialog::Accepted);
            EXPECT_EQ(dlg.GetKodKresk(), QStringLiteral("96385074"));
        }
    }

    TfWyborEAN none(db());
    // An item without codes gives an empty code.
    none.SetId(10);
    EXPECT_EQ(none.GetKodKresk(), QString());
}

TEST_F(PickersTest, TheSearchFindsByTheSortColumnAndTakesAQuoteAsText)
{
    TfWybPozTow w(db());
    w.SetPaliwaVisible(true);
    QTest::keyClicks(w.eSzukaj, QStringLiteral("So"));
    EXPECT_EQ(w.GetPozTowID(), 11);
    w.eSzukaj->clear();
    // The quotes are matched as plain characters. The search moves the current row and doesn't
    // filter, so all three rows remain.
    QTest::keyClicks(w.eSzukaj, QStringLiteral("x' or '1'='1"));
    EXPECT_EQ(w.GetPozTowID(), 11); // nothing matches: the row stays
    EXPECT_EQ(w.model->rowCount(), 3);
    EXPECT_TRUE(prompt.texts.isEmpty());
    // The same box now matches the index: "P0" finds P01, the fuel.
    w.SetSortIndeks(true);
    w.eSzukaj->clear();
    QTest::keyClicks(w.eSzukaj, QStringLiteral("P0"));
    EXPECT_EQ(w.GetPozTowID(), 10);
}
