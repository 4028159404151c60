/*
 * Exercises TOraDBManager, which hands out table accessors by numeric id and keeps transactions
 * and record locks on one database session. The first fixture attaches a manager to the station
 * database's connection, so statements run through the fixture and calls on the manager share one
 * transaction; a second connection is needed to see what is really committed. Locks are rows of
 * the table semafory, which is how one workstation learns of another's. The second fixture goes
 * through Init instead, where the manager builds a main session of its own, checks the database
 * and gives everything back in Done.
 */
#include "sessiontestsupport.h"

#include "db/records/forecourttables.h"
#include "db/records/odadispdesc.h"
#include "db/records/odadokrozch.h"
#include "db/records/odadokzak.h"
#include "db/records/odapoztow.h"
#include "db/records/odasemafory.h"
#include "db/records/odausers.h"
#include "db/records/odauwagi.h"
#include "db/records/odavat.h"
#include "db/records/recordtables.h"
#include "db/session/odacdbmanager.h"
#include "db/sql/sqlquery.h"
#include "support/testdatabase.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <atomic>
#include <functional>
#include <barrier>
#include <thread>

namespace vask::db {
namespace {

using test::ManualClock;
using test::RecordingMessages;

class DBManagerTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        // A fatal failure in the base set-up returns from that method only, so without this test
        // the manager would be attached to a database that was never made.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(manager.Attach(db()));
    }

    // The condition is pasted into the statement as it stands. The count runs on the manager's own
    // connection, so it also sees locks that are not committed yet.
    int lockRows(const QString &where = QStringLiteral("true"))
    {
        return SqlQuery::scalar(db(), QStringLiteral("select count(*) from semafory where ") + where)->toInt();
    }

    // Another workstation: a connection and a manager of its own.
    QSqlDatabase attachWorkstation(TOraDBManager &m, const QString &connectionName)
    {
        QSqlDatabase other = database().openConnection(connectionName);
        // EXPECT and not ASSERT, because the fatal form can be used only in functions that return
        // void.
        EXPECT_TRUE(other.isOpen());
        EXPECT_TRUE(m.Attach(other));
        return other;
    }

    TOraDBManager manager;
};

TEST_F(DBManagerTest, SharedAccessorIsOnePerIdAndPrivateIsAnother)
{
    TVxlDBAccess *a = manager.GetAccess(41);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(manager.GetAccess(41), a);
    EXPECT_EQ(manager.UseCount(41), 2);
    manager.ReleaseAccess(41);
    manager.ReleaseAccess(41);
    // At zero users the shared accessor is kept, not destroyed: the next request gives the same
    // pointer.
    EXPECT_EQ(manager.UseCount(41), 0);
    EXPECT_EQ(manager.GetAccess(41), a);

    TVxlDBAccess *p = manager.GetPrivateAccess(41);
    ASSERT_NE(p, nullptr);
    EXPECT_NE(p, a);
    // Private accessors are pooled by id as well. A second request raises the count on the same
    // object and does not make another.
    EXPECT_EQ(manager.GetPrivateAccess(41), p);
    EXPECT_EQ(manager.UseCount(41, true), 2);
    manager.ReleasePrivateAccessObj(p);
    EXPECT_EQ(manager.UseCount(41, true), 1);

    // Shared and private accessors of one id work on components of their own.
    auto *shared = dynamic_cast<TOracleDAccess *>(a);
    auto *priv = dynamic_cast<TOracleDAccess *>(p);
    ASSERT_TRUE(shared && priv);
    // With separate components, moving through rows in the private accessor does not move the
    // shared one.
    EXPECT_NE(shared->Table, priv->Table);
    EXPECT_EQ(shared->TypeName, QStringLiteral("TOracleDAccess"));
}

TEST_F(DBManagerTest, IdsWithoutAnAccessorGiveNoneAndLeaveThePoolsAlone)
{
    // The ids cover gaps inside the range as well as values below and above it.
    for (int id : {0, 19, 20, 21, 22, 30, 33, 35, 40, 86, 200, -1, 70000}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(manager.GetAccess(id), nullptr);
        EXPECT_EQ(manager.GetPrivateAccess(id), nullptr);
        // -1 says that there is no such accessor, as against 0 for one that exists and has no
        // users.
        EXPECT_EQ(manager.UseCount(id), -1);
        EXPECT_EQ(manager.CreateAccess(id, 0), nullptr);
    }
    // Ids next to the refused ones must still work after the failed requests.
    for (int id : {8, 38, 41, 42}) {
        SCOPED_TRACE(id);
        EXPECT_NE(manager.GetAccess(id), nullptr);
    }
}

