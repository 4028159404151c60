/*
 * Carries one table row per object between a record buffer and its accessor, and saves a header
 * with its lines as one unit. An Init call allocates the buffer, takes the accessor and fills the
 * record; the State it leaves decides what the next save writes. A header's save copies the
 * objects, opens a transaction, writes the header row and then the lines, and commits. On failure
 * the transaction is rolled back and the copies are put back. The header goes first because its ID
 * is copied into each line just before that line is written.
 */
#include "db/storage/storageobj.h"

#include "db/records/oracledaccess.h"
#include "db/sql/pipeline.h"
#include "db/sql/transaction.h"

#include <cstring>
#include <exception>
#include <optional>

namespace vask::db {

// --- TStorageObj ------------------------------------------------------------

TStorageObj::TStorageObj(TStorageAccess &pool)
    : m_pool(pool)
{
}

// The order matters: fill works on the buffer and may read through the accessor, so both must be
// in place before it runs. AccessMode is kept so that ReleaseAccess later gives the accessor back
// to the pool it came from.
void TStorageObj::InitWith(qint32 mode, const std::function<void()> &fill, quint16 state)
{
    AccessMode = mode;
    AllocBuffer(Buffer);
    if (mode == StorageAccessMode::Private)
        GetPrivateAccess(Access);
    else
        GetAccess(Access);
    fill();
    State = state;
}

void TStorageObj::InitID(qint32 id)
{
    ID = id;
    InitWith(StorageAccessMode::Shared, [this] {
        SetIDInRec(ID, Buffer);
        ReadRec(Buffer);
    }, StorageState::Loaded);
}

void TStorageObj::InitIDPrivate(qint32 id)
{
    ID = id;
    InitWith(StorageAccessMode::Private, [this] {
        SetIDInRec(ID, Buffer);
        ReadRec(Buffer);
    }, StorageState::Loaded);
}

void TStorageObj::InitFromRec(const void *rec)
{
    InitWith(StorageAccessMode::Shared, [this, rec] {
        // With a null rec the buffer stays as allocated, zeroed, and the ID read from it is 0.
        if (rec)
            CopyRec(Buffer, rec);
        GetIDFromRec(ID, Buffer);
    }, StorageState::New);
}

void TStorageObj::InitFromRecPrivate(const void *rec)
{
    InitWith(StorageAccessMode::Private, [this, rec] {
        if (rec)
            CopyRec(Buffer, rec);
        GetIDFromRec(ID, Buffer);
    }, StorageState::New);
}

void TStorageObj::InitNew()
{
    InitWith(StorageAccessMode::Shared, [this] { GetIDFromRec(ID, Buffer); }, StorageState::New);
}

void TStorageObj::Done()
{
    // FreeBuffer and ReleaseAccess both clear their pointer, so a second run finds nothing left to
    // free.
    FreeBuffer(Buffer);
    ReleaseAccess(Access);
    TOldObject::Done();
}

qint16 TStorageObj::Update()
{
    return UpdateRec(Buffer);
}

qint16 TStorageObj::Insert()
{
    const qint16 st = InsertRec(Buffer);
    // The ID is taken back whatever the status; when a header's save fails, its snapshot restores
    // the old one.
    if (Buffer)
        GetIDFromRec(ID, Buffer);
    return st;
}

qint16 TStorageObj::InsertNew()
{
    // A temporary negative ID must not reach the table, so a new record is sent with ID 0.
    if (State == StorageState::New && Buffer) {
        ID = 0;
        SetIDInRec(ID, Buffer);
    }
    // Called by its qualified name because TPozStorageObj::Insert itself calls InsertNew, and a
    // virtual call would recurse without end. For the same reason InsertNew on a header writes the
    // header row alone, without its lines.
    return TStorageObj::Insert();
}

qint16 TStorageObj::Remove()
{
    return DeleteRec(Buffer);
}

qint16 TStorageObj::Reload()
{
    // State becomes Loaded even when the read fails, so only the returned status tells whether the
    // buffer holds the row.
    const qint16 st = ReadRec(Buffer);
    State = StorageState::Loaded;
    return st;
}

QString TStorageObj::AccessorError(qint16 status) const
{
    // The accessor's own message comes first. Without one, a missing row is named by its ID, and
    // any other status is given as its number.
    if (const auto *o = dynamic_cast<const TOracleDAccess *>(Access)) {
        if (o->LastWriteError().isError())
            return o->LastWriteError().message;
    }
    if (status == DBStatus::KeyNotFound)
        return QStringLiteral("Brak rekordu o ID %1").arg(ID);
    return QStringLiteral("Status %1").arg(status);
}

// The four record operations answer a status even where the accessor raises
// (a refused delete, a lost connection), so a save can report and roll back.
qint16 TStorageObj::ReadRec(void *rec)
{
    if (!Access || !rec)
        return DBStatus::NotPossible;
    try {
        void *p = rec;
        // Key 0 is the record's ID, so the caller must have put the ID into rec before the read.
        return Access->GetEqual(p, 0);
    } catch (const std::exception &e) {
        SetLastError(QString::fromUtf8(e.what()));
        return DBStatus::IoError;
    }
}

namespace {
// Runs one write and turns an exception into a status. The error text is filled only for a missing
// accessor or record and for an exception; when op merely answers a failing status it stays empty,
// and the caller then asks AccessorError.
template <class Op>
qint16 guardedWrite(TVxlDBAccess *access, void *rec, QString &error, Op op)
{
    if (!access || !rec) {
        error = QStringLiteral("Brak dostępu do tabeli");
        return DBStatus::NotPossible;
    }
    try {
        return op();
    } catch (const std::exception &e) {
        error = QString::fromUtf8(e.what());
        return DBStatus::WriteRefused;
    }
}
} // namespace

qint16 TStorageObj::InsertRec(void *rec)
{
    QString error;
    const qint16 st = guardedWrite(Access, rec, error, [&] { return Access->Insert(rec); });
    // Success clears the last error, so text from an earlier failure does not outlive a write that
    // worked.
    SetLastError(st == DBStatus::Ok ? QString() : (error.isEmpty() ? AccessorError(st) : error));
    return st;
}

qint16 TStorageObj::UpdateRec(void *rec)
{
    QString error;
    const qint16 st = guardedWrite(Access, rec, error, [&] { return Access->Update(rec); });
    SetLastError(st == DBStatus::Ok ? QString() : (error.isEmpty() ? AccessorError(st) : error));
    return st;
}

qint16 TStorageObj::DeleteRec(void *rec)
{
    QString error;
    const qint16 st = guardedWrite(Access, rec, error, [&] {
        void *p = rec;
        return Access->Delete(p);
    });
    SetLastError(st == DBStatus::Ok ? QString() : (error.isEmpty() ? AccessorError(st) : error));
    return st;
}

void TStorageObj::GetPrivateAccess(TVxlDBAccess *&)
{
    // Reached only by a type that asks for private access without overriding this; TRecStorage
    // supplies its own.
    AbstractError();
}

void TStorageObj::ReleaseAccess(TVxlDBAccess *&access)
{
    if (!access)
        return;
    // With AccessMode None neither branch runs: nothing goes back to the pool, but the pointer is
    // still cleared.
    if (AccessMode == StorageAccessMode::Private)
        m_pool.ReleasePrivateAccessObj(access);
    else if (AccessMode == StorageAccessMode::Shared)
        m_pool.ReleaseAccessObj(access);
    access = nullptr;
}

void TStorageObj::AllocBuffer(void *&buffer)
{
    buffer = NewRec();
    // A concrete type keeps a typed pointer to the same memory, so it must be told about each new
    // buffer, and in FreeBuffer that the buffer is gone.
    SetRecPtr(buffer);
}

void TStorageObj::FreeBuffer(void *&buffer)
{
    if (!buffer)
        return;
    DisposeRec(buffer);
    buffer = nullptr;
    SetRecPtr(nullptr);
}

void TStorageObj::SetIDInRec(qint32 id, void *rec)
{
    // Relies on the ID being the first field of the record. TRecStorage overrides this pair and
    // goes through the typed field instead.
    if (rec)
        std::memcpy(rec, &id, sizeof id);
}

void TStorageObj::GetIDFromRec(qint32 &id, const void *rec)
{
    if (rec)
        std::memcpy(&id, rec, sizeof id);
}

void *TStorageObj::NewRec() const
{
    return RecOps().create();
}

void TStorageObj::DisposeRec(void *rec) const
{
    RecOps().destroy(rec);
}

void TStorageObj::CopyRec(void *dest, const void *src) const
{
    const RecordOps &ops = RecOps();
    // A record type may have no copy operation, in which case dest is left unchanged.
    if (ops.copy && dest != src)
        ops.copy(dest, src);
}

QSqlDatabase TStorageObj::SaveSession() const
{
    // Only an accessor with a table has a session. The invalid database answered otherwise makes a
    // save run without a transaction.
    if (const auto *o = dynamic_cast<const TOracleDAccess *>(Access); o && o->Table)
        return o->Table->Session();
    return {};
}

// --- TPozStorageObj ---------------------------------------------------------

void TPozStorageObj::Modified()
{
    if (Parent) {
        Parent->ModifiedPoz(this);
        return;
    }
    // A New line stays New when edited, so the save inserts it instead of updating a row that does
    // not exist yet.
    if (State == StorageState::Loaded)
        State = StorageState::Modified;
}

void TPozStorageObj::Delete()
{
    if (Parent) {
        Parent->DeletePoz(this);
        return;
    }
    if (State == StorageState::New) {
        // The cleared buffer and accessor make a later Done harmless, so the owner can still
        // dispose the object as usual.
        FreeBuffer(Buffer);
        ReleaseAccess(Access);
    } else {
        State = StorageState::Deleted;
    }
}

void TPozStorageObj::SetParentIDInRec(qint32)
{
}

qint16 TPozStorageObj::Insert()
{
    // By the time a header writes its lines, Parent->ID is the stored ID of the header row, since
    // that row was written first.
    if (Parent && Buffer)
        SetParentIDInRec(Parent->ID);
    return InsertNew();
}

qint16 TPozStorageObj::Update()
{
    if (Parent && Buffer)
        SetParentIDInRec(Parent->ID);
    return TStorageObj::Update();
}

// --- TPozList ---------------------------------------------------------------

TPozList::TPozList(int aLimit, int aDelta)
    : TSortedPtrCollection(aLimit, aDelta)
{
    // AddPoz depends on IDs being unique: it refuses a line whose ID FindKey already finds.
    SetDuplicates(false);
}

int TPozList::Compare(void *key1, void *key2) const
{
    const qint32 a = *static_cast<const qint32 *>(key1);
    const qint32 b = *static_cast<const qint32 *>(key2);
    // Compared rather than subtracted, because a difference such as -2147483648 minus 1 does not
    // fit in 32 bits.
    return a < b ? -1 : (a > b ? 1 : 0);
}

void *TPozList::ItemKey(void *item) const
{
    return &Poz(item)->ID;
}

TPozStorageObj *TPozList::Poz(void *item)
{
    // The list holds untyped pointers made from TOldObject pointers, so the way back must pass
    // through the same type. Put lines in with Item and take them out with Poz, never with a
    // direct cast.
    return static_cast<TPozStorageObj *>(static_cast<TOldObject *>(item));
}

void *TPozList::Item(TPozStorageObj *poz)
{
    return static_cast<TOldObject *>(poz);
}

// --- TComplexStorageObj -----------------------------------------------------

namespace {

// The save's transaction, or none for accessors without a session.
bool openSaveTransaction(const QSqlDatabase &session, std::optional<Transaction> &tx, QString &error)
{
    // Answers true with tx left empty when there is no open session; the callers test tx before
    // they commit or roll back.
    if (!session.isValid() || !session.isOpen())
        return true;
    settleConnection(session);
    tx.emplace(session);
    if (tx->isActive())
        return true;
    error = tx->error().message;
    return false;
}

// For the length of a save whose failure rolls everything back: the
// accessors write without a savepoint per row.
class UnguardedWrites
{
public:
    UnguardedWrites() = default;
    UnguardedWrites(const UnguardedWrites &) = delete;
    UnguardedWrites &operator=(const UnguardedWrites &) = delete;
    ~UnguardedWrites()
    {
        // Runs on every way out of the save, exceptions included, so an accessor that goes on
        // being used elsewhere gets its former setting back.
        for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it)
            it->first->SetGuardedWrites(it->second);
    }
    void add(TVxlDBAccess *access)
    {
        auto *o = dynamic_cast<TOracleDAccess *>(access);
        if (!o)
            return;
        // One shared accessor may serve many lines; it is recorded once, with the setting it had
        // before this save.
        for (const auto &s : m_saved)
            if (s.first == o)
                return;
        m_saved.push_back({o, o->GuardedWrites()});
        o->SetGuardedWrites(false);
    }

private:
    std::vector<std::pair<TOracleDAccess *, bool>> m_saved;
};

} // namespace

