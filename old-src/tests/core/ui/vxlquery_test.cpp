/*
 * Checks paged reading of a query against a real database: the ids the model shows after opening,
 * fetching, moving, locating and filtering are compared with those of plain statements or with ids
 * known from the test data. The query holds a sliding window over 2000 rows, so a row number is a
 * position in the window and not in the result; that is why ids are compared. Where rowsFetched is
 * checked, the case also limits how much may be read to get there.
 */
#include "core/ui/vxlquery.h"

#include "qtprint.h"
#include "searchfixture.h"

#include <gtest/gtest.h>

using namespace vask;

namespace {

using BrowseQuery = test::DocumentsQueryTest;

struct OrderCase
{
    const char *name;
    const char *sortField;  // empty: the key alone; nullptr: no order (pages by offset)
    Qt::SortOrder order;
    const char *plainOrder;
};

// With a sort field the key runs in the same direction as the sort, so descending dates go with
// "id desc". The last case mixes the directions, dates down and ids up, and carries its ORDER BY
// in the statement itself.
const OrderCase kOrders[] = {
    {"key ascending", "", Qt::AscendingOrder, "id"},
    {"key descending", "", Qt::DescendingOrder, "id desc"},
    {"date ascending, NULL last", "data", Qt::AscendingOrder, "data, id"},
    {"date descending, NULL first", "data", Qt::DescendingOrder, "data desc, id desc"},
    {"statement's own order", nullptr, Qt::AscendingOrder, "data desc, id"},
};

// The browse query re-opened in the order of one case.
class OrderedBrowseQuery : public test::DocumentsQueryTest
{
protected:
    // False when the query does not open; 'expected' gets the plain statement's ids.
    bool openIn(const OrderCase &c, QList<int> *expected)
    {
        // One query object serves the cases in turn, so it is closed first, and the previous order
        // is replaced or cleared before Open. The value of :od bound in SetUp is not bound again;
        // the reopened statement relies on it.
        query->Close();
        if (c.sortField) {
            query->setSQL("select id, nr, data, kwota from dok where id > :od");
            query->setOrderBy(QString::fromLatin1(c.sortField), "id", c.order);
        } else {
            query->setOrderBy({}, {});
            query->setSQL("select id, nr, data, kwota from dok where id > :od order by data desc, id");
        }
        *expected = plainIds(QString::fromLatin1(c.plainOrder));
        return query->Open();
    }
};

} // namespace

TEST_F(BrowseQuery, OpenShowsFirstPageWithoutFetchingTheRest)
{
    query->setOrderBy("data", "id", Qt::DescendingOrder);
    ASSERT_TRUE(query->Open()) << query->lastDbError().message.toStdString();
    EXPECT_EQ(query->rowCount(), kPage);
    EXPECT_EQ(query->rowsFetched(), kPage);
    EXPECT_EQ(query->columnCount(), 4);  // the hidden sort and key texts stay hidden
    EXPECT_EQ(query->headerData(1, Qt::Horizontal).toString(), "nr");
    EXPECT_TRUE(query->canFetchMore());
    EXPECT_FALSE(query->canFetchBefore());
    EXPECT_EQ(query->currentRow(), 0);
    // PostgreSQL puts NULLs first in a descending sort, so the top row is the undated document
    // with the highest id: 1989, the largest multiple of 13 up to 2000.
    EXPECT_EQ(currentId(), plainIds("data desc, id desc").first());
    query->fetchMore();
    EXPECT_EQ(query->rowCount(), 2 * kPage);
    EXPECT_EQ(query->rowsFetched(), 2 * kPage);
}

