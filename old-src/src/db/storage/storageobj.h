#pragma once

// Storage objects: the persistence layer of the document objects that are
// built in memory and saved in one go (a delivery and its positions, an order
// and its lines, ...). One object holds one row of one table as a record
// buffer, the record accessor of that table and a state saying what the next
// save has to do with the row. A header additionally holds its lines in a
// child list ordered by ID and the lines removed since the last save in a
// deleted list.
//
// A concrete type derives from TRecStorage, naming its record type and its
// base, and for a header supplies LoadPoz; a line type overrides
// SetParentIDInRec to copy the header's ID into its reference field:
//
//   class TDostawaPoz : public TRecStorage<TRecPozDost, TPozStorageObj>
//   {
//   public:
//       explicit TDostawaPoz(TStorageAccess &pool) : TRecStorage(pool, kPozDostId) {}
//       void SetParentIDInRec(qint32 parentId) override { Rec->NaglID = parentId; }
//   };
//   class TDostawa : public TRecStorage<TRecNaglDost, TComplexStorageObj>
//   {
//   public:
//       explicit TDostawa(TStorageAccess &pool) : TRecStorage(pool, kNaglDostId) {}
//       void LoadPoz() override
//       {
//           LoadPozByRef(kPozDostId, 1, &TRecPozDost::NaglID,
//                        [this](qint32 id) { auto *p = new TDostawaPoz(Pool()); p->InitID(id); return p; });
//       }
//   };
//
//   OldObjectPtr<TDostawa> doc(new TDostawa(pool));
//   doc->InitID(17);                 // header and its lines
//   ...edit, AddPoz, Modified, Delete...
//   if (doc->Update() != DBStatus::Ok) tell the user; the document is as before the save
//
// Construction is two-step, as the Init of the old-style objects: the C++
// constructor only stores the pool, one of the Init... calls then fills the
// object (it calls virtual operations, which a C++ constructor could not).
// Dispose with Free (or hold in an OldObjectPtr): Done releases the buffer and
// the accessor.
//
// Saving: Update or Insert of a header writes the header row, then the changed
// and new lines in ID order, then the deletions in the order the lines were
// deleted, all in one database transaction (a savepoint inside an open one).
// The lines' writes are sent together in one round trip (libpq pipeline
// mode), and no row gets a savepoint of its own: a failure undoes the whole.
// When any write fails the transaction is rolled back and every object keeps
// the state, ID and buffer it had before the save, so the user can retry; the
// failing status is answered and LastError() tells why.

#include "core/util/oldobject.h"
#include "core/util/ptrcollection.h"
#include "db/records/vxldbaccess.h"

#include <QSqlDatabase>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <vector>

namespace vask::db {

// Where storage objects take the accessors of their tables from, by
// record-access table id, and give them back. The database manager is the
// real one; a private accessor is kept apart from the shared one.
class TStorageAccess
{
public:
    virtual ~TStorageAccess() = default;
    virtual TVxlDBAccess *GetAccess(quint16 dbaId) = 0;
    virtual TVxlDBAccess *GetPrivateAccess(quint16 dbaId) = 0;
    virtual void ReleaseAccessObj(TVxlDBAccess *access) = 0;
    virtual void ReleasePrivateAccessObj(TVxlDBAccess *access) = 0;
};

namespace StorageState {
inline constexpr quint16 Loaded = 1;   // the buffer holds the row as read
inline constexpr quint16 Modified = 2; // the row exists and the buffer was changed
inline constexpr quint16 Deleted = 4;  // the row exists and is to be deleted
inline constexpr quint16 New = 8;      // the row is to be inserted
} // namespace StorageState

// AccessMode values.
namespace StorageAccessMode {
inline constexpr qint32 Shared = 0;
inline constexpr qint32 Private = -2;
inline constexpr qint32 None = -1; // nothing to give back
} // namespace StorageAccessMode

class TComplexStorageObj;

// One row of one table. The record's first field is its ID (key 0).
class TStorageObj : public TOldObject
{
public:
    explicit TStorageObj(TStorageAccess &pool);
    ~TStorageObj() override = default;

    // The record is read by ID; a missing row still gives state 1 with a
    // buffer that is zero but for the ID (ask ReadRec to know).
    virtual void InitID(qint32 id);
    virtual void InitIDPrivate(qint32 id);
    // A copy of the given record, to be inserted (state 8).
    virtual void InitFromRec(const void *rec);
    virtual void InitFromRecPrivate(const void *rec);
    // A zeroed record with ID 0, to be inserted (state 8).
    virtual void InitNew();

    // Frees the buffer and gives the accessor back; safe to run twice.
    void Done() override;

