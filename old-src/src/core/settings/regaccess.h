#pragma once

#include "core/settings/dmrejestry.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <mutex>
#include <optional>

namespace vask {

// Converts a value stored as 'stored' ("D", "F", "I", "L", "S") to the
// requested type by the settings tree's rules; nullopt when the pair or the
// value is refused. The same type comes back unchanged.
//   I->F, I->S, L->F, L->I, L->S: the same number or its decimal text
//   I->L: only 0 and 1;  F->I: only a whole number
//   F->S: five decimals with grouping, no leading zero below one ("1 234,50000")
//   D->S: the date part "yyyy-MM-dd"
//   S->F: an amount with a decimal comma, up to four decimals kept
//   S->I: a whole number; a letter A-Z, "." or "," refuses it; empty gives 0
//   S->L: "", "0...", "NIE", "NO" false; "1...", "TAK", "YES" true (any case)
std::optional<QVariant> RegConvert(QChar stored, const QVariant &value, QChar requested);

// The typed settings interface, rooted at one scope of the tree: "\GLOBAL",
// "\WORKSTATIONS\<station>" or "\USERS\<user>". A setting is named by a key
// path below the root and a value name. Reads take a default and never raise;
// writes create the missing keys and the value, and write only on change.
// Every operation runs under the accessor's own lock, so one accessor may be
// shared by threads (its session provider gives each thread a connection).
class TRegAccess
{
public:
    explicit TRegAccess(std::shared_ptr<SessionProvider> session = MainSettingsSession());
    ~TRegAccess();
    TRegAccess(const TRegAccess &) = delete;
    TRegAccess &operator=(const TRegAccess &) = delete;

    TdmAccRejestr &Reg() { return *m_reg; }

    int SLevel = 1000;     // level of the keys and values that writes create
    int RegError = 0;      // store code of the last read or write; 1: error raised in a write
    bool DefaultPathOK = true;
    QVariant V;            // the value of the last read

    bool Global() const { return m_global; }
    void SetGlobal(bool global);
    QString pDefaultPath() const { return m_defaultPath; }

    // Sets the root. With ShowErrorMessage a root that does not exist is
    // cleared, DefaultPathOK becomes false, LastPathMessage() says so and the
    // answer is false.
    bool SetDefaultPath(const QString &Path, bool ShowErrorMessage);
    bool CheckDefaultPathOK();
    QString LastPathMessage() const { return m_pathMessage; }

    void SetSecurityLevel(int aSLevel) { SLevel = aSLevel; }
    void SetAdminLevel() { SLevel = 1000; }
    void SetSerwisLevel() { SLevel = 500; }
    void SetUserLevel() { SLevel = 100; }

    void SetDBSession(std::shared_ptr<SessionProvider> oraSession);
    std::shared_ptr<SessionProvider> DBSession() const { return m_reg->GetDBSession(); }

    // The process-wide error callback of every store (see TdmAccRejestr).
    static void SetOnError(TdmAccRejestr::ErrorCallback callback) { TdmAccRejestr::SetOnError(std::move(callback)); }

    bool ReadBool(const QString &Path, const QString &Ident, bool Default) { return ReadBoolEx(Path, Ident, Default); }
    qint32 ReadInteger(const QString &Path, const QString &Ident, qint32 Default) { return ReadIntegerEx(Path, Ident, Default); }
    double ReadFloat(const QString &Path, const QString &Ident, double Default) { return ReadFloatEx(Path, Ident, Default); }
    QDateTime ReadDateTime(const QString &Path, const QString &Ident, const QDateTime &Default) { return ReadDateTimeEx(Path, Ident, Default); }
    QString ReadString(const QString &Path, const QString &Ident, const QString &Default, bool UpCase = false)
    {
        return ReadStringEx(Path, Ident, Default, UpCase);
    }

    bool ReadBoolEx(const QString &Path, const QString &Ident, bool Default);
    qint32 ReadIntegerEx(const QString &Path, const QString &Ident, qint32 Default);
    double ReadFloatEx(const QString &Path, const QString &Ident, double Default);
    QDateTime ReadDateTimeEx(const QString &Path, const QString &Ident, const QDateTime &Default);
    QString ReadStringEx(const QString &Path, const QString &Ident, const QString &Default, bool UpCase = false);

    bool WriteBool(const QString &Path, const QString &Ident, bool B);
    bool WriteInteger(const QString &Path, const QString &Ident, qint32 I);
    bool WriteFloat(const QString &Path, const QString &Ident, double F);
    bool WriteDateTime(const QString &Path, const QString &Ident, const QDateTime &DT);
    bool WriteString(const QString &Path, const QString &Ident, const QString &S);

    bool KeyExists(const QString &Path);
    bool PathExists(const QString &aPath) { return KeyExists(aPath); }
    bool ValueExists(const QString &Path, const QString &Ident);
    // Names of the values directly under the key path; nullopt when it does not exist.
    std::optional<QStringList> ReadKeys(const QString &Path);
    QStringList GetWorkstationNames();
    bool DelKey(const QString &Path);
    bool DelValue(const QString &Path, const QString &Ident);
    // Path is taken from the top of the tree, not from the root.
    bool CreateKey(const QString &Path, const QString &NewKey);
    bool ModKey(const QString &Path, const QString &NewKey);
    bool ModKomentarz(const QString &, const QString &, const QString &) { return false; }

    std::unique_ptr<TRegAccess> CreateOwnGlobalReg();
    std::unique_ptr<TRegAccess> CreateOwnLocalReg(const QString &aStationName);

    // How a debugger is detected for the read timing log; tests replace it.
    static void SetDebuggerCheck(std::function<bool()> check);

private:
    QString fullKeyPath(const QString &Path) const;
    QString fullDelPath(const QString &Path) const;
    std::optional<QVariant> ReadData(const QString &Path, const QString &Ident, QChar type);
    bool WriteData(const QString &Path, const QString &Ident, const QVariant &value, QChar type);

    std::unique_ptr<TdmAccRejestr> m_reg;
    std::recursive_mutex m_lock;
    bool m_global = false;
    QString m_defaultPath;
    QString m_pathMessage;
};

std::unique_ptr<TRegAccess> CreateUserRegAccess(const QString &userName);
std::unique_ptr<TRegAccess> CreateGlobalReg();
std::unique_ptr<TRegAccess> CreateLocalReg(const QString &stationName);

// The three process-wide accessors: null until created. They are access
// points: a test may put its own accessor in place with the setters.
TRegAccess *GlobalRegAccess();
TRegAccess *LocalRegAccess();
TRegAccess *UserRegAccess();
void SetGlobalRegAccess(std::unique_ptr<TRegAccess> reg);
void SetLocalRegAccess(std::unique_ptr<TRegAccess> reg);
void SetUserRegAccess(std::unique_ptr<TRegAccess> reg);

// Re-creates GlobalRegAccess rooted at "\GLOBAL" (checked with ShowErrorMessage).
bool InitGlobalReg(bool ShowErrorMessage);
// Creates LocalRegAccess on first use and roots it at "\WORKSTATIONS\<station>".
bool InitLocalReg(const QString &stationName, bool ShowErrorMessage);
// Creates UserRegAccess on first use, roots it at "\USERS\<user>", level 500.
bool InitUserReg(const QString &userName, bool ShowErrorMessage);
// Frees the user, station and global accessors.
void FreeGlobalRegs();

} // namespace vask
