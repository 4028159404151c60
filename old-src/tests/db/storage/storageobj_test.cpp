/*
 * Runs header-and-line documents against small tables made for each test, and checks what loading,
 * saving, removing and reloading do to the rows and to the objects in memory. Triggers on the
 * tables fill missing keys from sequences and log row changes to an audit table, so a test can
 * compare the order of writes as well as the result. The objects draw their accessors from a pool
 * that counts what it gave out and got back; a document has to be disposed before that count is
 * read. Several tests make a write fail on purpose and then save the same document again after
 * mending it.
 */
#include "db/storage/storageobj.h"

#include "db/records/recordfamily.h"
#include "db/sql/sqlquery.h"
#include "support/testdatabase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vask::db {
namespace {

// A header and line table of their own, with an audit trail that shows the
// order in which a save wrote the rows.
struct TRecDocNagl
{
    qint32 ID = 0;
    TText<20> Nazwa;
    qint32 Kwota = 0;
};

// A line row. NaglID must name an existing header, and the table refuses a negative Ilosc, which
// the tests use to make a chosen line fail.
struct TRecDocPoz
{
    qint32 ID = 0;
    qint32 NaglID = 0;
    TText<20> Nazwa;
    qint32 Ilosc = 0;
};

class TDocNaglDAccess : public TTableDAccess<TRecDocNagl>
{
public:
    TDocNaglDAccess() : TTableDAccess(Desc()) {}
    // The description is a local static, built on the first call and shared by later accessors, so
    // the reference handed to the base class stays valid after the constructor returns.
    static const TableDesc<TRecDocNagl> &Desc()
    {
        using R = TRecDocNagl;
        static const TableDesc<R> desc{
            "DocNagl",
            {field("ID", &R::ID), field("Nazwa", &R::Nazwa), field("Kwota", &R::Kwota)},
            {key({0}, "ID", &R::ID)}};
        return desc;
    }
};

class TDocPozDAccess : public TTableDAccess<TRecDocPoz>
{
public:
    TDocPozDAccess() : TTableDAccess(Desc()) {}
    // Key 0 finds a line by its own ID. Key 1 orders lines by header and then by ID; its number is
    // the one TDoc passes when it loads the lines of a header.
    static const TableDesc<TRecDocPoz> &Desc()
    {
        using R = TRecDocPoz;
        static const TableDesc<R> desc{
            "DocPoz",
            {field("ID", &R::ID), field("NaglID", &R::NaglID), field("Nazwa", &R::Nazwa), field("Ilosc", &R::Ilosc)},
            {key({0}, "ID", &R::ID), key({1}, "NaglID;ID", &R::NaglID, &R::ID)}};
        return desc;
    }
};

constexpr quint16 kNaglId = 1;
constexpr quint16 kPozId = 2;

// Hands out one shared and one private accessor per table id and counts what
// was taken and given back.
class CountingPool : public TStorageAccess
{
public:
    explicit CountingPool(QSqlDatabase db) : m_db(db) {}
    // An entry owns its table through a smart pointer but its accessor only through a plain one.
    // The accessors are freed here, in the destructor's body, while the tables they were built on
    // still exist; the tables go afterwards with m_entries.
    ~CountingPool() override
    {
        for (auto &e : m_entries)
            e->access->Free();
    }

    TVxlDBAccess *GetAccess(quint16 id) override { return get(id, false); }
    TVxlDBAccess *GetPrivateAccess(quint16 id) override { return get(id, true); }
    void ReleaseAccessObj(TVxlDBAccess *a) override { release(a, false); }
    void ReleasePrivateAccessObj(TVxlDBAccess *a) override { release(a, true); }

    // Sums takes minus returns over the entries. Two takes and one return of the same accessor
    // give 1; zero is expected once the objects are disposed. A double return pushes the sum below
    // what is really held, so it shows as well.
    int outstanding() const
    {
        int n = 0;
        for (const auto &e : m_entries)
            n += e->gets - e->releases;
        return n;
    }
    // Counts returns that match no entry of the same kind, such as a private accessor handed back
    // through the shared call.
    int wrongReleases = 0;

private:
    // One accessor with the table it works on. Table id and kind together identify an entry, so
    // the shared and the private accessor of one table are counted apart.
    struct Entry
    {
        quint16 id;
        bool priv;
        std::unique_ptr<TOraTable> table;
        TVxlDBAccess *access = nullptr;
        int gets = 0;
        int releases = 0;
    };

