/*
 * Exercises the growing pointer list TPtrCollection, its key-ordered form TSortedPtrCollection,
 * the QChar buffer helpers, and the way TOldObject runs Done on Free and on plain delete. Two
 * kinds of ownership occur: an ItemPool owns the items and the list merely borrows them, or heap
 * items are handed to a list that has to dispose of them itself. Item records its key when Done
 * runs, so a vector shows which items were disposed of, in what order and how often. Misuse ends
 * the program by default, so it is checked either in death tests or through a descendant that
 * collects the error codes.
 */
#include "core/util/ptrcollection.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

using namespace vask;

namespace {

// An old-style item that records when it is disposed of.
class Item : public TOldObject
{
public:
    // With disposed left null nothing is recorded. A vector that is given must outlive the item,
    // as Done writes to it.
    Item(int key, std::vector<int> *disposed = nullptr, bool failOnDone = false)
        : key(key), disposed(disposed), failOnDone(failOnDone) {}
    void Done() override
    {
        // Recorded before the throw below, so a failing Done leaves its trace too, and a second
        // run would show up as a repeated key.
        if (disposed)
            disposed->push_back(key);
        if (failOnDone)
            throw std::runtime_error("cannot dispose");
    }
    int key;
    std::vector<int> *disposed;
    bool failOnDone;
};

int keyAt(const TPtrCollection &c, int i)
{
    return static_cast<Item *>(c.ItemAt(i))->key;
}

std::vector<int> keys(const TPtrCollection &c)
{
    std::vector<int> out;
    for (int i = 0; i < c.Count(); ++i)
        out.push_back(keyAt(c, i));
    return out;
}

// Keeps the items of a test alive and disposes of them once, whatever the
// collection did.
struct ItemPool
{
    // Held through unique_ptr so that the addresses given to a collection stay valid when this
    // vector grows. The index is the order of creation, not the key.
    std::vector<std::unique_ptr<Item>> items;
    Item *make(int key)
    {
        items.push_back(std::make_unique<Item>(key));
        return items.back().get();
    }
};

// A plain list that records errors instead of ending the program.
class RecordingCollection : public TPtrCollection
{
public:
    using TPtrCollection::TPtrCollection;
    // Returns to the collection instead of ending the program, so the call that reported the error
    // carries on and has to leave the list as it was.
    void RaiseError(int code, int) const override { errors.push_back(code); }
    void DisposeItem(void *) override {}
    // Mutable because RaiseError is const.
    mutable std::vector<int> errors;
};

// Ordered by the item's key.
class SortedByKey : public TSortedPtrCollection
{
public:
    SortedByKey(int limit, int delta, bool duplicates) : TSortedPtrCollection(limit, delta)
    {
        SetDuplicates(duplicates);
    }
    // Hands out the address of the key inside the item. Compare therefore gets two pointers to
    // int, and FindKey can be called with the address of a plain int and needs no item.
    void *ItemKey(void *item) const override { return &static_cast<Item *>(item)->key; }
    int Compare(void *a, void *b) const override
    {
        return *static_cast<int *>(a) - *static_cast<int *>(b);
    }
    // Empty because the ItemPool owns the items; disposing of them here would free them twice.
    void DisposeItem(void *) override {}
};

} // namespace

