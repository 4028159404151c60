/*
 * Checks reading the KSeF state of a sales document and giving it an issuer UUID that never
 * changes once stored. The tests call the module on a real database and then read ksefnagldokrozch
 * directly, to see that a document has one row. The last test runs two threads with a connection
 * each against the same documents, to show that both callers get the same UUID.
 */
#include "sales/dmksef.h"

#include "db/sql/connection.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "support/testdatabase.h"

#include <atomic>
#include <barrier>
#include <thread>

#include <gtest/gtest.h>

namespace vask::sales {
namespace {

class DataModuleKsefTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        // Covers a set state, a null one and a plain 1; document 99 is left out on purpose for the
        // lookup of an unknown ID.
        exec(QStringLiteral("insert into nagldokrozch (id, typdok, ksef) values (1, 1, 5), (2, 1, null), (3, 1, 1)"));
    }
};

TEST_F(DataModuleKsefTest, StateOfADocument)
{
    TDataModuleKsef dm(db());
    EXPECT_EQ(dm.CheckKsefStatus(1), 5);
    // A null state and a missing document both read as 0, so callers cannot tell them apart.
    EXPECT_EQ(dm.CheckKsefStatus(2), 0);
    EXPECT_EQ(dm.CheckKsefStatus(99), 0);
    EXPECT_THROW(dm.SetSession(QSqlDatabase()), EDataModuleKsef);
    // This block would pass if nothing were thrown; the EXPECT_THROW above covers that case.
    try {
        dm.SetSession(QSqlDatabase());
    } catch (const EDataModuleKsef &e) {
        EXPECT_EQ(QString::fromUtf8(e.what()),
                  QStringLiteral("SetSession: Podany wskaźnik na instancję TOraSession nie jest zainicjowany!"));
    }
    // The refused session has not replaced the one given at construction.
    EXPECT_EQ(dm.GetSession().connectionName(), db().connectionName());
}

TEST_F(DataModuleKsefTest, IssuerUuidIsGivenOnceAndKept)
{
    TDataModuleKsef dm(db());
    const QString first = dm.GenerateAndSaveKsefUUID(3);
    // 32 hex digits and 4 hyphens, without the braces that QUuid adds by default.
    EXPECT_EQ(first.size(), 36);
    EXPECT_EQ(dm.GenerateAndSaveKsefUUID(3), first);
    EXPECT_EQ(rows("select count(*), min(issueruuid) from ksefnagldokrozch where nagldokrozchid = 3"),
              "1 " + first.toStdString());

    // A row with an empty UUID gets one and keeps its ID.
    exec(QStringLiteral("insert into ksefnagldokrozch (id, nagldokrozchid, issueruuid) values (500, 1, null)"));
    const QString given = dm.GenerateAndSaveKsefUUID(1);
    EXPECT_EQ(given.size(), 36);
    EXPECT_EQ(rows("select id, issueruuid from ksefnagldokrozch where nagldokrozchid = 1"),
              "500 " + given.toStdString());

    // Inside the caller's transaction the row goes with it.
    {
        db::Transaction tr(db());
        ASSERT_TRUE(tr.isActive());
        // The module must not commit here, or the row would outlive the rollback.
        dm.GenerateAndSaveKsefUUID(2);
        tr.rollback();
    }
    EXPECT_EQ(rows("select count(*) from ksefnagldokrozch where nagldokrozchid = 2"), "0");
}

TEST_F(DataModuleKsefTest, TwoWorkstationsAtOnceGetOneRowAndOneUuid)
{
    constexpr int rounds = 25;
    const db::ConnectionParams params = database().params();
    std::barrier sync(2);
    // Each thread writes only to its own half and the results are read after the joins, so no lock
    // is needed.
    QString got[2][rounds];
    std::atomic<int> failures{0};
    auto user = [&](int who) {
        const QString name = QStringLiteral("ksef_%1").arg(who);
        {
            // A Qt connection may be used only in the thread that opened it. The inner block ends
            // the handle and the module before the connection is closed by name.
            QSqlDatabase conn = db::openPostgres(name, params);
            TDataModuleKsef dm(conn);
            for (int i = 0; i < rounds; ++i) {
                // Lets both threads go at the same moment in every round, each time with a
                // document ID that has no row yet.
                sync.arrive_and_wait();
                try {
                    got[who][i] = dm.GenerateAndSaveKsefUUID(1000 + i);
                } catch (const std::exception &) {
                    // Counted and not rethrown: an exception leaving a thread ends the program,
                    // and a thread that stopped early would leave the other waiting at the
                    // barrier.
                    ++failures;
                }
            }
        }
        db::closeConnection(name);
    };
    std::thread t0(user, 0), t1(user, 1);
    t0.join();
    t1.join();
    EXPECT_EQ(failures.load(), 0);
    for (int i = 0; i < rounds; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[0][i].size(), 36);
        EXPECT_EQ(got[0][i], got[1][i]);
        EXPECT_EQ(rows(QStringLiteral("select count(*), min(issueruuid) from ksefnagldokrozch where nagldokrozchid = %1")
                           .arg(1000 + i)),
                  "1 " + got[0][i].toStdString());
    }
}

} // namespace
} // namespace vask::sales