    // Returns the accessor already made for this id and kind, or makes it on the first request. An
    // id other than the two known ones leaves the accessor null; the new entry is then dropped and
    // the caller gets null with nothing counted.
    TVxlDBAccess *get(quint16 id, bool priv)
    {
        for (auto &e : m_entries)
            if (e->id == id && e->priv == priv) {
                ++e->gets;
                return e->access;
            }
        auto e = std::make_unique<Entry>();
        e->id = id;
        e->priv = priv;
        if (id == kNaglId) {
            e->table = std::make_unique<TOraTable>(m_db, QStringLiteral("DOC_NAGL"));
            e->access = NewOracleAccess<TDocNaglDAccess>(e->table.get());
        } else if (id == kPozId) {
            e->table = std::make_unique<TOraTable>(m_db, QStringLiteral("DOC_POZ"));
            e->access = NewOracleAccess<TDocPozDAccess>(e->table.get());
        }
        if (!e->access)
            return nullptr;
        // The loop above did not count this first take, so it is counted here.
        e->gets = 1;
        m_entries.push_back(std::move(e));
        // The local pointer is empty after the move, so the accessor has to be read back from the
        // list.
        return m_entries.back()->access;
    }

    // Both the pointer and the kind must match. A mismatch is only counted, so a test can finish
    // and then assert that there were none.
    void release(TVxlDBAccess *a, bool priv)
    {
        for (auto &e : m_entries)
            if (e->access == a && e->priv == priv) {
                ++e->releases;
                return;
            }
        ++wrongReleases;
    }

