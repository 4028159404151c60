#pragma once

#include "core/settings/sessionprovider.h"
#include "db/sql/statementcache.h"

#include <QChar>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

namespace vask {

// Remembered lookups of one store: lookup text -> ID of the row it found.
// Searched without regard to case; never raises (GetID answers 0).
class TCacheRejestrID
{
public:
    void AddID(const QString &sPath, qint64 aID);
    qint64 GetID(const QString &sPath) const;
    void DelID(const QString &sPath);
    void Clear() { m_items.clear(); }
    int Count() const { return int(m_items.size()); }

private:
    int indexOf(const QString &sPath) const;
    QList<QPair<QString, qint64>> m_items;
};

// One row of REJESTR as a lookup finds it.
struct TRejestrRow
{
    qint64 ID = 0;
    int SecurityLevel = 0;
    qint64 ParentKeyID = 0;
    QString KeyType;   // "K" or "V"
    QString Name;
    QString DataType;  // "N" for keys; D, F, I, L, S for values (empty reads as S)
    qint64 DataI = 0;
    double DataF = 0;
    QDateTime DataD;
    QString DataS;
    int DataL = 0;
};

// Raised only by NewValue when the database refuses the insert for another
// reason than an existing entry; the settings accessor catches it.
class RegistryWriteError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The settings tree in REJESTR: keys and values under backslash paths, found
// with one statement per path (then by remembered ID), names compared without
// regard to case. Knows nothing of scopes or defaults (that is TRegAccess).
//
// Result codes of the integer operations:
//   0 done or found, 1 the path is empty, 2 the entry or its parent path does
//   not exist or there is no usable session, 3 the entry is not a value,
//   4 the parent is not a key, 5 an entry of that name and kind exists,
//   6 deleting a value failed, 7 an error was raised.
// Failures are written to "vaskReg.log" and passed to the process-wide error
// callback. The store has no lock: its accessor serialises the calls.
class TdmAccRejestr
{
public:
    // Binds to 'session', or to the program's main settings session.
    explicit TdmAccRejestr(std::shared_ptr<SessionProvider> session = MainSettingsSession());

    // A null session is refused (logged), the bound one stays.
    void SetDBSession(std::shared_ptr<SessionProvider> session);
    std::shared_ptr<SessionProvider> GetDBSession() const { return m_session; }

    int CurrSLevel() const { return m_currSLevel; }
    void SetCurrSLevel(int level) { m_currSLevel = level; }
    // ID of the key last created or renamed, or the parent of the key last deleted.
    qint64 LastKeyID() const { return m_lastKeyId; }

    QString DefaultPath;   // the owning accessor's root, for information
    bool Global = false;   // owned by one of the process-wide accessors
    QString Name;          // a name for the store ("Global_LocalReg")

    int NewKey(const QString &Path, int SecurityLEVEL, const QString &Name);
    int ModKey(const QString &Path, const QString &NewName);
    // Deletes the key at Path; with Cascade everything below it too. A key
    // that still has entries below it is kept when Cascade is off, so no entry
    // is left without its parent. Always 0.
    int DelKey(const QString &Path, bool Cascade);
    int CheckAndCreatePath(const QString &Path, int SecurityLEVEL);
    int ModSLevel(const QString &Path, int NewSLevel);
    // Throws RegistryWriteError when the database refuses the insert (other
    // than an entry of that name existing, which gives 5).
    int NewValue(const QString &Path, int SecurityLEVEL, const QString &Komentarz,
                 const QVariant &Value, QChar DataType, const QString &Name);
    int ReadValue(const QString &Path, const QString &Ident, QChar &DataType, QVariant &Value);
    int ModValue(const QString &Path, const QString &Ident, const QVariant &Value, QChar DataType);
    int DelValue(const QString &Path, const QString &Ident);
    bool ModKomentarz(const QString &Path, const QString &Ident, const QString &Komentarz);
    QString ReadKomentarz(const QString &Path, const QString &Ident);
    bool PathExist(const QString &Path);
    bool GetSecurityLevel(const QString &PathIdent, int &Level);
    static QString GetSecurityLevelDesc(int Level, bool Full);
    bool ReadKeys(const QString &Path, QStringList &SL);
    QStringList GetWorkstationNames();

    static bool SeparatePathIdent(const QString &PathIdent, QString &Path, QString &Ident);
    static QStringList DecodePath(const QString &StrPath, bool UpperText);
    static QString CodePath(const QStringList &DPath);
    static QString CheckCorrectChars(const QString &Name);
    static QString MakeFullPath(const QString &Path, const QString &Name = {});

    // Runs one statement with bound values; false (and logged) on failure.
    bool ExecSQL(const QString &sql, const QVariantMap &binds = {});

    // Logs a failure: "vaskReg.log" and the error callback.
    void showError(const QString &S, const QString &exceptionMessage = {});

    // The process-wide error callback (text, exception message or empty).
    using ErrorCallback = std::function<void(const QString &text, const QString &exceptionMessage)>;
    static void SetOnError(ErrorCallback callback);

    // How the busy-row retries wait (milliseconds); a real sleep by default.
    void SetRetryWait(std::function<void(int)> wait) { m_wait = std::move(wait); }
    // Statement time-outs of the duplicate check (10 s) and the insert (5 s),
    // in milliseconds; 0 waits without limit.
    void SetCommandTimeouts(int checkMs, int insertMs)
    {
        m_checkTimeoutMs = checkMs;
        m_insertTimeoutMs = insertMs;
    }

    const TCacheRejestrID &Cache() const { return m_cache; }
    // Statements this store has sent to the database (for diagnostics).
    int StatementsRun() const { return m_statements; }

private:
    struct Lookup;
    int PrepareSQLSelectEx(const QString &Path, const QString &Name, bool CheckKind);
    int PrepareSQLSelect(const QString &Path, const QString &Name, bool IsValue);
    int PrepareSQLSelect_KeyID(const QString &Path) { return PrepareSQLSelect(Path, {}, false); }
    int PrepareSQLSelect_ValueID(const QString &Path, const QString &Ident) { return PrepareSQLSelect(Path, Ident, true); }
    std::optional<bool> existsSibling(qint64 parentId, const QString &name, const QString &keyType, db::DbError *err);
    void CloseQueries() { m_current.reset(); }
    // A lookup's statement: kept prepared for the program's main thread, a
    // statement of its own ('own') on any other thread, whose connection ends
    // with it (a cache shared by threads would free one thread's statements
    // on another's connection).
    db::SqlQuery &lookup(const QSqlDatabase &db, const QString &sql, std::optional<db::SqlQuery> &own);
    QSqlDatabase database() const;
    void logException(const QString &place, const QString &message);

    std::shared_ptr<SessionProvider> m_session;
    int m_currSLevel = 1000;
    qint64 m_lastKeyId = 0;
    TCacheRejestrID m_cache;
    std::optional<TRejestrRow> m_current; // the row the last lookup found
    // The main thread's lookups, prepared once: a printout or a form reads
    // tens of settings.
    db::StatementCache m_lookups;
    std::function<void(int)> m_wait;
    int m_statements = 0;
    int m_checkTimeoutMs = 10000;
    int m_insertTimeoutMs = 5000;
};

// The zero date-time of the settings tree (stored in unused date columns).
QDateTime RegZeroDateTime();

} // namespace vask
