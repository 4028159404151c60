#pragma once

#include "admin/useradmin.h"
#include "admin/usersession.h"
#include "core/ui/vxlgridform.h"

#include <QSqlDatabase>

class QPushButton;

namespace vask {
class TRegAccess;
}

namespace vask::app {

// What the administration actions work with: the workstation's login session
// and the saving of users and groups, on the main session.
class AdminServices
{
public:
    // 'terminalId': the workstation's number (StationVars().TerminalID).
    AdminServices(QSqlDatabase db, TRegAccess &global, qint32 terminalId);

    QSqlDatabase db;
    TRegAccess &global;
    UserSession session;
    UserAdmin admin;
};

// The user list: "Nowy" and "Edycja" (or a double-click) open the user editor;
// the list is read again after a save.
class TFUzytkownicy : public TFVxlGridForm
{
    Q_OBJECT
public:
    TFUzytkownicy(AdminServices &services, QWidget *parent = nullptr);

    QPushButton *bNowy = nullptr;
    QPushButton *bEdycja = nullptr;

    // Opens the editor for the current user (0: a new one); true when saved.
    bool Edytuj(bool nowy);

private:
    AdminServices &m_services;
};

// The group list: "Nowa" and "Edycja" open the group-rights editor.
class TFGrupy : public TFVxlGridForm
{
    Q_OBJECT
public:
    TFGrupy(AdminServices &services, QWidget *parent = nullptr);

    QPushButton *bNowa = nullptr;
    QPushButton *bEdycja = nullptr;

    bool Edytuj(bool nowa);

private:
    AdminServices &m_services;
};

// Registers the openers of the administration actions: login (the
// first-administrator dialog first when there is no active user, then the
// login dialog), logout, exit, and the user and group lists.
void RegisterAdminOpeners(AdminServices &services);

} // namespace vask::app
