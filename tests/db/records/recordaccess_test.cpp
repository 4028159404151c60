/*
 * These tests check how table rows become records and records become rows. A table description
 * lists fields and keys; an accessor uses it to search, walk and write one row at a time,
 * answering with status codes, while bulk writers and readers use the same description for whole
 * sets. Expected orders come from the database's own ORDER BY, and where there are two ways to
 * read or write, each is compared with the other. Small tables are created for each test, some
 * with column types that deliberately differ from the record's.
 */
#include "db/records/recordfamily.h"
#include "db/records/writtenrows.h"
#include "db/sql/pipeline.h"
#include "db/sql/sqlquery.h"
#include "db/sql/textresult.h"
#include "db/sql/transaction.h"
#include "support/roundtrips.h"
#include "support/testdatabase.h"

#include <gtest/gtest.h>

#include <memory>

namespace vask::db {
namespace {

// A table of its own for the navigation tests: a two-column key whose first
// column repeats and holds NULLs, a unique integer key, and a text longer in
// the table than in the record.
struct TRecFixture
{
    qint32 ID = 0;
    // The column holds ten characters, the record only five.
    TText<5> Grp;
    qint32 Num = 0;
    TText<8> Name;
    Currency Amount;
    qint32 Code = 0;
};

// Ties the generic accessor to the fixture's description; searching, walking and writing all come
// from the base class.
class TFixtureDAccess : public TTableDAccess<TRecFixture>
{
public:
    TFixtureDAccess() : TTableDAccess(Desc()) {}
    static const TableDesc<TRecFixture> &Desc()
    {
        using R = TRecFixture;
        // The tests address keys by their position in the second list: 0 is ID, 1 is Grp with Num,
        // 2 is Code and 3 is Name. Reordering them would change what every call with a key number
        // means. Being static, the description is built once and outlives the accessors that refer
        // to it.
        static const TableDesc<R> desc{
            "Fixture",
            {
                field("ID", &R::ID),
                field("Grp", &R::Grp),
                field("Num", &R::Num),
                field("Name", &R::Name),
                field("Amount", &R::Amount),
                field("Code", &R::Code),
            },
            {
                key({0}, "ID", &R::ID),
                key({1}, "Grp;Num", &R::Grp, &R::Num),
                key({2}, "Code", &R::Code),
                key({3}, "Name", &R::Name),
            }};
        return desc;
    }
};

class RecordAccessTest : public test::DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        // The trigger takes a number from the sequence only when the id is missing or 0. Rows
        // inserted with an explicit id keep it, while a record with ID 0 gets a new one.
        exec(QStringLiteral(
            "create function vask_fill_key() returns trigger language plpgsql as $$ "
            "begin if coalesce(new.id, 0) = 0 then new.id := nextval(tg_argv[0]::regclass); end if; "
            "return new; end $$"));
        exec(QStringLiteral("create sequence seq_fixture"));
        // The check on num and the unique code are there to be violated: they give the tests two
        // kinds of refused write. Everything but the id may be NULL, which the ordering tests rely
        // on.
        exec(QStringLiteral(
            "create table fixture (id integer primary key, grp varchar(10), num integer, name varchar(40), "
            "amount numeric(14,4), code integer unique, constraint fixture_num check (num is null or num <> 666))"));
        exec(QStringLiteral("create trigger trig_fixture before insert on fixture for each row "
                            "execute function vask_fill_key('seq_fixture')"));
        // The table is named in capitals although PostgreSQL stores it in lower case, so opening
        // it also covers that translation.
        table = std::make_unique<TOraTable>(db(), QStringLiteral("FIXTURE"));
        access.reset(new TFixtureDAccess());
        ASSERT_TRUE(access->Init(table.get()));
    }

    void TearDown() override
    {
        // The accessor was initialised with the table's pointer, so it goes first, and both go
        // before the base class ends its work with the database.
        access.reset();
        table.reset();
        DatabaseTest::TearDown();
    }

    void insertRow(int id, const char *grp, std::optional<int> num, const char *name = "x", int code = 0)
    {
        SqlQuery q(db(), QStringLiteral("insert into fixture (id, grp, num, name, code) values (:id, :g, :n, :name, :c)"));
        // A null grp becomes a null string and so tests the text column's NULL, while an absent
        // num is bound as a NULL of integer type.
        q.bind(QStringLiteral(":id"), id);
        q.bind(QStringLiteral(":g"), QString::fromUtf8(grp));
        if (num)
            q.bind(QStringLiteral(":n"), *num);
        else
            q.bindNull(QStringLiteral(":n"), QMetaType::fromType<int>());
        q.bind(QStringLiteral(":name"), QString::fromUtf8(name));
        // Code 0 means NULL here. The column is unique, and only NULLs may repeat in it, so many
        // rows can be inserted without thinking of a code.
        q.bind(QStringLiteral(":c"), code ? QVariant(code) : QVariant(QMetaType::fromType<int>()));
        ASSERT_EXEC(q);
    }

    std::vector<int> idsOf(const QString &sql)
    {
        std::vector<int> ids;
        SqlQuery q(db(), sql);
        EXPECT_EXEC(q);
        while (q.next())
            ids.push_back(int(q.integer(0)));
        return ids;
    }

    // Stops after 'most' rows, so a walk that never ends fails instead of hanging.
    std::vector<int> walk(int keyNumber, bool backwards, size_t most = 1000)
    {
        return walkWith(*access, keyNumber, backwards, most);
    }

    static std::vector<int> walkWith(TFixtureDAccess &a, int keyNumber, bool backwards, size_t most = 1000)
    {
        std::vector<int> ids;
        TRecFixture r;
        // The first call sets the position and the key; each later one continues from it, so the
        // whole walk must use the same key number.
        qint16 st = backwards ? a.GetLast(&r, keyNumber) : a.GetFirst(&r, keyNumber);
        while (st == DBStatus::Ok) {
            ids.push_back(r.ID);
            // Breaking out leaves the status at Ok, which fails the check after the loop; a walk
            // that ends by itself leaves EndOfData.
            if (ids.size() > most)
                break;
            st = backwards ? a.GetPrevious(&r, keyNumber) : a.GetNext(&r, keyNumber);
        }
        EXPECT_EQ(st, DBStatus::EndOfData);
        return ids;
    }

    static std::vector<int> reversed(const std::vector<int> &ids) { return {ids.rbegin(), ids.rend()}; }

    // 'rows' rows written as other programs write them: '' and NULL in the
    // text key columns, NULL in the integer one; ids 1..rows.
    void fillMixed(int rows)
    {
        // The pattern lengths 7, 13 with 11, and 5 share no factor, so NULL, empty and filled
        // values meet in many combinations. Row 1, for example, has an empty grp, num 1 and a NULL
        // name. Code repeats the id and is therefore unique.
        exec(QStringLiteral(
            "insert into fixture (id, grp, num, name, code) select i, "
            "case i % 7 when 0 then null when 1 then '' when 2 then ' ' else chr(97 + i % 5) end, "
            "case when i % 11 = 0 then null else i % 13 end, "
            "case i % 5 when 0 then '' when 1 then null else 'n' || (i % 17) end, i "
            "from generate_series(1, %1) i").arg(rows));
    }