    QSqlDatabase m_db;
    std::vector<std::unique_ptr<Entry>> m_entries;
};

class TDocPoz : public TRecStorage<TRecDocPoz, TPozStorageObj>
{
public:
    explicit TDocPoz(TStorageAccess &pool) : TRecStorage(pool, kPozId) {}
    // Puts the header's ID into the line's reference field. Without it the foreign key on naglid
    // would refuse the row, or the line would belong to the wrong header.
    void SetParentIDInRec(qint32 parentId) override { Rec->NaglID = parentId; }
};

class TDoc : public TRecStorage<TRecDocNagl, TComplexStorageObj>
{
public:
    explicit TDoc(TStorageAccess &pool) : TRecStorage(pool, kNaglId) {}
    void LoadPoz() override
    {
        TComplexStorageObj::LoadPoz();
        // The lines are found through key 1 by NaglID, and the callback builds an object for an ID
        // it is given. It uses the document's own pool, so header and lines are counted together.
        LoadPozByRef<TRecDocPoz>(kPozId, 1, &TRecDocPoz::NaglID, [this](qint32 id) {
            auto *p = new TDocPoz(Pool());
            p->InitID(id);
            return p;
        });
    }
};

// Gives no accessor: the object then only holds its record.
class NoAccessPool : public TStorageAccess
{
public:
    TVxlDBAccess *GetAccess(quint16) override { return nullptr; }
    TVxlDBAccess *GetPrivateAccess(quint16) override { return nullptr; }
    void ReleaseAccessObj(TVxlDBAccess *) override {}
    void ReleasePrivateAccessObj(TVxlDBAccess *) override {}
};

struct TRecWithText
{
    qint32 ID = 0;
    QString Nazwa;
};

class TTextObj : public TRecStorage<TRecWithText, TStorageObj>
{
public:
    // The number 99 stands for no table here: the pool used with this class ignores the id and
    // returns null.
    explicit TTextObj(TStorageAccess &pool) : TRecStorage(pool, 99) {}
};

// A record with a text, given to a new object, is the object's own copy:
// copied as bytes, the object's text would be the caller's, uncounted, and a
// change of the caller's text in place would show in the object.
TEST(StorageRecords, ARecordGivenToAnObjectIsCopiedByAssignment)
{
    NoAccessPool pool;
    OldObjectPtr<TTextObj> obj(new TTextObj(pool));
    TRecWithText rec;
    rec.ID = 4;
    rec.Nazwa = QString(30, u'o');
    obj->InitFromRec(&rec);
    // Writing through the non-const index makes a QString detach first if its count shows another
    // owner. A counted copy therefore keeps its leading 'o', while a byte copy would share the
    // buffer with a count that still says one owner.
    rec.Nazwa[0] = u'X';
    ASSERT_NE(obj->Rec, nullptr);
    EXPECT_EQ(obj->ID, 4);
    EXPECT_EQ(obj->Rec->Nazwa, QString(30, u'o'));

    TRecWithText copy;
    obj->CopyRec(&copy, obj->Buffer);
    // The same check the other way round: here the object's text changes after CopyRec, and the
    // copy outside has to keep its thirty 'o' characters.
    obj->Rec->Nazwa[1] = u'Y';
    EXPECT_EQ(copy.Nazwa, QString(30, u'o'));
}

class StorageObjTest : public test::DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // A fatal assertion in the base SetUp leaves only that function, so the failure has to be
        // tested here before statements are run on a database that may not be there.
        if (HasFatalFailure())
            return;
        // A null or zero ID is replaced from the sequence named in the trigger's argument, and any
        // other value is kept. An insert with ID 700 thus stays 700. A temporary -1 would be kept
        // too, so a new line must reach the table with zero or null to get a real number.
        exec(QStringLiteral(
            "create function fill_key() returns trigger language plpgsql as $$ "
            "begin if coalesce(new.id, 0) = 0 then new.id := nextval(tg_argv[0]::regclass); end if; "
            "return new; end $$"));
        // The sequences start at 50 and 100, away from the seeded IDs 1 to 4, 10 and 11, so an ID
        // in an expected result shows where it came from.
        exec(QStringLiteral("create sequence seq_doc_nagl start 50"));
        exec(QStringLiteral("create sequence seq_doc_poz start 100"));
        exec(QStringLiteral("create table doc_nagl (id integer primary key, nazwa varchar(20), kwota integer)"));
        // The reference to doc_nagl forces the header in before its lines and out after them. The
        // named check on ilosc gives the tests a refusal by the database itself that they can
        // recognise in the error text.
        exec(QStringLiteral(
            "create table doc_poz (id integer primary key, naglid integer not null references doc_nagl (id), "
            "nazwa varchar(20), ilosc integer, constraint doc_poz_ilosc check (ilosc >= 0))"));
        exec(QStringLiteral("create trigger trig_doc_nagl before insert on doc_nagl for each row execute function fill_key('seq_doc_nagl')"));
        exec(QStringLiteral("create trigger trig_doc_poz before insert on doc_poz for each row execute function fill_key('seq_doc_poz')"));
        exec(QStringLiteral("create table doc_audit (n serial primary key, entry text)"));
        // Logs table, operation and row ID, taking the old row for a delete because there is no
        // new one. The entries belong to the same transaction as the change, so a save that is
        // rolled back leaves no trace here.
        exec(QStringLiteral(
            "create function audit() returns trigger language plpgsql as $$ begin "
            "insert into doc_audit (entry) values (tg_table_name || ' ' || tg_op || ' ' || "
            "case when tg_op = 'DELETE' then old.id else new.id end); return null; end $$"));
        exec(QStringLiteral("create trigger audit_nagl after insert or update or delete on doc_nagl for each row execute function audit()"));
        exec(QStringLiteral("create trigger audit_poz after insert or update or delete on doc_poz for each row execute function audit()"));
        pool = std::make_unique<CountingPool>(db());
    }

    void TearDown() override
    {
        // The pool goes first, because its tables hold the database connection that the base class
        // then tears down.
        pool.reset();
        DatabaseTest::TearDown();
    }

    // Header 10 with lines 1, 2, 3 (Ilosc 1, 2, 3); the audit starts empty.
    void seedDocument()
    {
        exec(QStringLiteral("insert into doc_nagl values (10, 'Dostawa', 0)"));
        exec(QStringLiteral("insert into doc_poz values (1, 10, 'A', 1), (2, 10, 'B', 2), (3, 10, 'C', 3)"));
        exec(QStringLiteral("insert into doc_nagl values (11, 'Inna', 0)"));
        exec(QStringLiteral("insert into doc_poz values (4, 11, 'D', 4)"));
        // The six inserts above have already been logged by the triggers. Truncating does not
        // restart n, which does no harm as n is used for ordering and never compared.
        exec(QStringLiteral("truncate doc_audit"));
    }

    std::vector<std::string> audit()
    {
        std::vector<std::string> out;
        SqlQuery q(db(), QStringLiteral("select entry from doc_audit order by n"));
        EXPECT_EXEC(q);
        while (q.next())
            out.push_back(q.value(0).toString().toStdString());
        return out;
    }

    // Returns the first column of each row as text. Queries that need several columns join them in
    // SQL, as in '2:10:B:20'.
    std::vector<std::string> rows(const char *sql)
    {
        std::vector<std::string> out;
        SqlQuery q(db(), QString::fromUtf8(sql));
        EXPECT_EXEC(q);
        while (q.next())
            out.push_back(q.value(0).toString().toStdString());
        return out;
    }

    OldObjectPtr<TDoc> loadDoc(qint32 id)
    {
        OldObjectPtr<TDoc> doc(new TDoc(*pool));
        doc->InitID(id);
        return doc;
    }

    // The caller holds the new line until AddPoz accepts it; from then on the document disposes of
    // it.
    TDocPoz *newPoz(const char *nazwa, qint32 ilosc)
    {
        auto *p = new TDocPoz(*pool);
        p->InitNew();
        p->Rec->Nazwa = nazwa;
        p->Rec->Ilosc = ilosc;
        return p;
    }

    // A line that keeps the given ID when added, as a loaded one does.
    TDocPoz *loadedPoz(qint32 id)
    {
        auto *p = new TDocPoz(*pool);
        TRecDocPoz r;
        r.ID = id;
        p->InitFromRec(&r);
        // InitFromRec leaves the object New. The state is changed by hand because a New line would
        // be given a temporary ID when added, losing the ID under test.
        p->State = StorageState::Loaded;
        return p;
    }

    // Keeps the order of the list, so comparing the result also checks that the lines are sorted
    // by ID.
    static std::vector<qint32> ids(const TComplexStorageObj &doc)
    {
        std::vector<qint32> out;
        for (int i = 0; i < doc.PozList->Count(); ++i)
            out.push_back(doc.PozList->PozAt(i)->ID);
        return out;
    }

    // The cast holds because the lines in these documents are made as TDocPoz or a class derived
    // from it, by LoadPoz or by the tests.
    TDocPoz *pozById(const TComplexStorageObj &doc, qint32 id)
    {
        for (int i = 0; i < doc.PozList->Count(); ++i)
            if (doc.PozList->PozAt(i)->ID == id)
                return static_cast<TDocPoz *>(doc.PozList->PozAt(i));
        ADD_FAILURE() << "no line " << id;
        return nullptr;
    }

    std::unique_ptr<CountingPool> pool;
};

