// The contractor picker and its condition dialog as a caller uses them.

#include "contractors/ui/fwybkontrah.h"
#include "contractors/ui/fwybkontscond.h"
#include "settingsfixture.h"
#include "support/testvalues.h"

#include "core/ui/searchdbgrid.h"
#include "core/ui/searchedit.h"
#include "core/ui/vxlquery.h"
#include "db/sql/dberror.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::contractors;
using namespace vask::test;
using vask::test::s;

namespace {

class PickerTest : public ContractorSettingsTest
{
protected:
    void SetUp() override
    {
        ContractorSettingsTest::SetUp();
        if (HasFatalFailure())
            return;
        // Each row differs in what the filters look at: Gamma is the only supplier, Delta is
        // inactive, and Epsilon has kind 6 but is still listed among recipients. The NIPs cover a
        // prefixed number, a plain one and none.
        exec(QStringLiteral(
            "insert into kontrahent (id, nazwa, nazwaskr, rodzaj, typodbiorcy, typdostawcy, aktywny, nip) values "
            "(1, 'Alfa sp. z o.o.', 'Alfa', 2, 1, 4, 1, 'PL 123-456-78-90'), "
            "(2, 'Beta SA', 'Beta', 2, 2, 4, 1, '987-654-32-10'), "
            "(3, 'Gamma', 'Gamma', 1, 1, 2, 1, null), "
            "(4, 'Delta', 'Delta', 2, 1, 4, 0, null), "
            "(5, 'Epsilon', 'Epsilon', 6, 4, 4, 1, null)"));
    }

    // The short names of the rows the list holds, in order.
    static std::string listed(TFWybKontrah &p)
    {
        // Reads the picker's own query, so the joined text shows both which rows passed the filter
        // and their order. An empty list gives an empty text.
        TVxlQuery *q = p.Kontrahent();
        const int col = q->fieldIndex(QStringLiteral("NAZWASKR"));
        QStringList out;
        for (int r = 0; r < q->rowCount(); ++r)
            out << q->data(q->index(r, col)).toString();
        return out.join(QLatin1Char(',')).toStdString();
    }
};

} // namespace

TEST_F(PickerTest, WithNoSetterItListsActiveRecipientsByShortName)
{
    TFWybKontrah p(nullptr, db());
    EXPECT_EQ(s(p.lHeadBrowse->text()), "Wybór odbiorcy");
    EXPECT_EQ(s(p.windowTitle()), "Wybór kontrahenta");
    EXPECT_TRUE(p.rbSortowanie[KolumnaNazwaSkr]->isChecked());
    // Delta is left out as inactive and Gamma as a supplier.
    EXPECT_EQ(listed(p), "Alfa,Beta,Epsilon");
    EXPECT_EQ(p.KontrahID(), 1);
    EXPECT_EQ(s(p.Nazwa()), "Alfa sp. z o.o.");
    EXPECT_FALSE(p.UsunVisible());
    QHeaderView *h = p.sdbgKontrah->horizontalHeader();
    // logicalIndex(0) turns the first position on screen into a query column, because the header
    // can show columns in another order than the query returns them.
    EXPECT_EQ(s(p.Kontrahent()->headerData(h->logicalIndex(0), Qt::Horizontal).toString()), "Nazwa skr.");
    // Both columns are needed by the code, for the choice and for the NIP search, so they stay in
    // the query and are only hidden.
    EXPECT_TRUE(h->isSectionHidden(p.Kontrahent()->fieldIndex(QStringLiteral("ID"))));
    EXPECT_TRUE(h->isSectionHidden(p.Kontrahent()->fieldIndex(QStringLiteral("NIPBEZKRESEK"))));
    EXPECT_EQ(h->sectionSize(p.Kontrahent()->fieldIndex(QStringLiteral("NAZWA"))), 700);

    p.SetRodzKontr(1, 2, false);
    EXPECT_EQ(s(p.lHeadBrowse->text()), "&Dostawcy periodyczni od ręki");
    EXPECT_EQ(s(p.windowTitle()), "Wybór dostawcy");
    // Epsilon's kind 6 doesn't bring it in here, as its supplier type is 4 and 2 is asked for.
    EXPECT_EQ(listed(p), "Gamma");
    p.SetRodzKontr(6, 0, false);
    EXPECT_EQ(s(p.lHeadBrowse->text()), "&Kontrahenci");
    EXPECT_EQ(listed(p), "Alfa,Beta,Epsilon");
}

TEST_F(PickerTest, ADeliveryToACardListsEverySupplierInARecipientPicker)
{
    // Written before the picker exists, so the switch is in force for its first query too.
    global().WriteBool(QStringLiteral("BO"), QStringLiteral("DostawaNaKarte"), true);
    TFWybKontrah p(nullptr, db());
    p.SetRodzKontr(2, 2, false);
    // Type 2 still limits the recipients to Beta, while the supplier Gamma is added on top.
    EXPECT_EQ(listed(p), "Beta,Gamma");
}

