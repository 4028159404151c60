/*
 * Builds the main window: an MDI area, menus made from the action table and a status bar fed by
 * timers. Menu clicks and the login timer meet in Execute, which checks the offer, the login, the
 * right and any waiting sale positions before it calls the opener. Windows are shown through
 * showWindow under a key, by which bringToFront finds them again. A login can finish after Execute
 * has returned, so StatusTick keeps comparing the current user and adjusts the enabled actions.
 */
#include "app/shell/fvask.h"

#include "admin/ui/sprawdzuprawnienia.h"
#include "core/ui/mdiframe.h"
#include "core/ui/prompt.h"
#include "core/settings/stationvars.h"
#include "core/ui/windowlayout.h"
#include "core/util/uzytkownikdesc.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QShortcut>
#include <QStatusBar>
#include <QTimer>

// Stands outside the namespaces because Q_INIT_RESOURCE declares a function of its own and cannot
// be used inside one. It makes sure the icons are registered even when they are linked from a
// static library.
static void initShellResources()
{
    Q_INIT_RESOURCE(shellicons);
}

namespace vask::app {

namespace {

// showWindow stores the window's key under this property on the MDI sub-window; bringToFront
// compares it.
const char kKeyProperty[] = "vaskKey";
const char kNotice[] = "Dostawa w toku ...";

// Icons of the resource by action.
QIcon iconOf(const QString &name)
{
    // Built once, at the first call. An action without an entry gets a null icon, not a broken
    // path.
    static const QHash<QString, QString> icons{
        {QStringLiteral("acLogowanie"), QStringLiteral(":/vask/icons/login.png")},
        {QStringLiteral("acWylogowanie"), QStringLiteral(":/vask/icons/logout.png")},
        {QStringLiteral("acKoniec"), QStringLiteral(":/vask/icons/exit.png")},
        {QStringLiteral("acUzytkownicy"), QStringLiteral(":/vask/icons/users.png")},
        {QStringLiteral("acGrupy"), QStringLiteral(":/vask/icons/groups.png")},
    };
    const QString file = icons.value(name);
    return file.isEmpty() ? QIcon() : QIcon(file);
}

} // namespace

// 'env' has been moved from by the time the hooks are chosen, so they are read from m_env, which
// must be initialized first.
TfVask::TfVask(TfVaskEnvironment env, QWidget *parent)
    : QMainWindow(parent), m_env(std::move(env)), m_hooks(m_env.hooks ? *m_env.hooks : MainShellHooks())
{
    initShellResources();
    setObjectName(QStringLiteral("fVask"));
    setWindowTitle(Caption());
    setWindowIcon(QIcon(QStringLiteral(":/vask/icons/vask.png")));
    resize(1024, 700);

    MdiArea = new QMdiArea(this);
    MdiArea->setObjectName(QStringLiteral("MdiArea"));
    MdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    MdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(MdiArea);

    QFont menuFont = menuBar()->font();
    menuFont.setPointSizeF(menuFont.pointSizeF() + 2);
    menuBar()->setFont(menuFont);

    // Panel 0, the wide one with the stretch, carries the delivery notice; 1 to 4 show the user,
    // the workstation, the station kind and the time.
    for (int i = 0; i < 5; ++i) {
        m_panels[i] = new QLabel(this);
        m_panels[i]->setObjectName(QStringLiteral("Panel%1").arg(i));
        m_panels[i]->setMinimumWidth(i == 0 ? 160 : 110);
        statusBar()->addWidget(m_panels[i], i == 0 ? 1 : 0);
    }
    m_fiskPanel = new QLabel(QStringLiteral("Drukarka fiskalna wyłączona"), this);
    m_fiskPanel->setObjectName(QStringLiteral("PanelFisk"));
    statusBar()->addPermanentWidget(m_fiskPanel);

    // Must come before BuildMenus, which filters the rows by m_menu. Without global settings only
    // the station kind is filled in here, so Execute tests m_menu.setting before calling it.
    if (m_env.global)
        m_menu = MenuContextFromSettings(*m_env.global, m_env.Rodzaj);
    else
        m_menu.Rodzaj = m_env.Rodzaj;
    BuildMenus();

    // Asks for the login once, 800 ms after the first show. The three timers are only set up here;
    // showEvent starts them.
    tLogin = new QTimer(this);
    tLogin->setSingleShot(true);
    tLogin->setInterval(800);
    connect(tLogin, &QTimer::timeout, this, [this] { Execute(QStringLiteral("acLogowanie")); });
    tStatus = new QTimer(this);
    tStatus->setInterval(100);
    connect(tStatus, &QTimer::timeout, this, &TfVask::StatusTick);
    tMdiList = new QTimer(this);
    tMdiList->setInterval(4000);
    connect(tMdiList, &QTimer::timeout, this, &TfVask::MdiListTick);

    auto *emulator = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F1), this);
    emulator->setContext(Qt::ApplicationShortcut);
    // The hook is optional; without it the shortcut does nothing.
    connect(emulator, &QShortcut::activated, this, [this] {
        if (m_hooks.OpenBarcodeEmulator)
            m_hooks.OpenBarcodeEmulator(0);
    });

    // Fills the panels now, since the timer starts only when the window is first shown.
    StatusTick();
}