    // Several groups of the first key column, with NULLs in both columns and
    // rows equal in the whole key.
    void fillGroups()
    {
        // In key 1 order the ids run 5, 2, 9, 11, 1, 7, 4, 6, 12, 3, 8: a, then ą, b, c, z and
        // NULL. Rows 2 and 9 are equal in the whole key, as are 1 and 7, and the id decides
        // between them. The expected ids in the tests below can be read off this list.
        insertRow(1, "b", 2);
        insertRow(2, "a", 5);
        insertRow(3, nullptr, 1);
        insertRow(4, "b", std::nullopt);
        insertRow(5, "a", 1);
        insertRow(6, "c", 3);
        insertRow(7, "b", 2);
        insertRow(8, nullptr, std::nullopt);
        insertRow(9, "a", 5);
        insertRow(11, "ą", 1);
        insertRow(12, "z", 0);
    }

    std::unique_ptr<TOraTable> table;
    // Declared after the table, so that it is also destroyed before it.
    OldObjectPtr<TFixtureDAccess> access;
};

TEST_F(RecordAccessTest, EmptyTableAnswersEndOfDataAndKeyNotFound)
{
    TRecFixture r;
    EXPECT_EQ(access->GetFirst(&r, 1), DBStatus::EndOfData);
    EXPECT_EQ(access->GetLast(&r, 1), DBStatus::EndOfData);
    EXPECT_EQ(access->GetFirst(&r, 0), DBStatus::EndOfData);
    r.ID = 5;
    EXPECT_EQ(access->GetEqual(&r, 0), DBStatus::KeyNotFound);
    // The failed search left no row to move on from, which is a different answer from having
    // reached the end.
    EXPECT_EQ(access->GetNext(&r, 0), DBStatus::NoCurrentRow);
}

TEST_F(RecordAccessTest, WalksFollowTheKeyOrderWithNullsLastAcrossGroups)
{
    fillGroups();
    // The id closes the sort so that rows equal in the key have one fixed order; without it the
    // comparison could change from run to run.
    const auto expected = idsOf(QStringLiteral("select id from fixture order by grp asc nulls last, num asc nulls last, id"));
    EXPECT_EQ(walk(1, false), expected);
    // Going backwards must be the exact mirror, including the order among equal rows.
    EXPECT_EQ(walk(1, true), reversed(expected));
    EXPECT_EQ(walk(0, false), idsOf(QStringLiteral("select id from fixture order by id")));
}

TEST_F(RecordAccessTest, TurningBackInsideAWalkRevisitsTheSameRows)
{
    fillGroups();
    const auto order = idsOf(QStringLiteral("select id from fixture order by grp asc nulls last, num asc nulls last, id"));
    TRecFixture r;
    ASSERT_EQ(access->GetFirst(&r, 1), DBStatus::Ok);
    // Each round steps forward, back and forward again, so the direction changes at every pair of
    // neighbours, group borders and equal rows included. The last step leaves the position on row
    // i for the next round.
    for (size_t i = 1; i < order.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(access->GetNext(&r, 1), DBStatus::Ok);
        ASSERT_EQ(r.ID, order[i]);
        ASSERT_EQ(access->GetPrevious(&r, 1), DBStatus::Ok);
        ASSERT_EQ(r.ID, order[i - 1]);
        ASSERT_EQ(access->GetNext(&r, 1), DBStatus::Ok);
    }
    EXPECT_EQ(access->GetNext(&r, 1), DBStatus::EndOfData);
}

TEST_F(RecordAccessTest, EqualFindsTheFirstOfEqualRowsAndNextTheSecond)
{
    fillGroups();
    TRecFixture r;
    // Rows 1 and 7 both hold b and 2; the search has to stop on the one with the lower id, or the
    // walk would miss the other.
    r.Grp = "b";
    r.Num = 2;
    ASSERT_EQ(access->GetEqual(&r, 1), DBStatus::Ok);
    EXPECT_EQ(r.ID, 1);
    ASSERT_EQ(access->GetNext(&r, 1), DBStatus::Ok);
    EXPECT_EQ(r.ID, 7);
    ASSERT_EQ(access->GetNext(&r, 1), DBStatus::Ok);
    EXPECT_EQ(r.ID, 4); // b with NULL num follows the numbers
    ASSERT_EQ(access->GetNext(&r, 1), DBStatus::Ok);
    EXPECT_EQ(r.ID, 6);

    TRecFixture missing;
    missing.Grp = "b";
    missing.Num = 3;
    // The values b and 3 would fall between row 7 and row 4, but an equal search does not settle
    // for a neighbour.
    EXPECT_EQ(access->GetEqual(&missing, 1), DBStatus::KeyNotFound);
    // An empty text is NULL, as the database holds it.
    TRecFixture nullGroup;
    // Grp is left empty, and the search must look for NULL rather than compare with an empty text,
    // which would not match row 3.
    nullGroup.Num = 1;
    ASSERT_EQ(access->GetEqual(&nullGroup, 1), DBStatus::Ok);
    EXPECT_EQ(nullGroup.ID, 3);
}

TEST_F(RecordAccessTest, GreaterAndLessSearchesStartAtTheRightRow)
{
    fillGroups();
    struct Row
    {
        const char *name;
        int code;
        const char *grp;
        int num;
        qint16 status;
        int id;
    };
    // The expected ids follow from the key order 5, 2, 9, 11, 1, 7, 4. Greater than a 5 must pass
    // both equal rows 2 and 9 and reach 11, less or equal b 2 stops on 7, the last of the equal
    // rows, and b 3, which is not stored, leads to row 4 with its NULL number. After z 0 come the
    // rows without a group.
    const Row rows[] = {
        {"greater than a 1", DBOp::GetGreater, "a", 1, DBStatus::Ok, 2},
        {"greater or equal a 1", DBOp::GetGreaterOrEqual, "a", 1, DBStatus::Ok, 5},
        {"greater than a 5 leaves the group", DBOp::GetGreater, "a", 5, DBStatus::Ok, 11},
        {"greater than the last value", DBOp::GetGreater, "z", 0, DBStatus::Ok, 3},
        {"less than b 2", DBOp::GetLess, "b", 2, DBStatus::Ok, 11},
        {"less or equal b 2", DBOp::GetLessOrEqual, "b", 2, DBStatus::Ok, 7},
        {"less than the first", DBOp::GetLess, "a", 1, DBStatus::EndOfData, 0},
        {"greater or equal a value not stored", DBOp::GetGreaterOrEqual, "b", 3, DBStatus::Ok, 4},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        TRecFixture r;
        r.Grp = row.grp;
        r.Num = row.num;
        EXPECT_EQ(access->FreeAccess(row.code, &r, 1), row.status);
        // When nothing is found, only the status is checked and the record's content is left open.
        if (row.status == DBStatus::Ok) {
            EXPECT_EQ(r.ID, row.id);
        }
    }
    // A less search walks on downwards with GetPrevious.
    TRecFixture r;
    r.Grp = "b";
    r.Num = 2;
    ASSERT_EQ(access->FreeAccess(DBOp::GetLess, &r, 1), DBStatus::Ok);
    ASSERT_EQ(r.ID, 11);
    ASSERT_EQ(access->GetPrevious(&r, 1), DBStatus::Ok);
    EXPECT_EQ(r.ID, 9);
}

