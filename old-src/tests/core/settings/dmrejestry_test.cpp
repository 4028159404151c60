/*
 * Checks TdmAccRejestr, which keeps a tree of keys and named values in the table rejestr, where
 * each row points to its parent by ID. Calls return codes: 0 for done, 2 for a path or entry that
 * is not there when writing, 3 for a value not found when reading, 5 for a name already taken and
 * 7 for a busy row, a time-out or no usable session. The tests work through one store and then
 * look at the rows with plain SQL, or bring in a second connection to change, lock or hold rows as
 * another workstation would. Found IDs are remembered per store, so changes made behind its back
 * are a recurring case.
 */
#include "core/settings/dmrejestry.h"
#include "settingstestutil.h"
#include "support/testdatabase.h"

#include <QThread>
#include <QElapsedTimer>

#include <thread>

using namespace vask;

namespace {

// Gives each test its own store over the test database and an empty log, so lines counted in
// vaskReg.log come from that test alone.
class RegStoreTest : public vask::test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        session = std::make_shared<FixedSession>(db());
        store = std::make_unique<TdmAccRejestr>(session);
        vask::test::removeLog(QStringLiteral("vaskReg.log"));
    }

    qint64 scalar(const QString &sql)
    {
        db::DbError err;
        const auto v = db::SqlQuery::scalar(db(), sql, {}, &err);
        // A failed query is reported with its SQL and then gives -1, which no count or ID expected
        // here equals.
        EXPECT_TRUE(v.has_value()) << err.message.toStdString() << " in " << sql.toStdString();
        return v ? v->toLongLong() : -1;
    }

    void newValue(const QString &path, const QString &name, const QVariant &v, char type)
    {
        // ASSERT leaves only this helper, not the test that called it; the test goes on after the
        // failure is recorded.
        ASSERT_EQ(store->NewValue(path, 1000, {}, v, QLatin1Char(type), name), 0) << name.toStdString();
    }

    std::shared_ptr<FixedSession> session;
    std::unique_ptr<TdmAccRejestr> store;
};

} // namespace

TEST_F(RegStoreTest, ValueIsFoundWithOneStatementThenByItsRememberedId)
{
    ASSERT_EQ(store->CheckAndCreatePath(QStringLiteral("\\GLOBAL\\Sprzedaz"), 1000), 0);
    newValue(QStringLiteral("\\GLOBAL\\Sprzedaz"), QStringLiteral("KartaPrzezTerminal"), 1, 'L');

    // A separate store with nothing remembered yet, so its statements can be counted from the
    // first read.
    TdmAccRejestr reader(session);
    QChar type;
    QVariant value;
    ASSERT_EQ(reader.ReadValue(QStringLiteral("\\GLOBAL\\Sprzedaz"), QStringLiteral("KartaPrzezTerminal"), type, value), 0);
    EXPECT_EQ(reader.StatementsRun(), 1);
    EXPECT_EQ(type, QLatin1Char('L'));
    EXPECT_EQ(value.toInt(), 1);
    EXPECT_EQ(reader.Cache().Count(), 1);

    // Renaming the parent behind the reader's back: the full lookup would no
    // longer find the value, the remembered ID still does.
    exec("update rejestr set name = 'Inna' where upper(name) = 'SPRZEDAZ'");
    exec("update rejestr set datal = 0 where upper(name) = 'KARTAPRZEZTERMINAL'");
    // Other slashes, other case and a slash at the end must lead to the same remembered entry.
    // Were it missed, the full lookup would fail because the parent is now called Inna.
    ASSERT_EQ(reader.ReadValue(QStringLiteral("/global/sprzedaz/"), QStringLiteral("kartaprzezterminal"), type, value), 0);
    // One statement for the first read and one for this: the remembered ID takes a single query.
    EXPECT_EQ(reader.StatementsRun(), 2);
    EXPECT_EQ(value.toInt(), 0);
}

