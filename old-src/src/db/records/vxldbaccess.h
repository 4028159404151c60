#pragma once

#include "core/util/oldobject.h"
#include "core/util/ptrcollection.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <stdexcept>
#include <type_traits>
#include <typeinfo>

namespace vask::db {

// Answers of the record-access operations. Every data operation answers one
// of these instead of raising; callers test for DBStatus::Ok.
namespace DBStatus {
inline constexpr qint16 Ok = 0;
inline constexpr qint16 NotPossible = 1;    // collection: empty, no current element, duplicate key 0
inline constexpr qint16 IoError = 2;
inline constexpr qint16 KeyNotFound = 4;    // no row with that key
inline constexpr qint16 OtherKey = 7;       // GetNext/GetPrevious asked by another key than the last search
inline constexpr qint16 NoCurrentRow = 8;   // nothing to move from (also right after Update or Delete)
inline constexpr qint16 EndOfData = 9;
inline constexpr qint16 WriteRefused = -2;  // the database refused the written row; nothing was stored
inline constexpr qint16 WrongRecord = -3;   // a record of another type than the accessor's; nothing done
inline constexpr qint16 UpdateRemoveFailed = 8014;
inline constexpr qint16 ElementNotFound = 8024;
inline constexpr qint16 AllocFailed = 8011;
} // namespace DBStatus

// Operation codes of FreeAccess.
namespace DBOp {
inline constexpr int Open = 0;
inline constexpr int Close = 1;
inline constexpr int Insert = 2;
inline constexpr int Update = 3;
inline constexpr int Delete = 4;
inline constexpr int GetEqual = 5;
inline constexpr int GetNext = 6;
inline constexpr int GetPrevious = 7;
inline constexpr int GetGreater = 8;
inline constexpr int GetGreaterOrEqual = 9;
inline constexpr int GetLess = 10;
inline constexpr int GetLessOrEqual = 11;
inline constexpr int GetFirst = 12;
inline constexpr int GetLast = 13;
inline constexpr int Stat = 15;
inline constexpr int GetPosition = 22;
inline constexpr int GetDirect = 23;
inline constexpr int GetIdentity = 45;
} // namespace DBOp

// What the record-access layer raises where an operation does not answer a
// status: an unknown key number of a table, an unknown operation code, a
// lost connection during a search, a refused delete.
class AccessError : public std::runtime_error
{
public:
    explicit AccessError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

// How the records of one type are made, copied and freed, so that a record
// holding texts is never handled as plain bytes: copies are assignments.
// 'copy' is empty for a type that cannot be copied (old-style objects held
// by a collection with copying off).
struct RecordOps
{
    const std::type_info *type;
    quint16 size;
    void *(*create)();            // a new value-initialised record
    void (*destroy)(void *);
    void (*copy)(void *dest, const void *src);

    template <class R>
    static const RecordOps &of()
    {
        static_assert(std::is_default_constructible_v<R>, "a record is made by value-initialisation");
        static const RecordOps ops{
            &typeid(R), quint16(sizeof(R)), [] { return static_cast<void *>(new R{}); },
            [](void *p) { delete static_cast<R *>(p); }, copyOf<R>()};
        return ops;
    }

private:
    template <class R>
    static constexpr void (*copyOf())(void *, const void *)
    {
        if constexpr (std::is_copy_assignable_v<R>)
            return [](void *d, const void *s) { *static_cast<R *>(d) = *static_cast<const R *>(s); };
        else
            return nullptr;
    }
};

// The record-access object: positions on a row by a numbered key (equal,
// first, last, next, previous, greater, less), hands the row over as a
// fixed-layout record and inserts, updates or deletes rows given as records.
// Key 0 is always the record's ID, the first four bytes of every record.
//
// Records travel in two ways. Insert, Update, SetKeyValues, WriteRecord and
// ReadRecord take the record itself. The positioning operations and the
// deletes take a record reference: the caller's pointer variable. A copying
// implementation fills the buffer it points to; an in-memory collection with
// copying off makes it point to its own element instead. The template
// overloads let a caller pass a typed record pointer directly:
//
//   TRecAktor rec{};
//   rec.ID = 7;
//   if (access->GetEqual(&rec, 0) == DBStatus::Ok) use(rec.Nazwa);
//
// An accessor that knows its record type (Records()) refuses a typed record
// pointer of another type: the typed overloads answer DBStatus::WrongRecord
// and do nothing; a build with assertions (the test build) stops there. The
// void * forms are the implementations' own and are not checked. An accessor
// of a known type (TTableDAccess<R>) refuses another record type already
// when it compiles.
//
// The base gives the key-number store, the file-name store and
// record buffers; every data operation it leaves abstract ends the program
// with run-time error 211.
class TVxlDBAccess : public TOldObject
{
public:
    TVxlDBAccess() = default;
    ~TVxlDBAccess() override = default;

    // Closes when open, frees the file name, the record buffer and
    // the key buffer.
    void Done() override;