TEST_F(DBManagerTest, ReleaseClosesTheSharedComponentAndTheNextPositioningReopensIt)
{
    exec(QStringLiteral("insert into aktor (id, nazwa) values (1, 'a'), (2, 'b')"));
    TVxlDBAccess *first = manager.GetAccess(41);
    TVxlDBAccess *second = manager.GetAccess(41);
    TRecAktor r;
    ASSERT_EQ(first->GetFirst(&r, 0), DBStatus::Ok);
    // One release closes the component for both holders of the shared accessor, though the use
    // count is still 1. The second holder loses its position and has to start again with GetFirst.
    manager.ReleaseAccess(41);
    EXPECT_EQ(second->GetNext(&r, 0), DBStatus::NoCurrentRow);
    ASSERT_EQ(second->GetFirst(&r, 0), DBStatus::Ok);
    ASSERT_EQ(second->GetNext(&r, 0), DBStatus::Ok);
    EXPECT_EQ(r.ID, 2);
}

TEST_F(DBManagerTest, ForecourtCollectionsAreKeptInMemoryByTheirSortKey)
{
    for (int id : {24, 25}) {
        SCOPED_TRACE(id);
        TVxlDBAccess *c = manager.GetAccess(id);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->RecordSize(), 4);
        void *any = nullptr;
        // An empty collection answers NotPossible, where an empty table answers EndOfData.
        EXPECT_EQ(c->GetFirst(any, 0), DBStatus::NotPossible);
        // The keys go in as 30, 10, 20 and must be read back as 10, 20, 30, so the collection
        // orders them itself.
        for (int key : {30, 10, 20}) {
            auto *rec = new TForecourtRecord();
            rec->SortKey = key;
            // The pointer travels as void, so it must be turned into a TOldObject pointer first
            // and cast back by the same steps when read; skipping a step could give a wrong
            // address.
            ASSERT_EQ(c->Insert(static_cast<TOldObject *>(rec)), DBStatus::Ok);
        }
        // A stack object will do here because the insert is refused and the collection does not
        // take it.
        TForecourtRecord dup;
        dup.SortKey = 20;
        EXPECT_EQ(c->Insert(static_cast<TOldObject *>(&dup)), DBStatus::NotPossible);
        std::vector<int> keys;
        void *p = nullptr;
        for (qint16 st = c->GetFirst(p, 0); st == DBStatus::Ok; st = c->GetNext(p, 0))
            keys.push_back(static_cast<TForecourtRecord *>(static_cast<TOldObject *>(p))->SortKey);
        EXPECT_EQ(keys, (std::vector<int>{10, 20, 30}));
    }
    TForecourtDAccess *c24 = manager.GetAccess(TableIds::Kolekcja24);
    TForecourtDAccess *c25 = manager.GetAccess(TableIds::Kolekcja25);
    // The two collections differ in this setting, yet both refused the second record with key 20
    // above.
    EXPECT_TRUE(static_cast<TSortedPtrCollection *>(c24->Source)->Duplicates());
    EXPECT_FALSE(static_cast<TSortedPtrCollection *>(c25->Source)->Duplicates());
    EXPECT_EQ(static_cast<TSortedPtrCollection *>(c24->Source)->Limit(), 50);
}