TEST(PtrCollection, InsertsAddsAndRemovesByIndex)
{
    ItemPool pool;
    TPtrCollection c(4, 4);
    c.Add(pool.make(1));
    c.Add(pool.make(3));
    // The list goes from 1, 3 to 1, 2, 3 and then to 0, 1, 2, 3. That fills the limit of 4, so the
    // next insert makes it grow by the delta to 8.
    c.InsertAt(1, pool.make(2));
    c.InsertAt(0, pool.make(0));
    c.InsertAt(c.Count(), pool.make(4)); // at Count appends
    EXPECT_EQ(keys(c), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(c.Limit(), 8);

    c.RemoveAt(0);
    // Index 2 is counted after the first removal: 1, 2, 3, 4 is left by then, so the item with key
    // 3 goes.
    c.RemoveAt(2);
    EXPECT_EQ(keys(c), (std::vector<int>{1, 2, 4}));
    // The pool was filled with keys 1, 3, 2, 0, 4 in that order, so items[2] holds key 2, items[0]
    // key 1 and items[1] the removed key 3.
    EXPECT_EQ(c.IndexOfItem(pool.items[2].get()), 1);
    EXPECT_EQ(c.IndexOfItem(pool.items[0].get()), 0);
    EXPECT_EQ(c.IndexOfItem(pool.items[1].get()), -1);
    c.Remove(pool.items[2].get());
    EXPECT_EQ(keys(c), (std::vector<int>{1, 4}));

    c.RemoveAll();
    EXPECT_EQ(c.Count(), 0);
    // Emptying the list keeps its capacity.
    EXPECT_EQ(c.Limit(), 8);
}

TEST(PtrCollection, GrowsByDeltaAndSetsCapacityWithinBounds)
{
    ItemPool pool;
    TPtrCollection c(2, 3);
    for (int i = 0; i < 3; ++i)
        c.Add(pool.make(i));
    // The third item does not fit into 2, and one step of the delta gives 2 + 3 = 5.
    EXPECT_EQ(c.Limit(), 5);

    c.SetCapacity(1); // never below Count
    EXPECT_EQ(c.Limit(), 3);
    EXPECT_EQ(keys(c), (std::vector<int>{0, 1, 2}));
    c.SetCapacity(20000);
    EXPECT_EQ(c.Limit(), TPtrCollection::MaxCollectionSize);
    EXPECT_EQ(keys(c), (std::vector<int>{0, 1, 2}));
    c.RemoveAll();
    // Possible only now that the list is empty, since the capacity does not drop below Count. With
    // no room at all Items gives null.
    c.SetCapacity(0);
    EXPECT_EQ(c.Limit(), 0);
    EXPECT_EQ(c.Items(), nullptr);

    TPtrCollection empty(0, 0);
    EXPECT_EQ(empty.Items(), nullptr);
    TPtrCollection capped(30000, 0);
    EXPECT_EQ(capped.Limit(), TPtrCollection::MaxCollectionSize);
}

TEST(PtrCollection, DisposesItemsInIndexOrder)
{
    std::vector<int> disposed;
    auto *c = new TPtrCollection(2, 2);
    for (int i = 0; i < 5; ++i)
        c->Add(new Item(i, &disposed));
    c->Add(nullptr); // skipped when disposing

    // Taken before FreeAt, which shifts the later items down by one; afterwards index 2 would be
    // the item with key 3.
    Item *third = static_cast<Item *>(c->ItemAt(2));
    c->FreeAt(1);
    c->RemoveAndFree(third);
    EXPECT_EQ(disposed, (std::vector<int>{1, 2}));
    // Six entries less two: keys 0, 3, 4 and the null one, which counts like any other.
    EXPECT_EQ(c->Count(), 4);

    disposed.clear();
    c->Free(); // Done disposes of every item
    EXPECT_EQ(disposed, (std::vector<int>{0, 3, 4}));
}

TEST(PtrCollection, AnItemThatFailsToDisposeDoesNotStopTheOthers)
{
    std::vector<int> disposed;
    OldObjectPtr<TPtrCollection> c(new TPtrCollection(4, 0));
    c->Add(new Item(1, &disposed));
    // Its Done throws. The exception must not leave FreeAllItems, and the third item still has its
    // turn.
    c->Add(new Item(2, &disposed, true));
    c->Add(new Item(3, &disposed));
    c->FreeAllItems();
    EXPECT_EQ(disposed, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(c->Count(), 0);
    // The list is emptied without giving up its capacity, even though one item failed.
    EXPECT_EQ(c->Limit(), 4);
}

TEST(PtrCollection, FindsAndVisitsItems)
{
    ItemPool pool;
    TPtrCollection c(8, 8);
    for (int k : {5, 8, 12, 8})
        c.Add(pool.make(k));
    // Two items have key 8, at index 1 and 3; the pointer proves that the earlier one is returned.
    EXPECT_EQ(c.FindFirst([](void *p) { return static_cast<Item *>(p)->key == 8; }),
              pool.items[1].get());
    EXPECT_EQ(c.FindFirst([](void *p) { return static_cast<Item *>(p)->key > 100; }), nullptr);

    // The count is taken once: items added by the action are not visited.
    std::vector<int> seen;
    c.ForEachItem([&](void *p) {
        seen.push_back(static_cast<Item *>(p)->key);
        c.Add(pool.make(99));
    });
    EXPECT_EQ(seen, (std::vector<int>{5, 8, 12, 8}));
    // Four items and one more for each of the four visits: exactly the limit of 8, so the list
    // does not grow during the walk.
    EXPECT_EQ(c.Count(), 8);
}

TEST(PtrCollection, ADescendantCanTakeTheErrorsItself)
{
    ItemPool pool;
    RecordingCollection c(2, 0);
    c.Add(pool.make(1));
    c.Add(pool.make(2));
    c.Add(pool.make(3)); // full and cannot grow
    c.InsertAt(5, pool.make(4));
    EXPECT_EQ(c.ItemAt(2), nullptr);
    c.RemoveAt(-1);
    c.Remove(pool.make(5));
    // One code for each faulty call, in order: the Add to the full list, the insert at 5 with only
    // two items, the read just past the end, the removal at -1, and Remove for an item that is not
    // in the list. After each report the call gives up, so the two items stay as they were.
    EXPECT_EQ(c.errors, (std::vector<int>{TPtrCollection::Overflow, TPtrCollection::BadIndex,
                                          TPtrCollection::BadIndex, TPtrCollection::BadIndex,
                                          TPtrCollection::BadIndex}));
    EXPECT_EQ(keys(c), (std::vector<int>{1, 2}));

    // A negative delta cannot grow a full list either.
    RecordingCollection shrinking(1, -5);
    shrinking.Add(pool.make(1));
    shrinking.Add(pool.make(2));
    EXPECT_EQ(shrinking.errors, (std::vector<int>{TPtrCollection::Overflow}));
    EXPECT_EQ(shrinking.Count(), 1);
}

TEST(PtrCollectionDeathTest, MisuseEndsTheProgramWithItsRunTimeError)
{
    // In this style GoogleTest starts the test program anew for each death test instead of only
    // forking, which is slower but dependable when threads are running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ItemPool pool;
    TPtrCollection c(2, 2);
    c.Add(pool.make(1));
    // The statement runs in a child process, so the list here keeps its single item and each check
    // below starts from the same state. Count itself would be a valid place to insert; one more is
    // not.
    EXPECT_EXIT(c.InsertAt(c.Count() + 1, pool.make(2)), testing::ExitedWithCode(213),
                "Runtime error 213");
    EXPECT_EXIT(c.ItemAt(1), testing::ExitedWithCode(213), "Runtime error 213");
    EXPECT_EXIT(c.ItemAt(-1), testing::ExitedWithCode(213), "Runtime error 213");
    EXPECT_EXIT(c.RemoveAt(1), testing::ExitedWithCode(213), "Runtime error 213");
    // An item that is not in the list ends in the same error as a bad index.
    EXPECT_EXIT(c.Remove(pool.make(3)), testing::ExitedWithCode(213), "Runtime error 213");
    EXPECT_EXIT(c.FreeAt(4), testing::ExitedWithCode(213), "Runtime error 213");
}

TEST(PtrCollectionDeathTest, AFullListThatCannotGrowEndsTheProgramWith214)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ItemPool pool;
    TPtrCollection fixed(10, 0);
    for (int i = 0; i < 10; ++i)
        fixed.Add(pool.make(i));
    EXPECT_EQ(fixed.Count(), 10);
    // With a delta of 0 the limit of 10 is final.
    EXPECT_EXIT(fixed.Add(pool.make(10)), testing::ExitedWithCode(214), "Runtime error 214");

    // Growing past the largest size is an overflow too, even with room left
    // below it.
    TPtrCollection nearlyFull(TPtrCollection::MaxCollectionSize - 5, 10);
    // Null entries are enough, since only the count matters. Limit stays the same during the loop
    // because the list has no need to grow until it is full.
    for (int i = 0; i < nearlyFull.Limit(); ++i)
        nearlyFull.Add(nullptr);
    EXPECT_EXIT(nearlyFull.Add(nullptr), testing::ExitedWithCode(214), "Runtime error 214");
    nearlyFull.RemoveAll();
}

TEST(SortedPtrCollection, KeepsKeyOrderAndIgnoresAnEqualKey)
{
    ItemPool pool;
    SortedByKey c(2, 4, false);
    // The second 10 and the second 50 are not inserted. The pool owns them all the same, so
    // nothing leaks.
    for (int k : {50, 10, 40, 20, 30, 10, 50})
        c.Add(pool.make(k));
    EXPECT_EQ(keys(c), (std::vector<int>{10, 20, 30, 40, 50}));
    // items[4] is the fifth one made, key 30, which sorting has placed at index 2.
    EXPECT_EQ(c.IndexOfItem(pool.items[4].get()), 2);
    // Without duplicates the equal key is enough.
    EXPECT_EQ(c.IndexOfItem(pool.items[5].get()), 0);
    EXPECT_EQ(c.IndexOfItem(pool.make(35)), -1);

    // For a key that is missing, index tells where it would be inserted: 25 belongs between 20 and
    // 30, at 2, and 60 after the last item, at Count.
    const struct { int key; bool found; int index; } rows[] = {
        {5, false, 0}, {10, true, 0}, {25, false, 2}, {30, true, 2}, {50, true, 4}, {60, false, 5},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.key);
        int key = r.key;
        // No valid result can be -7, so the check below shows that FindKey sets the index even
        // when it finds nothing.
        int index = -7;
        EXPECT_EQ(c.FindKey(&key, index), r.found);
        EXPECT_EQ(index, r.index);
    }
}

