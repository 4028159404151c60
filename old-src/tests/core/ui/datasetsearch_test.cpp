/*
 * Runs RunDataSetSearch over the fixture's goods query in its two modes: filtering narrows the
 * rows, locating just moves the current row. ids() and currentId() tell the two effects apart.
 * Within a test the query is shared, so each step starts from the filter and row left by the one
 * before, and the order of steps matters. The remaining tests cover the query's own filter and
 * field kinds, and which typed characters each kind accepts.
 */
#include "core/ui/datasetsearch.h"

#include "qtprint.h"
#include "searchfixture.h"

#include <gtest/gtest.h>

using namespace vask;

using DataSetSearch = test::GoodsQueryTest;

TEST_F(DataSetSearch, FilterModeRestrictsRowsAndLocatesFirstMatch)
{
    TSearchSettings s;
    s.fieldName = "NAZWA";  // column names do not regard case
    // Both flags must be set for filtering; with useFilter off the same call locates.
    s.filter = true;
    s.useFilter = true;
    // A quote is searched for as an ordinary character, so "O'Brien" finds row 3 and the text made
    // to look like a condition finds nothing. A lone % matches all six rows.
    const struct { const char *text; QList<int> rows; } cases[] = {
        {"olej", {1, 4}}, {"O'Brien", {3}}, {"płyn", {2}}, {"%", {1, 2, 3, 4, 5, 6}},
        {"100%", {6}}, {"x' or '1'='1", {}}, {"nic takiego", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        // True means that the search was carried out, not that it found something: the cases with
        // no rows expect it too.
        EXPECT_TRUE(RunDataSetSearch(query.get(), QString::fromUtf8(c.text), s));
        EXPECT_EQ(ids(), c.rows);
    }
    // The current row follows the first row whose name starts with the text.
    EXPECT_TRUE(RunDataSetSearch(query.get(), "kawa", s));
    EXPECT_EQ(currentId(), 3);
    EXPECT_TRUE(query->Filtered());
    // In filter mode an empty text is a valid search that removes the filter; locate mode refuses
    // it.
    EXPECT_TRUE(RunDataSetSearch(query.get(), "", s));
    EXPECT_FALSE(query->Filtered());
    EXPECT_EQ(ids().size(), 6);
}

TEST_F(DataSetSearch, LocateModeMovesWithoutRestricting)
{
    TSearchSettings s;
    s.fieldName = "nazwa";
    s.filter = true;
    s.useFilter = false;  // the station turned filtering off
    EXPECT_TRUE(RunDataSetSearch(query.get(), "hot", s));
    EXPECT_EQ(ids().size(), 6);
    EXPECT_EQ(currentId(), 5);
    EXPECT_TRUE(RunDataSetSearch(query.get(), "zzz", s));
    EXPECT_EQ(currentId(), 5);  // no match leaves the row
    EXPECT_FALSE(RunDataSetSearch(query.get(), "", s));

    // A filter left by filter mode goes before locating.
    ASSERT_TRUE(query->setFilterLike("nazwa", "olej"));
    // The filter set above shows rows 1 and 4 alone, so reaching row 3 proves that it was removed
    // first.
    EXPECT_TRUE(RunDataSetSearch(query.get(), "kawa", s));
    EXPECT_EQ(ids().size(), 6);
    EXPECT_EQ(currentId(), 3);
}

TEST_F(DataSetSearch, MinimumLengthDigitsOnlyAndMissingPreconditions)
{
    TSearchSettings s;
    s.fieldName = "kod";
    s.filter = s.useFilter = true;
    s.minSearchString = 3;
    // Two characters are below the minimum of three, so the call refuses and leaves the rows
    // alone.
    EXPECT_FALSE(RunDataSetSearch(query.get(), "59", s));
    EXPECT_EQ(ids().size(), 6);
    EXPECT_TRUE(RunDataSetSearch(query.get(), "590", s));
    EXPECT_EQ(ids(), QList<int>({1, 2, 5}));

    s.digitsOnly = true;
    EXPECT_TRUE(RunDataSetSearch(query.get(), "19x-99", s));
    EXPECT_EQ(ids(), QList<int>({5}));  // searched as "1999"

    EXPECT_FALSE(RunDataSetSearch(nullptr, "x", s));
    // A copy, so that s keeps its field name and the last check can fail just because the query is
    // closed.
    TSearchSettings noField = s;
    noField.fieldName.clear();
    EXPECT_FALSE(RunDataSetSearch(query.get(), "5901", noField));
    query->Close();
    EXPECT_FALSE(RunDataSetSearch(query.get(), "5901", s));
}

TEST_F(DataSetSearch, NumberTypedWithDecimalCommaFindsNumericColumn)
{
    TSearchSettings s;
    s.fieldName = "cena";
    s.filter = s.useFilter = true;
    EXPECT_TRUE(RunDataSetSearch(query.get(), "12,99", s));
    EXPECT_EQ(ids(), QList<int>({2}));
    s.useFilter = false;
    // The previous step left a filter on row 2, so row 4 can be found only once that is gone.
    EXPECT_TRUE(RunDataSetSearch(query.get(), "6,4", s));
    EXPECT_EQ(currentId(), 4);
}

TEST_F(DataSetSearch, FieldNameMustBeAColumnOfTheQuery)
{
    // SQL fragments, an unknown name and an empty one are all refused, and the six rows show that
    // no filter was applied.
    for (const char *field : {"nazwa) or (1=1", "id; drop table towar", "brak", ""}) {
        SCOPED_TRACE(field);
        EXPECT_FALSE(query->setFilterLike(QString::fromLatin1(field), "x"));
        EXPECT_EQ(ids().size(), 6);
    }
    EXPECT_EQ(query->fieldKind("id"), TVxlQuery::fkInteger);
    EXPECT_EQ(query->fieldKind("cena"), TVxlQuery::fkFloat);
    EXPECT_EQ(query->fieldKind("nazwa"), TVxlQuery::fkOther);
    EXPECT_EQ(query->fieldKind("brak"), TVxlQuery::fkUnknown);
}

TEST_F(DataSetSearch, NewSessionReopensQueryWithItsFilter)
{
    ASSERT_TRUE(query->setFilterLike("nazwa", "olej"));
    QSqlDatabase other = database().openConnection("search_other");
    // The test never calls Open after this, so the rows read below come from the query reopening
    // itself on the second connection.
    query->setSession(other);
    EXPECT_EQ(query->Session().connectionName(), "search_other");
    EXPECT_EQ(ids(), QList<int>({1, 4}));
}

TEST(SearchKeys, FieldTypeDecidesWhatMayBeTyped)
{
    // Backspace arrives as a character and must pass for numbers too. A float takes either decimal
    // sign, neither numeric kind takes a minus, and an unknown kind is as free as text.
    const struct { TVxlQuery::FieldKind kind; const char *accepted; const char *refused; } rows[] = {
        {TVxlQuery::fkInteger, "0129\b", "a,.- "},
        {TVxlQuery::fkFloat, "09,.\b", "a- e"},
        {TVxlQuery::fkOther, "aZ9 ,'%", ""},
        {TVxlQuery::fkUnknown, "aZ9 ,'%", ""},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(int(r.kind));
        // The copy into std::string makes the characters iterable without the terminating zero; an
        // empty list gives no rounds.
        for (char c : std::string(r.accepted))
            EXPECT_TRUE(SearchKeyAccepted(r.kind, QLatin1Char(c))) << c;
        for (char c : std::string(r.refused))
            EXPECT_FALSE(SearchKeyAccepted(r.kind, QLatin1Char(c))) << c;
    }
}