// The ID, state and record of every object a save may change, put back when
// the save fails.
class TComplexStorageObj::Snapshot
{
public:
    void add(TStorageObj *obj)
    {
        if (!obj || !obj->Buffer)
            return;
        // The copy is made through the object's record operations, so fields that own memory, such
        // as strings, are copied properly and not byte by byte.
        void *copy = obj->NewRec();
        obj->CopyRec(copy, obj->Buffer);
        m_saved.push_back({obj, obj->ID, obj->State, copy});
    }
    void restore()
    {
        for (auto &s : m_saved) {
            // Copies into the existing buffer instead of swapping pointers, so the typed record
            // pointer of the object stays valid.
            if (s.obj->Buffer)
                s.obj->CopyRec(s.obj->Buffer, s.rec);
            s.obj->ID = s.id;
            s.obj->State = s.state;
        }
    }
    // Before any of the objects is disposed.
    void discard()
    {
        // The record type is known only to the object, so the objects must still be alive here.
        // The cleared list makes the destructor's second call do nothing.
        for (auto &s : m_saved)
            s.obj->DisposeRec(s.rec);
        m_saved.clear();
    }
    ~Snapshot() { discard(); }

private:
    std::vector<Saved> m_saved;
};

// Expects both list pointers to be null, since it overwrites them; an object therefore goes
// through one Init call in its life.
void TComplexStorageObj::CreateLists()
{
    CreatePozList(PozList);
    CreateDeletedList(DeletedList);
}