TEST_F(RegStoreTest, ValueDeletedByAnotherConnectionIsLookedUpAgain)
{
    ASSERT_EQ(store->CheckAndCreatePath(QStringLiteral("\\GLOBAL\\A"), 1000), 0);
    newValue(QStringLiteral("\\GLOBAL\\A"), QStringLiteral("X"), QStringLiteral("old"), 'S');
    QChar type;
    QVariant value;
    // Makes the store remember the ID of the row that is about to be deleted.
    ASSERT_EQ(store->ReadValue(QStringLiteral("\\GLOBAL\\A"), QStringLiteral("X"), type, value), 0);

    QSqlDatabase other = database().openConnection(QStringLiteral("other_conn"));
    TdmAccRejestr otherStore(std::make_shared<FixedSession>(other));
    ASSERT_EQ(otherStore.DelValue(QStringLiteral("\\GLOBAL\\A"), QStringLiteral("X")), 0);
    ASSERT_EQ(otherStore.NewValue(QStringLiteral("\\GLOBAL\\A"), 1000, {}, QStringLiteral("new"), QLatin1Char('S'),
                                  QStringLiteral("X")), 0);

    // The remembered ID no longer has a row, so the store has to go back to the full lookup, which
    // finds the new row of the same name.
    ASSERT_EQ(store->ReadValue(QStringLiteral("\\GLOBAL\\A"), QStringLiteral("X"), type, value), 0);
    EXPECT_EQ(value.toString(), QStringLiteral("new"));
    EXPECT_EQ(store->DelValue(QStringLiteral("\\GLOBAL\\A"), QStringLiteral("X")), 0);
    // The store's own deletion must not leave a remembered ID behind that still answers.
    EXPECT_EQ(store->ReadValue(QStringLiteral("\\GLOBAL\\A"), QStringLiteral("X"), type, value), 3);
}

TEST_F(RegStoreTest, NamesCompareWithoutCaseAndAreCleaned)
{
    ASSERT_EQ(store->NewKey(QStringLiteral("\\GLOBAL"), 500, QStringLiteral("Kasa")), 0);
    // The same name in other case counts as taken, and no second row is made.
    EXPECT_EQ(store->NewKey(QStringLiteral("\\global"), 500, QStringLiteral("KASA")), 5);
    EXPECT_EQ(scalar("select count(*) from rejestr where upper(name) = 'KASA'"), 1);
    EXPECT_TRUE(store->PathExist(QStringLiteral("/GLOBAL/kasa")));
    // A key and a value may share a name.
    newValue(QStringLiteral("\\GLOBAL"), QStringLiteral("kasa"), 5, 'I');
    EXPECT_EQ(store->NewValue(QStringLiteral("\\GLOBAL"), 1000, {}, 6, QLatin1Char('I'), QStringLiteral("KaSa")), 5);

    newValue(QStringLiteral("\\GLOBAL\\Kasa"), QStringLiteral("a'b/c\\d"), QStringLiteral("v"), 'S');
    // The quote, the slash and the backslash each become x: a'b/c\d is stored as axbxcxd.
    EXPECT_EQ(scalar("select count(*) from rejestr where name = 'axbxcxd'"), 1);
    QChar type;
    QVariant value;
    // The name is cleaned in the same way when reading, so callers can go on using the original
    // spelling.
    EXPECT_EQ(store->ReadValue(QStringLiteral("\\GLOBAL\\Kasa"), QStringLiteral("a'b/c\\d"), type, value), 0);
    EXPECT_EQ(value.toString(), QStringLiteral("v"));
}

TEST_F(RegStoreTest, ReadValueCodesAndStoredTypes)
{
    ASSERT_EQ(store->CheckAndCreatePath(QStringLiteral("\\GLOBAL\\A\\B"), 1000), 0);
    newValue(QStringLiteral("\\GLOBAL\\A"), QStringLiteral("V"), QStringLiteral("text"), 'S');
    // Put in by SQL to get a row with no type.
    exec("insert into rejestr (id, parentkeyid, keytype, name, datatype, datas) "
         "select 0, id, 'V', 'NoType', null, 'plain' from rejestr where name = 'A'");

    QChar type = QLatin1Char('?');
    QVariant value(QStringLiteral("untouched"));
    // A key is not a value.
    EXPECT_EQ(store->ReadValue(QStringLiteral("\\GLOBAL\\A"), QStringLiteral("B"), type, value), 3);
    // A read that finds nothing leaves the caller's variable as it was, so a default may be set
    // before the call.
    EXPECT_EQ(value.toString(), QStringLiteral("untouched"));
    // A value is not a key: nothing is found below it.
    EXPECT_EQ(store->ReadValue(QStringLiteral("\\GLOBAL\\A\\V"), QStringLiteral("V"), type, value), 3);
    // An empty stored type reads as a string.
    EXPECT_EQ(store->ReadValue(QStringLiteral("\\GLOBAL\\A"), QStringLiteral("NoType"), type, value), 0);
    EXPECT_EQ(type, QLatin1Char('S'));
    EXPECT_EQ(value.toString(), QStringLiteral("plain"));
    // The parent is not created on the way; CheckAndCreatePath has to come first.
    EXPECT_EQ(store->NewValue(QStringLiteral("\\GLOBAL\\Missing"), 1000, {}, 1, QLatin1Char('I'), QStringLiteral("X")), 2);
}

