/*
 * Drives a two-key record collection through building, inserting, walking, searching, updating and
 * deleting, and checks the status codes that come back. Key 0 is the integer Id, served by the
 * master list; key 1 is the Name, served by a further list that holds the same elements in another
 * order. The fixture builds an empty collection before each of its tests, and walk turns one key's
 * order into a list of Ids to compare. One test turns copying off, so its elements are the test's
 * own local records.
 */
#include "db/records/vxldbaccess.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace vask::db {
namespace {

// A plain record: key 0 is the integer after the first four bytes, key 1 the name.
struct Rec
{
    qint32 Tag;
    qint32 Id;
    char Name[8];
};

Rec rec(int id, const char *name)
{
    Rec r{};
    // The same value in every record made here, so a comparison that read the first four bytes
    // would find them all equal and the ordering tests would fail.
    r.Tag = 99;
    r.Id = id;
    // At most seven characters are copied; the zeroed record supplies the terminator.
    std::strncpy(r.Name, name, sizeof r.Name - 1);
    return r;
}

// The master list of such records; the copies are the collection's buffers.
class RecList : public TSortedPtrCollection
{
public:
    RecList() : TSortedPtrCollection(10, 10) {}
    int Compare(void *a, void *b) const override
    {
        const int x = static_cast<Rec *>(a)->Id, y = static_cast<Rec *>(b)->Id;
        return x < y ? -1 : x > y ? 1 : 0;
    }
    // Elements must have been allocated as Rec; a list of local records has to override this, as
    // Borrowed does.
    void DisposeItem(void *item) override { delete static_cast<Rec *>(item); }
};

class RecCollection : public TRecordCollection<Rec>
{
public:
    using TRecordCollection::TRecordCollection;
    void InitKeyCount() override { KeyCount = 2; }
    int CompareRecords(int keyNumber, const void *a, const void *b) const override
    {
        if (keyNumber == 1)
            return std::strcmp(static_cast<const Rec *>(a)->Name, static_cast<const Rec *>(b)->Name);
        return TDBAccessCollection::CompareRecords(keyNumber, a, b);
    }
    // Keeps the codes instead of reporting them, so a test can tell a reported failure from one
    // that is only returned.
    void Error(qint16 code) override { errors.push_back(code); }
    std::vector<qint16> errors;
};

class CollectionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        coll.reset(new RecCollection(new RecList(), true));
        // A fatal failure in SetUp keeps the test body from running on an unbuilt collection.
        ASSERT_TRUE(coll->Build());
    }
    std::vector<int> walk(int key)
    {
        std::vector<int> ids;
        Rec r{};
        // Any status but Ok ends the walk, so an empty collection gives an empty list.
        for (qint16 st = coll->GetFirst(&r, key); st == DBStatus::Ok; st = coll->GetNext(&r, key))
            ids.push_back(r.Id);
        return ids;
    }
    OldObjectPtr<RecCollection> coll;
};

TEST_F(CollectionTest, EmptyCollectionThenInsertedRecords)
{
    Rec r{};
    EXPECT_EQ(coll->GetFirst(&r, 0), DBStatus::NotPossible);
    EXPECT_EQ(coll->GetNext(&r, 0), DBStatus::NotPossible);
    Rec a = rec(5, "zeta");
    ASSERT_EQ(coll->Insert(&a), DBStatus::Ok);
    ASSERT_EQ(coll->GetFirst(&r, 0), DBStatus::Ok);
    EXPECT_EQ(r.Id, 5);
    EXPECT_STREQ(r.Name, "zeta");
    // The same Id with another name is refused, because key 0 must be unique.
    Rec again = rec(5, "other");
    EXPECT_EQ(coll->Insert(&again), DBStatus::NotPossible);
    EXPECT_EQ(coll->GetCount(), 1);
}