// The accessor of a named id, shared or private, is of the id's own type and
// is the one the plain id gives; tables sharing a layout share the type.
TEST_F(DBManagerTest, NamedIdsGiveTheirOwnAccessorTypeWithoutACast)
{
    // One row for each named id: 'typed' fetches through the named id and hands back the base
    // pointer, 'isOfType' checks the object's real type at run time.
    struct Case
    {
        const char *name;
        std::function<TVxlDBAccess *(bool privatePool)> typed;
        int id;
        std::function<bool(TVxlDBAccess *)> isOfType;
    };
    auto row = [this](const char *name, auto tableId) {
        using A = typename decltype(tableId)::Access;
        return Case{name,
                    [this, tableId](bool privatePool) -> TVxlDBAccess * {
                        // Part of the test happens at compile time: the assignment to A has no
                        // cast, so it builds only if the manager returns the id's own accessor
                        // type.
                        A *a = privatePool ? manager.GetPrivateAccess(tableId) : manager.GetAccess(tableId);
                        return a;
                    },
                    int(tableId.id), [](TVxlDBAccess *a) { return dynamic_cast<A *>(a) != nullptr; }};
    };
    const std::vector<Case> cases{
        row("Aktor", TableIds::Aktor),
        row("VAT", TableIds::VAT),
        row("Semafory", TableIds::Semafory),
        row("NaglDokRozchCPN", TableIds::NaglDokRozchCPN),
        row("GrupyPozTowWW", TableIds::GrupyPozTowWW),
        row("DodKontrah", TableIds::DodKontrah),
        row("TMPTotal", TableIds::TMPTotal),
        row("PozDokZak", TableIds::PozDokZak),
        row("Kolekcja24", TableIds::Kolekcja24),
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (bool privatePool : {false, true}) {
            TVxlDBAccess *a = c.typed(privatePool);
            ASSERT_NE(a, nullptr);
            EXPECT_TRUE(c.isOfType(a));
            // The plain number must lead to the same pooled object, so the named and the numeric
            // way can be mixed.
            EXPECT_EQ(a, privatePool ? manager.GetPrivateAccess(c.id) : manager.GetAccess(c.id));
        }
    }
    // Having a name does not give an id an accessor; a reserved one still answers null.
    EXPECT_EQ(manager.GetAccess(TableIds::Reserved21), nullptr);

    exec(QStringLiteral("insert into aktor (id, nazwa) values (5, 'Kasjerzy')"));
    TAktorDAccess *actors = manager.GetAccess(TableIds::Aktor);
    TRecAktor rec;
    // GetEqual reads the key from the record passed in and fills the rest of that record from the
    // row it finds.
    rec.ID = 5;
    ASSERT_EQ(actors->GetEqual(&rec, 0), DBStatus::Ok);
    EXPECT_EQ(rec.Nazwa.text(), QStringLiteral("Kasjerzy"));
}

TEST_F(DBManagerTest, TransactionCallsAnswerStatuses)
{
    EXPECT_FALSE(manager.InTransaction());
    // The manager answers 0 for success and 1 for a refused start, the opposite sense of the bool
    // that TdmMainODAC returns.
    EXPECT_EQ(manager.StartTransaction(), 0);
    EXPECT_TRUE(manager.InTransaction());
    EXPECT_EQ(manager.StartTransaction(), 1) << "an open transaction is not ended by another start";
    // This runs on the connection the manager is attached to, so the row belongs to the open
    // transaction and goes with the rollback.
    exec(QStringLiteral("insert into aktor (id, nazwa) values (5, 'x')"));
    EXPECT_EQ(manager.Rollback(), 0);
    EXPECT_EQ(SqlQuery::scalar(db(), QStringLiteral("select count(*) from aktor"))->toInt(), 0);
    EXPECT_EQ(manager.StartTransaction(), 0);
    exec(QStringLiteral("insert into aktor (id, nazwa) values (6, 'y')"));
    EXPECT_EQ(manager.Commit(), 0);
    EXPECT_EQ(SqlQuery::scalar(db(), QStringLiteral("select count(*) from aktor"))->toInt(), 1);
}

// The connection matters: another session's connection counts committed rows only, the manager's
// own also those still open.
int countOn(const QSqlDatabase &db, const QString &sql)
{
    return SqlQuery::scalar(db, sql)->toInt();
}

