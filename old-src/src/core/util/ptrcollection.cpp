/*
 * Holds item pointers in one array that SetCapacity replaces when the room changes; insertions
 * pass through InsertAt and single removals through RemoveAt, so the index checks and the growth
 * rule sit there. Removing only drops a pointer, while the Free variants and Done also hand it to
 * DisposeItem. The sorted variant overrides lookup and Add: FindKey's binary search gives the
 * slot, and InsertAt does the shifting. The helpers at the end turn strings into character buffers
 * or items.
 */
#include "core/util/ptrcollection.h"

#include <algorithm>
#include <cstring>
#include <QtGlobal>

namespace vask {

TPtrCollection::TPtrCollection(int aLimit, int aDelta)
    : m_delta(aDelta)
{
    SetCapacity(aLimit);
}

TPtrCollection::~TPtrCollection()
{
    delete[] m_items;
}

void TPtrCollection::Done()
{
    FreeAllItems();
    // The list must be empty by now: SetCapacity never goes below m_count, so the array is
    // released only at count 0.
    SetCapacity(0);
    TOldObject::Done();
}

void *TPtrCollection::ItemAt(int index) const
{
    if (index < 0 || index >= m_count) {
        // The return matters when an override of RaiseError comes back instead of ending the
        // program.
        RaiseError(BadIndex, 0);
        return nullptr;
    }
    return m_items[index];
}

void TPtrCollection::RemoveAt(int index)
{
    if (index < 0 || index >= m_count) {
        RaiseError(BadIndex, 0);
        return;
    }
    std::copy(m_items + index + 1, m_items + m_count, m_items + index);
    --m_count;
}

void TPtrCollection::FreeAt(int index)
{
    // A bad index reaches RaiseError; the nullptr ItemAt then gives is skipped.
    void *item = ItemAt(index);
    // Taken out before it is disposed of, so the list does not hold a pointer to a freed item.
    RemoveAt(index);
    DisposeItem(item);
}

void TPtrCollection::InsertAt(int index, void *item)
{
    if (index < 0 || index > m_count) {
        RaiseError(BadIndex, 0);
        return;
    }
    if (m_count == m_limit) {
        // A negative delta cannot grow the list either.
        if (m_delta <= 0 || m_limit + m_delta > MaxCollectionSize) {
            RaiseError(Overflow, 0);
            return;
        }
        SetCapacity(m_limit + m_delta);
    }
    // Copied from the end because the ranges overlap: inserting at 1 in a, b, c moves c first,
    // then b.
    std::copy_backward(m_items + index, m_items + m_count, m_items + m_count + 1);
    m_items[index] = item;
    ++m_count;
}

void TPtrCollection::Add(void *item)
{
    InsertAt(m_count, item);
}

int TPtrCollection::IndexOfItem(void *item) const
{
    for (int i = 0; i < m_count; ++i)
        if (m_items[i] == item)
            return i;
    return -1;
}

void TPtrCollection::Remove(void *item)
{
    // A missing item gives -1 here, so by default this ends in run-time error 213.
    RemoveAt(IndexOfItem(item));
}

void TPtrCollection::RemoveAndFree(void *item)
{
    const int index = IndexOfItem(item);
    RemoveAt(index);
    // An item that was not in the list is not ours to dispose of.
    if (index >= 0)
        DisposeItem(item);
}

void TPtrCollection::RemoveAll()
{
    m_count = 0;
}

void TPtrCollection::FreeAllItems()
{
    for (int i = 0; i < m_count; ++i)
        DisposeItem(m_items[i]);
    m_count = 0;
}

void *TPtrCollection::FindFirst(const std::function<bool(void *)> &test) const
{
    for (int i = 0; i < m_count; ++i)
        if (test(m_items[i]))
            return m_items[i];
    return nullptr;
}

void TPtrCollection::ForEachItem(const std::function<void(void *)> &action) const
{
    const int count = m_count;
    for (int i = 0; i < count; ++i)
        action(m_items[i]);
}

void TPtrCollection::DisposeItem(void *item)
{
    if (!item)
        return;
    try {
        static_cast<TOldObject *>(item)->Free();
    } catch (...) {
        qWarning("TPtrCollection::DisposeItem: nieznany błąd");
        // An item that fails to dispose of itself must not stop the others.
    }
}

void TPtrCollection::SetCapacity(int aLimit)
{
    aLimit = std::clamp(aLimit, m_count, MaxCollectionSize);
    if (aLimit == m_limit)
        return;
    void **items = aLimit > 0 ? new void *[aLimit] : nullptr;
    std::copy(m_items, m_items + m_count, items);
    delete[] m_items;
    m_items = items;
    m_limit = aLimit;
}

void TPtrCollection::RaiseError(int code, int) const
{
    RunError(212 - code);
}

TSortedPtrCollection::TSortedPtrCollection(int aLimit, int aDelta)
    : TPtrCollection(aLimit, aDelta)
{
}

int TSortedPtrCollection::Compare(void *, void *) const
{
    AbstractError();
}

void *TSortedPtrCollection::ItemKey(void *item) const
{
    return item;
}

bool TSortedPtrCollection::FindKey(void *key, int &index) const
{
    // With keys 10, 20, 20, 30 and duplicates on, a search for 20 hits slot 1, goes on to the left
    // and ends with index 1, the first 20; a search for 25 ends at 3, where it would be inserted.
    // Without duplicates the first hit ends the loop, because lo = mid passes hi.
    int lo = 0;
    int hi = Count() - 1;
    bool found = false;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        const int c = Compare(ItemKey(Items()[mid]), key);
        if (c < 0) {
            lo = mid + 1;
        } else {
            hi = mid - 1;
            if (c == 0) {
                found = true;
                if (!m_duplicates)
                    lo = mid;
            }
        }
    }
    index = lo;
    return found;
}

int TSortedPtrCollection::IndexOfItem(void *item) const
{
    int index = 0;
    if (!FindKey(ItemKey(item), index))
        return -1;
    if (m_duplicates) {
        while (index < Count() && Items()[index] != item)
            ++index;
        if (index >= Count())
            return -1;
    }
    return index;
}

void TSortedPtrCollection::Add(void *item)
{
    int index = 0;
    // FindKey must run first even with duplicates on, as it sets index.
    if (!FindKey(ItemKey(item), index) || m_duplicates)
        InsertAt(index, item);
}

QChar *StrToPCharBuf(QChar *dest, const QString &s)
{
    std::copy(s.constBegin(), s.constEnd(), dest);
    dest[s.size()] = QChar(0);
    return dest;
}

QString PCharToStr(const QChar *p)
{
    if (!p)
        return QString();
    qsizetype n = 0;
    while (!p[n].isNull())
        ++n;
    return QString(p, n);
}

void *StrItemPtr(const QString &s)
{
    // The cast only fits the item type; writing through the pointer would change the buffer of s
    // itself.
    return const_cast<QChar *>(s.constData());
}

void DisposeStrItem(void *)
{
}

} // namespace vask