TEST(SortedPtrCollection, WithDuplicatesPutsANewItemBeforeTheEqualOnes)
{
    ItemPool pool;
    SortedByKey c(4, 4, true);
    Item *a = pool.make(7);
    Item *b = pool.make(7);
    Item *d = pool.make(7);
    // Each equal key goes in front of those already there. The keys grow from 9 to 7, 9 and 3, 7,
    // 9, and then b lands before a and d before b, which gives 3, d, b, a, 9.
    c.Add(pool.make(9));
    c.Add(a);
    c.Add(pool.make(3));
    c.Add(b);
    c.Add(d);
    EXPECT_EQ(keys(c), (std::vector<int>{3, 7, 7, 7, 9}));
    EXPECT_EQ(c.ItemAt(1), d);
    EXPECT_EQ(c.ItemAt(2), b);
    EXPECT_EQ(c.ItemAt(3), a);
    // With duplicates an equal key is not enough: the pointers among the equal items decide which
    // index is returned.
    EXPECT_EQ(c.IndexOfItem(a), 3);
    EXPECT_EQ(c.IndexOfItem(b), 2);
    EXPECT_EQ(c.IndexOfItem(d), 1);
    // An equal key held by a pointer that is not in the list.
    EXPECT_EQ(c.IndexOfItem(pool.make(7)), -1);

    int key = 7;
    int index = -1;
    EXPECT_TRUE(c.FindKey(&key, index));
    // Of several equal keys FindKey gives the first index.
    EXPECT_EQ(index, 1);
}