TEST_F(StorageObjTest, NewPozIDIsOneBelowTheLowestLineAndNeverAboveMinusOne)
{
    struct Row
    {
        const char *name;
        std::vector<qint32> present;
        qint32 expected;
    };
    // The expected value is the lowest ID present, or 0 if none is negative, minus one. For 12, -4
    // and 5 the lowest is -4, giving -5; for 3 and 7 it is 0 minus one, so -1. Gaps are not
    // filled: -1 and -5 give -6.
    const Row rows[] = {
        {"empty", {}, -1},
        {"positive only", {3, 7}, -1},
        {"-1", {-1}, -2},
        {"-1 and -2", {-1, -2}, -3},
        {"-1 and -5", {-1, -5}, -6},
        {"mixed", {12, -4, 5}, -5},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        OldObjectPtr<TDoc> doc(new TDoc(*pool));
        doc->InitNew();
        for (qint32 id : row.present)
            ASSERT_EQ(doc->AddPoz(loadedPoz(id)), DBStatus::Ok);
        EXPECT_EQ(doc->NewPozID(), row.expected);
    }
    EXPECT_EQ(pool->outstanding(), 0);
}

TEST_F(StorageObjTest, NewLinesGetTemporaryIDsInOrderAndDuplicatesAreRefused)
{
    OldObjectPtr<TDoc> doc(new TDoc(*pool));
    doc->InitNew();
    EXPECT_FALSE(doc->HasPoz());
    TDocPoz *a = newPoz("A", 1), *b = newPoz("B", 1), *c = newPoz("C", 1);
    // The number is given at the moment of adding, so the order of the calls decides it: the empty
    // list gives -1, then the lowest ID drops by one each time.
    for (TDocPoz *p : {a, b, c})
        ASSERT_EQ(doc->AddPoz(p), DBStatus::Ok);
    EXPECT_EQ(a->ID, -1);
    EXPECT_EQ(b->ID, -2);
    EXPECT_EQ(c->ID, -3);
    EXPECT_EQ(c->Rec->ID, -3);
    EXPECT_EQ(a->Parent, doc.get());
    EXPECT_TRUE(doc->HasPoz());

    // A refused line stays with the caller, as its null Parent shows, so it is held by an owning
    // pointer here instead of being left to the document.
    OldObjectPtr<TDocPoz> dup(loadedPoz(-2));
    EXPECT_EQ(doc->AddPoz(dup.get()), DBStatus::NotPossible);
    EXPECT_EQ(dup->Parent, nullptr);
    EXPECT_EQ(doc->PozList->Count(), 3);
}

TEST_F(StorageObjTest, UpdateWritesHeaderThenChangedAndNewLinesByKeyThenDeletionsInDeletionOrder)
{
    seedDocument();
    auto doc = loadDoc(10);
    ASSERT_EQ(ids(*doc), (std::vector<qint32>{1, 2, 3}));
    EXPECT_EQ(doc->Rec->Nazwa, QStringLiteral("Dostawa"));
    EXPECT_EQ(pozById(*doc, 2)->Rec->Nazwa, QStringLiteral("B"));

    // The header is changed without a call to Modified, yet the save writes it: Update writes the
    // header row each time, as the second save below shows with nothing changed.
    doc->Rec->Kwota = 99;
    TDocPoz *b = pozById(*doc, 2);
    b->Rec->Ilosc = 20;
    b->Modified();
    pozById(*doc, 3)->Delete();
    pozById(*doc, 1)->Delete();
    TDocPoz *n1 = newPoz("N1", 5);
    TDocPoz *n2 = newPoz("N2", 6);
    ASSERT_EQ(doc->AddPoz(n1), DBStatus::Ok);
    ASSERT_EQ(doc->AddPoz(n2), DBStatus::Ok);
    TDocPoz *gone = newPoz("never", 7);
    ASSERT_EQ(doc->AddPoz(gone), DBStatus::Ok);
    // A line that is still New has no row to delete, so it does not enter DeletedList and the
    // count below stays at 2. The pointer must not be used after this call.
    gone->Delete(); // disposed at once
    EXPECT_EQ(doc->DeletedList->Count(), 2);

    ASSERT_EQ(doc->Update(), DBStatus::Ok) << doc->LastError().toStdString();

    // n2 (-2) comes before n1 (-1) in key order, so it is inserted first.
    EXPECT_EQ(audit(), (std::vector<std::string>{"doc_nagl UPDATE 10", "doc_poz INSERT 100", "doc_poz INSERT 101",
                                                 "doc_poz UPDATE 2", "doc_poz DELETE 3", "doc_poz DELETE 1"}));
    EXPECT_EQ(rows("select id || ':' || naglid || ':' || nazwa || ':' || ilosc from doc_poz order by id"),
              (std::vector<std::string>{"2:10:B:20", "4:11:D:4", "100:10:N2:6", "101:10:N1:5"}));
    EXPECT_EQ(rows("select kwota from doc_nagl where id = 10"), (std::vector<std::string>{"99"}));
    EXPECT_EQ(n1->ID, 101);
    EXPECT_EQ(n1->State, StorageState::Loaded);
    EXPECT_EQ(n2->ID, 100);
    EXPECT_EQ(b->State, StorageState::Modified);
    EXPECT_EQ(doc->DeletedList->Count(), 0);
    EXPECT_EQ(ids(*doc), (std::vector<qint32>{2, 100, 101}));

    // A line left modified is written again by the next save; loaded ones are not.
    exec(QStringLiteral("truncate doc_audit"));
    ASSERT_EQ(doc->Update(), DBStatus::Ok);
    EXPECT_EQ(audit(), (std::vector<std::string>{"doc_nagl UPDATE 10", "doc_poz UPDATE 2"}));
    // The document still holds accessors for itself and its lines, so it must be disposed before
    // the pool's count can be zero.
    doc.reset();
    EXPECT_EQ(pool->outstanding(), 0);
    EXPECT_EQ(pool->wrongReleases, 0);
}