TEST_F(CollectionTest, CursorListsKeepEveryKeysOrderAndMovesStopAtTheEnds)
{
    for (Rec r : {rec(3, "b"), rec(1, "c"), rec(2, "a")})
        ASSERT_EQ(coll->Insert(&r), DBStatus::Ok);
    EXPECT_EQ(walk(0), (std::vector<int>{1, 2, 3}));
    // By name the order is a, b, c, which are Ids 2, 3, 1.
    EXPECT_EQ(walk(1), (std::vector<int>{2, 3, 1}));

    Rec r{};
    ASSERT_EQ(coll->GetLast(&r, 1), DBStatus::Ok);
    // The failed move must not advance: from "c" (Id 1) the next step back gives "b" (Id 3).
    EXPECT_EQ(coll->GetNext(&r, 1), DBStatus::NotPossible);
    ASSERT_EQ(coll->GetPrevious(&r, 1), DBStatus::Ok);
    EXPECT_EQ(r.Id, 3) << "the position stayed on the last element";

    Rec key = rec(0, "b");
    ASSERT_EQ(coll->GetEqual(&key, 1), DBStatus::Ok);
    EXPECT_EQ(key.Id, 3);
    Rec missing = rec(7, "q");
    EXPECT_EQ(coll->GetEqual(&missing, 0), DBStatus::ElementNotFound);
    // Only the failed search reached Error; the refused GetNext above did not.
    EXPECT_EQ(coll->errors, (std::vector<qint16>{DBStatus::ElementNotFound}));
}

TEST_F(CollectionTest, UpdateRefilesTheElementUnderItsNewKey)
{
    for (Rec r : {rec(1, "a"), rec(2, "b"), rec(3, "c")})
        ASSERT_EQ(coll->Insert(&r), DBStatus::Ok);
    // Id 1 finds the element, and the new name "d" moves it from first to last under key 1.
    Rec moved = rec(1, "d");
    ASSERT_EQ(coll->Update(&moved), DBStatus::Ok);
    EXPECT_EQ(walk(1), (std::vector<int>{2, 3, 1}));
    Rec unknown = rec(9, "x");
    EXPECT_EQ(coll->Update(&unknown), DBStatus::UpdateRemoveFailed);
    // Deleting goes by Id alone; the stored name is "b", not empty.
    Rec gone = rec(2, "");
    ASSERT_EQ(coll->Delete(&gone), DBStatus::Ok);
    EXPECT_EQ(walk(0), (std::vector<int>{1, 3}));
    EXPECT_EQ(coll->Delete(&gone), DBStatus::ElementNotFound);
}

TEST(CollectionWithoutCopying, ElementsAreTheCallersRecordsAndMoveOnlyThroughUpdate)
{
    class Borrowed : public RecList
    {
    public:
        void DisposeItem(void *) override {}
    };
    OldObjectPtr<RecCollection> c(new RecCollection(new Borrowed(), true));
    ASSERT_TRUE(c->Build());
    c->SetCopyRecords(false);
    Rec a = rec(1, "b");
    Rec b = rec(2, "a");
    ASSERT_EQ(c->Insert(&a), DBStatus::Ok);
    ASSERT_EQ(c->Insert(&b), DBStatus::Ok);
    void *p = nullptr;
    ASSERT_EQ(c->GetFirst(p, 0), DBStatus::Ok);
    EXPECT_EQ(p, &a) << "the caller's pointer refers to the element itself";

    // "0" sorts before "a", but the key 1 list is not sorted again by a change made in place.
    std::strcpy(a.Name, "0");
    ASSERT_EQ(c->GetFirst(p, 1), DBStatus::Ok);
    EXPECT_EQ(p, &b) << "a changed record keeps its place until Update";
    ASSERT_EQ(c->Update(&a), DBStatus::Ok);
    ASSERT_EQ(c->GetFirst(p, 1), DBStatus::Ok);
    EXPECT_EQ(p, &a);
}

TEST_F(CollectionTest, KeyNumberBeyondTheKeysChoosesTheMasterList)
{
    for (Rec r : {rec(2, "a"), rec(1, "b")})
        ASSERT_EQ(coll->Insert(&r), DBStatus::Ok);
    coll->SetKey(1);
    EXPECT_EQ(coll->KeyNumber, 1);
    coll->SetKey(5);
    EXPECT_EQ(coll->KeyNumber, 0);
    EXPECT_EQ(coll->CurrentKeyList, coll->Source);
    void *pos = nullptr;
    // A position exists only after a successful move, not straight after SetKey.
    EXPECT_EQ(coll->GetPos(pos), DBStatus::NoCurrentRow);
    Rec r{};
    ASSERT_EQ(coll->GetFirst(&r, 0), DBStatus::Ok);
    ASSERT_EQ(coll->GetPos(pos), DBStatus::Ok);
    ASSERT_EQ(coll->GetNext(&r, 0), DBStatus::Ok);
    // After GetNext r holds Id 2, so reading Id 1 proves the jump back.
    void *target = &r;
    ASSERT_EQ(coll->GoToPos(target, pos, 0), DBStatus::Ok);
    EXPECT_EQ(r.Id, 1);
}

} // namespace
} // namespace vask::db