// A document writer as the document modules write one: header and lines under
// the manager's guard; 'stop' says where it gives up.
enum class Stop { Never, AfterHeader, Throws };
// Writes the rows id and id + 1, so callers leave gaps between their numbers. Whatever way the
// function is left before commit, the guard's destructor undoes what was written.
bool writeDocument(TOraDBManager &manager, int id, Stop stop)
{
    auto tx = manager.GuardedTransaction();
    if (!tx.isActive())
        return false;
    auto insert = [&](int rowId, const char *name) {
        SqlQuery q(manager.Session(), QStringLiteral("insert into aktor (id, nazwa) values (:id, :n)"));
        q.bind(QStringLiteral(":id"), rowId);
        q.bind(QStringLiteral(":n"), QString::fromLatin1(name));
        return q.exec();
    };
    if (!insert(id, "naglowek"))
        return false;
    if (stop == Stop::AfterHeader)
        return false; // an early return between start and commit
    // The header row is already written at this point; stack unwinding destroys the guard and
    // takes the row back.
    if (stop == Stop::Throws)
        throw std::runtime_error("pozycja odrzucona");
    if (!insert(id + 1, "pozycja"))
        return false;
    // The result of the commit is the result of the writer, so a commit that fails is not reported
    // as a written document.
    return tx.commit();
}

TEST_F(DBManagerTest, DocumentWriterThatStopsBeforeCommitLeavesNoRow)
{
    EXPECT_FALSE(writeDocument(manager, 10, Stop::AfterHeader));
    EXPECT_THROW(writeDocument(manager, 20, Stop::Throws), std::runtime_error);
    EXPECT_FALSE(manager.InTransaction());
    // Both attempts had inserted their header, rows 10 and 20, before they stopped; zero rows
    // shows that each was undone.
    EXPECT_EQ(countOn(db(), QStringLiteral("select count(*) from aktor")), 0);
    EXPECT_TRUE(writeDocument(manager, 30, Stop::Never));
    EXPECT_EQ(countOn(db(), QStringLiteral("select count(*) from aktor where id in (30, 31)")), 2);

    // Inside a caller's open transaction the guard settles only its own part.
    ASSERT_EQ(manager.StartTransaction(), 0);
    exec(QStringLiteral("insert into aktor (id, nazwa) values (40, 'cudzy')"));
    // The guard opens inside the caller's transaction and undoes row 50 alone. Row 40 and the
    // transaction remain, so the count over 40 and 50 is 1, and the caller's commit keeps row 40.
    EXPECT_FALSE(writeDocument(manager, 50, Stop::AfterHeader));
    EXPECT_TRUE(manager.InTransaction());
    EXPECT_EQ(countOn(db(), QStringLiteral("select count(*) from aktor where id in (40, 50)")), 1);
    EXPECT_EQ(manager.Commit(), 0);
    EXPECT_EQ(countOn(db(), QStringLiteral("select count(*) from aktor where id = 40")), 1);
}

TEST_F(DBManagerTest, StartTransactionDoesNotCommitTheHalfDocumentOfAnotherCaller)
{
    test::removeMainLog();
    // A separate connection does not see uncommitted rows, so a count of 0 here shows that the
    // refused start committed nothing.
    QSqlDatabase other = database().openConnection(QStringLiteral("another_workstation"));
    ASSERT_TRUE(other.isOpen());
    const QString count = QStringLiteral("select count(*) from aktor where id = 60");

    ASSERT_EQ(manager.StartTransaction(), 0); // the first caller's document
    exec(QStringLiteral("insert into aktor (id, nazwa) values (60, 'pol dokumentu')"));
    EXPECT_EQ(manager.StartTransaction(), 1); // a second caller
    EXPECT_EQ(countOn(other, count), 0) << "the half document was committed";
    EXPECT_TRUE(manager.InTransaction());
    const QStringList log = test::mainLogLines();
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].contains(QStringLiteral("StartTransaction"))) << log[0].toStdString();

    // Its owner still decides: rolled back, the row is gone.
    EXPECT_EQ(manager.Rollback(), 0);
    EXPECT_EQ(countOn(db(), count), 0);
}