    // Each answers the accessor's status (DBStatus::Ok when done). None of
    // them changes State except Reload.
    virtual qint16 Update();
    // Inserts the record as it is and takes the stored ID back.
    virtual qint16 Insert();
    // Deletes the row whose ID the buffer holds; a row already gone is done.
    virtual qint16 Remove();
    // Reads the row again; state 1.
    virtual qint16 Reload();
    // A new object (state 8) is inserted with ID 0, so the table's key
    // trigger gives it the next ID; any other one with the ID its record holds.
    qint16 InsertNew();

    virtual qint16 ReadRec(void *rec);
    virtual qint16 InsertRec(void *rec);
    virtual qint16 UpdateRec(void *rec);
    virtual qint16 DeleteRec(void *rec);

    // The shared accessor of the type's table.
    virtual void GetAccess(TVxlDBAccess *&access) = 0;
    // A private accessor; a type built without private constructors does not
    // supply it, and calling it ends the program (run-time error 211).
    virtual void GetPrivateAccess(TVxlDBAccess *&access);
    // Gives the accessor back where AccessMode says and clears it; nothing
    // when it is already clear. A type holding more resources overrides it,
    // calls this and then frees them.
    virtual void ReleaseAccess(TVxlDBAccess *&access);
    virtual void SetRecPtr(void *p) = 0;
    // A new zeroed record in 'buffer', announced with SetRecPtr.
    virtual void AllocBuffer(void *&buffer);
    virtual void FreeBuffer(void *&buffer);
    virtual quint16 RecSize() const = 0;
    virtual void SetIDInRec(qint32 id, void *rec);
    virtual void GetIDFromRec(qint32 &id, const void *rec);

    // The type of the object's record (TRecStorage gives it). The record
    // memory below follows it: a new record is value-initialised (zero), a
    // copy is an assignment, never a copy of bytes.
    virtual const RecordOps &RecOps() const = 0;
    virtual void *NewRec() const;
    virtual void DisposeRec(void *rec) const;
    virtual void CopyRec(void *dest, const void *src) const;

    // The connection a save runs its transaction on: the accessor's table
    // session; invalid for accessors without one.
    virtual QSqlDatabase SaveSession() const;

    // Why the last failing write failed (empty after a success).
    const QString &LastError() const { return m_lastError; }

    TStorageAccess &Pool() const { return m_pool; }

    TVxlDBAccess *Access = nullptr;
    qint32 ID = 0;
    quint16 State = 0;
    void *Buffer = nullptr;
    qint32 AccessMode = StorageAccessMode::Shared;

protected:
    void SetLastError(const QString &text) { m_lastError = text; }
    // The accessor's explanation of a failed status.
    QString AccessorError(qint16 status) const;

private:
    void InitWith(qint32 mode, const std::function<void()> &fill, quint16 state);

    TStorageAccess &m_pool;
    QString m_lastError;
};

// A record that can belong to a header.
class TPozStorageObj : public TStorageObj
{
public:
    using TStorageObj::TStorageObj;

    // With a parent: the parent's ModifiedPoz; alone: state 1 becomes 2.
    void Modified();
    // With a parent: the parent's DeletePoz (a new line is disposed there, so
    // the caller must not use it afterwards). Alone: a new object gives its
    // buffer and accessor back at once (it stays the caller's to dispose), any
    // other one takes state 4; nothing writes it, the caller calls Remove.
    void Delete();

    // Copy the header's ID into the record's reference to it; called before
    // every write of a line that has a parent.
    virtual void SetParentIDInRec(qint32 parentId);

    // A header's save sends its lines' writes together, each built from the
    // line's record alone (SetParentIDInRec, then the record as it is), and
    // does not call their Insert and Update. A line type whose writes must
    // do more answers true and is written through its own Insert, Update
    // and Remove, in its place among the others.
    virtual bool WritesAlone() const;

    // With a parent its ID goes into the record first; Insert is InsertNew.
    qint16 Insert() override;
    qint16 Update() override;

    TComplexStorageObj *Parent = nullptr;
};

// The child list: lines ordered by their ID, no two with the same ID. It owns
// its lines.
class TPozList : public TSortedPtrCollection
{
public:
    TPozList(int aLimit, int aDelta);
    int Compare(void *key1, void *key2) const override;
    // The key of a line is the address of its ID.
    void *ItemKey(void *item) const override;

    static TPozStorageObj *Poz(void *item);
    static void *Item(TPozStorageObj *poz);
    TPozStorageObj *PozAt(int index) const { return Poz(ItemAt(index)); }
    int IndexOfPoz(TPozStorageObj *poz) const { return IndexOfItem(Item(poz)); }
};

// A header with its lines.
class TComplexStorageObj : public TStorageObj
{
public:
    using TStorageObj::TStorageObj;

    // The lists are created after the record; InitID, InitIDPrivate,
    // InitFromRecLoad and InitFromRecPrivate also load the lines.
    void InitID(qint32 id) override;
    void InitIDPrivate(qint32 id) override;
    void InitFromRec(const void *rec) override;
    void InitFromRecLoad(const void *rec);
    void InitFromRecPrivate(const void *rec) override;
    void InitNew() override;