TEST_F(RecordAccessTest, MovesAnswerOtherKeyAndNoCurrentRow)
{
    fillGroups();
    TRecFixture r;
    ASSERT_EQ(access->GetFirst(&r, 1), DBStatus::Ok);
    // The position belongs to the key it was made with. A move by another key is refused but does
    // not lose the position, as the successful move two lines on shows.
    EXPECT_EQ(access->GetNext(&r, 0), DBStatus::OtherKey);
    EXPECT_EQ(access->GetPrevious(&r, 2), DBStatus::OtherKey);
    ASSERT_EQ(access->GetNext(&r, 1), DBStatus::Ok);

    r.Name = "changed";
    ASSERT_EQ(access->Update(&r), DBStatus::Ok);
    // The same wrong key now gets a different answer, because the update gave up the position; a
    // walk that writes has to search again before moving on.
    EXPECT_EQ(access->GetNext(&r, 0), DBStatus::NoCurrentRow);
}

TEST_F(RecordAccessTest, InsertReturnsTheStoredRowWithTheTriggersId)
{
    TRecFixture r;
    r.Grp = "g";
    r.Num = 4;
    r.Name = "nowy";
    // Raw currency values count ten-thousandths, so this is 12.3456 and uses all four decimals of
    // the column.
    r.Amount = Currency::fromRaw(123456);
    ASSERT_EQ(access->Insert(&r), DBStatus::Ok);
    EXPECT_GT(r.ID, 0);
    // The table was empty before, so the highest id is the one the trigger gave, and the record
    // must already carry it.
    const auto stored = SqlQuery::scalar(db(), QStringLiteral("select max(id) from fixture"));
    ASSERT_TRUE(stored);
    EXPECT_EQ(r.ID, stored->toInt());

    // A fresh record with nothing but the ID shows that the other values really come from the
    // database.
    TRecFixture back;
    back.ID = r.ID;
    ASSERT_EQ(access->GetEqual(&back, 0), DBStatus::Ok);
    EXPECT_EQ(back.Name, QStringLiteral("nowy"));
    EXPECT_EQ(back.Amount, Currency::fromRaw(123456));
    EXPECT_EQ(back.Num, 4);
}

TEST_F(RecordAccessTest, RefusedWriteAnswersMinusTwoAndTheTransactionGoesOn)
{
    insertRow(1, "a", 1, "x", 10);
    // PostgreSQL refuses all further statements in a transaction once one has failed, unless the
    // failure is rolled back to a savepoint. The later insert and commit succeed only if each
    // refused write is undone on its own.
    Transaction tx(db());
    ASSERT_TRUE(tx.isActive());

    struct Row
    {
        const char *name;
        int num;
        int code;
    };
    // The first row breaks the check on num, the second repeats code 10 of the row already stored.
    const Row refused[] = {{"check constraint", 666, 0}, {"unique constraint", 1, 10}};
    for (const Row &row : refused) {
        SCOPED_TRACE(row.name);
        TRecFixture r;
        r.Num = row.num;
        r.Code = row.code;
        EXPECT_EQ(access->Insert(&r), DBStatus::WriteRefused);
        EXPECT_FALSE(access->LastWriteError().message.isEmpty());
    }
    TRecFixture existing;
    existing.ID = 1;
    ASSERT_EQ(access->GetEqual(&existing, 0), DBStatus::Ok);
    existing.Num = 666;
    EXPECT_EQ(access->Update(&existing), DBStatus::WriteRefused);

    TRecFixture good;
    good.Num = 2;
    EXPECT_EQ(access->Insert(&good), DBStatus::Ok);
    ASSERT_TRUE(tx.commit());
    // The old row and the good one remain, and the old row still has num 1 although an update to
    // 666 was tried.
    EXPECT_EQ(SqlQuery::scalar(db(), QStringLiteral("select count(*) from fixture"))->toInt(), 2);
    EXPECT_EQ(SqlQuery::scalar(db(), QStringLiteral("select num from fixture where id = 1"))->toInt(), 1);
}

TEST_F(RecordAccessTest, UpdateAndDeleteFindTheRowById)
{
    insertRow(1, "a", 1);
    TRecFixture r;
    r.ID = 2;
    EXPECT_EQ(access->Update(&r), DBStatus::KeyNotFound);
    EXPECT_EQ(access->Delete(&r), DBStatus::KeyNotFound);
    r.ID = 1;
    // No search comes before this: Update and Delete go by the record's ID alone and need no
    // current position.
    r.Num = 9;
    ASSERT_EQ(access->Update(&r), DBStatus::Ok);
    EXPECT_EQ(SqlQuery::scalar(db(), QStringLiteral("select num from fixture where id = 1"))->toInt(), 9);
    ASSERT_EQ(access->Delete(&r), DBStatus::Ok);
    EXPECT_EQ(SqlQuery::scalar(db(), QStringLiteral("select count(*) from fixture"))->toInt(), 0);
    // Deleting the row takes the position with it.
    EXPECT_EQ(access->GetNext(&r, 0), DBStatus::NoCurrentRow);
}

TEST_F(RecordAccessTest, UpdateOfNamedColumnsWritesThemAndLeavesTheRestAsStored)
{
    // The stored name is longer than the record holds: a whole-row update
    // of the record read would cut it.
    insertRow(1, "a", 1, "abcdefghijklmnopqrstuvwxy", 7);
    const auto &desc = TFixtureDAccess::Desc();
    TRecFixture r;
    r.ID = 1;
    ASSERT_EQ(access->GetEqual(&r, 0), DBStatus::Ok);
    r.Amount = Currency::fromRaw(98765);
    r.Num = 5;
    // Column names are accepted in either case. The statement follows the caller's order and takes
    // its spelling from the description, with the placeholders in lower case.
    const QStringList columns{QStringLiteral("amount"), QStringLiteral("Num")};
    EXPECT_EQ(desc.updateStatement(QStringLiteral("fixture"), columns),
              QStringLiteral("update fixture set Amount = :amount, Num = :num where ID = :id"));
    SqlQuery q(db(), desc.updateStatement(QStringLiteral("fixture"), columns));
    // The list must be the one the statement was built from, otherwise placeholders and bound
    // values would not match. The ID is bound as well, since the where clause needs it.
    desc.bindColumns(q, r, columns);
    ASSERT_EXEC(q);
    SqlQuery back(db(), QStringLiteral("select name, num, amount, code from fixture where id = 1"));
    ASSERT_EXEC(back);
    ASSERT_TRUE(back.next());
    // All 25 characters are still there, although the record read before the update held only the
    // first eight.
    EXPECT_EQ(back.text(0), QStringLiteral("abcdefghijklmnopqrstuvwxy"));
    EXPECT_EQ(back.integer(1), 5);
    EXPECT_EQ(back.currency(2), Currency::fromRaw(98765));
    EXPECT_EQ(back.integer(3), 7);

    // A column the description does not know, the key itself and an empty list all raise, before
    // any SQL exists to be run.
    for (const QStringList &bad : {QStringList{QStringLiteral("Nope")}, QStringList{QStringLiteral("ID")},
                                   QStringList{}}) {
        SCOPED_TRACE(bad.join(QLatin1Char(',')).toStdString());
        EXPECT_THROW(desc.updateStatement(QStringLiteral("fixture"), bad), AccessError);
    }
    // A table name becomes part of the statement's text and cannot be bound like a value, so
    // anything beyond a plain name is refused.
    EXPECT_THROW(desc.updateStatement(QStringLiteral("fixture; drop table fixture"), columns), AccessError);
}

TEST_F(RecordAccessTest, TextLongerThanTheRecordIsCutWhenRead)
{
    insertRow(1, "a", 1, "abcdefghijklmnopqrstuvwxy");
    TRecFixture r;
    r.ID = 1;
    ASSERT_EQ(access->GetEqual(&r, 0), DBStatus::Ok);
    // Reading cuts to the record's eight characters without an error; only the stored text keeps
    // the rest.
    EXPECT_EQ(r.Name, QStringLiteral("abcdefgh"));
}