TEST(SortedPtrCollection, FindKeyOnAnEmptyListGivesFalseAndIndexZero)
{
    // A limit of 0 means that there is no item array yet, so the search must not read one.
    SortedByKey c(0, 4, false);
    int key = 1;
    int index = -1;
    EXPECT_FALSE(c.FindKey(&key, index));
    EXPECT_EQ(index, 0);
}

TEST(SortedPtrCollectionDeathTest, CompareIsAbstract)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ItemPool pool;
    TSortedPtrCollection c(4, 4);
    EXPECT_FALSE(c.Duplicates());
    c.Add(pool.make(1)); // an empty list compares nothing
    // The second item is the first to need a comparison, and the base Compare ends the program.
    // That happens in the child process, so the list here still holds one item.
    EXPECT_EXIT(c.Add(pool.make(2)), testing::ExitedWithCode(211), "Runtime error 211");
    c.RemoveAll();
}

TEST(TextBuffers, CopyAndBorrowCharacters)
{
    const QString s = QStringLiteral("Zażółć");
    QChar buf[16];
    // The text has six characters, so index 6 is where the terminator belongs. The 'x' proves that
    // it is written and not just left over from the null characters of a fresh buffer.
    buf[6] = QLatin1Char('x');
    EXPECT_EQ(StrToPCharBuf(buf, s), buf);
    EXPECT_TRUE(buf[6].isNull());
    EXPECT_EQ(PCharToStr(buf), s);
    EXPECT_EQ(PCharToStr(nullptr), QString());
    // An empty text still writes its terminator, otherwise the old content would be read back.
    StrToPCharBuf(buf, QString());
    EXPECT_EQ(PCharToStr(buf), QString());

    // A borrowed item points at the text itself and is not disposed of.
    TPtrCollection c(2, 0);
    // The list holds the address of the characters inside s, so s must outlive the entry and must
    // not be changed while it is borrowed.
    c.Add(StrItemPtr(s));
    EXPECT_EQ(c.ItemAt(0), static_cast<const void *>(s.constData()));
    EXPECT_EQ(PCharToStr(static_cast<const QChar *>(c.ItemAt(0))), s);
    DisposeStrItem(c.ItemAt(0));
    // Clears the entry without disposing of it, because it points at characters and not at a
    // TOldObject.
    c.RemoveAll();
    EXPECT_EQ(s, QStringLiteral("Zażółć"));
}

