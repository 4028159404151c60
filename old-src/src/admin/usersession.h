#pragma once

#include "admin/loginhandlers.h"
#include "core/util/clock.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

namespace vask {

class TRegAccess;

// Logging users in and out on this workstation. A login is accepted only for
// an active user (AKTYWNY 1) whose password matches; unknown login, wrong
// password and inactive user get the same refusal. A login writes its LOG row
// (USERID, WORKSTID = the workstation's TerminalID, LOGINDATA, FATALLOGOUT 1)
// and is refused when that row cannot be written; the logout closes it
// (LOGOUT 1, LOGOUTDATA, FATALLOGOUT 0), so a program that dies while a user
// is logged in leaves FATALLOGOUT 1. The logged-in user is the process-wide
// record (UzytkownikDesc).
class UserSession
{
public:
    // 'global' is the global settings accessor (the gates of the handlers);
    // 'terminalId' the workstation number (Siec\TerminalID); 'clock' stamps
    // the LOG rows (the system's when none is given) and must outlive the object.
    UserSession(QSqlDatabase db, TRegAccess &global, qint32 terminalId,
                LoginHandlers &handlers = loginHandlers(), const Clock *clock = nullptr);

    // Logs the user in (a user logged in before is logged out first); false
    // with errorText() when refused.
    bool login(const QString &loginName, const QString &password);
    // Logs the current user out; nothing when nobody is logged in.
    void logout();

    QString errorText() const { return m_error; }
    // The LOG row of the current login; 0 when nobody is logged in.
    qint32 logId() const { return m_logId; }

    static QString refusalText();

private:
    void runAfterLogin(const TRecUzytkownikDesc &user);

    QSqlDatabase m_db;
    TRegAccess &m_global;
    qint32 m_terminalId;
    LoginHandlers &m_handlers;
    const Clock &m_clock;
    qint32 m_logId = 0;
    QString m_error;
};

// The process's session (set by the program's start; null before).
UserSession *CurrentUserSession();
void SetCurrentUserSession(UserSession *session);

// Login and logout through the process's session; a login without a session
// is refused.
bool ZalogujUzytkownika(const QString &Login, const QString &Haslo);
void WylogujUzytkownika();

} // namespace vask