TEST_F(DBManagerTest, IsLockedByOtherOnADroppedConnectionReportsTheError)
{
    TOraDBManager second;
    QSqlDatabase other = attachWorkstation(second, QStringLiteral("dropped_workstation"));
    // First the normal answer on a live connection: the record is free and the error text is
    // empty. Without it the later true could have some other cause.
    EXPECT_FALSE(second.IsLockedByOther(7, 70, 2));
    EXPECT_TRUE(second.LastLockError().isEmpty());
    const int pid = countOn(other, QStringLiteral("select pg_backend_pid()"));
    // Ending the server process from the fixture's connection leaves the second manager with a
    // handle that still looks usable, as after a network failure.
    SqlQuery kill(db(), QStringLiteral("select pg_terminate_backend(:pid)"));
    kill.bind(QStringLiteral(":pid"), pid);
    ASSERT_EXEC(kill);
    test::removeMainLog();

    // A check that cannot be made counts as locked, so callers must read LastLockError to tell a
    // lost connection from a real lock.
    EXPECT_TRUE(second.IsLockedByOther(7, 70, 2)) << "a check that failed passed for a free record";
    EXPECT_FALSE(second.LastLockError().isEmpty());
    EXPECT_FALSE(second.LockRecord(7, 70, 2));
    EXPECT_FALSE(test::mainLogLines().isEmpty());
}

TEST_F(DBManagerTest, CreateAccessLogsWhyItGaveNone)
{
    TOraDBManager second;
    QSqlDatabase other = attachWorkstation(second, QStringLiteral("closed_workstation"));
    // The manager is attached while the connection is open and loses it afterwards, so creating
    // the accessor is what fails.
    other.close();
    test::removeMainLog();
    EXPECT_EQ(second.GetAccess(41), nullptr);
    // The null answer is the same as for 41 but the cause is another: this id has no definition,
    // and only the log tells the two apart.
    EXPECT_EQ(second.GetAccess(86), nullptr);
    const QStringList log = test::mainLogLines();
    ASSERT_EQ(log.size(), 2);
    EXPECT_TRUE(log[0].contains(QStringLiteral("CreateAccess 41: "))) << log[0].toStdString();
    EXPECT_TRUE(log[1].contains(QStringLiteral("Dla 86 nie zdefiniowano czesci inicjalizujacej"))) << log[1].toStdString();
}

TEST_F(DBManagerTest, LocksAreRowsOfTheirUsers)
{
    EXPECT_TRUE(manager.LockRecord(1, 10, 5));
    // The arguments are table, record and user. A user's own lock is not somebody else's, so the
    // same record is free for 5 and taken for 6.
    EXPECT_FALSE(manager.IsLockedByOther(1, 10, 5));
    EXPECT_TRUE(manager.IsLockedByOther(1, 10, 6));
    EXPECT_FALSE(manager.IsLockedByOther(1, 11, 6));
    EXPECT_FALSE(manager.IsLockedByOther(2, 10, 6));
    EXPECT_FALSE(manager.LockRecord(1, 10, 6)) << "another user's lock is not taken";
    EXPECT_EQ(lockRows(QStringLiteral("userid = 6")), 0);

    // A repeated lock by the same user adds a row, and each unlock removes one. The record is free
    // again only after as many unlocks as locks.
    EXPECT_TRUE(manager.LockRecord(1, 10, 5));
    EXPECT_EQ(lockRows(QStringLiteral("tableid = 1 and rekordid = 10 and userid = 5")), 2);
    manager.UnlockRecord(1, 10, 5);
    EXPECT_EQ(lockRows(QStringLiteral("tableid = 1 and rekordid = 10 and userid = 5")), 1);
    manager.UnlockRecord(1, 10, 6); // not the holder: nothing happens
    EXPECT_EQ(lockRows(), 1);

    EXPECT_TRUE(manager.LockRecord(2, 20, 6));
    EXPECT_TRUE(manager.LockRecord(3, 30, 5));
    // User 5 holds rows in tables 1 and 3 and loses both; the row of user 6 in table 2 stays.
    manager.RemoveLocks(5);
    EXPECT_EQ(lockRows(), 1);
    EXPECT_EQ(lockRows(QStringLiteral("userid = 6")), 1);
    // User 0 means the locks of all users.
    manager.RemoveLocks(0);
    EXPECT_EQ(lockRows(), 0);
    manager.RemoveLocks(0);
    EXPECT_EQ(lockRows(), 0);
}