TEST_F(OrderedBrowseQuery, PagesForwardAndBackKeepTheOrderOfThePlainStatement)
{
    for (const OrderCase &c : kOrders) {
        SCOPED_TRACE(c.name);
        QList<int> expected;
        ASSERT_TRUE(openIn(c, &expected)) << query->lastDbError().message.toStdString();
        ASSERT_EQ(expected.size(), kRows);

        // Forward, the current row following the last row as a user paging down does.
        QList<int> seen;
        // The first page was there before the signal is connected, so its ids are collected here.
        // Later pages are recorded at the moment rowsInserted reports them, since rows can leave
        // the window afterwards.
        for (int r = 0; r < query->rowCount(); ++r)
            seen << idAt(r);
        int biggest = query->rowCount();
        QMetaObject::Connection appended = QObject::connect(
            query.get(), &QAbstractItemModel::rowsInserted, [&](const QModelIndex &, int first, int last) {
                for (int r = first; r <= last; ++r)
                    seen << idAt(r);
            });
        while (query->canFetchMore()) {
            query->setCurrentRow(query->rowCount() - 1);
            query->fetchMore();
            biggest = std::max(biggest, query->rowCount());
        }
        QObject::disconnect(appended);
        EXPECT_EQ(seen, expected);
        // The bound is 450 rows against 2000 in the result, so the end cannot be reached without
        // dropping pages.
        EXPECT_LE(biggest, 8 * kPage + kPage);  // the window stays bounded
        EXPECT_TRUE(query->canFetchBefore());   // the first pages were dropped

        // Back again from the end, the current row at the top.
        QList<int> back;
        for (int r = query->rowCount() - 1; r >= 0; --r)
            back << idAt(r);
        while (query->canFetchBefore()) {
            query->setCurrentRow(0);
            // fetchBefore puts earlier rows on top and returns how many it added. They are read
            // from the bottom up, so the list keeps running from the end of the result to its
            // start, and one reverse after the loop restores the order.
            const int added = query->fetchBefore();
            for (int r = added - 1; r >= 0; --r)
                back << idAt(r);
        }
        std::reverse(back.begin(), back.end());
        EXPECT_EQ(back, expected);
        EXPECT_LE(query->rowCount(), 8 * kPage + kPage);
    }
}

TEST_F(OrderedBrowseQuery, LocateBeyondTheFirstPagesQueriesAndMovesTheWindow)
{
    for (const OrderCase &c : kOrders) {
        SCOPED_TRACE(c.name);
        QList<int> expected;
        ASSERT_TRUE(openIn(c, &expected)) << query->lastDbError().message.toStdString();
        // The list counts from 0, so this is the 1501st row; by ascending id it is document 1501,
        // searched as d/01501. The stored numbers begin with a capital D, which makes the exact
        // search below miss.
        const int wanted = expected[1500];
        const QString number = QStringLiteral("d/%1").arg(wanted, 5, 10, QLatin1Char('0'));

        // Exact and case-sensitive misses the lower-case text; without regard to case it finds it.
        EXPECT_FALSE(query->Locate("nr", number, {}));
        EXPECT_EQ(query->currentRow(), 0);
        ASSERT_TRUE(query->Locate("NR", number, TVxlQuery::loCaseInsensitive));
        EXPECT_EQ(currentId(), wanted);
        // At most 150 rows may be read for a target 1500 rows deep, so the pages between must be
        // skipped and not read through.
        EXPECT_LE(query->rowsFetched(), 3 * kPage);  // the first page and the located one
        // The rows around it are the neighbours in the order.
        ASSERT_TRUE(query->MoveBy(1));
        EXPECT_EQ(currentId(), expected[1501]);
        ASSERT_TRUE(query->MoveBy(-2));
        EXPECT_EQ(currentId(), expected[1499]);
        ASSERT_TRUE(query->MoveBy(-100));
        EXPECT_EQ(currentId(), expected[1399]);

        // The last row: shown with the rows before it.
        const int lastId = expected.last();
        ASSERT_TRUE(query->Locate("id", lastId, {}));
        EXPECT_EQ(currentId(), lastId);
        EXPECT_EQ(query->currentRow(), query->rowCount() - 1);
        EXPECT_EQ(query->rowCount(), kPage);
        EXPECT_FALSE(query->canFetchMore());

        // A match inside the window moves without fetching.
        int resets = 0;
        const auto counted = QObject::connect(query.get(), &QAbstractItemModel::modelReset, [&] { ++resets; });
        const qint64 fetched = query->rowsFetched();
        ASSERT_TRUE(query->Locate("id", idAt(3), {}));
        EXPECT_EQ(query->currentRow(), 3);
        EXPECT_EQ(resets, 0);
        QObject::disconnect(counted);
        EXPECT_EQ(query->rowsFetched(), fetched);

        // The first row of the result.
        ASSERT_TRUE(query->First());
        EXPECT_EQ(currentId(), expected.first());
        EXPECT_FALSE(query->canFetchBefore());
    }
}

