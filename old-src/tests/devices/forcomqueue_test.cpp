/*
 * Checks the send queue object against the sendqueue table: adding, fetching, deleting, searching
 * and redating rows. The object works through its public fields. FqType and FqKind are set before
 * a call and choose the rows, while AddToQ and GetFromQ leave the id of the row they handled in
 * FqID. Most failures give false with a text in LastException.
 */
#include "devices/fiscal/forcom/dmsqueueaccess.h"

#include "support/testdatabase.h"

#include <gtest/gtest.h>

namespace vask::devices {
namespace {

using ForComQueueTest = test::StationDatabaseTest;

TEST_F(ForComQueueTest, RowsOfOneSecondComeBackByIdAndAnEmptyTextIsAPoint)
{
    TdmSQueueAccess q(db());
    q.FqType = 1;
    q.FqKind = 2;
    EXPECT_TRUE(q.QIsEmpty());
    q.FInfo = QStringLiteral("65A1C3F0.001");
    q.FqSendBuffer = "FH\t7\n";
    ASSERT_TRUE(q.AddToQ()) << q.LastException.toStdString();
    const int first = q.FqID;
    q.FInfo = QStringLiteral("65A1C3F1.001");
    // An empty buffer is not stored as such; the row gets a single point, which GetFromQ later
    // hands back as data.
    q.FqSendBuffer.clear();
    ASSERT_TRUE(q.AddToQ());
    EXPECT_GT(q.FqID, first);
    // Both in the same second, the second one's id the larger.
    exec(QStringLiteral("update sendqueue set credate = timestamp '2024-03-05 14:07:09'"));
    EXPECT_EQ(rows("select info, encode(sendbuffer, 'escape') from sendqueue order by id"),
              "65A1C3F0.001 FH\t7\n | 65A1C3F1.001 .");
    q.ClearData();
    q.FqType = 1;
    q.FqKind = 2;
    ASSERT_TRUE(q.GetFromQ());
    EXPECT_EQ(q.FqID, first);
    EXPECT_EQ(q.FInfo, QStringLiteral("65A1C3F0.001"));
    q.DelFromSQ(first);
    ASSERT_TRUE(q.GetFromQ());
    EXPECT_EQ(q.FqSendBuffer, QByteArray("."));
    // A row of kind 2 is still there, so emptiness is judged by type and kind. False with an empty
    // LastException means no row, not a failure.
    q.FqKind = 1;
    EXPECT_TRUE(q.QIsEmpty());
    EXPECT_FALSE(q.GetFromQ());
    EXPECT_TRUE(q.LastException.isEmpty());
}

TEST_F(ForComQueueTest, FindelemTakesTheStateOrNoneNewestFirstAndUpdatesTheDate)
{
    exec(QStringLiteral(
        "insert into sendqueue (id, qtype, qkind, info, qstat, credate) values "
        "(10, 1, 2, 'a', 0, timestamp '2024-01-01 10:00'), (11, 1, 2, 'b', null, timestamp '2024-01-01 11:00'), "
        "(12, 1, 2, 'c', 5, timestamp '2024-01-01 12:00'), (13, 1, 1, 'd', 0, timestamp '2024-01-01 13:00')"));
    TdmSQueueAccess q(db());
    EXPECT_FALSE(q.UpdateDateInElem()) << "nothing found yet";
    // Rows 10 (state 0) and 11 (no state) match; 12 has state 5 and 13 another kind. The search
    // stands on 11, the newer one, first.
    EXPECT_EQ(q.Findelem(1, 2, 0), 2);
    ASSERT_TRUE(q.UpdateDateInElem());
    EXPECT_EQ(rows("select id from sendqueue where credate > timestamp '2024-02-01' order by id"), "11");
    ASSERT_TRUE(q.FindNext());
    ASSERT_TRUE(q.UpdateDateInElem());
    EXPECT_FALSE(q.FindNext());
    // Once FindNext has run out there is no current row, so nothing is redated.
    EXPECT_FALSE(q.UpdateDateInElem());
    EXPECT_EQ(rows("select id from sendqueue where credate > timestamp '2024-02-01' order by id"), "10 | 11");
}

TEST_F(ForComQueueTest, FailuresAreKeptAndAnsweredFalseAndClearDataKeepsAppAndId)
{
    TdmSQueueAccess q(db());
    q.FqType = 1;
    q.FqKind = 2;
    q.FqApp = QStringLiteral("KASA");
    q.FInfo = QStringLiteral("x");
    ASSERT_TRUE(q.AddToQ());
    const int id = q.FqID;
    q.ClearData();
    EXPECT_EQ(q.FqType, 0);
    EXPECT_TRUE(q.FInfo.isEmpty());
    EXPECT_EQ(q.FqApp, QStringLiteral("KASA"));
    EXPECT_EQ(q.FqID, id);

    // Without its table each queue statement fails, which shows the difference: AddToQ and
    // GetFromQ answer false, DelFromSQ throws.
    exec(QStringLiteral("alter table sendqueue rename to sendqueue_gone"));
    q.FqType = 1;
    EXPECT_FALSE(q.AddToQ());
    EXPECT_FALSE(q.LastException.isEmpty());
    q.LastException.clear();
    EXPECT_FALSE(q.GetFromQ());
    EXPECT_FALSE(q.LastException.isEmpty());
    EXPECT_THROW(q.DelFromSQ(id), db::DbException);
    exec(QStringLiteral("alter table sendqueue_gone rename to sendqueue"));
}

} // namespace
} // namespace vask::devices
