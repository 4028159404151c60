// The checked combo box on a form: the empty text until something is
// checked, clicks in the open list that toggle and keep it open, the ids
// read back, check all / none / invert, a refresh that forgets the checks,
// and a data source destroyed before the box.
#include "core/ui/dbcheckedcombobox.h"

#include "checkedcombofixture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace vask;

namespace {

// Puts the box on a form with the categories query as its source. The form is a member here and
// the query one of the base class, so the form and the box it owns are normally destroyed before
// the query.
class CheckedComboBox : public test::KategorieKorektTest
{
protected:
    void SetUp() override
    {
        KategorieKorektTest::SetUp();
        // The return in the base SetUp ends just that function, so its check is repeated before
        // the query is used.
        if (HasFatalFailure() || IsSkipped())
            return;
        // The size is set before the box is created, and a test checks that the box takes it over
        // from its parent.
        QFont f = form.font();
        f.setPointSize(13);
        form.setFont(f);
        combo = new TDBCheckedComboBox(&form);
        (new QVBoxLayout(&form))->addWidget(combo);
        combo->setEmptyText("WSZYSTKIE KATEGORIE");
        combo->setDataFieldName("id");
        combo->setDisplayFieldName("name");
        combo->setDataSource(kategorie.get());
        combo->setMinimumWidth(260);
    }
    void TearDown() override
    {
        combo->hidePopup();
        KategorieKorektTest::TearDown();
    }
    // Looks the row up by text, since sorting decides where an item stands; a missing text gives
    // -1.
    int item(const QString &text) const { return combo->findText(text); }

    QWidget form;
    TDBCheckedComboBox *combo = nullptr;
};

TEST_F(CheckedComboBox, ShowsTheEmptyTextUntilSomethingIsChecked)
{
    EXPECT_EQ(combo->font().pointSize(), 13);
    // Naming the source loads nothing; the items come with RefreshData.
    EXPECT_EQ(combo->count(), 0);
    combo->RefreshData();
    EXPECT_FALSE(kategorie->Active());
    ASSERT_EQ(combo->count(), 4);
    EXPECT_EQ(combo->itemText(0), "Anulowanie");
    EXPECT_EQ(combo->itemText(3), "Zwrot towaru");
    EXPECT_EQ(combo->Text(), "WSZYSTKIE KATEGORIE");
    EXPECT_EQ(combo->GetCheckedDataItemsStr(), QString());
    EXPECT_TRUE(combo->GetCheckedDataItems().isEmpty());

    QSignalSpy zmiany(combo, &TDBCheckedComboBox::Changed);
    // Checked against the list order on purpose: the text and the ids below still follow the list,
    // with Błąd ceny first. Each call raises Changed once.
    combo->setChecked(item("Zwrot towaru"), true);
    combo->setChecked(item("Błąd ceny"), true);
    EXPECT_EQ(zmiany.count(), 2);
    EXPECT_EQ(combo->Text(), "Błąd ceny,Zwrot towaru");
    EXPECT_EQ(combo->GetCheckedDataItems(), QList<qint32>({3, 7}));
    EXPECT_EQ(combo->GetCheckedDataItemsStr(), "3,7");
    // The new delimiter applies to the items already checked, with no refresh needed.
    combo->setDelimiter(QLatin1Char(';'));
    EXPECT_EQ(combo->GetCheckedDataItemsStr(), "3;7");
    combo->setDelimiter(QLatin1Char(','));

    combo->setChecked(item("Zwrot towaru"), false);
    combo->setChecked(item("Błąd ceny"), false);
    EXPECT_EQ(combo->Text(), "WSZYSTKIE KATEGORIE");
}

TEST_F(CheckedComboBox, AClickInTheOpenListTogglesTheItemAndKeepsTheListOpen)
{
    combo->RefreshData();
    form.show();
    // The popup and the item positions need a window that is really on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    combo->showPopup();
    QAbstractItemView *v = combo->view();
    ASSERT_TRUE(v->isVisible());
    const QPoint reklamacja = v->visualRect(combo->model()->index(item("Reklamacja"), 0)).center();
    // visualRect gives viewport coordinates, so the click goes to the viewport and not to the
    // view.
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, reklamacja);
    // A plain combo box would take the item and close its list at this point.
    EXPECT_TRUE(v->isVisible());
    EXPECT_TRUE(combo->Checked(item("Reklamacja")));
    EXPECT_EQ(combo->GetCheckedDataItemsStr(), "5");
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, reklamacja);
    EXPECT_FALSE(combo->Checked(item("Reklamacja")));

    // Space acts on the current item, so that is set first.
    v->setCurrentIndex(combo->model()->index(item("Anulowanie"), 0));
    QTest::keyClick(v, Qt::Key_Space);
    EXPECT_TRUE(combo->Checked(item("Anulowanie")));
    EXPECT_TRUE(v->isVisible());

    // The pictures are for looking at: the results of saving are not checked and do not decide the
    // test. VASK_SHOTS chooses the folder, otherwise the temporary one is used.
    const QString dir = qEnvironmentVariable("VASK_SHOTS", QDir::tempPath());
    QDir().mkpath(dir);
    combo->setChecked(item("Błąd ceny"), true);
    // The open list is a window of its own and would not appear in a picture of the form.
    v->window()->grab().save(dir + "/dbcheckedcombobox-lista.png");
    combo->hidePopup();
    form.adjustSize();
    form.grab().save(dir + "/dbcheckedcombobox.png");
    EXPECT_EQ(combo->Text(), "Anulowanie,Błąd ceny");
}