void TComplexStorageObj::InitID(qint32 id)
{
    // The record comes first because loading the lines needs the header's ID, and the lists come
    // before LoadPoz because AddPoz refuses a line while there is no list.
    TStorageObj::InitID(id);
    CreateLists();
    LoadPoz();
}

void TComplexStorageObj::InitIDPrivate(qint32 id)
{
    TStorageObj::InitIDPrivate(id);
    CreateLists();
    LoadPoz();
}

void TComplexStorageObj::InitFromRec(const void *rec)
{
    TStorageObj::InitFromRec(rec);
    CreateLists();
}

void TComplexStorageObj::InitFromRecLoad(const void *rec)
{
    TStorageObj::InitFromRec(rec);
    CreateLists();
    LoadPoz();
}

void TComplexStorageObj::InitFromRecPrivate(const void *rec)
{
    TStorageObj::InitFromRecPrivate(rec);
    CreateLists();
    LoadPoz();
}

void TComplexStorageObj::InitNew()
{
    TStorageObj::InitNew();
    CreateLists();
}

void TComplexStorageObj::Done()
{
    // Both lists go before the header's own buffer and accessor, and are cleared so that a second
    // Done skips them.
    if (DeletedList) {
        DeletedList->Free();
        DeletedList = nullptr;
    }
    if (PozList) {
        PozList->Free();
        PozList = nullptr;
    }
    TStorageObj::Done();
}