TEST_F(StorageObjTest, InsertOfNewHeaderGivesHeaderAndLinesTheirDatabaseIDs)
{
    OldObjectPtr<TDoc> doc(new TDoc(*pool));
    doc->InitNew();
    EXPECT_EQ(doc->ID, 0);
    EXPECT_EQ(doc->State, StorageState::New);
    doc->Rec->Nazwa = "Nowa";
    // The temporary IDs are -1, -2 and -3, and lines are written in rising key order. So c is
    // inserted first and gets 100, b gets 101 and a gets 102.
    TDocPoz *a = newPoz("A", 1), *b = newPoz("B", 2), *c = newPoz("C", 3);
    for (TDocPoz *p : {a, b, c})
        ASSERT_EQ(doc->AddPoz(p), DBStatus::Ok);
    b->Modified(); // a new line stays new
    EXPECT_EQ(b->State, StorageState::New);

    ASSERT_EQ(doc->Insert(), DBStatus::Ok) << doc->LastError().toStdString();
    EXPECT_EQ(doc->ID, 50);
    EXPECT_EQ(doc->State, StorageState::New); // the caller's to change
    for (TDocPoz *p : {a, b, c}) {
        EXPECT_GE(p->ID, 100);
        EXPECT_EQ(p->State, StorageState::Loaded);
        // The header's ID is known only after its row is inserted, so the 50 can have reached the
        // lines only during the save.
        EXPECT_EQ(p->Rec->NaglID, 50);
    }
    EXPECT_EQ(audit(), (std::vector<std::string>{"doc_nagl INSERT 50", "doc_poz INSERT 100", "doc_poz INSERT 101",
                                                 "doc_poz INSERT 102"}));
    EXPECT_EQ(c->ID, 100); // -3 came first
    EXPECT_EQ(rows("select count(*) from doc_poz where naglid = 50"), (std::vector<std::string>{"3"}));
}

TEST_F(StorageObjTest, SaveWithFailingLineWriteReportsFailureWritesNothingAndKeepsStates)
{
    seedDocument();
    auto doc = loadDoc(10);
    doc->Rec->Kwota = 5;
    TDocPoz *b = pozById(*doc, 2);
    b->Rec->Ilosc = 22;
    b->Modified();
    pozById(*doc, 1)->Delete();
    TDocPoz *good = newPoz("ok", 1);
    // This line gets -2 and good gets -1, so the failing insert comes before the valid one. By
    // then the header has already been written, and that write must be undone.
    TDocPoz *bad = newPoz("bad", -5); // refused by the table's check
    ASSERT_EQ(doc->AddPoz(good), DBStatus::Ok);
    ASSERT_EQ(doc->AddPoz(bad), DBStatus::Ok);
    ASSERT_EQ(bad->ID, -2);

    EXPECT_EQ(doc->Update(), DBStatus::WriteRefused);
    EXPECT_FALSE(doc->LastError().isEmpty());
    // Audit entries are rolled back with the rows they describe, so an empty audit means that no
    // part of the save was kept.
    EXPECT_EQ(audit(), std::vector<std::string>{});
    EXPECT_EQ(rows("select count(*) from doc_poz"), (std::vector<std::string>{"4"}));
    EXPECT_EQ(rows("select kwota from doc_nagl where id = 10"), (std::vector<std::string>{"0"}));

    EXPECT_EQ(good->State, StorageState::New);
    EXPECT_EQ(good->ID, -1);
    EXPECT_EQ(bad->State, StorageState::New);
    EXPECT_EQ(bad->ID, -2);
    EXPECT_EQ(bad->Rec->ID, -2);
    EXPECT_EQ(b->State, StorageState::Modified);
    // The pending deletion must survive the failure. If the list were emptied, the second save
    // would leave row 1 in the table.
    EXPECT_EQ(doc->DeletedList->Count(), 1);
    EXPECT_EQ(doc->ID, 10);
    EXPECT_EQ(ids(*doc), (std::vector<qint32>{-2, -1, 2, 3}));

    // Once the user mends the line, the same document saves.
    bad->Rec->Ilosc = 5;
    ASSERT_EQ(doc->Update(), DBStatus::Ok) << doc->LastError().toStdString();
    // Sequence numbers are not given back by a rollback. The refused insert used up 100, so on the
    // second try the line with temporary ID -2 gets 101 and the one with -1 gets 102.
    EXPECT_EQ(rows("select id || ':' || ilosc from doc_poz where naglid = 10 order by id"),
              (std::vector<std::string>{"2:22", "3:3", "101:5", "102:1"})); // 100 went to the refused insert
    EXPECT_EQ(doc->DeletedList->Count(), 0);
}