TfVask::~TfVask() = default;

// A blank profile or "Default" in any case leaves the title alone; a profile "Nocna" adds " -
// Nocna".
QString TfVask::Caption() const
{
    QString caption = m_env.title;
    const QString profile = m_env.profileName.trimmed();
    if (!profile.isEmpty() && profile.compare(QStringLiteral("Default"), Qt::CaseInsensitive) != 0)
        caption += QStringLiteral(" - ") + profile;
    return caption;
}

QString TfVask::kindText(quint8 rodzaj)
{
    switch (rodzaj) {
    case 0:
        return QStringLiteral("Stacja koncernu");
    case 1:
        return QStringLiteral("Stacja patronacka");
    case 2:
        return QStringLiteral("Stacja prywatna");
    case 3:
        return QStringLiteral("Warsztat");
    case 5:
        return QStringLiteral("Bar");
    case 6:
        return QStringLiteral("Market");
    default:
        return QStringLiteral("Rodzaj %1").arg(rodzaj);
    }
}

// Creates missing parents by recursion: "A/B" first gets or makes "A", then adds "B" to it. Menus
// are kept by full path, so equal titles under different parents stay apart.
QMenu *TfVask::menuFor(const QString &path)
{
    if (QMenu *found = m_menuByPath.value(path))
        return found;
    const qsizetype cut = path.lastIndexOf(QLatin1Char('/'));
    QMenu *menu = nullptr;
    if (cut < 0) {
        menu = menuBar()->addMenu(path);
    } else {
        menu = menuFor(path.left(cut))->addMenu(path.mid(cut + 1));
    }
    menu->setObjectName(path);
    menu->setFont(menuBar()->font());
    m_menuByPath.insert(path, menu);
    m_menus.append(menu);
    return menu;
}

void TfVask::BuildMenus()
{
    // The menus are collected before the bar is cleared, because QMenuBar::clear() removes their
    // entries without deleting them. Only direct children are taken, as a sub-menu deleted
    // together with its parent must not be deleted again.
    const QList<QMenu *> old = menuBar()->findChildren<QMenu *>(Qt::FindDirectChildrenOnly);
    menuBar()->clear();
    qDeleteAll(old); // sub-menus go with their menus
    // The actions belong to the window, not to the menus, so they survive the line above and need
    // deleting themselves. The containers are emptied next, as their pointers are now dangling.
    qDeleteAll(m_actions);
    m_actions.clear();
    m_menus.clear();
    m_menuByPath.clear();
    for (const TActionRow &row : ActionTable()) {
        if (!ActionOffered(row, m_menu))
            continue;
        QMenu *menu = menuFor(row.Menu());
        auto *action = new QAction(iconOf(row.Name()), row.Caption(m_menu.Rodzaj), this);
        action->setObjectName(row.Name());
        const QString name = row.Name();
        // Captures the name, not the row, so Execute looks the row up afresh at each click.
        connect(action, &QAction::triggered, this, [this, name] { Execute(name); });
        menu->addAction(action);
        m_actions.insert(name, action);
    }
    mOkno = menuBar()->addMenu(QStringLiteral("Okno"));
    mOkno->setObjectName(QStringLiteral("Okno"));
    mOkno->setFont(menuBar()->font());
    connect(mOkno, &QMenu::aboutToShow, this, &TfVask::fillWindowMenu);
    fillWindowMenu();
    // New actions start enabled. A user number that matches no one makes UpdateLoginState go
    // through them even though the user hasn't changed.
    m_userShown = -1;
    UpdateLoginState();
}

