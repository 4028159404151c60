/*
 * Tests the writing of synch rows against a database built by createHeadOfficeSchema, which the
 * fixture selects before each test. One test checks what the fresh schema holds; the others write
 * through DodajSynchRec and read the table back with SQL.
 */
#include "db/session/synch.h"

#include "db/schema/headoffice/headofficeschema.h"
#include "support/testdatabase.h"

#include <gtest/gtest.h>

using namespace vask;

namespace {

class HeadOfficeTest : public test::DatabaseTest
{
protected:
    void SetUp() override
    {
        useDatabase(std::make_unique<test::TestDatabase>(
            QStringLiteral("vask_headoffice_template"),
            [](QSqlDatabase &db, QString *error) { return db::createHeadOfficeSchema(db, error); }));
    }
};

} // namespace

TEST_F(HeadOfficeTest, SchemaSaysCentralaAndHoldsTheSettingsRoots)
{
    EXPECT_EQ(rows("select majversion, minversion, wersja from tablesver"), "2 128 Centrala");
    EXPECT_EQ(rows("select name from rejestr where parentkeyid = 0 order by name"), "GLOBAL | USERS | WORKSTATIONS");
    EXPECT_EQ(rows("select count(*) from synch"), "0");
}

TEST_F(HeadOfficeTest, DodajSynchRecTwiceLeavesOneRow)
{
    TSynch synch;
    synch.SetSession(db());
    const QDateTime first(QDate(2026, 3, 1), QTime(10, 0));
    const QDateTime second(QDate(2026, 3, 2), QTime(11, 30));
    EXPECT_TRUE(synch.DodajSynchRec(7, 3, 1, QStringLiteral("pierwszy"), first));
    // Same 7 and 3 as the call before, so the row is replaced: status 1 becomes 0 and "pierwszy"
    // becomes "drugi". The next call has 4 in second place and gets a row of its own.
    EXPECT_TRUE(synch.DodajSynchRec(7, 3, 0, QStringLiteral("drugi"), second));
    EXPECT_TRUE(synch.DodajSynchRec(7, 4, 1, QString(), first));
    EXPECT_EQ(rows("select stacjaid, dllid, status, info, datawyk from synch order by dllid"),
              "7 3 0 drugi 2026-03-02T11:30:00.000 | 7 4 1 null 2026-03-01T10:00:00.000");
}

TEST_F(HeadOfficeTest, DodajSynchRecFailureIsSwallowedAndLeavesTheCallerTransactionUsable)
{
    TSynch synch(db());
    ASSERT_TRUE(synch.DodajSynchRec(7, 3, 1, QStringLiteral("stary"), QDateTime(QDate(2026, 3, 1), QTime(10, 0))));
    // The row already stored has status 1 and satisfies the check, so only the coming insert with
    // 99 is refused by the server.
    exec("alter table synch add constraint chk_status check (status < 10)");
    exec("begin");
    EXPECT_FALSE(synch.DodajSynchRec(7, 3, 99, QStringLiteral("nowy"), QDateTime(QDate(2026, 3, 2), QTime(10, 0))));
    // The delete was undone with the failed insert, and the transaction goes on.
    EXPECT_EQ(rows("select info from synch"), "stary");
    exec("commit");

    // Without a session the call answers false too.
    TSynch closed;
    EXPECT_FALSE(closed.DodajSynchRec(7, 3, 1, QString(), QDateTime()));
}
