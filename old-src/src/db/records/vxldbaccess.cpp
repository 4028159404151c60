/*
 * Provides the base of record access and an in-memory table built on it that finds and edits
 * records by numbered keys. The master list and the cursor lists, one for each key, hold the same
 * element pointers, so inserts and deletes must touch both. Build makes the lists and has to run
 * first. A search then picks a list with SetKey, sets the probe with SetKeyValues, runs Search and
 * hands the element over through CopyRecord. CurrentIndex counts within CurrentKeyList only.
 */
#include "db/records/vxldbaccess.h"

#include <QDebug>

#include <cassert>
#include <cstdlib>
#include <cstring>

namespace vask::db {

// Close comes before FreeFileSpec because it is given FileSpec. RecordBuffer is freed here as the
// accessor's own, so a type that points it elsewhere needs its own Done.
void TVxlDBAccess::Done()
{
    if (Opened)
        Close(FileSpec);
    FreeFileSpec();
    FreeRecord(RecordBuffer);
    KeyBuffer.clear();
    TypeName.clear();
}

qint16 TVxlDBAccess::FreeAccess(int, void *&, int) { AbstractError(); }
qint16 TVxlDBAccess::GetEqual(void *&, int) { AbstractError(); }
qint16 TVxlDBAccess::Insert(void *) { AbstractError(); }
qint16 TVxlDBAccess::Update(void *) { AbstractError(); }
qint16 TVxlDBAccess::Delete(void *&) { AbstractError(); }
qint16 TVxlDBAccess::DeleteRecord(void *&) { AbstractError(); }
qint16 TVxlDBAccess::GetFirst(void *&, int) { AbstractError(); }
qint16 TVxlDBAccess::GetLast(void *&, int) { AbstractError(); }
qint16 TVxlDBAccess::GetPrevious(void *&, int) { AbstractError(); }
qint16 TVxlDBAccess::GetNext(void *&, int) { AbstractError(); }
qint16 TVxlDBAccess::GetPos(void *&) { AbstractError(); }
qint16 TVxlDBAccess::GoToPos(void *&, void *, int) { AbstractError(); }
qint16 TVxlDBAccess::Open(const QString &) { AbstractError(); }
qint16 TVxlDBAccess::Close(const QString &) { AbstractError(); }
void TVxlDBAccess::SetKeyValues(const void *, int) { AbstractError(); }
quint16 TVxlDBAccess::RecordSize() const { AbstractError(); }
quint16 TVxlDBAccess::KeyBufferSize() const { AbstractError(); }
void TVxlDBAccess::WriteRecord(const void *) { AbstractError(); }
void TVxlDBAccess::ReadRecord(void *) { AbstractError(); }

void TVxlDBAccess::SetKey(int keyNumber)
{
    KeyNumber = keyNumber;
}

// The flag, not the text, tells whether a name is held, so a later call changes nothing until
// FreeFileSpec.
bool TVxlDBAccess::SetFileSpec(const QString &spec)
{
    if (!HasFileSpec) {
        FileSpec = spec;
        HasFileSpec = true;
    }
    return HasFileSpec;
}

void TVxlDBAccess::FreeFileSpec()
{
    FileSpec.clear();
    HasFileSpec = false;
}

// Memory from create() must go back through destroy() and calloc memory through free(), so
// Records() has to answer alike here and in FreeRecord.
bool TVxlDBAccess::AllocRecord(void *&buffer)
{
    if (!buffer) {
        if (const RecordOps *ops = Records()) {
            buffer = ops->create();
        } else {
            const size_t size = RecordSize();
            // At least one byte is asked for, since calloc may answer null for zero bytes and that
            // would look like a failure.
            buffer = std::calloc(1, size ? size : 1);
        }
    }
    return buffer != nullptr;
}

void TVxlDBAccess::FreeRecord(void *&buffer)
{
    if (buffer) {
        if (const RecordOps *ops = Records())
            ops->destroy(buffer);
        else
            std::free(buffer);
        buffer = nullptr;
    }
}

bool TVxlDBAccess::AcceptsRecordType(const std::type_info &type) const
{
    const RecordOps *ops = Records();
    // Types are compared by value, as one type can have several type_info addresses across shared
    // libraries. Without RecordOps any type passes.
    if (!ops || *ops->type == type)
        return true;
    qWarning().noquote() << QStringLiteral("%1: a record of type %2 given to the accessor of %3; refused")
                                .arg(TypeName, QString::fromLatin1(type.name()),
                                     QString::fromLatin1(ops->type->name()));
    assert(!"a record of another type given to a record accessor");
    return false;
}

void TVxlDBAccess::Error(qint16) {}

} // namespace vask::db