TEST_F(DBManagerTest, LockTakenInACallersTransactionStaysWithIt)
{
    ASSERT_EQ(manager.StartTransaction(), 0);
    // The lock joins the open transaction and neither commits nor ends it, so the rollback below
    // removes the lock as well.
    EXPECT_TRUE(manager.LockRecord(4, 1, 5));
    EXPECT_TRUE(manager.InTransaction());
    EXPECT_EQ(manager.Rollback(), 0);
    EXPECT_EQ(lockRows(), 0);
}

TEST_F(DBManagerTest, LockOfOneWorkstationIsSeenByAnother)
{
    TOraDBManager second;
    attachWorkstation(second, QStringLiteral("second_workstation"));
    // No transaction is open, so the lock is committed by the call itself; otherwise the second
    // connection could not see it.
    ASSERT_TRUE(manager.LockRecord(7, 70, 1));
    EXPECT_TRUE(second.IsLockedByOther(7, 70, 2));
    EXPECT_FALSE(second.LockRecord(7, 70, 2));
    manager.UnlockRecord(7, 70, 1);
    EXPECT_TRUE(second.LockRecord(7, 70, 2));
    EXPECT_TRUE(manager.IsLockedByOther(7, 70, 1));
}

// Two workstations asking for the same record at the same moment: exactly one
// gets it, every time.
TEST_F(DBManagerTest, RacingLockTakersNeverBothGetTheRecord)
{
    constexpr int rounds = 40;
    const ConnectionParams params = database().params();
    // Both threads wait here before each round, so their requests fall as close together as
    // possible.
    std::barrier sync(2);
    std::atomic<int> won[rounds] = {};
    std::atomic<bool> connected[2] = {};
    auto taker = [&](int user) {
        const QString name = QStringLiteral("racer_%1").arg(user);
        {
            // Qt allows a connection to be used only in the thread that created it, so each thread
            // opens and closes its own.
            QSqlDatabase conn = openPostgres(name, params);
            connected[user - 1] = conn.isOpen();
            TOraDBManager m;
            m.Attach(conn);
            for (int i = 0; i < rounds; ++i) {
                // A thread without a connection still has to arrive, or the other one would wait
                // for it forever.
                sync.arrive_and_wait();
                // Every round takes a record number of its own, so no lock has to be released
                // between rounds.
                if (connected[user - 1] && m.LockRecord(9, i, user))
                    ++won[i];
            }
        }
        closeConnection(name);
    };
    std::thread a(taker, 1);
    std::thread b(taker, 2);
    a.join();
    b.join();
    // Checked only after both threads have ended: a thread that never connected would leave the
    // other without a rival and the race would prove nothing.
    ASSERT_TRUE(connected[0] && connected[1]);
    for (int i = 0; i < rounds; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(won[i].load(), 1);
        // The table must agree with the answers: one winner and also one row, not a second row
        // left by the loser.
        EXPECT_EQ(lockRows(QStringLiteral("tableid = 9 and rekordid = %1").arg(i)), 1);
    }
}

// Every table type the manager knows fits its table of the station schema:
// its keys and columns are all there.
TEST_F(DBManagerTest, EveryKnownTableTypeFitsTheStationSchema)
{
    for (int id = 0; id <= 85; ++id) {
        const RecordTableDef *def = FindRecordTable(id);
        // Ids without a definition, or with one that cannot create an accessor, are passed over.
        if (!def || !def->create)
            continue;
        SCOPED_TRACE(def->tableName);
        TVxlDBAccess *a = manager.GetPrivateAccess(id);
        // to_regclass answers null for an unknown table where a plain select would raise an error.
        const bool exists = !SqlQuery::scalar(db(), QStringLiteral("select to_regclass(:t)"),
                                              {{QStringLiteral(":t"), QString::fromLatin1(def->tableName)}})
                                 ->isNull();
        if (!exists) {
            // A table the schema does not hold gives no accessor.
            EXPECT_EQ(a, nullptr);
            continue;
        }
        ASSERT_NE(a, nullptr);
        auto *ora = dynamic_cast<TOracleDAccess *>(a);
        ASSERT_NE(ora, nullptr);
        EXPECT_EQ(ora->MissingColumns(), QStringList());
        // The record is read into raw zeroed memory of the size the accessor reports, with 64
        // bytes to spare.
        std::vector<char> buffer(a->RecordSize() + 64, 0);
        void *rec = buffer.data();
        // A new database carries seed rows of some tables (VAT, numbering).
        const qint64 rows = SqlQuery::scalar(db(), QStringLiteral("select count(*) from %1")
                                                       .arg(QString::fromLatin1(def->tableName)))
                                ->toLongLong();
        // The expected status follows from the row count: a table with rows gives its first one,
        // an empty table gives EndOfData.
        EXPECT_EQ(a->GetFirst(rec, 0), rows > 0 ? DBStatus::Ok : DBStatus::EndOfData);
        manager.ReleasePrivateAccess(id);
    }
}