void TComplexStorageObj::CreatePozList(TPozList *&list)
{
    list = new TPozList(20, 10);
}

void TComplexStorageObj::CreateDeletedList(TPtrCollection *&list)
{
    list = new TPtrCollection(15, 5);
}

void TComplexStorageObj::LoadPoz()
{
}

bool TComplexStorageObj::HasPoz() const
{
    return PozList && PozList->Count() > 0;
}

qint32 TComplexStorageObj::NewPozID() const
{
    qint32 id = -1;
    if (!PozList)
        return id;
    for (int i = 0; i < PozList->Count(); ++i) {
        const qint32 childId = PozList->PozAt(i)->ID;
        if (childId <= id)
            id = childId - 1;
    }
    return id;
}

qint16 TComplexStorageObj::AddPoz(TPozStorageObj *child)
{
    if (!child || !PozList)
        return DBStatus::NotPossible;
    child->Parent = this;
    // The temporary ID goes into both the object and its record, so the list key and the buffer
    // agree. Lines in other states keep the ID they were read with.
    if (child->State == StorageState::New) {
        child->ID = NewPozID();
        child->SetIDInRec(child->ID, child->Buffer);
    }
    int index = 0;
    // FindKey also sets index to the place where the line belongs, which InsertAt needs to keep
    // the order.
    if (PozList->FindKey(&child->ID, index)) {
        // Not ours: the caller keeps it, so it must not point at this header.
        child->Parent = nullptr;
        return DBStatus::NotPossible;
    }
    PozList->InsertAt(index, TPozList::Item(child));
    return DBStatus::Ok;
}