    // Disposes the deleted lines (their rows untouched), the lines, then the record.
    void Done() override;
    // The header row, then SavePoz's writes, in one transaction.
    qint16 Update() override;
    // The header row inserted (its ID taken back), then the lines.
    qint16 Insert() override;
    // Deletes the rows of the lines, of the lines already deleted and not
    // yet saved, and the header row, in one transaction; then disposes the
    // lines. On failure nothing is deleted and the document stays as it was.
    qint16 Remove() override;
    // Reads the header again and reloads the lines; unsaved additions and
    // changes of lines are lost, the deleted list is kept.
    qint16 Reload() override;

    // A TPozList by default.
    virtual void CreatePozList(TPozList *&list);
    virtual void CreateDeletedList(TPtrCollection *&list);
    // Reads the lines of the header; the base has none.
    virtual void LoadPoz();

    // Takes the line (the header owns it from now on): a new line gets the
    // next temporary ID. 0 added; 1 a line with that ID is already there
    // (the caller keeps it).
    qint16 AddPoz(TPozStorageObj *child);
    // One below the lowest line ID, and never above -1.
    qint32 NewPozID() const;
    // A new line is disposed at once; any other moves to the deleted list in
    // state 4.
    void DeletePoz(TPozStorageObj *child);
    // State 1 becomes 2; the line is re-filed by its ID.
    void ModifiedPoz(TPozStorageObj *child);
    // The lines' writes alone (in their own transaction): lines in state 2
    // updated (they stay 2), lines in state 8 inserted (they become 1), then
    // the deleted lines' rows deleted and the deleted list emptied.
    qint16 SavePoz();
    bool HasPoz() const;

    TPozList *PozList = nullptr;
    TPtrCollection *DeletedList = nullptr;

protected:
    // For LoadPoz: the IDs of the rows of table 'childTableId' whose reference
    // 'parentRef' is this header's ID, walked by the key 'keyNumber' on that
    // reference from its first row of this header (stopping at the first row
    // of another header); then each
    // line is made by 'makeChild' (which runs its InitID) and added.
    template <class ChildRec>
    void LoadPozByRef(quint16 childTableId, int keyNumber, qint32 ChildRec::*parentRef,
                      const std::function<TPozStorageObj *(qint32 id)> &makeChild)
    {
        std::vector<qint32> ids;
        TVxlDBAccess *access = Pool().GetAccess(childTableId);
        if (access) {
            ChildRec r{};
            r.*parentRef = ID;
            // The key may go on past the reference (NaglID;ID): start at the
            // first row of this header rather than at an exact match.
            qint16 st = access->FreeAccess(DBOp::GetGreaterOrEqual, &r, keyNumber);
            while (st == DBStatus::Ok && r.*parentRef == ID) {
                ids.push_back(r.ID);
                st = access->GetNext(&r, keyNumber);
            }
            Pool().ReleaseAccessObj(access);
        }
        for (qint32 id : ids) {
            TPozStorageObj *child = makeChild(id);
            if (child && AddPoz(child) != DBStatus::Ok)
                child->Free();
        }
    }

private:
    struct Saved
    {
        TStorageObj *obj;
        qint32 id;
        quint16 state;
        void *rec;
    };
    class Snapshot;
    void CreateLists();
    void DisposeAllPoz();
    // Writes the lines; states change as they are written, the deleted list
    // is left for FinishSave.
    qint16 WritePoz();
    qint16 SaveWith(const std::function<qint16()> &writeHeader);
    void ResortPoz();
};

// The record-typed part of a concrete storage type: R is the table record
// (its first field qint32 ID), Base one of the three storage objects, and
// the table id names the accessor taken from the pool.
template <class R, class Base>
class TRecStorage : public Base
{
public:
    TRecStorage(TStorageAccess &pool, quint16 dbaId) : Base(pool), DBAId(dbaId) {}

    void GetAccess(TVxlDBAccess *&access) override { access = this->Pool().GetAccess(DBAId); }
    void GetPrivateAccess(TVxlDBAccess *&access) override { access = this->Pool().GetPrivateAccess(DBAId); }
    void SetRecPtr(void *p) override { Rec = static_cast<R *>(p); }
    quint16 RecSize() const override { return quint16(sizeof(R)); }
    void SetIDInRec(qint32 id, void *rec) override { static_cast<R *>(rec)->ID = id; }
    void GetIDFromRec(qint32 &id, const void *rec) override { id = static_cast<const R *>(rec)->ID; }
    const RecordOps &RecOps() const override { return RecordOps::of<R>(); }

    const quint16 DBAId;
    R *Rec = nullptr;
};

} // namespace vask::db