    virtual qint16 FreeAccess(int operation, void *&record, int keyNumber);
    virtual qint16 GetEqual(void *&record, int keyNumber);
    virtual qint16 Insert(void *record);
    virtual qint16 Update(void *record);
    virtual qint16 Delete(void *&record);
    virtual qint16 DeleteRecord(void *&record);
    virtual qint16 GetFirst(void *&record, int keyNumber);
    virtual qint16 GetLast(void *&record, int keyNumber);
    virtual qint16 GetPrevious(void *&record, int keyNumber);
    virtual qint16 GetNext(void *&record, int keyNumber);
    virtual qint16 GetPos(void *&position);
    virtual qint16 GoToPos(void *&record, void *position, int keyNumber);
    virtual qint16 Open(const QString &fileSpec);
    virtual qint16 Close(const QString &fileSpec);
    // Chooses the key; the base only stores the number.
    virtual void SetKey(int keyNumber);
    virtual void SetKeyValues(const void *record, int keyNumber);
    virtual quint16 RecordSize() const;
    virtual quint16 KeyBufferSize() const;
    // The type of the accessor's records; nullptr for an accessor whose
    // records are plain bytes of RecordSize (it cannot copy them).
    virtual const RecordOps *Records() const { return nullptr; }
    // Keeps a copy of the first file name given; true when one is kept.
    virtual bool SetFileSpec(const QString &spec);
    virtual void FreeFileSpec();
    // A new record of the accessor's type (Records()), or RecordSize zero
    // bytes, when 'buffer' is null; true when it is not null afterwards.
    virtual bool AllocRecord(void *&buffer);
    virtual void FreeRecord(void *&buffer);
    virtual void WriteRecord(const void *record);
    virtual void ReadRecord(void *record);
    // Hook for error codes (8011, 8024); does nothing.
    virtual void Error(qint16 code);

    template <class R> qint16 GetEqual(R *record, int keyNumber) { return typed(&TVxlDBAccess::GetEqual, record, keyNumber); }
    template <class R> qint16 GetFirst(R *record, int keyNumber) { return typed(&TVxlDBAccess::GetFirst, record, keyNumber); }
    template <class R> qint16 GetLast(R *record, int keyNumber) { return typed(&TVxlDBAccess::GetLast, record, keyNumber); }
    template <class R> qint16 GetNext(R *record, int keyNumber) { return typed(&TVxlDBAccess::GetNext, record, keyNumber); }
    template <class R> qint16 GetPrevious(R *record, int keyNumber) { return typed(&TVxlDBAccess::GetPrevious, record, keyNumber); }
    template <class R> qint16 FreeAccess(int operation, R *record, int keyNumber)
    {
        if (!AcceptsRecord<R>())
            return Status = DBStatus::WrongRecord;
        void *p = record;
        return FreeAccess(operation, p, keyNumber);
    }
    template <class R> qint16 Delete(R *record)
    {
        if (!AcceptsRecord<R>())
            return Status = DBStatus::WrongRecord;
        void *p = record;
        return Delete(p);
    }
    template <class R> qint16 DeleteRecord(R *record)
    {
        if (!AcceptsRecord<R>())
            return Status = DBStatus::WrongRecord;
        void *p = record;
        return DeleteRecord(p);
    }
    template <class R> qint16 Insert(R *record)
    {
        if (!AcceptsRecord<R>())
            return Status = DBStatus::WrongRecord;
        return Insert(static_cast<void *>(record));
    }
    template <class R> qint16 Update(R *record)
    {
        if (!AcceptsRecord<R>())
            return Status = DBStatus::WrongRecord;
        return Update(static_cast<void *>(record));
    }

    qint16 Status = 0;
    void *RecordBuffer = nullptr;
    bool Opened = false;
    void *Source = nullptr;
    int KeyNumber = -1;
    int OpenMode = 0;
    QString TypeName = QStringLiteral("TVxlDBAccess");

protected:
    // Key buffer of KeyBufferSize bytes for the key of the next search.
    QByteArray KeyBuffer;
    bool HasFileSpec = false;
    QString FileSpec;

