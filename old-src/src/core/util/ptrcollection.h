#pragma once

#include "core/util/oldobject.h"

#include <QChar>
#include <QString>

#include <functional>

namespace vask {

// A growable list of item pointers, 0-based, in the old-style object family.
// Invariant: 0 <= Count <= Limit <= MaxCollectionSize. Misuse (a bad index,
// an insertion into a full collection that cannot grow) goes to RaiseError,
// which by default ends the program with run-time error 213 or 214.
// Items are untyped pointers; the default DisposeItem treats each as a
// TOldObject, so old-style items must be added as TOldObject pointers.
class TPtrCollection : public TOldObject
{
public:
    static constexpr int MaxCollectionSize = 16380;
    static constexpr int BadIndex = -1;
    static constexpr int Overflow = -2;

    // Init: an empty collection with room for aLimit items, growing by aDelta
    // (0 or less: it cannot grow).
    TPtrCollection(int aLimit, int aDelta);
    ~TPtrCollection() override;

    // FreeAllItems, then the capacity goes to 0.
    void Done() override;

    int Count() const { return m_count; }
    int Limit() const { return m_limit; }
    int Delta() const { return m_delta; }
    void *const *Items() const { return m_items; }

    // nullptr and RaiseError(BadIndex) outside 0..Count-1.
    void *ItemAt(int index) const;
    void RemoveAt(int index);
    void FreeAt(int index);
    // 0 <= index <= Count; a full collection first grows by Delta.
    void InsertAt(int index, void *item);
    virtual void Add(void *item);
    // The index of the slot holding exactly this pointer, or -1.
    virtual int IndexOfItem(void *item) const;
    void Remove(void *item);
    void RemoveAndFree(void *item);
    // Empties the list without disposing of anything; the capacity stays.
    void RemoveAll();
    void FreeAllItems();
    void *FindFirst(const std::function<bool(void *)> &test) const;
    void ForEachItem(const std::function<void(void *)> &action) const;

    // By default disposes of the item as an old-style object (Free); nullptr
    // is skipped and an exception while disposing is swallowed.
    virtual void DisposeItem(void *item);
    // The capacity is raised to Count and cut to MaxCollectionSize.
    virtual void SetCapacity(int aLimit);
    // Ends the program with run-time error 212 - code.
    virtual void RaiseError(int code, int info) const;

private:
    void **m_items = nullptr;
    int m_count = 0;
    int m_limit = 0;
    int m_delta = 0;
};

// A collection kept in key order by Compare, searched by binary search.
// Without Duplicates an item whose key is present is not added; with
// Duplicates a new item goes before the items of an equal key.
class TSortedPtrCollection : public TPtrCollection
{
public:
    TSortedPtrCollection(int aLimit, int aDelta);

    bool Duplicates() const { return m_duplicates; }
    void SetDuplicates(bool on) { m_duplicates = on; }

    // Negative, 0 or positive; abstract: run-time error 211 unless overridden.
    virtual int Compare(void *key1, void *key2) const;
    // The key of an item; by default the item pointer itself.
    virtual void *ItemKey(void *item) const;
    // True when the key is present; index is then the (first) equal key,
    // otherwise the insertion point.
    virtual bool FindKey(void *key, int &index) const;

    int IndexOfItem(void *item) const override;
    void Add(void *item) override;

private:
    bool m_duplicates = false;
};

// Copies s and a terminating null into dest, which has room for s.size() + 1
// characters; returns dest.
QChar *StrToPCharBuf(QChar *dest, const QString &s);
// The text of a null-terminated buffer (empty for nullptr).
QString PCharToStr(const QChar *p);
// The characters of s as a collection item, not copied: s must outlive the
// item and must not be changed while the item is in use.
void *StrItemPtr(const QString &s);
// Disposal of such borrowed items: nothing to do.
void DisposeStrItem(void *item);

} // namespace vask