// Runs again whenever the menu is about to open, so titles, the check mark and the list of windows
// are current. The separator appears only when a window is open.
void TfVask::fillWindowMenu()
{
    mOkno->clear();
    mOkno->addAction(QStringLiteral("Kaskada"), MdiArea, &QMdiArea::cascadeSubWindows);
    mOkno->addAction(QStringLiteral("Sąsiadująco"), MdiArea, &QMdiArea::tileSubWindows);
    const auto windows = MdiArea->subWindowList();
    if (!windows.isEmpty())
        mOkno->addSeparator();
    for (QMdiSubWindow *sub : windows) {
        QAction *a = mOkno->addAction(sub->windowTitle());
        a->setCheckable(true);
        a->setChecked(sub == MdiArea->activeSubWindow());
        // The entry can outlast its sub-window until the next refill; the QPointer then turns null
        // and the click does nothing.
        connect(a, &QAction::triggered, this, [this, sub = QPointer<QMdiSubWindow>(sub)] {
            if (sub)
                MdiArea->setActiveSubWindow(sub);
        });
    }
}

QStringList TfVask::MenuActionNames() const
{
    QStringList names;
    // Walks the table, not m_actions, so the names come in table order.
    for (const TActionRow &row : ActionTable())
        if (m_actions.contains(row.Name()))
            names << row.Name();
    return names;
}

QAction *TfVask::MenuAction(const QString &name) const
{
    return m_actions.value(name);
}

QMenu *TfVask::MenuOf(const QString &title) const
{
    return m_menuByPath.value(title);
}

// Called with each status tick, hence the early return while the user stays the same. With no user
// (ID 0) only the actions marked beforeLogin remain enabled.
void TfVask::UpdateLoginState()
{
    const qint32 user = UzytkownikDesc().ID;
    if (user == m_userShown)
        return;
    m_userShown = user;
    for (const TActionRow &row : ActionTable())
        if (QAction *a = m_actions.value(row.Name()))
            a->setEnabled(row.beforeLogin || user != 0);
}

bool TfVask::Execute(const QString &name)
{
    const TActionRow *row = FindAction(name);
    // Checked again although the menu left out such rows, because Execute takes any name, not just
    // one clicked in the menu.
    if (!row || !ActionOffered(*row, m_menu))
        return false;
    // The enabled state can lag behind a login change by a tick, so the login is tested here as
    // well; the rights question comes after it.
    if (!row->beforeLogin && UzytkownikDesc().ID == 0)
        return false;
    if (row->right && !SprawdzUprawnienia(this, *row->right))
        return false;
    // The tills' open positions hold a new daily report only where the station locks them.
    if (row->check == PreCheck::NoSalePositions && m_menu.setting
        && m_menu.setting(QStringLiteral("Sprzedaz"), QStringLiteral("BlokujUsuwaniePozycjiSprzedazy"))) {
        QString error;
        const std::optional<bool> waiting = SalePositionsWaiting(m_env.db, &error);
        // An empty result means the question could not be answered, and it blocks the action just
        // as waiting positions do; only the message differs.
        if (!waiting || *waiting) {
            showAdminError(this, waiting ? SalePositionsWaitingText() : error);
            return false;
        }
    }
    const ActionOpener opener = OpenerOf(name);
    ActionCall call{row->Name(), row->argument, *this};
    opener(call);
    // Shows the effect of an opener that changed the user on the spot, such as the logout, without
    // waiting for the next tick.
    UpdateLoginState();
    return true;
}