TEST_F(CheckedComboBox, CheckAllNoneAndInvertChangeOnce)
{
    combo->RefreshData();
    combo->setChecked(item("Anulowanie"), true);
    // Created after the first check, so it counts the three bulk calls alone: one signal each,
    // however many items change.
    QSignalSpy zmiany(combo, &TDBCheckedComboBox::Changed);
    combo->InvertAll();
    EXPECT_EQ(combo->GetCheckedDataItemsStr(), "3,5,7");
    combo->CheckAll();
    // The ids follow the sorted texts, not their own size: Anulowanie is first in the list, so 12
    // comes before 3.
    EXPECT_EQ(combo->GetCheckedDataItemsStr(), "12,3,5,7");
    EXPECT_EQ(combo->CheckedCount(), 4);
    combo->UncheckAll();
    EXPECT_EQ(combo->Text(), "WSZYSTKIE KATEGORIE");
    EXPECT_EQ(zmiany.count(), 3);
}

TEST_F(CheckedComboBox, RefreshReadsTheRowsAnewWithNothingChecked)
{
    combo->RefreshData();
    // Something must be checked before the refresh, or its loss could not be seen.
    combo->setChecked(item("Anulowanie"), true);
    exec("insert into kategoriekorekt values (20, 'Duplikat')");
    combo->RefreshData();
    EXPECT_EQ(combo->count(), 5);
    EXPECT_EQ(combo->CheckedCount(), 0);
    EXPECT_EQ(combo->Text(), "WSZYSTKIE KATEGORIE");
    EXPECT_EQ(combo->itemText(1), "Błąd ceny");
    EXPECT_EQ(combo->itemText(2), "Duplikat");
}

TEST_F(CheckedComboBox, ADuplicateRowRaisesToTheCaller)
{
    // The text already exists under id 12, and one text cannot stand for two ids. The exception
    // from the loading passes through the box to its caller.
    exec("insert into kategoriekorekt values (21, 'Anulowanie')");
    EXPECT_THROW(combo->RefreshData(), EDBCheckedComboError);
    EXPECT_FALSE(kategorie->Active());
}

TEST_F(CheckedComboBox, ADestroyedDataSourceIsForgotten)
{
    combo->RefreshData();
    // The box still refers to the query when it is destroyed, and must drop that reference by
    // itself.
    kategorie.reset();
    EXPECT_EQ(combo->DataSource(), nullptr);
    // Without a source a refresh empties the list instead of keeping the old items.
    combo->RefreshData();
    EXPECT_EQ(combo->count(), 0);
    EXPECT_EQ(combo->Text(), "WSZYSTKIE KATEGORIE");
}

} // namespace