void TComplexStorageObj::DeletePoz(TPozStorageObj *child)
{
    if (!child || !PozList)
        return;
    // A line that is not in this header's list is left untouched.
    const int index = PozList->IndexOfPoz(child);
    if (index < 0)
        return;
    PozList->RemoveAt(index);
    // A New line has no row to delete, so nothing of it is kept for the save.
    if (child->State == StorageState::New) {
        child->Free();
        return;
    }
    // The line stays owned by the header, through the deleted list, until a save has deleted its
    // row.
    child->State = StorageState::Deleted;
    DeletedList->Add(TPozList::Item(child));
}

void TComplexStorageObj::ModifiedPoz(TPozStorageObj *child)
{
    if (!child)
        return;
    if (child->State == StorageState::Loaded)
        child->State = StorageState::Modified;
    if (!PozList)
        return;
    const int index = PozList->IndexOfPoz(child);
    if (index < 0)
        return;
    // Taken out and put in again at the place FindKey gives, in case its ID no longer fits its old
    // position.
    PozList->RemoveAt(index);
    int at = 0;
    PozList->FindKey(&child->ID, at);
    PozList->InsertAt(at, TPozList::Item(child));
}

// Needed after a save, because inserted lines trade their temporary ID for a stored one. If lines
// -1 and 5 are saved and -1 becomes 101, the list would stand as 101, 5 until it is filed again as
// 5, 101.
void TComplexStorageObj::ResortPoz()
{
    if (!PozList)
        return;
    std::vector<TPozStorageObj *> all;
    for (int i = 0; i < PozList->Count(); ++i)
        all.push_back(PozList->PozAt(i));
    // Takes the lines out without disposing them; the vector holds them until they are filed
    // again.
    PozList->RemoveAll();
    for (TPozStorageObj *p : all) {
        int at = 0;
        PozList->FindKey(&p->ID, at);
        PozList->InsertAt(at, TPozList::Item(p));
    }
}

void TComplexStorageObj::DisposeAllPoz()
{
    if (PozList)
        PozList->FreeAllItems();
}

namespace {

// The writes of a document's lines, sent together: each line's statement goes
// into one pipeline, and the answers are taken in the order of the lines.
class LineWrites
{
public:
    enum Kind { Insert, Update, Delete };

    explicit LineWrites(const QSqlDatabase &session) : m_session(session), m_pipe(session) {}

