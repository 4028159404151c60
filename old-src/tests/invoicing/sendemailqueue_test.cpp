/*
 * Checks the queue of invoice e-mail requests against the rows of sendqueue. AddFaktura appends a
 * row; GetFakturaID takes the oldest request, counts the attempt and remembers its row in
 * LastQueueID; DelFakturaElement removes that remembered row once the work is done. A request that
 * is not removed is handed out again, until its count passes the limit.
 */
#include "invoicing/sendemailqueue.h"

#include "support/testdatabase.h"

#include <gtest/gtest.h>

namespace vask::invoicing {
namespace {

using SendEmailQueueTest = test::StationDatabaseTest;

TEST_F(SendEmailQueueTest, AddFakturaWritesTheRequestRow)
{
    TSendEmailQueue queue(db());
    EXPECT_TRUE(queue.IsEmpty());
    // The same invoice is added twice on purpose: requests are not merged, so two equal rows are
    // expected.
    queue.AddFaktura(QStringLiteral("KASA1"), 1234, QStringLiteral("kupiec@firma.pl"));
    queue.AddFaktura(QStringLiteral("KASA1"), 1234, QStringLiteral("kupiec@firma.pl"));
    EXPECT_FALSE(queue.IsEmpty());
    // The brackets make the single blank stored in komputer visible in the joined text.
    EXPECT_EQ(rows("select qtype, qkind, qstat, app, info, answerparam, '[' || komputer || ']', qcount, qseq, "
                   "convert_from(sendbuffer, 'UTF8'), credate is not null, id > 0 from sendqueue order by id"),
              "21 22 0 KASA1 1234 1234 [ ] 1 0 1234 true true | 21 22 0 KASA1 1234 1234 [ ] 1 0 1234 true true");
    // Another type and kind does not count as a request.
    exec(QStringLiteral("delete from sendqueue"));
    exec(QStringLiteral("insert into sendqueue (id, qtype, qkind, info, credate) values (0, 21, 23, '5', localtimestamp)"));
    EXPECT_TRUE(queue.IsEmpty());
    EXPECT_EQ(queue.GetFakturaID(), 0);
}

TEST_F(SendEmailQueueTest, TakingCountsAttemptsAndDropsWornOutOrBrokenRequests)
{
    // The count limit is tested from both sides, 31 and 30. Requests 12 and 13 share a time, so
    // the lower ID has to come first.
    exec(QStringLiteral(
        "insert into sendqueue (id, qtype, qkind, info, qcount, credate) values "
        "(10, 21, 22, '77', 31, timestamp '2024-01-01 10:00'), (11, 21, 22, 'abc', 1, timestamp '2024-01-01 10:01'), "
        "(12, 21, 22, '88', 30, timestamp '2024-01-01 10:02'), (13, 21, 22, '99', 1, timestamp '2024-01-01 10:02')"));
    TSendEmailQueue queue(db());
    {
        SCOPED_TRACE("count 31: deleted on this take, its ID still handed out");
        EXPECT_EQ(queue.GetFakturaID(), 77);
        EXPECT_EQ(queue.LastQueueID, 0);
        EXPECT_EQ(rows("select count(*) from sendqueue where id = 10"), "0");
        // LastQueueID is 0 because the row is already gone, so this call must not remove anything:
        // three rows remain.
        queue.DelFakturaElement();
        EXPECT_EQ(rows("select count(*) from sendqueue"), "3");
    }
    {
        SCOPED_TRACE("INFO that is no number: -1 and deleted");
        EXPECT_EQ(queue.GetFakturaID(), -1);
        EXPECT_EQ(rows("select count(*) from sendqueue where id = 11"), "0");
    }
    {
        SCOPED_TRACE("count 30: kept, counted, deleted when done");
        EXPECT_EQ(queue.GetFakturaID(), 88);
        EXPECT_EQ(queue.LastQueueID, 12);
        EXPECT_EQ(rows("select qcount from sendqueue where id = 12"), "31");
        queue.DelFakturaElement();
        EXPECT_EQ(rows("select id from sendqueue"), "13");
        // The first call also forgot the row, so a second one must not touch request 13.
        queue.DelFakturaElement();
        EXPECT_EQ(rows("select id from sendqueue"), "13");
    }
    EXPECT_EQ(queue.GetFakturaID(), 99);
    // Not deleted in between, so the same request comes back and its count goes from 1 through 2
    // to 3.
    EXPECT_EQ(queue.GetFakturaID(), 99);
    EXPECT_EQ(rows("select qcount from sendqueue where id = 13"), "3");
}

TEST_F(SendEmailQueueTest, AFailingQueueStillRaises)
{
    TSendEmailQueue queue(db());
    // Renaming the table makes the statements fail for real. Errors must reach the caller as
    // exceptions, because a returned 0 already means an empty queue.
    exec(QStringLiteral("alter table sendqueue rename to sendqueue_gone"));
    EXPECT_THROW(queue.AddFaktura(QStringLiteral("KASA1"), 1, QStringLiteral("a@b.pl")), db::DbException);
    EXPECT_THROW(queue.GetFakturaID(), db::DbException);
    exec(QStringLiteral("alter table sendqueue_gone rename to sendqueue"));
    // The same queue object works again after both failures.
    EXPECT_EQ(queue.GetFakturaID(), 0) << "an empty queue is no failure";
}

} // namespace
} // namespace vask::invoicing