TEST_F(RecordAccessTest, ValuesWithQuotesAndBlanksAreSearchedAsThemselves)
{
    insertRow(1, "a", 1, "O'Brien");
    insertRow(2, "a", 2, " ");
    // The single blank must not be taken for an empty text, which would be searched as NULL. The
    // third name has exactly eight characters and just fits into the record.
    insertRow(3, "a", 3, "x' or 'a");
    const char *names[] = {"O'Brien", " ", "x' or 'a"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(names[i]);
        TRecFixture r;
        r.Name = names[i];
        ASSERT_EQ(access->GetEqual(&r, 3), DBStatus::Ok);
        EXPECT_EQ(r.ID, i + 1);
    }
}

TEST_F(RecordAccessTest, UnknownOperationsAndPositionsRaise)
{
    TRecFixture r;
    EXPECT_THROW(access->FreeAccess(DBOp::Stat, &r, 0), AccessError);
    // Besides raising, the call leaves its outcome in Status, where code that looks at the last
    // status finds it.
    EXPECT_EQ(access->Status, DBStatus::NotPossible);
    r.ID = 77;
    // The identity request answers Ok and overwrites the ID with 0, so the 77 set before shows
    // that the record was really written to.
    EXPECT_EQ(access->FreeAccess(DBOp::GetIdentity, &r, 0), DBStatus::Ok);
    EXPECT_EQ(r.ID, 0);
    void *pos = nullptr;
    EXPECT_THROW(access->GetPos(pos), AccessError);
    // The description has keys 0 to 3. A number outside them raises instead of returning a status,
    // both when set directly and when used in a search.
    EXPECT_THROW(access->SetKey(9), AccessError);
    EXPECT_THROW(access->GetFirst(&r, 9), AccessError);
}