TEST_F(StorageObjTest, SaveFailingOnItsFifteenthLineLeavesNothingAndRestoresTheDocument)
{
    OldObjectPtr<TDoc> doc(new TDoc(*pool));
    doc->InitNew();
    doc->Rec->Nazwa = "Dwadzieścia";
    for (int i = 0; i < 20; ++i)
        ASSERT_EQ(doc->AddPoz(newPoz("L", i + 1)), DBStatus::Ok);
    // The twenty lines have IDs -1 to -20 and are sorted upwards from -20, so position 14 holds ID
    // -6, the sixth line added. Fourteen lines come before it in the save and must be put back
    // when it is refused.
    TDocPoz *fifteenth = static_cast<TDocPoz *>(doc->PozList->PozAt(14)); // in the order of writing
    fifteenth->Rec->Ilosc = -1; // refused by the table's check
    // Holds the values a save overwrites in a line. They are taken after the bad Ilosc is set, so
    // a correct restore brings back -1 for that line too, not its first value.
    struct Before
    {
        qint32 id, recId, naglId, ilosc;
        quint16 state;
    };
    std::vector<Before> before;
    for (int i = 0; i < doc->PozList->Count(); ++i) {
        auto *p = static_cast<TDocPoz *>(doc->PozList->PozAt(i));
        before.push_back({p->ID, p->Rec->ID, p->Rec->NaglID, p->Rec->Ilosc, p->State});
    }

    EXPECT_EQ(doc->Insert(), DBStatus::WriteRefused);
    // The constraint's name in the text proves that the check on ilosc stopped the save, and not
    // some other error with the same status.
    EXPECT_NE(doc->LastError().indexOf(QStringLiteral("doc_poz_ilosc")), -1) << doc->LastError().toStdString();
    EXPECT_EQ(audit(), std::vector<std::string>{});
    EXPECT_EQ(rows("select count(*) from doc_nagl"), (std::vector<std::string>{"0"}));
    EXPECT_EQ(rows("select count(*) from doc_poz"), (std::vector<std::string>{"0"}));
    EXPECT_EQ(doc->ID, 0);
    EXPECT_EQ(doc->Rec->ID, 0);
    ASSERT_EQ(doc->PozList->Count(), 20);
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE(i);
        auto *p = static_cast<TDocPoz *>(doc->PozList->PozAt(i));
        EXPECT_EQ(p->ID, before[size_t(i)].id);
        EXPECT_EQ(p->Rec->ID, before[size_t(i)].recId);
        EXPECT_EQ(p->Rec->NaglID, before[size_t(i)].naglId);
        EXPECT_EQ(p->Rec->Ilosc, before[size_t(i)].ilosc);
        EXPECT_EQ(p->State, before[size_t(i)].state);
    }

    // Mended, the same document saves whole, its lines in key order.
    fifteenth->Rec->Ilosc = 15;
    ASSERT_EQ(doc->Insert(), DBStatus::Ok) << doc->LastError().toStdString();
    const std::string count = "select count(*) from doc_poz where naglid = " + std::to_string(doc->ID);
    EXPECT_EQ(rows(count.c_str()), (std::vector<std::string>{"20"}));
    // The expected log is built from the list after the save. New IDs rise in the order of writing
    // and the list is sorted by ID, so walking it gives the inserts in the order they happened.
    std::vector<std::string> expected{"doc_nagl INSERT " + std::to_string(doc->ID)};
    for (int i = 0; i < 20; ++i) {
        auto *p = doc->PozList->PozAt(i);
        EXPECT_EQ(p->State, StorageState::Loaded);
        expected.push_back("doc_poz INSERT " + std::to_string(p->ID));
    }
    EXPECT_EQ(audit(), expected);
}

