// The checked combo box's loading from a data set: both dictionaries, the
// items sorted whatever the rows' order, the data set closed afterwards in
// every case, the refusals, and the ids read back for the checked texts.
#include "core/ui/dbcheckedcombologic.h"

#include "checkedcombofixture.h"

#include <gtest/gtest.h>

using namespace vask;

namespace {

using CheckedComboLoad = test::KategorieKorektTest;

TEST_F(CheckedComboLoad, AClosedDataSetIsOpenedReadWholeAndClosed)
{
    DBCheckedComboLogic l;
    l.Load(kategorie.get(), "id", "name");
    EXPECT_FALSE(kategorie->Active());
    // The query delivers by id, so Anulowanie, with id 12, comes last; its first place here is due
    // to the sorting in Load.
    EXPECT_EQ(l.Items(), QStringList({"Anulowanie", "Błąd ceny", "Reklamacja", "Zwrot towaru"}));
    // DataItems leads from text to id and DisplayItems from id to text. The sizes are checked as
    // well, because value() alone would not reveal extra entries.
    EXPECT_EQ(l.DataItems().value("Błąd ceny"), 3);
    EXPECT_EQ(l.DisplayItems().value(12), "Anulowanie");
    EXPECT_EQ(l.DataItems().size(), 4);
    EXPECT_EQ(l.DisplayItems().size(), 4);
}

TEST_F(CheckedComboLoad, AnOpenDataSetIsReadFromItsFirstRowAndClosed)
{
    kategorie->setFetchRows(10);
    ASSERT_TRUE(kategorie->Open());
    // Moved off the first row: a load that went on from the current row would read fewer than
    // four.
    kategorie->setCurrentRow(2);
    DBCheckedComboLogic l;
    l.Load(kategorie.get(), "id", "name");
    EXPECT_FALSE(kategorie->Active());
    EXPECT_EQ(l.DataItems().size(), 4);
}

TEST_F(CheckedComboLoad, RowsBeyondOneFetchAreAllRead)
{
    // Adds 41 rows to the four of the fixture, 45 in all. With ten rows to a fetch, a load that
    // stopped after the first would hold just ten.
    exec("insert into kategoriekorekt select i, 'Kategoria ' || lpad(i::text, 3, '0') from generate_series(100, 140) i");
    kategorie->setFetchRows(10);
    DBCheckedComboLogic l;
    l.Load(kategorie.get(), "id", "name");
    EXPECT_EQ(l.DataItems().size(), 45);
    EXPECT_EQ(l.Items().last(), "Zwrot towaru");
}

TEST_F(CheckedComboLoad, ALoadingRefusedRaisesAndStillClosesTheDataSet)
{
    // Each text and each id is a key in one of the dictionaries, so a repeat of either would
    // overwrite an entry. The repeats are crossed to test one key at a time: Reklamacja comes back
    // under a new id, and id 3 under a new text.
    const struct
    {
        const char *name;
        const char *insert;
        const char *idField;
        const char *textField;
    } cases[] = {
        {"a text twice", "insert into kategoriekorekt values (8, 'Reklamacja')", "id", "name"},
        {"an id twice", "insert into kategoriekorekt values (3, 'Inna')", "id", "name"},
        {"a missing id field", nullptr, "kod", "name"},
        {"a missing text field", nullptr, "id", "nazwa"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.insert)
            exec(c.insert);
        // Opened beforehand so that the inactive state checked below must come from Load, even
        // though it leaves by an exception.
        ASSERT_TRUE(kategorie->Open());
        DBCheckedComboLogic l;
        EXPECT_THROW(l.Load(kategorie.get(), c.idField, c.textField), EDBCheckedComboError);
        EXPECT_FALSE(kategorie->Active());
        // Takes out just the added row, or the next case would fail for this one's reason.
        // Matching id and name together spares the original rows with id 3 and with the text
        // Reklamacja.
        if (c.insert)
            exec("delete from kategoriekorekt where id in (3, 8) and name in ('Reklamacja', 'Inna')");
    }
}

TEST_F(CheckedComboLoad, ADataSetThatDoesNotOpenRaises)
{
    // The table does not exist, so the failure comes when Load opens the query.
    kategorie->setSQL("select id, name from brak_tabeli");
    DBCheckedComboLogic l;
    EXPECT_THROW(l.Load(kategorie.get(), "id", "name"), EDBCheckedComboError);
}

TEST_F(CheckedComboLoad, CheckedTextsGiveTheirIdsInTheOrderGiven)
{
    exec("delete from kategoriekorekt");
    exec("insert into kategoriekorekt values (7, 'B'), (3, 'A'), (9, 'C')");
    DBCheckedComboLogic l;
    l.Load(kategorie.get(), "id", "name");
    ASSERT_EQ(l.Items(), QStringList({"A", "B", "C"}));
    EXPECT_EQ(l.CheckedIds({"A", "B"}), QList<qint32>({3, 7}));
    EXPECT_EQ(l.CheckedIdsStr({"A", "B"}, QLatin1Char(',')), "3,7");
    // An unknown text is skipped without leaving a gap: "3;9", not "3;;9".
    EXPECT_EQ(l.CheckedIdsStr({"A", "nieznana", "C"}, QLatin1Char(';')), "3;9");
    EXPECT_TRUE(l.CheckedIds({}).isEmpty());
    EXPECT_EQ(l.CheckedIdsStr({}, QLatin1Char(',')), QString());
}

} // namespace