// The start over a main session of its own.
class DBManagerStartTest : public test::StationDatabaseTest
{
protected:
    // Builds the input of Init with the recorded messages and manual clock. The step that alters
    // tables is replaced by a counter, so a test can tell whether the start got that far.
    DBManagerStart start(bool checkStructures = false)
    {
        const ConnectionParams p = database().params();
        DBManagerStart s;
        s.vars = test::varsFor(p);
        s.vars.CheckStructuresOn = checkStructures;
        s.env = test::envFor(p, &messages, &clock);
        s.env.alterTables = [this](TdmMainODAC &) { ++alterPasses; };
        return s;
    }
    RecordingMessages messages;
    ManualClock clock;
    int alterPasses = 0;
};

TEST_F(DBManagerStartTest, StationDatabaseStartsAndServesAccessors)
{
    // Init sets this global and Done clears it, so a module left from elsewhere would spoil the
    // checks below.
    ASSERT_EQ(dmMainODAC, nullptr);
    TOraDBManager m;
    ASSERT_TRUE(m.Init(start()));
    EXPECT_TRUE(m.Initialized());
    EXPECT_NE(dmMainODAC, nullptr);
    EXPECT_EQ(alterPasses, 1);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(m.LockRecord(1, 1, 1));
    // The fixture's connection is not the manager's session here, so seeing the row shows that the
    // lock was committed.
    EXPECT_EQ(SqlQuery::scalar(db(), QStringLiteral("select count(*) from semafory"))->toInt(), 1);
    m.Done();
    EXPECT_EQ(dmMainODAC, nullptr);
    // After Done the manager gives no accessors, not even for an id it knows.
    EXPECT_EQ(m.GetAccess(41), nullptr);
}

TEST_F(DBManagerStartTest, HeadOfficeDatabaseStopsTheStartBeforeAnyCheck)
{
    // The version is made wrong as well. Only the message about the head office may appear, which
    // shows that the kind of database is checked before its version.
    exec(QStringLiteral("update tablesver set wersja = 'Centrala', minversion = 1"));
    TOraDBManager m;
    EXPECT_FALSE(m.Init(start(true)));
    EXPECT_FALSE(m.Initialized());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral(
        "Blad krytyczny! Nastapila proba uruchomienia stacji z baza danych przeznaczona dla centrali"));
    EXPECT_EQ(alterPasses, 0);
    EXPECT_EQ(dmMainODAC, nullptr);
}

TEST_F(DBManagerStartTest, FailingVersionOrStructureCheckFailsTheStart)
{
    {
        // The schema is at 2.128, so 129 does not match, and the start fails even with the
        // structure check off.
        exec(QStringLiteral("update tablesver set minversion = 129"));
        TOraDBManager m;
        EXPECT_FALSE(m.Init(start()));
        EXPECT_EQ(dmMainODAC, nullptr);
        // The version is put right again, so that the second start can fail only through its
        // missing table.
        exec(QStringLiteral("update tablesver set minversion = 128"));
    }
    messages.shown.clear();
    exec(QStringLiteral("drop table log"));
    TOraDBManager m;
    EXPECT_FALSE(m.Init(start(true)));
    ASSERT_FALSE(messages.shown.empty());
    // Splitting the text into words makes sure that LOG is named as a table and is not just part
    // of a longer word.
    const QStringList names = messages.shown.back().text.split(QRegularExpression(QStringLiteral("[ ,.:]")));
    EXPECT_TRUE(names.contains(QStringLiteral("LOG"))) << messages.shown.back().text.toStdString();
}

} // namespace
} // namespace vask::db