TEST_F(RecordAccessTest, EmptyTextInKeyColumnsIsNullWhenWalkingBothWays)
{
    // 5,000 rows: more than one page per group, and '' beside NULL in the
    // first and in the second key column.
    fillMixed(5000);
    struct Row
    {
        const char *name;
        int key;
        const char *order;
    };
    // The nullif in the expected order turns an empty text into NULL, so both kinds form one group
    // at the end and are sorted there by the remaining key columns and the id.
    const Row rows[] = {
        {"text then integer key", 1, "nullif(grp, '') asc nulls last, num asc nulls last, id"},
        {"single text key", 3, "nullif(name, '') asc nulls last, id"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const auto expected = idsOf(QStringLiteral("select id from fixture order by ") + QString::fromUtf8(row.order));
        // Without this check, an expected list and a walk that were both empty would agree. The
        // count also makes sure the walk crosses page borders.
        ASSERT_EQ(expected.size(), 5000u);
        // The limit has to exceed the 5,000 rows, as the default of 1000 would stop the walk too
        // early.
        EXPECT_EQ(walk(row.key, false, 6000), expected);
        EXPECT_EQ(walk(row.key, true, 6000), reversed(expected));
    }

    // An empty key value finds the rows holding '' or NULL alike, and a single
    // blank is a value of its own.
    TRecFixture r;
    // The record is untouched, so its Name is empty. Rows 1 and 5 are neighbours in this search
    // although one holds NULL and the other an empty text.
    ASSERT_EQ(access->GetEqual(&r, 3), DBStatus::Ok);
    EXPECT_EQ(r.ID, 1); // NULL name; id 5 holds ''
    ASSERT_EQ(access->GetNext(&r, 3), DBStatus::Ok);
    EXPECT_EQ(r.ID, 5);
    TRecFixture blank;
    blank.Grp = " ";
    blank.Num = 2;
    // Several rows hold a blank and 2, such as 2 and 93, so the values are checked and not the id.
    ASSERT_EQ(access->GetEqual(&blank, 1), DBStatus::Ok);
    EXPECT_EQ(QString(blank.Grp), QStringLiteral(" "));
    EXPECT_EQ(blank.Num, 2);
}

TEST_F(RecordAccessTest, WalkOverOneHugeGroupHoldsNoMoreRowsThanOverASmallOne)
{
    // The index a key's pages need: its columns and the row's ID.
    exec(QStringLiteral("create index fixture_grp_num_id on fixture (grp, num, id)"));
    auto peakOfWalk = [&](int rows) {
        exec(QStringLiteral("truncate fixture"));
        // All rows share one group and only 97 numbers, so with 200,000 rows about 2,060 are equal
        // in the whole key. Neither the group nor the number narrows a page enough; the id has to
        // do it.
        exec(QStringLiteral("insert into fixture (id, grp, num) select i, 'g', i % 97 from generate_series(1, %1) i").arg(rows));
        // The planner's statistics still describe the previous content after the truncate, so they
        // are renewed before the walk.
        exec(QStringLiteral("analyze fixture"));
        // The peak is kept across walks, so it is cleared to measure this one alone.
        access->ResetPeakRowsHeld();
        const auto ids = walk(1, false, size_t(rows) + 10);
        EXPECT_EQ(ids, idsOf(QStringLiteral("select id from fixture order by num, id")));
        return access->PeakRowsHeld();
    };
    const int small = peakOfWalk(2000);
    const int huge = peakOfWalk(200000);
    // A count of 0 would satisfy the comparison below without anything having been measured.
    EXPECT_GT(small, 0);
    // A hundred times as many rows may at most double the number held. An accessor that loaded a
    // whole group would exceed this by far.
    EXPECT_LE(huge, 2 * small) << "2,000 rows: " << small << ", 200,000 rows: " << huge;
}

TEST_F(RecordAccessTest, TwoAccessorsWalkingOneTableInterleavedEachSeeEveryRowOnce)
{
    fillMixed(1300); // three pages
    // Both accessors stand on the same table object, so any position kept there rather than in the
    // accessor would be disturbed by the other one.
    OldObjectPtr<TFixtureDAccess> other(new TFixtureDAccess());
    ASSERT_TRUE(other->Init(table.get()));
    const auto byGroup = idsOf(QStringLiteral("select id from fixture order by nullif(grp, '') nulls last, num nulls last, id"));
    // Code equals the id in these rows, so walking key 2 from its last row gives the ids in
    // falling order.
    const auto byCode = idsOf(QStringLiteral("select id from fixture order by code desc"));
    std::vector<int> seenA, seenB;
    TRecFixture a, b;
    qint16 stA = access->GetFirst(&a, 1);
    qint16 stB = other->GetLast(&b, 2);
    // The walks take turns and use different keys and directions. When one ends, the other carries
    // on alone, so both are followed to their end.
    while (stA == DBStatus::Ok || stB == DBStatus::Ok) {
        if (stA == DBStatus::Ok) {
            seenA.push_back(a.ID);
            stA = access->GetNext(&a, 1);
        }
        if (stB == DBStatus::Ok) {
            seenB.push_back(b.ID);
            stB = other->GetPrevious(&b, 2);
        }
        // Two full walks come to 2600 rows; a walk that repeats rows fails here instead of running
        // on.
        ASSERT_LE(seenA.size() + seenB.size(), 2 * 1300u);
    }
    EXPECT_EQ(stA, DBStatus::EndOfData);
    EXPECT_EQ(stB, DBStatus::EndOfData);
    EXPECT_EQ(seenA, byGroup);
    EXPECT_EQ(seenB, byCode);
    other.reset();
}

TEST_F(RecordAccessTest, AccessorToAMissingTableCannotBeMade)
{
    TOraTable missing(db(), QStringLiteral("NO_SUCH_TABLE"));
    // Both failures are reported as a null pointer, not as an exception, so a caller has to test
    // the result before using it.
    EXPECT_EQ(NewOracleAccess<TFixtureDAccess>(&missing), nullptr);
    EXPECT_EQ(NewOracleAccess<TFixtureDAccess>(nullptr), nullptr);
}

// The catalogue's answer: the columns in their order with type and NOT NULL,
// a dropped column left out, a table of no columns still found, a missing
// one refused by name.
TEST_F(RecordAccessTest, TableColumnsComeFromTheCatalogue)
{
    exec(QStringLiteral("create table cat_cols (a integer not null, gone integer, b varchar(5), c numeric(14,4))"));
    // PostgreSQL keeps a dropped column in its catalogue and only marks it as dropped, so a reader
    // that did not filter would count four columns here.
    exec(QStringLiteral("alter table cat_cols drop column gone"));
    exec(QStringLiteral("create table cat_empty ()"));

    TOraTable cols(db(), QStringLiteral("CAT_COLS"));
    QString error;
    ASSERT_TRUE(cols.LoadFields(&error)) << error.toStdString();
    const TFieldsInfo &f = cols.FieldsInfo();
    ASSERT_EQ(f.Count(), 3);
    const struct
    {
        const char *name;
        FieldType type;
        bool notNull;
    } expected[] = {{"a", FieldType::Integer, true}, {"b", FieldType::String, false}, {"c", FieldType::Numeric, false}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(f.At(i).name, QLatin1String(expected[i].name));
        EXPECT_EQ(f.At(i).notNull, expected[i].notNull);
        EXPECT_EQ(f.At(i).type, expected[i].type);
    }
    // The name is completed with its schema and quoted in the stored lower-case spelling, although
    // the table was asked for in capitals.
    EXPECT_EQ(cols.QualifiedName(), QStringLiteral("\"public\".\"cat_cols\""));

    TOraTable empty(db(), QStringLiteral("CAT_EMPTY"));
    // An empty column list is a valid answer for an existing table, so it cannot be used as the
    // sign of a missing one.
    EXPECT_TRUE(empty.LoadFields(&error)) << error.toStdString();
    EXPECT_EQ(empty.FieldsInfo().Count(), 0);
    EXPECT_EQ(empty.QualifiedName(), QStringLiteral("\"public\".\"cat_empty\""));

    TOraTable missing(db(), QStringLiteral("CAT_MISSING"));
    EXPECT_FALSE(missing.LoadFields(&error));
    // The message names the table as the caller wrote it, not in its stored spelling.
    EXPECT_EQ(error, QStringLiteral("table CAT_MISSING does not exist"));
}

// Numbers as other programs store them: texts that hold numbers, a bigint and
// a float column, read by Integer, Currency and discount fields.
struct TRecNumbers
{
    qint32 ID = 0;
    qint32 Tekst = 0;
    Currency Kwota;
    Currency Calosc;
    qint32 Duza = 0;
    qint32 Ulamek = 0;
    TRabat Rabat;
};

class TNumbersDAccess : public TTableDAccess<TRecNumbers>
{
public:
    TNumbersDAccess() : TTableDAccess(Desc()) {}
    static const TableDesc<TRecNumbers> &Desc()
    {
        using R = TRecNumbers;
        // Calosc carries the Whole option and is rounded to whole units on reading, so 12.6
        // becomes 13.0000. The discount field joins two columns into one member.
        static const TableDesc<R> desc{"Numbers",
                                       {
                                           field("ID", &R::ID),
                                           field("Tekst", &R::Tekst),
                                           field("Kwota", &R::Kwota),
                                           field("Calosc", &R::Calosc, Whole),
                                           field("Duza", &R::Duza),
                                           field("Ulamek", &R::Ulamek),
                                           discountField("RabTyp", "RabWart", &R::Rabat),
                                       },
                                       {key({0}, "ID", &R::ID)}};
        return desc;
    }
};

using RecordNumbersTest = test::DatabaseTest;

TEST_F(RecordNumbersTest, ValueThatIsNoNumberRaisesNamingTheColumnInsteadOfReadingZero)
{
    // The column types differ from the record's on purpose: texts stand where numbers are
    // expected, and duza and ulamek can hold values outside the range of a 32-bit integer.
    exec(QStringLiteral("create table numbers (id integer primary key, tekst varchar(40), kwota varchar(40), "
                        "calosc varchar(40), duza bigint, ulamek float8, rabtyp integer, rabwart varchar(40))"));
    struct Case
    {
        const char *column;
        const char *stored; // SQL literal
        // Exactly one outcome is described by this member: a text means the read succeeds with
        // that value, nullptr that it has to raise.
        const char *read;   // the field's value, or nullptr: the read raises
        const char *shown;  // the value the error shows
    };
    // NULL, empty and blank texts read as 0. Halves round away from zero, 12.5 to 13 and 2.5 to 3,
    // and a decimal comma is accepted. At the limit 2147483647 is read while one more raises. A
    // text that only begins with a number, such as 12abc, raises too instead of giving 12. For
    // 1e20 only the column is checked, since no shown text is given.
    const Case cases[] = {
        {"Tekst", "'12'", "12", nullptr},
        {"Tekst", "' -7 '", "-7", nullptr},
        {"Tekst", "'12.5'", "13", nullptr},
        {"Tekst", "''", "0", nullptr},
        {"Tekst", "'  '", "0", nullptr},
        {"Tekst", "null", "0", nullptr},
        {"Tekst", "'2147483647'", "2147483647", nullptr},
        {"Tekst", "'abc'", nullptr, "abc"},
        {"Tekst", "'12abc'", nullptr, "12abc"},
        {"Tekst", "'1e3'", nullptr, "1e3"},
        {"Tekst", "'2147483648'", nullptr, "2147483648"},
        {"Tekst", "'99999999999999999999'", nullptr, "99999999999999999999"},
        {"Kwota", "'1.2345'", "1.2345", nullptr},
        {"Kwota", "'-0,5'", "-0.5000", nullptr},
        {"Kwota", "''", "0.0000", nullptr},
        {"Kwota", "null", "0.0000", nullptr},
        {"Kwota", "'12 zł'", nullptr, "12 zł"},
        {"Kwota", "'NaN'", nullptr, "NaN"},
        {"Kwota", "'1000000000000000'", nullptr, "1000000000000000"},
        {"Calosc", "'12.6'", "13.0000", nullptr},
        {"Calosc", "'x'", nullptr, "x"},
        {"Calosc", "'1000000000000000'", nullptr, "1000000000000000"},
        {"Duza", "-2147483648", "-2147483648", nullptr},
        {"Duza", "3000000000", nullptr, "3000000000"},
        {"Duza", "-3000000000", nullptr, "-3000000000"},
        {"Ulamek", "2.5", "3", nullptr},
        {"Ulamek", "'NaN'", nullptr, "nan"},
        {"Ulamek", "'Infinity'", nullptr, "inf"},
        {"Ulamek", "1e20", nullptr, nullptr},
        {"RabWart", "'15'", "15", nullptr},
        {"RabWart", "'15%'", nullptr, "15%"},
    };
    int id = 0;
    // Each case becomes a row whose id is its place in the list. The reading loop counts again
    // from 1, so the two loops must go through the cases in the same order.
    for (const Case &c : cases) {
        ++id;
        // Only the id and the tested column are filled; the others stay NULL and read as zero, so
        // they cannot cause the error.
        exec(QStringLiteral("insert into numbers (id, %1) values (%2, %3)")
                 .arg(QString::fromUtf8(c.column).toLower(), QString::number(id), QString::fromUtf8(c.stored)));
    }
    // Brings fields of different types to text, so that one expected string serves them all. A
    // column not named here falls through to the discount's value.
    auto valueOf = [](const TRecNumbers &r, const QString &column) -> std::string {
        if (column == QLatin1String("Tekst"))
            return std::to_string(r.Tekst);
        if (column == QLatin1String("Kwota"))
            return r.Kwota.toDecimalString().toStdString();
        if (column == QLatin1String("Calosc"))
            return r.Calosc.toDecimalString().toStdString();
        if (column == QLatin1String("Duza"))
            return std::to_string(r.Duza);
        if (column == QLatin1String("Ulamek"))
            return std::to_string(r.Ulamek);
        return std::to_string(r.Rabat.Wartosc);
    };
    TOraTable table(db(), QStringLiteral("NUMBERS"));
    OldObjectPtr<TNumbersDAccess> access(new TNumbersDAccess());
    ASSERT_TRUE(access->Init(&table));
    id = 0;
    for (const Case &c : cases) {
        ++id;
        const QString column = QString::fromUtf8(c.column);
        SCOPED_TRACE(std::string(c.column) + " = " + c.stored);
        // Both ways into a record: the accessor, and a module's own query.
        TRecNumbers byAccessor, byQuery;
        byAccessor.ID = id;
        SqlQuery q(db(), QStringLiteral("select * from numbers where id = :id"));
        q.bind(QStringLiteral(":id"), id);
        ASSERT_EXEC(q);
        ASSERT_TRUE(q.next());
        if (c.read) {
            ASSERT_EQ(access->GetEqual(&byAccessor, 0), DBStatus::Ok);
            EXPECT_EQ(valueOf(byAccessor, column), c.read);
            TNumbersDAccess::Desc().readRow(q, byQuery);
            EXPECT_EQ(valueOf(byQuery, column), c.read);
            continue;
        }
        // Each way has its own try block, so an error from the accessor does not keep the query's
        // reader from being tested.
        for (int way = 0; way < 2; ++way) {
            try {
                if (way == 0)
                    access->GetEqual(&byAccessor, 0);
                else
                    TNumbersDAccess::Desc().readRow(q, byQuery);
                // Reached only if the read did not raise. The failure then shows the value that
                // was wrongly accepted.
                ADD_FAILURE() << (way == 0 ? "GetEqual" : "readRow") << " read the value as "
                              << valueOf(way == 0 ? byAccessor : byQuery, column);
            } catch (const ColumnValueError &e) {
                const std::string message = e.message().toStdString();
                // The message has to give table and column, so that whoever sees it can find the
                // bad value. For the discount this is the one of its two columns that holds the
                // text.
                EXPECT_NE(message.find("Numbers." + std::string(c.column) + ": niepoprawna wartość liczbowa"),
                          std::string::npos)
                    << message;
                if (c.shown) {
                    EXPECT_NE(message.find("'" + std::string(c.shown) + "'"), std::string::npos) << message;
                }
            }
        }
    }
}

// Rows written one array a column are the rows the multi-row inserts write:
// texts that an array's text must quote or escape, an empty text (NULL), a
// text "NULL", amounts, dates, flags, a column NULL or equal in every row, a
// single row.
struct TRecWritten
{
    qint32 ID = 0;
    QString Opis;
    TText<5> Kod;
    Currency Kwota;
    QDateTime Data;
    bool Znak = false;
    qint16 Lp = 0;
};

const TableDesc<TRecWritten> &writtenDesc()
{
    using R = TRecWritten;
    static const TableDesc<R> desc{"Written",
                                   {
                                       field("ID", &R::ID),
                                       field("Opis", &R::Opis),
                                       field("Kod", &R::Kod),
                                       field("Kwota", &R::Kwota),
                                       field("Data", &R::Data),
                                       field("Znak", &R::Znak),
                                       field("Lp", &R::Lp),
                                   },
                                   {key({0}, "ID", &R::ID)}};
    return desc;
}

using WrittenArraysTest = test::DatabaseTest;

TEST_F(WrittenArraysTest, RowsWrittenAsArraysAreTheRowsWrittenAsRows)
{
    // The column reszta is missing from the description. Both ways of writing must leave it to its
    // default of 7, and the comparison of whole rows covers that as well.
    for (const char *t : {"as_rows", "as_arrays"})
        exec(QStringLiteral("create table %1 (id integer primary key, opis varchar(60), kod char(5), "
                            "kwota numeric(14,4), data timestamp, znak smallint, lp smallint, "
                            "reszta integer default 7)")
                 .arg(QLatin1String(t)));
    // The time has milliseconds, so losing them on either way would show.
    const QDateTime d(QDate(2026, 3, 4), QTime(5, 6, 7, 890));
    // Kwota is given in raw ten-thousandths: 10000 is 1.0000 and -25 is -0.0025.
    const auto row = [&](qint32 id, const QString &opis, const char *kod, qint64 kwota, const QDateTime &data,
                         bool znak, qint16 lp) {
        TRecWritten r;
        r.ID = id;
        r.Opis = opis;
        r.Kod = kod;
        r.Kwota = Currency::fromRaw(kwota);
        r.Data = data;
        r.Znak = znak;
        r.Lp = lp;
        return r;
    };
    struct Case
    {
        const char *name;
        std::vector<TRecWritten> rows;
    };
    // The text NULL must stay apart from a real NULL, and quotes, commas, braces and backslashes
    // all mean something in a PostgreSQL array's text. Columns that are equal or empty in every
    // row have cases of their own, in case a writer treats them in a shorter way.
    const Case cases[] = {
        {"texts to quote and escape",
         {row(1, QStringLiteral("a \"b\" c"), "x,y", 10000, d, true, 1),
          row(2, QStringLiteral("back\\slash {and} braces"), "{}", -25, d.addDays(1), false, 2),
          row(3, QString(), "", 0, QDateTime(), false, 3), row(4, QStringLiteral("NULL"), "NULL", 1, d, true, 4),
          row(5, QStringLiteral(" łódź, ąę "), " a ", 123456789, d.addSecs(1), true, -5)}},
        {"one row", {row(10, QStringLiteral("sam"), "k", 5, d, true, 1)}},
        {"every column but the key the same",
         {row(20, QStringLiteral("to samo"), "k", 7, d, true, 3), row(21, QStringLiteral("to samo"), "k", 7, d, true, 3),
          row(22, QStringLiteral("to samo"), "k", 7, d, true, 3)}},
        {"every column but the key empty",
         {row(30, QString(), "", 0, QDateTime(), false, 0), row(31, QString(), "", 0, QDateTime(), false, 0)}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("delete from as_rows; delete from as_arrays"));
        WrittenRows<TRecWritten> written(writtenDesc());
        for (const TRecWritten &r : c.rows)
            written.add(r);
        // The array insert is given the target table's column types, looked up before the pipeline
        // is filled.
        const ColumnTypes types = columnTypes(db(), {QStringLiteral("as_arrays")});
        Pipeline p(db());
        addInsertRows(p, QStringLiteral("as_rows"), written);
        addInsertArrays(p, QStringLiteral("as_arrays"), written, types);
        ASSERT_TRUE(p.run()) << p.error().message.toStdString();
        // The run as a whole and its single statements are checked separately, so a refused insert
        // is reported with its own message.
        for (const Pipeline::Result &r : p.results())
            ASSERT_TRUE(r.ok) << r.error.message.toStdString();
        // The array insert was added last, so its count of rows is in the last result.
        EXPECT_EQ(p.results().back().affected, int(c.rows.size()));
        const std::string want = rows("select * from as_rows order by id");
        EXPECT_EQ(rows("select * from as_arrays order by id"), want);
        // The two tables would also be equal if both were empty, so the number of rows is checked
        // as well.
        EXPECT_EQ(rows("select count(*) from as_arrays"), std::to_string(c.rows.size()));
    }
}

// The kinds written and read as text, one of each the family has: a text, a
// cut text, amounts (one sent as a double), a date with its time, a discount
// of two columns, flags, small and unsigned integers, a date-time.
struct TRecTexts
{
    qint32 ID = 0;
    QString Opis;
    TText<5> Kod;
    Currency Kwota;
    Currency Ulamek;
    TData Data;
    TCzas Czas;
    TRabat Rabat;
    bool Znak = false;
    bool Jedynka = false;
    qint16 Lp = 0;
    quint16 Slowo = 0;
    QDateTime Stempel;
};

const TableDesc<TRecTexts> &textsDesc()
{
    using R = TRecTexts;
    // The options change how a value travels: AsFloat sends the amount as a double, and Exactly1
    // takes only 1 as set, where a plain flag also accepts 2. The date field splits one column
    // over two members, while the discount joins two columns in one.
    static const TableDesc<R> desc{"Texts",
                                   {
                                       field("ID", &R::ID),
                                       field("Opis", &R::Opis),
                                       field("Kod", &R::Kod),
                                       field("Kwota", &R::Kwota),
                                       field("Ulamek", &R::Ulamek, AsFloat),
                                       dateTimeField("Data", &R::Data, &R::Czas),
                                       discountField("RabatTyp", "RabatWartosc", &R::Rabat),
                                       field("Znak", &R::Znak),
                                       field("Jedynka", &R::Jedynka, Exactly1),
                                       field("Lp", &R::Lp),
                                       field("Slowo", &R::Slowo),
                                       field("Stempel", &R::Stempel),
                                   },
                                   {key({0}, "ID", &R::ID)}};
    return desc;
}

// Every value follows from the id, so a list of ids decides which columns are mixed, equal or
// empty.
std::vector<TRecTexts> textRows(const std::vector<int> &ids)
{
    const QDateTime d(QDate(2026, 3, 29), QTime(2, 30, 5)); // an hour a spring-forward zone skips
    std::vector<TRecTexts> out;
    for (int id : ids) {
        TRecTexts r;
        r.ID = id;
        // Remainder 0 gives no text, 1 a text full of characters to escape, and 2 the word NULL as
        // an ordinary text.
        r.Opis = id % 3 == 0 ? QString() : id % 3 == 1 ? QStringLiteral("a \"b\" \\ {c}, łódź") : QStringLiteral("NULL");
        // Odd ids get seven letters, which the field cuts to ąbcde; the first one takes two bytes
        // in UTF-8, so cutting by bytes would give another result.
        r.Kod = id % 2 ? QStringLiteral("ąbcdefg") : QString();
        // Small ids give negative amounts and larger ones positive: 4 gives 49380 - 50000 = -620,
        // that is -0.0620, and 5 gives 1.1725.
        r.Kwota = Currency::fromRaw(qint64(id) * 12345 - 50000);
        r.Ulamek = Currency::fromRaw(qint64(id) * 2500);
        r.Data = DateTimeToData(id % 4 ? d : QDateTime());
        // Ids with remainder 2 keep 02:30:05, the others move an hour on. Ids divisible by 4 have
        // a time but no date.
        r.Czas = DateTimeToCzas(d.addSecs(id % 4 == 2 ? 0 : 3600));
        r.Rabat = {id % 2 == 0, -id * 7};
        r.Znak = id % 2;
        r.Jedynka = true;
        r.Lp = qint16(-id);
        // Values close to 65535 do not fit a signed 16-bit integer, so reading them as signed
        // would show. Id 1 gives 65534.
        r.Slowo = quint16(65535 - id);
        r.Stempel = id % 5 ? d.addDays(id) : QDateTime();
        out.push_back(r);
    }
    return out;
}

// Rows kept as arrays of texts store what the rows of QVariants store, for
// every kind, NULLs and equal columns included; and the text reader reads
// back the records the QVariant reader reads.
TEST_F(WrittenArraysTest, TextArraysAndTextReadsAreTheQVariantOnes)
{
    for (const char *t : {"by_rows", "by_texts"})
        exec(QStringLiteral("create table %1 (id integer primary key, opis varchar(60), kod char(5), "
                            "kwota numeric(14,4), ulamek double precision, data timestamp, rabattyp smallint, "
                            "rabatwartosc integer, znak smallint, jedynka integer, lp smallint, slowo integer, "
                            "stempel timestamp)")
                 .arg(QLatin1String(t)));
    struct Case
    {
        const char *name;
        std::vector<int> ids;
    };
    // Ids 4, 8 and 12 are all even and divisible by 4, so their Kod is empty and they have no
    // date. Ids 1, 7 and 13 are odd with remainder 1 by 3, so all three have the same Opis with
    // quotes and the same cut Kod.
    const Case cases[] = {{"mixed", {1, 2, 3, 4, 5, 6, 7, 8}},
                          {"one row", {1}},
                          {"equal columns", {4, 8, 12}},
                          {"equal texts to unquote", {1, 7, 13}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("delete from by_rows; delete from by_texts"));
        const std::vector<TRecTexts> records = textRows(c.ids);
        WrittenRows<TRecTexts> asRows(textsDesc());
        WrittenArrays<TRecTexts> asTexts(textsDesc());
        for (const TRecTexts &r : records) {
            // Both holders get the same records in the same order, which the comparison of their
            // arrays depends on.
            asRows.add(r);
            asTexts.add(r);
        }
        EXPECT_EQ(asTexts.columns(), asRows.columns());
        EXPECT_EQ(asTexts.rowCount(), qsizetype(records.size()));
        // Each column's array is the one the QVariants give.
        for (qsizetype col = 0; col < asRows.columns().size(); ++col)
            EXPECT_EQ(asTexts.array(col), pipelineArray(asRows.values(), col, asRows.columns().size()))
                << asRows.columns().at(col).toStdString();
        const ColumnTypes types = columnTypes(db(), {QStringLiteral("by_rows"), QStringLiteral("by_texts")});
        Pipeline p(db());
        // Both inserts use arrays here; only the holder differs, one keeping QVariants and the
        // other texts made as the records are added.
        addInsertArrays(p, QStringLiteral("by_rows"), asRows, types);
        addInsertArrays(p, QStringLiteral("by_texts"), asTexts, types);
        ASSERT_TRUE(p.run()) << p.error().message.toStdString();
        for (const Pipeline::Result &r : p.results())
            ASSERT_TRUE(r.ok) << r.error.message.toStdString();
        EXPECT_EQ(p.results().back().affected, int(records.size()));
        const std::string want = rows("select * from by_rows order by id");
        EXPECT_EQ(rows("select * from by_texts order by id"), want);

        // Read back both ways.
        const QString select = QStringLiteral("select ") + textsDesc().selectList()
                               + QStringLiteral(" from by_texts order by id");
        SqlQuery q(db(), select);
        q.run();
        // The reader looks up the query's columns, so the query has to be run before it is made.
        const RowReader byValues(textsDesc(), q);
        const TextResult t(db(), select);
        const TextRowReader byTexts(textsDesc(), t);
        // An empty list means the select covers every column of the description; otherwise a field
        // could go unread and still look equal.
        EXPECT_TRUE(byTexts.missingColumns().isEmpty());
        // The query moves row by row while the text result is asked by row number. Both statements
        // sort by id, so row i is the same record in each.
        for (int i = 0; q.next(); ++i) {
            SCOPED_TRACE(i);
            TRecTexts a, b;
            textsDesc().read(byValues, q, a);
            textsDesc().read(byTexts, t, i, b);
            EXPECT_EQ(b.ID, a.ID);
            EXPECT_EQ(b.Opis, a.Opis);
            EXPECT_EQ(b.Kod, a.Kod);
            EXPECT_EQ(b.Kwota, a.Kwota);
            EXPECT_EQ(b.Ulamek, a.Ulamek);
            EXPECT_EQ(b.Data, a.Data);
            EXPECT_EQ(b.Czas, a.Czas);
            EXPECT_EQ(b.Rabat.Procentowy, a.Rabat.Procentowy);
            EXPECT_EQ(b.Rabat.Wartosc, a.Rabat.Wartosc);
            EXPECT_EQ(b.Znak, a.Znak);
            EXPECT_EQ(b.Jedynka, a.Jedynka);
            EXPECT_EQ(b.Lp, a.Lp);
            EXPECT_EQ(b.Slowo, a.Slowo);
            EXPECT_EQ(b.Stempel, a.Stempel);
        }
    }
}

// The text reader takes a value of another column type than its kind's, or
// one a field cannot hold, as the QVariant reader does: numerics rounded into
// integers, texts of numbers, NULLs as zero, a flag of 2 set (or not, read
// exactly 1), and a number too big raises the same error naming the column.
TEST_F(WrittenArraysTest, TextReadsOfOtherTypesAreTheQVariantReads)
{
    // The selects give every described column a value without any table, which lets the types be
    // chosen freely. In the first, 7.5 goes into an integer, 12 into a text and 70000 into a
    // 16-bit field. What counts is not a fixed value but that both readers treat it alike.
    const struct
    {
        const char *name;
        const char *select;
    } cases[] = {
        {"numerics and texts",
         "select 7.5::numeric id, 12 opis, 'abcdefgh'::text kod, '3.25'::text kwota, 2::numeric ulamek, "
         "timestamp '2026-01-02 03:04:05' data, 1.4::numeric rabattyp, -2.5::numeric rabatwartosc, 2 znak, "
         "2 jedynka, ' 9 '::text lp, 70000 slowo, timestamp '2026-05-06 07:08:09.123' stempel"},
        {"nulls", "select null::integer id, null::text opis, null::char(5) kod, null::numeric kwota, "
                  "null::float8 ulamek, null::timestamp data, null::smallint rabattyp, null::integer rabatwartosc, "
                  "null::smallint znak, null::integer jedynka, null::smallint lp, null::integer slowo, "
                  "null::timestamp stempel"},
        {"bigint beyond 32 bits",
         "select 3000000000::bigint id, 'x' opis, 'y' kod, 1 kwota, 1 ulamek, null::timestamp data, 0 rabattyp, "
         "0 rabatwartosc, 1 znak, 1 jedynka, 1 lp, 1 slowo, null::timestamp stempel"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString select = QString::fromUtf8(c.select);
        SqlQuery q(db(), select);
        q.run();
        ASSERT_TRUE(q.next());
        const RowReader byValues(textsDesc(), q);
        const TextResult t(db(), select);
        const TextRowReader byTexts(textsDesc(), t);
        TRecTexts a, b;
        // An empty string stands for a read that did not raise.
        std::string errorA, errorB;
        try {
            textsDesc().read(byValues, q, a);
        } catch (const ColumnValueError &e) {
            errorA = e.message().toStdString();
        }
        try {
            textsDesc().read(byTexts, t, 0, b);
        } catch (const ColumnValueError &e) {
            errorB = e.message().toStdString();
        }
        // This covers two things: both readers raise or neither does, and if they raise, the
        // messages are the same.
        EXPECT_EQ(errorB, errorA);
        // A read that raised may have filled only part of the record, so the fields are not
        // compared.
        if (!errorA.empty())
            continue;
        EXPECT_EQ(b.ID, a.ID);
        EXPECT_EQ(b.Opis, a.Opis);
        EXPECT_EQ(b.Kod, a.Kod);
        EXPECT_EQ(b.Kwota, a.Kwota);
        EXPECT_EQ(b.Ulamek, a.Ulamek);
        EXPECT_EQ(b.Data, a.Data);
        EXPECT_EQ(b.Czas, a.Czas);
        EXPECT_EQ(b.Rabat.Procentowy, a.Rabat.Procentowy);
        EXPECT_EQ(b.Rabat.Wartosc, a.Rabat.Wartosc);
        EXPECT_EQ(b.Znak, a.Znak);
        EXPECT_EQ(b.Jedynka, a.Jedynka);
        EXPECT_EQ(b.Lp, a.Lp);
        EXPECT_EQ(b.Slowo, a.Slowo);
        EXPECT_EQ(b.Stempel, a.Stempel);
    }
}

// The catalogue is read once a server session; a table that is not there
// raises instead of writing nothing.
TEST_F(WrittenArraysTest, ColumnTypesAreReadOnceASession)
{
    exec(QStringLiteral("create table pierwsza (id integer, nazwa varchar(20), kwota numeric(14,4))"));
    exec(QStringLiteral("create table druga (id bigint, data timestamp)"));
    {
        // The counter lives in its own block, so the second request below is counted from zero.
        test::RoundTrips rt(db());
        const ColumnTypes t = columnTypes(db(), {QStringLiteral("pierwsza"), QStringLiteral("DRUGA")});
        // Two tables are looked up in a single round trip, not one for each.
        EXPECT_EQ(rt.count(), 1);
        // Table and column names match in any case. The type comes back under PostgreSQL's full
        // name and without its length, so varchar(20) is character varying.
        EXPECT_EQ(t.of(QStringLiteral("Pierwsza"), QStringLiteral("NAZWA")), QStringLiteral("character varying"));
        EXPECT_EQ(t.of(QStringLiteral("pierwsza"), QStringLiteral("kwota")), QStringLiteral("numeric"));
        EXPECT_EQ(t.of(QStringLiteral("druga"), QStringLiteral("data")), QStringLiteral("timestamp without time zone"));
        // An unknown column raises instead of giving an empty type that would only fail later
        // inside a statement.
        EXPECT_THROW(t.of(QStringLiteral("druga"), QStringLiteral("brak")), AccessError);
    }
    {
        test::RoundTrips rt(db());
        const ColumnTypes t = columnTypes(db(), {QStringLiteral("druga")});
        // The types of druga are known from the first request, so the server is not asked again.
        EXPECT_EQ(rt.count(), 0);
        EXPECT_EQ(t.of(QStringLiteral("druga"), QStringLiteral("id")), QStringLiteral("bigint"));
        // The result covers only the tables asked for this time, even though pierwsza was read
        // earlier in the session.
        EXPECT_THROW(t.of(QStringLiteral("pierwsza"), QStringLiteral("id")), AccessError);
    }
    EXPECT_THROW(columnTypes(db(), {QStringLiteral("nie_ma")}), AccessError);
}

} // namespace
} // namespace vask::db