TEST_F(RegStoreTest, ModValueWritesOnlyOnChange)
{
    ASSERT_EQ(store->CheckAndCreatePath(QStringLiteral("\\GLOBAL\\A"), 1000), 0);
    newValue(QStringLiteral("\\GLOBAL\\A"), QStringLiteral("S"), QStringLiteral("abc"), 'S');
    // In PostgreSQL xmin is the transaction that wrote this version of the row, so it changes with
    // an update even when the contents stay equal. It goes through text because its type does not
    // convert to bigint directly.
    const auto xmin = [this] { return scalar("select xmin::text::bigint from rejestr where name = 'S'"); };
    const qint64 before = xmin();

    struct Row { const char *name; QVariant value; char type; bool writes; char typeAfter; };
    // The order matters, as each row starts from what the one before left. Integer 5 is written
    // once and is then unchanged when it comes again. Integer 0 matches the DATAI of a row holding
    // text, so nothing is written and the type stays S.
    const QList<Row> rows = {
        {"same text", QStringLiteral("abc"), 'S', false, 'S'},
        {"integer 0 matches the unused DATAI 0", 0, 'I', false, 'S'},
        {"new text", QStringLiteral("abd"), 'S', true, 'S'},
        {"integer 5 changes the type", 5, 'I', true, 'I'},
        {"integer 5 again", 5, 'I', false, 'I'},
        {"reserved type B writes nothing", QByteArray("x"), 'B', false, 'I'},
    };
    qint64 last = before;
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(store->ModValue(QStringLiteral("\\GLOBAL\\A"), QStringLiteral("s"), r.value, QLatin1Char(r.type)), 0);
        const qint64 now = xmin();
        EXPECT_EQ(now != last, r.writes);
        // Compared with the previous row, not with the start, so each step shows its own write.
        last = now;
        db::SqlQuery q(db(), "select datatype from rejestr where name = 'S'");
        ASSERT_EXEC(q);
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.text(0), QString(QLatin1Char(r.typeAfter)));
    }
    EXPECT_EQ(store->ModValue(QStringLiteral("\\GLOBAL\\A"), QStringLiteral("Missing"), 1, QLatin1Char('I')), 2);
}

TEST_F(RegStoreTest, ModValueRetriesABusyRow)
{
    ASSERT_EQ(store->CheckAndCreatePath(QStringLiteral("\\GLOBAL\\A"), 1000), 0);
    newValue(QStringLiteral("\\GLOBAL\\A"), QStringLiteral("N"), 1, 'I');

    QSqlDatabase locker = database().openConnection(QStringLiteral("locker"));
    ASSERT_TRUE(locker.transaction());
    // The row lock lasts until the locker's transaction ends, by commit or rollback.
    db::SqlQuery lock(locker, "select id from rejestr where name = 'N' for update");
    ASSERT_EXEC(lock);

    // The lock is given up during the first wait: the second attempt writes.
    QList<int> waits;
    // Replaces the real pause, which lets the test act between two attempts and record how long
    // the pause would have been.
    store->SetRetryWait([&](int ms) {
        waits << ms;
        locker.commit();
    });
    EXPECT_EQ(store->ModValue(QStringLiteral("\\GLOBAL\\A"), QStringLiteral("N"), 2, QLatin1Char('I')), 0);
    EXPECT_EQ(waits, QList<int>{100});
    EXPECT_EQ(scalar("select datai from rejestr where name = 'N'"), 2);

    // Held through all three attempts: refused with 7, the value unchanged.
    ASSERT_TRUE(locker.transaction());
    ASSERT_EXEC(lock);
    waits.clear();
    store->SetRetryWait([&](int ms) { waits << ms; });
    EXPECT_EQ(store->ModValue(QStringLiteral("\\GLOBAL\\A"), QStringLiteral("N"), 3, QLatin1Char('I')), 7);
    // Three attempts have two waits between them.
    EXPECT_EQ(waits.size(), 2);
    locker.rollback();
    // Read after the rollback; the refused 3 was never stored.
    EXPECT_EQ(scalar("select datai from rejestr where name = 'N'"), 2);
    const QStringList lines = vask::test::logLines(QStringLiteral("vaskReg.log"));
    // One refused attempt in the first part and three in the second make four lines.
    EXPECT_EQ(lines.filter(QStringLiteral("54 = Resource busy [\\GLOBAL\\A N]")).size(), 4);
}