    // The line's accessor, when its write can go with the others.
    TOracleDAccess *accessOf(TPozStorageObj *line) const
    {
        // Null means the line must be written through its own methods. A pipeline runs on a single
        // connection, so a line whose table uses another one cannot join it.
        auto *o = dynamic_cast<TOracleDAccess *>(line->Access);
        if (!o || !o->Table || !line->Buffer || line->WritesAlone() || !m_session.isValid()
            || o->Table->Session().connectionName() != m_session.connectionName())
            return nullptr;
        return o;
    }

    // The statement is built from the record at this moment, so the header's ID and the line's own
    // ID must be in the buffer before the call.
    void add(TPozStorageObj *line, TOracleDAccess *access, Kind kind)
    {
        TOracleDAccess::PreparedWrite w;
        switch (kind) {
        case Insert:
            w = access->PrepareInsert(line->Buffer);
            break;
        case Update:
            w = access->PrepareUpdate(line->Buffer);
            break;
        case Delete:
            w = access->PrepareDelete(line->Buffer);
            break;
        }
        m_pipe.add(w.sql, w.params);
        m_lines.push_back({line, access, kind});
    }

    // Sends what was added and takes the answers in order; the first failing
    // line's status is answered, with its reason in 'error'.
    qint16 flush(QString &error)
    {
        if (m_lines.empty())
            return DBStatus::Ok;
        std::vector<Pending> lines;
        // Moved out first, so that the queue is empty for the next batch even when this one fails.
        // Result i belongs to line i.
        lines.swap(m_lines);
        if (!m_pipe.run()) {
            error = m_pipe.error().message;
            return DBStatus::WriteRefused;
        }
        const auto &results = m_pipe.results();
        for (size_t i = 0; i < lines.size(); ++i) {
            const Pending &p = lines[i];
            const Pipeline::Result &r = results[i];
            if (p.kind == Delete) {
                // A row already gone is as good as deleted.
                if (!r.ok) {
                    // Gives for example "23503: " followed by the server's message, or the message
                    // alone when there is no state code.
                    error = r.error.sqlState.isEmpty() ? r.error.message : r.error.sqlState + QLatin1String(": ") + r.error.message;
                    return DBStatus::WriteRefused;
                }
                continue;
            }
            const qint16 st = p.access->TakeWritten(p.line->Buffer, {r.ok, r.error, r.rows.empty() ? nullptr : &r.rows.front()},
                                                    p.kind == Update);
            if (st != DBStatus::Ok) {
                error = p.access->LastWriteError().isError() ? p.access->LastWriteError().message
                                                             : QStringLiteral("Brak rekordu o ID %1").arg(p.line->ID);
                return st;
            }
            // Only an inserted line changes here: its new ID is read from the record and it
            // becomes Loaded. Lines handled before a failure have already changed, and SaveWith's
            // snapshot puts them back.
            if (p.kind == Insert) {
                p.line->GetIDFromRec(p.line->ID, p.line->Buffer);
                p.line->State = StorageState::Loaded;
            }
        }
        return DBStatus::Ok;
    }

private:
    struct Pending
    {
        TPozStorageObj *line;
        TOracleDAccess *access;
        Kind kind;
    };
    QSqlDatabase m_session;
    Pipeline m_pipe;
    std::vector<Pending> m_lines;
};

} // namespace

bool TPozStorageObj::WritesAlone() const
{
    return false;
}