// Typed digits in the NIP order search the NIP without its prefix and separators.
TEST_F(PickerTest, TypingDigitsInTheNIPOrderFindsAPrefixedNIP)
{
    TFWybKontrah p(nullptr, db());
    p.SetSortowanie(KolumnaNIP);
    // The order follows the NIP as stored, with digits before "PL". By bare digits Alfa's
    // 1234567890 would come first.
    EXPECT_EQ(listed(p), "Beta,Alfa") << "only rows with a NIP, by NIP";
    EXPECT_EQ(s(p.seKontrah->SearchFieldName()), "NIPBEZKRESEK");
    EXPECT_TRUE(p.seKontrah->SzukajTylkoCyfry());
    // The typed digits match the start of 987-654-32-10 once its dashes are gone.
    p.seKontrah->setText(QStringLiteral("9876"));
    ASSERT_TRUE(p.seKontrah->DoSearch());
    EXPECT_EQ(p.KontrahID(), 2);
    p.seKontrah->setText(QStringLiteral("1234"));
    ASSERT_TRUE(p.seKontrah->DoSearch());
    EXPECT_EQ(p.KontrahID(), 1);
    // The search works on the hidden bare number, but the row still shows the NIP with its prefix
    // and dashes.
    EXPECT_EQ(s(p.Kontrahent()->data(p.Kontrahent()->index(p.Kontrahent()->currentRow(),
                                                            p.Kontrahent()->fieldIndex(QStringLiteral("NIP"))))
                    .toString()),
              "PL 123-456-78-90");
}

// Whatever the order, the NIP and REGON columns show a whole number with
// its dashes.
TEST_F(PickerTest, TheNipAndRegonColumnsAreNeverCut)
{
    TFWybKontrah p(nullptr, db());
    // Measured in the grid's own font, so the check holds whatever font the test machine uses.
    const int whole = p.sdbgKontrah->fontMetrics().horizontalAdvance(QStringLiteral("PL 123-456-78-90"));
    for (int order : {KolumnaNazwa, KolumnaNazwaSkr, KolumnaNIP, KolumnaRegon, KolumnaLogo}) {
        SCOPED_TRACE(order);
        // Changing the order may lay the columns out again, so the widths are checked after every
        // change.
        p.SetSortowanie(order);
        QHeaderView *h = p.sdbgKontrah->horizontalHeader();
        for (const char *column : {"NIP", "REGON"})
            EXPECT_GT(h->sectionSize(p.Kontrahent()->fieldIndex(QString::fromLatin1(column))), whole) << column;
    }
}

TEST_F(PickerTest, PositioningChoosingAndClearing)
{
    TFWybKontrah p(nullptr, db());
    p.SetKontrahID(5);
    EXPECT_EQ(p.KontrahID(), 5);
    p.SetKontrahID(3); // a supplier is not listed
    // Asking for an identifier that isn't in the list keeps the current row instead of jumping to
    // the first one.
    EXPECT_EQ(p.KontrahID(), 5);

    p.btnOK->click();
    EXPECT_EQ(p.result(), QDialog::Accepted);
    EXPECT_FALSE(p.Usunieto);
    EXPECT_EQ(p.KontrahID(), 5);

    p.SetUsunVisible(true);
    EXPECT_TRUE(p.UsunVisible());
    p.btnUsun->click();
    // Clearing closes the dialog as accepted, just like a choice, so a caller must look at
    // Usunieto or at the identifier 0 to tell them apart.
    EXPECT_EQ(p.result(), QDialog::Accepted);
    EXPECT_TRUE(p.Usunieto);
    EXPECT_EQ(p.KontrahID(), 0) << "a row is current, but the choice was cleared";
    EXPECT_EQ(s(p.Nazwa()), "");

    p.btnCancel->click();
    EXPECT_EQ(p.result(), QDialog::Rejected);
    // Cancel also takes back the cleared mark, so a cancelled dialog can't be read as a request to
    // clear.
    EXPECT_FALSE(p.Usunieto);
}