TEST_F(BrowseQuery, LocateMatchesByTheColumnsType)
{
    query->setOrderBy("data", "id", Qt::AscendingOrder);
    ASSERT_TRUE(query->Open());
    const auto any = TVxlQuery::loPartialKey | TVxlQuery::loCaseInsensitive;
    // 1777 * 1.5 is 2665.5, so the kwota case must find document 1777. The prefix 199 fits 199 and
    // 1990 to 1999, and the first of them by date wins. D/0177_ would match D/01770 to D/01779 if
    // the underscore were a wildcard; taken literally it matches nothing.
    const struct
    {
        const char *name;
        const char *field;
        QVariant value;
        TVxlQuery::LocateOptions options;
        const char *firstMatch;  // the condition of the row expected first; nullptr: none, the row unchanged
    } cases[] = {
        {"integer exactly", "id", 1777, {}, "id = 1777"},
        {"integer as text", "id", "1778", {}, "id = 1778"},
        {"letters for an integer", "id", "17a", {}, nullptr},
        {"integer as a prefix", "id", "199", TVxlQuery::loPartialKey, "id::text like '199%'"},
        {"number exactly", "kwota", "2665.5", {}, "id = 1777"},
        {"number not a number", "kwota", "x", {}, nullptr},
        {"text prefix any case", "nr", "d/0177", any, "nr like 'D/0177%'"},
        {"text exactly", "nr", "D/01779", {}, "id = 1779"},
        {"text exactly any case", "nr", "d/01779", TVxlQuery::loCaseInsensitive, "id = 1779"},
        {"wildcards are literal", "nr", "D/0177_", TVxlQuery::loPartialKey, nullptr},
        {"quote is literal", "nr", "D/' or ''='", any, nullptr},
        {"date text prefix", "data", "2026-01-01 05:0", TVxlQuery::loPartialKey,
         "data::text like '2026-01-01 05:0%'"},
        {"empty prefix: the first row", "nr", "", TVxlQuery::loPartialKey, "true"},
        {"not a column", "brak", "1", {}, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(query->First());
        ASSERT_TRUE(query->MoveBy(7));
        // Each search starts from the eighth row, so a miss can be told from a jump to the top:
        // the id must be unchanged, and the query still open even after a value that does not fit
        // the column.
        const int before = currentId();
        const bool found = query->Locate(QString::fromLatin1(c.field), c.value, c.options);
        EXPECT_TRUE(query->Active());
        if (!c.firstMatch) {
            EXPECT_FALSE(found);
            EXPECT_EQ(currentId(), before);
            continue;
        }
        ASSERT_TRUE(found) << query->lastDbError().message.toStdString();
        const QString expected = QString::fromStdString(
            rows(QStringLiteral("select id from dok where %1 order by data, id limit 1").arg(c.firstMatch)));
        EXPECT_EQ(currentId(), expected.toInt());
    }
}

// A typed prefix is looked up by the number's order first; the row found must
// still be the first match of the browse order, though the dates do not follow
// the numbers and some are NULL.
TEST_F(OrderedBrowseQuery, PrefixLocateFindsTheFirstMatchOfEveryOrder)
{
    const auto any = TVxlQuery::loPartialKey | TVxlQuery::loCaseInsensitive;
    for (const auto &c : kOrders) {
        if (!c.sortField)
            continue;
        SCOPED_TRACE(c.name);
        QList<int> expected;
        ASSERT_TRUE(openIn(c, &expected));
        // The prefixes differ widely in reach: d/0177 fits 10 numbers, d/01 fits 1000, D/ all 2000
        // and d/3 none, as the highest number is D/02000.
        for (const char *prefix : {"d/0177", "d/01", "D/", "d/0013", "d/00", "d/3"}) {
            SCOPED_TRACE(prefix);
            const std::string first =
                rows(QStringLiteral("select id from dok where upper(nr) like upper('%1') || '%' order by %2 limit 1")
                         .arg(QString::fromLatin1(prefix), QString::fromLatin1(c.plainOrder)));
            const bool found = query->Locate("nr", QString::fromLatin1(prefix), any);
            // Checked before the result, so that a failed statement is not taken for a prefix
            // without a match.
            EXPECT_FALSE(query->lastDbError().isError()) << query->lastDbError().message.toStdString();
            if (first.empty()) {
                EXPECT_FALSE(found);
                continue;
            }
            ASSERT_TRUE(found);
            EXPECT_EQ(currentId(), std::stoi(first));
        }
    }
}

TEST_F(BrowseQuery, CountsOnlyWhenAskedAndWithTheFilter)
{
    query->setOrderBy("nr", "id");
    ASSERT_TRUE(query->Open());
    EXPECT_EQ(query->rowsFetched(), kPage);
    EXPECT_EQ(query->RecordCount(), kRows);
    // Counting leaves rowsFetched at one page, so the 2000 is found without loading the rows into
    // the model.
    EXPECT_EQ(query->rowsFetched(), kPage);
    ASSERT_TRUE(query->setFilterLike("nr", "d/019"));
    EXPECT_EQ(query->RecordCount(), 100);  // D/01900 .. D/01999
    EXPECT_EQ(query->rowCount(), kPage);
    EXPECT_EQ(currentId(), 1900);
    ASSERT_TRUE(query->Locate("nr", "D/01977", {}));
    EXPECT_EQ(currentId(), 1977);
    ASSERT_TRUE(query->clearFilter());
    EXPECT_EQ(query->RecordCount(), kRows);
    query->Close();
    EXPECT_EQ(query->RecordCount(), -1);
}

TEST_F(BrowseQuery, OrderFieldsMustBeColumnsOfTheQuery)
{
    // Every pair holds a text that is not a column of the statement, as the sort or as the key.
    // Open refuses it, sets the error and stays inactive; the row count at the end shows that the
    // table is still whole.
    const struct
    {
        const char *sort;
        const char *key;
    } refused[] = {{"data) or (1=1", "id"}, {"data", "brak"}, {"brak", "id"}, {"data", "id; drop table dok"}};
    for (const auto &r : refused) {
        SCOPED_TRACE(r.sort + std::string(" / ") + r.key);
        query->setOrderBy(QString::fromLatin1(r.sort), QString::fromLatin1(r.key));
        EXPECT_FALSE(query->Open());
        EXPECT_TRUE(query->lastDbError().isError());
        EXPECT_FALSE(query->Active());
    }
    // Names do not regard case.
    query->setOrderBy("DATA", "ID", Qt::DescendingOrder);
    ASSERT_TRUE(query->Open()) << query->lastDbError().message.toStdString();
    EXPECT_EQ(currentId(), plainIds("data desc, id desc").first());
    EXPECT_EQ(rows("select count(*) from dok"), "2000");
}

TEST_F(BrowseQuery, WheelSizedMovesCrossPagesBothWays)
{
    query->setOrderBy("", "id");
    ASSERT_TRUE(query->Open());
    ASSERT_TRUE(query->MoveBy(kPage + 5));
    EXPECT_EQ(currentId(), kPage + 6);
    EXPECT_EQ(query->rowCount(), 2 * kPage);
    ASSERT_TRUE(query->Locate("id", 1000, {}));
    ASSERT_TRUE(query->MoveBy(-3));
    EXPECT_EQ(currentId(), 997);
    // 1000 was the first row of its window. The page before it was added on top and moved it to
    // row 50, so 997 is at row 47.
    EXPECT_EQ(query->currentRow(), kPage - 3);
    // A move past the end stops at the last row and still returns true; once there, a further step
    // cannot move and returns false.
    EXPECT_TRUE(query->MoveBy(5000));
    EXPECT_EQ(currentId(), kRows);
    EXPECT_FALSE(query->MoveBy(1));
}

TEST_F(BrowseQuery, TextSortWithEmptyAndMissingTextsLosesNoRows)
{
    // Written by hand, not through the program (which stores an empty text as NULL).
    exec("update dok set nr = '' where id % 17 = 0");
    // Runs second, so the six documents divisible by both 17 and 19, such as 323, end as NULL.
    // That leaves 111 empty texts and 105 NULLs, each run longer than two pages, so page ends fall
    // among equal values, where only the id orders the rows.
    exec("update dok set nr = null where id % 19 = 0");
    for (const Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
        SCOPED_TRACE(int(order));
        query->Close();
        query->setOrderBy("nr", "id", order);
        ASSERT_TRUE(query->Open());
        // Walks the whole result a row at a time until MoveBy returns false at the last row. A row
        // lost or repeated at a page end shows as a difference from the plain order.
        QList<int> seen{currentId()};
        while (query->MoveBy(1))
            seen << currentId();
        EXPECT_EQ(seen, plainIds(order == Qt::AscendingOrder ? "nr, id" : "nr desc, id desc"));
        EXPECT_LE(query->rowCount(), 8 * kPage + kPage);
    }
}
