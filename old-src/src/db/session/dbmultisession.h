#pragma once

#include "core/settings/regaccess.h"
#include "db/session/mainodac.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <memory>
#include <stdexcept>

namespace vask {

class Clock;
struct TProfileValues;

// A failure of the two-session module that its callers are meant to see.
class EDBMultiSession : public std::runtime_error
{
public:
    explicit EDBMultiSession(const QString &msg) : std::runtime_error(msg.toStdString()) {}
    QString text() const { return QString::fromUtf8(what()); }
};

// The settings accessors on one session: Glob rooted at "\GLOBAL", WorkSt at
// "\WORKSTATIONS\<station>". Null until CreateRegAccess made them.
struct TDBMultiSessionReg
{
    std::unique_ptr<TRegAccess> Glob;
    std::unique_ptr<TRegAccess> WorkSt;
};

// What the module reaches outside itself; every member may stay empty.
struct MultiSessionEnvironment
{
    const Clock *clock = nullptr; // none: the system's monotonic clock
    // Asks an open session whether it still answers (true) or fills 'error';
    // none: TDBMultiSession::PingSession.
    std::function<bool(const QSqlDatabase &session, QString *error)> ping;
    // Where profiles with DBNetON off find the local cluster; empty socketDir:
    // the local cluster's own layout.
    db::LocalServerAddress localServer;
};

// The base of the modules that work on the local and the head-office database
// at once: two sessions of their own (or the main session borrowed as the
// local one) and a pair of settings accessors on each. Connecting never
// raises: what failed is collected, line by line, in FConnectErrorMsg, which
// never holds a password.
class TDBMultiSession
{
public:
    // The head-office profiles tried in turn by ConnectToCentrala.
    static const QStringList &CentralaProfiles();

    explicit TDBMultiSession(MultiSessionEnvironment env = {});
    virtual ~TDBMultiSession();
    TDBMultiSession(const TDBMultiSession &) = delete;
    TDBMultiSession &operator=(const TDBMultiSession &) = delete;

    // A module whose local session is the main session, borrowed.
    static std::unique_ptr<TDBMultiSession> CreateLocal(MultiSessionEnvironment env = {});

    // Both sessions closed, no accessors, the error text cleared. The
    // constructor runs it; DataModuleDestroy closes and frees everything.
    void DataModuleCreate();
    void DataModuleDestroy();

    QSqlDatabase OraSessionLocal;
    QSqlDatabase OraSessionCentrala;
    TDBMultiSessionReg RegLocal;
    TDBMultiSessionReg RegCentrala;
    QString FConnectErrorMsg;
    QString ConnectErrorMsg() const { return FConnectErrorMsg; }
    // The station whose WORKSTATIONS key the accessors use: the local profile's
    // station name, or the main session's when it is borrowed.
    QString StationName() const { return m_stationName; }

    // The local session from 'profile' (the default profile when empty).
    bool ConnectToLocal(const QString &profile);
    // Borrows the main session as the local one; false when there is none.
    bool ConnectToLocalthroughMainOdac();
    bool LocalSessionIsAssignedFromMainOdac() const { return m_localBorrowed; }
    // The head-office session from the profiles CentralaProfiles() in turn, the
    // first that connects; every failure appended to FConnectErrorMsg.
    bool ConnectToCentrala();

    // Disconnects, connects the local session (unless borrowed) and the
    // head-office session, creates the accessors of both and runs AfterConnect.
    bool Connect(const QString &profile = QString());
    // With SyncThroughCentrala the head office first, then the local session
    // with the profile the head office names (DoCentrali\ProfilStacji of its
    // global settings; the default profile when empty); otherwise both with
    // the default profiles. True when both are connected.
    bool CheckSyncModeAndConnect();
    bool SyncThroughCentrala = false;

    // Creates the accessor pairs of the chosen sessions. A missing workstation
    // key appends "  RegLocal.WORKSTATIONS : Brak klucza <station>" (or
    // RegCentrala) and leaves that WorkSt unrooted.
    void CreateRegAccess(bool rLocal, bool rCentrala);

    // True when both sessions are connected.
    bool GetConnectedToDB();
    // Pings the head-office session at most once a second; in between the last
    // answer stands. A failed ping appends its error.
    bool GetConnectedToCentrala();
    bool GetConnectedToLocal() const { return OraSessionLocal.isOpen(); }

    void Disconnect();
    void DisconnectFromCentrala();

    // The head-office database's time; raises EDBMultiSession with "Nie udało
    // się pobranie daty z Centrali" when no row comes back.
    QDateTime PobierzCzasZCentrali();
    // Writes 'time' into the local global settings; false when the local
    // session is not connected or the write failed.
    bool ZapiszCzasZCentrali(const QString &section, const QString &valueName, const QDateTime &time);
    // The local database's time; invalid when it cannot be read.
    QDateTime GetLocalDateTime();
    // With true lets the application handle its pending events.
    void NotifyEventWatchDog(bool processMessages);
    // DoCentrali\StacjaID of the local global settings (0 when missing).
    int getStacjaID();

    // The default ping: "select 1".
    static bool PingSession(const QSqlDatabase &session, QString *error);

protected:
    // Runs after Connect has made the accessors; derived modules prepare here.
    virtual void AfterConnect() {}

private:
    void appendError(const QString &line);
    bool openFromProfile(QSqlDatabase &session, const QString &connectionName, const TProfileValues &profile,
                         QString *error);
    void closeLocal();
    qint64 nowMs() const;

    MultiSessionEnvironment m_env;
    QString m_localName;
    QString m_centralaName;
    QString m_stationName;
    bool m_localBorrowed = false;
    bool m_lastPingOk = false;
    qint64 m_lastPingMs = 0;
    bool m_pinged = false;
};

} // namespace vask