TEST_F(PickerTest, SelectedRowsGiveTheirIdentifiers)
{
    TFWybKontrah p(nullptr, db());
    p.SetRodzKontr(2, 0, true);
    // With no row selected by hand, the current row, Alfa, is the answer.
    EXPECT_EQ(s(p.KontrahMultiIDs()), "1");
    QItemSelectionModel *sel = p.sdbgKontrah->selectionModel();
    // Rows 0 and 2 are Alfa and Epsilon; Beta between them stays unselected and must be missing
    // from the result.
    sel->select(p.Kontrahent()->index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    sel->select(p.Kontrahent()->index(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    EXPECT_EQ(s(p.KontrahMultiIDs()), "1, 5");
}

TEST_F(PickerTest, IdentifierListsAndInvoicingMode)
{
    TFWybKontrah p(nullptr, db());
    // The flag and the list are plain fields, so they take effect only when the next SetRodzKontr
    // loads the rows.
    p.KontrahIDsFilter = true;
    // No contractor has this identifier, which gives an empty list, and an empty list returns 0 as
    // its choice.
    p.KontrahIDs = QStringLiteral("-1");
    p.SetRodzKontr(2, 0, false);
    EXPECT_EQ(listed(p), "");
    EXPECT_EQ(p.KontrahID(), 0);
    p.KontrahIDs = QStringLiteral("5,2");
    p.SetRodzKontr(2, 0, false);
    // The given order 5,2 has no influence; the rows are sorted by short name as usual.
    EXPECT_EQ(listed(p), "Beta,Epsilon");

    exec(QStringLiteral("insert into nagldokrozch (id, typdok, kontrahid, standokumentu, razemwartosc, data) values "
                        "(1, 3, 3, 0, 100, '2026-01-01')"));
    p.SetKontrahenciDoFakturowania(true);
    EXPECT_EQ(s(p.lHeadBrowse->text()), "Kontrahenci do fakturowania ");
    // Gamma has the only document. It appears although it is a supplier and not in the identifier
    // list, so this mode replaces both filters.
    EXPECT_EQ(listed(p), "Gamma");
    p.SetKontrahenciDoFakturowania(false);
    EXPECT_EQ(s(p.lHeadBrowse->text()), "Kontrahenci ");
}

TEST_F(PickerTest, TheUserFilterRestrictsTheListAndItsCancelClosesAShownPicker)
{
    TFWybKontrah p(nullptr, db());
    p.GetUserFilter = true;
    // Stands in for the condition dialog: it fills in the form, and its return value says whether
    // the user confirmed.
    p.PokazWarunek = [](TfWybKontSCond &c) {
        c.SetKolumna(KolumnaNazwa);
        c.edSzukanyCiag->setText(QStringLiteral("sa"));
        c.cbDowolnaPozycja->setChecked(true);
        return true;
    };
    p.SetRodzKontr(2, 0, false);
    // "sa" is found inside "Beta SA", so the match ignores case and may start anywhere in the
    // name.
    EXPECT_EQ(listed(p), "Beta");
    EXPECT_TRUE(p.rbSortowanie[KolumnaNazwa]->isChecked()) << "the sort follows the condition's column";

    // Cancelled before the picker is shown: the condition is taken as left.
    p.PokazWarunek = [](TfWybKontSCond &c) {
        c.edSzukanyCiag->setText(QStringLiteral("eps"));
        return false;
    };
    p.SetRodzKontr(2, 0, false);
    EXPECT_EQ(listed(p), "Epsilon");

    p.show();
    // Changing the order asks for the condition again. The callback still cancels, and as the
    // picker is now visible, that closes it.
    p.SetSortowanie(KolumnaNazwaSkr);
    EXPECT_EQ(p.result(), QDialog::Rejected);
    EXPECT_FALSE(p.isVisible());
}

TEST_F(PickerTest, TheConditionDialogLocksCaseSensitivityForNIPAndRegon)
{
    TfWybKontSCond c;
    EXPECT_EQ(s(c.windowTitle()), "Filtrowanie kontrahentów");
    for (int col : {KolumnaNIP, KolumnaRegon}) {
        c.SetKolumna(col);
        // For these two columns the box is ticked and locked, so the user can't change the
        // setting.
        EXPECT_TRUE(c.cbRozrozniaj->isChecked());
        EXPECT_FALSE(c.cbRozrozniaj->isEnabled());
    }
    // Moving to another column must both release the lock and remove the forced tick.
    c.rbKolumny[KolumnaLogo]->click();
    EXPECT_FALSE(c.cbRozrozniaj->isChecked());
    EXPECT_TRUE(c.cbRozrozniaj->isEnabled());
    c.edSzukanyCiag->setText(QStringLiteral(" x_1 "));
    const TWarunekWyszukiwania w = c.GetCondition();
    EXPECT_EQ(w.Kolumna, KolumnaLogo);
    // The searched text isn't part of the SQL; it is passed separately as the parameter :warunek.
    EXPECT_EQ(s(w.Sql()), "(UPPER(LOGO) LIKE :warunek)");
    // The text is trimmed and upper-cased, its underscore is escaped so that LIKE doesn't take it
    // as "any character", and the closing % matches from the start of the value.
    EXPECT_EQ(s(w.Wzorzec()), "X\\_1%");
}

TEST_F(PickerTest, ADatabaseErrorOfTheListReachesTheCaller)
{
    // Built while the table still exists, because the constructor already loads the list.
    TFWybKontrah p(nullptr, db());
    // Renaming the table makes the next query fail in the database itself, and the exception has
    // to pass through the picker unchanged in type.
    exec(QStringLiteral("alter table kontrahent rename to kontrahent_x"));
    EXPECT_THROW(p.SetRodzKontr(2, 0, false), db::DbException);
}
