/*
 * Holds a pair of PostgreSQL sessions, the local one and the central one ("Centrala"), with access
 * to the settings stored in each. The local session is either opened from a profile or borrowed
 * from the main data module, and a borrowed one is never closed here. Connecting drops the old
 * sessions, opens both anew and then builds the settings access, which needs the open sessions and
 * the station name. Failures are gathered as lines in FConnectErrorMsg. Whether the central
 * session is alive is found by a ping whose answer is kept for a short time.
 */
#include "db/session/dbmultisession.h"

#include "core/profiles/profilsupport.h"
#include "core/settings/sessionprovider.h"
#include "core/util/wintimers.h"
#include "db/sql/connection.h"
#include "db/sql/sqlquery.h"

#include <QCoreApplication>

#include <atomic>

namespace vask {

namespace {

constexpr qint64 kPingIntervalMs = 1000;
const char *const kNoDateMessage = "Nie udało się pobranie daty z Centrali";

std::atomic<int> g_instanceCounter{0};

} // namespace

const QStringList &TDBMultiSession::CentralaProfiles()
{
    static const QStringList names{QStringLiteral("Centrala"), QStringLiteral("Centrala1"),
                                   QStringLiteral("Centrala2"), QStringLiteral("Centrala3")};
    return names;
}

TDBMultiSession::TDBMultiSession(MultiSessionEnvironment env) : m_env(std::move(env))
{
    // Qt registers connections by name for the whole process, so every instance needs names of its
    // own. The counter is atomic, so instances made in different threads get different numbers.
    const int n = ++g_instanceCounter;
    m_localName = QStringLiteral("TDBMultiSession.%1.OraSessionLocal").arg(n);
    m_centralaName = QStringLiteral("TDBMultiSession.%1.OraSessionCentrala").arg(n);
    DataModuleCreate();
}

TDBMultiSession::~TDBMultiSession()
{
    DataModuleDestroy();
}

// The module is returned even when the main session is not connected; FConnectErrorMsg then says
// so. No settings access is made here, so RegLocal stays empty until CreateRegAccess runs.
std::unique_ptr<TDBMultiSession> TDBMultiSession::CreateLocal(MultiSessionEnvironment env)
{
    auto module = std::make_unique<TDBMultiSession>(std::move(env));
    module->ConnectToLocalthroughMainOdac();
    return module;
}

void TDBMultiSession::DataModuleCreate()
{
    OraSessionLocal = QSqlDatabase();
    OraSessionCentrala = QSqlDatabase();
    RegLocal = {};
    RegCentrala = {};
    FConnectErrorMsg.clear();
    m_localBorrowed = false;
    m_pinged = false;
    m_lastPingOk = false;
}

void TDBMultiSession::DataModuleDestroy()
{
    Disconnect();
}

// Lines pile up, separated by CR LF, until Connect or CheckSyncModeAndConnect clears them. Calling
// ConnectToLocal or ConnectToCentrala directly adds to what is there.
void TDBMultiSession::appendError(const QString &line)
{
    if (!FConnectErrorMsg.isEmpty())
        FConnectErrorMsg += QStringLiteral("\r\n");
    FConnectErrorMsg += line;
}

qint64 TDBMultiSession::nowMs() const
{
    return (m_env.clock ? *m_env.clock : systemClock()).monotonicMs();
}

bool TDBMultiSession::openFromProfile(QSqlDatabase &session, const QString &connectionName,
                                      const TProfileValues &profile, QString *error)
{
    db::ConnectionParams params = db::profileServerParams(profile.NetON, profile.Serwer, profile.port, m_env.localServer);
    params.database = profile.DBname;
    params.user = profile.User;
    params.password = profile.Pass;
    session = QSqlDatabase(); // the connection is replaced: hold no handle on it
    db::DbError err;
    session = db::openPostgres(connectionName, params, &err);
    if (session.isOpen())
        return true;
    // The server's message names the user and the database, never the password.
    if (error)
        *error = err.message.trimmed();
    // The handle is dropped before its connection is closed by name. ConnectToCentrala then tries
    // its next profile under the same name.
    session = QSqlDatabase();
    db::closeConnection(connectionName);
    return false;
}

namespace {

// Reads a profile without writing one that is missing; 'error' says why it failed.
TProfileValues readProfile(const QString &name, QString *error)
{
    EnsureProfileList();
    TProfileList &list = *ProfileListGlobal();
    // The profile list is shared by the program; clearing its message first keeps an older failure
    // from being reported for this profile.
    list.SetErrorMsg(QString());
    const TProfileValues v = ReadProfileValues(list, name);
    if (!v.ok && error)
        *error = list.ErrorMsg().trimmed();
    return v;
}

} // namespace

bool TDBMultiSession::ConnectToLocal(const QString &profile)
{
    closeLocal();
    QString name = profile.trimmed();
    // A blank name selects the profile that the list gives for "Default". CheckSyncModeAndConnect
    // relies on this when the central settings name no profile.
    if (name.isEmpty()) {
        EnsureProfileList();
        name = ProfileListGlobal()->GetCheckProfileParam(QStringLiteral("Default"));
    }
    QString error;
    const TProfileValues p = readProfile(name, &error);
    if (!p.ok) {
        appendError(QStringLiteral("  OraSessionLocal %1 : %2").arg(name, error));
        return false;
    }
    // Taken before the session is opened: even if that fails, CreateRegAccess can still find this
    // station's key in the central settings.
    m_stationName = p.StationName;
    if (!openFromProfile(OraSessionLocal, m_localName, p, &error)) {
        appendError(QStringLiteral("  OraSessionLocal %1 : %2").arg(name, error));
        return false;
    }
    return true;
}

bool TDBMultiSession::ConnectToLocalthroughMainOdac()
{
    closeLocal();
    if (!db::dmMainODAC || !db::dmMainODAC->Connected()) {
        appendError(QStringLiteral("  OraSessionLocal : brak połączenia głównego"));
        return false;
    }
    OraSessionLocal = db::dmMainODAC->GetSession();
    m_stationName = db::dmMainODAC->vars().MainStationName;
    m_localBorrowed = true;
    return true;
}

bool TDBMultiSession::ConnectToCentrala()
{
    DisconnectFromCentrala();
    // The profiles are tried in order and the first that opens wins. Each failed one leaves its
    // line, so FConnectErrorMsg may hold text although the connection succeeded.
    for (const QString &name : CentralaProfiles()) {
        QString error;
        const TProfileValues p = readProfile(name, &error);
        if (p.ok && openFromProfile(OraSessionCentrala, m_centralaName, p, &error)) {
            m_pinged = false;
            return true;
        }
        appendError(QStringLiteral("  OraSessionCentrala %1 : %2").arg(name, error));
    }
    return false;
}

bool TDBMultiSession::Connect(const QString &profile)
{
    // Must be read before Disconnect, which clears the flag. A module with a borrowed session
    // borrows again, and 'profile' is then ignored.
    const bool borrowed = m_localBorrowed;
    Disconnect();
    FConnectErrorMsg.clear();
    if (borrowed)
        ConnectToLocalthroughMainOdac();
    else
        ConnectToLocal(profile);
    ConnectToCentrala();
    CreateRegAccess(true, true);
    AfterConnect();
    // The central session was opened just now, so being open is enough here and no ping is sent.
    return GetConnectedToLocal() && OraSessionCentrala.isOpen();
}

bool TDBMultiSession::CheckSyncModeAndConnect()
{
    if (!SyncThroughCentrala)
        return Connect();
    // The central session comes first in this mode, because its settings name the profile of the
    // local one. Without it the name stays empty and the default profile is used, so a local
    // session may be open although the result is false.
    Disconnect();
    FConnectErrorMsg.clear();
    QString localProfile;
    if (ConnectToCentrala()) {
        TRegAccess glob(std::make_shared<FixedSession>(OraSessionCentrala));
        glob.SetDefaultPath(QStringLiteral("\\GLOBAL"), false);
        localProfile = glob.ReadString(QStringLiteral("DoCentrali"), QStringLiteral("ProfilStacji"), QString());
    }
    ConnectToLocal(localProfile);
    CreateRegAccess(true, true);
    AfterConnect();
    return GetConnectedToDB();
}

void TDBMultiSession::CreateRegAccess(bool rLocal, bool rCentrala)
{
    auto make = [this](TDBMultiSessionReg &reg, const QSqlDatabase &session, const QString &label) {
        reg = {};
        // A closed session leaves both pointers null; users of RegLocal such as getStacjaID test
        // for that.
        if (!session.isOpen())
            return;
        auto provider = std::make_shared<FixedSession>(session);
        reg.Glob = std::make_unique<TRegAccess>(provider);
        reg.Glob->SetDefaultPath(QStringLiteral("\\GLOBAL"), false);
        reg.WorkSt = std::make_unique<TRegAccess>(provider);
        // A failure here is only noted: WorkSt is kept and the connection goes on.
        if (!reg.WorkSt->SetDefaultPath(QStringLiteral("\\WORKSTATIONS\\") + m_stationName, true))
            appendError(QStringLiteral("  ") + label + QStringLiteral(".WORKSTATIONS : Brak klucza ") + m_stationName);
    };
    if (rLocal)
        make(RegLocal, OraSessionLocal, QStringLiteral("RegLocal"));
    if (rCentrala)
        make(RegCentrala, OraSessionCentrala, QStringLiteral("RegCentrala"));
}

bool TDBMultiSession::GetConnectedToDB()
{
    // The local session is asked first, so the central one is not pinged when the local one is
    // missing.
    return GetConnectedToLocal() && GetConnectedToCentrala();
}

bool TDBMultiSession::PingSession(const QSqlDatabase &session, QString *error)
{
    db::SqlQuery q(session);
    if (q.exec(QStringLiteral("select 1")) && q.next())
        return true;
    if (error)
        *error = q.error().message.trimmed();
    return false;
}

bool TDBMultiSession::GetConnectedToCentrala()
{
    if (!OraSessionCentrala.isOpen())
        return false;
    const qint64 now = nowMs();
    // Callers may ask often without a round trip each time. After a ping at 5000 ms, a call at
    // 5999 gets the kept answer and one at 6000 pings again. A failed answer is kept just as long,
    // and it does not close the session.
    if (m_pinged && now - m_lastPingMs < kPingIntervalMs)
        return m_lastPingOk;
    QString error;
    m_lastPingOk = m_env.ping ? m_env.ping(OraSessionCentrala, &error) : PingSession(OraSessionCentrala, &error);
    m_lastPingMs = now;
    m_pinged = true;
    if (!m_lastPingOk)
        appendError(QStringLiteral("  OraSessionCentrala ping : ") + error);
    return m_lastPingOk;
}

void TDBMultiSession::closeLocal()
{
    // The settings access holds a handle on the session, so it must go before the connection is
    // closed.
    RegLocal = {};
    if (m_localBorrowed) {
        // The main session stays open: it is only lent.
        OraSessionLocal = QSqlDatabase();
        m_localBorrowed = false;
        return;
    }
    OraSessionLocal = QSqlDatabase();
    if (QSqlDatabase::contains(m_localName))
        db::closeConnection(m_localName);
}

void TDBMultiSession::DisconnectFromCentrala()
{
    RegCentrala = {};
    OraSessionCentrala = QSqlDatabase();
    if (QSqlDatabase::contains(m_centralaName))
        db::closeConnection(m_centralaName);
    // The next session must not inherit the answer of a ping sent to this one.
    m_pinged = false;
    m_lastPingOk = false;
}

void TDBMultiSession::Disconnect()
{
    closeLocal();
    DisconnectFromCentrala();
}

// Raises EDBMultiSession when the session is closed or the query fails, whereas GetLocalDateTime
// answers an invalid time. The time is the server's, in the time zone of the session.
QDateTime TDBMultiSession::PobierzCzasZCentrali()
{
    db::SqlQuery q(OraSessionCentrala);
    if (!OraSessionCentrala.isOpen() || !q.exec(QStringLiteral("select localtimestamp as data")) || !q.next())
        throw EDBMultiSession(QString::fromUtf8(kNoDateMessage));
    return q.dateTime(0);
}

bool TDBMultiSession::ZapiszCzasZCentrali(const QString &section, const QString &valueName, const QDateTime &time)
{
    // Being connected is not enough: RegLocal.Glob exists only after CreateRegAccess has run on an
    // open local session.
    if (!GetConnectedToLocal() || !RegLocal.Glob)
        return false;
    return RegLocal.Glob->WriteDateTime(section, valueName, time);
}

QDateTime TDBMultiSession::GetLocalDateTime()
{
    db::SqlQuery q(OraSessionLocal);
    if (!OraSessionLocal.isOpen() || !q.exec(QStringLiteral("select localtimestamp")) || !q.next())
        return {};
    return q.dateTime(0);
}

void TDBMultiSession::NotifyEventWatchDog(bool processMessages)
{
    // Pending events are handled inside this call, so slots and timers may run, even ones that use
    // this object, before it returns.
    if (processMessages)
        QCoreApplication::processEvents();
}

int TDBMultiSession::getStacjaID()
{
    // 0 stands both for missing settings access and for a missing value, so a caller cannot tell
    // them apart.
    if (!RegLocal.Glob)
        return 0;
    return RegLocal.Glob->ReadInteger(QStringLiteral("DoCentrali"), QStringLiteral("StacjaID"), 0);
}

} // namespace vask