    // Whether a record of type R may be given to this accessor; a refusal is
    // logged, and stops a build with assertions.
    template <class R>
    bool AcceptsRecord() const
    {
        if constexpr (std::is_void_v<R>)
            return true;
        else
            return AcceptsRecordType(typeid(R));
    }
    bool AcceptsRecordType(const std::type_info &type) const;

private:
    template <class R>
    qint16 typed(qint16 (TVxlDBAccess::*op)(void *&, int), R *record, int keyNumber)
    {
        if (!AcceptsRecord<R>())
            return Status = DBStatus::WrongRecord;
        void *p = record;
        return (this->*op)(p, keyNumber);
    }
};

class TDBAccessCollection;

// A cursor list of a collection: the collection's elements in the order of one
// key. It disposes nothing.
class TCursorList : public TSortedPtrCollection
{
public:
    TCursorList(int keyNumber, TDBAccessCollection *owner, bool duplicates);
    int Compare(void *key1, void *key2) const override;
    void DisposeItem(void *) override {}
    int KeyNo() const { return m_keyNumber; }

private:
    int m_keyNumber;
    TDBAccessCollection *m_owner;
};

// An in-memory table of records held in a sorted master list (Source), with
// one cursor list per key, so that positioning by any key needs no sorting.
// With CopyRecords on (after construction) the elements are copies in
// buffers of the collection's own; off, they are the callers' records and a
// positioning makes the caller's pointer refer to the element itself. A
// change to an element shows at once, but it moves in the cursor lists only
// through Update.
//
// Statuses: 0 done; 1 empty list, no current element, a duplicate key 0 on
// insert, a null record, a move beyond either end (the position stays);
// 8 GetPos/GoToPos without the element; 8014 Update could not remove the old
// element; 8024 no element with that key (also through Error).
//
// All collections share one re-entrant lock for their searches and moves.
class TDBAccessCollection : public TVxlDBAccess
{
public:
    // Init over 'source', which the collection disposes when 'ownsSource'.
    // Call Build() before use (the virtual key count and comparisons of a
    // derived type are not reachable from the constructor).
    TDBAccessCollection(TSortedPtrCollection *source, bool ownsSource);
    ~TDBAccessCollection() override;
    // Builds the cursor lists and chooses key 0; false when the key buffer
    // cannot be had (Error(8011)).
    bool Build();

    void Done() override;

    using TVxlDBAccess::Delete;
    using TVxlDBAccess::DeleteRecord;
    using TVxlDBAccess::FreeAccess;
    using TVxlDBAccess::GetEqual;
    using TVxlDBAccess::GetFirst;
    using TVxlDBAccess::GetLast;
    using TVxlDBAccess::GetNext;
    using TVxlDBAccess::GetPrevious;
    using TVxlDBAccess::Insert;
    using TVxlDBAccess::Update;

    qint16 FreeAccess(int operation, void *&record, int keyNumber) override;
    qint16 GetEqual(void *&record, int keyNumber) override;
    qint16 Insert(void *record) override;
    qint16 Update(void *record) override;
    qint16 Delete(void *&record) override;
    qint16 DeleteRecord(void *&record) override;
    qint16 GetFirst(void *&record, int keyNumber) override;
    qint16 GetLast(void *&record, int keyNumber) override;
    qint16 GetPrevious(void *&record, int keyNumber) override;
    qint16 GetNext(void *&record, int keyNumber) override;
    qint16 GetPos(void *&position) override;
    qint16 GoToPos(void *&record, void *position, int keyNumber) override;
    qint16 Open(const QString &fileSpec) override;
    qint16 Close(const QString &fileSpec) override;
    void SetKey(int keyNumber) override;
    void SetKeyValues(const void *record, int keyNumber) override;
    quint16 KeyBufferSize() const override { return RecordSize(); }
    void WriteRecord(const void *record) override;
    void ReadRecord(void *record) override;

    virtual void InitKeyCount();
    // Order of two elements by a key: -1, 0 or 1. The base orders key 0 by the
    // signed 32-bit integers that follow the first four bytes of each element.
    virtual int CompareRecords(int keyNumber, const void *a, const void *b) const;
    virtual void FreeSource();
    // With CopyRecords: copies the record into the target buffer (by the
    // record type's assignment; a collection without a record type copies
    // nothing); without: makes the target refer to the source record.
    virtual void CopyRecord(const void *source, void *&target);

    // The number of elements in the current cursor list.
    int GetCount() const;
    void SetCopyRecords(bool on) { CopyRecords = on; }

    int CurrentIndex = -1;
    int KeyCount = 1;
    quint8 CollectionState = 0;
    bool OwnsSource = false;
    TSortedPtrCollection *KeyLists = nullptr;
    TSortedPtrCollection *CurrentKeyList = nullptr;
    bool CopyRecords = true;

protected:
    TSortedPtrCollection *master() const { return static_cast<TSortedPtrCollection *>(Source); }
    // Finds the first element equal to the key buffer; false with the
    // insertion point when none.
    bool Search(TSortedPtrCollection *list, int &index) const;
    // The key buffer, and what a search compares with: the buffer, or for a
    // type whose SetKeyValues points at the caller's record, that record.
    void *KeyElement = nullptr;
    const void *KeyProbe = nullptr;

private:
    qint16 removeElement(void *element, bool dispose);
    TCursorList *listOf(int keyNumber) const;
    // Copies one record over another by the record type; false without one.
    bool copyRecordData(void *dest, const void *src) const;
};

// A collection of records of type R: its buffers are R objects (made with
// new R{}, freed with delete, so a master list it owns disposes its items so
// too) and its copies are assignments of R.
template <class R>
class TRecordCollection : public TDBAccessCollection
{
public:
    using TDBAccessCollection::TDBAccessCollection;
    // The key buffer is an R: freed here, while Records() still says so.
    ~TRecordCollection() override { FreeRecord(KeyElement); }
    quint16 RecordSize() const override { return quint16(sizeof(R)); }
    const RecordOps *Records() const override { return &RecordOps::of<R>(); }
};

} // namespace vask::db
