/*
 * Checks a login against the user table, records it in the log table and keeps the process-wide
 * user record in step. A login runs in a fixed order: password check, logout of the previous user,
 * log row, user record, then the registered handlers. A logout runs its handlers first, while the
 * user is still set, and then closes the row and clears the record. The free functions at the end
 * pass calls on to one session held by pointer.
 */
#include "admin/usersession.h"

#include "admin/passwordhash.h"
#include "admin/useradmin.h"
#include "core/settings/regaccess.h"
#include "db/sql/sqlquery.h"

#include <QDebug>

#include <exception>

namespace vask {

namespace {

const QString kSprzedaz = QStringLiteral("Sprzedaz");

// A handler's failure is its own: the login or logout goes on.
void runHandler(const LoginHandlers::Handler &handler, const TRecUzytkownikDesc &user, const char *what)
{
    // Handlers are optional; a place where none was registered is passed over.
    if (!handler)
        return;
    try {
        handler(user);
    } catch (const std::exception &e) {
        qWarning("%s: %s", what, e.what());
    } catch (...) {
        qWarning("%s: unknown exception", what);
    }
}

// Only a pointer: nothing here deletes the session, so its owner must set null before destroying
// it.
UserSession *g_session = nullptr;

} // namespace

LoginHandlers &loginHandlers()
{
    // Built on the first call, so it exists for callers whatever the order in which static objects
    // are initialised.
    static LoginHandlers handlers;
    return handlers;
}

// The settings and the handlers are kept as references and must outlive the session, as the clock
// must.
UserSession::UserSession(QSqlDatabase db, TRegAccess &global, qint32 terminalId, LoginHandlers &handlers,
                         const Clock *clock)
    : m_db(std::move(db)),
      m_global(global),
      m_terminalId(terminalId),
      m_handlers(handlers),
      m_clock(clock ? *clock : systemClock())
{
}

QString UserSession::refusalText()
{
    return QStringLiteral("Nieprawidłowy identyfikator użytkownika lub hasło");
}

bool UserSession::login(const QString &loginName, const QString &password)
{
    m_error.clear();
    const QString name = loginName.trimmed();
    if (name.isEmpty()) {
        m_error = refusalText();
        return false;
    }
    db::SqlQuery q(m_db, QStringLiteral("select %1, haslo from uzytkownik "
                                        "where identyfikator = :login and aktywny = 1 order by id")
                             .arg(UserAccountColumns()));
    q.bind(QStringLiteral(":login"), name);
    if (!q.exec()) {
        m_error = QStringLiteral("Nie można odczytać użytkowników: %1").arg(q.error().message);
        return false;
    }
    TRecUzytkownikDesc user;
    bool found = false;
    // Several active users may share a login; the lowest id whose password matches wins. Column 9
    // is haslo, which follows the nine columns of UserAccountColumns().
    while (!found && q.next()) {
        if (!passwordMatches(q.text(9), password))
            continue;
        found = true;
        const UserAccount a = ReadUserAccount(q);
        user.ID = a.id;
        user.Identyfikator = a.login;
        user.Imie = a.firstName;
        user.Nazwisko = a.lastName;
        user.ActorID = a.groupId;
        user.NrKasjera = a.cashierNumber;
        user.KasaID = a.tillId;
        user.Uprawnienia = a.rights;
    }
    if (!found) {
        m_error = refusalText();
        return false;
    }

    // Comes only after the password was accepted, so a refused attempt leaves the present user
    // logged in. It must precede the insert, because logout() closes the row in m_logId, which the
    // new login overwrites.
    if (UzytkownikDesc().ID != 0 || m_logId != 0)
        logout();

    db::SqlQuery log(m_db, QStringLiteral("insert into log (id, userid, workstid, logindata, fatallogout, logout) "
                                          "values (0, :user, :ws, :at, 1, 0) returning id"));
    log.bind(QStringLiteral(":user"), user.ID)
        .bind(QStringLiteral(":ws"), m_terminalId)
        .bind(QStringLiteral(":at"), m_clock.now());
    if (!log.exec() || !log.next()) {
        m_error = QStringLiteral("Nie można zapisać logowania użytkownika: %1").arg(log.error().message);
        return false;
    }
    m_logId = qint32(log.integer(0));
    // Set before the handlers run, so a handler that reads UzytkownikDesc() sees the new user.
    SetUzytkownikDesc(user);
    runAfterLogin(user);
    return true;
}

void UserSession::runAfterLogin(const TRecUzytkownikDesc &user)
{
    runHandler(m_handlers.afterLogin(LoginHandlers::UserLoginAfterServers), user, "AfterUserLogin");
    runHandler(m_handlers.afterLogin(LoginHandlers::ImportListaZRTAfterLogin), user, "ImportListaZRT");
    if (m_global.ReadBool(kSprzedaz, QStringLiteral("KasaWgKasjera"), false))
        runHandler(m_handlers.afterLogin(LoginHandlers::CashierTill), user, "KasaWgKasjera");
    runHandler(m_handlers.afterLogin(LoginHandlers::NewsFromHeadOffice), user, "startNews");
}

void UserSession::logout()
{
    // A copy, so the handlers get the same user throughout, even if the process-wide record
    // changes meanwhile.
    const TRecUzytkownikDesc user = UzytkownikDesc();
    if (user.ID == 0 && m_logId == 0)
        return;
    const bool tillPerCashier = m_global.ReadBool(kSprzedaz, QStringLiteral("KasaWgKasjera"), false);
    // The defaults differ: with neither setting stored no report is made, while RaportyKasowe
    // alone is enough to get one. The report runs before the till is released.
    if (m_global.ReadBool(kSprzedaz, QStringLiteral("RaportyKasowe"), false)
        && m_global.ReadBool(kSprzedaz, QStringLiteral("RaportKasowyPrzyWylogowywaniu"), true))
        runHandler(m_handlers.beforeLogout(LoginHandlers::CashReport), user, "RaportKasowy");
    if (tillPerCashier)
        runHandler(m_handlers.beforeLogout(LoginHandlers::ReleaseTill), user, "KasaWgKasjera");

    if (m_logId != 0) {
        db::SqlQuery q(m_db, QStringLiteral("update log set logout = 1, logoutdata = :at, fatallogout = 0 "
                                            "where id = :id"));
        q.bind(QStringLiteral(":at"), m_clock.now()).bind(QStringLiteral(":id"), m_logId);
        // A failed update only leaves a message. The session ends all the same, and the row keeps
        // fatallogout 1.
        if (!q.exec())
            m_error = QStringLiteral("Nie można zapisać wylogowania użytkownika: %1").arg(q.error().message);
    }
    m_logId = 0;
    ClearUzytkownikDesc();
}

UserSession *CurrentUserSession()
{
    return g_session;
}

void SetCurrentUserSession(UserSession *session)
{
    g_session = session;
}

bool ZalogujUzytkownika(const QString &Login, const QString &Haslo)
{
    // Without a session the second operand is not evaluated and the answer is false.
    return g_session && g_session->login(Login, Haslo);
}

void WylogujUzytkownika()
{
    if (g_session)
        g_session->logout();
}

} // namespace vask
