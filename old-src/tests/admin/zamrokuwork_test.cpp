/*
 * Runs the removals of TdmZamRokuWork on a small set of header, line and file rows and checks what
 * is left in five tables. The fixture fills the tables before each test, left() turns them into
 * one string, and the tests compare that string and the counts of each step. UsunRemanenty does
 * steps 1 and 2, lines and then headers; UsunPlikiRemanentow does steps 3 and 4, file lines and
 * then files. The progress callback gets the running count and stops the run by returning false.
 */
#include "admin/zamrokuwork.h"
#include "db/sql/transaction.h"
#include "support/testdatabase.h"

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::test;

namespace {

// Headers and files around the cut-off 2026-01-01. Ids do not follow the
// dates, so the order of the chunks shows.
//   header 1 ends 2025-06-01: REMSTANEWID 11, 12
//   header 2 ends 2025-03-01: REMSTANEWID 13, REMSTANPOLICZONY 21
//   header 3 ends 2025-12-31 23:59:59: REMSTANPOLICZONY 22
//   header 4 ends 2026-02-01: REMSTANEWID 14, REMSTANPOLICZONY 23
//   header 5 ends 2026-03-01: no lines
//   header 6 has no end date: REMSTANEWID 15
//   file 31 of 2025-05-01: lines 41, 42; file 32 of 2025-11-01: line 43;
//   file 33 of 2026-01-15: line 44
class ZamRokuWorkTest : public StationDatabaseTest
{
protected:
    void SetUp() override
    {
        // The override replaces the base set-up, so it has to be called here, and first: the
        // inserts below need the database it prepares.
        StationDatabaseTest::SetUp();
        exec("insert into remnagl (id, dataod, datado, stan) values "
             "(1, '2025-05-01', '2025-06-01', 2), (2, '2025-02-01', '2025-03-01', 2), "
             "(3, '2025-12-01', '2025-12-31 23:59:59', 2), (4, '2026-01-20', '2026-02-01', 2), "
             "(5, '2026-02-20', '2026-03-01', 2), (6, '2025-01-01', null, 1)");
        exec("insert into remstanewid (id, naglid, pozmagid, ilosc) values "
             "(11, 1, 100, 1), (12, 1, 101, 1), (13, 2, 102, 1), (14, 4, 103, 1), (15, 6, 104, 1)");
        exec("insert into remstanpoliczony (id, naglid, poztowid, ilosc) values "
             "(21, 2, 200, 1), (22, 3, 201, 1), (23, 4, 202, 1)");
        exec("insert into rempliknagl (id, data, nazwa) values "
             "(31, '2025-05-01', 'a'), (32, '2025-11-01', 'b'), (33, '2026-01-15', 'c')");
        exec("insert into remplikpoz (id, naglid, poztowid, ilosc) values "
             "(41, 31, 300, 1), (42, 31, 301, 1), (43, 32, 302, 1), (44, 33, 303, 1)");
    }

    // Sorting by id makes the text the same for the same rows, so two states of the database can
    // be compared as strings.
    std::string left()
    {
        return "nagl " + rows("select id from remnagl order by id") + "; ewid "
            + rows("select id from remstanewid order by id") + "; policzony "
            + rows("select id from remstanpoliczony order by id") + "; pliki "
            + rows("select id from rempliknagl order by id") + "; poz "
            + rows("select id from remplikpoz order by id");
    }

    // Midnight at the start of the year: header 3, which ends one second earlier, must still fall
    // before it.
    const QDateTime cutoff{QDate(2026, 1, 1), QTime(0, 0)};
};

} // namespace