TEST_F(StorageObjTest, LineThatWritesAloneIsWrittenInItsPlaceThroughItsOwnInsert)
{
    // Counts calls to its own Insert. The rows alone could not show whether the save went through
    // this override or wrote the line along with the others.
    struct TAlonePoz : TDocPoz
    {
        using TDocPoz::TDocPoz;
        bool WritesAlone() const override { return true; }
        qint16 Insert() override
        {
            ++inserts;
            return TDocPoz::Insert();
        }
        int inserts = 0;
    };
    OldObjectPtr<TDoc> doc(new TDoc(*pool));
    doc->InitNew();
    ASSERT_EQ(doc->AddPoz(newPoz("A", 1)), DBStatus::Ok); // -1
    auto *alone = new TAlonePoz(*pool);
    alone->InitNew();
    alone->Rec->Ilosc = 2;
    ASSERT_EQ(doc->AddPoz(alone), DBStatus::Ok); // -2, written first
    ASSERT_EQ(doc->AddPoz(newPoz("C", 3)), DBStatus::Ok); // -3
    ASSERT_EQ(doc->Insert(), DBStatus::Ok) << doc->LastError().toStdString();
    EXPECT_EQ(alone->inserts, 1);
    // Sorted by ID, the rows show the order of insertion: the line with -3 and Ilosc 3, then the
    // one with -2, then the one with -1. Writing alone must not move the middle line.
    EXPECT_EQ(rows("select ilosc from doc_poz order by id"), (std::vector<std::string>{"3", "2", "1"}));
}

TEST_F(StorageObjTest, InsertWithFailingLineWriteLeavesNoHeaderAndKeepsTheNewHeader)
{
    OldObjectPtr<TDoc> doc(new TDoc(*pool));
    doc->InitNew();
    doc->Rec->Nazwa = "Nowa";
    TDocPoz *bad = newPoz("bad", -1);
    ASSERT_EQ(doc->AddPoz(bad), DBStatus::Ok);

    EXPECT_EQ(doc->Insert(), DBStatus::WriteRefused);
    // The header's insert comes before the refused line, so the object must go back to ID 0. With
    // an ID left over, it would name a header row that no longer exists.
    EXPECT_EQ(doc->ID, 0);
    EXPECT_EQ(doc->Rec->ID, 0);
    EXPECT_EQ(bad->State, StorageState::New);
    EXPECT_EQ(rows("select count(*) from doc_nagl"), (std::vector<std::string>{"0"}));

    bad->Rec->Ilosc = 1;
    ASSERT_EQ(doc->Insert(), DBStatus::Ok);
    EXPECT_GT(doc->ID, 0);
    EXPECT_EQ(rows("select count(*) from doc_poz"), (std::vector<std::string>{"1"}));
}

TEST_F(StorageObjTest, RemoveOfHeaderDeletesRowsOfDeletedLinesToo)
{
    seedDocument();
    auto doc = loadDoc(10);
    // The line leaves the document's list but its row stays in the table until a save. Removing
    // the header must take that row as well, or the foreign key would refuse the header's
    // deletion.
    pozById(*doc, 3)->Delete();
    ASSERT_EQ(doc->DeletedList->Count(), 1);
    // A line without a row: the removal has to cope with it although there is nothing in the table
    // to delete.
    ASSERT_EQ(doc->AddPoz(newPoz("N", 1)), DBStatus::Ok);

    ASSERT_EQ(doc->Remove(), DBStatus::Ok) << doc->LastError().toStdString();
    EXPECT_EQ(rows("select id from doc_poz order by id"), (std::vector<std::string>{"4"}));
    EXPECT_EQ(rows("select id from doc_nagl order by id"), (std::vector<std::string>{"11"}));
    EXPECT_FALSE(doc->HasPoz());
    EXPECT_EQ(doc->DeletedList->Count(), 0);
    doc.reset();
    EXPECT_EQ(pool->outstanding(), 0);
}

TEST_F(StorageObjTest, RemoveThatFailsDeletesNothingAndKeepsTheDocument)
{
    seedDocument();
    exec(QStringLiteral("create table doc_ref (pozid integer references doc_poz (id))"));
    exec(QStringLiteral("insert into doc_ref values (1)"));
    auto doc = loadDoc(10);
    pozById(*doc, 2)->Rec->Ilosc = 77;
    pozById(*doc, 2)->Modified();

    EXPECT_EQ(doc->Remove(), DBStatus::WriteRefused);
    EXPECT_FALSE(doc->LastError().isEmpty());
    EXPECT_EQ(rows("select count(*) from doc_poz where naglid = 10"), (std::vector<std::string>{"3"}));
    EXPECT_EQ(ids(*doc), (std::vector<qint32>{1, 2, 3}));
    EXPECT_EQ(pozById(*doc, 2)->Rec->Ilosc, 77); // the unsaved edit is still there
}

