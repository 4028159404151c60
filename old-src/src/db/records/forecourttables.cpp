/*
 * Builds the sorted in-memory collections for table ids 24 and 25 and wraps them in a record
 * accessor. The collection and the accessor's key 0 share compareKeys, so both agree on the order.
 */
#include "db/records/forecourttables.h"

#include "db/records/recordtables.h"

namespace vask::db {

namespace {

const TForecourtRecord *asRecord(const void *p)
{
    // Goes through TOldObject, so the pointers handed in must be those of that base; the second
    // cast then finds the derived record.
    return static_cast<const TForecourtRecord *>(static_cast<const TOldObject *>(p));
}

int compareKeys(const void *a, const void *b)
{
    const qint32 ka = asRecord(a)->SortKey;
    const qint32 kb = asRecord(b)->SortKey;
    // Compared rather than subtracted, since the difference of two distant signed keys could
    // overflow.
    return ka < kb ? -1 : ka > kb ? 1 : 0;
}

} // namespace

int TForecourtCollection::Compare(void *key1, void *key2) const
{
    return compareKeys(key1, key2);
}

TSortedPtrCollection *NowaKolekcjaTabeli24()
{
    auto *c = new TForecourtCollection(50, 10);
    c->SetDuplicates(true);
    return c;
}

TSortedPtrCollection *NowaKolekcjaTabeli25()
{
    auto *c = new TForecourtCollection(40, 10);
    c->SetDuplicates(false);
    return c;
}

int TForecourtDAccess::CompareRecords(int keyNumber, const void *a, const void *b) const
{
    return keyNumber == 0 ? compareKeys(a, b) : 0;
}

void TForecourtDAccess::SetKeyValues(const void *record, int)
{
    // The key of a search is the record object itself.
    KeyProbe = record;
}

TVxlDBAccess *NewForecourtAccess(int tableId)
{
    TSortedPtrCollection *source = tableId == TableIds::Kolekcja24 ? NowaKolekcjaTabeli24()
        : tableId == TableIds::Kolekcja25                        ? NowaKolekcjaTabeli25()
                                                                 : nullptr;
    if (!source)
        return nullptr;
    auto *access = new TForecourtDAccess(source, true);
    access->SetCopyRecords(false);
    // Callers get nullptr for a failed build just as for an unknown table id.
    if (!access->Build()) {
        access->Free();
        return nullptr;
    }
    return access;
}

} // namespace vask::db