TEST_F(ZamRokuWorkTest, RemovesWhatEndedBeforeTheCutoffAndCountsEachStep)
{
    TdmZamRokuWork work(db());
    std::vector<std::pair<int, qint64>> calls;
    work.SetOnProgress([&](int step, qint64 removed) {
        calls.emplace_back(step, removed);
        return true;
    });
    ASSERT_TRUE(work.UsunRemanenty(cutoff, 2)) << work.ErrorText().toStdString();
    ASSERT_TRUE(work.UsunPlikiRemanentow(cutoff, 2)) << work.ErrorText().toStdString();
    // Step 1 counts both line tables together: 13, 11 and 12 from REMSTANEWID, then 21 and 22 from
    // REMSTANPOLICZONY.
    EXPECT_EQ(work.Removed(1), 5);
    EXPECT_EQ(work.Removed(2), 4);
    EXPECT_EQ(work.Removed(3), 3);
    EXPECT_EQ(work.Removed(4), 2);
    EXPECT_EQ(left(), "nagl 4 | 6; ewid 14 | 15; policzony 23; pliki 33; poz 44");
    // Chunks of two: REMSTANEWID 2+1, REMSTANPOLICZONY 2+0, then the headers;
    // REMPLIKPOZ 2+1, then the files.
    const std::vector<std::pair<int, qint64>> expected{{1, 2}, {1, 3}, {1, 5}, {1, 5}, {2, 4},
                                                       {3, 2}, {3, 3}, {4, 2}};
    // The numbers are running totals of a step, not chunk sizes. The second {1, 5} comes from a
    // pass that found nothing, since the full chunk before it could not show that it was the last.
    // Headers are reported once, {2, 4}, although four is more than the chunk of two.
    EXPECT_EQ(calls, expected);

    // A new object starts with its own counts, so the zeros below mean that the first run left
    // nothing to remove.
    TdmZamRokuWork again(db());
    ASSERT_TRUE(again.UsunRemanenty(cutoff, 2));
    ASSERT_TRUE(again.UsunPlikiRemanentow(cutoff, 2));
    for (int step = 1; step <= 4; ++step)
        EXPECT_EQ(again.Removed(step), 0) << "step " << step;
}

TEST_F(ZamRokuWorkTest, AStoppedRunKeepsWholeChunksOldestFirstAndARerunFinishes)
{
    TdmZamRokuWork work(db());
    work.SetOnProgress([](int, qint64) { return false; });
    EXPECT_FALSE(work.UsunRemanenty(cutoff, 2));
    EXPECT_TRUE(work.Stopped());
    EXPECT_EQ(work.Removed(1), 2);
    // The first chunk: header 2's line (the earliest end), then header 1's first.
    EXPECT_EQ(left(), "nagl 1 | 2 | 3 | 4 | 5 | 6; ewid 12 | 14 | 15; policzony 21 | 22 | 23; pliki 31 | 32 | 33; "
                      "poz 41 | 42 | 43 | 44");

    work.SetOnProgress([](int step, qint64) { return step != 3; });
    EXPECT_FALSE(work.UsunPlikiRemanentow(cutoff, 2));
    EXPECT_EQ(rows("select id from remplikpoz order by id"), "43 | 44");

    TdmZamRokuWork rerun(db());
    ASSERT_TRUE(rerun.UsunRemanenty(cutoff, 2)) << rerun.ErrorText().toStdString();
    ASSERT_TRUE(rerun.UsunPlikiRemanentow(cutoff, 2)) << rerun.ErrorText().toStdString();
    EXPECT_EQ(rerun.Removed(1), 3);
    EXPECT_EQ(rerun.Removed(2), 4);
    EXPECT_EQ(rerun.Removed(3), 1);
    EXPECT_EQ(rerun.Removed(4), 2);
    EXPECT_EQ(left(), "nagl 4 | 6; ewid 14 | 15; policzony 23; pliki 33; poz 44");
}

TEST_F(ZamRokuWorkTest, RefusesWhatWouldNotCommitChunkByChunkAndRemovesNothing)
{
    const std::string before = left();
    struct Row
    {
        const char *name;
        QDateTime cutoff;
        int chunk;
        bool inTransaction;
        const char *error;
    };
    const Row rowsToTry[] = {
        {"no cut-off", QDateTime(), 2, false, "Podaj datę graniczną"},
        {"chunk 0", cutoff, 0, false, "Wielkość porcji musi być większa od zera"},
        {"inside a transaction", cutoff, 2, true, "Zamknięcie roku nie może działać w otwartej transakcji"},
    };
    for (const Row &r : rowsToTry) {
        SCOPED_TRACE(r.name);
        // The optional lets just one row of the table hold an open transaction; it has to exist
        // before the work object is called.
        std::optional<db::Transaction> open;
        if (r.inTransaction)
            open.emplace(db());
        TdmZamRokuWork work(db());
        EXPECT_FALSE(work.UsunRemanenty(r.cutoff, r.chunk));
        EXPECT_EQ(work.ErrorText().toStdString(), r.error);
        // The second method must refuse by itself, with the same text, and not rely on the first
        // one having been called.
        EXPECT_FALSE(work.UsunPlikiRemanentow(r.cutoff, r.chunk));
        EXPECT_EQ(work.ErrorText().toStdString(), r.error);
        // The transaction ends before the tables are read and before the next row starts.
        open.reset();
        EXPECT_EQ(left(), before);
    }
}