TEST_F(StorageObjTest, ReloadReplacesLinesAndKeepsDeletedList)
{
    seedDocument();
    auto doc = loadDoc(10);
    pozById(*doc, 1)->Delete();
    pozById(*doc, 2)->Rec->Nazwa = "zmiana";
    pozById(*doc, 2)->Modified();
    ASSERT_EQ(doc->AddPoz(newPoz("N", 1)), DBStatus::Ok);
    // The header is changed directly in the table, so the new name can reach the object only if
    // Reload really reads the row again.
    exec(QStringLiteral("update doc_nagl set nazwa = 'Inna nazwa' where id = 10"));

    EXPECT_EQ(doc->Reload(), DBStatus::Ok);
    EXPECT_EQ(doc->Rec->Nazwa, QStringLiteral("Inna nazwa"));
    EXPECT_EQ(doc->State, StorageState::Loaded);
    EXPECT_EQ(ids(*doc), (std::vector<qint32>{1, 2, 3}));
    EXPECT_EQ(pozById(*doc, 2)->Rec->Nazwa, QStringLiteral("B"));
    EXPECT_EQ(pozById(*doc, 2)->State, StorageState::Loaded);
    EXPECT_EQ(doc->DeletedList->Count(), 1);
    doc.reset();
    EXPECT_EQ(pool->outstanding(), 0);
}

TEST_F(StorageObjTest, StandAloneObjectsAndMissingRows)
{
    seedDocument();
    // A missing row: loaded state, zero record but for the ID, and an update
    // that reports it found nothing.
    OldObjectPtr<TDocPoz> missing(new TDocPoz(*pool));
    missing->InitID(999);
    EXPECT_EQ(missing->State, StorageState::Loaded);
    EXPECT_EQ(missing->Rec->ID, 999);
    EXPECT_TRUE(missing->Rec->Nazwa.isEmpty());
    EXPECT_EQ(missing->Update(), DBStatus::KeyNotFound);
    TRecDocPoz probe;
    probe.ID = 999;
    EXPECT_EQ(missing->ReadRec(&probe), DBStatus::KeyNotFound);

    // A stand-alone loaded line: Modified and Delete only change its state.
    OldObjectPtr<TDocPoz> alone(new TDocPoz(*pool));
    alone->InitID(4);
    EXPECT_EQ(alone->Rec->Nazwa, QStringLiteral("D"));
    alone->Modified();
    EXPECT_EQ(alone->State, StorageState::Modified);
    alone->Delete();
    EXPECT_EQ(alone->State, StorageState::Deleted);
    // Row triggers fire only for rows that are touched. The update of the missing line matched
    // none, and Modified and Delete on the stand-alone line wrote nothing.
    EXPECT_EQ(audit(), std::vector<std::string>{});

    // InsertNew of a loaded object keeps the ID its record holds.
    OldObjectPtr<TDocPoz> copy(new TDocPoz(*pool));
    TRecDocPoz r;
    r.ID = 700;
    r.NaglID = 11;
    r.Ilosc = 1;
    copy->InitFromRec(&r);
    EXPECT_EQ(copy->State, StorageState::New);
    // The state is set by hand because InitFromRec leaves New. The record's 700 is not zero, so
    // the key trigger keeps it too.
    copy->State = StorageState::Loaded;
    EXPECT_EQ(copy->InsertNew(), DBStatus::Ok);
    EXPECT_EQ(copy->ID, 700);
    EXPECT_EQ(audit(), (std::vector<std::string>{"doc_poz INSERT 700"}));
}

TEST_F(StorageObjTest, StandAloneNewLineDeletedThenDisposedReleasesAccessorOnce)
{
    auto *p = new TDocPoz(*pool);
    p->InitNew();
    ASSERT_NE(p->Access, nullptr);
    EXPECT_EQ(pool->outstanding(), 1);
    // Deleting a new object without a parent gives up its record and accessor at once but leaves
    // the object itself, so Free is still needed. Free must not return the accessor again: one
    // take and two returns would make the count -1.
    p->Delete();
    EXPECT_EQ(p->Access, nullptr);
    EXPECT_EQ(p->Rec, nullptr);
    EXPECT_EQ(pool->outstanding(), 0);
    p->Free();
    EXPECT_EQ(pool->outstanding(), 0);
    EXPECT_EQ(pool->wrongReleases, 0);
}

TEST_F(StorageObjTest, PrivateConstructorsUseThePrivateAccessor)
{
    seedDocument();
    OldObjectPtr<TDoc> shared(new TDoc(*pool));
    shared->InitID(11);
    // Both documents stay open together. Comparing their accessors means something only while both
    // are held.
    OldObjectPtr<TDoc> priv(new TDoc(*pool));
    priv->InitIDPrivate(11);
    EXPECT_EQ(priv->AccessMode, StorageAccessMode::Private);
    EXPECT_NE(priv->Access, shared->Access);
    EXPECT_EQ(priv->Rec->Nazwa, QStringLiteral("Inna"));
    EXPECT_EQ(ids(*priv), (std::vector<qint32>{4}));
    priv.reset();
    shared.reset();
    EXPECT_EQ(pool->outstanding(), 0);
    EXPECT_EQ(pool->wrongReleases, 0);
}

} // namespace
} // namespace vask::db