TEST_F(RegStoreTest, DelKeyRemovesTheWholeSubtree)
{
    ASSERT_EQ(store->CheckAndCreatePath(QStringLiteral("\\GLOBAL\\Top\\Mid\\Low"), 1000), 0);
    newValue(QStringLiteral("\\GLOBAL\\Top"), QStringLiteral("v1"), 1, 'I');
    newValue(QStringLiteral("\\GLOBAL\\Top\\Mid\\Low"), QStringLiteral("v2"), 2, 'I');
    ASSERT_EQ(store->CheckAndCreatePath(QStringLiteral("\\GLOBAL\\Keep"), 1000), 0);
    const qint64 rowsBefore = scalar("select count(*) from rejestr");

    EXPECT_EQ(store->DelKey(QStringLiteral("\\GLOBAL\\Top"), true), 0);
    // The five are the keys Top, Mid and Low and the values v1 and v2.
    EXPECT_EQ(scalar("select count(*) from rejestr"), rowsBefore - 5);
    // Looks for rows whose parent is gone; a parent ID of 0 marks the top of the tree and is left
    // out.
    EXPECT_EQ(scalar("select count(*) from rejestr r where r.parentkeyid <> 0 and not exists "
                     "(select 1 from rejestr p where p.id = r.parentkeyid)"), 0);
    // After a deletion the last key is the parent of the one removed.
    EXPECT_EQ(store->LastKeyID(), scalar("select id from rejestr where name = 'GLOBAL'"));
    EXPECT_TRUE(store->PathExist(QStringLiteral("\\GLOBAL\\Keep")));
    EXPECT_FALSE(store->PathExist(QStringLiteral("\\GLOBAL\\Top")));
    // Deleting a key that is not there counts as done.
    EXPECT_EQ(store->DelKey(QStringLiteral("\\GLOBAL\\Nothing"), true), 0);
}

// Deleting a key without cascade used to leave its entries without a parent.
TEST_F(RegStoreTest, DelKeyWithoutCascadeLeavesNoOrphans)
{
    ASSERT_EQ(store->CheckAndCreatePath(QStringLiteral("\\GLOBAL\\Top\\Mid"), 1000), 0);
    ASSERT_EQ(store->CheckAndCreatePath(QStringLiteral("\\GLOBAL\\Empty"), 1000), 0);
    // The key has an entry below it, so nothing is deleted, yet the result is 0 as for a real
    // deletion. A caller that needs to know has to ask PathExist.
    EXPECT_EQ(store->DelKey(QStringLiteral("\\GLOBAL\\Top"), false), 0);
    EXPECT_TRUE(store->PathExist(QStringLiteral("\\GLOBAL\\Top\\Mid")));
    EXPECT_EQ(store->DelKey(QStringLiteral("\\GLOBAL\\Empty"), false), 0);
    EXPECT_FALSE(store->PathExist(QStringLiteral("\\GLOBAL\\Empty")));
}

// Two workstations creating the same key at once used to leave two rows.
TEST_F(RegStoreTest, TwoConnectionsCreatingTheSameKeyLeaveOneRow)
{
    QSqlDatabase other = database().openConnection(QStringLiteral("racer"));
    ASSERT_TRUE(other.transaction());
    // The other workstation has inserted the key but not committed yet: our
    // duplicate check cannot see it, our insert waits for it.
    db::SqlQuery ins(other, "insert into rejestr (id, parentkeyid, keytype, name, datatype) "
                            "select 0, id, 'K', 'Nowy', 'N' from rejestr where name = 'GLOBAL'");
    ASSERT_EXEC(ins);

    // Written by the worker and read only after join(), so it needs no lock.
    int result = -1;
    std::thread worker([&] {
        // A Qt database connection may only be used in the thread that opened it, so the worker
        // gets sessions of its own.
        auto sessions = std::make_shared<ThreadSessions>(database().params(), QStringLiteral("race"));
        TdmAccRejestr s(sessions);
        result = s.NewKey(QStringLiteral("\\GLOBAL"), 1000, QStringLiteral("NOWY"));
    });
    // Commit once the worker's insert is waiting on the other's row.
    QElapsedTimer t;
    t.start();
    // Asks the server whether a session is waiting for a lock. A fixed pause could commit too
    // early, and then the ordinary duplicate check would answer and not the insert. The 20 seconds
    // keep the loop from running for ever.
    while (t.elapsed() < 20000
           && scalar("select count(*) from pg_stat_activity where datname = current_database() "
                     "and wait_event_type = 'Lock'") == 0)
        QThread::msleep(10);
    ASSERT_TRUE(other.commit());
    worker.join();
    // The insert goes through its wait, meets the committed row and is turned into the same code
    // as a duplicate found beforehand.
    EXPECT_EQ(result, 5);
    EXPECT_EQ(scalar("select count(*) from rejestr where upper(name) = 'NOWY'"), 1);
}

