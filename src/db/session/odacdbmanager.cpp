#include "db/session/odacdbmanager.h"

#include "db/records/forecourttables.h"
#include "db/records/odasemafory.h"
#include "db/records/recordtables.h"
#include "db/session/dmtestbazy.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "core/log/stacktrace.h"

#include <mutex>

namespace vask::db {

TOraDBManager *DBManager = nullptr;

namespace {

// Guards the factory and the releases of every manager of the process.
std::recursive_mutex &managerLock()
{
    static std::recursive_mutex lock;
    return lock;
}

TAccessPoolEntry *asEntry(void *p)
{
    return static_cast<TAccessPoolEntry *>(static_cast<TOldObject *>(p));
}

constexpr int kMaxTableId = 200;

} // namespace

TAccessPoolEntry::~TAccessPoolEntry()
{
    try {
        if (Accessor)
            Accessor->Free();
    } catch (...) {
        LogMainODAC(0, QStringLiteral("~TAccessPoolEntry: Free: nieznany błąd"));
        TStackTrace::LogException(nullptr, QStringLiteral("TAccessPoolEntry"), QStringLiteral("~TAccessPoolEntry"), nullptr);
    }
    Accessor = nullptr;
}

int TAccessPool::Compare(void *key1, void *key2) const
{
    const quint16 a = asEntry(key1)->DBAID;
    const quint16 b = asEntry(key2)->DBAID;
    return a < b ? -1 : a > b ? 1 : 0;
}

TAccessPoolEntry *TAccessPool::Find(int tableId) const
{
    TAccessPoolEntry probe;
    probe.DBAID = quint16(tableId);
    int index = 0;
    if (!FindKey(static_cast<TOldObject *>(&probe), index))
        return nullptr;
    return asEntry(ItemAt(index));
}

TAccessPoolEntry *TAccessPool::EntryAt(int index) const
{
    return asEntry(ItemAt(index));
}

TOraDBManager::TOraDBManager() = default;

TOraDBManager::~TOraDBManager()
{
    clear();
}

bool TOraDBManager::Init(const DBManagerStart &start)
{
    clear();
    SharedPool = new TAccessPool();
    PrivatePool = new TAccessPool();
    if (!dmMainODAC) {
        m_ownedSession = new TdmMainODAC(start.vars, start.env);
        dmMainODAC = m_ownedSession;
    }
    TdmMainODAC *main = dmMainODAC;
    m_session = main->GetSession();

    const bool station = TTestBazy(m_session).TestBazy();
    if (!station) {
        main->messages().showError(QString(), QStringLiteral(
            "Blad krytyczny! Nastapila proba uruchomienia stacji z baza danych przeznaczona dla centrali"));
        m_initialized = false;
        Done();
        return false;
    }
    const bool ok = main->Connected() && main->CheckVersion() && main->CheckStructures();
    if (!ok) {
        m_initialized = false;
        Done();
        return false;
    }
    m_initialized = true;
    SemaforyAccess = nullptr;
    return true;
}

bool TOraDBManager::Attach(const QSqlDatabase &session)
{
    clear();
    if (!session.isOpen())
        return false;
    SharedPool = new TAccessPool();
    PrivatePool = new TAccessPool();
    m_session = session;
    m_initialized = true;
    SemaforyAccess = nullptr;
    return true;
}

void TOraDBManager::clear()
{
    SemaforyAccess = nullptr;
    if (SharedPool) {
        SharedPool->Free();
        SharedPool = nullptr;
    }
    if (PrivatePool) {
        PrivatePool->Free();
        PrivatePool = nullptr;
    }
    m_tables.clear();
    m_session = QSqlDatabase();
    if (m_ownedSession) {
        TdmMainODAC *owned = m_ownedSession;
        m_ownedSession = nullptr;
        if (dmMainODAC == owned)
            dmMainODAC = nullptr;
        try {
            delete owned;
        } catch (...) {
            LogMainODAC(0, QStringLiteral("TOraDBManager.clear: usunięcie sesji: nieznany błąd"));
            TStackTrace::LogException(nullptr, QStringLiteral("TOraDBManager"), QStringLiteral("clear"), nullptr);
        }
    }
    m_initialized = false;
}

void TOraDBManager::Done()
{
    clear();
}

TOraTable *TOraDBManager::GetTable(int tableId, const QString &tableName, int mode)
{
    if (tableId < 0 || tableId > kMaxTableId)
        return nullptr;
    const std::pair<int, int> slot{tableId, mode == 0 ? 0 : 1};
    auto it = m_tables.find(slot);
    if (it == m_tables.end())
        it = m_tables.emplace(slot, std::make_unique<TOraTable>(m_session, tableName)).first;
    return it->second.get();
}

TVxlDBAccess *TOraDBManager::CreateAccess(int tableId, int mode)
{
    std::lock_guard guard(managerLock());
    // The caller only sees nullptr, so the reason goes to the log.
    auto failed = [tableId](const QString &why) {
        LogMainODAC(0, QStringLiteral("CreateAccess %1: %2").arg(tableId).arg(why));
        return nullptr;
    };
    try {
        if (tableId == TableIds::Reserved21 || tableId == TableIds::Reserved22)
            return nullptr;
        if (tableId == TableIds::Kolekcja24 || tableId == TableIds::Kolekcja25)
            return NewForecourtAccess(tableId);
        const RecordTableDef *def = FindRecordTable(tableId);
        if (!def)
            throw EOraDBManagerError(QStringLiteral("Dla %1 nie zdefiniowano czesci inicjalizujacej").arg(tableId));
        if (!def->create)
            return failed(QStringLiteral("tabela %1 nie ma typu rekordu").arg(QString::fromLatin1(def->tableName)));
        if (!m_session.isOpen())
            return failed(QStringLiteral("brak połączenia z bazą danych"));
        TVxlDBAccess *access = def->create(GetTable(tableId, QString::fromLatin1(def->tableName), mode));
        if (!access)
            return failed(QStringLiteral("nie utworzono obiektu dostępu do %1").arg(QString::fromLatin1(def->tableName)));
        return access;
    } catch (const std::exception &e) {
        return failed(QString::fromUtf8(e.what()));
    } catch (...) {
        return failed(QStringLiteral("nieznany wyjątek"));
    }
}

TVxlDBAccess *TOraDBManager::getPooled(TAccessPool &pool, int tableId, int mode)
{
    if (tableId < 0 || tableId > 0xFFFF)
        return nullptr;
    if (TAccessPoolEntry *e = pool.Find(tableId)) {
        ++e->UseCount;
        return e->Accessor;
    }
    auto *entry = new TAccessPoolEntry();
    entry->UseCount = 1;
    TVxlDBAccess *access = CreateAccess(tableId, mode);
    if (!access) {
        entry->Free();
        return nullptr;
    }
    entry->Accessor = access;
    entry->DBAID = quint16(tableId);
    pool.Add(static_cast<TOldObject *>(entry));
    return access;
}

TVxlDBAccess *TOraDBManager::GetAccess(int tableId)
{
    return SharedPool ? getPooled(*SharedPool, tableId, 0) : nullptr;
}

TVxlDBAccess *TOraDBManager::GetPrivateAccess(int tableId)
{
    return PrivatePool ? getPooled(*PrivatePool, tableId, -2) : nullptr;
}

void TOraDBManager::releaseById(TAccessPool &pool, int tableId)
{
    std::lock_guard guard(managerLock());
    TAccessPoolEntry *e = pool.Find(tableId);
    if (!e)
        return;
    try {
        --e->UseCount;
        if (auto *ora = dynamic_cast<TOracleDAccess *>(e->Accessor); ora && ora->Table && ora->Table->Active())
            ora->Table->Close();
    } catch (...) {
        LogMainODAC(0, QStringLiteral("TOraDBManager.releaseById %1: nieznany błąd").arg(tableId));
        TStackTrace::LogException(nullptr, QStringLiteral("TOraDBManager"), QStringLiteral("releaseById"), nullptr);
        pool.Remove(static_cast<TOldObject *>(e));
        e->Free();
    }
}

void TOraDBManager::releaseByObj(TAccessPool &pool, TVxlDBAccess *access)
{
    std::lock_guard guard(managerLock());
    for (int i = 0; i < pool.Count(); ++i) {
        TAccessPoolEntry *e = pool.EntryAt(i);
        if (e->Accessor != access)
            continue;
        --e->UseCount;
        if (e->UseCount <= 0) {
            try {
                if (auto *ora = dynamic_cast<TOracleDAccess *>(access); ora && ora->Table)
                    ora->Table->Close();
            } catch (...) {
                LogMainODAC(0, QStringLiteral("TOraDBManager.releaseByObj: nieznany błąd"));
                TStackTrace::LogException(nullptr, QStringLiteral("TOraDBManager"), QStringLiteral("releaseByObj"), nullptr);
            }
        }
        return;
    }
}

void TOraDBManager::ReleaseAccess(int tableId)
{
    if (SharedPool)
        releaseById(*SharedPool, tableId);
}

void TOraDBManager::ReleasePrivateAccess(int tableId)
{
    if (PrivatePool)
        releaseById(*PrivatePool, tableId);
}

void TOraDBManager::ReleaseAccessObj(TVxlDBAccess *access)
{
    if (SharedPool)
        releaseByObj(*SharedPool, access);
}

void TOraDBManager::ReleasePrivateAccessObj(TVxlDBAccess *access)
{
    if (PrivatePool)
        releaseByObj(*PrivatePool, access);
}

int TOraDBManager::UseCount(int tableId, bool privatePool) const
{
    const TAccessPool *pool = privatePool ? PrivatePool : SharedPool;
    const TAccessPoolEntry *e = pool ? pool->Find(tableId) : nullptr;
    return e ? e->UseCount : -1;
}

bool TOraDBManager::InTransaction() const
{
    return inTransaction(m_session);
}

qint16 TOraDBManager::StartTransaction()
{
    if (!m_session.isOpen())
        return 1;
    // Ending the open transaction would settle another caller's work.
    if (inTransaction(m_session)) {
        LogMainODAC(0, QStringLiteral("TOraDBManager.StartTransaction: transakcja jest już otwarta, nowa nie została "
                                      "rozpoczęta"));
        return 1;
    }
    return beginTransaction(m_session) ? 0 : 1;
}

Transaction TOraDBManager::GuardedTransaction()
{
    return Transaction(m_session);
}

qint16 TOraDBManager::Commit()
{
    return m_session.isOpen() && commitWholeTransaction(m_session) ? 0 : 1;
}

qint16 TOraDBManager::Rollback()
{
    return m_session.isOpen() && rollbackWholeTransaction(m_session) ? 0 : 1;
}

TVxlDBAccess *TOraDBManager::GetSemaforyAccess()
{
    if (!SemaforyAccess)
        SemaforyAccess = GetAccess(TableIds::Semafory);
    return SemaforyAccess;
}

bool TOraDBManager::LockRecord(int tableId, int recordId, int userId)
{
    TVxlDBAccess *locks = GetSemaforyAccess();
    if (!locks)
        return false;
    try {
        // Takers of one record queue on a transaction-scoped lock of the
        // record, so the check for another holder and the insert are one step
        // for everyone who takes locks this way. Inside a caller's transaction
        // the lock lasts until that transaction ends, as the new row is not
        // seen by others before.
        Transaction tx(m_session);
        if (!tx.isActive())
            return false;
        SqlQuery q(m_session, QStringLiteral(
            "select pg_try_advisory_xact_lock(cast(:t as integer), cast(:r as integer))"));
        q.bind(QStringLiteral(":t"), tableId);
        q.bind(QStringLiteral(":r"), recordId);
        if (!q.exec() || !q.next() || !q.value(0).toBool())
            return false; // another workstation is taking this record right now
        if (IsLockedByOther(tableId, recordId, userId))
            return false;
        TRecSemafory rec;
        rec.TableId = tableId;
        rec.RekordID = recordId;
        rec.UserID = userId;
        if (locks->Insert(&rec) != DBStatus::Ok)
            return false;
        return tx.commit();
    } catch (const std::exception &) {
        return false;
    }
}

void TOraDBManager::UnlockRecord(int tableId, int recordId, int userId)
{
    TVxlDBAccess *locks = GetSemaforyAccess();
    if (!locks)
        return;
    try {
        TRecSemafory rec;
        rec.TableId = tableId;
        rec.RekordID = recordId;
        qint16 st = locks->GetEqual(&rec, 5);
        while (st == DBStatus::Ok && rec.TableId == tableId && rec.RekordID == recordId) {
            if (rec.UserID == userId) {
                locks->Delete(&rec);
                return;
            }
            st = locks->GetNext(&rec, 5);
        }
    } catch (const std::exception &e) {
        LogMainODAC(0, QStringLiteral("TOraDBManager.UnlockRecord %1/%2: ").arg(tableId).arg(recordId) + QString::fromUtf8(e.what()));
        TStackTrace::LogException(nullptr, QStringLiteral("TOraDBManager"), QStringLiteral("UnlockRecord"), &e);
    }
}

bool TOraDBManager::IsLockedByOther(int tableId, int recordId, int userId)
{
    m_lockError.clear();
    // A check that could not be made must not pass for a free record.
    auto failed = [&](const QString &why) {
        m_lockError = why;
        LogMainODAC(0, QStringLiteral("IsLockedByOther %1/%2: %3").arg(tableId).arg(recordId).arg(why));
        return true;
    };
    TVxlDBAccess *locks = GetSemaforyAccess();
    if (!locks)
        return failed(QStringLiteral("brak dostępu do tabeli SEMAFORY"));
    try {
        TRecSemafory rec;
        rec.TableId = tableId;
        rec.RekordID = recordId;
        qint16 st = locks->GetEqual(&rec, 5);
        while (st == DBStatus::Ok && rec.TableId == tableId && rec.RekordID == recordId) {
            if (rec.UserID != userId)
                return true;
            st = locks->GetNext(&rec, 5);
        }
        if (st != DBStatus::Ok && st != DBStatus::KeyNotFound && st != DBStatus::EndOfData)
            return failed(QStringLiteral("status %1").arg(st));
    } catch (const std::exception &e) {
        return failed(QString::fromUtf8(e.what()));
    }
    return false;
}

void TOraDBManager::RemoveLocks(int userId)
{
    TVxlDBAccess *locks = GetSemaforyAccess();
    if (!locks)
        return;
    try {
        TRecSemafory rec;
        if (userId != 0) {
            for (;;) {
                rec = TRecSemafory();
                rec.UserID = userId;
                if (locks->GetEqual(&rec, 4) != DBStatus::Ok || rec.UserID != userId)
                    break;
                if (locks->Delete(&rec) != DBStatus::Ok)
                    break;
            }
        } else {
            while (locks->GetFirst(&rec, 0) == DBStatus::Ok)
                if (locks->Delete(&rec) != DBStatus::Ok)
                    break;
        }
    } catch (const std::exception &e) {
        LogMainODAC(0, QStringLiteral("TOraDBManager.RemoveLocks %1: ").arg(userId) + QString::fromUtf8(e.what()));
        TStackTrace::LogException(nullptr, QStringLiteral("TOraDBManager"), QStringLiteral("RemoveLocks"), &e);
    }
}

} // namespace vask::db