// Lines are queued until one must be written alone, which first flushes the queue. With lines A, B
// and C where B writes alone, A is sent, B writes itself, and the last flush sends C. New lines
// come first, lowest temporary ID leading, so of two added lines the later one (-2) is inserted
// before the earlier (-1).
qint16 TComplexStorageObj::WritePoz()
{
    LineWrites writes(SaveSession());
    QString error;
    // A line that must be written by itself goes after the lines before it.
    auto alone = [&](TPozStorageObj *child, const std::function<qint16()> &write) {
        // Costs nothing when the queue is empty, as flush then answers Ok without contacting the
        // server.
        qint16 st = writes.flush(error);
        if (st != DBStatus::Ok) {
            SetLastError(error);
            return st;
        }
        st = write();
        if (st != DBStatus::Ok)
            SetLastError(child->LastError());
        return st;
    };
    try {
        if (PozList) {
            for (int i = 0; i < PozList->Count(); ++i) {
                TPozStorageObj *child = PozList->PozAt(i);
                if (child->State != StorageState::Modified && child->State != StorageState::New)
                    continue;
                const bool isNew = child->State == StorageState::New;
                TOracleDAccess *access = writes.accessOf(child);
                if (!access) {
                    const qint16 st = alone(child, [child, isNew] {
                        const qint16 st = isNew ? child->Insert() : child->Update();
                        if (isNew && st == DBStatus::Ok)
                            child->State = StorageState::Loaded;
                        return st;
                    });
                    if (st != DBStatus::Ok)
                        return st;
                    continue;
                }
                // What the line's Insert and Update do before they write.
                child->SetParentIDInRec(ID);
                if (isNew) {
                    // Replaces the temporary ID, as InsertNew does for a line that writes itself.
                    child->ID = 0;
                    child->SetIDInRec(0, child->Buffer);
                }
                writes.add(child, access, isNew ? LineWrites::Insert : LineWrites::Update);
            }
        }
        if (DeletedList) {
            const int count = DeletedList->Count();
            for (int i = 0; i < count; ++i) {
                TPozStorageObj *child = TPozList::Poz(DeletedList->ItemAt(i));
                TOracleDAccess *access = writes.accessOf(child);
                if (access) {
                    writes.add(child, access, LineWrites::Delete);
                    continue;
                }
                const qint16 st = alone(child, [child] {
                    const qint16 st = child->Remove();
                    // A row that is already gone counts as deleted, the same as in the pipeline.
                    return st == DBStatus::KeyNotFound ? qint16(DBStatus::Ok) : st;
                });
                if (st != DBStatus::Ok)
                    return st;
            }
        }
    } catch (const AccessError &e) {
        // A record the accessor cannot write (a column missing from the table).
        SetLastError(e.message());
        return DBStatus::WriteRefused;
    }
    // Sends whatever was queued since the last flush. Until this call those lines have not been
    // written at all, so returning earlier with Ok would lose them.
    const qint16 st = writes.flush(error);
    if (st != DBStatus::Ok)
        SetLastError(error);
    return st;
}

// Common frame of Update, Insert and SavePoz, which differ only in writeHeader. The lines are
// written only if writeHeader answers Ok.
qint16 TComplexStorageObj::SaveWith(const std::function<qint16()> &writeHeader)
{
    SetLastError({});
    Snapshot snapshot;
    // Copied before anything is written. Deleted lines need no copy here, as they stay unchanged
    // in their list until the commit has succeeded.
    snapshot.add(this);
    if (PozList)
        for (int i = 0; i < PozList->Count(); ++i)
            snapshot.add(PozList->PozAt(i));

    qint16 st = DBStatus::Ok;
    {
        std::optional<Transaction> tx;
        QString error;
        if (!openSaveTransaction(SaveSession(), tx, error)) {
            SetLastError(error);
            // Nothing has been changed yet, so there is nothing to restore; the snapshot frees its
            // copies as it goes out of scope.
            return DBStatus::WriteRefused;
        }
        UnguardedWrites unguarded;
        unguarded.add(Access);
        if (PozList)
            for (int i = 0; i < PozList->Count(); ++i)
                unguarded.add(PozList->PozAt(i)->Access);
        if (DeletedList)
            for (int i = 0; i < DeletedList->Count(); ++i)
                unguarded.add(TPozList::Poz(DeletedList->ItemAt(i))->Access);
        try {
            st = writeHeader();
            if (st == DBStatus::Ok)
                st = WritePoz();
        } catch (const std::exception &e) {
            // Turned into a status so that the rollback and the restore below run for exceptions
            // too.
            SetLastError(QString::fromUtf8(e.what()));
            st = DBStatus::WriteRefused;
        }
        // A refused commit is treated like a failed write: the objects go back to how they were.
        if (st == DBStatus::Ok && tx && !tx->commit()) {
            SetLastError(tx->error().message);
            st = DBStatus::WriteRefused;
        }
        if (st != DBStatus::Ok && tx)
            tx->rollback();
    }
    if (st != DBStatus::Ok) {
        snapshot.restore();
        return st;
    }
    snapshot.discard();
    // Disposed only now that the deletions are committed; after a failure the list must still hold
    // them for a retry.
    if (DeletedList)
        DeletedList->FreeAllItems();
    ResortPoz();
    return DBStatus::Ok;
}