TEST_F(RegStoreTest, KeyRenameAndSecurityLevels)
{
    // The level 100 goes to the keys created here, while the helper gives its value 1000.
    ASSERT_EQ(store->CheckAndCreatePath(QStringLiteral("\\GLOBAL\\Stary\\Pod"), 100), 0);
    newValue(QStringLiteral("\\GLOBAL\\Stary\\Pod"), QStringLiteral("v"), 1, 'I');
    // PathExist accepts a value at the end of the path as well as a key.
    EXPECT_TRUE(store->PathExist(QStringLiteral("\\GLOBAL\\Stary\\Pod\\v")));
    // A change of case only is refused.
    EXPECT_EQ(store->ModKey(QStringLiteral("\\GLOBAL\\Stary"), QStringLiteral("STARY")), 5);
    EXPECT_EQ(store->ModKey(QStringLiteral("\\GLOBAL\\Stary"), QStringLiteral("Nowy")), 0);
    EXPECT_EQ(store->LastKeyID(), scalar("select id from rejestr where name = 'Nowy'"));
    // Entries hang on the parent's ID and not on the text of the path, so renaming one row moves
    // all below it. The old path was looked up before the rename and must not be answered from
    // memory now.
    EXPECT_FALSE(store->PathExist(QStringLiteral("\\GLOBAL\\Stary\\Pod\\v")));
    EXPECT_TRUE(store->PathExist(QStringLiteral("\\GLOBAL\\Nowy\\Pod\\v")));
    EXPECT_EQ(store->ModKey(QStringLiteral("\\GLOBAL\\Brak"), QStringLiteral("X")), 2);

    int level = 0;
    ASSERT_TRUE(store->GetSecurityLevel(QStringLiteral("\\GLOBAL\\Nowy\\Pod\\v"), level));
    EXPECT_EQ(level, 1000);
    EXPECT_EQ(store->ModSLevel(QStringLiteral("\\GLOBAL\\Nowy"), 1001), 0);
    EXPECT_EQ(scalar("select securitylevel from rejestr where name = 'Nowy'"), 1001);
    // The level is changed on the named key alone; what lies below keeps its own.
    EXPECT_EQ(scalar("select securitylevel from rejestr where name = 'Pod'"), 100);
    // An empty path gets a code of its own, 1.
    EXPECT_EQ(store->ModSLevel(QString(), 5), 1);
    EXPECT_FALSE(store->GetSecurityLevel(QStringLiteral("\\GLOBAL\\Nowy\\Pod\\brak"), level));
}

TEST_F(RegStoreTest, CommentsKeysAndWorkstations)
{
    ASSERT_EQ(store->CheckAndCreatePath(QStringLiteral("\\WORKSTATIONS\\SERV\\Siec"), 1000), 0);
    ASSERT_EQ(store->CheckAndCreatePath(QStringLiteral("\\WORKSTATIONS\\KASA2"), 1000), 0);
    newValue(QStringLiteral("\\WORKSTATIONS\\SERV\\Siec"), QStringLiteral("TerminalID"), 3, 'I');
    newValue(QStringLiteral("\\WORKSTATIONS\\SERV\\Siec"), QStringLiteral("Nazwa"), QStringLiteral("x"), 'S');
    ASSERT_EQ(store->NewKey(QStringLiteral("\\WORKSTATIONS\\SERV\\Siec"), 1000, QStringLiteral("Pod")), 0);

    // Not in alphabetical order: SERV was made first and comes first.
    EXPECT_EQ(store->GetWorkstationNames(), (QStringList{"SERV", "KASA2"}));
    QStringList names;
    EXPECT_TRUE(store->ReadKeys(QStringLiteral("\\WORKSTATIONS\\SERV\\Siec"), names));
    // Only names of values are listed; the key Pod below the same path is left out.
    EXPECT_EQ(names, (QStringList{"TerminalID", "Nazwa"}));
    QStringList none;
    EXPECT_FALSE(store->ReadKeys(QStringLiteral("\\WORKSTATIONS\\BRAK"), none));

    // The value is found without regard to case, as when reading.
    EXPECT_TRUE(store->ModKomentarz(QStringLiteral("\\WORKSTATIONS\\SERV\\Siec"), QStringLiteral("terminalid"),
                                    QStringLiteral("numer stanowiska")));
    EXPECT_EQ(store->ReadKomentarz(QStringLiteral("\\WORKSTATIONS\\SERV\\Siec"), QStringLiteral("TerminalID")),
              QStringLiteral("numer stanowiska"));
    EXPECT_FALSE(store->ModKomentarz(QStringLiteral("\\WORKSTATIONS\\SERV\\Siec"), QStringLiteral("Brak"), QStringLiteral("x")));
    // No such value gives an empty comment, not an error.
    EXPECT_EQ(store->ReadKomentarz(QStringLiteral("\\WORKSTATIONS\\SERV\\Siec"), QStringLiteral("Brak")), QString());
}