namespace {

// Two bases, so that the old-style part does not start the object.
struct Leading
{
    long long filler = 7;
};
class TwoBased : public Leading, public Item
{
public:
    using Item::Item;
};

} // namespace

TEST(OldObject, PlainDeleteRunsDoneOnceAsFreeDoes)
{
    struct Case
    {
        const char *name;
        // Creates an item that records into the given vector and gets rid of it in the way the row
        // names.
        std::function<void(std::vector<int> &)> dispose;
        std::vector<int> expected;
    };
    const std::vector<Case> cases{
        {"delete", [](std::vector<int> &d) { delete new Item(1, &d); }, {1}},
        {"delete through the base", [](std::vector<int> &d) { TOldObject *o = new Item(2, &d); delete o; }, {2}},
        {"delete of a second base", [](std::vector<int> &d) { TOldObject *o = new TwoBased(3, &d); delete o; }, {3}},
        {"unique_ptr", [](std::vector<int> &d) { std::unique_ptr<Item> p(new Item(4, &d)); }, {4}},
        {"Free", [](std::vector<int> &d) { (new Item(5, &d))->Free(); }, {5}},
        {"OldObjectPtr", [](std::vector<int> &d) { OldObjectPtr<Item> p(new Item(6, &d)); }, {6}},
        // A delete cannot fail: a throwing Done is swallowed and the memory freed.
        {"delete with a failing Done", [](std::vector<int> &d) { delete new Item(7, &d, true); }, {7}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> disposed;
        c.dispose(disposed);
        // The whole vector is compared, so a Done that ran twice would fail as much as one that
        // did not run.
        EXPECT_EQ(disposed, c.expected);
    }
}

// Free releases the object also when Done raises; the destroying delete must
// not run Done a second time then.
TEST(OldObject, FreeWithAFailingDoneRaisesAndRunsDoneOnce)
{
    std::vector<int> disposed;
    auto *item = new Item(1, &disposed, true);
    EXPECT_THROW(item->Free(), std::runtime_error);
    EXPECT_EQ(disposed, (std::vector<int>{1}));
}