// Searches the MDI sub-windows first, then the separate windows. False tells the caller that no
// window has this key.
bool TfVask::bringToFront(const QString &key)
{
    for (QMdiSubWindow *sub : MdiArea->subWindowList()) {
        if (sub->property(kKeyProperty).toString() != key)
            continue;
        if (sub->isMinimized())
            sub->showNormal();
        MdiArea->setActiveSubWindow(sub);
        return true;
    }
    if (QWidget *own = m_ownWindows.value(key)) {
        own->show();
        own->raise();
        own->activateWindow();
        return true;
    }
    return false;
}

void TfVask::showWindow(QObject *window, const QString &key, bool mdiChild)
{
    auto *widget = qobject_cast<QWidget *>(window);
    if (!widget)
        return;
    // Closing destroys the window, so a later opening builds a new one.
    widget->setAttribute(Qt::WA_DeleteOnClose);
    if (mdiChild) {
        QMdiSubWindow *sub = addModuleWindow(*MdiArea, widget);
        sub->setProperty(kKeyProperty, key);
        sub->setWindowIcon(windowIcon());
        // The layout is remembered only with workstation settings, and only for MDI windows.
        if (m_env.workstation)
            RememberWindowLayout(sub, *m_env.workstation);
        widget->show();
        sub->show();
        MdiArea->setActiveSubWindow(sub);
    } else {
        // The Qt::Window flag keeps it a separate window although the main window owns it.
        // setParent hides a widget, so show() has to follow.
        widget->setParent(this, Qt::Window);
        m_ownWindows.insert(key, widget);
        widget->show();
        widget->raise();
        widget->activateWindow();
    }
}

void TfVask::StatusTick()
{
    const TRecUzytkownikDesc user = UzytkownikDesc();
    // Ticks come every 100 ms, so counts 0 to 4 show the notice and 5 to 9 blank it, half a second
    // each. After the delivery only the notice's own text is cleared.
    if (m_delivery)
        m_panels[0]->setText((m_blink++ / 5) % 2 == 0 ? QString::fromUtf8(kNotice) : QString());
    else if (m_panels[0]->text() == QString::fromUtf8(kNotice))
        m_panels[0]->clear();
    // trimmed() removes the stray blank when the first or last name is empty.
    m_panels[1]->setText(user.ID ? (user.Imie + QLatin1Char(' ') + user.Nazwisko).trimmed()
                                 : QStringLiteral("Brak zalogowanego użytkownika"));
    m_panels[2]->setText(m_env.workstationName);
    m_panels[3]->setText(kindText(m_env.Rodzaj));
    const Clock &clock = m_env.clock ? *m_env.clock : systemClock();
    m_panels[4]->setText(clock.now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    m_fiskPanel->setVisible(StationVars().DrukarkaFiskWylaczona);
    UpdateLoginState();
}

// Asked every 4 seconds, so the notice can start or stop that much late. The counter is reset only
// when a delivery begins, which makes the notice start in its visible half.
void TfVask::MdiListTick()
{
    const bool running = m_hooks.DeliveryRunning && m_hooks.DeliveryRunning();
    if (running && !m_delivery)
        m_blink = 0;
    m_delivery = running;
}

QString TfVask::StatusText(int panel) const
{
    // Panel 5 is the fiscal printer's label. isVisibleTo tells whether it would show with the
    // window, so the answer holds before the window itself is shown. Other numbers outside 0 to 4
    // give an empty text.
    if (panel == 5)
        return m_fiskPanel->isVisibleTo(this) ? m_fiskPanel->text() : QString();
    return panel >= 0 && panel < 5 ? m_panels[panel]->text() : QString();
}

void TfVask::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // A window gets this event again whenever it is hidden and shown; without the flag the login
    // would be asked for once more.
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    tLogin->start();
    tStatus->start();
    tMdiList->start();
}

void TfVask::closeEvent(QCloseEvent *event)
{
    // The title bar's button and the exit action both arrive here. The check comes before the
    // sub-windows are closed, so a refused exit leaves them open.
    if (!ExitAllowed(m_hooks)) {
        event->ignore();
        return;
    }
    MdiArea->closeAllSubWindows();
    event->accept();
}

} // namespace vask::app
