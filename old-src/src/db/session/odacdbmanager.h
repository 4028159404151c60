#pragma once

#include "core/util/ptrcollection.h"
#include "db/records/oracledaccess.h"
#include "db/records/recordtables.h"
#include "db/session/mainodac.h"
#include "db/sql/transaction.h"

#include <QSqlDatabase>
#include <QString>

#include <map>
#include <memory>
#include <stdexcept>

namespace vask::db {

class EOraDBManagerError : public std::runtime_error
{
public:
    explicit EOraDBManagerError(const QString &msg) : std::runtime_error(msg.toStdString()) {}
};

// One pooled accessor with the number of its current users.
class TAccessPoolEntry : public TOldObject
{
public:
    ~TAccessPoolEntry() override;
    qint16 UseCount = 0;
    quint16 DBAID = 0;
    TVxlDBAccess *Accessor = nullptr; // disposed with the entry
};

// A pool of accessors, one entry per table id, ordered by id.
class TAccessPool : public TSortedPtrCollection
{
public:
    TAccessPool() : TSortedPtrCollection(35, 5) {}
    int Compare(void *key1, void *key2) const override;
    TAccessPoolEntry *Find(int tableId) const;
    TAccessPoolEntry *EntryAt(int index) const;
};

// How the manager's start reaches the main session: the variables and the
// environment it creates TdmMainODAC with (the upgrade and the base
// alteration pass are steps of that environment), and where the head-office
// message goes.
struct DBManagerStart
{
    MainODACVariables vars = MainODACVars();
    MainODACEnvironment env;
};

// The entry point of the record-access layer: it starts the database (main
// session, station test, connected test, version check, structure check),
// hands out accessors by table id from a shared and a private pool with use
// counts, wraps the main session's transactions in status-returning calls,
// and keeps the record locks in SEMAFORY.
//
// Accessors given out are the manager's: callers release them, never free
// them. Two shared requests for one id give the same object; a private
// request another object of its own, again the same on every private
// request. Ids 21 and 22, unknown ids and tables whose accessor cannot be made
// give nullptr.
class TOraDBManager : public TOldObject
{
public:
    TOraDBManager();
    ~TOraDBManager() override;

    // The start. Creates the main session when dmMainODAC does not exist yet
    // (the manager then owns it). False when any check fails; the manager is
    // then done and holds nothing.
    bool Init(const DBManagerStart &start = {});
    // Serves the record-access layer over an already open and checked
    // connection (a second connection of the same program, a tool).
    bool Attach(const QSqlDatabase &session);
    // Disposes both pools with every accessor and frees an owned main session.
    void Done() override;

    bool Initialized() const { return m_initialized; }
    QSqlDatabase Session() const { return m_session; }

    virtual TVxlDBAccess *CreateAccess(int tableId, int mode);
    TVxlDBAccess *GetAccess(int tableId);
    TVxlDBAccess *GetPrivateAccess(int tableId);
    // The same by a named id, as the id's own accessor type:
    // TVATDAccess *vat = DBManager->GetAccess(TableIds::VAT);
    template <class A>
    A *GetAccess(TableId<A> tableId)
    {
        return static_cast<A *>(GetAccess(int(tableId.id)));
    }
    template <class A>
    A *GetPrivateAccess(TableId<A> tableId)
    {
        return static_cast<A *>(GetPrivateAccess(int(tableId.id)));
    }
    void ReleaseAccess(int tableId);
    void ReleasePrivateAccess(int tableId);
    void ReleaseAccessObj(TVxlDBAccess *access);
    void ReleasePrivateAccessObj(TVxlDBAccess *access);
    // The use count of a pooled id, -1 when the pool holds none.
    int UseCount(int tableId, bool privatePool = false) const;

    // The table component of an id: one for mode 0, one for every other mode.
    TOraTable *GetTable(int tableId, const QString &tableName, int mode);

    bool InTransaction() const;
    // 0 done, 1 refused. StartTransaction with a transaction already open
    // answers 1 and leaves it as it is (logged): it never commits or rolls
    // back work it did not start.
    qint16 StartTransaction();
    // What document writers use: a guard on the main session that commits
    // only when told and rolls back when it goes out of scope (an early
    // return, an exception). Inside an open transaction it is a savepoint of
    // it, so it settles only its own work.
    //
    //   auto tx = DBManager->GuardedTransaction();
    //   if (!tx.isActive()) return refused(tx.error());
    //   ... header, lines; any early return undoes them ...
    //   return tx.commit();
    Transaction GuardedTransaction();
    qint16 Commit();
    qint16 Rollback();

    TVxlDBAccess *GetSemaforyAccess();
    // Takes the lock of a record for a user. Takers of one record serialise,
    // so two workstations asking at once never both get it: true when the
    // user holds the lock afterwards (another row is added for a lock the
    // user already holds), false when another user holds it or the lock could
    // not be written.
    bool LockRecord(int tableId, int recordId, int userId);
    // Deletes one lock row of the user on that record.
    void UnlockRecord(int tableId, int recordId, int userId);
    // True when another user holds a lock row of the record, and also when
    // the check failed (a lost connection): a record is never taken for free
    // unless the check says so. LastLockError() then holds the reason (empty
    // after a check that was made).
    bool IsLockedByOther(int tableId, int recordId, int userId);
    const QString &LastLockError() const { return m_lockError; }
    // Deletes every lock row of the user, or every lock row when userId is 0.
    void RemoveLocks(int userId);

private:
    TVxlDBAccess *getPooled(TAccessPool &pool, int tableId, int mode);
    void releaseById(TAccessPool &pool, int tableId);
    void releaseByObj(TAccessPool &pool, TVxlDBAccess *access);
    void clear();

    TAccessPool *SharedPool = nullptr;
    TAccessPool *PrivatePool = nullptr;
    TVxlDBAccess *SemaforyAccess = nullptr;
    bool m_initialized = false;
    QString m_lockError;
    QSqlDatabase m_session;
    TdmMainODAC *m_ownedSession = nullptr;
    std::map<std::pair<int, int>, std::unique_ptr<TOraTable>> m_tables;
};

// The program's database manager, set by the application shell.
extern TOraDBManager *DBManager;

} // namespace vask::db