TEST_F(RegStoreTest, NoUsableSessionGivesTwoAndALogLine)
{
    TdmAccRejestr unbound(nullptr);
    QChar type;
    QVariant value;
    EXPECT_EQ(unbound.ReadValue(QStringLiteral("\\GLOBAL"), QStringLiteral("X"), type, value), 7);
    unbound.SetDBSession(nullptr);

    QSqlDatabase closed = database().openConnection(QStringLiteral("to_close"));
    // The connection object still exists but is not open, which is a different case from having no
    // session at all.
    closed.close();
    TdmAccRejestr lost(std::make_shared<FixedSession>(closed));
    EXPECT_FALSE(lost.PathExist(QStringLiteral("\\GLOBAL")));

    QStringList seen;
    // The handler is shared by all stores, so it has to be taken away below before seen goes out
    // of scope.
    TdmAccRejestr::SetOnError([&](const QString &text, const QString &) { seen << text; });
    EXPECT_EQ(lost.ModValue(QStringLiteral("\\GLOBAL"), QStringLiteral("X"), 1, QLatin1Char('I')), 7);
    TdmAccRejestr::SetOnError(nullptr);

    const QStringList lines = vask::test::logLines(QStringLiteral("vaskReg.log"));
    EXPECT_FALSE(lines.filter(QStringLiteral(" Session = nil ")).isEmpty());
    EXPECT_FALSE(lines.filter(QStringLiteral("TdmAccRejestr.SetDBSession - ora=NIL !!")).isEmpty());
    EXPECT_FALSE(lines.filter(QStringLiteral("BRAK POŁĄCZENIA Z BAZĄ session:to_close \\GLOBAL")).isEmpty());
    // The lost connection is both logged and passed to the handler.
    EXPECT_FALSE(seen.filter(QStringLiteral("BRAK POŁĄCZENIA Z BAZĄ")).isEmpty());
}

TEST_F(RegStoreTest, InsertHeldUpByAnotherWorkstationGivesUpAfterItsTimeOut)
{
    QSqlDatabase other = database().openConnection(QStringLiteral("holder"));
    ASSERT_TRUE(other.transaction());
    db::SqlQuery ins(other, "insert into rejestr (id, parentkeyid, keytype, name, datatype) "
                            "select 0, id, 'K', 'Wstrzymany', 'N' from rejestr where name = 'GLOBAL'");
    ASSERT_EXEC(ins);
    // The holder's transaction is ended by this same thread further down, so without a limit on
    // the insert NewKey would wait for ever.
    store->SetCommandTimeouts(0, 200);
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(store->NewKey(QStringLiteral("\\GLOBAL"), 1000, QStringLiteral("Wstrzymany")), 7);
    // A wide margin for slow machines; it only has to show that the wait was cut off.
    EXPECT_LT(t.elapsed(), 10000);
    other.rollback();
    // The store's session is usable afterwards, and the key can be made now.
    EXPECT_EQ(store->NewKey(QStringLiteral("\\GLOBAL"), 1000, QStringLiteral("Wstrzymany")), 0);
    EXPECT_FALSE(vask::test::logLines(QStringLiteral("vaskReg.log")).filter(QStringLiteral("nowy klucz 2 \\\\GLOBAL\\Wstrzymany  Msg:[oqInsert]")).isEmpty());
}
