#pragma once

#include "app/actions.h"
#include "core/ui/shellhooks.h"
#include "core/util/clock.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QSqlDatabase>

class QLabel;
class QMdiArea;
class QMenu;
class QTimer;

namespace vask {
class TRegAccess;
}

namespace vask::app {

struct TfVaskEnvironment
{
    QSqlDatabase db;                 // the main session
    TRegAccess *global = nullptr;    // the global settings; none: no gates hold
    quint8 Rodzaj = 2;               // the station kind
    QString title;                   // the title of the application kind
    QString profileName;             // named in the caption unless it is the default one
    QString workstationName;
    TRegAccess *workstation = nullptr; // its settings, which keep the child windows' layouts; none: not kept
    const Clock *clock = nullptr;    // none: the system's
    ShellHooks *hooks = nullptr;     // none: MainShellHooks()
};

// The main window: an MDI parent whose menus come from the action table for
// the station kind, rights checked before every action.
//
// Timers: 800 ms after the first show the login action runs; the 100 ms status
// timer fills the status bar (notice, user, workstation, station kind, date
// and time) and enables only login and exit while nobody is logged in; the
// MDI-list timer asks every 4 s whether a delivery is running. Shift+F1 opens
// the barcode emulator of reader 0. Closing asks the exit guards.
class TfVask : public QMainWindow, public ActionHost
{
    Q_OBJECT

public:
    explicit TfVask(TfVaskEnvironment env, QWidget *parent = nullptr);
    ~TfVask() override;

    // The action's checks, then its opener: false when it is not offered,
    // needs a login, is refused, or its check fails.
    bool Execute(const QString &name);
    // The menu actions offered, in menu order, and one of them (null when not
    // offered).
    QStringList MenuActionNames() const;
    QAction *MenuAction(const QString &name) const;
    QMenu *MenuOf(const QString &title) const;
    // Builds the menus again (after registering openers).
    void BuildMenus();
    // Enables the actions for the logged-in state.
    void UpdateLoginState();
    // One run of the status timer and of the MDI-list timer.
    void StatusTick();
    void MdiListTick();

    QString Caption() const;
    // Panels 0 to 4; 5 the fiscal printer's notice, empty while it is hidden.
    QString StatusText(int panel) const;

    QMdiArea *MdiArea = nullptr;
    QTimer *tLogin = nullptr;
    QTimer *tStatus = nullptr;
    QTimer *tMdiList = nullptr;
    QMenu *mOkno = nullptr;

    // ActionHost
    QWidget *mainWindow() override { return this; }
    bool bringToFront(const QString &key) override;
    void showWindow(QObject *window, const QString &key, bool mdiChild) override;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void fillWindowMenu();
    QMenu *menuFor(const QString &path);
    static QString kindText(quint8 rodzaj);

    TfVaskEnvironment m_env;
    ShellHooks &m_hooks;
    MenuContext m_menu;
    QHash<QString, QAction *> m_actions;
    QList<QMenu *> m_menus;
    QHash<QString, QMenu *> m_menuByPath;
    QHash<QString, QPointer<QWidget>> m_ownWindows;
    QLabel *m_panels[5] = {};
    QLabel *m_fiskPanel = nullptr; // shown while the start left the fiscal printer off
    bool m_shownOnce = false;
    bool m_delivery = false;
    int m_blink = 0;
    qint32 m_userShown = -1;
};

} // namespace vask::app