// ---------------------------------------------------------- TDBAccessCollection

#include <mutex>

namespace vask::db {

namespace {

// Re-entrant because Update calls Delete and Insert, and FreeAccess calls GetNext, while already
// holding it on the same thread.
std::recursive_mutex &collectionLock()
{
    static std::recursive_mutex lock;
    return lock;
}

// The cursor lists of a collection, ordered by their key number.
class TKeyLists : public TSortedPtrCollection
{
public:
    using TSortedPtrCollection::TSortedPtrCollection;
    // Ordering by key number makes a list's index equal its key number, which listOf relies on.
    // Items are stored as TOldObject pointers, so the cast back goes through that type.
    int Compare(void *a, void *b) const override
    {
        const int ka = static_cast<TCursorList *>(static_cast<TOldObject *>(a))->KeyNo();
        const int kb = static_cast<TCursorList *>(static_cast<TOldObject *>(b))->KeyNo();
        return ka < kb ? -1 : ka > kb ? 1 : 0;
    }
};

} // namespace

TCursorList::TCursorList(int keyNumber, TDBAccessCollection *owner, bool duplicates)
    : TSortedPtrCollection(20, 10), m_keyNumber(keyNumber), m_owner(owner)
{
    SetDuplicates(duplicates);
}

int TCursorList::Compare(void *key1, void *key2) const
{
    return m_owner->CompareRecords(m_keyNumber, key1, key2);
}

TDBAccessCollection::TDBAccessCollection(TSortedPtrCollection *source, bool ownsSource)
{
    OwnsSource = ownsSource;
    CollectionState = 1;
    Source = source;
    Opened = false;
    KeyNumber = -1;
    CopyRecords = true;
    CurrentIndex = -1;
    TypeName = QStringLiteral("TDBAccessCollection");
}

// Virtual calls made here no longer reach a derived type, so Records() answers null and the buffer
// goes to std::free. A type with RecordOps must free KeyElement in its own destructor first, as
// TRecordCollection does.
TDBAccessCollection::~TDBAccessCollection()
{
    if (KeyElement)
        FreeRecord(KeyElement);
}

bool TDBAccessCollection::Build()
{
    InitKeyCount();
    if (!AllocRecord(KeyElement)) {
        Error(DBStatus::AllocFailed);
        return false;
    }
    Status = 0;
    auto *lists = new TKeyLists(qMax(KeyCount, 1), 10);
    KeyLists = lists;
    const bool dup = master() && master()->Duplicates();
    for (int k = 0; k < KeyCount; ++k) {
        auto *list = new TCursorList(k, this, dup);
        if (master())
            for (int i = 0; i < master()->Count(); ++i)
                list->Add(master()->ItemAt(i));
        lists->Add(static_cast<TOldObject *>(list));
    }
    SetKey(0);
    return true;
}

// The base Done is not called, because it would free RecordBuffer, which here only points at an
// element. Source is cleared after its release, since master() reads it.
void TDBAccessCollection::Done()
{
    if (KeyElement)
        FreeRecord(KeyElement);
    if (OwnsSource && master())
        master()->Free();
    Source = nullptr;
    RecordBuffer = nullptr;
    CurrentKeyList = nullptr;
    CurrentIndex = -1;
    if (KeyLists) {
        KeyLists->Free();
        KeyLists = nullptr;
    }
}

void TDBAccessCollection::InitKeyCount()
{
    KeyCount = 1;
}

// Key 0 is read from bytes 4 to 7, so an element needs at least eight bytes. Comparing rather than
// subtracting cannot overflow: -2147483648 against 1 gives -1. Other keys compare as equal, so a
// derived type that raises KeyCount must order them itself.
int TDBAccessCollection::CompareRecords(int keyNumber, const void *a, const void *b) const
{
    if (keyNumber != 0)
        return 0;
    qint32 ia, ib;
    std::memcpy(&ia, static_cast<const char *>(a) + 4, 4);
    std::memcpy(&ib, static_cast<const char *>(b) + 4, 4);
    return ia < ib ? -1 : ia > ib ? 1 : 0;
}

void TDBAccessCollection::FreeSource()
{
    if (CopyRecords && master())
        master()->Free();
    Source = nullptr;
}

bool TDBAccessCollection::copyRecordData(void *dest, const void *src) const
{
    const RecordOps *ops = Records();
    if (!ops || !ops->copy || !dest || !src)
        return false;
    if (dest != src)
        ops->copy(dest, src);
    return true;
}

void TDBAccessCollection::CopyRecord(const void *source, void *&target)
{
    if (CopyRecords)
        copyRecordData(target, source);
    else
        target = const_cast<void *>(source);
}

// Writes straight into the element last positioned on and does not re-sort the cursor lists.
void TDBAccessCollection::WriteRecord(const void *record)
{
    copyRecordData(RecordBuffer, record);
}

void TDBAccessCollection::ReadRecord(void *record)
{
    copyRecordData(record, RecordBuffer);
}

TCursorList *TDBAccessCollection::listOf(int keyNumber) const
{
    if (!KeyLists || keyNumber < 0 || keyNumber >= KeyLists->Count())
        return nullptr;
    return static_cast<TCursorList *>(static_cast<TOldObject *>(KeyLists->ItemAt(keyNumber)));
}

int TDBAccessCollection::GetCount() const
{
    return CurrentKeyList ? CurrentKeyList->Count() : 0;
}

// Asking again for the current key keeps CurrentIndex, which GetNext and GetPrevious need. Callers
// wanting a fresh start set KeyNumber to -1 first, so that the position is cleared. A number
// without a cursor list selects the master list and is stored as 0.
void TDBAccessCollection::SetKey(int keyNumber)
{
    if (keyNumber == KeyNumber && CurrentKeyList)
        return;
    CurrentIndex = -1;
    if (keyNumber >= 0 && keyNumber < KeyCount && listOf(keyNumber)) {
        CurrentKeyList = listOf(keyNumber);
        KeyNumber = keyNumber;
    } else {
        CurrentKeyList = master();
        KeyNumber = 0;
    }
}

// A null record searches with whatever KeyElement already holds. A probe that is the caller's
// record is valid only while that record lives.
void TDBAccessCollection::SetKeyValues(const void *record, int)
{
    // Without a record type to copy by, the search compares the caller's
    // record itself.
    KeyProbe = (!record || copyRecordData(KeyElement, record)) ? KeyElement : record;
}

bool TDBAccessCollection::Search(TSortedPtrCollection *list, int &index) const
{
    if (!list) {
        index = 0;
        return false;
    }
    // Scanning from the front finds the first of several equal elements and does not depend on the
    // list's order, which an element changed in place may have upset. FindKey only supplies the
    // insertion point.
    for (int i = 0; i < list->Count(); ++i)
        if (list->Compare(list->ItemKey(list->ItemAt(i)), const_cast<void *>(KeyProbe)) == 0) {
            index = i;
            return true;
        }
    list->FindKey(const_cast<void *>(KeyProbe), index);
    return false;
}

qint16 TDBAccessCollection::GetEqual(void *&record, int keyNumber)
{
    std::lock_guard guard(collectionLock());
    KeyNumber = -1;
    SetKey(keyNumber);
    SetKeyValues(record, keyNumber);
    int index = 0;
    if (!Search(CurrentKeyList, index)) {
        Error(DBStatus::ElementNotFound);
        return Status = DBStatus::ElementNotFound;
    }
    CurrentIndex = index;
    RecordBuffer = CurrentKeyList->ItemAt(index);
    CopyRecord(RecordBuffer, record);
    return Status = DBStatus::Ok;
}

// A duplicate key 0 is refused whatever the lists' duplicates setting. The copy is made before any
// list changes, so a failure leaves the table as it was. With copying off, the caller's record
// becomes the element and must outlive its stay here.
qint16 TDBAccessCollection::Insert(void *record)
{
    std::lock_guard guard(collectionLock());
    if (!record || !master())
        return Status = DBStatus::NotPossible;
    KeyNumber = -1;
    SetKey(0);
    SetKeyValues(record, 0);
    int index = 0;
    if (Search(CurrentKeyList, index))
        return Status = DBStatus::NotPossible;
    void *element = nullptr;
    if (CopyRecords) {
        if (!AllocRecord(element))
            return Status = DBStatus::NotPossible;
        if (!copyRecordData(element, record)) {
            FreeRecord(element);
            return Status = DBStatus::NotPossible;
        }
    } else {
        element = record;
    }
    master()->Add(element);
    for (int k = 0; k < KeyCount; ++k)
        if (TCursorList *list = listOf(k))
            list->Add(element);
    CurrentIndex = -1;
    RecordBuffer = element;
    return Status = DBStatus::Ok;
}

// The pointer leaves the lists before its memory is released. The collection's own copies are
// freed either way; with copying off, 'dispose' decides whether the caller's record is disposed or
// just let go.
qint16 TDBAccessCollection::removeElement(void *element, bool dispose)
{
    for (int k = 0; k < KeyCount; ++k)
        if (TCursorList *list = listOf(k)) {
            const int i = list->IndexOfItem(element);
            if (i >= 0)
                list->RemoveAt(i);
        }
    const int i = master()->IndexOfItem(element);
    if (i >= 0)
        master()->RemoveAt(i);
    if (dispose) {
        if (CopyRecords)
            FreeRecord(element);
        else
            master()->DisposeItem(element);
    } else if (CopyRecords) {
        FreeRecord(element);
    }
    if (RecordBuffer == element)
        RecordBuffer = nullptr;
    CurrentIndex = -1;
    return Status = DBStatus::Ok;
}

qint16 TDBAccessCollection::Delete(void *&record)
{
    std::lock_guard guard(collectionLock());
    if (!record || !master())
        return Status = DBStatus::NotPossible;
    // Searched directly rather than through GetEqual, which would make the
    // caller's pointer refer to the element when copying is off.
    KeyNumber = -1;
    SetKey(0);
    SetKeyValues(record, 0);
    int index = 0;
    if (!Search(CurrentKeyList, index)) {
        Error(DBStatus::ElementNotFound);
        return Status = DBStatus::ElementNotFound;
    }
    // Passing false keeps an uncopied record alive, which Update needs because it inserts the same
    // pointer again.
    return removeElement(CurrentKeyList->ItemAt(index), false);
}

qint16 TDBAccessCollection::DeleteRecord(void *&record)
{
    if (!record || !master())
        return Status = DBStatus::NotPossible;
    KeyNumber = -1;
    SetKey(0);
    SetKeyValues(record, 0);
    int index = 0;
    if (!Search(CurrentKeyList, index))
        return Status = DBStatus::ElementNotFound;
    return removeElement(CurrentKeyList->ItemAt(index), true);
}

// Deleting and inserting again is what moves the element to its new place in each cursor list. The
// old element is found by key 0.
qint16 TDBAccessCollection::Update(void *record)
{
    std::lock_guard guard(collectionLock());
    if (!record || !master())
        return Status = DBStatus::NotPossible;
    // The copy is taken before Delete because 'record' may point at the stored element, which
    // Delete frees when copying is on.
    void *temp = nullptr;
    if (CopyRecords) {
        if (!AllocRecord(temp) || !copyRecordData(temp, record)) {
            FreeRecord(temp);
            return Status = DBStatus::NotPossible;
        }
    }
    void *probe = record;
    qint16 st;
    if (Delete(probe) != DBStatus::Ok)
        st = DBStatus::UpdateRemoveFailed;
    else
        st = Insert(CopyRecords ? temp : record);
    if (temp)
        FreeRecord(temp);
    CurrentIndex = -1;
    return Status = st;
}

qint16 TDBAccessCollection::GetFirst(void *&record, int keyNumber)
{
    std::lock_guard guard(collectionLock());
    KeyNumber = -1;
    SetKey(keyNumber);
    if (!CurrentKeyList || CurrentKeyList->Count() == 0)
        return Status = DBStatus::NotPossible;
    CurrentIndex = 0;
    RecordBuffer = CurrentKeyList->ItemAt(0);
    CopyRecord(RecordBuffer, record);
    return Status = DBStatus::Ok;
}

qint16 TDBAccessCollection::GetLast(void *&record, int keyNumber)
{
    std::lock_guard guard(collectionLock());
    KeyNumber = -1;
    SetKey(keyNumber);
    if (!CurrentKeyList || CurrentKeyList->Count() == 0)
        return Status = DBStatus::NotPossible;
    CurrentIndex = CurrentKeyList->Count() - 1;
    RecordBuffer = CurrentKeyList->ItemAt(CurrentIndex);
    CopyRecord(RecordBuffer, record);
    return Status = DBStatus::Ok;
}

// KeyNumber is not reset, so the position lasts between calls with one key; another key clears it
// and answers NotPossible. With three elements and CurrentIndex 2, 2 + 1 reaches the count, so the
// index stays at 2.
qint16 TDBAccessCollection::GetNext(void *&record, int keyNumber)
{
    std::lock_guard guard(collectionLock());
    SetKey(keyNumber);
    if (!CurrentKeyList || CurrentIndex < 0 || CurrentIndex + 1 >= CurrentKeyList->Count())
        return Status = DBStatus::NotPossible;
    ++CurrentIndex;
    RecordBuffer = CurrentKeyList->ItemAt(CurrentIndex);
    CopyRecord(RecordBuffer, record);
    return Status = DBStatus::Ok;
}

qint16 TDBAccessCollection::GetPrevious(void *&record, int keyNumber)
{
    std::lock_guard guard(collectionLock());
    SetKey(keyNumber);
    if (!CurrentKeyList || CurrentIndex <= 0 || CurrentIndex >= CurrentKeyList->Count())
        return Status = DBStatus::NotPossible;
    --CurrentIndex;
    RecordBuffer = CurrentKeyList->ItemAt(CurrentIndex);
    CopyRecord(RecordBuffer, record);
    return Status = DBStatus::Ok;
}

// The position is the element's address, not an index, so it survives other inserts and deletes
// while that element remains.
qint16 TDBAccessCollection::GetPos(void *&position)
{
    if (!CurrentKeyList || CurrentIndex < 0 || CurrentIndex >= CurrentKeyList->Count()) {
        position = nullptr;
        return Status = DBStatus::NoCurrentRow;
    }
    position = CurrentKeyList->ItemAt(CurrentIndex);
    return Status = DBStatus::Ok;
}

// A position taken under one key can be resumed in the order of another. On failure the former
// position is already lost, as SetKey cleared it.
qint16 TDBAccessCollection::GoToPos(void *&record, void *position, int keyNumber)
{
    KeyNumber = -1;
    SetKey(keyNumber);
    int index = -1;
    if (CurrentKeyList)
        for (int i = 0; i < CurrentKeyList->Count(); ++i)
            if (CurrentKeyList->ItemAt(i) == position) {
                index = i;
                break;
            }
    if (index < 0)
        return Status = DBStatus::NoCurrentRow;
    CurrentIndex = index;
    RecordBuffer = position;
    CopyRecord(RecordBuffer, record);
    return Status = DBStatus::Ok;
}

qint16 TDBAccessCollection::FreeAccess(int operation, void *&record, int keyNumber)
{
    std::lock_guard guard(collectionLock());
    switch (operation) {
    case DBOp::GetNext:
        return GetNext(record, keyNumber);
    case DBOp::GetPrevious:
        return GetPrevious(record, keyNumber);
    case DBOp::GetFirst:
        return GetFirst(record, keyNumber);
    // With keys 10, 20 and 30, a probe of 25 gets insertion point 2: GetGreaterOrEqual takes 30,
    // GetLess steps back to 20. A probe of 20 matches at 1, so GetLess gives 10. A probe of 5
    // takes GetLess to -1 and 35 takes GetGreaterOrEqual to 3; both answer NotPossible.
    case DBOp::GetGreaterOrEqual:
    case DBOp::GetLess: {
        SetKey(keyNumber);
        SetKeyValues(record, keyNumber);
        int index = 0;
        Search(CurrentKeyList, index);
        if (operation == DBOp::GetLess)
            --index;
        if (!CurrentKeyList || index < 0 || index >= CurrentKeyList->Count())
            return Status = DBStatus::NotPossible;
        CurrentIndex = index;
        RecordBuffer = CurrentKeyList->ItemAt(index);
        CopyRecord(RecordBuffer, record);
        return Status = DBStatus::Ok;
    }
    default:
        return Status = DBStatus::Ok;
    }
}

// The elements come from Source and Build makes them usable, so there is no file to open.
qint16 TDBAccessCollection::Open(const QString &)
{
    return DBStatus::NotPossible;
}

qint16 TDBAccessCollection::Close(const QString &)
{
    return DBStatus::Ok;
}

} // namespace vask::db