qint16 TComplexStorageObj::Update()
{
    return SaveWith([this] {
        const qint16 st = TStorageObj::Update();
        if (st != DBStatus::Ok && LastError().isEmpty())
            SetLastError(AccessorError(st));
        return st;
    });
}

qint16 TComplexStorageObj::Insert()
{
    // The stored ID is in this object before WritePoz runs, so the lines refer to the new row. The
    // qualified name keeps the call from coming back to this override.
    return SaveWith([this] { return TStorageObj::Insert(); });
}

qint16 TComplexStorageObj::SavePoz()
{
    // Writes no header row, so the header must already be stored under its current ID.
    return SaveWith([] { return DBStatus::Ok; });
}

qint16 TComplexStorageObj::Remove()
{
    SetLastError({});
    Snapshot snapshot;
    snapshot.add(this);
    std::vector<TPozStorageObj *> rows;
    if (PozList)
        for (int i = 0; i < PozList->Count(); ++i)
            if (PozList->PozAt(i)->State != StorageState::New)
                rows.push_back(PozList->PozAt(i));
    if (DeletedList)
        for (int i = 0; i < DeletedList->Count(); ++i)
            rows.push_back(TPozList::Poz(DeletedList->ItemAt(i)));
    for (TPozStorageObj *p : rows)
        snapshot.add(p);

    qint16 st = DBStatus::Ok;
    {
        std::optional<Transaction> tx;
        QString error;
        if (!openSaveTransaction(SaveSession(), tx, error)) {
            SetLastError(error);
            return DBStatus::WriteRefused;
        }
        UnguardedWrites unguarded;
        unguarded.add(Access);
        for (TPozStorageObj *p : rows)
            unguarded.add(p->Access);
        try {
            // Lines go before the header, so that a foreign key from the lines to the header does
            // not refuse the delete. Each is removed by its own call, not through the pipeline.
            for (TPozStorageObj *p : rows) {
                st = p->Remove();
                // A missing row is no obstacle, since the aim is that it be gone.
                if (st == DBStatus::KeyNotFound)
                    st = DBStatus::Ok;
                if (st != DBStatus::Ok) {
                    SetLastError(p->LastError());
                    break;
                }
            }
            if (st == DBStatus::Ok) {
                st = TStorageObj::Remove();
                if (st == DBStatus::KeyNotFound)
                    st = DBStatus::Ok;
            }
        } catch (const std::exception &e) {
            SetLastError(QString::fromUtf8(e.what()));
            st = DBStatus::WriteRefused;
        }
        if (st == DBStatus::Ok && tx && !tx->commit()) {
            SetLastError(tx->error().message);
            st = DBStatus::WriteRefused;
        }
        if (st != DBStatus::Ok && tx)
            tx->rollback();
    }
    if (st != DBStatus::Ok) {
        snapshot.restore();
        return st;
    }
    // Must come before the lines are disposed: the snapshot asks each line to free its own copy.
    snapshot.discard();
    DisposeAllPoz();
    if (DeletedList)
        DeletedList->FreeAllItems();
    return DBStatus::Ok;
}

qint16 TComplexStorageObj::Reload()
{
    const qint16 st = TStorageObj::Reload();
    // The old lines must leave the list first, or AddPoz would refuse the reloaded ones for having
    // the same IDs. The status answered is that of the header's read.
    DisposeAllPoz();
    LoadPoz();
    return st;
}

} // namespace vask::db
