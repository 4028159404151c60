#pragma once

#include "core/util/ptrcollection.h"
#include "db/records/vxldbaccess.h"

namespace vask::db {

// An element of the forecourt's in-memory tables: an old-style object whose
// first field orders it. The forecourt code derives the records it files.
class TForecourtRecord : public TOldObject
{
public:
    qint32 SortKey = 0;
};

// A sorted collection of forecourt records ordered by SortKey (signed); it
// disposes its elements as old-style objects.
class TForecourtCollection : public TSortedPtrCollection
{
public:
    using TSortedPtrCollection::TSortedPtrCollection;
    int Compare(void *key1, void *key2) const override;
};

// The empty collections behind the record-access table ids 24 (limit 50,
// delta 10, duplicates allowed) and 25 (limit 40, delta 10, no duplicates).
TSortedPtrCollection *NowaKolekcjaTabeli24();
TSortedPtrCollection *NowaKolekcjaTabeli25();

// The record collection over one of them: record size 4, key 0 by SortKey.
// Its elements are the forecourt's own objects (copying is off), as the
// master list disposes them as objects.
class TForecourtDAccess : public TDBAccessCollection
{
public:
    using TDBAccessCollection::TDBAccessCollection;
    quint16 RecordSize() const override { return 4; }
    int CompareRecords(int keyNumber, const void *a, const void *b) const override;
    void SetKeyValues(const void *record, int keyNumber) override;
};

// Makes the collection accessor for table id 24 or 25; nullptr for any other.
TVxlDBAccess *NewForecourtAccess(int tableId);

} // namespace vask::db
